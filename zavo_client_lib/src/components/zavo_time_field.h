#pragma once

#include "components/zavo_time_of_day.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QFrame;
class QPushButton;

namespace zavo {

class ZavoLineEdit;

// The time-of-day picker in text-entry mode, shown like the calendar of date
// fields: a layer over the anchor's window that cancels on a click outside, and a
// panel under the anchor with a text entry ("HH:mm"), "Annuler" and "Ok". Ok and
// Enter take a typed time within a day; Escape cancels. Deletes itself once closed.
class ZavoTimeEntryOverlay : public QWidget
{
    Q_OBJECT
public:
    ZavoTimeEntryOverlay(QWidget *anchor, const ZavoTimeOfDay &initial);

    ZavoLineEdit *entry() const { return m_entry; }
    QPushButton *okButton() const { return m_ok; }
    void accept(); // ignored while the text is no time of day
    void cancel();

signals:
    void chosen(const ZavoTimeOfDay &time);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();
    void close(std::optional<ZavoTimeOfDay> result);

    QPointer<QWidget> m_anchor;
    QFrame *m_panel = nullptr;
    ZavoLineEdit *m_entry = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_closed = false;
};

// A time-of-day field: shows the time in the locale's short time format or "—";
// a press, or Enter or Space while it has the keys, opens the picker at the
// current time or at the default start; a clear
// icon at the end, present while a time is set, removes it. The page keeps the
// time and gets each change through timeChanged.
class ZavoTimeField : public QWidget
{
    Q_OBJECT
public:
    using Time = std::optional<ZavoTimeOfDay>;

    explicit ZavoTimeField(QWidget *parent = nullptr);
    ~ZavoTimeField() override;

    ZavoLineEdit *lineEdit() const { return m_edit; }
    Time time() const { return m_time; }
    void setTime(const Time &time); // shows it, emits nothing
    void setDefaultStart(const ZavoTimeOfDay &start) { m_defaultStart = start; }
    void setLocale(const QLocale &locale);

    void openPicker();
    void clear();
    ZavoTimeEntryOverlay *picker() const { return m_picker; }
    QAction *clearAction() const { return m_clearAction; }

signals:
    void timeChanged(const std::optional<ZavoTimeOfDay> &time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTime();
    void updateLook();

    ZavoLineEdit *m_edit = nullptr;
    QAction *m_clearAction = nullptr;
    QPointer<ZavoTimeEntryOverlay> m_picker;
    Time m_time;
    ZavoTimeOfDay m_defaultStart{16, 0};
    QLocale m_locale;
};

} // namespace zavo
