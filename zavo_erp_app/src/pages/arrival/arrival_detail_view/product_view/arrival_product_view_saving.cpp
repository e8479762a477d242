// Saving the line being entered: the checks before a save, adding or updating the order
// detail, the offers to update the product's records afterwards, and deleting a line.
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/document_line_fields.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "pages/arrival/arrival_detail_view/arrival_line_reads.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_actions.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_record_offers.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/document_editor/document_warehouses.h"
#include "pages/product/product_list_modal.h"
#include "services/app_config.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// ---- saving ------------------------------------------------------------------------------------

bool ArrivalProductView::hasPendingEdit() const
{
    // No field is compared with its saved value: a line opened for editing counts as pending even
    // when nothing on it was changed.
    return m_entry.line().has_value() && m_editing;
}

QFuture<bool> ArrivalProductView::commitPendingEdit()
{
    // Nothing to save counts as success, so a caller may go on.
    if (!hasPendingEdit())
        return QtFuture::makeReadyFuture(true);
    // The save's future carries no verdict: a refused check, a reply that saved nothing and a
    // failed call all end it normally. The answer is therefore read from the state afterwards, and
    // a line still being edited gives false.
    return saveCurrentLine().then(this, [this] { return !hasPendingEdit(); });
}

void ArrivalProductView::beginBusy()
{
    m_busy = true;
    // A ticket of 0 means no loading dialog is up. The test keeps a second call from opening
    // another dialog and losing the ticket needed to close the first.
    if (!m_loadingTicket)
        m_loadingTicket = DialogHelper::showLoadingDialog(this);
    rebuild();
}

// Undoes beginBusy() but does not redraw, so a caller whose next steps do not redraw calls
// rebuild() itself, as keepLineInForm() does. Calling it with no dialog up is harmless.
void ArrivalProductView::endBusy()
{
    if (m_loadingTicket) {
        DialogHelper::hideLoadingDialog(m_loadingTicket);
        m_loadingTicket = 0;
    }
    m_busy = false;
}

// Takes the text still sitting in the focused field into the entry. It has to run before the
// request body is built, because the body comes from m_entry and not from the widgets. Fields
// whose key is not in submitting() are left alone.
void ArrivalProductView::commitFocusedField()
{
    m_form->commitFocusedDate();
    const QString key = m_form->focusedKey();
    if (key.isEmpty() || !arrival_line_keys::submitting().contains(key))
        return;
    if (ZavoTextForm *field = m_form->textField(key))
        m_entry.submit(key, field->text());
}

QFuture<void> ArrivalProductView::saveCurrentLine()
{
    // m_busy is set only around the server call, while m_saving covers the whole save, including
    // the checks and dialogs before and after it. A second F10 during a traceability form is
    // stopped by m_saving alone.
    if (!m_entry.line() || !m_editing || m_selectionMode || m_busy || m_saving)
        return QtFuture::makeReadyFuture();
    m_saving = true;
    // An id of 0 marks a line the server does not have yet, so it is created; another id is
    // updated in place.
    QFuture<void> saved = m_entry.line()->id == 0 ? addCurrentOrderDetail() : updateCurrentOrderDetail();
    QPointer<ArrivalProductView> self(this);
    const auto done = [self] {
        if (self)
            self->m_saving = false;
    };
    // All three endings clear m_saving: finished, failed and cancelled. If one were missed, the
    // flag would stay set and every later save would be dropped at the guard above. These
    // continuations have no context object, hence the QPointer.
    return saved.then(done).onFailed(done).onCanceled(done);
}

// Needs a line in the entry, which saveCurrentLine() has tested before either save path starts. A
// comment line has nothing to trace and passes at once.
QFuture<bool> ArrivalProductView::checkTraceability(const QString &status)
{
    if (m_entry.isComment())
        return QtFuture::makeReadyFuture(true);
    // The forms work on a copy; their answers land on the line when it is still there.
    auto line = std::make_shared<ArrivalDetail>(*m_entry.line());
    // Kept to recognise the line afterwards, since the user may spend a while in the forms. The
    // continuation also holds the shared copy, which keeps it alive for the forms after this
    // method has returned.
    const qint64 id = line->id;
    return arrival_line_actions::checkBeforeSave(this, *line, status)
        .then(this, [this, line, id](bool go) {
            // Only the lot is taken back from the copy; other fields of the line keep what the
            // entry holds now.
            if (go && m_entry.line() && m_entry.line()->id == id)
                m_entry.line()->lot = line->lot;
            return go && m_entry.line().has_value();
        });
}

