#include "pages/arrival/arrival_invoice_list_modal.h"

#include "components/data_list/columns/arrival_invoice_columns.h"
#include "pages/common/document_list_loader.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

namespace {

DocumentListSetup<ArrivalInvoice> arrivalInvoiceListSetup(ArrivalInvoiceListModalParams params)
{
    DocumentListSetup<ArrivalInvoice> setup;
    setup.objectName = QStringLiteral("arrivalInvoiceList");
    setup.filters = encodeFilterMap(ArrivalInvoiceListModal::initialFilter(params.supplierCode));
    setup.initialSearch = params.initialSearch;
    setup.columns = &ArrivalInvoiceColumns::getDefaultColumns;
    // The supplier is put back into every request: no chip or edit of the map drops it.
    setup.load = [supplier = params.supplierCode](QWidget *context, const QVariantMap &map) {
        QVariantMap request = map;
        if (supplier)
            request.insert(QStringLiteral("supplier_code"), *supplier);
        return loadDocumentPage<ArrivalInvoiceFilter, ArrivalInvoice>(
            context, request, &ArrivalService::searchArrivalInvoices);
    };
    setup.onPick = std::move(params.onPick);
    setup.onEscape = std::move(params.onEscape);
    setup.multipleSelection = params.multipleSelection;
    setup.onConfirm = std::move(params.onConfirm);
    setup.focusSearch = params.focusSearch;
    return setup;
}

} // namespace

ArrivalInvoiceFilter ArrivalInvoiceListModal::initialFilter(
    const std::optional<QString> &supplierCode)
{
    ArrivalInvoiceFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.sortBy = {{QStringLiteral("invoice"), QStringLiteral("DESC")}};
    filter.supplierCode = supplierCode;
    return filter;
}

ArrivalInvoiceListModal::ArrivalInvoiceListModal(ArrivalInvoiceListModalParams params,
                                                 QWidget *parent)
    : DocumentListView<ArrivalInvoice>(arrivalInvoiceListSetup(std::move(params)), parent)
{}

} // namespace zavo
