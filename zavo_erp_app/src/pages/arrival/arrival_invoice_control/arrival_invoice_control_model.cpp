/*
 * Drives the control of supplier delivery notes before they are posted as one invoice. A supplier
 * or period change reloads the notes, a selection change schedules a preview after a short delay,
 * and the preview fills the breakdown and VAT rows that the user may then edit. Requests are
 * asynchronous, so late answers are recognised by a request number, a copy of the selection or the
 * date asked for, and then ignored. Views follow through changed() for values and rowsReset() for
 * replaced rows. post() sends the selection with the rows as they stand, then reloads the notes.
 */
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"

#include "core/client_clock.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "l10n/tx.h"
#include "services/arrival/arrival_service.h"
#include "services/tax/vat_service.h"

#include <QTimer>

#include <memory>

namespace zavo {

using namespace invoice_control;

namespace {

ZavoDateTime invoiceControlDay(const QDate &date)
{
    return ZavoDateTime::local(date.year(), date.month(), date.day());
}

// An absent date stays absent instead of turning into some default day, so a period may be open at
// either end.
std::optional<ZavoDateTime> invoiceControlDay(const std::optional<QDate> &date)
{
    if (!date)
        return std::nullopt;
    return invoiceControlDay(*date);
}

// Order does not matter: {3, 7} equals {7, 3}, which happens when a note is deselected and
// selected again. Equal sizes plus containment is enough as long as an id occurs once in a list.
bool sameSelection(const QList<qint64> &left, const QList<qint64> &right)
{
    if (left.size() != right.size())
        return false;
    for (const qint64 id : left)
        if (!right.contains(id))
            return false;
    return true;
}

template<class T>
QFuture<T> readyInvoiceControlFuture(T value)
{
    return QtFuture::makeReadyFuture(std::move(value));
}

QFuture<void> readyInvoiceControlVoid()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

ArrivalInvoiceControlModel::ArrivalInvoiceControlModel(QWidget *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_previewTimer(new QTimer(this))
{
    const QDate today = ClientClock::today();
    m_startDate = QDate(today.year(), today.month(), 1);
    m_endDate = today;
    m_invoiceDate = today;
    // Single shot, so a burst of selection changes that keeps restarting the timer ends in one
    // request.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(300);
    connect(m_previewTimer, &QTimer::timeout, this, &ArrivalInvoiceControlModel::loadPreview);
    // The methods call the prompts without testing whether they are set, so each gets a default
    // here: confirmations agree, choices return nothing and messages are swallowed.
    m_prompts.confirmDiscardEdits = [] { return readyInvoiceControlFuture(true); };
    m_prompts.confirmModify = [] { return readyInvoiceControlFuture(true); };
    m_prompts.confirmPosting = [] { return readyInvoiceControlFuture(true); };
    m_prompts.productAppliance = [](const QSet<qint64> &) {
        return readyInvoiceControlFuture(std::optional<ValueItem>());
    };
    m_prompts.account = [] { return readyInvoiceControlFuture(std::optional<ValueItem>()); };
    m_prompts.error = m_prompts.warning = m_prompts.success = [](const QString &) {};
}

ArrivalInvoiceControlModel::~ArrivalInvoiceControlModel() = default;

void ArrivalInvoiceControlModel::setPreviewDelay(int milliseconds)
{
    m_previewTimer->setInterval(milliseconds);
}

// ---- filter ----

void ArrivalInvoiceControlModel::setSupplier(const std::optional<Supplier> &supplier)
{
    // Suppliers are compared by id, so setting the same one again, even with other fields changed,
    // keeps the selection and the edits.
    if ((!supplier && !m_supplier) || (supplier && m_supplier && supplier->id == m_supplier->id))
        return;
    m_supplier = supplier;
    m_notes.clear();
    m_notesUnread = false;
    m_selectedIds.clear();
    m_editMode = false;
    // An answer still in flight is for the previous supplier.
    ++m_notesRequest;
    m_loadingNotes = false;
    // Without a supplier nothing will be loaded, so the empty selection is used to clear the
    // preview at once; otherwise loadNotes does that when its answer arrives.
    emit changed();
    if (!m_supplier)
        schedulePreview();
    else
        loadNotes();
}

void ArrivalInvoiceControlModel::setStartDate(std::optional<QDate> date)
{
    if (date == m_startDate)
        return;
    // Without a supplier the new date is just kept, since loadNotes returns at once, and it
    // applies when a supplier is chosen.
    m_startDate = date;
    emit changed();
    loadNotes();
}

void ArrivalInvoiceControlModel::setEndDate(std::optional<QDate> date)
{
    if (date == m_endDate)
        return;
    m_endDate = date;
    emit changed();
    loadNotes();
}

void ArrivalInvoiceControlModel::setSearchText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_searchText)
        return;
    // The search works on the notes already loaded: no request is made, and selected notes hidden
    // by the text stay selected.
    m_searchText = trimmed;
    emit changed();
}

void ArrivalInvoiceControlModel::setGroupByDueDate(bool group)
{
    if (group == m_groupByDueDate)
        return;
    m_groupByDueDate = group;
    emit changed();
}

// ---- notes and selection ----

QList<ArrivalDeliveryNoteToInvoice> ArrivalInvoiceControlModel::filteredNotes() const
{
    if (m_searchText.isEmpty())
        return m_notes;
    // Header and order reference ignore case, and the number matches on any run of its digits:
    // "12" finds 4120.
    const QString t = m_searchText.toLower();
    QList<ArrivalDeliveryNoteToInvoice> kept;
    for (const auto &note : m_notes)
        if (note.header.toLower().contains(t) || QString::number(note.headerChrono).contains(t)
            || note.orderReference.toLower().contains(t))
            kept.append(note);
    return kept;
}

// Goes through the full list rather than the filtered one, so notes hidden by the search are
// included, in list order and not in the order of selection.
QList<ArrivalDeliveryNoteToInvoice> ArrivalInvoiceControlModel::selectedNotes() const
{
    QList<ArrivalDeliveryNoteToInvoice> selected;
    for (const auto &note : m_notes)
        if (m_selectedIds.contains(note.id))
            selected.append(note);
    return selected;
}

QFuture<void> ArrivalInvoiceControlModel::loadNotes()
{
    if (!m_supplier)
        return readyInvoiceControlVoid();
    // Each load takes a new number and its answer compares it with the latest: if load 5 starts
    // before load 4 answers, answer 4 is dropped whole and leaves the loading flag to answer 5.
    const quint64 request = ++m_notesRequest;
    m_loadingNotes = true;
    emit changed();
    ArrivalToInvoiceFilter filter;
    filter.supplierId = m_supplier->id;
    filter.deliveryDateFrom = invoiceControlDay(m_startDate);
    filter.deliveryDateTo = invoiceControlDay(m_endDate);
    return ArrivalService::getDeliveryNotesToInvoice(filter).then(
        this, [this, request](const ZavoResponseDTO<QList<ArrivalDeliveryNoteToInvoice>> &reply) {
            // Only the answer to the latest request, i.e. for the supplier and
            // period shown now, may fill the list.
            if (request != m_notesRequest)
                return;
            const auto notes = ApiHelpers::readResponse(reply, m_context, false, true).result();
            m_notes = notes.value_or(QList<ArrivalDeliveryNoteToInvoice>());
            // A failed read also leaves the list empty; this flag tells it apart from a period
            // that has no notes.
            m_notesUnread = ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed;
            m_loadingNotes = false;
            // The new list may lack notes that were selected, so the selection starts over.
            // schedulePreview below then finds it empty and clears the preview and its rows.
            m_selectedIds.clear();
            m_editMode = false;
            emit changed();
            schedulePreview();
        });
}

// toggleNote, toggleGroup and selectAll pass through here first, because a changed selection
// brings a new preview whose rows replace the edited ones. Without edits it agrees at once.
QFuture<bool> ArrivalInvoiceControlModel::confirmDiscard()
{
    if (!manuallyModified())
        return readyInvoiceControlFuture(true);
    return m_prompts.confirmDiscardEdits();
}

QFuture<void> ArrivalInvoiceControlModel::toggleNote(qint64 id)
{
    return confirmDiscard().then(this, [this, id](bool go) {
        if (!go)
            return;
        m_editMode = false;
        // removeOne reports whether the id was there, so one call both deselects a selected note
        // and reveals that it has to be added.
        if (!m_selectedIds.removeOne(id))
            m_selectedIds.append(id);
        emit changed();
        schedulePreview();
    });
}

QFuture<void> ArrivalInvoiceControlModel::toggleGroup(const QList<qint64> &ids)
{
    return confirmDiscard().then(this, [this, ids](bool go) {
        if (!go)
            return;
        // A partly selected group is completed first and emptied on the next call: with ids 1 and
        // 2 and only 1 selected, the selection becomes {1, 2}, then neither.
        bool all = true;
        for (const qint64 id : ids)
            all = all && m_selectedIds.contains(id);
        m_editMode = false;
        for (const qint64 id : ids) {
            if (all)
                m_selectedIds.removeOne(id);
            else if (!m_selectedIds.contains(id))
                m_selectedIds.append(id);
        }
        emit changed();
        schedulePreview();
    });
}

QFuture<void> ArrivalInvoiceControlModel::selectAll(bool select)
{
    return confirmDiscard().then(this, [this, select](bool go) {
        if (!go)
            return;
        m_editMode = false;
        // The selection is replaced, not extended: notes selected earlier but hidden by the
        // current search drop out.
        m_selectedIds.clear();
        if (select)
            for (const auto &note : filteredNotes())
                m_selectedIds.append(note.id);
        emit changed();
        schedulePreview();
    });
}

// ---- preview ----

bool ArrivalInvoiceControlModel::previewPending() const
{
    // Covers the delay before the request; once the timer has fired, m_loadingPreview takes over.
    // Posting has to check both.
    return m_previewTimer->isActive();
}

// Also ends the loading state and gives back the hold, because the answer to a request still
// running will no longer match the selection and would do neither.
void ArrivalInvoiceControlModel::clearPreview()
{
    m_preview.reset();
    m_loadingPreview = false;
    m_previewHold.release();
    replaceRows({}, {});
}

void ArrivalInvoiceControlModel::schedulePreview()
{
    // Restarting the delay merges quick clicks: with 300 ms, changes at 0, 100 and 200 ms lead to
    // one request at 500 ms. An empty selection skips the delay, so no outdated rows stay on
    // screen.
    m_previewTimer->stop();
    if (m_selectedIds.isEmpty()) {
        clearPreview();
        return;
    }
    m_previewTimer->start();
    // Held from the first change until the matching preview arrives or the preview is cleared. An
    // answer for an older selection leaves it in place.
    m_previewHold = TypeAhead::hold();
}

void ArrivalInvoiceControlModel::loadPreview()
{
    m_loadingPreview = true;
    emit changed();
    // The copy goes with the request, as m_selectedIds can change before the answer, which is then
    // compared with it.
    const QList<qint64> snapshot = m_selectedIds;
    ArrivalInvoicePreviewParameters parameters{snapshot, invoiceControlDay(m_invoiceDate)};
    ArrivalService::previewArrivalInvoice(parameters)
        .then(this, [this, snapshot](const ZavoResponseDTO<ArrivalInvoicePreview> &reply) {
            if (!sameSelection(snapshot, m_selectedIds))
                return; // the newer selection's own request brings its preview
            const auto preview = ApiHelpers::readResponse(reply, m_context, false, true).result();
            if (!preview) {
                // The lines on screen may belong to another selection: nothing
                // stays that posting could send for this one.
                clearPreview();
                return;
            }
            m_loadingPreview = false;
            m_previewHold.release();
            m_preview = *preview;
            // The due date of the preview replaces the one in the field, including one set by
            // hand.
            m_dueDate = preview->dueDate.localDate();
            replaceRows(breakdownRowsOf(m_preview), vatRowsOf(m_preview));
        });
}

// The lists are taken by value, so callers can pass m_breakdown or m_vat back in to keep that
// table: the copy exists before the member is overwritten. rowsReset goes out after both lists are
// in place, so a listener never sees one new and one old.
void ArrivalInvoiceControlModel::replaceRows(QList<BreakdownRow> breakdown, QList<VatRow> vat)
{
    m_breakdown = std::move(breakdown);
    m_vat = std::move(vat);
    emit rowsReset();
    emit changed();
}

// Drops the edits of this table by deriving it from the preview again; the VAT rows keep theirs.
// rebuildVatRows does the reverse.
void ArrivalInvoiceControlModel::rebuildBreakdownRows()
{
    replaceRows(breakdownRowsOf(m_preview), m_vat);
}

void ArrivalInvoiceControlModel::rebuildVatRows()
{
    replaceRows(m_breakdown, vatRowsOf(m_preview));
}

QFuture<bool> ArrivalInvoiceControlModel::loadVatRates()
{
    VatRateFilter filter;
    filter.page = 0;
    filter.take = -1;
    return VatService::getVATRates(filter)
        .then(this, [this](const ZavoResponseDTO<ZavoList<VatRate>> &reply) {
            const auto rates = ApiHelpers::readResponse(reply, m_context).result();
            // A failed read keeps the rates loaded before. The result tells whether the read
            // succeeded, so an empty list that was read properly still gives true.
            if (rates)
                m_vatRates = rates->dataList;
            return rates.has_value();
        });
}

// Rates that could not be read are not a folder without any: they are read
// again, and while they stay unread no regime is asked, the failure is told.
QFuture<bool> ArrivalInvoiceControlModel::vatRatesRead()
{
    // Rates are read once and then reused; an empty list is asked for again at the next call.
    if (!m_vatRates.isEmpty())
        return readyInvoiceControlFuture(true);
    return loadVatRates().then(this, [this](bool read) {
        if (!read)
            m_prompts.error(tx("The VAT rates could not be read: no rate can be given to the line.",
                               "Les taux de TVA n'ont pas pu être lus : aucun taux ne peut être "
                               "donné à la ligne."));
        return read;
    });
}

QFuture<void> ArrivalInvoiceControlModel::modify()
{
    return m_prompts.confirmModify().then(this, [this](bool go) {
        if (!go)
            return;
        m_editMode = true;
        emit rowsReset();
        emit changed();
    });
}

bool ArrivalInvoiceControlModel::breakdownEdited() const
{
    return invoice_control::breakdownEdited(m_breakdown, m_preview);
}

bool ArrivalInvoiceControlModel::vatEdited() const
{
    return invoice_control::vatEdited(m_vat, m_preview);
}

Totals ArrivalInvoiceControlModel::totals() const
{
    return totalsOf(m_breakdown, m_vat, m_preview ? m_preview->amountDeposit : 0);
}

// The sums go through withinHalfCent rather than ==, because decimal amounts added as doubles
// drift: 0.1 + 0.2 is not exactly 0.3. canPost refuses while this is false, whereas it does not
// look at breakdownMatchesTotal.
bool ArrivalInvoiceControlModel::vatBaseMatchesBreakdown() const
{
    const Totals t = totals();
    return withinHalfCent(t.vatBase, t.taxedBase());
}

bool ArrivalInvoiceControlModel::breakdownMatchesTotal() const
{
    return withinHalfCent(totals().breakdown, m_preview ? m_preview->amountExcludingTax : 0);
}

QSet<int> ArrivalInvoiceControlModel::duplicateVatRows() const
{
    return invoice_control::duplicateVatRows(m_vat);
}

QString ArrivalInvoiceControlModel::productApplianceCode(qint64 vatRateId) const
{
    for (const VatRate &rate : m_vatRates)
        if (rate.id == vatRateId)
            return rate.productAppliance ? rate.productAppliance->code : QString();
    return {};
}

QString ArrivalInvoiceControlModel::productApplianceLabel(qint64 vatRateId) const
{
    for (const VatRate &rate : m_vatRates) {
        if (rate.id != vatRateId || !rate.productAppliance)
            continue;
        const auto &appliance = *rate.productAppliance;
        // Code "A" with name "Standard" gives "A - Standard"; without a name the code stands
        // alone. An unknown rate, or one without an appliance, gives an empty text.
        return appliance.name.isEmpty() ? appliance.code : appliance.code + QStringLiteral(" - ") + appliance.name;
    }
    return {};
}

qint64 ArrivalInvoiceControlModel::thirdPartyAppliance() const
{
    return m_supplier ? m_supplier->vatApplianceId : 0;
}

// The choices offered for a new rate: the product regimes that have at least one rate with this
// supplier's regime. Several rates for the same pair count once, and resolveVatRate later picks
// among them with the invoice date.
QSet<qint64> ArrivalInvoiceControlModel::productAppliancesOfSupplier() const
{
    QSet<qint64> ids;
    for (const VatRate &rate : m_vatRates)
        if (rate.thirdPartyApplianceId == thirdPartyAppliance())
            ids.insert(rate.productApplianceId);
    return ids;
}

// ---- line edits ----

void ArrivalInvoiceControlModel::setBreakdownAccount(int row, const QString &text)
{
    if (row < 0 || row >= m_breakdown.size())
        return;
    m_breakdown[row].account = text;
    emit changed();
}

void ArrivalInvoiceControlModel::setBreakdownAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_breakdown.size())
        return;
    // Stores the text as typed; the VAT rows follow when the amount is submitted, not at each
    // change.
    m_breakdown[row].amount = text;
    emit changed();
}

