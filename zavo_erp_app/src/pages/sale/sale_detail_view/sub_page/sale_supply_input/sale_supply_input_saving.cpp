// How a supply-input entry ends: the line added, updated or deleted on the
// server, then its supply follow-up sent; or the entry dropped. The entry
// stays on screen until the server has stored the line, so that a refused or
// failed save can be corrected and sent again.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"

#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/provisioning/provisioning_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

namespace zavo {

namespace {

// Finished future for the guards that stop before any request, so that callers can chain on the
// result whether or not something was sent.
QFuture<void> savingDone()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

// Copies the entry into the body of a create request. updateLineBody() starts from this same copy,
// so a field added here reaches an update only if it is copied there too. Both m_currentLine and
// m_provider are dereferenced without a test: the save methods check them first. Quantities,
// discount and product id left empty go out as 0, empty labels and instructions as empty strings.
NewSaleDetail SaleSupplyInputView::newLineBody() const
{
    const SaleDetail &line = *m_currentLine;
    // Price entry and buy price are taken from one engine result, so the two values sent belong to
    // the same calculation.
    const SupplyInputPersistedPrices prices = m_engine.persistedPrices(line);
    NewSaleDetail body;
    body.headerId = m_provider->headerId();
    body.productId = line.productId.value_or(0);
    body.lotId = line.lotId;
    body.status = persistedStatus();
    body.label1 = line.label1.value_or(QString());
    body.label2 = line.label2.value_or(QString());
    body.preparationInstructions1 = line.preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = line.preparationInstructions2.value_or(QString());
    body.tare = 0;
    body.box = line.box.value_or(0);
    body.unit = line.unit.value_or(0);
    body.weight = line.weight.value_or(0);
    body.volume = line.volume.value_or(0);
    body.discount = line.discount.value_or(0);
    body.priceEntry = prices.priceEntry;
    body.purchasePrice = prices.purchasePrice;
    body.isFree = line.isFree;
    body.isNetWeightPrice = false;
    body.entryMode = QStringLiteral("UNIT");
    // Without an extension, supplier and origin keep the defaults of NewSaleDetail.
    if (line.detailExtension) {
        body.supplierId = line.detailExtension->supplierId;
        body.originId = line.detailExtension->originId;
    }
    return body;
}

UpdateSaleDetail SaleSupplyInputView::updateLineBody() const
{
    const NewSaleDetail fields = newLineBody();
    UpdateSaleDetail body;
    // An update is addressed by the id of the stored line, where a creation is addressed by its
    // header.
    body.detailId = m_currentLine->id;
    body.productId = fields.productId;
    body.lotId = fields.lotId;
    body.status = fields.status;
    body.label1 = fields.label1;
    body.label2 = fields.label2;
    body.preparationInstructions1 = fields.preparationInstructions1.value_or(QString());
    body.preparationInstructions2 = fields.preparationInstructions2.value_or(QString());
    body.box = fields.box;
    body.unit = fields.unit;
    body.weight = fields.weight;
    body.volume = fields.volume;
    body.priceEntry = fields.priceEntry;
    body.purchasePrice = fields.purchasePrice;
    body.discount = fields.discount;
    body.isFree = fields.isFree;
    body.entryMode = fields.entryMode;
    body.supplierId = fields.supplierId;
    body.originId = fields.originId;
    return body;
}

// Returns true when the save must stop. Both save methods test it last in their guard because it
// shows a message and moves the focus: a save already ruled out by a missing line or a closing
// dialog stays silent.
bool SaleSupplyInputView::refuseUnsellableMargin()
{
    if (m_engine.hasSellableMargin())
        return false;
    DialogHelper::showNotification(this,
                                   tx("The margin must be below 100 %.", "La marge doit être inférieure à 100 %."),
                                   ToastKind::error);
    focusKey(QStringLiteral("margin"));
    return true;
}

// Sends the follow-up of a line that already exists on the server, hence detailId. The outcome is
// read from m_trackingUnsaved and not from the returned line: an empty result can mean nothing to
// send as well as a refusal, and only the flag tells them apart.
QFuture<std::optional<ProvisioningLine>> SaleSupplyInputView::applySupplyTracking(qint64 detailId,
                                                                                  SupplyTrackingDraft tracking)
{
    const auto update = tracking.toUpdate(detailId);
    if (!update) {
        m_trackingUnsaved = false; // nothing differs from what is stored
        return QtFuture::makeReadyFuture(std::optional<ProvisioningLine>());
    }
    return ProvisioningService::updateLine(*update).then(this, [this](const ZavoResponseDTO<ProvisioningLine> &reply) {
        auto stored = changeAnswer(reply, this);
        // Refused values stay in the draft and go again with the next save.
        m_trackingUnsaved = !stored.has_value();
        return stored;
    });
}

// Creates the line first because the follow-up needs the id that the server gives it. The nested
// futures carry one bool to the last step: true closes the dialog, false leaves the entry on
// screen, either with no line stored or turned into an update by keepCreatedLine().
QFuture<void> SaleSupplyInputView::addCurrentOrderDetail()
{
    if (!m_currentLine || m_closing || !m_provider || refuseUnsellableMargin())
        return savingDone();
    const NewSaleDetail body = newLineBody();
    // Copied before the request, so the follow-up sent is the draft as it stood when saving began,
    // even if m_trackingDraft changes while the server answers.
    const SupplyTrackingDraft tracking = m_trackingDraft;
    showBusy(true);
    return SaleService::createSaleDetail(body)
        .then(this, [this, tracking](const ZavoResponseDTO<SaleDetail> &reply) -> QFuture<bool> {
            const auto stored = changeAnswer(reply, this);
            if (!stored)
                return QtFuture::makeReadyFuture(false);
            const qint64 lineId = stored->id;
            return applySupplyTracking(lineId, tracking).then(this, [this, lineId](const std::optional<ProvisioningLine> &) {
                if (!m_trackingUnsaved)
                    return true;
                keepCreatedLine(lineId);
                return false;
            });
        })
        .unwrap()
        .then(this, [this](bool done) {
            showBusy(false);
            if (done)
                pop(QStringLiteral("CREATE"), true);
        });
}

// The line is stored but its follow-up was refused: the entry goes on as the
// update of that line, its status, team and comment shown "not saved" on
// their card, and sent with the next save.
void SaleSupplyInputView::keepCreatedLine(qint64 lineId)
{
    if (!m_currentLine)
        return;
    // With the id set and m_isNew false, updateLineBody() addresses the stored line,
    // deleteCurrentOrderDetail() accepts it, and cancel() closes the dialog instead of clearing
    // the entry. Going through addCurrentOrderDetail() again would create a second line.
    m_currentLine->id = lineId;
    m_isNew = false;
    m_buttons.value(QStringLiteral("add"))->setText(tx("Update", "Modifier"));
    refresh();
}

// Stores the line, then its follow-up, and closes only when both went through. If just the
// follow-up was refused, the next save sends the line again along with it.
QFuture<void> SaleSupplyInputView::updateCurrentOrderDetail()
{
    if (!m_currentLine || m_closing || !m_provider || refuseUnsellableMargin())
        return savingDone();
    const UpdateSaleDetail body = updateLineBody();
    const qint64 lineId = m_currentLine->id;
    const SupplyTrackingDraft tracking = m_trackingDraft;
    showBusy(true);
    return SaleService::updateSaleDetail(body)
        .then(this, [this, lineId, tracking](const ZavoResponseDTO<SaleDetail> &reply) -> QFuture<bool> {
            const auto stored = changeAnswer(reply, this);
            if (!stored)
                return QtFuture::makeReadyFuture(false);
            // A follow-up refused again keeps the editor open on its "not saved" card.
            return applySupplyTracking(lineId, tracking).then(this, [this](const std::optional<ProvisioningLine> &) {
                return !m_trackingUnsaved;
            });
        })
        .unwrap()
        .then(this, [this](bool stored) -> QFuture<void> {
            // The busy state ends on success and failure alike, and before the success message;
            // pop() waits for the future of that message.
            showBusy(false);
            refresh();
            // Stored under a page gone: the dialog is closing, with nothing to tell.
            if (!stored || !m_provider)
                return savingDone();
            return DialogHelper::success(this, tx("Update successful.", "Mise à jour réussie."), tx("Success", "Succès"))
                .then(this, [this] { pop(QStringLiteral("UPDATE"), false); });
        })
        .unwrap();
}

// A line still marked new has nothing stored to delete and is left to cancel().
QFuture<void> SaleSupplyInputView::deleteCurrentOrderDetail()
{
    if (!m_currentLine || m_isNew || m_closing || !m_provider)
        return savingDone();
    // Read before the question is asked, so the line deleted is the one the user was asked about.
    const qint64 lineId = m_currentLine->id;
    return DialogHelper::confirm(this,
                                 tx("Do you want to delete this line?", "Voulez-vous supprimer cette ligne ?"),
                                 tx("Deletion", "Suppression"))
        .then(this, [this, lineId](std::optional<bool> answer) -> QFuture<void> {
            // The answer is optional: comparing it with true stops on an empty answer as well as
            // on false.
            if (answer != true)
                return savingDone();
            showBusy(true);
            return SaleService::deleteSaleDetail(lineId).then(this, [this](const ZavoResponseDTO<bool> &reply) {
                showBusy(false);
                const auto deleted = changeAnswer(reply, this);
                // Three outcomes: true closes the dialog, false is an answer that deleted nothing
                // and gets its own message, and an empty value adds nothing here, since
                // changeAnswer() already had the reply.
                if (deleted == true)
                    pop(QStringLiteral("DELETE"), false);
                else if (deleted)
                    DialogHelper::showNotification(this,
                                                   tx("The line was not deleted.", "La ligne n'a pas été supprimée."),
                                                   ToastKind::error);
            });
        })
        .unwrap();
}

// For a new line this works in two steps: the first call drops the entry and goes back to the code
// field, and a call with no current line closes the dialog. An existing line closes at once, its
// edits unsent.
void SaleSupplyInputView::cancel()
{
    // Nothing entered yet: there is nothing to give up but the dialog.
    if (!m_isNew || !m_currentLine) {
        pop(QString(), false);
        return;
    }
    resetCurrentOrderDetailSelection();
    focusKey(QStringLiteral("code"));
}

} // namespace zavo
