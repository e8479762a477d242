#pragma once

// The fixed column set of the list of posted supplier invoices. Labels are
// French in both languages.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/arrival/arrival_invoice.h"

#include <QList>

namespace zavo {

class ArrivalInvoiceColumns
{
public:
    using Column = ZavoTableColumnConfig<ArrivalInvoice>;
    ArrivalInvoiceColumns() = delete;

    static Column invoiceNumber(QWidget *context);
    static Column invoiceDate(QWidget *context);
    static Column dueDate(QWidget *context);
    static Column supplierCode(QWidget *context);
    static Column supplierName();
    static Column amountExcludingTax(QWidget *context);
    static Column amount(QWidget *context);

    // The seven columns in this order.
    static QList<Column> getDefaultColumns(QWidget *context);
};

} // namespace zavo
