/*
 * Moves names between the chosen and the available list, ignoring requests that do not fit.
 */
#include "pages/settings/configuration/column_selection.h"

namespace zavo {

ColumnSelection ColumnSelection::of(const QStringList &chosen, const QStringList &catalogue)
{
    // Chosen names are kept even when the catalogue lacks them.
    ColumnSelection selection{chosen, {}};
    for (const QString &name : catalogue)
        if (!name.isEmpty() && !chosen.contains(name))
            selection.available.append(name);
    return selection;
}

void ColumnSelection::add(const QString &name)
{
    if (!available.removeOne(name))
        return;
    selected.append(name);
}

void ColumnSelection::remove(const QString &name)
{
    if (!selected.removeOne(name))
        return;
    available.append(name);
}

void ColumnSelection::move(int from, int to)
{
    const int count = int(selected.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    const QString name = selected.takeAt(from);
    // Inserting after the removal gives the final position: in A, B, C, D, moving 0 to 2 yields B,
    // C, A, D.
    selected.insert(to, name);
}

} // namespace zavo
