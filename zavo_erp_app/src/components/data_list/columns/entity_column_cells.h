#pragma once

// Cells shared by the entity column catalogues: semi-bold text, one-line
// text cut with an ellipsis, and the yes / no mark.
#include "components/data_list/zavo_data_row.h"

#include <QString>

class QWidget;

namespace zavo {

namespace entity_cells {

ZavoDataCell text(const QString &value);
// One line, cut with an ellipsis where it does not fit.
ZavoDataCell oneLine(const QString &value);
// A green check in a circle for yes, a red cross in a circle for no, of
// `designSize` units of the font scale; the flag is the cell's payload.
ZavoDataCell yesNo(QWidget *context, bool value, double designSize = 20);
// "first last", trimmed, without a double blank when one is missing.
QString personName(const QString &firstName, const QString &lastName);

} // namespace entity_cells

} // namespace zavo
