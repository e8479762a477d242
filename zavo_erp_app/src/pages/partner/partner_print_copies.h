#pragma once

// The default numbers of printed copies on the customer and supplier sheets'
// "Miscellaneous" tab: one two-digit field a document kind, empty for the
// general setting.
#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace zavo {

class FormViewBinding;
class ZavoTextForm;

namespace partner_print_copies {

// A number of copies as typed: 1 to 99, none when empty or unreadable.
std::optional<qint64> valueOf(const QString &text);

// The field of `path`: two digits at most; when submitted or left it shows and
// writes the number kept (or none) through `binding`.
ZavoTextForm *field(QWidget *parent, const QString &label, const QString &path, FormViewBinding &binding);

} // namespace partner_print_copies

} // namespace zavo
