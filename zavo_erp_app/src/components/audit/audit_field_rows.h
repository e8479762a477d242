#pragma once

// Tables of the history's fields, each row naming a field in one table or,
// with no table, in any. Included by the audit sources only.
#include "components/audit/audit_value_names.h"

#include <QString>

#include <iterator>

namespace zavo::audit {

// The row of `rows` for `field` in the table that `path` starts with: that
// table's own row, else the first row for the field with no table; null when
// there is none. A row has `table` (a string view, empty for any table) and
// `field` (a C string).
template<class Rows>
auto fieldRow(const Rows &rows, const QString &path, const QString &field)
    -> decltype(&*std::begin(rows))
{
    const QString tableName = auditTableOf(path);
    decltype(&*std::begin(rows)) generic = nullptr;
    for (const auto &row : rows) {
        if (field != QLatin1String(row.field))
            continue;
        if (row.table.empty()) {
            if (!generic)
                generic = &row;
        } else if (tableName == QLatin1String(row.table.data(), qsizetype(row.table.size()))) {
            return &row;
        }
    }
    return generic;
}

} // namespace zavo::audit