QFuture<void> ArrivalInvoiceControlModel::submitBreakdownAmount(int row)
{
    if (row < 0 || row >= m_breakdown.size())
        return readyInvoiceControlVoid();
    // This reference must not be used once sync has run, since replaceRows exchanges the list
    // beneath it. The later steps therefore capture the row index and test it against the size
    // again.
    BreakdownRow &line = m_breakdown[row];
    if (line.amount == line.lastSubmittedAmount)
        return readyInvoiceControlVoid();
    // Recorded before anything is asked, so submitting the same text again while the question is
    // open does nothing.
    line.lastSubmittedAmount = line.amount;
    auto sync = [this] {
        replaceRows(m_breakdown, syncVatFromBreakdowns(m_breakdown, m_vat, m_preview));
    };
    // A line that has had its question, or whose amount is zero, just carries its amount over to
    // the VAT rows.
    if (line.vatPrompted || parseAmount(line.amount) == 0) {
        sync();
        return readyInvoiceControlVoid();
    }
    const int position = row;
    return vatRatesRead()
        .then(this,
              [this, position](bool read) -> QFuture<std::optional<ValueItem>> {
                  if (!read || position >= m_breakdown.size())
                      return readyInvoiceControlFuture(std::optional<ValueItem>());
                  // The line is asked for its regime once, whatever the answer.
                  m_breakdown[position].vatPrompted = true;
                  return m_prompts.productAppliance(productAppliancesOfSupplier());
              })
        .unwrap()
        .then(this, [this, position, sync](const std::optional<ValueItem> &regime) {
            // Without a choice, or without a rate for it on the invoice date, the line keeps the
            // VAT values it had.
            if (regime && position < m_breakdown.size()) {
                const auto rate
                    = resolveVatRate(m_vatRates, thirdPartyAppliance(), regime->id, m_invoiceDate);
                if (!rate) {
                    m_prompts.warning(tx("No VAT rate found for this regime.",
                                         "Aucun taux de TVA trouvé pour ce régime."));
                } else {
                    BreakdownRow &target = m_breakdown[position];
                    target.vatRateId = rate->id;
                    target.vatRate = rate->rate;
                    // A zero rate carries no VAT to book, so its account id is 0, as it is for a
                    // rate that has no purchase account.
                    target.vatAccountId = rate->rate != 0 && rate->arrivalsAccounting
                                              ? rate->arrivalsAccounting->id
                                              : 0;
                }
            }
            // Runs whatever the answer was, because the new amount has to reach the VAT rows in
            // any case.
            sync();
        });
}

