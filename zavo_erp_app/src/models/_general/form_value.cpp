/*
 * Converts the value held in FormValue's variant to the type a caller asks for, to the text a
 * field shows, and to a comparison result. The conversions answer nullopt instead of forcing a
 * value into another kind; only integers and reals cross over. Equality goes through sameNumber
 * when one side is an integer and the other a real.
 */
#include "models/_general/form_value.h"

#include "models/json/text_form.h"

#include <cmath>

namespace zavo {

namespace {

// Exact for the whole range: no rounding of large integers through double.
bool sameNumber(qint64 integer, double real)
{
    // NaN, infinities and fractions can equal no integer, so 5 never matches 5.5.
    if (!std::isfinite(real) || std::trunc(real) != real)
        return false;
    // 2^63 is exact as a double; everything below it converts exactly.
    if (real < -9223372036854775808.0 || real >= 9223372036854775808.0)
        return false;
    // The cast is defined only because the range check above has passed; converting an
    // out-of-range double to qint64 is undefined behaviour.
    return qint64(real) == integer;
}

} // namespace

std::optional<bool> FormValue::toBool() const
{
    if (const bool *b = std::get_if<bool>(&m_value))
        return *b;
    return std::nullopt;
}

std::optional<qint64> FormValue::toInteger() const
{
    if (const qint64 *i = std::get_if<qint64>(&m_value))
        return *i;
    // A whole real in range reads as an integer: 2.0 gives 2, while 2.5 falls through to nullopt
    // instead of being rounded.
    if (const double *d = std::get_if<double>(&m_value)) {
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0
            && *d < 9223372036854775808.0)
            return qint64(*d);
    }
    return std::nullopt;
}

std::optional<double> FormValue::toReal() const
{
    if (const double *d = std::get_if<double>(&m_value))
        return *d;
    // Beyond 2^53 the nearest double may differ from the stored integer, which is why equality
    // does not use this conversion.
    if (const qint64 *i = std::get_if<qint64>(&m_value))
        return double(*i);
    return std::nullopt;
}

std::optional<QString> FormValue::toText() const
{
    if (const QString *s = std::get_if<QString>(&m_value))
        return *s;
    return std::nullopt;
}

QString FormValue::textForm() const
{
    switch (kind()) {
    case Kind::Null:
        return QString();
    case Kind::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Kind::Real:
        return json::realText(std::get<double>(m_value));
    case Kind::Text:
        return std::get<QString>(m_value);
    }
    return QString();
}

bool operator==(const FormValue &a, const FormValue &b)
{
    using Kind = FormValue::Kind;
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (ka == Kind::Integer && kb == Kind::Real)
        return sameNumber(std::get<qint64>(a.m_value), std::get<double>(b.m_value));
    if (ka == Kind::Real && kb == Kind::Integer)
        return sameNumber(std::get<qint64>(b.m_value), std::get<double>(a.m_value));
    // The variant compares the alternative first, so an empty text and null differ, as do true and
    // 1.
    return a.m_value == b.m_value;
}

QString toString(const FormValue &value)
{
    switch (value.kind()) {
    case FormValue::Kind::Null:
        return QStringLiteral("null");
    case FormValue::Kind::Text:
        return QLatin1Char('"') + value.textForm() + QLatin1Char('"');
    default:
        return value.textForm();
    }
}

} // namespace zavo
