#pragma once

// Cell texts and chips shared by the document and lot column catalogues:
// amounts, the two date forms, semi-bold text and tinted chips.
#include "components/data_list/zavo_data_row.h"
#include "models/json/zavo_date_time.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace zavo::list_cells {

// Two decimals, a point, no grouping, then " €": 1234.5 gives "1234.50 €".
QString amount(double value);
// The date in "d MMM yyyy" of the interface language ("14 Mar 2025").
QString dayMonthYear(const ZavoDateTime &date);
// "d MMM yyyy HH:mm:ss" of the interface language, in local time.
QString dayMonthYearTime(const ZavoDateTime &date);
// "dd/MM/yyyy".
QString slashDate(const ZavoDateTime &date);
QString slashDate(const std::optional<ZavoDateTime> &date);

// A cell of weight 600.
ZavoDataCell semiBold(const QString &text);
ZavoDataCell semiBold(const std::optional<QString> &text);
// A right-aligned semi-bold cell.
ZavoDataCell rightAligned(const QString &text);
// A cell showing one tinted chip with a bold label.
ZavoDataCell tintedChip(const QString &text, QRgb colour);
ZavoDataCell outlinedChip(const QString &text, QRgb colour);

} // namespace zavo::list_cells
