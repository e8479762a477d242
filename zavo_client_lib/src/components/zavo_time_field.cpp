/*
 * Builds a read-only time field and the text-entry layer it opens over its window.
 * ZavoTimeField::openPicker creates the overlay as a child of the anchor's window, and the overlay
 * answers at most once, with chosen or cancelled, before it deletes itself. The field holds the
 * accepted time, while the overlay works on text that has to pass readTypedTimeOfDay before it
 * comes back as a time. Choosing or clearing a time ends in timeChanged; setTime only redraws.
 * Both classes catch keys through event filters on their line edits.
 */
#include "components/zavo_time_field.h"

#include "components/zavo_line_edit.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "translations/zavo_package_localizations.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

ZavoTimeEntryOverlay::ZavoTimeEntryOverlay(QWidget *anchor, const ZavoTimeOfDay &initial)
    : QWidget(anchor->window())
    , m_anchor(anchor)
{
    setObjectName(QStringLiteral("zavoTimeEntryOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("zavoTimeEntryPanel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(12, 12, 12, 12);
    m_entry = new ZavoLineEdit(m_panel);
    m_entry->setPlaceholderText(QStringLiteral("HH:mm"));
    m_entry->setMaxLength(5);
    m_entry->setText(formatTimeOfDayText(initial).value_or(QString()));
    layout->addWidget(m_entry);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancelButton = new QPushButton(ZavoPackageLocalizations::getTranslation(
                                             QStringLiteral("cancel")),
                                         m_panel);
    m_ok = new QPushButton(ZavoPackageLocalizations::getTranslation(QStringLiteral("ok")), m_panel);
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_panel->setMinimumWidth(220);
    m_panel->adjustSize();

    connect(cancelButton, &QPushButton::clicked, this, &ZavoTimeEntryOverlay::cancel);
    connect(m_ok, &QPushButton::clicked, this, &ZavoTimeEntryOverlay::accept);
    connect(m_entry, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ok->setEnabled(readTypedTimeOfDay(text).has_value());
    });
    // The text was set before textChanged was connected, so the first state of Ok is worked out
    // here. An initial time out of range, such as 25:70, is offered as it stands and leaves Ok
    // disabled until it is corrected.
    m_ok->setEnabled(readTypedTimeOfDay(m_entry->text()).has_value());

    m_entry->installEventFilter(this);
    // No layout manages this layer, so it learns of the window's new size through this filter.
    window()->installEventFilter(this);
    place();
    // A child added to a window already on screen stays hidden until it is shown, and the entry
    // can take the keys only once it is visible.
    show();
    raise();
    m_entry->setFocus(Qt::PopupFocusReason);
    // Selected once focused, since taking the keys puts the caret at the end:
    // the time typed replaces the one offered.
    m_entry->selectAll();
}

// Covers the whole window, so that a press anywhere outside the panel lands on this layer, then
// sets the panel two pixels below the anchor. Without an anchor, which may be destroyed first, the
// panel stays where it was.
void ZavoTimeEntryOverlay::place()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    if (!m_anchor)
        return;
    const QSize size = m_panel->sizeHint();
    QPoint pos = m_anchor->mapTo(window, QPoint(0, m_anchor->height() + 2));
    // With too little room below, the panel goes above. In a window 600 high, an anchor at 560
    // with height 32 puts a panel of height 90 at 594, which would end at 684, so it moves to 560
    // - 90 - 2 = 468.
    if (pos.y() + size.height() > height())
        pos.setY(std::max(0, m_anchor->mapTo(window, QPoint(0, 0)).y() - size.height() - 2));
    // The upper bound is kept at 0 or more because std::clamp needs low <= high, which a panel
    // wider than the window would break.
    pos.setX(std::clamp(pos.x(), 0, std::max(0, width() - size.width())));
    m_panel->setGeometry(QRect(pos, size));
}

// Enter comes here without passing through the Ok button, so the text is tested again instead of
// relying on the button being disabled.
void ZavoTimeEntryOverlay::accept()
{
    if (const auto typed = readTypedTimeOfDay(m_entry->text()))
        close(typed);
}

