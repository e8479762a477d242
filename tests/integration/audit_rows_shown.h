#pragma once

// What a history dialog's change cards show, as a user reads them: each
// field's label with the values beside it.
#include "components/audit/audit_view.h"

#include <QLabel>
#include <QMultiHash>

namespace zavo::testing {

// Every value a field row shows (removed and added ones), by the row's label.
inline QMultiHash<QString, QString> auditRowsShown(const AuditView *audit)
{
    QMultiHash<QString, QString> rows;
    for (QWidget *row : audit->findChildren<QWidget *>(QStringLiteral("auditScalarRow"))) {
        const QList<QLabel *> labels = row->findChildren<QLabel *>();
        for (qsizetype i = 1; i < labels.size(); ++i)
            if (!labels[i]->text().isEmpty())
                rows.insert(labels.first()->text(), labels[i]->text());
    }
    return rows;
}

} // namespace zavo::testing
