#pragma once

// The columns the user chose for a configurable list, from the app-wide
// column provider; the catalogue's defaults when no provider is running or
// it holds no name for the list.
#include "components/data_list/columns/column_type.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"

namespace zavo {

template<class Catalogue, class T>
QList<ZavoTableColumnConfig<T>> configuredColumns(ColumnType type, QWidget *context)
{
    QList<ZavoTableColumnConfig<T>> columns;
    if (AppContext *app = AppContext::current())
        columns = app->columns().getColumns<T>(type, context);
    if (columns.isEmpty())
        columns = Catalogue().getDefaultColumns(context);
    return columns;
}

} // namespace zavo
