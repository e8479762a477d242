#pragma once

// History changes written as the server files them, for the change-card tests:
// values as JSON text, a field's change, a table's change.
#include "models/audit/audit_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zavo::audit_test {

// A JSON value as text ("12", "\"A\""); none for nullptr.
inline std::optional<RawJson> js(const char *text)
{
    if (!text)
        return std::nullopt;
    return RawJson{QByteArray(text)};
}

inline AuditFieldChange field(const char *label,
                              const char *before,
                              const char *after,
                              std::optional<QList<AuditFieldChange>> children = std::nullopt)
{
    return AuditFieldChange{QString::fromUtf8(label), js(before), js(after), std::move(children)};
}

inline AuditTableChange table(const char *name, const char *action, QList<AuditFieldChange> fields)
{
    AuditTableChange change;
    change.tableName = QString::fromUtf8(name);
    change.action = QString::fromUtf8(action);
    change.fields = std::move(fields);
    return change;
}

} // namespace zavo::audit_test
