#pragma once
// The price engine of the supply-input line editor, without widgets. A line
// is priced either from its buy price and a margin on the sale price
// (purchase mode: sale = buy / (100 - margin) x 100) or from a typed sale
// price (sale mode). The buy price may be typed tax included; the supplier's
// VAT rate then takes the tax out. A discount turns the unit price into the
// net price, and the sell quantity gives the totals.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_numbers.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct Customer;
struct SaleDetail;

// What saving sends: the sale price and the buy price (none in sale mode).
struct SupplyInputPersistedPrices
{
    double priceEntry = 0;
    std::optional<double> purchasePrice;

    bool operator==(const SupplyInputPersistedPrices &) const = default;
};

class SupplyInputPriceEngine
{
public:
    // The customer attribute that gives a customer's own margin.
    static constexpr const char *kMarginModel = "MARGE_ACHAT";
    static constexpr const char *kMarginAttribute = "BUY_MARGIN";

    bool purchaseMode = true;
    bool buyPriceTaxIncluded = false;
    // Percent of the VAT rate between the line's supplier and product.
    std::optional<double> supplierVatRate;
    // Percent of the sale line's VAT, only shown.
    std::optional<double> saleVatRate;
    double margin = 0;
    SupplyInputFormatters formatters = SupplyInputFormatters::fromDecimals();

    // The texts of the seven computed fields ("saleUnitPrice", "netPrice",
    // "totalPrice", "vatRate", "buyPriceExcludingTax", "buyTotal",
    // "marginAmount"); empty map without a line.
    QMap<QString, QString> computedTexts(const SaleDetail *line) const;

    // 1 + supplier rate / 100; 1 without a usable rate, or when that is 0.
    double taxFactor() const;
    double roundPrice(double value) const;
    double roundLegal(double value) const;

    // A stored line opens: without buy price in sale mode, else with the
    // margin its two prices make.
    void initPrices(const SaleDetail &line);
    // The prices saving sends; the sale price is rounded to the price decimals.
    SupplyInputPersistedPrices persistedPrices(const SaleDetail &line) const;
    // A margin of 100 or more gives no sale price: saving is refused.
    bool hasSellableMargin() const { return !purchaseMode || margin < 100; }

    // A typed unit price: the buy price in purchase mode, else the sale price.
    void takeUnitPrice(SaleDetail &line, const QString &text) const;
    void takeMargin(const QString &text);
    void takeDiscount(SaleDetail &line, const QString &text) const;
    // Switching to sale mode drops tax-included entry; switching to purchase
    // mode gives a line without buy price a buy price of 0.
    void changeMode(SaleDetail &line, bool purchase);
    // The editable unit price field's text.
    QString unitPriceText(const SaleDetail &line) const;

    // The customer's "BUY_MARGIN", else the module's base margin, else 0.
    static double defaultMargin(const std::optional<Customer> &customer,
                                std::optional<double> baseMargin);
    // The buy price the line's supplier asks for the product, else the
    // product's base tariff, else 0; a reference price per buy unit is
    // turned into a price per sell unit when the two differ.
    static double referencePurchasePrice(const SaleDetail &line);
    // How many buy units one sell unit holds; none when the packaging does
    // not tell.
    static std::optional<double> buyUnitsPerSellUnit(const SaleDetail &line);
};

} // namespace zavo
