#pragma once

// The load, save and delete flows of the customer and supplier sheets: the
// server is asked once, the sheet is busy meanwhile, a failure leaves the edits
// for another try, and only the server's answer saves or deletes.
#include "components/record_sheet/record_sheet_frame.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "pages/partner/partner_sheet_page.h"

#include <QFuture>
#include <QPointer>

#include <functional>

namespace zavo {

template<class Record>
void PartnerSheetPage::loadRecord(QFuture<ZavoResponseDTO<Record>> request,
                                  QString notFound,
                                  std::function<void(const Record &)> show)
{
    QPointer<PartnerSheetPage> self(this);
    request.then(this, [self, notFound, show](const ZavoResponseDTO<Record> &envelope) {
        if (!self)
            return;
        const bool explained = envelope.error.has_value();
        ApiHelpers::readResponse(envelope, self.data(), false, true)
            .then(self.data(), [self, explained, notFound, show](std::optional<Record> record) {
                if (!self)
                    return;
                if (record)
                    show(*record);
                else if (!explained && !notFound.isEmpty())
                    DialogHelper::showNotification(self.data(), notFound, ToastKind::error, self->m_code);
                self->finishLoad(record.has_value());
            });
    });
}

} // namespace zavo

namespace zavo::partner_sheet {

// Marks the sheet busy (`saving` and the frame), then `send` starts the update;
// the record the server saved goes to `applySaved`, then the sheet leaves with
// it.
template<class Record>
void sendUpdate(QWidget *page,
                RecordSheetFrame *frame,
                bool &saving,
                std::function<QFuture<ZavoResponseDTO<Record>>()> send,
                std::function<void(const Record &)> applySaved)
{
    saving = true;
    frame->setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(page);
    QPointer<QWidget> self(page);
    send().then(page, [self, frame, &saving, ticket, applySaved](const ZavoResponseDTO<Record> &envelope) {
        if (!self) {
            DialogHelper::hideLoadingDialog(ticket);
            return;
        }
        DialogHelper::hideLoadingDialog(ticket);
        saving = false;
        frame->setBusy(false);
        if (!changeMade(envelope, self.data()))
            return; // the edits stay for another try
        applySaved(*envelope.response);
        frame->leave(*envelope.response);
    });
}

// Asks `question`; on yes `send` starts the deletion, and once the server
// confirms it the user is told and the sheet leaves.
void confirmDeletion(QWidget *page,
                     RecordSheetFrame *frame,
                     const QString &question,
                     std::function<QFuture<ZavoResponseDTO<bool>>()> send);

} // namespace zavo::partner_sheet