// True means the line was refused and the message is already on its way, so the caller just stops.
// A missing line or a comment gives false and is not judged here.
bool ArrivalProductView::refuseLineOfNothing()
{
    const std::optional<ArrivalDetail> &line = m_entry.line();
    if (!line || m_entry.isComment() || !document_line::carriesNothing(*line))
        return false;
    const QString main = facts().mainQuantityKey;
    QPointer<ArrivalProductView> self(this);
    DialogHelper::error(this,
                        document_line::nothingMessage(line->productCode),
                        document_line::nothingTitle())
        .then(this, [self, main] {
            // Once the message is closed the cursor goes to the main quantity, or to the box field
            // when there is no main quantity key, and to the product code if that field does not
            // take the focus. This waits for the next frame, and the view is tested again there
            // because it may be gone by then.
            if (self)
                self->afterFrame([self, main] {
                    if (self
                        && !self->m_form->focusKey(main.isEmpty() ? arrival_line_keys::box : main))
                        self->focusCode();
                });
        });
    return true;
}

// Creates the line, then runs strictly in turn: document reload, list page, lot label, record
// offers, and last the reset of the form. The reset must stay last because the label and the
// offers still read the line in m_entry.
QFuture<void> ArrivalProductView::addCurrentOrderDetail()
{
    // F10 with the cursor still in a field saves what it holds.
    commitFocusedField();
    if (!m_entry.isComment() && !m_form->validate())
        return QtFuture::makeReadyFuture();
    if (refuseLineOfNothing())
        return QtFuture::makeReadyFuture();
    // Worked out once and given to both the traceability check and the request body, so the line
    // is checked for the same status it is saved with.
    const QString status = ArrivalLineEntry::targetStatus(m_confirmationMode, *m_entry.line());
    return checkTraceability(status)
        .then(this, [this, status](bool go) -> QFuture<void> {
            if (!go || !m_entry.line())
                return QtFuture::makeReadyFuture();
            // Built after the check, so that it includes the lot the forms may have put on the
            // line.
            const NewArrivalDetail body = m_entry.newBody(status, m_provider->headerId());
            beginBusy();
            return ArrivalService::createArrivalDetail(body)
                .then(this, [this](const ZavoResponseDTO<ArrivalDetail> &reply) -> QFuture<void> {
                    // A reply accepted as a change but holding no line is treated like a refusal:
                    // the input stays in the form.
                    const auto saved = changeMade(reply, this) ? reply.response : std::nullopt;
                    if (!saved)
                        return keepLineInForm();
                    return reloadDocument()
                        .then(this,
                              [this] {
                                  return m_controller.goToPage(m_controller.calculatePage(1, false));
                              })
                        .unwrap()
                        .then(this,
                              [this, saved = *saved] {
                                  // The loading dialog has to go before the label dialog and the
                                  // offers open. m_busy is off from here on, but m_saving still
                                  // holds back another save until the chain ends.
                                  endBusy();
                                  focusCode();
                                  return afterSaved(saved);
                              })
                        .unwrap()
                        .then(this, [this] { return offerProductRecordUpdates(); })
                        .unwrap()
                        .then(this, [this] {
                            resetCurrentOrderDetailSelection();
                            focusCode();
                        });
                })
                .unwrap();
        })
        .unwrap();
}

// Same checks as for a new line, but afterwards the view moves on to the next row instead of
// emptying the form for another entry.
QFuture<void> ArrivalProductView::updateCurrentOrderDetail()
{
    // F10 with the cursor still in a field saves what it holds.
    commitFocusedField();
    if (!m_entry.isComment() && !m_form->validate())
        return QtFuture::makeReadyFuture();
    if (refuseLineOfNothing())
        return QtFuture::makeReadyFuture();
    const QString status = ArrivalLineEntry::targetStatus(m_confirmationMode, *m_entry.line());
    return checkTraceability(status)
        .then(this, [this, status](bool go) -> QFuture<void> {
            if (!go || !m_entry.line())
                return QtFuture::makeReadyFuture();
            const UpdateArrivalDetail body = m_entry.updateBody(status);
            beginBusy();
            return ArrivalService::updateArrivalDetail(body)
                .then(this,
                      [this, sent = body.detailId](
                          const ZavoResponseDTO<ArrivalDetail> &reply) -> QFuture<void> {
                          // Another line answered is not this one saved (nor its lot's label to print).
                          const auto saved = changeMadeOn(sent, reply, this) ? reply.response
                                                                             : std::nullopt;
                          if (!saved)
                              return keepLineInForm();
                          return reloadDocument()
                              .then(this,
                                    [this, saved = *saved] {
                                        reloadLines();
                                        // Only the dialog is closed here, not the busy state as
                                        // endBusy() would do: m_busy stays set while the label and
                                        // the offers are open, so no save or delete can start on
                                        // this line.
                                        if (m_loadingTicket) {
                                            DialogHelper::hideLoadingDialog(m_loadingTicket);
                                            m_loadingTicket = 0;
                                        }
                                        return afterSaved(saved);
                                    })
                              .unwrap()
                              .then(this, [this] { return offerProductRecordUpdates(); })
                              .unwrap()
                              .then(this, [this] {
                                  // The list reload runs meanwhile: move on once it is there.
                                  const int next = m_selectedIndex.value_or(-1) + 1;
                                  // The row to go to is the selected one plus one: from row 2 to
                                  // row 3, and without a selection from -1 to row 0.
                                  m_busy = false;
                                  m_editing = false;
                                  // When no row could be selected, the selection is dropped and
                                  // the cursor returns to the product code, ready for a new line.
                                  if (!keyboardSelectOrderDetail(next)) {
                                      m_selectedIndex.reset();
                                      resetCurrentOrderDetailSelection();
                                      focusCode();
                                  }
                                  // Cleared again after the move, so whichever branch ran the view
                                  // ends out of editing and commitPendingEdit() reports success.
                                  m_editing = false;
                                  rebuild();
                              });
                      })
                .unwrap();
        })
        .unwrap();
}

