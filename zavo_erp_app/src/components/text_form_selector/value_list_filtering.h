#pragma once

#include "helpers/utils.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavo {

// What the local search and sort of a list compare of one record, prepared
// once when the records are read so that a keystroke only compares texts:
// the searched texts folded (accents removed, lower case) and the code and
// name lower-cased.
struct LocalSearchKeys
{
    QStringList folded;
    QString code;
    QString name;
};

LocalSearchKeys makeLocalSearchKeys(const QString &code,
                                    const QString &name,
                                    const QStringList &searched);

// The positions of the records kept, in the order shown: those whose
// searched texts contain the search text once both are folded (an empty text
// keeps all), in the loaded order; then sorted by the first key of the sort
// map: the name for "name", else the code, comparing code units, descending
// for "DESC"; an empty map keeps the loaded order.
QList<int> filterAndSortIndexes(const QList<LocalSearchKeys> &keys,
                                const QString &search,
                                const SortMap &sortBy);

// The picker's local search and sort, run on the loaded items without any
// server call: the rule above on the code, name and complements of each item.
// Base names are searched and sorted even where a translation is shown.
QList<ValueItem> filterAndSortValueItems(const QList<ValueItem> &items,
                                         const QString &search,
                                         const SortMap &sortBy);

} // namespace zavo
