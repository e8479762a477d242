#include "helpers/type_ahead.h"

#include "components/loading_overlay.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/service_call.h"
#include "l10n/tx.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace zavo {

// QT_LOGGING_RULES="zavo.typeahead.debug=true" tells where each waiting key went.
Q_LOGGING_CATEGORY(lcTypeAhead, "zavo.typeahead", QtWarningMsg)

TypeAhead *TypeAhead::s_instance = nullptr;

namespace {

constexpr const char *kStaysOpenOnClicks = "zavoStaysOpenOnClicks";

bool isClick(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
           || type == QEvent::MouseButtonDblClick;
}

// A click inside a dialog, which the work it starts may close: the keys
// typed behind it belong to what has the focus once that work is over.
bool mayCloseItsDialog(QObject *clicked)
{
    const auto *widget = qobject_cast<QWidget *>(clicked);
    const ModalLayer *layer = ModalLayer::enclosing(widget);
    if (!layer)
        return false;
    for (const QWidget *up = widget; up && up != layer; up = up->parentWidget())
        if (up->property(kStaysOpenOnClicks).toBool())
            return false;
    return true;
}

// The shortcut is on for the key on the screen as it stands.
bool takesShortcut(const QShortcut &shortcut, const QKeySequence &sequence, const QWidget *focus)
{
    const auto *owner = qobject_cast<const QWidget *>(shortcut.parent());
    if (!owner || !shortcut.isEnabled() || !shortcut.keys().contains(sequence)
        || !owner->isVisible() || !owner->isEnabled())
        return false;
    switch (shortcut.context()) {
    case Qt::WidgetShortcut:
        return owner == focus;
    case Qt::WidgetWithChildrenShortcut:
        return owner == focus || owner->isAncestorOf(focus);
    default:
        return owner->window() == focus->window();
    }
}

// The loading overlay stands for work still under way, unless a dialog was
// opened over it: the outcome of that work (its message, shown before the
// work lets the overlay go), which is the screen the keys are for.
bool overlayHoldsKeys()
{
    if (!LoadingOverlay::isShown())
        return false;
    ModalLayer *overlay = LoadingOverlay::layer();
    return !overlay || ModalLayer::topLayer(overlay->parentWidget()) == overlay;
}

// The entry waiting next ends the press just handed over: the key's release,
// or the release of the button pressed.
bool releases(const auto &pressed, const auto &waiting)
{
    if (waiting.empty())
        return false;
    const auto &next = waiting.front();
    if (pressed.type == QEvent::KeyPress)
        return next.type == QEvent::KeyRelease && next.key == pressed.key;
    return pressed.type == QEvent::MouseButtonPress && next.type == QEvent::MouseButtonRelease
           && next.button == pressed.button;
}

} // namespace

TypeAhead::Hold::Hold(QPointer<TypeAhead> owner)
    : m_owner(std::move(owner))
    , m_held(m_owner != nullptr)
{
    if (m_owner)
        m_owner->takeHold();
}

TypeAhead::Hold::Hold(Hold &&other) noexcept
    : m_owner(std::move(other.m_owner))
    , m_held(std::exchange(other.m_held, false))
{}

TypeAhead::Hold &TypeAhead::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        release();
        m_owner = std::move(other.m_owner);
        m_held = std::exchange(other.m_held, false);
    }
    return *this;
}

void TypeAhead::Hold::release()
{
    if (!std::exchange(m_held, false))
        return;
    if (m_owner)
        m_owner->releaseHold();
}

TypeAhead::TypeAhead(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
    m_clock.start();
    m_recheck.setInterval(15);
    connect(&m_recheck, &QTimer::timeout, this, &TypeAhead::handOver);
    qApp->installEventFilter(this);
    setServiceCallWatch([this] { return watchCall(); });
}

TypeAhead::~TypeAhead()
{
    setServiceCallWatch({});
    qApp->removeEventFilter(this);
    if (s_instance == this)
        s_instance = nullptr;
}

TypeAhead *TypeAhead::instance()
{
    return s_instance;
}

TypeAhead::Hold TypeAhead::hold()
{
    return Hold(QPointer<TypeAhead>(s_instance));
}

void TypeAhead::staysOpenOnClicks(QWidget *dialogContent)
{
    dialogContent->setProperty(kStaysOpenOnClicks, true);
}

bool TypeAhead::isHolding() const
{
    return m_holds > 0 || m_settleTurnsLeft > 0 || overlayHoldsKeys();
}

void TypeAhead::takeHold()
{
    ++m_holds;
}

void TypeAhead::releaseHold()
{
    if (m_holds <= 0)
        return;
    // What the released work does after its frame still belongs to it.
    if (--m_holds == 0)
        settle();
}

