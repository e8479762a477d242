#include "components/zavo_date_picker.h"

#include "components/formatter/zavo_date_text_input_formatter.h"
#include "components/zavo_double_press.h"
#include "components/zavo_field_focus_watcher.h"
#include "components/zavo_line_edit.h"
#include "core/client_clock.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {
const QString displayFormat = QStringLiteral("dd/MM/yyyy");
}

ZavoDatePicker::ZavoDatePicker(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new ZavoLineEdit(this);
    m_edit->setFormatters({std::make_shared<ZavoDateTextInputFormatter>()});
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *focus = new ZavoFieldFocusWatcher(m_edit);
    m_focusWatcher = focus;
    focus->setStayWhen([this] { return !m_calendar.isNull(); });
    connect(focus, &ZavoFieldFocusWatcher::left, this, &ZavoDatePicker::commitTypedText);

    m_calendarAction = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(m_calendarAction, &QAction::triggered, this, &ZavoDatePicker::openCalendar);
    m_doubleTap = new ZavoDoublePress(150, this);

    connect(&ZavoInputThemeNotifier::instance(),
            &ZavoInputThemeNotifier::changed,
            this,
            &ZavoDatePicker::updateLook);
    updateLook();
}

ZavoDatePicker::~ZavoDatePicker()
{
    // Our handlers must not run from the focus loss that destroying the field causes.
    delete m_focusWatcher;
    if (m_calendar)
        delete m_calendar.data();
}

QString ZavoDatePicker::text() const
{
    return m_edit->text();
}

void ZavoDatePicker::setInitialDate(const Date &date)
{
    m_date = date;
    showDate();
}

void ZavoDatePicker::setValue(const Date &value)
{
    if (value)
        m_date = value;
    else if (m_clearOnInvalid)
        m_date.reset();
    showDate();
}

void ZavoDatePicker::setLocked(bool locked)
{
    m_locked = locked;
    m_edit->setEnabled(!locked);
    updateLook();
}

void ZavoDatePicker::setCalendarOnly(bool calendarOnly)
{
    m_calendarOnly = calendarOnly;
    updateLook();
}

void ZavoDatePicker::setDoubleTapInterval(int milliseconds)
{
    m_doubleTap->setInterval(milliseconds);
}

QDateTime ZavoDatePicker::now() const
{
    return m_now ? m_now() : ClientClock::now();
}

void ZavoDatePicker::showDate()
{
    m_edit->refreshText(m_date ? m_date->toString(displayFormat) : QString());
}

void ZavoDatePicker::commitTypedText()
{
    if (const auto typed = ZavoDateTextParser::parse(m_edit->text(), now()))
        m_date = typed;
    else if (m_clearOnInvalid)
        m_date.reset();
    showDate();
    emit dateCommitted(m_date);
}

void ZavoDatePicker::openCalendar()
{
    if (!canUseCalendar() || m_calendar)
        return;
    // A date typed but not yet read is taken first, as a focus loss would.
    if (m_edit->text() != (m_date ? m_date->toString(displayFormat) : QString()))
        commitTypedText();
    std::optional<QDate> initial;
    if (m_date)
        initial = m_date->date();
    const QDate today = now().date();
    m_calendar = new ZavoCalendarOverlay(m_edit,
                                         initial,
                                         today.addDays(-ZavoCalendarOverlay::spanDays),
                                         today.addDays(ZavoCalendarOverlay::spanDays),
                                         {});
    connect(m_calendar, &ZavoCalendarOverlay::chosen, this, [this](const QDate &date) {
        onCalendarClosed(date);
    });
    connect(m_calendar, &ZavoCalendarOverlay::cancelled, this, [this] {
        onCalendarClosed(std::nullopt);
    });
}

void ZavoDatePicker::onCalendarClosed(std::optional<QDate> chosen)
{
    m_calendar = nullptr; // it deletes itself
    if (chosen)
        m_date = QDateTime(*chosen, QTime(0, 0));
    showDate();
    m_edit->setFocus(Qt::OtherFocusReason);
    emit dateCommitted(m_date);
}

void ZavoDatePicker::updateLook()
{
    m_edit->setReadOnly(m_locked || m_calendarOnly);
    const ZavoInputTheme &theme = ZavoInputStyles::theme();
    const QString fill = theme.fill ? theme.fill->name(QColor::HexArgb)
                                    : QStringLiteral("transparent");
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { %1 padding: 6px 8px; background-color: %2; }"
                       "QLineEdit:focus { border: 2px solid %3; padding: 5px 7px; }"
                       "QLineEdit:disabled { border-color: %4; color: %4; }")
            .arg(ZavoInputStyles::outlineStyleSheet(ZavoInputStyles::themedBorder()),
                 fill,
                 ZavoInputStyles::focusColour().name(),
                 Palette::css(Palette::kGrey500)));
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

bool ZavoDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && canUseCalendar()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)) {
        if (m_calendarOnly || m_doubleTap->press())
            openCalendar();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_zavo_date_picker.cpp"
