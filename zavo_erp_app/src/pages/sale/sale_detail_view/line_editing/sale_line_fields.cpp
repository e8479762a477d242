/*
 * Groups the inputs of a sale line into one ordered list and builds the number rules that parse
 * and show them. The decimals come from a detail, a product or neither, and each of these routes
 * ends in saleLineFormattersWith, so a missing setting gets the same default whatever the source.
 * The editor walks the list to find the focused input, and clearAll walks it to empty them.
 */
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"

#include "components/selectors/zavo_lot_selector.h"
#include "helpers/discount_range.h"
#include "models/product/product.h"
#include "models/sale/sale_detail.h"
#include "theme/zavo_theme.h"

namespace zavo {

namespace {

constexpr int kSaleLineDefaultDecimals = 3;

SaleLineFormatters saleLineFormattersWith(std::optional<qint64> tare,
                                          std::optional<qint64> box,
                                          std::optional<qint64> unit,
                                          std::optional<qint64> weight,
                                          std::optional<qint64> price)
{
    const auto quantity = [](std::optional<qint64> decimals) {
        return ZavoNumberTextInputFormatter(int(decimals.value_or(kSaleLineDefaultDecimals)),
                                            ZavoNumberFormatterOptions{}.negatives());
    };
    const ZavoNumberTextInputFormatter unitPrice(int(price.value_or(kSaleLineDefaultDecimals)));
    // The values are matched to the struct's members by position, and all have the same type, so
    // swapping two still compiles and gives a field the wrong decimals. The discount rule is built
    // from the price rule: with 2 price decimals it takes 2 as well.
    return SaleLineFormatters{
        quantity(tare),
        quantity(box),
        quantity(unit),
        quantity(weight),
        unitPrice,
        *ZavoTheme::priceFormatter(),
        discountFormatter(unitPrice),
    };
}

// An unset setting stays unset and ends up as 3 decimals, whereas a product set to 0 keeps 0.
std::optional<qint64> saleLineFieldDecimals(std::optional<int> decimals)
{
    return decimals ? std::optional<qint64>(*decimals) : std::nullopt;
}

} // namespace

SaleLineFields::SaleLineFields()
    : m_lotSelector(std::make_unique<ZavoLotSelectorController>())
{}

// Defined here because the header only declares the lot selector's class, and the unique_ptr needs
// the full type to delete it.
SaleLineFields::~SaleLineFields() = default;

// A new input must be added here too, or clearAll and the search for the focused field will pass
// over it. The pointers are valid only as long as this object.
QList<LineField *> SaleLineFields::all()
{
    return {&code,
            &label1,
            &label2,
            &preparationInstructions1,
            &lotCode,
            &warehouse,
            &targetQuantity,
            &box,
            &unit,
            &weight,
            &tare,
            &netWeight,
            &grossWeight,
            &priceEntry,
            &grossUnitPrice,
            &netUnitPrice,
            &lineAmount,
            &discount,
            &purchasePrice};
}

void SaleLineFields::clearAll()
{
    for (LineField *field : all())
        field->clear();
}

SaleLineFormatters SaleLineFormatters::defaults()
{
    return saleLineFormattersWith(std::nullopt,
                                  std::nullopt,
                                  std::nullopt,
                                  std::nullopt,
                                  std::nullopt);
}

SaleLineFormatters SaleLineFormatters::fromDetail(const SaleDetail &detail)
{
    return saleLineFormattersWith(detail.tareDecimal,
                                  detail.boxDecimal,
                                  detail.unitDecimal,
                                  detail.weightDecimal,
                                  detail.priceDecimal);
}

SaleLineFormatters SaleLineFormatters::fromProduct(const Product *product)
{
    if (!product)
        return defaults();
    return saleLineFormattersWith(saleLineFieldDecimals(product->tareDecimal),
                                  saleLineFieldDecimals(product->boxDecimal),
                                  saleLineFieldDecimals(product->unitDecimal),
                                  saleLineFieldDecimals(product->weightDecimal),
                                  saleLineFieldDecimals(product->priceDecimal));
}

} // namespace zavo
