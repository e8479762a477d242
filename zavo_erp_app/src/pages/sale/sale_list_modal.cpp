#include "pages/sale/sale_list_modal.h"

#include "components/data_list/columns/sale_header_columns.h"
#include "helpers/sale_function_helper.h"
#include "pages/common/configured_columns.h"
#include "pages/common/document_list_loader.h"
#include "pages/common/new_document_actions.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

QFuture<void> newSaleDocument(QWidget *context, OrderStatusEnum status)
{
    return SaleFunctionHelper::newOrder(context, status).then([](std::optional<SaleHeader>) {});
}

DocumentListSetup<SaleHeader> saleListSetup(SaleListModalParams params)
{
    DocumentListSetup<SaleHeader> setup;
    setup.objectName = QStringLiteral("saleList");
    setup.filters = encodeFilterMap(SaleListModal::initialFilter(std::max(1, params.initialPage)));
    setup.initialSearch = params.initialSearch;
    setup.columns = [](QWidget *context) {
        return configuredColumns<SaleHeaderColumns, SaleHeader>(ColumnType::saleHeader, context);
    };
    setup.load = [](QWidget *context, const QVariantMap &map) {
        return loadDocumentPage<SaleFilter, SaleHeader>(context, map, &SaleService::getSales);
    };
    setup.filterFields = &SaleFunctionHelper::initSaleFilters;
    setup.actions
        = newDocumentActions(&newSaleDocument, QStringLiteral("New sale"), QStringLiteral("Nouvelle vente"));
    setup.takeList(params);
    return setup;
}

} // namespace

SaleFilter SaleListModal::initialFilter(int page)
{
    SaleFilter filter;
    filter.page = page;
    filter.take = kPageSize;
    filter.sortBy = {{QStringLiteral("code"), QStringLiteral("DESC")}};
    filter.withAiAnalysis = true;
    return filter;
}

SaleListModal::SaleListModal(SaleListModalParams params, QWidget *parent)
    : DocumentListView<SaleHeader>(saleListSetup(std::move(params)), parent)
{}

} // namespace zavo