void ZavoTimeEntryOverlay::cancel()
{
    close(std::nullopt);
}

// The single way out for accept and cancel. The flag makes a second call do nothing, so one
// opening gives one answer.
void ZavoTimeEntryOverlay::close(std::optional<ZavoTimeOfDay> result)
{
    if (m_closed)
        return;
    m_closed = true;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    hide();
    if (result)
        emit chosen(*result);
    else
        emit cancelled();
    // Deferred, because this runs inside the overlay's own event handler or a click of its button,
    // and both objects are still in use until those return.
    deleteLater();
}

bool ZavoTimeEntryOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            place();
        // The window is only observed: its events go on to it untouched.
        return false;
    }
    if (watched == m_entry && event->type() == QEvent::KeyPress) {
        // Both keys are consumed. A line edit passes them on to its parents, where a dialog would
        // close on Escape or press its default button on Enter.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return false;
}

void ZavoTimeEntryOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses on the panel's bare background also arrive here, so the position decides. Accepting
    // the event keeps it from reaching the window underneath.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        cancel();
    event->accept();
}

ZavoTimeField::ZavoTimeField(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new ZavoLineEdit(this);
    m_edit->setReadOnly(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_clearAction = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    connect(m_clearAction, &QAction::triggered, this, &ZavoTimeField::clear);
    connect(&ZavoInputThemeNotifier::instance(),
            &ZavoInputThemeNotifier::changed,
            this,
            &ZavoTimeField::updateLook);
    // Both calls use m_clearAction, so they come after it is made; updateLook also gives it the
    // icon left empty above.
    updateLook();
    showTime();
}

// The overlay belongs to the window and would outlive the field. Deleting it directly emits
// nothing, and the QPointer is already null if the window destroyed it first.
ZavoTimeField::~ZavoTimeField()
{
    if (m_picker)
        delete m_picker.data();
}

// A picker that is open keeps the text it was opened with.
void ZavoTimeField::setTime(const Time &time)
{
    m_time = time;
    showTime();
}

void ZavoTimeField::setLocale(const QLocale &locale)
{
    m_locale = locale;
    showTime();
}

void ZavoTimeField::showTime()
{
    m_edit->refreshText(displayTimeOfDay(m_time, m_locale));
    m_clearAction->setVisible(m_time.has_value());
}

// Emits only if there was a time to remove.
void ZavoTimeField::clear()
{
    if (!m_time)
        return;
    m_time.reset();
    showTime();
    emit timeChanged(m_time);
}

void ZavoTimeField::openPicker()
{
    if (m_picker || !isEnabled())
        return;
    m_picker = new ZavoTimeEntryOverlay(m_edit, m_time.value_or(m_defaultStart));
    connect(m_picker, &ZavoTimeEntryOverlay::chosen, this, [this](const ZavoTimeOfDay &time) {
        // Cleared before timeChanged goes out, so a handler can open the picker again, or delete
        // the field without its destructor deleting an overlay that is still emitting.
        m_picker = nullptr; // it deletes itself
        m_time = time;
        showTime();
        m_edit->setFocus(Qt::OtherFocusReason);
        emit timeChanged(m_time);
    });
    connect(m_picker, &ZavoTimeEntryOverlay::cancelled, this, [this] {
        m_picker = nullptr;
        m_edit->setFocus(Qt::OtherFocusReason);
    });
}

void ZavoTimeField::updateLook()
{
    // In focus the padding gives up one pixel a side, 6 and 8 becoming 5 and 7, which keeps the
    // text in place when the resting border is one pixel wide.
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
    m_clearAction->setIcon(clearCrossIcon(palette().color(QPalette::PlaceholderText)));
    // The line edit makes the tool button for the action itself, so it is found through its
    // default action.
    const auto buttons = m_edit->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == m_clearAction)
            button->setCursor(Qt::PointingHandCursor);
    }
}

bool ZavoTimeField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || !isEnabled())
        return QWidget::eventFilter(watched, event);
    // The press is not consumed and still reaches the line edit, unlike the opening keys below.
    if (event->type() == QEvent::MouseButtonPress)
        openPicker();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openPicker();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_zavo_time_field.cpp"
