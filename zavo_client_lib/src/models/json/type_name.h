#pragma once

// Readable type names for text forms such as "ZavoResponseDTO<List<Unit>>".
// Models get theirs from ZAVO_JSON_CODEC; containers and scalars are here.
#include <QList>
#include <QString>

#include <optional>

namespace zavo::json {

template<class T>
struct TypeName
{
    static QString name(); // defined per model by ZAVO_JSON_CODEC
};

template<>
struct TypeName<bool>
{
    static QString name() { return QStringLiteral("bool"); }
};
template<>
struct TypeName<int>
{
    static QString name() { return QStringLiteral("int"); }
};
template<>
struct TypeName<qint64>
{
    static QString name() { return QStringLiteral("int"); }
};
template<>
struct TypeName<double>
{
    static QString name() { return QStringLiteral("double"); }
};
template<>
struct TypeName<QString>
{
    static QString name() { return QStringLiteral("String"); }
};

template<class T>
struct TypeName<QList<T>>
{
    static QString name()
    {
        return QStringLiteral("List<") + TypeName<T>::name() + QLatin1Char('>');
    }
};
template<class T>
struct TypeName<std::optional<T>>
{
    static QString name() { return TypeName<T>::name() + QLatin1Char('?'); }
};

template<class T>
QString typeName()
{
    return TypeName<T>::name();
}

} // namespace zavo::json
