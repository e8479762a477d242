#pragma once

// The columns in which the lines of a purchase document can be shown, under
// the names the "arrival_detail.columns" setting stores. Every cell reads the
// line's layer for its status (quote, order or its own). Line lists are not
// sorted from their headers.
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/arrival/arrival_detail.h"

namespace zavo {

class ArrivalDetailColumns : public ZavoTableColumnCatalogue<ArrivalDetail>
{
public:
    using Column = ZavoTableColumnConfig<ArrivalDetail>;

    ArrivalDetailColumns();

    static Column code();
    static Column label1();
    static Column lot();
    static Column supplierLot();
    static Column status(QWidget *context);
    // Both fiscal columns show only while the customs module is enabled.
    static Column lotFiscalStatus();
    static Column detailFiscalStatus();
    static Column quantity();
    static Column buyUnit(QWidget *context);
    static Column priceEntry();
    static Column discount();
    static Column netPrice();
    static Column total();

    // The texts of the number cells ("" when there is nothing to show).
    static QString quantityText(const ArrivalDetail &line);
    static QString priceText(const ArrivalDetail &line, std::optional<double> value);
    static QString totalText(const ArrivalDetail &line);

    static QStringList defaultNames();
};

} // namespace zavo