std::function<void(CallEnd)> TypeAhead::watchCall()
{
    // Only a call a key started, or the work a held key waits for.
    if (!isHolding() && m_waiting.empty())
        return {};
    auto held = std::make_shared<Hold>(hold());
    ++m_callsAnswering;
    return [self = QPointer<TypeAhead>(this), held](CallEnd end) {
        if (self) {
            --self->m_callsAnswering;
            self->m_lastAnsweredMs = self->m_clock.elapsed();
            // The screen the keys were typed for will not come.
            if (end == CallEnd::Failed)
                self->dropWaitingKeys("behind a call that failed");
        }
        held->release();
    };
}

void TypeAhead::failureShown()
{
    dropAnyWaitingKeys("behind an error shown");
}

void TypeAhead::wayOutQuestioned()
{
    dropAnyWaitingKeys("behind a way out questioned");
}

void TypeAhead::questionAsked(bool raisedByData)
{
    if (s_instance && (raisedByData || !s_instance->inClerksAct()))
        dropAnyWaitingKeys("behind a question the data raised");
}

void TypeAhead::dropAnyWaitingKeys(const char *why)
{
    if (s_instance && s_instance->isWaiting())
        s_instance->dropWaitingKeys(why);
}

bool TypeAhead::isWaiting() const
{
    return !m_waiting.empty() || isHolding();
}

bool TypeAhead::isStuck() const
{
    const qint64 now = m_clock.elapsed();
    // A key typed long before may still be on time: the screen took the keys
    // before it one by one, as their work was done.
    const qint64 waitingSince = std::max(m_waiting.front().arrivedMs, m_lastTakenMs);
    if (now - waitingSince > std::max(kLongestCall, m_longestWait).count())
        return true;
    return m_callsAnswering == 0
           && now - std::max(waitingSince, m_lastAnsweredMs) > m_longestWait.count();
}

void TypeAhead::dropWaitingKeys(const char *why)
{
    if (m_waiting.empty())
        return;
    // The release of a key the screen took is no key lost: it goes without
    // a word, and the keys typed next are held as before.
    if (std::none_of(m_waiting.begin(), m_waiting.end(), [](const Key &key) {
            return key.type == QEvent::KeyPress || key.type == QEvent::MouseButtonPress;
        })) {
        m_waiting.clear();
        m_recheck.stop();
        emit drained();
        return;
    }
    qWarning().noquote() << QStringLiteral("[APP] keys typed ahead %1: %2 dropped")
                                .arg(QLatin1String(why))
                                .arg(m_waiting.size());
    QWidget *context = QApplication::activeWindow();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (m_waiting.front().window && top->windowHandle() == m_waiting.front().window)
            context = top;
    m_waiting.clear();
    m_recheck.stop();
    m_gaveUp = true;
    if (context)
        DialogHelper::showNotification(context,
                                       tx("The keys typed while the screen was not answering "
                                          "were not taken: type them again.",
                                          "Les touches tapées pendant que l'écran ne répondait "
                                          "pas n'ont pas été prises : tapez-les à nouveau."),
                                       ToastKind::warning);
    emit drained();
}

bool TypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isClick(type)) {
        if (queueClick(watched, event))
            return true;
        if (event->spontaneous() && !m_delivering) {
            // The keys still go through at once: a page that saves on a click
            // stays open to what is typed while it saves.
            startTurns(m_clickTurns);
            // Its work's calls hold the keys as a key's do.
            if (mayCloseItsDialog(watched))
                settle();
        }
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride && !m_delivering && !m_gaveUp && isWaiting()) {
        // Kept from its shortcut for now: the key comes on to its window and waits there.
        event->accept();
        return true;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_delivering)
        return QObject::eventFilter(watched, event);
    // Only the keyboard's keys: those the window system hands to a window.
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Once keys were given up, the next go through until nothing holds them.
    if (m_gaveUp && (m_holds > 0 || overlayHoldsKeys())) {
        startTurns(m_keyTurns);
        return QObject::eventFilter(watched, event);
    }
    m_gaveUp = false;
    if (isWaiting()) {
        m_waiting.push_back({.window = window,
                             .type = type,
                             .key = key->key(),
                             .modifiers = key->modifiers(),
                             .text = key->text(),
                             .autoRepeat = key->isAutoRepeat(),
                             .count = quint16(key->count()),
                             .arrivedMs = m_clock.elapsed()});
        if (!m_recheck.isActive())
            m_recheck.start();
        return true;
    }
    // Through at once; the next key waits for what this one does after its
    // frame. A release too: a button pressed by Space acts on it.
    startTurns(m_keyTurns);
    settle();
    return QObject::eventFilter(watched, event);
}

bool TypeAhead::queueClick(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || !event->spontaneous() || m_delivering || m_gaveUp || m_waiting.empty())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The press a double click starts with reaches no widget: the double
    // click that follows it does.
    if (mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) {
        event->accept();
        return true;
    }
    m_waiting.push_back({.window = window,
                         .type = event->type(),
                         .modifiers = mouse->modifiers(),
                         .arrivedMs = m_clock.elapsed(),
                         .button = mouse->button(),
                         .buttons = mouse->buttons(),
                         .at = mouse->position(),
                         .globalAt = mouse->globalPosition()});
    event->accept();
    return true;
}

