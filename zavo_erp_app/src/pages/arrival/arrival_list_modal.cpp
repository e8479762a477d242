#include "pages/arrival/arrival_list_modal.h"

#include "components/data_list/columns/arrival_header_columns.h"
#include "helpers/arrival_function_helper.h"
#include "pages/common/configured_columns.h"
#include "pages/common/document_list_loader.h"
#include "pages/common/new_document_actions.h"
#include "services/arrival/arrival_service.h"

namespace zavo {

namespace {

QFuture<void> newArrivalDocument(QWidget *context, OrderStatusEnum status)
{
    return ArrivalFunctionHelper::newOrder(context, status).then([](std::optional<ArrivalHeader>) {
    });
}

DocumentListSetup<ArrivalHeader> arrivalListSetup(ArrivalListModalParams params)
{
    auto setup = DocumentListSetup<ArrivalHeader>::start(QStringLiteral("arrivalList"),
                                                         ArrivalListModal::initialFilter(
                                                             std::max(1, params.initialPage)),
                                                         params);
    setup.columns = [](QWidget *context) {
        return configuredColumns<ArrivalHeaderColumns, ArrivalHeader>(ColumnType::arrivalHeader,
                                                                      context);
    };
    setup.load = documentPages<ArrivalFilter, ArrivalHeader>(&ArrivalService::getArrivals);
    setup.filterFields = [](QWidget *, std::shared_ptr<QList<SearchFilterField>> fields) {
        return ArrivalFunctionHelper::initArrivalFilters(std::move(fields));
    };
    setup.actions = newDocumentActions(&newArrivalDocument,
                                       QStringLiteral("New arrival"),
                                       QStringLiteral("Nouvel achat"));
    return setup;
}

} // namespace

ArrivalFilter ArrivalListModal::initialFilter(int page)
{
    return documentListFilter<ArrivalFilter>(page, kPageSize);
}

ArrivalListModal::ArrivalListModal(ArrivalListModalParams params, QWidget *parent)
    : DocumentListView<ArrivalHeader>(arrivalListSetup(std::move(params)), parent)
{}

} // namespace zavo
