#pragma once

#include "components/calendar_overlay.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;

namespace zavo {

class ZavoFieldFocusWatcher;

class ZavoDoublePress;
class ZavoLineEdit;

// The light date field of filter sections: the same typed short forms as
// ZavoDateFormField, read when the field is left, no bounds, no keys of its own.
// The page keeps the date: it gets each outcome through dateCommitted and passes
// it back with setValue().
class ZavoDatePicker : public QWidget
{
    Q_OBJECT
public:
    using Date = std::optional<QDateTime>;

    explicit ZavoDatePicker(QWidget *parent = nullptr);
    ~ZavoDatePicker() override;

    ZavoLineEdit *lineEdit() const { return m_edit; }
    Date date() const { return m_date; }
    QString text() const;

    void setInitialDate(const Date &date);
    // The page's date: taken when given; none clears the field only with clear on
    // invalid. The text always shows the resulting date.
    void setValue(const Date &value);
    // The text cannot be edited and the calendar cannot open.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The text is read-only and a press opens the calendar.
    void setCalendarOnly(bool calendarOnly);
    void setClearOnInvalid(bool clear) { m_clearOnInvalid = clear; }
    void setDoubleTapInterval(int milliseconds);
    // The present moment, for offsets and short forms (tests inject a fixed one).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    bool canUseCalendar() const { return !m_locked; }
    void openCalendar();
    ZavoCalendarOverlay *calendarOverlay() const { return m_calendar; }

signals:
    // After every focus loss and calendar choice (also when nothing changed).
    void dateCommitted(const std::optional<QDateTime> &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitTypedText();
    void showDate();
    void onCalendarClosed(std::optional<QDate> chosen);
    void updateLook();
    QDateTime now() const;

    ZavoLineEdit *m_edit = nullptr;
    QAction *m_calendarAction = nullptr;
    ZavoDoublePress *m_doubleTap = nullptr;
    QPointer<ZavoCalendarOverlay> m_calendar;

    Date m_date;
    bool m_locked = false;
    bool m_calendarOnly = false;
    bool m_clearOnInvalid = false;
    std::function<QDateTime()> m_now;
    QPointer<ZavoFieldFocusWatcher> m_focusWatcher;
};

} // namespace zavo
