#pragma once

#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCalendarWidget;
class QFrame;

namespace zavo {

// The calendar of date fields, shown as a child of the anchor's window (not a
// separate popup window): a transparent layer over the window that cancels on a
// click outside, and a calendar placed under the anchor. Escape cancels; Enter, a
// click or a double click on a selectable day chooses it. Once closed, the keys
// go back to where they were when it opened (its anchor when nothing held them),
// before its answer is told; it then deletes itself.
class ZavoCalendarOverlay : public QWidget
{
    Q_OBJECT
public:
    using DayRule = std::function<bool(const QDate &)>;

    // Days before and after today that a calendar offers when no bound is given.
    static constexpr qint64 spanDays = 36500;

    ZavoCalendarOverlay(
        QWidget *anchor, std::optional<QDate> initial, QDate first, QDate last, DayRule selectable);

    QCalendarWidget *calendar() const { return m_calendar; }
    void choose(const QDate &date); // ignored when the day is not selectable
    void cancel();

signals:
    void chosen(const QDate &date);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();
    void markUnselectableDays();
    bool isSelectable(const QDate &date) const;
    void close(std::optional<QDate> result);
    void giveFocusBack();

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_focusBefore;
    QFrame *m_panel = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    DayRule m_selectable;
    bool m_closed = false;
};

// The calendar icon at the end of date fields.
QIcon zavoCalendarIcon(const QColor &color);

} // namespace zavo
