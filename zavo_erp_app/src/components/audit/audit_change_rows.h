#pragma once

#include "models/audit/audit_entry.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zavo {

class AuditValueNames;
class DbTranslationService;

// What the change card of one history entry shows, as data: the card widget
// draws it, tests read it.
struct AuditRow
{
    enum class Kind { header, scalar, itemBox, deleteSummary };
    // How a scalar value changed: unchanged (grey), added (green),
    // removed (red, struck) or changed (removed, arrow, added).
    enum class Diff { unchanged, added, removed, changed };

    Kind kind = Kind::scalar;
    QString label; // translated; header and scalar rows
    int depth = 0;
    Diff diff = Diff::unchanged;
    QString before;           // removed and changed values, the deletion summary
    QString after;            // added, changed and unchanged values
    QList<AuditRow> children; // the rows of an item box

    bool operator==(const AuditRow &other) const;
};

struct AuditSection
{
    QString tableName;
    QString title; // translated table name, in capitals
    QList<AuditRow> rows;
};

// The sections of one entry, tables sorted by `tableOrder` (999 for a table
// the map lacks), equal ranks in the order received. With `names`, a value
// that is a record's id reads as that record's name.
QList<AuditSection> buildAuditSections(const QList<AuditTableChange> &changes,
                                       const QMap<QString, int> &tableOrder,
                                       const DbTranslationService &texts,
                                       const AuditValueNames *names = nullptr);

} // namespace zavo
