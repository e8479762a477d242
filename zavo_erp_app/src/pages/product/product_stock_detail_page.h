#pragma once

// Where one product's stock lies: its four figures (real, ordered by
// customers, on order from suppliers, forward) and its stock per warehouse,
// lot by lot for a product managed by lots, in the unit base of its sell unit.
// Opened in the dialog "Informations de stock" by the line panels; only reads.
#include "models/product/product.h"
#include "models/stock/lot.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QTableWidget;

namespace zavo {

// What the page shows, worked out from the product and, for a product
// managed by lots, its lots.
struct ProductStockDetail
{
    struct Row
    {
        QString warehouseCode = QStringLiteral("-");
        QString warehouseName = QStringLiteral("-");
        std::optional<QString> lotCode;
        std::optional<QDate> expiry;
        double quantity = 0;
    };

    bool lotManaged = false;
    QString unitBase = QStringLiteral("U"); // "B", "W", "U" or "V"
    QString sellUnitCode;
    QString sellUnitName;
    int decimals = 2;
    double real = 0;
    double ordered = 0;
    double inOrder = 0;
    double forward = 0;
    QList<Row> rows;

    // The figures and unit from the product; rows from `lots` for a product
    // managed by lots, else from the product's own stocks.
    static ProductStockDetail from(const Product &product, const QList<Lot> &lots = {});
    double total() const;
    // A table quantity: exactly the decimals, a point, no grouping.
    QString quantityText(double value) const;
    // The label beside a card's value: the unit's name, else its code.
    QString unitLabel() const;
};

class ProductStockDetailPage : public QWidget
{
    Q_OBJECT
public:
    ProductStockDetailPage(qint64 productId,
                           QString productCode,
                           std::optional<QString> label = std::nullopt,
                           QWidget *parent = nullptr);

    // Opens the page in its dialog over `context`.
    static void open(QWidget *context,
                     qint64 productId,
                     const QString &productCode,
                     const std::optional<QString> &label);

    bool isLoaded() const { return m_loaded; }
    const ProductStockDetail &detail() const { return m_detail; }
    QTableWidget *table() const { return m_table; }
    QLabel *cardValue(int index) const { return m_cardValues.value(index); }

signals:
    void loaded();

private:
    void load();
    void showDetail(const ProductStockDetail &detail);
    void showUnread();
    QWidget *buildContent();

    qint64 m_productId = 0;
    QString m_productCode;
    std::optional<QString> m_label;
    bool m_loaded = false;
    ProductStockDetail m_detail;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QTableWidget *m_table = nullptr;
    QList<QLabel *> m_cardValues;
};

} // namespace zavo
