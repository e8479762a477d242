/*
 * Makes the focused field commit by taking the focus from it, either when a left press lands on a
 * disabled button or when a caller asks for it. Both paths then hand the focus back if the field
 * is still usable and nothing else took it.
 */
#include "helpers/commit_on_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

class CommitOnPress : public QObject
{
public:
    explicit CommitOnPress(QObject *owner)
        : QObject(owner)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button->isEnabled() || !button->isVisible()
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // Clearing the focus runs the page's own handlers, which may delete the field, so a
        // QPointer holds it and is tested again afterwards.
        QPointer<QWidget> field = QApplication::focusWidget();
        if (!field || field == button || field->window() != button->window())
            return false;
        // Leaving the field commits it; the page then says whether there is
        // something to save.
        field->clearFocus();
        if (button->isEnabled() && button->isVisible()) {
            button->click();
            // The press is swallowed because click() has already acted; passed on, it would let
            // the release click the newly enabled button again.
            return true;
        }
        if (field && field->isVisible() && field->isEnabled() && !QApplication::focusWidget())
            field->setFocus(Qt::OtherFocusReason);
        return false;
    }
};

} // namespace

void commitFieldsOnPress(QObject *owner)
{
    // The owner is the QObject parent, so the filter dies with it.
    new CommitOnPress(owner);
}

void commitFocusedField(QWidget *scope)
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (!focused || !scope || !scope->isAncestorOf(focused))
        return;
    focused->clearFocus();
    if (focused && focused->isVisible() && focused->isEnabled() && !QApplication::focusWidget())
        focused->setFocus(Qt::OtherFocusReason);
}

} // namespace zavo
