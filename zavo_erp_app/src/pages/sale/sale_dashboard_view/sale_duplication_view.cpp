/*
 * Supplies what the shared duplication view needs to work on sales: the columns of its two lists
 * and the two service calls behind them. The search fills a list from a sale filter, and the
 * duplication sends its parameters in a single request.
 */
#include "pages/sale/sale_dashboard_view/sale_duplication_view.h"

#include "components/data_list/columns/sale_header_columns.h"
#include "services/sale/sale_service.h"

namespace zavo {

QList<ZavoTableColumnConfig<SaleHeader>> SaleDuplicationTraits::invoicedColumns(QWidget *context)
{
    return {SaleHeaderColumns::code(context),
            SaleHeaderColumns::type(context),
            SaleHeaderColumns::invoiceDate(),
            SaleHeaderColumns::invoice(context),
            SaleHeaderColumns::customerCode(),
            SaleHeaderColumns::customerCompanyName(),
            SaleHeaderColumns::totalHT()};
}

// Unlike the invoiced list this one shows the status, since orderStatuses admits both "O" and "C"
// and a row could be either.
QList<ZavoTableColumnConfig<SaleHeader>> SaleDuplicationTraits::orderColumns(QWidget *context)
{
    return {SaleHeaderColumns::code(context),
            SaleHeaderColumns::type(context),
            SaleHeaderColumns::deliveryDate(context),
            SaleHeaderColumns::customerCode(),
            SaleHeaderColumns::customerCompanyName(),
            SaleHeaderColumns::totalHT(),
            SaleHeaderColumns::status(context)};
}

QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> SaleDuplicationTraits::search(const SaleFilter &filter)
{
    return SaleService::getSales(filter);
}

QFuture<ZavoResponseDTO<QList<SaleHeader>>> SaleDuplicationTraits::duplicateList(
    const DocumentDuplicateListParameters &body)
{
    return SaleService::duplicateSalesList(body);
}

} // namespace zavo
