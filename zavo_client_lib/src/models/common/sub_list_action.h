#pragma once

// Edit marks of the sub-lists a record carries to the server (contacts,
// addresses): the server merges a sent list into the stored one by each
// element's mark and identifier, never by its other fields.
//   ""        the element as loaded, unchanged
//   "CREATE"  a new element, id 0
//   "UPDATE"  a stored element whose fields changed
//   "DELETE"  a stored element to remove; it stays in the list (hidden from
//             the user) until the record is saved
#include <QList>
#include <QString>

#include <utility>

namespace zavo::subList {

inline const QString kCreate = QStringLiteral("CREATE");
inline const QString kUpdate = QStringLiteral("UPDATE");
inline const QString kDelete = QStringLiteral("DELETE");

// Appends a new element marked "CREATE".
template<class T>
void add(QList<T> &list, T element)
{
    element.action = kCreate;
    list.append(std::move(element));
}

// Marks an edited element; a new one stays "CREATE".
template<class T>
void markChanged(T &element)
{
    if (element.action != kCreate)
        element.action = kUpdate;
}

// Removes the element at `index`: a new one leaves the list, a stored one is
// kept and marked "DELETE" so that the server removes it.
template<class T>
void remove(QList<T> &list, qsizetype index)
{
    if (list[index].action == kCreate)
        list.removeAt(index);
    else
        list[index].action = kDelete;
}

// Whether the user still sees the element.
template<class T>
bool isShown(const T &element)
{
    return element.action != kDelete;
}

} // namespace zavo::subList
