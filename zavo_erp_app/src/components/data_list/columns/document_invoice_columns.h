#pragma once

// The columns the lists of sales and supplier invoices share: number, dates
// and amounts, under the domain's key prefix ("sale_inv-", "arr_inv-").
// Labels are French in both languages. Defined and instantiated for both
// invoice types in document_invoice_columns.cpp.
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zavo {

class ZavoDateTime;

template<class Invoice>
class DocumentInvoiceColumnSet
{
public:
    using Column = ZavoTableColumnConfig<Invoice>;
    DocumentInvoiceColumnSet() = delete;

    static Column invoiceNumber(QWidget *context);
    static Column invoiceDate(QWidget *context);
    static Column dueDate(QWidget *context);
    static Column amountExcludingTax(QWidget *context);
    static Column amount(QWidget *context);

protected:
    static Column column(const char *code,
                         const char *label,
                         ZavoColumnSize size,
                         std::optional<double> width,
                         std::optional<const char *> sortKey,
                         std::function<ZavoDataCell(const Invoice &)> cell);
    // The field in semi-bold.
    static Column text(const char *code,
                       const char *label,
                       ZavoColumnSize size,
                       std::optional<double> width,
                       const char *sortKey,
                       QString Invoice::*field);

private:
    static QString prefix();
    // Sorted on its code.
    static Column date(const char *code,
                       const char *label,
                       QWidget *context,
                       ZavoDateTime Invoice::*field);
    static Column rightAlignedAmount(const char *code,
                                     const char *label,
                                     QWidget *context,
                                     const char *sortKey,
                                     double Invoice::*field);
};

} // namespace zavo
