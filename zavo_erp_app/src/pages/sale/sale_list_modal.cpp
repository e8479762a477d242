/*
 * Sets up the list of sales documents: the shared trade setup gives the columns and the loading,
 * then the sale's filter fields and creation actions are put on top.
 */
#include "pages/sale/sale_list_modal.h"

#include "components/data_list/columns/sale_header_columns.h"
#include "helpers/sale_function_helper.h"
#include "pages/common/document_list_setup.h"
#include "pages/common/new_document_actions.h"
#include "services/sale/sale_service.h"

namespace zavo {

namespace {

QFuture<void> newSaleDocument(QWidget *context, OrderStatusEnum status)
{
    // The new header is dropped, because the actions take a function that returns QFuture<void>.
    // The future still finishes only once newOrder has.
    return SaleFunctionHelper::newOrder(context, status).then([](std::optional<SaleHeader>) {});
}

} // namespace

DocumentListSetup<SaleHeader> documentListSetup(SaleListModalParams params)
{
    auto setup
        = tradeDocumentListSetup<SaleHeaderColumns, SaleHeader, SaleFilter>(QStringLiteral(
                                                                                "saleList"),
                                                                            ColumnType::saleHeader,
                                                                            &SaleService::getSales,
                                                                            params);
    // Assigned after the shared setup is built, so these two replace whatever it had put there.
    setup.filterFields = &SaleFunctionHelper::initSaleFilters;
    setup.actions = newDocumentActions(&newSaleDocument,
                                       QStringLiteral("New sale"),
                                       QStringLiteral("Nouvelle vente"));
    return setup;
}

} // namespace zavo
