#include "helpers/press_sends_once.h"

#include "helpers/service_call.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QPointer>

#include <optional>

namespace zavo {

namespace {

class PressSendsOnce : public QObject
{
public:
    explicit PressSendsOnce(QObject *owner)
        : QObject(owner)
    {
        s_instance = this;
        qApp->installEventFilter(this);
        setChangeCallWatch([]() -> std::function<void(CallEnd)> {
            std::function<void()> answered = s_instance ? s_instance->changeSent() : nullptr;
            if (!answered)
                return {};
            return [answered](CallEnd) { answered(); };
        });
    }
    ~PressSendsOnce() override
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    static PressSendsOnce *instance() { return s_instance; }

    // The button whose click is running, the last one when clicks nest.
    QPointer<QAbstractButton> pressed()
    {
        m_clicking.removeAll(nullptr);
        return m_clicking.isEmpty() ? nullptr : m_clicking.last();
    }

    void answerWithin(const QPointer<QAbstractButton> &button, const std::function<void()> &answer)
    {
        if (!button) {
            answer();
            return;
        }
        m_clicking.append(button);
        answer();
        const qsizetype at = m_clicking.lastIndexOf(button);
        if (at >= 0)
            m_clicking.removeAt(at);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                follow(button);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return isSending(watched);
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto &key = *static_cast<QKeyEvent *>(event);
            if (!pressesButton(key))
                return false;
            if (isSending(watched))
                return true;
            // Enter on a button whose page takes it (its enterPressed()), or
            // that its parent turns into a click, acts without a release.
            if (auto *button = qobject_cast<QAbstractButton *>(watched);
                button && event->type() == QEvent::KeyPress && !key.isAutoRepeat())
                clickStarts(button);
            return false;
        }
        default:
            return false;
        }
    }

private:
    struct Sending
    {
        int changes = 0;
        std::optional<QCursor> cursor; // the button's own, if it set one
    };

    static bool pressesButton(const QKeyEvent &key)
    {
        switch (key.key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Select:
            return true;
        default:
            return false;
        }
    }

    bool isSending(QObject *watched) const
    {
        return !m_sending.isEmpty() && m_sending.contains(watched);
    }

    // A click runs between the button's released() and clicked() signals; its
    // handlers connected before the button was first shown, as pages connect
    // them, run inside. Should the click not come (the press left the button)
    // or a handler delete the button, the next turn ends it. A key pressed on
    // the button starts one too, ended on the next turn.
    void follow(QAbstractButton *button)
    {
        static const char *const kFollowed = "zavoPressSendsOnce";
        if (button->property(kFollowed).isValid())
            return;
        button->setProperty(kFollowed, true);
        connect(button, &QAbstractButton::released, this, [this, button] { clickStarts(button); });
        connect(button, &QAbstractButton::clicked, this, [this, button] { clickEnds(button); });
        connect(button, &QObject::destroyed, this, [this](QObject *gone) {
            m_sending.remove(gone);
            m_clicking.removeAll(nullptr);
        });
    }

    void clickStarts(QAbstractButton *button)
    {
        m_clicking.append(button);
        QMetaObject::invokeMethod(
            this,
            [this, next = QPointer<QAbstractButton>(button)] { clickEnds(next); },
            Qt::QueuedConnection);
    }

    void clickEnds(QAbstractButton *button)
    {
        m_clicking.removeAll(button);
        m_clicking.removeAll(nullptr);
    }

    std::function<void()> changeSent()
    {
        m_clicking.removeAll(nullptr);
        if (m_clicking.isEmpty())
            return {};
        const QPointer<QAbstractButton> button = m_clicking.last();
        Sending &sending = m_sending[button.data()];
        if (sending.changes++ == 0) {
            if (button->testAttribute(Qt::WA_SetCursor))
                sending.cursor = button->cursor();
            button->setCursor(Qt::BusyCursor);
        }
        // Given back once the answer has reached the handlers the call's
        // caller chained to it (a dialog closed, a refusal told), which run
        // before the call counts as completed. The answer may come once the
        // application that sent it is gone.
        return [self = QPointer<PressSendsOnce>(this), button] {
            if (self)
                self->changeAnswered(button);
        };
    }

    void changeAnswered(const QPointer<QAbstractButton> &button)
    {
        if (!button)
            return;
        const auto found = m_sending.find(button.data());
        if (found == m_sending.end() || --found->changes > 0)
            return;
        const std::optional<QCursor> cursor = found->cursor;
        m_sending.erase(found);
        // A cursor the page set meanwhile (a button disabled) stays.
        if (button->cursor().shape() != Qt::BusyCursor)
            return;
        if (cursor)
            button->setCursor(*cursor);
        else
            button->unsetCursor();
    }

    static inline PressSendsOnce *s_instance = nullptr;
    QList<QPointer<QAbstractButton>> m_clicking;
    QHash<QObject *, Sending> m_sending;
};

} // namespace

void sendChangesOncePerPress(QObject *owner)
{
    new PressSendsOnce(owner);
}

QPointer<QAbstractButton> buttonBeingPressed()
{
    return PressSendsOnce::instance() ? PressSendsOnce::instance()->pressed() : nullptr;
}

void answerWithinPress(const QPointer<QAbstractButton> &button, const std::function<void()> &answer)
{
    if (PressSendsOnce *guard = PressSendsOnce::instance())
        guard->answerWithin(button, answer);
    else
        answer();
}

} // namespace zavo
