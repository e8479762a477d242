#pragma once
// The read-only sheet about the product of one document line, shared by the
// sale and arrival editors: classification, tags, taxation, description and
// internal notes, and, where the domain has them, the portions the line was
// weighed in. Each domain gives its own options (sales show the brand and
// the portions and report errors; arrivals stay silent).
#include "models/product/product.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace zavo {

struct CustomDialogOptions;
struct ValueItem;

struct ProductPortion
{
    qint64 partNumber = 0;
    double pieces = 0;
    double weight = 0; // kilograms

    bool operator==(const ProductPortion &) const = default;
};

struct ProductAdditionalInfoOptions
{
    QString objectName = QStringLiteral("productAdditionalInfoSheet");
    bool showBrand = false;
    bool notifyErrors = false; // red notifications for the product and value lists
    double loaderHeight = 250; // height units
    // Read together with the product; none: the sheet has no portions part.
    // None when they could not be read: the sheet says so.
    std::function<QFuture<std::optional<QList<ProductPortion>>>()> loadPortions;
};

class ProductAdditionalInfoSheet : public QWidget
{
    Q_OBJECT
public:
    ProductAdditionalInfoSheet(QString productCode,
                               ProductAdditionalInfoOptions options,
                               QWidget *parent = nullptr);

    // The dialog frame of the sheet, on the theme's dialog background.
    static CustomDialogOptions dialogOptions();

    bool isLoaded() const { return m_product.has_value(); }
    bool isResolved() const { return m_resolved; } // the labels are settled too
    const std::optional<Product> &product() const { return m_product; }
    const QList<ProductPortion> &portions() const { return m_portions; }
    const std::optional<QString> &vatText() const { return m_vatText; }
    const std::optional<QString> &accountingText() const { return m_accountingText; }

    // What an information row shows: the code chip ("-" when code and name
    // are both empty) and the name.
    struct RowTexts
    {
        QString chip;
        QString name;
        bool operator==(const RowTexts &) const = default;
    };
    static RowTexts rowTexts(const std::optional<QString> &code, const std::optional<QString> &name);
    // The name of the item whose id is `id`, else its code, else the id itself.
    static QString itemLabel(const std::optional<QList<ValueItem>> &items, qint64 id);
    // Whole pieces without decimals, others with 2.
    static QString piecesText(double pieces);
    static QString totalPiecesText(const QList<ProductPortion> &portions);
    static QString totalWeightText(const QList<ProductPortion> &portions);
    // A tag chip's text and tooltip.
    static QString tagText(const ProductTag &tag);
    static QString tagTooltip(const ProductTag &tag);

signals:
    void resolved();

private:
    void load();
    void productArrived(std::optional<Product> product);
    void partLoaded();
    void resolveLabel(const QString &listCode,
                      qint64 id,
                      std::optional<QString> &target,
                      std::function<void()> next);
    void finish();
    void rebuild();
    QWidget *buildCard();
    QWidget *buildClassification();
    QWidget *buildTexts();
    QWidget *buildPortions();

    QString m_productCode;
    ProductAdditionalInfoOptions m_options;
    std::optional<Product> m_product;
    bool m_productRead = false;
    bool m_portionsRead = false;
    bool m_resolved = false;
    QList<ProductPortion> m_portions;
    bool m_portionsUnread = false;
    std::optional<QString> m_vatText;
    std::optional<QString> m_accountingText;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace zavo
