#include "pages/arrival/arrival_list_modal.h"

#include "components/data_list/columns/arrival_header_columns.h"
#include "helpers/arrival_function_helper.h"
#include "pages/common/document_list_setup.h"
#include "pages/common/new_document_actions.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

namespace {

QFuture<void> newArrivalDocument(QWidget *context, OrderStatusEnum status)
{
    return ArrivalFunctionHelper::newOrder(context, status).then([](std::optional<ArrivalHeader>) {
    });
}

} // namespace

DocumentListSetup<ArrivalHeader> documentListSetup(ArrivalListModalParams params)
{
    auto setup = tradeDocumentListSetup<ArrivalHeaderColumns, ArrivalHeader, ArrivalFilter>(
        QStringLiteral("arrivalList"),
        ColumnType::arrivalHeader,
        &ArrivalService::getArrivals,
        params);
    setup.filterFields = [](QWidget *, std::shared_ptr<QList<SearchFilterField>> fields) {
        return ArrivalFunctionHelper::initArrivalFilters(std::move(fields));
    };
    setup.actions = newDocumentActions(&newArrivalDocument,
                                       QStringLiteral("New arrival"),
                                       QStringLiteral("Nouvel achat"));
    return setup;
}

} // namespace zavo