void ArrivalInvoiceControlModel::removeBreakdownRow(int row)
{
    if (row < 0 || row >= m_breakdown.size())
        return;
    m_breakdown.removeAt(row);
    replaceRows(m_breakdown, syncVatFromBreakdowns(m_breakdown, m_vat, m_preview));
}

QFuture<void> ArrivalInvoiceControlModel::addBreakdownRow()
{
    if (!m_preview)
        return readyInvoiceControlVoid();
    BreakdownRow row;
    row.amount = toInput(0);
    // Marks the initial zero as already submitted, so submitting the untouched line neither asks
    // for a regime nor recomputes the VAT.
    row.lastSubmittedAmount = row.amount;
    // The line appears before its account is asked for and is taken out again if none is chosen.
    m_breakdown.append(row);
    replaceRows(m_breakdown, m_vat);
    const int position = int(m_breakdown.size()) - 1;
    return m_prompts.account().then(this, [this, position](const std::optional<ValueItem> &account) {
        if (position >= m_breakdown.size())
            return;
        if (!account)
            m_breakdown.removeAt(position);
        else
            m_breakdown[position].account = accountText(account->id);
        replaceRows(m_breakdown, m_vat);
    });
}

void ArrivalInvoiceControlModel::setVatAccount(int row, const QString &text)
{
    if (row < 0 || row >= m_vat.size())
        return;
    m_vat[row].account = text;
    emit changed();
}

