#pragma once
// What the two line views of the arrival editor (the standard list with its
// form and the fast entry) read the same way: the line columns and a page of
// the document's lines.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_row.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_filter.h"
#include "models/common/zavo_list.h"

#include <QFuture>
#include <QList>

#include <optional>

class QWidget;

namespace zavo::arrival_line_reads {

// The user's line columns, else the default ones.
QList<ZavoTableColumnConfig<ArrivalDetail>> columns(QWidget *context);

// The page the list asks for, in the given order, with the list's search.
ArrivalDetailFilter pageFilter(const ZavoFilterMap &filters, int pageSize, SortBy sortBy);

// One page of the document's lines; a failed read is an empty answer (its
// error shown as a notification when showError is set).
QFuture<std::optional<ZavoList<ArrivalDetail>>> readPage(QWidget *context,
                                                         qint64 headerId,
                                                         const ArrivalDetailFilter &filter,
                                                         bool showError);

} // namespace zavo::arrival_line_reads
