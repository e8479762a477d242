/*
 * Runs a text-setting function once and again at each LanguageChange event its widget receives,
 * through an event filter that is the widget's child and is deleted with it.
 */
#include "l10n/follow_language.h"

#include "l10n/tx.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace zavo {

namespace {

class LanguageFollower : public QObject
{
public:
    LanguageFollower(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            m_apply();
        // The event is not consumed, so the widget still handles it after `apply` has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
};

} // namespace

void followLanguage(QWidget *widget, std::function<void()> apply)
{
    if (!widget || !apply)
        return;
    // Must come before the move below, which hands the function over.
    apply();
    new LanguageFollower(widget, std::move(apply));
}

QLabel *languageLabel(const QString &english, const QString &french, QWidget *parent)
{
    auto *label = new QLabel(parent);
    followLanguage(label, [label, english, french] { label->setText(tx(english, french)); });
    return label;
}

} // namespace zavo
