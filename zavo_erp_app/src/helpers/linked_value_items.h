#pragma once

// As value-list items, the records another one links to by their id, code
// and optional name (an account's segments, a section's categories): what a
// form offers of its own links while their list cannot be read.
#include "models/value_list/value_item.h"

#include <QList>

namespace zavo {

template<class Linked>
QList<ValueItem> valueItemsOfLinks(const QList<Linked> &links)
{
    QList<ValueItem> items;
    for (const Linked &link : links) {
        ValueItem item;
        item.id = link.id;
        item.code = link.code;
        item.name = link.name.value_or(QString());
        items.append(item);
    }
    return items;
}

} // namespace zavo
