#pragma once

#include "components/calendar_overlay.h"
#include "components/zavo_text_form.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;

namespace zavo {

class ZavoFieldFocusWatcher;

class ZavoDoublePress;
class ZavoLineEdit;

// The date field of forms. Dates are typed in short forms ("+2", "15", "1503",
// "15/03/26"; see ZavoDateTextParser) and read when the field is left; they show as
// "dd/MM/yyyy". A calendar opens from the icon, a double click (or a single one with
// openOnTap) and closes on Escape without touching the form around it.
class ZavoDateFormField : public QWidget
{
    Q_OBJECT
public:
    using Date = std::optional<QDateTime>;
    using DateValidator = std::function<std::optional<QString>(const Date &)>;

    explicit ZavoDateFormField(QWidget *parent = nullptr);
    ~ZavoDateFormField() override;

    ZavoLineEdit *lineEdit() const { return m_edit; }
    Date date() const { return m_date; }
    QString text() const;

    void setLabel(const QString &label);
    void setHint(const QString &hint);
    void setDisplayFormat(const QString &format);
    // The text cannot be edited and the calendar cannot open.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // An unreadable or out-of-range text clears the date instead of keeping the last one.
    void setClearOnInvalid(bool clear) { m_clearOnInvalid = clear; }
    void setOpenOnTap(bool open) { m_openOnTap = open; }
    void setInitialDate(const Date &date);
    // The page's current date: taken when it differs from the last value given;
    // dateCommitted is not emitted. Text the user is typing is not overwritten.
    void setValue(const Date &value);
    void setFirstDate(const Date &first) { m_firstDate = first; }
    void setLastDate(const Date &last) { m_lastDate = last; }
    void setSelectableDayPredicate(std::function<bool(const QDate &)> rule);
    void setValidator(DateValidator validator) { m_validator = std::move(validator); }
    void setShowErrorText(bool show) { m_showErrorText = show; }
    void setAutovalidateMode(ZavoAutovalidateMode mode) { m_autovalidate = mode; }
    void setDoubleTapInterval(int milliseconds);
    // The present moment, for offsets and short forms (tests inject a fixed one).
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    bool canUseCalendar() const;
    void openCalendar();
    ZavoCalendarOverlay *calendarOverlay() const { return m_calendar; }

    std::optional<QString> validate();
    bool hasError() const { return m_hasError; }
    QString errorText() const;

    // Reads the typed text now, as leaving the field does (a key that acts
    // on the form while the cursor is still in the field).
    void commitTypedText();

signals:
    // After every commit (each time the field is left) and calendar choice.
    void dateCommitted(const std::optional<QDateTime> &date);
    // Enter and Escape are the page's while it listens to them: the field
    // consumes the key and does nothing else.
    void enterPressed();
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showDate();
    void onPointerPress();
    void onCalendarClosed(std::optional<QDate> chosen);
    void updateLook();
    QDateTime now() const;
    QDateTime firstBound() const;
    QDateTime lastBound() const;

    ZavoLineEdit *m_edit = nullptr;
    QLabel *m_labelView = nullptr;
    QLabel *m_errorView = nullptr;
    QAction *m_calendarAction = nullptr;
    ZavoDoublePress *m_doubleTap = nullptr;
    QPointer<ZavoCalendarOverlay> m_calendar;

    Date m_date;
    Date m_lastValue;
    Date m_firstDate;
    Date m_lastDate;
    QString m_displayFormat = QStringLiteral("dd/MM/yyyy");
    bool m_locked = false;
    bool m_clearOnInvalid = false;
    bool m_openOnTap = false;
    bool m_typedSinceCommit = false;
    bool m_showErrorText = true;
    bool m_hasError = false;
    ZavoAutovalidateMode m_autovalidate = ZavoAutovalidateMode::Disabled;
    std::function<bool(const QDate &)> m_selectable;
    DateValidator m_validator;
    std::function<QDateTime()> m_now;
    QPointer<ZavoFieldFocusWatcher> m_focusWatcher;
};

} // namespace zavo
