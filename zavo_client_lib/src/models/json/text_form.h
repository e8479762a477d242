#pragma once

// Text forms of field values, as the models' "Name(field: value, ...)" show
// them: texts bare, null as "null", lists as "[a, b]", reals always with a
// fraction or exponent ("6.0", "1e+21"), records by their own toString.
#include "models/common/read_only.h"
#include "models/json/enum_codes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <optional>

namespace zavo::json {

QString realText(double value);

inline QString textOf(const QString &value)
{
    return value;
}
inline QString textOf(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString textOf(double value)
{
    return realText(value);
}

// Bytes as their decimal values: "[37, 80, 68]".
inline QString textOf(const QByteArray &value)
{
    QString out(QLatin1Char('['));
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i)
            out += QLatin1String(", ");
        out += QString::number(quint8(value.at(i)));
    }
    out += QLatin1Char(']');
    return out;
}

template<std::integral I>
requires(!std::same_as<I, bool>) QString textOf(I value)
{
    return QString::number(value);
}

template<CodedEnum E>
QString textOf(E value)
{
    return enumText(value);
}

template<class T>
QString textOf(const std::optional<T> &value);
template<class T>
QString textOf(const QList<T> &value);
template<class T>
QString textOf(const QMap<QString, T> &value);
template<class C>
QString textOf(const ReadOnly<C> &value);

// Records (and the date-time type) bring their own toString, found by ADL.
template<class T>
requires requires(const T &v)
{
    {
        toString(v)
        } -> std::convertible_to<QString>;
}
QString textOf(const T &value)
{
    return toString(value);
}

template<class T>
QString textOf(const std::optional<T> &value)
{
    return value ? textOf(*value) : QStringLiteral("null");
}

template<class T>
QString textOf(const QList<T> &value)
{
    QString out(QLatin1Char('['));
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i)
            out += QLatin1String(", ");
        out += textOf(value.at(i));
    }
    out += QLatin1Char(']');
    return out;
}

// A map as "{key: value, ...}", in key order.
template<class T>
QString textOf(const QMap<QString, T> &value)
{
    QString out(QLatin1Char('{'));
    for (auto it = value.cbegin(); it != value.cend(); ++it) {
        if (it != value.cbegin())
            out += QLatin1String(", ");
        out += it.key() + QLatin1String(": ") + textOf(it.value());
    }
    out += QLatin1Char('}');
    return out;
}

template<class C>
QString textOf(const ReadOnly<C> &value)
{
    return textOf(value.contents());
}

} // namespace zavo::json
