#include "pages/sale/sale_invoice_list_modal.h"

#include "components/data_list/columns/sale_invoice_columns.h"
#include "pages/common/document_list_loader.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

DocumentListSetup<SaleInvoice> saleInvoiceListSetup(SaleInvoiceListModalParams params)
{
    auto setup = DocumentListSetup<SaleInvoice>::start(QStringLiteral("saleInvoiceList"),
                                                       SaleInvoiceListModal::initialFilter(
                                                           params.customerCode),
                                                       params);
    setup.columns = &SaleInvoiceColumns::getDefaultColumns;
    setup.load
        = partnerDocumentPages<SaleInvoiceFilters, SaleInvoice>(QStringLiteral("customer_code"),
                                                                params.customerCode,
                                                                &SaleService::searchSaleInvoices);
    return setup;
}

} // namespace

SaleInvoiceFilters SaleInvoiceListModal::initialFilter(const std::optional<QString> &customerCode)
{
    SaleInvoiceFilters filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.sortBy = {{QStringLiteral("invoice"), QStringLiteral("DESC")}};
    filter.customerCode = customerCode;
    return filter;
}

SaleInvoiceListModal::SaleInvoiceListModal(SaleInvoiceListModalParams params, QWidget *parent)
    : DocumentListView<SaleInvoice>(saleInvoiceListSetup(std::move(params)), parent)
{}

} // namespace zavo
