#include "focus_after_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace zavo::test {

namespace {

// Quiet turns of the event loop (no focus move) that make it settled: the
// answer's handlers queued by the close, the steps they queue in turn.
constexpr int kQuietTurns = 8;
// A focus that keeps moving is judged after this many turns all the same.
constexpr int kMostTurns = 400;

FocusAfterDialogsWatch *s_instance = nullptr;
// Each thread's own: the network and worker threads deliver events of their
// own while the test's statements run in the main one.
thread_local int s_eventDepth = 0;

bool isDialogLayer(const QWidget *widget)
{
    return widget->inherits("zavo::ModalLayer");
}

// A dialog, a menu or a popup that is a window of its own.
bool isTransientWindow(const QWidget *widget)
{
    return widget->isWindow()
           && (qobject_cast<const QDialog *>(widget) || qobject_cast<const QMenu *>(widget)
               || widget->windowType() == Qt::Popup);
}

// A part of a window, or of a dialog layer, placed over it by hand rather
// than by a layout: a dialog layer, a menu, a drop-down.
bool isFloatingPart(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (widget->isWindow() || !parent || !(parent->isWindow() || isDialogLayer(parent)))
        return false;
    return !parent->layout() || parent->layout()->indexOf(const_cast<QWidget *>(widget)) < 0;
}

QString textOf(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return {};
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(widget->objectName());
    const QString shown = textOf(widget).simplified();
    if (!shown.isEmpty())
        text += QStringLiteral(" '%1'").arg(shown.left(40));
    return text;
}

// A widget with the named parts around it, nearest first.
QString describePlaced(const QWidget *widget)
{
    QString text = describe(widget);
    int named = 0;
    for (const QWidget *up = widget ? widget->parentWidget() : nullptr; up && named < 3;
         up = up->parentWidget()) {
        if (up->objectName().isEmpty() || up->objectName().startsWith(QLatin1String("qt_")))
            continue;
        text += QStringLiteral(" in ") + describe(up);
        ++named;
    }
    return text;
}

// A transient, named by what it holds: a dialog layer by its box and its
// first text.
QString describeTransient(const QWidget *transient)
{
    QString text = describe(transient);
    const QWidget *inside = transient;
    if (isDialogLayer(transient)) {
        const QList<QWidget *> boxes = transient->findChildren<QWidget *>(
            Qt::FindDirectChildrenOnly);
        if (!boxes.isEmpty()) {
            inside = boxes.first();
            text += QStringLiteral(" holding ") + describe(inside);
        }
    }
    for (const QLabel *label : inside->findChildren<QLabel *>()) {
        const QString shown = label->text().simplified();
        if (!shown.isEmpty()) {
            text += QStringLiteral(" (\"%1\")").arg(shown.left(60));
            break;
        }
    }
    return text;
}

// A control of the window, outside its dialog layers, that the keys could
// be given to: without one, the focus has nowhere to go.
bool holdsAControl(const QWidget *window)
{
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled())
            continue;
        bool inLayer = false;
        for (const QWidget *up = widget; up && up != window && !inLayer; up = up->parentWidget())
            inLayer = isDialogLayer(up);
        if (!inLayer)
            return true;
    }
    return false;
}

QList<QNetworkReply *> runningReplies()
{
    QList<QNetworkReply *> replies = qApp->findChildren<QNetworkReply *>();
    for (QWidget *window : QApplication::topLevelWidgets())
        replies += window->findChildren<QNetworkReply *>();
    replies.removeIf([](const QNetworkReply *reply) { return !reply->isRunning(); });
    return replies;
}

} // namespace

TestApplication::TestApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool TestApplication::notify(QObject *receiver, QEvent *event)
{
    struct Delivery
    {
        Delivery() { ++s_eventDepth; }
        ~Delivery() { --s_eventDepth; }
    } delivery;
    return QApplication::notify(receiver, event);
}

int TestApplication::eventDepth()
{
    return s_eventDepth;
}

