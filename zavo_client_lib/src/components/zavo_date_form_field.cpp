#include "components/zavo_date_form_field.h"

#include "components/calendar_overlay.h"
#include "components/formatter/zavo_date_text_input_formatter.h"
#include "components/zavo_double_press.h"
#include "components/zavo_field_focus_watcher.h"
#include "components/zavo_line_edit.h"
#include "core/client_clock.h"
#include "styles/own_style_sheet.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "translations/zavo_package_localizations.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Marks the error view as telling of a text that is no date, so that the next
// good reading can take the message back.
constexpr const char *kUnreadableMark = "zavoUnreadableDate";

// A moment the server stamped in UTC shows, and opens the calendar, on the
// user's day; the field keeps it, and gives it back, as it was given.
QString shownText(const ZavoDateFormField::Date &date, const QString &format)
{
    return date ? date->toLocalTime().toString(format) : QString();
}

} // namespace

ZavoDateFormField::ZavoDateFormField(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_labelView = new QLabel(this);
    m_labelView->setObjectName(QStringLiteral("zavoFieldLabel"));
    m_labelView->hide();
    layout->addWidget(m_labelView);

    m_edit = new ZavoLineEdit(this);
    m_edit->setFormatters({std::make_shared<ZavoDateTextInputFormatter>()});
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);

    // The calendar taking the keyboard is not leaving the field.
    auto *focus = new ZavoFieldFocusWatcher(m_edit);
    m_focusWatcher = focus;
    focus->setStayWhen([this] { return !m_calendar.isNull(); });
    connect(focus, &ZavoFieldFocusWatcher::left, this, &ZavoDateFormField::commitTypedText);

    m_errorView = new QLabel(this);
    m_errorView->setObjectName(QStringLiteral("zavoFieldError"));
    // The message names what was typed: it wraps under a narrow field, never cut.
    m_errorView->setWordWrap(true);
    m_errorView->hide();
    layout->addWidget(m_errorView);

    m_calendarAction = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(m_calendarAction, &QAction::triggered, this, &ZavoDateFormField::openCalendar);

    m_doubleTap = new ZavoDoublePress(150, this);

    connect(m_edit, &ZavoLineEdit::userEdited, this, [this] { m_typedSinceCommit = true; });
    connect(&ZavoInputThemeNotifier::instance(),
            &ZavoInputThemeNotifier::changed,
            this,
            &ZavoDateFormField::updateLook);
    updateLook();
}

ZavoDateFormField::~ZavoDateFormField()
{
    // Our handlers must not run from the focus loss that destroying the field causes.
    delete m_focusWatcher;
    if (m_calendar)
        delete m_calendar.data();
}

QString ZavoDateFormField::text() const
{
    return m_edit->text();
}

void ZavoDateFormField::setLabel(const QString &label)
{
    m_labelView->setText(label);
    m_labelView->setVisible(!label.isEmpty());
}

void ZavoDateFormField::setHint(const QString &hint)
{
    m_edit->setPlaceholderText(hint);
}

void ZavoDateFormField::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    showDate();
}

void ZavoDateFormField::setLocked(bool locked)
{
    m_locked = locked;
    m_edit->setReadOnly(locked);
    updateLook();
}

void ZavoDateFormField::setInitialDate(const Date &date)
{
    m_date = date;
    m_typedSinceCommit = false;
    showDate();
}

void ZavoDateFormField::setValue(const Date &value)
{
    if (!value || value == m_lastValue)
        return;
    m_lastValue = value;
    m_date = value;
    // What the user is typing stays: it is read when the field is left.
    if (m_edit->hasFocus() && m_typedSinceCommit)
        return;
    showDate();
}

void ZavoDateFormField::setSelectableDayPredicate(std::function<bool(const QDate &)> rule)
{
    m_selectable = std::move(rule);
}

void ZavoDateFormField::setDoubleTapInterval(int milliseconds)
{
    m_doubleTap->setInterval(milliseconds);
}

QDateTime ZavoDateFormField::now() const
{
    return m_now ? m_now() : ClientClock::now();
}

QDateTime ZavoDateFormField::firstBound() const
{
    if (m_firstDate)
        return *m_firstDate;
    return QDateTime(now().date(), QTime(0, 0)).addDays(-ZavoCalendarOverlay::spanDays);
}

QDateTime ZavoDateFormField::lastBound() const
{
    if (m_lastDate)
        return *m_lastDate;
    return QDateTime(now().date(), QTime(0, 0)).addDays(ZavoCalendarOverlay::spanDays);
}

bool ZavoDateFormField::canUseCalendar() const
{
    return isEnabled() && !m_locked;
}

void ZavoDateFormField::showDate()
{
    m_edit->refreshText(shownText(m_date, m_displayFormat));
}

