#pragma once

// The columns in which the lines of a sales document can be shown, under the
// names the "sale_detail.columns" setting stores. Values are read from the
// line's active layer (quote, order or its own). Line lists are not sorted
// from their headers.
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/sale/sale_detail.h"

namespace zavo {

class SaleDetailColumns : public ZavoTableColumnCatalogue<SaleDetail>
{
public:
    using Column = ZavoTableColumnConfig<SaleDetail>;

    SaleDetailColumns();

    static Column code(QWidget *context);
    static Column label1();
    static Column preparationInstructions1();
    static Column preparationInstructions2();
    static Column supplier();
    static Column category();
    static Column family();
    static Column subFamily();
    static Column lot();
    static Column status(QWidget *context);
    // Shown only while the customs module is installed and enabled.
    static Column lotFiscalStatus();
    static Column supplierLot();
    static Column sellUnit(QWidget *context);
    static Column sellQuantity(QWidget *context);
    static Column box(QWidget *context);
    static Column unit(QWidget *context);
    static Column weight(QWidget *context);
    static Column priceEntry(QWidget *context);
    static Column netPrice(QWidget *context);
    static Column discount(QWidget *context);
    static Column margin(QWidget *context);
    static Column total(QWidget *context);

    // (net price − purchase price) ÷ net price × 100 with 2 decimals; empty
    // on a free line, without either price or with a net price of 0.
    static QString marginText(const SaleDetail &line);
    static QString preparationInstructionsLabel();

    static QStringList defaultNames();
};

} // namespace zavo