void TypeAhead::screenChanged()
{
    // A page clicked open: its first reads hold the keys typed behind the click.
    if (m_clickTurns.left > 0)
        settle();
}

void TypeAhead::startTurns(Turns &turns)
{
    turns.left = kSettleTurns;
    const quint64 run = ++turns.run;
    QTimer::singleShot(0, this, [this, &turns, run] { countTurn(turns, run); });
}

void TypeAhead::countTurn(Turns &turns, quint64 run)
{
    if (run != turns.run || --turns.left <= 0)
        return;
    QTimer::singleShot(0, this, [this, &turns, run] { countTurn(turns, run); });
}

void TypeAhead::settle()
{
    m_settleTurnsLeft = kSettleTurns;
    const quint64 run = ++m_settleRun;
    QTimer::singleShot(0, this, [this, run] { settleTurn(run); });
}

void TypeAhead::settleTurn(quint64 run)
{
    if (run != m_settleRun)
        return;
    if (--m_settleTurnsLeft > 0) {
        QTimer::singleShot(0, this, [this, run] { settleTurn(run); });
        return;
    }
    handOver();
}

void TypeAhead::handOver()
{
    if (m_delivering)
        return;
    if (m_waiting.empty()) {
        m_recheck.stop();
        return;
    }
    if (isHolding() && !secondClickDue()) {
        if (isStuck())
            dropWaitingKeys("waited too long");
        return;
    }
    m_lastTakenMs = m_clock.elapsed();
    // One key, its release with it, then the turns its work takes: what it
    // starts (a call, a screen) holds the keys behind it.
    const Key first = m_waiting.front();
    m_waiting.pop_front();
    // A release handed over apart from its press still ends that press's click.
    m_pressHandedOver = first.type == QEvent::MouseButtonPress
                        || (first.type == QEvent::MouseButtonRelease && m_pressHandedOver);
    startTurns(isClick(first.type) ? m_clickTurns : m_keyTurns);
    settle();
    deliver(first);
    if (releases(first, m_waiting)) {
        const Key release = m_waiting.front();
        m_waiting.pop_front();
        deliver(release);
    }
    if (m_waiting.empty()) {
        m_recheck.stop();
        emit drained();
    } else if (!isHolding()) {
        handOver();
    }
}

bool TypeAhead::secondClickDue() const
{
    // Its press came right behind the first one's, before what that one
    // started could answer: a button deaf while its change travels, a row
    // waiting for its double tap. Waiting for that work to end would make
    // it a click of its own, on whatever is there by then.
    return m_pressHandedOver && m_settleTurnsLeft == 0
           && m_waiting.front().type == QEvent::MouseButtonDblClick;
}

void TypeAhead::deliver(const Key &key)
{
    if (!key.window)
        return;
    if (isClick(key.type)) {
        // Through the window, which hands it to what shows under the pointer now.
        QMouseEvent
            click(key.type, key.at, key.at, key.globalAt, key.button, key.buttons, key.modifiers);
        m_delivering = true;
        QCoreApplication::sendEvent(key.window, &click);
        m_delivering = false;
        return;
    }
    QKeyEvent event(key.type, key.key, key.modifiers, key.text, key.autoRepeat, key.count);
    if (lcTypeAhead().isDebugEnabled() && key.type == QEvent::KeyPress) {
        QWidget *focused = QApplication::focusWidget();
        QString name;
        for (QWidget *up = focused; up && name.isEmpty(); up = up->parentWidget())
            name = up->objectName();
        qCDebug(lcTypeAhead).noquote()
            << "typed ahead" << QKeySequence(key.key | int(key.modifiers)).toString() << "to"
            << (focused ? focused->metaObject()->className() : "nowhere") << name;
    }
    m_delivering = true;
    if (key.type != QEvent::KeyPress || !runShortcut(key))
        QCoreApplication::sendEvent(key.window, &event);
    m_delivering = false;
}

bool TypeAhead::runShortcut(const Key &key)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // The focused field may keep the key for itself.
    QKeyEvent override(QEvent::ShortcutOverride,
                       key.key,
                       key.modifiers,
                       key.text,
                       key.autoRepeat,
                       key.count);
    override.ignore();
    QCoreApplication::sendEvent(focus, &override);
    if (override.isAccepted())
        return false;
    const QKeySequence typed(QKeyCombination(key.modifiers, Qt::Key(key.key)));
    const QKeySequence unpadded(
        QKeyCombination(key.modifiers & ~Qt::KeypadModifier, Qt::Key(key.key)));
    for (QShortcut *shortcut : focus->window()->findChildren<QShortcut *>()) {
        for (const QKeySequence &sequence : {typed, unpadded}) {
            if (!takesShortcut(*shortcut, sequence, focus))
                continue;
            emit shortcut->activated();
            return true;
        }
    }
    return false;
}

} // namespace zavo

#include "moc_type_ahead.cpp"