void ArrivalInvoiceControlModel::setVatBase(int row, const QString &text)
{
    if (row < 0 || row >= m_vat.size())
        return;
    m_vat[row].base = text;
    // The VAT amount is derived again from the new base, so an amount typed earlier through
    // setVatAmount is lost. vatRowTextChanged names the one row concerned, without a reset of the
    // tables.
    m_vat[row].amount = vatAmountText(text, m_vat[row].rate);
    emit vatRowTextChanged(row);
    emit changed();
}

void ArrivalInvoiceControlModel::setVatAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_vat.size() || m_vat[row].exempt())
        return;
    m_vat[row].amount = text;
    emit changed();
}

void ArrivalInvoiceControlModel::removeVatRow(int row)
{
    if (row < 0 || row >= m_vat.size())
        return;
    // The breakdown is left alone, so the VAT bases may stop matching it; canPost then refuses
    // until they agree again.
    m_vat.removeAt(row);
    replaceRows(m_breakdown, m_vat);
}

QFuture<void> ArrivalInvoiceControlModel::addVatRow()
{
    if (!m_preview)
        return readyInvoiceControlVoid();
    return vatRatesRead()
        .then(this,
              [this](bool read) {
                  return read ? m_prompts.productAppliance(productAppliancesOfSupplier())
                              : readyInvoiceControlFuture(std::optional<ValueItem>());
              })
        .unwrap()
        .then(this, [this](const std::optional<ValueItem> &regime) {
            // Unlike a breakdown line, the VAT row is added after both a regime and a rate are
            // known, so giving up at either step leaves nothing to remove.
            if (!regime)
                return;
            const auto rate
                = resolveVatRate(m_vatRates, thirdPartyAppliance(), regime->id, m_invoiceDate);
            if (!rate) {
                m_prompts.warning(tx("No VAT rate found for this regime.",
                                     "Aucun taux de TVA trouvé pour ce régime."));
                return;
            }
            VatRow row;
            row.vatRateId = rate->id;
            row.rate = toInput(rate->rate);
            row.base = toInput(0);
            row.amount = toInput(0);
            row.manual = true;
            if (rate->rate != 0 && rate->arrivalsAccounting)
                row.account = accountText(rate->arrivalsAccounting->id);
            m_vat.append(row);
            replaceRows(m_breakdown, m_vat);
        });
}

