#pragma once

// The working lists of the column settings: the chosen names of one list in
// display order, and the catalogue's other names that can still be added.
#include <QStringList>

namespace zavo {

struct ColumnSelection
{
    QStringList selected;
    QStringList available;

    // The chosen names, with every other catalogue name (catalogue order,
    // empty names dropped) available.
    static ColumnSelection of(const QStringList &chosen, const QStringList &catalogue);

    // Appends an available name to the chosen ones.
    void add(const QString &name);
    // Puts a chosen name back at the end of the available ones.
    void remove(const QString &name);
    // The name at `from` takes the place of the one at `to`, those between
    // move by one; nothing happens for the same or an unknown position.
    void move(int from, int to);
};

} // namespace zavo