FocusAfterDialogsWatch::FocusAfterDialogsWatch()
{
    s_instance = this;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        m_focus = now;
        // Moved by the test's own statements (a control focused, cleared or
        // deleted), the focus is the test's business, not the program's.
        const bool byTheTest = TestApplication::eventDepth() == 0;
        for (auto it = m_settling.begin(); it != m_settling.end(); ++it) {
            it->focusMoves++;
            it->movedByTheTest = it->movedByTheTest || byTheTest;
        }
    });
}

FocusAfterDialogsWatch::~FocusAfterDialogsWatch()
{
    s_instance = nullptr;
}

FocusAfterDialogsWatch *FocusAfterDialogsWatch::instance()
{
    return s_instance;
}

void FocusAfterDialogsWatch::forgetAll()
{
    m_open.clear();
    m_settling.clear();
    m_closing.clear();
    m_overlays.clear();
    ++m_generation;
}

bool FocusAfterDialogsWatch::isSettling() const
{
    return !m_settling.isEmpty();
}

bool FocusAfterDialogsWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::Show && type != QEvent::Hide
        && type != QEvent::Close)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (type) {
    case QEvent::FocusIn:
        focusEntered(widget, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::Show:
        shown(widget);
        break;
    case QEvent::Hide:
        if (widget->isWindow()) {
            m_shownWindows.remove(widget);
            m_closing.remove(widget);
        }
        m_overlays.remove(widget);
        if (m_open.contains(widget))
            closed(widget);
        break;
    case QEvent::Close:
        if (widget->isWindow())
            m_closing.insert(widget, widget);
        break;
    default:
        break;
    }
    return false;
}

void FocusAfterDialogsWatch::shown(QWidget *widget)
{
    if (widget->isWindow()) {
        m_shownWindows.insert(widget);
        watchDestruction(widget);
        QWidget *over = QApplication::activeWindow();
        QWidget *focus = QApplication::focusWidget();
        if (isTransientWindow(widget) && over && over != widget && !m_open.contains(widget))
            opened(widget, over, focus && focus->window() == over ? focus : nullptr);
        return;
    }
    // Shown with its window (the window's own Show comes after its parts'),
    // a part is the page's; shown over a window already there, it floats over it.
    if (isFloatingPart(widget) && m_shownWindows.contains(widget->window())) {
        m_overlays.insert(widget);
        watchDestruction(widget);
    }
}

// A widget deleted while shown is told of as hidden: a deleted dialog closes.
void FocusAfterDialogsWatch::watchDestruction(QWidget *widget)
{
    if (m_watched.contains(widget))
        return;
    m_watched.insert(widget);
    connect(widget, &QObject::destroyed, this, [this, widget] {
        m_watched.remove(widget);
        m_shownWindows.remove(widget);
        m_overlays.remove(widget);
        closed(widget);
    });
}

void FocusAfterDialogsWatch::focusEntered(QWidget *now, Qt::FocusReason reason)
{
    QWidget *window = now->window();
    const QWidget *old = m_focus;
    if (!window->isActiveWindow() || m_open.contains(now))
        return;
    // The outermost part floating over the window that the focus entered
    // from outside it.
    QWidget *entered = nullptr;
    for (QWidget *part = now; part && part != window; part = part->parentWidget()) {
        if (old && (part == old || part->isAncestorOf(old)))
            break;
        if (m_overlays.contains(part))
            entered = part;
    }
    if (!entered || m_open.contains(entered))
        return;
    if (!isDialogLayer(entered) && reason != Qt::PopupFocusReason)
        return;
    opened(entered, window, old && old->window() == window ? const_cast<QWidget *>(old) : nullptr);
}

void FocusAfterDialogsWatch::opened(QWidget *transient, QWidget *window, QWidget *before)
{
    m_open.insert(transient,
                  Opened{window,
                         before ? describePlaced(before) : QString(),
                         describeTransient(transient)});
    watchDestruction(transient);
    // Whatever settled over the window now waits for this one too.
    if (auto it = m_settling.find(window); it != m_settling.end())
        it->generation = ++m_generation;
}

