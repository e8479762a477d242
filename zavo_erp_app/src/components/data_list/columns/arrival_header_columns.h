#pragma once

// The columns of purchase-document lists, under the names the
// "arrival_header.columns" setting stores. Headers are French in both
// languages, but for the analysis column.
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/arrival/arrival_header.h"

namespace zavo {

class ArrivalHeaderColumns : public ZavoTableColumnCatalogue<ArrivalHeader>
{
public:
    using Column = ZavoTableColumnConfig<ArrivalHeader>;

    ArrivalHeaderColumns();

    static Column code(QWidget *context);
    static Column deliveryDate(QWidget *context);
    static Column orderReference();
    static Column supplierCode();
    static Column supplierCompanyName();
    static Column deliveryAddress1();
    static Column deliveryCity();
    static Column deliveryZipCode();
    static Column invoice();
    static Column invoiceDate();
    static Column totalHT();
    static Column totalTTC();
    static Column invoiceTotalTTC();
    static Column status(QWidget *context);
    static Column type(QWidget *context);
    static Column source(QWidget *context);
    static Column aiAnalysis(QWidget *context);

    // Total less VAT and deposits, each missing value counted as 0.
    static double amountExcludingTax(const ArrivalHeader &header);

    static QStringList defaultNames();
};

} // namespace zavo
