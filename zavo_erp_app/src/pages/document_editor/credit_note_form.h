#pragma once

// What the sale and arrival new-credit-note dialogs share: the kind (on price or
// on return), the reason and the date of the credit note, and the dialog's
// "Annuler" / "Valider" buttons, with the object names the dialogs answer to.
#include "models/value_list/value_item.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QObject;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextFormSelector;

namespace credit_note_form {

struct KindReasonDate
{
    QRadioButton *price = nullptr;
    QRadioButton *returned = nullptr;
    ZavoTextFormSelector *reason = nullptr;
    ZavoDateFormField *date = nullptr;
};

struct Reactions
{
    std::function<void(bool onReturn)> kindChanged;
    std::function<void(const std::optional<ValueItem> &)> reasonChosen; // only with an item
    std::function<void(const std::optional<QDateTime> &)> dateCommitted;
};

// Adds the kind radios (on price checked), the reason and the date to `form`;
// `receiver` is the context of the reactions.
KindReasonDate addKindReasonDate(QWidget *content, QVBoxLayout *form, QObject *receiver, Reactions reactions);

// The same fields calling the view's setReturnKind, setReason and setDate.
template<class View>
KindReasonDate addKindReasonDateOf(View *view, QWidget *content, QVBoxLayout *form)
{
    return addKindReasonDate(
        content,
        form,
        view,
        {.kindChanged = [view](bool onReturn) { view->setReturnKind(onReturn); },
         .reasonChosen = [view](const std::optional<ValueItem> &item) { view->setReason(item); },
         .dateCommitted = [view](const std::optional<QDateTime> &date) { view->setDate(date); }});
}

// After a creation from a document: says which credit note was made, when one
// was, and closes the form.
void closeAfterCreation(QWidget *view, const std::optional<QString> &creditNoteNumber);

struct Buttons
{
    ZavoElevatedButton *cancel = nullptr;
    ZavoElevatedButton *confirm = nullptr;
};

// Closes the form with the two buttons at the bottom right.
Buttons addButtons(QWidget *content,
                   QVBoxLayout *form,
                   QObject *receiver,
                   std::function<void()> cancel,
                   std::function<void()> confirm);

} // namespace credit_note_form

} // namespace zavo
