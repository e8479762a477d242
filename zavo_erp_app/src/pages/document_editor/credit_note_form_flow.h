#pragma once

// How the sale and arrival new-credit-note forms open blank and hand back
// what they created. Include from sources only.
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/credit_note_form.h"

#include <QPointer>

namespace zavo::credit_note_form {

// "Nouvel avoir" around `view` (the form of a blank credit note); the created
// credit note, or none.
template<class Header>
QFuture<std::optional<Header>> showBlank(QWidget *context, QWidget *view)
{
    return DialogHelper::custom<Header>(context, newCreditNoteHeader(), view, dialogOptions(view));
}

// Once `created` answers, closes the blank form `view` with the new credit
// note, or without one after the error is shown.
template<class Header>
void closeWithCreated(QWidget *view, QFuture<ZavoResponseDTO<Header>> created)
{
    QPointer<QWidget> self(view);
    created.then([self](const ZavoResponseDTO<Header> &reply) {
        if (!self)
            return;
        const auto header = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (header)
            DialogHelper::closeWith(self.data(), *header);
        else
            DialogHelper::close(self.data());
    });
}

} // namespace zavo::credit_note_form
