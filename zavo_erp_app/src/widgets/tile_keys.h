#pragma once

// The keys of the dashboards' tiles. The tiles shown together (on one page,
// or in one dialog) form a group: Tab and Shift+Tab walk it in focus order,
// the arrows move to the nearest tile in their direction. Tab leaves the
// group only from its last tile (Shift+Tab from its first), and then goes on
// as it would from any other control.
#include <QList>

class QWidget;

namespace zavo::tile_keys {

// Marks `tile` as a member of its group.
void enlist(QWidget *tile);

// The tiles of `tile`'s group that can take the focus now, in focus order.
QList<QWidget *> group(const QWidget *tile);

// Focuses the next (previous) tile of the group; false when `tile` is its last (first).
bool stepByTab(QWidget *tile, bool next);

// Focuses the nearest tile in the direction of the arrow `key`; false when none is there.
bool stepByArrow(QWidget *tile, int key);

} // namespace zavo::tile_keys
