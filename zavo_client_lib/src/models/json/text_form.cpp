/*
 * Writes a double as the shortest digits that read back to the same value: plain notation for zero
 * and for magnitudes from 1e-6 up to but not including 1e21, scientific notation outside that
 * range.
 */
#include "models/json/text_form.h"

#include <charconv>
#include <cmath>

namespace zavo::json {

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        QString out = QString::fromLatin1(buf, end - buf);
        // The shortest fixed form of a whole number has no point, so 6 arrives as "6" and leaves
        // as "6.0".
        if (!out.contains(QLatin1Char('.')))
            out += QLatin1String(".0");
        return out;
    }
    // Shortest scientific form, exponent written as "e+21" / "e-7".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    QString out = QString::fromLatin1(buf, end - buf);
    const qsizetype e = out.indexOf(QLatin1Char('e'));
    QString mantissa = out.left(e);
    QString exponent = out.mid(e + 1);
    QChar sign = QLatin1Char('+');
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+'))) {
        sign = exponent.front();
        exponent.remove(0, 1);
    }
    // to_chars gives the exponent at least two digits: 1e-7 arrives as "1e-07" and leaves as
    // "1e-7".
    while (exponent.size() > 1 && exponent.front() == QLatin1Char('0'))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('e') + sign + exponent;
}

} // namespace zavo::json
