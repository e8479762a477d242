#pragma once
// How the unit price of a product is reached for the customer of the open
// document: the product's base tariff and cost, the customer's tariff with
// its fees and the product's entry in it, every conditional price of the
// customer, and the computed price as a flow from its starting value to the
// final price. The price is computed here, at every display, by the engine
// line entry uses: it is what entry would give now, not what the line holds.
// Where entry takes the customer's last price instead (a product outside the
// customer's tariff), the final price is that price, named as such.
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"
#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_rules.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class SaleDetailChangeNotifier;

class SalePriceDetailPage : public QWidget
{
    Q_OBJECT
public:
    SalePriceDetailPage(qint64 productId,
                        std::optional<qint64> lotId,
                        SaleDetailChangeNotifier &notifier,
                        QWidget *parent = nullptr);

    // The dialog over the editor, sized to the modal content area less 100
    // units left and right and 25 top and bottom.
    static QFuture<void> show(QWidget *context,
                              qint64 productId,
                              std::optional<qint64> lotId,
                              SaleDetailChangeNotifier &notifier);

    bool isLoaded() const { return m_loaded; }
    // The inputs of the current display and what the engine makes of them.
    SalePriceDetailInputs inputs() const;
    ComputedTariff computeTariff() const;
    const SalePriceFlow &shownFlow() const { return m_flow; }

signals:
    void loadedChanged();

private:
    void load();
    void tariffLineRead();
    void lotRead();
    void lastPriceRead();
    void display();
    QWidget *buildHeader();
    QWidget *buildBaseColumn();
    QWidget *buildTariffColumn();
    QWidget *buildConditionsColumn(const ComputedTariff &computed);
    QWidget *buildConditionCard(const TariffConditionalPrice &condition, bool applied);
    QWidget *buildFooter(const ComputedTariff &computed);

    qint64 m_productId;
    std::optional<qint64> m_lotId;
    SaleDetailChangeNotifier *m_notifier;
    QPointer<QObject> m_notifierGuard; // the editor's state may go before the sheet
    bool m_loaded = false;
    std::optional<Customer> m_customer;
    std::optional<Tariff> m_tariff;
    QList<TariffConditionalPrice> m_conditions;
    std::optional<Product> m_product;
    std::optional<TariffProduct> m_tariffProduct;
    std::optional<Lot> m_lot;
    std::optional<double> m_lastSoldPrice;
    SalePriceFlow m_flow;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace zavo
