/*
 * Supplies the column set, the page filter and the page read for the arrival line lists. A caller
 * turns the list's filter map into an ArrivalDetailFilter with pageFilter, then passes it to
 * readPage, which asks the service and unwraps the reply.
 */
#include "pages/arrival/arrival_detail_view/arrival_line_reads.h"

#include "components/data_list/columns/arrival_detail_columns.h"
#include "components/data_list/columns/column_type.h"
#include "helpers/api_helpers.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "services/arrival/arrival_service.h"

#include <QPointer>
#include <QWidget>

namespace zavo::arrival_line_reads {

QList<ZavoTableColumnConfig<ArrivalDetail>> columns(QWidget *context)
{
    QList<ZavoTableColumnConfig<ArrivalDetail>> columns;
    if (AppContext *app = AppContext::current())
        columns = app->columns().getColumns<ArrivalDetail>(ColumnType::arrivalDetail, context);
    // Reached with an empty list both when there is no current AppContext and when the provider
    // returns no columns.
    if (columns.isEmpty())
        columns = ArrivalDetailColumns().getDefaultColumns(context);
    return columns;
}

ArrivalDetailFilter pageFilter(const ZavoFilterMap &filters, int pageSize, SortBy sortBy)
{
    ArrivalDetailFilter filter;
    // A missing or non-numeric page converts to 0 and is raised to 1, so "3" gives 3 while "0" or
    // "abc" gives 1.
    filter.page = std::max(1, filters->value(QStringLiteral("_Page")).toInt());
    filter.take = pageSize;
    filter.sortBy = std::move(sortBy);
    const QString search = filters->value(QStringLiteral("search")).toString();
    if (!search.isEmpty())
        filter.search = search;
    return filter;
}

QFuture<std::optional<ZavoList<ArrivalDetail>>> readPage(QWidget *context,
                                                         qint64 headerId,
                                                         const ArrivalDetailFilter &filter,
                                                         bool showError)
{
    using Answer = std::optional<ZavoList<ArrivalDetail>>;
    // The read may outlive the widget; the QPointer then becomes null, so the continuation passes
    // a null pointer and not a dangling one.
    QPointer<QWidget> guard(context);
    return ArrivalService::getArrivalDetails(headerId, filter)
        .then([guard, showError](const ZavoResponseDTO<ZavoList<ArrivalDetail>> &reply) -> Answer {
            return ApiHelpers::readResponse(reply, guard.data(), false, showError).result();
        });
}

} // namespace zavo::arrival_line_reads
