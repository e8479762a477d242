#pragma once

// The fixed column set of the list of posted supplier invoices. Labels are
// French in both languages.
#include "components/data_list/columns/document_invoice_columns.h"
#include "models/arrival/arrival_invoice.h"

namespace zavo {

class ArrivalInvoiceColumns : public DocumentInvoiceColumnSet<ArrivalInvoice>
{
public:
    static Column supplierCode(QWidget *context);
    static Column supplierName();

    // The seven columns in this order.
    static QList<Column> getDefaultColumns(QWidget *context);
};

} // namespace zavo
