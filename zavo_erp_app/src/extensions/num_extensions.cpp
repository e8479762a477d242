/*
 * Turns doubles into text in three ways: with 2 to 10 decimals as needed, plain with at least one
 * decimal, and as an amount in euros.
 */
#include "extensions/num_extensions.h"

#include <algorithm>
#include <QLocale>

namespace zavo::NumExtensions {

QString formatToString(double value, bool emptyIfZero)
{
    if (value == 0)
        return emptyIfZero ? QString() : QStringLiteral("0.00");
    // The shortest text that reads back as the value tells how many decimals it has.
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    int decimals = 0;
    if (const qsizetype point = shortest.indexOf(QLatin1Char('.')); point >= 0) {
        QString fraction = shortest.mid(point + 1);
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        decimals = int(fraction.size());
    }
    // 1.5 needs one decimal and becomes "1.50", 0.125 keeps its three, and 1.0 / 3 needs sixteen
    // and is rounded to ten.
    return QString::number(value, 'f', std::clamp(decimals, 2, 10));
}

} // namespace zavo::NumExtensions

namespace zavo::NumExtensions {

QString plainText(double value)
{
    if (value == 0)
        return QStringLiteral("0.0"); // also -0
    // The shortest form of 10 is "10", without a point, so ".0" is added below; 12.5 already has
    // one and stays.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace zavo::NumExtensions

namespace zavo::NumExtensions {

QString frenchCurrency(double value)
{
    // The locale is named explicitly, so the application's default locale has no influence.
    return QLocale(QLocale::French, QLocale::France).toCurrencyString(value, QStringLiteral("€"), 2);
}

} // namespace zavo::NumExtensions
