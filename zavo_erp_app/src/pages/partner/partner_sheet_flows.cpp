/*
 * Chains a deletion from question to request to success message to leaving, each continuation
 * running in the page's context and checking that the page still exists.
 */
#include "pages/partner/partner_sheet_flows.h"

#include "helpers/change_answer.h"
#include "l10n/tx.h"

namespace zavo::partner_sheet {

void confirmDeletion(QWidget *page,
                     RecordSheetFrame *frame,
                     const QString &question,
                     std::function<QFuture<ZavoResponseDTO<bool>>()> send)
{
    if (frame->deleting())
        return;
    QPointer<QWidget> self(page);
    DialogHelper::confirm(page, question, tx("Deletion", "Suppression"))
        .then(page, [self, frame, send](std::optional<bool> answer) {
            // The frame is asked again because another deletion may have begun while the question
            // was open; a dialog closed without an answer counts as no.
            if (!self || !answer.value_or(false) || frame->deleting())
                return;
            // The held future gives true as soon as the change is made, without waiting for the
            // success message; leaving waits for that message.
            frame->holdDeletion(
                send().then(self.data(), [self, frame](const ZavoResponseDTO<bool> &envelope) {
                    if (!self || !changeMade(envelope, self.data()))
                        return false;
                    DialogHelper::success(self.data(),
                                          tx("Deletion completed successfully.",
                                             "Suppression effectuée avec succès."),
                                          tx("Deletion", "Suppression"))
                        .then(self.data(), [self, frame] {
                            if (self)
                                frame->leave(true);
                        });
                    return true;
                }));
        });
}

} // namespace zavo::partner_sheet
