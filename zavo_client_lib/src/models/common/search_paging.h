#pragma once

#include <QList>
#include <QString>

namespace zavo {

// One sort level of a search: a server column and "ASC" or "DESC".
struct SortLevel
{
    QString column;
    QString direction;

    bool operator==(const SortLevel &) const = default;
};

// Sort levels in order, first level first; sent as the "_SortBy" object
// (null when there is none).
using SortBy = QList<SortLevel>;

// The paging keys every search body starts with. Each <Model>Filter derives
// from it and lists it as its base in its description, so its codec writes
// "_Page", "_Take", "_SortBy" before the entity's own keys.
struct SearchPaging
{
    int page = 0;  // "_Page": page asked for, counted from 1; 0 when unset
    int take = -1; // "_Take": page size; -1 means every record in one page
    SortBy sortBy; // "_SortBy"

    bool operator==(const SearchPaging &) const = default;
};

QString toString(const SortLevel &value);
QString toString(const SearchPaging &value);

} // namespace zavo