// ---- invoice ----

void ArrivalInvoiceControlModel::setInvoiceNumber(const QString &text)
{
    if (text == m_invoiceNumber)
        return;
    m_invoiceNumber = text;
    emit changed();
}

void ArrivalInvoiceControlModel::setInvoiceDate(std::optional<QDate> date)
{
    // Clearing the field is ignored: the invoice date always holds a day, which the previews, the
    // choice of a rate and the posting rely on.
    if (!date || *date == m_invoiceDate)
        return;
    m_invoiceDate = *date;
    emit changed();
    recomputeDueDate();
}

void ArrivalInvoiceControlModel::setDueDate(std::optional<QDate> date)
{
    if (date == m_dueDate)
        return;
    m_dueDate = date;
    emit changed();
}

void ArrivalInvoiceControlModel::recomputeDueDate()
{
    if (!m_supplier)
        return;
    const QDate asked = m_invoiceDate;
    m_loadingDueDate = true;
    emit changed();
    ArrivalService::computeArrivalInvoiceDueDate(m_supplier->id, invoiceControlDay(asked))
        .then(this, [this, asked](const ZavoResponseDTO<ZavoDateTime> &reply) {
            const auto due = ApiHelpers::readResponse(reply, m_context, false, true).result();
            // If the date moved from the 3rd to the 5th meanwhile, the answer for the 3rd is
            // dropped, and the loading flag is left to the request for the 5th. A failed read for
            // the current date keeps the due date shown.
            if (m_invoiceDate != asked)
                return;
            if (due)
                m_dueDate = due->localDate();
            m_loadingDueDate = false;
            emit changed();
        });
}

