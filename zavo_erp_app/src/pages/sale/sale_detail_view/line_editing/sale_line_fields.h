#pragma once

// The inputs and computed values every sale line form shows, in one fixed
// order (the order the editor looks for the focused field in, and clears
// them in), and the numeric input rules that give each its decimals.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/line_editing/line_field.h"

#include <QList>

#include <memory>

namespace zavo {

class ZavoLotSelectorController;
struct Product;
struct SaleDetail;

class SaleLineFields
{
public:
    SaleLineFields();
    ~SaleLineFields();
    SaleLineFields(const SaleLineFields &) = delete;
    SaleLineFields &operator=(const SaleLineFields &) = delete;

    LineField code;
    LineField label1;
    LineField label2;
    LineField preparationInstructions1;
    LineField lotCode;
    LineField warehouse;
    LineField targetQuantity;
    LineField box;
    LineField unit;
    LineField weight; // gross of tare in tare mode
    LineField tare;
    LineField netWeight; // written in tare mode only
    LineField grossWeight; // weight plus waste
    LineField priceEntry;
    LineField grossUnitPrice;
    LineField netUnitPrice;
    LineField lineAmount;
    LineField discount;
    LineField purchasePrice;

    // The lot cell's selector; it lives with the fields.
    ZavoLotSelectorController &lotSelector() { return *m_lotSelector; }

    // The 19 fields above, in their order.
    QList<LineField *> all();
    // Empties every field; the lot selector is left as it is.
    void clearAll();

private:
    std::unique_ptr<ZavoLotSelectorController> m_lotSelector;
};

// Quantities and tare accept negatives, prices and the discount do not; at
// most 7 digits before the separator. A volume uses the weight's rule.
struct SaleLineFormatters
{
    ZavoNumberTextInputFormatter tareFormatter;
    ZavoNumberTextInputFormatter boxFormatter;
    ZavoNumberTextInputFormatter unitFormatter;
    ZavoNumberTextInputFormatter weightFormatter;
    ZavoNumberTextInputFormatter unitPriceFormatter;
    ZavoNumberTextInputFormatter amountFormatter;
    // The price's decimals, up to 100 %.
    ZavoNumberTextInputFormatter discountFormatter;

    // 3 decimals for every figure, 2 for the amount.
    static SaleLineFormatters defaults();
    static SaleLineFormatters fromDetail(const SaleDetail &detail);
    static SaleLineFormatters fromProduct(const Product *product);
};

} // namespace zavo
