// Entering a code and saving the line: the product look-up, adding, updating, resetting
// and deleting the current order detail, and telling why a save was refused.
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"

#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "notifier/app_context.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "notifier/settings_provider.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/document_editor/document_warehouses.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An already finished future for the early exits, so callers can chain on a refused action just as
// on one that ran.
QFuture<void> saleLineSaveDone()
{
    return QtFuture::makeReadyFuture();
}

// The same for the steps that answer yes or no.
QFuture<bool> saleLineSaveAnswer(bool value)
{
    return QtFuture::makeReadyFuture(value);
}

} // namespace

// ---- code entry and saving ---------------------------------------------------------
// The saving flag keeps a second look-up or save from starting while one runs.
// A refused save keeps the line open with what was entered; only a save that
// took re-reads the document and the lines.
QFuture<bool> SaleProductView::onCodeSelection(const QString &code)
{
    // True here means that no product selector should open, not that the code was accepted: a
    // look-up or save is already running.
    if (m_saving)
        return saleLineSaveAnswer(true);
    // The trimmed text serves the local checks only. For a code typed as " A12 ", the comparison
    // sees "A12", while the request below carries the blanks.
    const QString trimmed = code.trimmed();
    // The open line already holds this product, so leaving the field without a change doesn't look
    // it up again or replace the editor.
    if (m_editor && trimmed == m_editor->detail().productCode)
        return saleLineSaveAnswer(true);
    if (trimmed.isEmpty())
        return saleLineSaveAnswer(false);
    // A leading asterisk starts a comment line, which needs no product and so no request.
    if (trimmed.startsWith(QLatin1Char('*'))) {
        startCommentLine(trimmed);
        return saleLineSaveAnswer(true);
    }
    // Stays set through the product and the pricing requests. Each way out of the two has to go
    // through finishSaving(), or the view would go on refusing selections and saves.
    m_saving = true;
    m_loadingTicket = DialogHelper::showLoadingDialog(this);
    rebuild();
    // The code goes as typed: the server decides what its blanks mean.
    return ProductService::getProduct(code)
        .then(this,
              [this](const ZavoResponseDTO<Product> &reply) -> QFuture<bool> {
                  // A code the server could not look up stays typed for Enter to ask
                  // again: answered as taken, so that no product list opens over it.
                  const bool unread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
                  const auto product = ApiHelpers::readResponse(reply, this, false, true).result();
                  // A request that worked but gave no product answers false, and the panel then
                  // opens its selector with the code. A failed request answers true.
                  if (!product) {
                      finishSaving(false);
                      return saleLineSaveAnswer(unread);
                  }
                  return attachLookedUpProduct(*product);
              })
        .unwrap();
}

// Opens a comment line in place of the current one. m_comment makes formAccepts() skip the panel's
// validation for it; keyboardSelect() and the reset set the flag anew for the next line.
void SaleProductView::startCommentLine(const QString &code)
{
    m_comment = true;
    replaceEditor(newEditor());
    m_editor->startComment(code);
    m_modifying = true;
    rebuild();
    afterFrame([this] { focusField(m_fields.label1); });
}

// Second half of the look-up: reads the pricing and builds a line for the product. It answers true
// in each case, as the product was found and a selector would be of no use, even when the pricing
// is missing or the editor refuses.
QFuture<bool> SaleProductView::attachLookedUpProduct(const Product &product)
{
    return sale_line_reads::readPricing(this, *m_provider, product)
        .then(this, [this, product](const sale_line_reads::PricingAnswer &answer) {
            const auto &pricing = answer.pricing;
            if (!pricing) {
                finishSaving(false);
                return true;
            }
            // Built aside and installed only once the product is attached. After a refusal the
            // line that was open before is still there, untouched.
            auto editor = newEditor();
            if (const auto refusal
                = editor->attachProduct(product, pricing->tariffLine, pricing->lastPrice)) {
                finishSaving(false);
                DialogHelper::showNotification(this, *refusal, ToastKind::error);
                return true;
            }
            replaceEditor(std::move(editor));
            m_comment = false;
            m_modifying = true;
            // Ends the look-up only after the new editor is in place, so the rebuild inside gives
            // the panel that editor. False leaves the modification just started running.
            finishSaving(false);
            // Only products without batch management get the inventory date check here. The date
            // comes from the first stock entry of the line's own warehouse; if none matches, the
            // check receives no date.
            if (!product.batchManagement) {
                std::optional<ZavoDateTime> inventory;
                for (const Stock &stock : product.stocks.value_or(QList<Stock>()))
                    if (stock.warehouseId == m_editor->detail().warehouseId) {
                        inventory = stock.lastInventoryDate;
                        break;
                    }
                const auto &document = m_provider->object();
                ArrivalFunctionHelper::warnCheckLastInventoryDate(
                    this, inventory, document ? document->deliveryDate : std::nullopt);
            }
            afterFrame([this] { focusField(m_fields.label1); });
            return true;
        });
}

