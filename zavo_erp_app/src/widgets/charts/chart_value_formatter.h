#pragma once

// How the charts and tables write their values. Every caller says what its
// values are: amounts in euros (`isMoney`) or percent units (`isPercent`,
// 12.5 meaning 12.5 %); when both are set the percent rule wins.
//
// The full form (tooltips, legends, table cells) follows the interface locale:
// grouped thousands, two decimals for a percent and none otherwise, then " %"
// or " €". The compact form (axis labels) uses no locale: a point as decimal
// mark, no grouping, thousands as "k" and millions as "M"; a negative value is
// never shortened. Both round halves away from zero.
#include <QLocale>
#include <QString>

namespace zavo {

QString formatChartValueFull(const QLocale &locale, bool isMoney, double value, bool isPercent = false);
// The same in the interface locale of the moment.
QString formatChartValueFull(bool isMoney, double value, bool isPercent = false);

QString formatChartValueCompact(bool isMoney, bool isPercent, double value);

// `value` as fixed-point text with `decimals` decimals, a point as decimal
// mark, no grouping, halves away from zero ("12.5" with one decimal).
QString fixedPointText(double value, int decimals);

// `value` rounded to `decimals` decimals, halves away from zero, reading the
// value as its shortest decimal text (1.005 is a half).
double roundHalfAwayFromZero(double value, int decimals);

} // namespace zavo
