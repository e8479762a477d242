#pragma once

// What a history row shows for a value the server files as a code, a flag or
// a date: the label the record's own form shows for the code, "Oui" / "Non",
// the date as the application writes it ("dd/MM/yyyy", with "HH:mm" when it
// holds a time of day). Included by the audit sources only.
#include "components/audit/audit_json.h"

#include <QString>

#include <optional>

namespace zavo::audit {

// The label of the value of `field` in the row at `path` (see auditReferenceOf),
// in the interface language; nothing for a value shown as it is.
std::optional<QString> valueLabel(const QString &path, const QString &field, const Json &value);

// A text in the ISO 8601 form of a date or a date and time, written as the
// application writes dates; nothing for any other text.
std::optional<QString> dateText(const QString &text);

} // namespace zavo::audit