// Hides the overlay of the running operation and lets the next one start.
void SaleProductView::finishSaving(bool endModification)
{
    // The ticket is zeroed as it is handed over, so neither a second call nor the destructor hides
    // the same overlay again. Operations that never showed one have ticket 0 and skip this.
    if (m_loadingTicket)
        DialogHelper::hideLoadingDialog(std::exchange(m_loadingTicket, 0));
    m_saving = false;
    if (endModification)
        m_modifying = false;
    rebuild();
}

// One message per refusal: the server's error as every request reports it
// (an expired session and maintenance have their own reactions), or the
// editor's own text for a line it would not send.
void SaleProductView::showSaveFailure(const LineSaveResult &result)
{
    if (result.error) {
        // The error is wrapped in an otherwise empty answer, only so that readResponse can report
        // it like that of a direct request.
        ZavoResponseDTO<bool> refusal;
        refusal.error = result.error;
        ApiHelpers::readResponse(refusal, this, false, true);
        return;
    }
    // A refusal without text stays silent.
    if (result.message && !result.message->isEmpty())
        DialogHelper::showNotification(this, *result.message, ToastKind::error);
}

bool SaleProductView::formAccepts()
{
    // Comment lines skip the panel's validation, which isn't even run for them.
    return m_comment || m_panel->validate();
}

// Answers true when the line must not be saved, after the reason has been shown and the focus sent
// to the field concerned. With no editor it answers false, so callers have to test m_editor again
// themselves.
QFuture<bool> SaleProductView::blockIfInvalid()
{
    const auto error = m_editor ? SaleFunctionHelper::firstBlockingError(m_editor->validate())
                                : std::nullopt;
    if (!error)
        return saleLineSaveAnswer(false);
    LineField *field = m_editor->fieldInError(*error);
    return SaleFunctionHelper::showBlockingError(this, *error, m_editor->quantityRefusal(*error))
        .then(this, [this, field] {
            afterFrame([this, field] {
                // The line can be closed between the message and this deferred call, hence the
                // second look at the editor.
                if (field && m_editor)
                    focusField(*field);
            });
            return true;
        });
}

QFuture<void> SaleProductView::saveCurrentLine()
{
    // A line with id 0 is added and any other is updated. With no line open the add path is taken,
    // and it returns at once.
    return isNewOrderDetail() ? addCurrentOrderDetail() : updateCurrentOrderDetail();
}

