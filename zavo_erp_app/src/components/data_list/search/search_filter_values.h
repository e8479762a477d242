#pragma once

#include "components/data_list/search/search_filter_field.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace zavo {

// The value a single-value chip writes under its field name: true/false for a
// yes/no field ("true", "oui", "1" / "false", "non", "0", any case; anything
// else gives none), a real number for a number field (0 when not a number;
// a decimal comma is read as a point), the text itself otherwise.
std::optional<QVariant> singleFilterValue(const SearchFilterField &field, const QString &query);

// A date chip keeps two texts: the value sent to the server (ISO-8601 of local
// midnight) and the one shown ("dd/MM/yyyy"). Either form given back (a restored
// chip carries its shown text) yields the same pair, so a restored date chip
// sends what the original sent. Text that is no date is kept as it is.
struct DateFilterQuery
{
    QString raw;
    QString display;
};
DateFilterQuery dateFilterQuery(const QDate &date);
DateFilterQuery dateFilterQuery(const QString &query);

} // namespace zavo
