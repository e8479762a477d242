#pragma once
// What the new sale and new purchase dialogs share: a titled frame over the
// partner list, a loader shown while the document is created, the list's
// geometry, and the closing of the dialog with the created document (a
// refused creation gives the list back, its search as typed).
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"

#include <QPointer>

class QStackedWidget;
class QWidget;

namespace zavo::NewDocumentPick {

// Lays `view` out as a shadowed frame titled `title` holding a stack: the
// partner list goes first (addList), the loader second.
QStackedWidget *buildFrame(QWidget *view, const QString &title);

struct ListGeometry
{
    qreal rowHeight = 0;
    int pageSize = 1;
    int minimumWidth = 0;
};
// Rows of the list and how many fill the dialog.
ListGeometry listGeometry(QWidget *view);

// Puts the partner list in the stack, as wide as the window lets the
// dialog's content be, then the loader shown while creating.
void addList(QStackedWidget *stack, QWidget *list);

// The dark theme keeps its own dialog surface so texts stay readable.
CustomDialogOptions dialogOptions();

// Closes the dialog with the created document; after the server's refusal,
// which is shown, the dialog stays and false tells the caller to give the
// partner list back.
template<class Header>
bool closeWithCreated(QWidget *view, const ZavoResponseDTO<Header> &reply)
{
    const auto created = ApiHelpers::readResponse(reply, view, false, true).result();
    if (created)
        DialogHelper::closeWith(view, *created);
    return created.has_value();
}

// Sends the creation: the dialog closes with the created document, or after
// the refusal `pickAgain` gives the partner list back. A way out taken
// meanwhile (Escape, a click beside the dialog) waits for the answer, so the
// document created is opened and a refusal told.
template<class View, class Header>
void create(View *view, QFuture<ZavoResponseDTO<Header>> call, void (View::*pickAgain)())
{
    QPointer<View> self(view);
    QFuture<void> answered = call.then(view,
                                       [self, pickAgain](const ZavoResponseDTO<Header> &reply) {
                                           if (self && !closeWithCreated(self.data(), reply))
                                               (self.data()->*pickAgain)();
                                       });
    TypedDataGuard::holdUntilAnswered(view, std::move(answered));
}

} // namespace zavo::NewDocumentPick
