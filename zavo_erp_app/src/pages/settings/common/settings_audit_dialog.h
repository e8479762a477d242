#pragma once

// The history dialog of a settings record: the audit timeline of one record,
// or of every record of the scope, under a title with a close button.
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

struct AuditScope;

void showSettingsAudit(QWidget *context,
                       const QString &title,
                       std::optional<qint64> entityId,
                       const AuditScope &scope,
                       const char *objectName);

} // namespace zavo
