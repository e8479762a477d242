#pragma once

// The columns of sales-document lists (quotes, orders, delivery notes, credit
// notes), under the names the "sale_header.columns" setting stores. Three
// columns are reachable only by their function. Headers are French in both
// languages, but for the analysis column.
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/sale/sale_header.h"

namespace zavo {

class SaleHeaderColumns : public ZavoTableColumnCatalogue<SaleHeader>
{
public:
    using Column = ZavoTableColumnConfig<SaleHeader>;

    SaleHeaderColumns();

    static Column code(QWidget *context);
    static Column orderReference();
    static Column deliveryDate(QWidget *context);
    static Column customerCode();
    static Column customerCompanyName();
    static Column deliveryAddress1();
    static Column deliveryCity();
    static Column deliveryZipCode();
    static Column segment();
    static Column type(QWidget *context);
    static Column source(QWidget *context);
    static Column invoice(QWidget *context);
    static Column invoiceDate();
    static Column totalHT();
    static Column totalTTC();
    static Column invoiceTotalTTC();
    static Column status(QWidget *context);
    static Column quotePrinted(QWidget *context);
    static Column orderPrinted(QWidget *context);
    static Column pickingNotePrinted(QWidget *context);
    static Column deliveryNotePrinted(QWidget *context);
    static Column invoicePrinted(QWidget *context);
    static Column aiAnalysis(QWidget *context);
    // Not in the name map.
    static Column statusOrigin(QWidget *context);
    static Column deliveryRound();
    static Column customerFamily();

    // Total less VAT and deposits; none when the total or the VAT is missing.
    static std::optional<double> amountExcludingTax(const SaleHeader &header);

    static QStringList defaultNames();
};

} // namespace zavo
