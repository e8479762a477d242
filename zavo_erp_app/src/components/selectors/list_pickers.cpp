/*
 * Keeps at most one list factory per kind in a process-wide table and builds a kind's list by
 * calling its factory.
 */
#include "components/selectors/list_pickers.h"

#include <QHash>

namespace zavo {

namespace {

QHash<int, PickerFactory> &factories()
{
    // Created on first use, so it is ready even for an install made during static initialisation.
    static QHash<int, PickerFactory> installed;
    return installed;
}

} // namespace

void ListPickers::install(PickerKind kind, PickerFactory factory)
{
    if (factory)
        factories().insert(int(kind), std::move(factory));
    else
        factories().remove(int(kind));
}

bool ListPickers::isInstalled(PickerKind kind)
{
    return factories().contains(int(kind));
}

QWidget *ListPickers::make(PickerKind kind, const PickerRequest &request, PickerCallbacks callbacks)
{
    const auto found = factories().constFind(int(kind));
    if (found == factories().cend())
        return nullptr;
    return (*found)(request, std::move(callbacks));
}

} // namespace zavo
