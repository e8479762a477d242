#include "helpers/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace zavo {

namespace {

class EnterPressesButtons : public QObject
{
public:
    explicit EnterPressesButtons(QObject *owner)
        : QObject(owner)
    {
        qApp->installEventFilter(this);
    }

protected:
    // A key the focused widget ignored travels up its parents: seen at the
    // first of them, Enter goes back to the button that let it pass.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (!button || watched != button->parentWidget() || qobject_cast<QCheckBox *>(button)
            || qobject_cast<QRadioButton *>(button) || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        event->accept();
        return true;
    }
};

} // namespace

void pressButtonsWithEnter(QObject *owner)
{
    new EnterPressesButtons(owner);
}

} // namespace zavo
