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
    auto setup = DocumentListSetup<SaleHeader>::start(QStringLiteral("saleList"),
                                                      SaleListModal::initialFilter(
                                                          std::max(1, params.initialPage)),
                                                      params);
    setup.columns = [](QWidget *context) {
        return configuredColumns<SaleHeaderColumns, SaleHeader>(ColumnType::saleHeader, context);
    };
    setup.load = documentPages<SaleFilter, SaleHeader>(&SaleService::getSales);
    setup.filterFields = &SaleFunctionHelper::initSaleFilters;
    setup.actions = newDocumentActions(&newSaleDocument,
                                       QStringLiteral("New sale"),
                                       QStringLiteral("Nouvelle vente"));
    return setup;
}

} // namespace

SaleFilter SaleListModal::initialFilter(int page)
{
    return documentListFilter<SaleFilter>(page, kPageSize);
}

SaleListModal::SaleListModal(SaleListModalParams params, QWidget *parent)
    : DocumentListView<SaleHeader>(saleListSetup(std::move(params)), parent)
{}

} // namespace zavo