// Saves a new line, re-reads the document, goes to the last page and clears the panel for the next
// code. A failed or cancelled save ends in finishSaving(false), which keeps the line open.
QFuture<void> SaleProductView::addCurrentOrderDetail()
{
    if (!m_editor || m_saving || !formAccepts())
        return saleLineSaveDone();
    // F10 saves without leaving the field being typed in, so its text has to reach the editor
    // before the line is checked.
    m_editor->commitFocusedField();
    return blockIfInvalid()
        .then(this,
              [this](bool blocked) -> QFuture<void> {
                  // The check may have waited for the user, and meanwhile the line can have been
                  // closed or another save started. The conditions are therefore tested again.
                  if (blocked || !m_editor || m_saving)
                      return saleLineSaveDone();
                  m_saving = true;
                  rebuild();
                  m_loadingTicket = DialogHelper::showLoadingDialog(this);
                  return m_editor->save()
                      .then(this,
                            [this](const LineSaveResult &result) -> QFuture<void> {
                                if (result.status == LineSaveStatus::failed) {
                                    finishSaving(false);
                                    showSaveFailure(result);
                                    return saleLineSaveDone();
                                }
                                // The document is read again before the list moves, so the page
                                // change starts only after the reload has finished. With six lines
                                // per page, a thirteenth line is found on page 3.
                                QFuture<void> document = m_callbacks.reload ? m_callbacks.reload()
                                                                            : saleLineSaveDone();
                                return document
                                    .then(this,
                                          [this] {
                                              // The page that now holds the new last line.
                                              return m_controller.goToPage(
                                                  m_controller.calculatePage(1, false));
                                          })
                                    .unwrap()
                                    .then(this, [this] {
                                        resetCurrentOrderDetailSelection();
                                        m_currentRowIndex.reset();
                                        finishSaving(true);
                                        // Comes last because the reset above gives the focus to
                                        // the view.
                                        focusField(m_fields.code);
                                    });
                            })
                      .unwrap()
                      .onCanceled(this, [this] { finishSaving(false); });
              })
        .unwrap();
}

// Saves a line that already exists. Normally that is one save; when a total back-order needs the
// line reset first, the chain is reset, reload, select again, then save.
QFuture<void> SaleProductView::updateCurrentOrderDetail()
{
    if (!canAddOrModify() || m_saving || !formAccepts())
        return saleLineSaveDone();
    m_editor->commitFocusedField();
    return blockIfInvalid()
        .then(this,
              [this](bool blocked) -> QFuture<void> {
                  if (blocked || !canAddOrModify() || m_saving)
                      return saleLineSaveDone();
                  // Asked before anything is sent, as the answer decides between the two paths. A
                  // true answer has to imply a pending remainder, since it is dereferenced below.
                  const bool resetFirst = m_editor->needsResetBeforeTotal();
                  m_saving = true;
                  rebuild();
                  m_loadingTicket = DialogHelper::showLoadingDialog(this);
                  if (!resetFirst)
                      return saveThenUpdate();
                  // A total back-order replaces what the line holds: the line is
                  // reset on the server first, then saved with a new remainder.
                  const SaleRemainder kept = *m_editor->pendingRemainder;
                  return SaleService::resetDetail(m_editor->detail().id)
                      .then(this,
                            [this, kept](const ZavoResponseDTO<SaleDetail> &reply) -> QFuture<void> {
                                // A refused reset stops the chain before the save, and the line
                                // stays open with its entries.
                                if (!changeMade(reply, this)) {
                                    finishSaving(false);
                                    return saleLineSaveDone();
                                }
                                return m_controller.reload()
                                    .then(this,
                                          [this, kept]() -> QFuture<void> {
                                              // Remembered because selecting the row closes the
                                              // old editor, which clears the flag.
                                              const bool modifying = m_modifying;
                                              // keyboardSelect() refuses while a save runs, so the
                                              // flag is lifted just for this call and set again
                                              // right after it.
                                              m_saving = false; // selecting is no second save
                                              const bool selected
                                                  = keyboardSelect(m_currentRowIndex.value_or(0));
                                              m_saving = true;
                                              // The row can be missing from the page that was read
                                              // again. There is then no line to save to, and the
                                              // operation ends without the second save.
                                              if (!selected || !m_editor) {
                                                  finishSaving(true);
                                                  return saleLineSaveDone();
                                              }
                                              m_modifying = modifying;
                                              SaleRemainder remainder;
                                              // The fresh editor starts without the remainder, so
                                              // it is set up again as a new one: the action is
                                              // CREATE and the volume 0, while the type, motif,
                                              // quantities and total flag come from the copy.
                                              remainder.action = QStringLiteral("CREATE");
                                              remainder.detailId = kept.detailId;
                                              remainder.remainderTypeId = kept.remainderTypeId;
                                              remainder.motif = kept.motif;
                                              remainder.tare = kept.tare;
                                              remainder.box = kept.box;
                                              remainder.unit = kept.unit;
                                              remainder.weight = kept.weight;
                                              remainder.isTotal = kept.isTotal;
                                              remainder.volume = 0;
                                              m_editor->pendingRemainder = remainder;
                                              return saveThenUpdate();
                                          })
                                    .unwrap();
                            })
                      .unwrap();
              })
        .unwrap();
}