bool ArrivalInvoiceControlModel::canPost() const
{
    // The preview on screen may still be of the selection before.
    return !m_posting && !m_selectedIds.isEmpty() && m_preview && !previewPending()
           && !m_loadingPreview && vatBaseMatchesBreakdown()
           && !hasMissingAccount(m_breakdown, m_vat) && !m_invoiceNumber.trimmed().isEmpty();
}

QFuture<void> ArrivalInvoiceControlModel::post()
{
    // A posting under way keeps the button and the shortcut from sending
    // another; a preview on its way, from sending the one of the selection before.
    if (m_posting || previewPending() || m_loadingPreview)
        return readyInvoiceControlVoid();
    // Checked before the confirmation, so the user reads the reason for a refusal instead of
    // confirming an invoice that cannot be sent.
    if (const auto error = postingError(m_selectedIds, m_invoiceNumber, m_breakdown, m_vat)) {
        m_prompts.error(*error);
        return readyInvoiceControlVoid();
    }
    if (!m_preview)
        return readyInvoiceControlVoid();
    m_posting = true; // from the confirmation on: a second press waits for this one
    emit changed();
    return m_prompts.confirmPosting()
        .then(this,
              [this](bool go) {
                  if (!go) {
                      m_posting = false;
                      emit changed();
                      return readyInvoiceControlFuture(false);
                  }
                  // The body is built after the confirmation, from the selection, dates and rows
                  // as they stand at that moment.
                  const auto body = postingBody(m_selectedIds,
                                                invoiceControlDay(m_invoiceDate),
                                                invoiceControlDay(m_dueDate),
                                                m_invoiceNumber,
                                                manuallyModified(),
                                                m_breakdown,
                                                m_vat);
                  return ArrivalService::createArrivalInvoice(body).then(
                      this, [this](const ZavoResponseDTO<bool> &reply) {
                          // Released for success and failure alike, so that a refused invoice can
                          // be sent again.
                          m_posting = false;
                          emit changed();
                          return changeMade(reply, m_context);
                      });
              })
        .unwrap()
        .then(this, [this](bool posted) {
            // After a failure the number, the selection and the edited rows stay as they were for
            // another try.
            if (!posted)
                return readyInvoiceControlVoid();
            m_invoiceNumber.clear();
            m_editMode = false;
            emit changed();
            m_prompts.success(tx("The invoice has been successfully recorded.",
                                 "La facture à bien été comptabilisé."));
            // Reloading also clears the selection and with it the preview. Through unwrap, the
            // future returned by post() finishes once the reload has.
            return loadNotes();
        })
        .unwrap();
}

bool ArrivalInvoiceControlModel::holdsInvoiceInProgress() const
{
    // A number made of spaces does not count, just as canPost does not accept it.
    return !m_selectedIds.isEmpty() || !m_invoiceNumber.trimmed().isEmpty() || manuallyModified();
}

void ArrivalInvoiceControlModel::reset()
{
    m_selectedIds.clear();
    m_invoiceNumber.clear();
    m_editMode = false;
    emit changed();
    // The selection is empty by now, so this clears the preview directly without starting the
    // timer. Supplier, period and loaded notes are kept for the next invoice.
    schedulePreview();
}

} // namespace zavo

#include "moc_arrival_invoice_control_model.cpp"
