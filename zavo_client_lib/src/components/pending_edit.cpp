/*
 * Clears the focus of a field on construction and remembers it through a guarded pointer, so that
 * restore can skip a field since destroyed.
 */
#include "components/pending_edit.h"

#include <QApplication>

namespace zavo {

PendingEdit::PendingEdit(QWidget *scope)
{
    QWidget *focused = QApplication::focusWidget();
    // A widget is not its own ancestor, so a focused scope keeps its focus.
    if (!scope || !focused || !scope->isAncestorOf(focused))
        return;
    m_field = focused;
    focused->clearFocus();
}

void PendingEdit::restore() const
{
    if (m_field && m_field->isVisible() && m_field->isEnabled())
        m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace zavo
