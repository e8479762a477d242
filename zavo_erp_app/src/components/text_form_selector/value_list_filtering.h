#pragma once

#include "helpers/utils.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

namespace zavo {

// The picker's local search and sort, run on the loaded items without any
// server call. Keeps, in the loaded order, the items whose code, name or
// complements contain the search text once both are folded (accents removed,
// lower case); an empty text keeps all. Then sorts by the first key of the
// sort map: the lower-cased name for "name", else the lower-cased code,
// comparing code units, descending for "DESC"; an empty map keeps the order.
// Base names are searched and sorted even where a translation is shown.
QList<ValueItem> filterAndSortValueItems(const QList<ValueItem> &items,
                                         const QString &search,
                                         const SortMap &sortBy);

} // namespace zavo