void FocusAfterDialogsWatch::closed(QObject *transient)
{
    const auto found = m_open.find(transient);
    if (found == m_open.end())
        return;
    const Opened opened = found.value();
    m_open.erase(found);
    QWidget *window = opened.window;
    if (!window)
        return;
    auto settling = m_settling.find(window);
    if (settling == m_settling.end()) {
        if (opened.before.isEmpty())
            return; // where the focus was is not known
        settling = m_settling.insert(window, Settling{opened.before, opened.what});
    } else if (!settling->what.contains(opened.what)) {
        settling->what += QStringLiteral(", then ") + opened.what;
    }
    settling->quietTurns = 0;
    settling->generation = ++m_generation;
    postTurn(window, settling->generation);
}

void FocusAfterDialogsWatch::postTurn(QWidget *window, quint64 generation)
{
    QMetaObject::invokeMethod(
        this,
        [this, guarded = QPointer<QWidget>(window), window, generation] {
            if (!guarded) {
                m_settling.remove(window);
                return;
            }
            turn(window, generation);
        },
        Qt::QueuedConnection);
}

bool FocusAfterDialogsWatch::somethingOpenOver(QWidget *window) const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it)
        if (it->window == window)
            return true;
    for (const QWidget *part : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (isDialogLayer(part) && part->isVisible())
            return true;
    return false;
}

void FocusAfterDialogsWatch::turn(QWidget *window, quint64 generation)
{
    const auto found = m_settling.find(window);
    if (found == m_settling.end() || found->generation != generation)
        return;
    Settling &settling = found.value();
    if (settling.movedByTheTest) {
        m_settling.erase(found);
        return;
    }
    // Another dialog is open over the window: its close goes on with this.
    if (somethingOpenOver(window))
        return;
    // A server call under way may still move the focus with its answer. The
    // next turn waits for the event loop: a reply aborted as its window is
    // destroyed finishes while the window's children are half gone.
    if (const QList<QNetworkReply *> replies = runningReplies(); !replies.isEmpty()) {
        settling.quietTurns = 0;
        const quint64 next = settling.generation = ++m_generation;
        for (QNetworkReply *reply : replies)
            connect(
                reply,
                &QNetworkReply::finished,
                this,
                [this, guarded = QPointer<QWidget>(window), next] {
                    if (guarded)
                        turn(guarded, next);
                },
                Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
        return;
    }
    ++settling.turns;
    if (settling.focusMoves != settling.movesSeen) {
        settling.movesSeen = settling.focusMoves;
        settling.quietTurns = 0;
    } else {
        ++settling.quietTurns;
    }
    if (settling.quietTurns < kQuietTurns && settling.turns < kMostTurns) {
        postTurn(window, generation);
        return;
    }
    const Settling done = settling;
    m_settling.erase(found);
    verdict(window, done);
}

void FocusAfterDialogsWatch::verdict(QWidget *window, const Settling &settling)
{
    // A window closing, hidden or left for another is none of the check's.
    if (!window->isVisible() || m_closing.contains(window) || QApplication::activeWindow() != window)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool canTakeKeys = focus && focus->isVisible() && focus->isEnabled();
    // Nothing the window shows takes keys (a test's bare window, a page left
    // under its dialog): there is nowhere better for the focus.
    if (!canTakeKeys && !holdsAControl(window))
        return;
    ++m_judged;
    QString where;
    if (!focus)
        where = QStringLiteral("nowhere");
    else if (!focus->isVisible())
        where = QStringLiteral("on a hidden ") + describePlaced(focus);
    else if (!focus->isEnabled())
        where = QStringLiteral("on a disabled ") + describePlaced(focus);
    else
        return;
    ADD_FAILURE() << "Once " << settling.what.toStdString() << " closed over "
                  << describe(window).toStdString() << ", the keyboard focus is "
                  << where.toStdString() << " (it was on " << settling.before.toStdString() << ")";
}

} // namespace zavo::test
