#pragma once

// The fixed column set of the lists of issued sales invoices and credit
// notes. Not configurable; labels are French in both languages.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/sale/sale_invoice.h"

#include <QList>

namespace zavo {

class SaleInvoiceColumns
{
public:
    using Column = ZavoTableColumnConfig<SaleInvoice>;
    SaleInvoiceColumns() = delete;

    static Column invoiceNumber(QWidget *context);
    static Column invoiceDate(QWidget *context);
    static Column dueDate(QWidget *context);
    static Column customerCode(QWidget *context);
    static Column customerName();
    static Column amountExcludingTax(QWidget *context);
    static Column amount(QWidget *context);
    static Column type(QWidget *context);

    // Number, date, due date, customer code and name, both amounts, type.
    static QList<Column> getDefaultColumns(QWidget *context);
};

} // namespace zavo
