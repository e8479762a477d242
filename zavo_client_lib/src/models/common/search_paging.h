#pragma once

#include <QList>
#include <QString>

#include <optional>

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

// The paging keys of a search whose sort map goes as it stands: null when
// none was ever given, {} once the list's sort has been cycled off, so the
// server tells "no sort asked" from "sort removed".
struct SearchPagingWithSortMap
{
    int page = 0;
    int take = -1;
    std::optional<SortBy> sortBy; // "_SortBy"

    bool operator==(const SearchPagingWithSortMap &) const = default;
};

QString toString(const SortLevel &value);
QString toString(const SearchPaging &value);
QString toString(const SearchPagingWithSortMap &value);

} // namespace zavo