void ZavoDateFormField::commitTypedText()
{
    const QString typedText = m_edit->text().trimmed();
    // The date as shown, left untouched, is no typing (a format with the time may not read back).
    const bool untouched = m_date && typedText == shownText(m_date, m_displayFormat).trimmed();
    std::optional<QDateTime> typed = ZavoDateTextParser::parse(typedText, now());
    // Compared as moments: an offset keeps the time of day. A stored date
    // outside the days allowed, left untouched, is kept as it is.
    if (typed && !untouched
        && ((m_firstDate && *typed < *m_firstDate) || (m_lastDate && *typed > *m_lastDate)))
        typed.reset();
    if (untouched)
        typed = m_date;
    if (typed)
        m_date = typed;
    else if (m_clearOnInvalid)
        m_date.reset();
    m_typedSinceCommit = false;
    showDate();
    const bool unreadable = !typed && !typedText.isEmpty() && !untouched;
    // A field that holds no date after a wrong one keeps what was typed, to be
    // mended rather than typed again.
    if (unreadable && m_clearOnInvalid)
        m_edit->refreshText(typedText);
    const bool wasUnreadable = m_errorView->property(kUnreadableMark).toBool();
    m_errorView->setProperty(kUnreadableMark, false);
    if (m_autovalidate == ZavoAutovalidateMode::OnUnfocus || wasUnreadable)
        validate();
    // A text that is no date (30/02/2027, or outside the allowed days) is
    // named, not silently replaced.
    if (unreadable) {
        m_hasError = true;
        m_errorView->setText(ZavoPackageLocalizations::getTranslation(QStringLiteral("date_unreadable"))
                             + QStringLiteral(" ") + typedText);
        m_errorView->setProperty(kUnreadableMark, true);
        m_errorView->setVisible(m_showErrorText);
        updateLook();
    }
    emit dateCommitted(m_date);
}

void ZavoDateFormField::openCalendar()
{
    if (!canUseCalendar() || m_calendar)
        return;
    // A date typed but not yet read must not be lost behind the calendar.
    if (m_typedSinceCommit)
        commitTypedText();
    std::optional<QDate> initial;
    if (m_date)
        initial = m_date->toLocalTime().date();
    m_calendar = new ZavoCalendarOverlay(m_edit,
                                         initial,
                                         firstBound().date(),
                                         lastBound().date(),
                                         m_selectable);
    connect(m_calendar, &ZavoCalendarOverlay::chosen, this, [this](const QDate &date) {
        onCalendarClosed(date);
    });
    connect(m_calendar, &ZavoCalendarOverlay::cancelled, this, [this] {
        onCalendarClosed(std::nullopt);
    });
}

void ZavoDateFormField::onCalendarClosed(std::optional<QDate> chosen)
{
    m_calendar = nullptr; // it deletes itself
    if (chosen)
        m_date = QDateTime(*chosen, QTime(0, 0));
    m_typedSinceCommit = false;
    showDate();
    m_edit->setFocus(Qt::OtherFocusReason);
    emit dateCommitted(m_date);
}

void ZavoDateFormField::onPointerPress()
{
    if (!canUseCalendar())
        return;
    if (m_openOnTap) {
        openCalendar();
        return;
    }
    if (m_doubleTap->press())
        openCalendar();
}

std::optional<QString> ZavoDateFormField::validate()
{
    std::optional<QString> result;
    if (m_validator)
        result = m_validator(m_date);
    m_hasError = result.has_value();
    m_errorView->setText(result.value_or(QString()));
    m_errorView->setVisible(m_hasError && m_showErrorText && !result->isEmpty());
    updateLook();
    return result;
}

QString ZavoDateFormField::errorText() const
{
    return m_errorView->isVisible() ? m_errorView->text() : QString();
}

void ZavoDateFormField::updateLook()
{
    ZavoFieldBorder border = ZavoInputStyles::themedBorder();
    if (m_hasError)
        border.color = ZavoInputStyles::errorColor();
    const QColor focus = m_hasError ? border.color : ZavoInputStyles::focusColour();
    const QColor page = QApplication::palette().color(QPalette::Window);
    setOwnStyleSheet(m_edit,
                     QStringLiteral(
                         "QLineEdit { %1 padding: 6px 8px; background-color: transparent; }"
                         "QLineEdit:focus { border: 2px solid %2; padding: 5px 7px; }"
                         "QLineEdit:disabled { border-color: %3; background-color: %4; }")
                         .arg(ZavoInputStyles::outlineStyleSheet(border),
                              focus.name(),
                              Palette::css(Palette::kGrey500),
                              ZavoInputStyles::disabledShade().name(QColor::HexArgb)));
    m_edit->setInk(ZavoInputStyles::fieldInk(page));
    setOwnStyleSheet(
        m_errorView, QStringLiteral("color: %1;").arg(ZavoInputStyles::errorColor().name()));
    const bool usable = canUseCalendar();
    m_calendarAction->setEnabled(usable);
    // The hint colour of the theme reads on both light and dark fills.
    m_calendarAction->setIcon(zavoCalendarIcon(palette().color(QPalette::PlaceholderText)));
    const auto buttons = m_edit->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == m_calendarAction)
            button->setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

bool ZavoDateFormField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && isSignalConnected(QMetaMethod::fromSignal(&ZavoDateFormField::enterPressed))) {
            emit enterPressed();
            return true;
        }
        if (key->key() == Qt::Key_Escape
            && isSignalConnected(QMetaMethod::fromSignal(&ZavoDateFormField::escapePressed))) {
            emit escapePressed();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        onPointerPress();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ZavoDateFormField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new theme's palette changes what the text is read against.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        updateLook();
}

} // namespace zavo

#include "moc_zavo_date_form_field.cpp"
