#pragma once

// The list pages answer with their own record types; the route table and the
// record fields take any record. These turn a list's typed actions into the
// untyped ones the route and the picker callbacks hold.
#include "components/selectors/list_pickers.h"
#include "router/page_arguments.h"

#include <QList>

#include <any>
#include <functional>

namespace zavo {

// Choosing a row of a page: the route's open action with the record.
template<class T>
std::function<void(const T &, int)> openingRow(const ListPageArguments &list)
{
    if (!list.openAction)
        return {};
    return [open = list.openAction](const T &record, int) { open(std::any(record)); };
}

// Choosing a row of a picker: the field's pick callback with the record.
template<class T>
std::function<void(const T &, int)> pickingRow(const PickerCallbacks &callbacks)
{
    if (!callbacks.onPick)
        return {};
    return [pick = callbacks.onPick](const T &record, int) { pick(std::any(record)); };
}

// Confirming the ticked rows of a picker in multiple selection.
template<class T>
std::function<void(const QList<T> &)> confirmingRows(const PickerRequest &request,
                                                     const PickerCallbacks &callbacks)
{
    if (!request.multipleSelection || !callbacks.onConfirm)
        return {};
    return [confirm = callbacks.onConfirm](const QList<T> &records) {
        QList<std::any> picked;
        for (const T &record : records)
            picked.append(std::any(record));
        confirm(picked);
    };
}

} // namespace zavo
