#pragma once

#include "components/audit/audit_change_rows.h"

#include <QWidget>

namespace zavo {

// The card of one history entry: a section per table, each with its rows.
// Null when the entry touched no table.
QWidget *buildAuditChangeCard(const QList<AuditSection> &sections, QWidget *parent = nullptr);

} // namespace zavo