// Common end of a create or update that did not go through. The entry is not touched, so the user
// can correct the line and save again.
QFuture<void> ArrivalProductView::keepLineInForm()
{
    endBusy();
    rebuild();
    return QtFuture::makeReadyFuture();
}

QFuture<void> ArrivalProductView::reloadDocument()
{
    // Without a reload callback the step counts as done and the rest of the save goes on.
    return m_callbacks.reload ? m_callbacks.reload() : QtFuture::makeReadyFuture();
}

QFuture<void> ArrivalProductView::afterSaved(const ArrivalDetail &saved)
{
    // The setting, the lot and the status are all required, and the last two are taken from the
    // server's reply rather than from the form.
    if (!m_provider->printLotLabel || !saved.lot || saved.status != u"C")
        return QtFuture::makeReadyFuture();
    // The number of boxes comes from the line still in the form: 3 boxes give 3, a line with no
    // box value gives 1.
    const double boxes = m_entry.line() && m_entry.line()->box ? *m_entry.line()->box : 1.0;
    const qint64 lotId = saved.lot->id;
    // A dialog function set on the view takes the place of the standard label page.
    if (m_labelDialog)
        return m_labelDialog(this, lotId, boxes);
    return ArrivalPrintLotLabelPage::showDialog(this, lotId, boxes);
}

QFuture<void> ArrivalProductView::offerProductRecordUpdates()
{
    if (!m_entry.line())
        return QtFuture::makeReadyFuture();
    const AppContext *context = AppContext::current();
    // With no current context the tax setting counts as off, and an alcohol is then compared
    // without its taxes.
    const bool taxIncluded = context && context->modules().alcoholBaseTariffTaxIncluded();
    return ArrivalRecordOffers::offerProductRecordUpdates(this, *m_provider, *m_entry.line(), taxIncluded)
        .then(this,
              [this](bool written) {
                  // The product's records show in the lines: read them again.
                  return written ? reloadLines() : QtFuture::makeReadyFuture();
              })
        .unwrap();
}

QFuture<void> ArrivalProductView::deleteCurrentLine()
{
    // A line with id 0 was never stored, so there is nothing to delete on the server.
    if (!m_entry.line() || !m_editing || m_selectionMode || m_busy || m_entry.line()->id == 0)
        return QtFuture::makeReadyFuture();
    // Copied before the question is asked, so the line deleted is the one the user was asked
    // about, whatever the entry holds by then.
    const qint64 id = m_entry.line()->id;
    return DialogHelper::confirm(this,
                                 tx("Are you sure you want to delete this line?",
                                    "Voulez-vous vraiment supprimer cette ligne ?"),
                                 QStringLiteral("Confirmation"))
        .then(this, [this, id](std::optional<bool> yes) -> QFuture<void> {
            // Closing the question without an answer counts as no.
            if (!yes.value_or(false))
                return QtFuture::makeReadyFuture();
            beginBusy();
            return ArrivalService::deleteArrivalDetail(id)
                .then(this, [this](const ZavoResponseDTO<bool> &reply) -> QFuture<void> {
                    if (!changeMade(reply, this)) {
                        // The line stays in the form when the deletion did not go through.
                        endBusy();
                        rebuild();
                        return QtFuture::makeReadyFuture();
                    }
                    const int page = m_controller.calculatePage(1, true);
                    endBusy();
                    resetCurrentOrderDetailSelection();
                    focusCode();
                    return m_controller.goToPage(page);
                })
                .unwrap();
        })
        .unwrap();
}

} // namespace zavo
