#pragma once

// How the sale and arrival new-credit-note forms open blank and hand back
// what they created. Include from sources only.
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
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
// note; after a refusal, which is shown, `refused` gives the form back as it
// was filled. A way out taken meanwhile waits for the answer.
template<class Header, class Refused>
void closeWithCreated(QWidget *view, QFuture<ZavoResponseDTO<Header>> created, Refused refused)
{
    QPointer<QWidget> self(view);
    QFuture<void> answered = created.then(view, [self, refused](const ZavoResponseDTO<Header> &reply) {
        if (!self)
            return;
        if (const auto header = ApiHelpers::readResponse(reply, self.data(), false, true).result())
            DialogHelper::closeWith(self.data(), *header);
        else
            refused();
    });
    TypedDataGuard::holdUntilAnswered(view, std::move(answered));
}

} // namespace zavo::credit_note_form
