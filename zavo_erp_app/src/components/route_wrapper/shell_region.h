#pragma once

#include <QWidget>

#include <functional>

namespace zavo {

// One focus region of the shell (side bar or page). The region itself is
// never reached by Tab traversal; when it gets the focus it hands it, after
// the current event, to its first traversable descendant, and keeps it when it
// has none. Tab that no field inside consumed reaches `onTab`.
class ShellRegion : public QWidget
{
    Q_OBJECT
public:
    using TabHandler = std::function<bool(ShellRegion *region, bool next)>;

    explicit ShellRegion(QWidget *parent = nullptr);

    void setTabHandler(TabHandler handler) { m_onTab = std::move(handler); }
    // Escape that nothing inside took; the handler says whether it acted.
    void setEscapeHandler(std::function<bool()> handler) { m_onEscape = std::move(handler); }
    // The first widget inside that Tab traversal would reach, in focus-chain order.
    QWidget *firstTraversable() const;
    // Ordinary traversal kept inside `scope` (a descendant of this region):
    // the next or previous traversable widget after the focused one, wrapping.
    bool traverseWithin(QWidget *scope, bool next);
    // The same without wrapping: false, and the focus left where it is, when
    // the focused widget is the last (first) of `scope`.
    bool stepWithin(QWidget *scope, bool next);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TabHandler m_onTab;
    std::function<bool()> m_onEscape;
};

// Keeps `widget` and everything it holds, now and later, out of keyboard focus.
void excludeFromFocus(QWidget *widget);

// Marks a page reached from the side bar whose controls Tab walks one after
// the other (a dashboard of shortcuts): Tab goes back to the side bar only
// from its last control, Shift+Tab from its first.
void walkPageByTab(QWidget *page);
bool isPageWalkedByTab(const QWidget *page);

} // namespace zavo
