#pragma once

// The question a page with unsaved edits asks before it is left, and the
// leaving that follows a yes.
#include <QFuture>

#include <functional>

class QWidget;

namespace zavo {

// "Quitter sans sauvegarder ?": true when the user agrees to drop the edits.
QFuture<bool> askQuitWithoutSaving(QWidget *context);

// Pops the route of `page` once `confirmLeave` (asked after the focused field
// has committed) answers true. `leaving` (a member of the page) turns true
// just before, so that a request made while the question is open, or a later
// one, changes nothing.
void popWhenAllowed(QWidget *page, std::function<QFuture<bool>()> confirmLeave, bool *leaving);

// `question`, asked once `settled` (a save under way, its answer applied) has
// finished, a turn later, so that a stored save leaves nothing to ask about
// and a refused one is told first. True without a question when `page` went
// meanwhile or `settled` is cancelled with it.
QFuture<bool> askOnceSettled(QObject *page,
                             QFuture<void> settled,
                             std::function<QFuture<bool>()> question);

} // namespace zavo
