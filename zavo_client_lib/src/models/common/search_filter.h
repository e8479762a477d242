#pragma once

#include <QString>

namespace zavo {

// One filter chip of a list screen: the search-body key it sets, its label,
// its value, and whether several chips may stand on the same key (their values
// then accumulate in an array) or a new chip replaces the old one.
// Value equality, so that saved preferences read back compare equal.
struct SearchFilter
{
    QString fieldName;
    QString displayName;
    QString query;
    bool multiField = false;

    bool operator==(const SearchFilter &) const = default;
};

QString toString(const SearchFilter &value);

} // namespace zavo
