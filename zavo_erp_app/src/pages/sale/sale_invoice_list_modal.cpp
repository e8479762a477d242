/*
 * Sets up the list of sales invoices by giving the shared partner invoice setup its columns, its
 * customer parameter and its search call. The modal adds no behaviour: its constructor turns the
 * parameters into a setup and leaves the rest to DocumentListView.
 */
#include "pages/sale/sale_invoice_list_modal.h"

#include "components/data_list/columns/sale_invoice_columns.h"
#include "helpers/first_page_filter.h"
#include "pages/common/document_list_setup.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

DocumentListSetup<SaleInvoice> saleInvoiceListSetup(SaleInvoiceListModalParams params)
{
    // The customer code is passed as a pointer to member, so the shared setup can read it from the
    // parameters without knowing their type.
    return partnerInvoiceListSetup<SaleInvoiceColumns,
                                   SaleInvoiceListModal>(QStringLiteral("saleInvoiceList"),
                                                         QStringLiteral("customer_code"),
                                                         &SaleInvoiceListModalParams::customerCode,
                                                         &SaleService::searchSaleInvoices,
                                                         params);
}

} // namespace

SaleInvoiceFilters SaleInvoiceListModal::initialFilter(const std::optional<QString> &customerCode)
{
    auto filter = firstPageFilter<SaleInvoiceFilters>(kPageSize,
                                                      QStringLiteral("invoice"),
                                                      QStringLiteral("DESC"));
    // An absent code is copied as absent, so the first search then names no customer.
    filter.customerCode = customerCode;
    return filter;
}

SaleInvoiceListModal::SaleInvoiceListModal(SaleInvoiceListModalParams params, QWidget *parent)
    : DocumentListView<SaleInvoice>(saleInvoiceListSetup(std::move(params)), parent)
{}

} // namespace zavo
