#pragma once

#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One changed field; a sub-record's changes nest under `children`.
struct AuditFieldChange
{
    QString label;
    std::optional<RawJson> before; // any JSON value, kept as decoded
    std::optional<RawJson> after;
    std::optional<QList<AuditFieldChange>> children; // none when the server sends none

    // Deep: lists element by element, JSON values by their members.
    bool operator==(const AuditFieldChange &other) const;
};

// The change of one table row.
struct AuditTableChange
{
    QString tableName;
    std::optional<qint64> entityId;
    QString action; // "INSERT" or "CREATE", "UPDATE", "DELETE", in any letter case
    QList<AuditFieldChange> fields;

    bool operator==(const AuditTableChange &other) const;
};

// One audit event: who changed what, when, in which area.
struct AuditEntry
{
    QString correlationId;
    std::optional<ZavoDateTime> date;
    qint64 userId = 0;
    QString userName;
    QString region; // "sale", "arrival", "product", "customer", "configuration", ...
    QList<AuditTableChange> tables;

    bool operator==(const AuditEntry &other) const;
};

QString toString(const AuditFieldChange &value);
QString toString(const AuditTableChange &value);
QString toString(const AuditEntry &value);

} // namespace zavo
