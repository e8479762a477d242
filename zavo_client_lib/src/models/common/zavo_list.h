#pragma once

#include "models/json/text_form.h"
#include "models/json/type_name.h"

#include <QList>
#include <QString>

namespace zavo {

// One page of a search result: the records of the page and how many records
// match on the server over all pages. Reader: zavo_list_json.h.
template<class T>
struct ZavoList
{
    qint64 totalListCount = 0;
    QList<T> dataList;

    bool operator==(const ZavoList &) const = default;
};

template<class T>
QString toString(const ZavoList<T> &value)
{
    return QStringLiteral("ZavoList<") + json::typeName<T>() + QStringLiteral(">(totalListCount: ")
           + QString::number(value.totalListCount) + QStringLiteral(", dataList: ")
           + json::textOf(value.dataList) + QLatin1Char(')');
}

namespace json {
template<class T>
struct TypeName<ZavoList<T>>
{
    static QString name()
    {
        return QStringLiteral("ZavoList<") + TypeName<T>::name() + QLatin1Char('>');
    }
};
} // namespace json

} // namespace zavo
