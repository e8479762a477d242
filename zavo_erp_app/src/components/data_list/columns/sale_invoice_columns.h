#pragma once

// The fixed column set of the lists of issued sales invoices and credit
// notes. Not configurable; labels are French in both languages.
#include "components/data_list/columns/document_invoice_columns.h"
#include "models/sale/sale_invoice.h"

namespace zavo {

class SaleInvoiceColumns : public DocumentInvoiceColumnSet<SaleInvoice>
{
public:
    static Column customerCode(QWidget *context);
    static Column customerName();
    static Column type(QWidget *context);

    // Number, date, due date, customer code and name, both amounts, type.
    static QList<Column> getDefaultColumns(QWidget *context);
};

} // namespace zavo
