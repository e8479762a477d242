#pragma once

#include "components/formatter/zavo_text_edit_value.h"

#include <QDateTime>

#include <optional>

namespace zavo {

// Keystroke rule of date fields: a lone sign, an offset such as "+2" or "-15", up to
// eight digits, or day/month/year with slashes; a ".", "," or "-" typed between the
// parts is shown as "/", and a pasted date loses its spaces. The text becomes a date
// only when the field is left (ZavoDateTextParser).
class ZavoDateTextInputFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;
};

// Reads what operators type in a date field, relative to `now`:
//   "+2" two days ahead (time of day kept), "-" or "+" alone: now;
//   "15" the 15th of this month, "1503" 15 March this year, "150326" or "15/03/26"
//   15 March 2026, "15035" 15 March 2005, "15032027" 15 March 2027, "15/3" this year,
//   "15.3.26" and "15-3-26" as "15/3/26".
// Dates are built at local midnight; impossible days (31 February, month 13) give none.
namespace ZavoDateTextParser {
std::optional<QDateTime> parse(const QString &text, const QDateTime &now);
}

} // namespace zavo
