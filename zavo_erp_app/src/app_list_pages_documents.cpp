#include "app_list_actions.h"
#include "app_list_pages.h"
#include "app_routes.h"
#include "components/selectors/list_pickers.h"
#include "models/json/json_fwd.h"
#include "pages/arrival/arrival_invoice_list_modal.h"
#include "pages/arrival/arrival_list_modal.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/sale/sale_invoice_list_modal.h"
#include "pages/sale/sale_list_modal.h"
#include "router/page_arguments.h"

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

const ListPageArguments &listArgumentsOf(const PageArguments &arguments)
{
    static const ListPageArguments none;
    return arguments.list ? *arguments.list : none;
}

QWidget *lotListPage(Router &, const RouteState &, const PageArguments &arguments)
{
    const ListPageArguments &list = listArgumentsOf(arguments);
    LotListModalParams params;
    params.onSelect = openingRow<Lot>(list);
    params.onClose = list.escapeAction;
    params.multiSelection = list.showSelectionBoxes;
    params.distinctWarehouse = list.rowPerWarehouse;
    params.showSubstitution = !list.hideSubstitutionSwitches;
    params.autofocus = list.focusSearch;
    params.initialSearch = list.searchText;
    params.positionController = list.controller;
    return new LotListModal(std::move(params));
}

// The route's list arguments of a document list page; the pick is the caller's.
template<class Record>
DocumentListParams<Record> documentListParams(const ListPageArguments &list)
{
    DocumentListParams<Record> params;
    params.onEscape = list.escapeAction;
    params.initialFilters = list.filters;
    params.controller = list.controller;
    params.initialSearch = list.searchText;
    params.initialPage = list.page;
    return params;
}

// What every document picker takes of the field's request.
template<class Params>
Params documentPickerParams(const PickerRequest &request, const PickerCallbacks &callbacks)
{
    using Record = typename Params::RecordType;
    Params params;
    params.onPick = pickingRow<Record>(callbacks);
    params.onEscape = callbacks.onCancel;
    params.initialSearch = request.initialSearch;
    params.focusSearch = request.autofocusSearch;
    params.multipleSelection = request.multipleSelection;
    params.onConfirm = confirmingRows<Record>(request, callbacks);
    params.picker = true;
    return params;
}

QWidget *saleListPage(Router &, const RouteState &, const PageArguments &arguments)
{
    const ListPageArguments &list = listArgumentsOf(arguments);
    auto params = documentListParams<SaleHeader>(list);
    params.onPick = openingRow<SaleHeader>(list);
    return new SaleListModal(std::move(params));
}

QWidget *arrivalListPage(Router &, const RouteState &, const PageArguments &arguments)
{
    const ListPageArguments &list = listArgumentsOf(arguments);
    auto params = documentListParams<ArrivalHeader>(list);
    params.onPick = openingRow<ArrivalHeader>(list);
    return new ArrivalListModal(std::move(params));
}

QWidget *lotPicker(const PickerRequest &request, PickerCallbacks callbacks)
{
    LotListModalParams params;
    params.onSelect = pickingRow<Lot>(callbacks);
    params.onClose = callbacks.onCancel;
    params.productId = request.productId;
    params.warehouseId = request.warehouseId;
    params.multiSelection = request.multipleSelection;
    params.controller = request.lotController;
    params.autofocus = request.autofocusSearch;
    params.initialSearch = request.initialSearch;
    params.distinctWarehouse = request.distinctWarehouse;
    params.showSubstitution = request.showSubstitution;
    params.allowOtherProduct = request.allowOtherProduct;
    params.onConfirm = confirmingRows<Lot>(request, callbacks);
    params.picker = true;
    return new LotListModal(std::move(params));
}

QWidget *salePicker(const PickerRequest &request, PickerCallbacks callbacks)
{
    auto params = documentPickerParams<SaleListModalParams>(request, callbacks);
    params.initialFilters = request.initialFilters;
    return new SaleListModal(std::move(params));
}

QWidget *saleInvoicePicker(const PickerRequest &request, PickerCallbacks callbacks)
{
    auto params = documentPickerParams<SaleInvoiceListModalParams>(request, callbacks);
    params.customerCode = request.partnerCode;
    return new SaleInvoiceListModal(std::move(params));
}

QWidget *arrivalPicker(const PickerRequest &request, PickerCallbacks callbacks)
{
    auto params = documentPickerParams<ArrivalListModalParams>(request, callbacks);
    params.initialFilters = request.initialFilters;
    return new ArrivalListModal(std::move(params));
}

QWidget *arrivalInvoicePicker(const PickerRequest &request, PickerCallbacks callbacks)
{
    auto params = documentPickerParams<ArrivalInvoiceListModalParams>(request, callbacks);
    params.supplierCode = request.partnerCode;
    return new ArrivalInvoiceListModal(std::move(params));
}

} // namespace

void registerDocumentListPages(AppContext &)
{
    AppRoutes::registerPage(QStringLiteral("LotListModal"), lotListPage);
    AppRoutes::registerPage(QStringLiteral("SaleListModal"), saleListPage);
    AppRoutes::registerPage(QStringLiteral("ArrivalListModal"), arrivalListPage);
    // The invoice lists have no route: they are pickers only.
    ListPickers::install(PickerKind::lot, lotPicker);
    ListPickers::install(PickerKind::sale, salePicker);
    ListPickers::install(PickerKind::saleInvoice, saleInvoicePicker);
    ListPickers::install(PickerKind::arrival, arrivalPicker);
    ListPickers::install(PickerKind::arrivalInvoice, arrivalInvoicePicker);
}

} // namespace zavo
