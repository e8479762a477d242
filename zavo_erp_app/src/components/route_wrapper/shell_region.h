#pragma once

#include <QWidget>

#include <functional>

namespace zavo {

// One focus region of the shell (side bar or page). The region itself is
// never reached by Tab traversal; when it gets the focus it hands it, after
// the current event, to its first traversable descendant (its last for
// Shift+Tab), and keeps it when it has none. Tab that no field inside consumed
// reaches `onTab`.
class ShellRegion : public QWidget
{
    Q_OBJECT
public:
    using TabHandler = std::function<bool(ShellRegion *region, bool next)>;

    explicit ShellRegion(QWidget *parent = nullptr);

    void setTabHandler(TabHandler handler) { m_onTab = std::move(handler); }
    // Escape that nothing inside took; the handler says whether it acted.
    void setEscapeHandler(std::function<bool()> handler) { m_onEscape = std::move(handler); }
    // The stops the region hands its own focus to (its own by default).
    void setStops(std::function<QList<QWidget *>()> stops) { m_stops = std::move(stops); }

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TabHandler m_onTab;
    std::function<bool()> m_onEscape;
    std::function<QList<QWidget *>()> m_stops;
};

// The widgets inside `scope` that Tab stops on, in focus-chain order: shown,
// enabled, taking Tab focus, and not a panel that only holds its controls'
// keys around them.
QList<QWidget *> tabStopsIn(QWidget *scope);

// Gives `target` the focus as Tab does, and shows it in each scroll area around it.
void focusShown(QWidget *target, Qt::FocusReason reason);

// Keeps `widget` and everything it holds, now and later, out of keyboard focus.
void excludeFromFocus(QWidget *widget);
// The same for the focus a click gives: Tab still stops where it did.
void keepClicksFromFocus(QWidget *widget);

} // namespace zavo
