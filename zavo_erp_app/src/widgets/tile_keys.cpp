/*
 * Moves the keyboard focus between widgets marked by enlist(). group() collects the marked tiles
 * of one window and modal layer afresh on each call, so tiles hidden or disabled since then drop
 * out. stepByTab() takes the neighbour in that list, while stepByArrow() compares positions on
 * screen; both return false, with the focus unmoved, when there is no target.
 */
#include "widgets/tile_keys.h"

#include "helpers/dialog_helper_layer.h"

#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace zavo::tile_keys {

namespace {

constexpr const char *kTileKeysProperty = "zavoTile";

bool tileTakesFocus(const QWidget *widget)
{
    return widget->property(kTileKeysProperty).toBool() && widget->isVisible()
           && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// Global coordinates make tiles with different parents comparable.
QRect tileGlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// How far `to` lies from `from` in the arrow's direction, smallest first: a
// tile in the same row (column) comes before any other, then the nearest
// ahead, a tile across the line counting twice its offset. None when `to`
// lies behind.
std::optional<std::pair<int, int>> tileDistance(const QRect &from, const QRect &to, int key)
{
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    int ahead = 0;
    switch (key) {
    case Qt::Key_Right:
        ahead = to.center().x() - from.center().x();
        break;
    case Qt::Key_Left:
        ahead = from.center().x() - to.center().x();
        break;
    case Qt::Key_Down:
        ahead = to.center().y() - from.center().y();
        break;
    case Qt::Key_Up:
        ahead = from.center().y() - to.center().y();
        break;
    default:
        return std::nullopt;
    }
    if (ahead <= 0)
        return std::nullopt;
    // The spans must truly overlap: tiles stacked edge to edge do not count as one row.
    const bool inLine = horizontal ? to.top() < from.bottom() && from.top() < to.bottom()
                                   : to.left() < from.right() && from.left() < to.right();
    const int across = horizontal ? to.center().y() - from.center().y()
                                  : to.center().x() - from.center().x();
    // Pairs compare by their first number first. For Right, a tile in the row 300 ahead gives (0,
    // 300) and beats one outside it, 100 ahead and 50 lower, which gives (1, 200).
    return std::pair{inLine ? 0 : 1, ahead + 2 * std::abs(across)};
}

} // namespace

void enlist(QWidget *tile)
{
    tile->setProperty(kTileKeysProperty, true);
}

QList<QWidget *> group(const QWidget *tile)
{
    QList<QWidget *> out;
    QWidget *window = tile->window();
    const ModalLayer *layer = ModalLayer::enclosing(tile);
    if (tileTakesFocus(window))
        out << window;
    // The focus chain is a ring, so the walk ends on coming back to the window, which was tested
    // above.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (tileTakesFocus(w) && ModalLayer::enclosing(w) == layer)
            out << w;
    return out;
}

bool stepByTab(QWidget *tile, bool next)
{
    const QList<QWidget *> tiles = group(tile);
    const qsizetype at = tiles.indexOf(tile);
    // The tile itself is missing from its group when it is not enlisted or cannot take the focus
    // now.
    if (at < 0)
        return false;
    const qsizetype target = next ? at + 1 : at - 1;
    if (target < 0 || target >= tiles.size())
        return false;
    tiles.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool stepByArrow(QWidget *tile, int key)
{
    const QRect from = tileGlobalRect(tile);
    QWidget *best = nullptr;
    // Worse than any real distance, whose first number is 0 or 1.
    std::pair<int, int> bestDistance{2, std::numeric_limits<int>::max()};
    for (QWidget *candidate : group(tile)) {
        if (candidate == tile)
            continue;
        const auto d = tileDistance(from, tileGlobalRect(candidate), key);
        // Strictly less, so of two equally near tiles the earlier in focus order wins.
        if (d && *d < bestDistance) {
            bestDistance = *d;
            best = candidate;
        }
    }
    if (!best)
        return false;
    best->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace zavo::tile_keys
