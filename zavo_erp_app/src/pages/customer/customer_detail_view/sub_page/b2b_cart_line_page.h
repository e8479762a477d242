#pragma once

// One line of a customer's portal cart, added or changed on the customer's
// behalf: the product (new lines only), the quantity in its order unit and a
// price in its sales unit, empty for the customer's tariff. Closes with the
// whole cart the server recomputed.
#include "models/b2b/b2b_cart.h"

#include <QWidget>

#include <optional>

namespace zavo {

struct Product;
class ZavoElevatedButton;
class ZavoProductSelector;
class ZavoTextForm;

class B2bCartLinePage : public QWidget
{
    Q_OBJECT
public:
    B2bCartLinePage(qint64 cartId, std::optional<B2bCartLine> line, QWidget *parent = nullptr);
    ~B2bCartLinePage() override;

    // A typed number with "," or "." as decimal mark; none when empty or unreadable.
    static std::optional<double> parse(const QString &text);
    // A whole number without decimals, else its shortest text with a point.
    static QString numberText(double value);

    bool isCreation() const { return !m_line.has_value(); }
    bool isSaving() const { return m_saving; }
    ZavoProductSelector *productSelector() const { return m_product; }
    ZavoTextForm *quantityField() const { return m_quantity; }
    ZavoTextForm *priceField() const { return m_price; }
    void save();

private:
    QWidget *buildProductField();
    QWidget *buildAmounts();
    QWidget *buildButtons();
    void onProductChanged(const std::optional<Product> &product);
    void showUnitLabels();
    void setSaving(bool saving);

    qint64 m_cartId = 0;
    std::optional<B2bCartLine> m_line;
    std::optional<qint64> m_productId;
    std::optional<QString> m_orderUnitCode;
    std::optional<QString> m_sellUnitCode;
    bool m_saving = false;
    ZavoProductSelector *m_product = nullptr;
    ZavoTextForm *m_quantity = nullptr;
    ZavoTextForm *m_price = nullptr;
    QWidget *m_resetPrice = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
