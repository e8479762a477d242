#include "widgets/charts/chart_value_formatter.h"

#include <cmath>

namespace zavo {

double roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    // 15 significant digits drop the binary noise of the product
    // (1.005 * 100 is 100.49999999999999), so a written half is a half.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    const double rounded = std::round(scaled) / scale;
    return rounded == 0 ? 0.0 : rounded; // no "-0"
}

QString fixedPointText(double value, int decimals)
{
    return QString::number(roundHalfAwayFromZero(value, decimals), 'f', decimals);
}

QString formatChartValueFull(const QLocale &locale, bool isMoney, double value, bool isPercent)
{
    const int decimals = isPercent ? 2 : 0;
    QString text = locale.toString(roundHalfAwayFromZero(value, decimals), 'f', decimals);
    if (isPercent)
        text += QStringLiteral(" %");
    else if (isMoney)
        text += QStringLiteral(" €");
    return text;
}

QString formatChartValueFull(bool isMoney, double value, bool isPercent)
{
    return formatChartValueFull(QLocale(), isMoney, value, isPercent);
}

QString formatChartValueCompact(bool isMoney, bool isPercent, double value)
{
    if (isPercent)
        return fixedPointText(value, 2) + QStringLiteral(" %");
    const QString suffix = isMoney ? QStringLiteral("€") : QString();
    if (value >= 1'000'000)
        return fixedPointText(value / 1'000'000, 1) + QLatin1Char('M') + suffix;
    if (value >= 1'000)
        return fixedPointText(value / 1'000, 0) + QLatin1Char('k') + suffix;
    return fixedPointText(value, 0) + suffix;
}

} // namespace zavo
