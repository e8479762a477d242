#include "clerk_typist.h"

#include "wait_for.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <array>

namespace zavo::test {
namespace {

// The fraction of the pause range each pause takes, in turn.
constexpr std::array kPauseShares{0.0, 0.5, 0.2, 1.0, 0.7, 0.3, 0.9, 0.1, 0.6, 0.4, 0.8};

// The key and text a keyboard sends for one character.
struct TypedKey
{
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

TypedKey keyOf(QChar c)
{
    const QChar upper = c.toUpper();
    const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    if (upper.unicode() >= 0x20 && upper.unicode() <= 0xff && upper.unicode() != 0x7f)
        return {upper.unicode(), shift}; // Qt's key codes of Latin-1 are its capitals
    return {Qt::Key_unknown, Qt::NoModifier};
}

// The text a keyboard sends with the keys that are not characters.
QString textOfKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

QString keyName(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (!text.isEmpty() && text.at(0).isPrint())
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    return QKeySequence(key | int(modifiers)).toString();
}

QString describe(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nowhere");
    QString name;
    for (QWidget *up = widget; up && name.isEmpty(); up = up->parentWidget())
        name = up->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + name;
}

} // namespace

ClerkTypist::ClerkTypist(QWidget &window)
    : ClerkTypist(window, Pace{})
{}

ClerkTypist::ClerkTypist(QWidget &window, Pace pace)
    : m_window(&window)
    , m_pace(pace)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { playDue(); });
}

ClerkTypist &ClerkTypist::type(const QString &text)
{
    for (const QChar c : text) {
        const TypedKey typed = keyOf(c);
        Step step;
        step.key = typed.key;
        step.modifiers = typed.modifiers;
        step.text = QString(c);
        append(std::move(step));
    }
    return *this;
}

ClerkTypist &ClerkTypist::key(int key, Qt::KeyboardModifiers modifiers)
{
    Step step;
    step.key = key;
    step.modifiers = modifiers;
    step.text = modifiers & ~Qt::ShiftModifier ? QString() : textOfKey(key);
    append(std::move(step));
    return *this;
}

ClerkTypist &ClerkTypist::keys(int key, int times)
{
    for (int i = 0; i < times; ++i)
        this->key(key);
    return *this;
}

ClerkTypist &ClerkTypist::pause()
{
    const double share = kPauseShares[size_t(m_pauses++) % kPauseShares.size()];
    const auto range = m_pace.longestPause - m_pace.shortestPause;
    return pause(m_pace.shortestPause
                 + std::chrono::milliseconds(qRound64(double(range.count()) * share)));
}

ClerkTypist &ClerkTypist::pause(std::chrono::milliseconds length)
{
    m_written += length.count();
    m_afterPause = true;
    return *this;
}

ClerkTypist &ClerkTypist::act(const QString &what, std::function<void()> step)
{
    Step acted;
    acted.what = what;
    acted.action = std::move(step);
    append(std::move(acted));
    return *this;
}

void ClerkTypist::append(Step step)
{
    if (!m_afterPause && !m_steps.empty())
        m_written += m_pace.betweenKeys.count();
    m_afterPause = false;
    step.dueMs = m_written;
    m_steps.push_back(std::move(step));
    if (m_clock.isValid() && !m_timer.isActive())
        scheduleNext();
}

void ClerkTypist::start()
{
    if (m_clock.isValid())
        return;
    m_clock.start();
    scheduleNext();
}

bool ClerkTypist::finish(std::chrono::milliseconds deadline)
{
    start();
    return waitUntil([this] { return isDone(); }, deadline + length());
}

void ClerkTypist::playDue()
{
    // Keys that fell due while the event loop was busy come together, in order.
    while (!isDone() && m_steps[m_next].dueMs <= m_clock.elapsed())
        play(m_steps[m_next++]);
    scheduleNext();
}

void ClerkTypist::play(const Step &step)
{
    QWidget *focused = QApplication::focusWidget();
    if (step.action) {
        m_journal << step.what + QStringLiteral(" (") + describe(focused) + QLatin1Char(')');
        step.action();
        return;
    }
    m_journal << keyName(step.key, step.modifiers, step.text) + QStringLiteral(" → ")
                     + describe(focused);
    QPointer<QWindow> target = QGuiApplication::focusWindow();
    if (!target && m_window)
        target = m_window->window()->windowHandle();
    if (!target)
        return;
    // As the window system hands them over: to the focused window, through its
    // shortcuts, then to the focused widget.
    qt_handleKeyEvent(target, QEvent::KeyPress, step.key, step.modifiers, step.text);
    if (target)
        qt_handleKeyEvent(target, QEvent::KeyRelease, step.key, step.modifiers, step.text);
}

int tabStopsTo(const QWidget *target)
{
    return stopsTo(target, Qt::Key_Tab);
}

int backtabStopsTo(const QWidget *target)
{
    return stopsTo(target, Qt::Key_Backtab);
}

namespace {

// A page may build its rows again while the keys walk them (a read answered
// late, the look applied anew); the row built in the place of the one asked
// for, of the same name in the same window, is the same stop to the clerk.
struct StopSought
{
    QPointer<const QWidget> widget;
    QString name;
    const QWidget *window = nullptr;
    const char *className = nullptr;

    bool reached(const QWidget *focused) const
    {
        if (!focused)
            return false;
        if (focused == widget)
            return true;
        const bool rebuilt = !widget || !widget->isVisible();
        return rebuilt && !name.isEmpty() && focused->objectName() == name
               && focused->window() == window
               && qstrcmp(focused->metaObject()->className(), className) == 0;
    }
};

} // namespace

int stopsTo(const QWidget *target, Qt::Key key)
{
    // Tried as the clerk learnt it, then the keys put back where they were.
    const QPointer<QWidget> start = QApplication::focusWidget();
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier
                                                                   : Qt::NoModifier;
    const StopSought sought{target, target->objectName(), target->window(),
                            target->metaObject()->className()};
    int tabs = -1;
    for (int pressed = 1; start && pressed < 60 && tabs < 0; ++pressed) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            break;
        QTest::keyClick(focused, key, modifiers);
        QApplication::processEvents();
        if (sought.reached(QApplication::focusWidget()))
            tabs = pressed;
    }
    if (start)
        start->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return tabs;
}

void ClerkTypist::scheduleNext()
{
    if (isDone() || !m_clock.isValid())
        return;
    m_timer.start(int(qMax<qint64>(0, m_steps[m_next].dueMs - m_clock.elapsed())));
}

} // namespace zavo::test
