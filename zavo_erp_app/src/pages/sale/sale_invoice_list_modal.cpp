#include "pages/sale/sale_invoice_list_modal.h"

#include "components/data_list/columns/sale_invoice_columns.h"
#include "pages/common/document_list_loader.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

DocumentListSetup<SaleInvoice> saleInvoiceListSetup(SaleInvoiceListModalParams params)
{
    DocumentListSetup<SaleInvoice> setup;
    setup.objectName = QStringLiteral("saleInvoiceList");
    setup.filters = encodeFilterMap(SaleInvoiceListModal::initialFilter(params.customerCode));
    setup.initialSearch = params.initialSearch;
    setup.columns = &SaleInvoiceColumns::getDefaultColumns;
    // The customer is put back into every request: no chip or edit of the map drops it.
    setup.load = [customer = params.customerCode](QWidget *context, const QVariantMap &map) {
        QVariantMap request = map;
        if (customer)
            request.insert(QStringLiteral("customer_code"), *customer);
        return loadDocumentPage<SaleInvoiceFilters, SaleInvoice>(context,
                                                                 request,
                                                                 &SaleService::searchSaleInvoices);
    };
    setup.takePick(params);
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