// Last step of both update paths. It expects an open editor and m_saving already set by the
// caller, and it leaves clearing the flag to finishSaving() or afterUpdate().
QFuture<void> SaleProductView::saveThenUpdate()
{
    return m_editor->save()
        .then(this,
              [this](const LineSaveResult &result) -> QFuture<void> {
                  if (result.status == LineSaveStatus::failed) {
                      // The line stays open with what was entered.
                      finishSaving(false);
                      showSaveFailure(result);
                      return saleLineSaveDone();
                  }
                  return afterUpdate();
              })
        .unwrap()
        .onCanceled(this, [this] { finishSaving(false); });
}

QFuture<void> SaleProductView::afterUpdate()
{
    // Both re-reads start at once. The continuation waits for the document and then for the lines,
    // so the next row is picked from the new page.
    QFuture<void> lines = m_controller.reload();
    QFuture<void> document = m_callbacks.reload ? m_callbacks.reload() : saleLineSaveDone();
    return document.then(this, [lines] { return lines; })
        .unwrap()
        .then(this, [this] {
            // After row 2 comes row 3. After row 5, the last of a full page of six, index 6 is
            // refused and the view returns to code entry. Without a current row, -1 + 1 gives the
            // first one.
            const int next = m_currentRowIndex.value_or(-1) + 1;
            m_saving = false; // the selection below is part of this save
            if (!keyboardSelect(next)) {
                resetCurrentOrderDetailSelection();
                m_currentRowIndex.reset();
                focusField(m_fields.code);
            }
            m_saving = true;
            // Hides the overlay and clears the flag. True leaves the next line read-only, so
            // moving on doesn't start a modification.
            finishSaving(true);
        });
}

QFuture<void> SaleProductView::resetCurrentLine()
{
    if (!canAddOrModify() || m_saving)
        return saleLineSaveDone();
    // Set before the confirmation is shown, so no save or other selection can start on the line
    // while the user decides.
    m_saving = true;
    rebuild();
    return SaleFunctionHelper::confirmAndResetDetail(this, m_editor->detail())
        .then(this, [this](bool reset) -> QFuture<void> {
            if (!reset) {
                finishSaving(false);
                return saleLineSaveDone();
            }
            // The document re-read starts alongside that of the lines, and the row is opened only
            // when both are done.
            QFuture<void> document = m_callbacks.reload ? m_callbacks.reload() : saleLineSaveDone();
            return m_controller.reload()
                .then(this, [document] { return document; })
                .unwrap()
                .then(this, [this] {
                    m_saving = false;
                    // The row at the same index is opened again to show the values after the
                    // reset. If the page no longer has it, the view goes back to code entry.
                    if (!keyboardSelect(m_currentRowIndex.value_or(0))) {
                        resetCurrentOrderDetailSelection();
                        m_currentRowIndex.reset();
                        focusField(m_fields.code);
                    }
                    finishSaving(true);
                });
        })
        .unwrap();
}

// Deletes the open line after a confirmation. A refusal keeps the line open and still under
// modification; otherwise the view ends up ready for the next code, with no current row.
QFuture<void> SaleProductView::deleteCurrentLine()
{
    if (!canAddOrModify() || m_saving)
        return saleLineSaveDone();
    m_saving = true;
    rebuild();
    return SaleFunctionHelper::confirmAndDeleteDetail(this, m_editor->detail().id)
        .then(this, [this](bool deleted) -> QFuture<void> {
            if (!deleted) {
                finishSaving(false);
                return saleLineSaveDone();
            }
            // The page holding the last line once this one is gone.
            return m_controller.goToPage(m_controller.calculatePage(1, true)).then(this, [this] {
                resetCurrentOrderDetailSelection();
                m_currentRowIndex.reset();
                finishSaving(true);
                // After the reset and the rebuild, as the reset moves the focus to the view.
                focusField(m_fields.code);
            });
        })
        .unwrap();
}

} // namespace zavo
