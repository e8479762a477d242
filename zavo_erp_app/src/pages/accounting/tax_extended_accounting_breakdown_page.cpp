/*
 * Edits, for one tax entry, the purchase and sale accounts of each pair of accounting charges. The
 * constructor builds the list and four fields; load() fills the list and keeps the answer in
 * m_lastAnswer, and select() copies the chosen record into m_current and the fields. m_current
 * then decides what the form can do: onAdd() works only while it is empty, onUpdate() and
 * onDelete() only while it is set. onAdd() first searches m_lastAnswer for the same pair, so a
 * pair already listed is updated instead of created twice.
 */
#include "pages/accounting/tax_extended_accounting_breakdown_page.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "services/accounting/accounting_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace zavo {

namespace {

// Only the first word is translated; the side is appended as given. "(Vente)" thus gives "Account
// (Vente)" in English and "Compte (Vente)" in French.
QString taxBreakdownAccountLabel(const char *side)
{
    return tx("Account", "Compte") + QLatin1Char(' ') + QLatin1String(side);
}

} // namespace

TaxExtendedAccountingBreakdownPage::TaxExtendedAccountingBreakdownPage(qint64 taxEntryId,
                                                                       QWidget *parent)
    : BreakdownListPage(parent)
{
    setObjectName(QStringLiteral("TaxExtendedAccountingBreakdownPage"));
    // The filter must be complete before it is encoded below, because the list's map is a copy of
    // it: a later change to m_filter does not reach that map.
    m_filter.page = 1;
    m_filter.take = -1;
    m_filter.sortBy = SortBy{};
    m_filter.taxEntryId = taxEntryId;

    ZavoDataListConfig<TaxExtendedAccountingBreakdown> config;
    for (const QString &label : {tx("Third-party allocation", "Imputation tiers"),
                                 tx("Product allocation", "Imputation article"),
                                 taxBreakdownAccountLabel("(Arriv.)"),
                                 taxBreakdownAccountLabel("(Vente)")}) {
        ZavoDataColumn column;
        column.label = label;
        config.columns.append(column);
    }
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(m_filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    // The cells follow the order of the labels above: two charge names, then two account codes. A
    // relation the record does not have gives a blank cell, so the later cells keep their columns.
    config.rowBuilder = [](const SelectionItem<TaxExtendedAccountingBreakdown> &item, int) {
        const TaxExtendedAccountingBreakdown &record = item.item;
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(record.thirdPartyAccountingCharge
                                          ? record.thirdPartyAccountingCharge->name
                                          : QString()),
                         ZavoDataCell(record.productAccountingCharge
                                          ? record.productAccountingCharge->name
                                          : QString()),
                         ZavoDataCell(record.arrivalsAccounting ? record.arrivalsAccounting->code
                                                                : QString()),
                         ZavoDataCell(record.salesAccounting ? record.salesAccounting->code
                                                             : QString())};
        row.row.selected = item.isSelected;
        return row;
    };
    // The config is moved away here, so all its settings must be made before this call.
    // buildFrame() comes last since it is handed the list.
    buildList(std::move(config),
              QStringLiteral("taxBreakdownListAdd"),
              QStringLiteral("taxBreakdownList"));
    addFields();
    buildFrame(list());
}

TaxExtendedAccountingBreakdownPage::~TaxExtendedAccountingBreakdownPage() = default;

// Fields are numbered in the order they are added: 0 third-party charge, 1 product charge, 2
// purchase account, 3 sale account. select(), updateFromForm(), onAdd() and the focus moves all
// use these numbers, as do the two field numbers the header returns to the base class, so
// inserting or moving a field means changing all of them.
void TaxExtendedAccountingBreakdownPage::addFields()
{
    const auto to = [this](int index) { return [this, index] { focusField(index); }; };
    addField({tx("Third-party allocation", "Imputation tiers"),
              ETypeList::accountingCharge, false, true, false, to(1), [this] {
                  clearHighlight();
                  focusSearch();
              }});
    addField({tx("Product allocation", "Imputation article"),
              ETypeList::productAccountingCharge, false, true, false, to(2), to(0)});
    // Field 2 is disabled while a record is current: Escape then leaves the
    // record, as the first editable field of the VAT-line page does.
    addField({taxBreakdownAccountLabel("(Arriv.)"),
              ETypeList::accountingNumber, false, false, false, to(3), [this] {
                  if (!isEditing()) {
                      focusField(1);
                      return;
                  }
                  clearHighlight();
                  focusSearch();
              }});
    addField({taxBreakdownAccountLabel("(Vente)"),
              ETypeList::accountingNumber, false, false, false, to(4), to(2)});
}

// Reads the breakdowns and hands the same list to both the data list and m_lastAnswer. An answer
// that cannot be read empties m_lastAnswer as well, so onAdd() never compares against rows from an
// earlier read.
QFuture<std::optional<ZavoList<TaxExtendedAccountingBreakdown>>>
TaxExtendedAccountingBreakdownPage::load(const ZavoFilterMap &filters)
{
    // The map's keys the filter does not know (the search text) are dropped;
    // the entry is always the page's.
    auto filter = decodeFilterMap<TaxExtendedAccountingBreakdownFilter>(*filters);
    filter.taxEntryId = m_filter.taxEntryId;
    QPointer<TaxExtendedAccountingBreakdownPage> self(this);
    return AccountingService::getTaxExtendedAccountingBreakdowns(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<TaxExtendedAccountingBreakdown>> &reply)
            -> std::optional<ZavoList<TaxExtendedAccountingBreakdown>> {
            // The page may be closed before the reply comes; the QPointer is then null and the
            // reply is dropped.
            if (!self)
                return std::nullopt;
            self->m_lastAnswer = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            return self->m_lastAnswer;
        });
}

// Switches the form between its two modes. A record fills the fields and makes Update and Delete
// possible; no record empties them, which is the state onAdd() requires.
void TaxExtendedAccountingBreakdownPage::select(const std::optional<TaxExtendedAccountingBreakdown> &record)
{
    m_current = record;
    setEditing(record.has_value());
    if (!record) {
        emptyFields();
        return;
    }
    setIdOf(0, record->thirdPartyAccountingChargeId);
    setIdOf(1, record->productAccountingChargeId);
    setIdOf(2, record->arrivalsAccountingId);
    setIdOf(3, record->salesAccountingId);
}

// Sends the record's id and both accounts, but not the two charges, so an update cannot move a
// breakdown to another pair. Both accounts come from the form: with 40 in field 2 and nothing in
// field 3, the request carries 40 and an empty sale account.
TaxExtendedAccountingBreakdownUpdate TaxExtendedAccountingBreakdownPage::updateFromForm(qint64 id) const
{
    TaxExtendedAccountingBreakdownUpdate body = TaxExtendedAccountingBreakdownUpdate::create();
    body.taxExtendedAccountingBreakdownId = id;
    body.arrivalsAccountingId = idOf(2);
    body.salesAccountingId = idOf(3);
    return body;
}

// Creates a breakdown, or updates the one that already has the pair. If the answer holds row 12
// for charges 3 and 8, entering 3 and 8 updates row 12, while 3 and 9 creates a new row.
void TaxExtendedAccountingBreakdownPage::onAdd()
{
    if (!validateFields() || m_current)
        return;
    // One account is enough, a rule across two fields, so it is checked here after the field
    // validation. The test is for presence: each field gives an optional, and only an empty one
    // counts as missing.
    if (!idOf(2) && !idOf(3)) {
        DialogHelper::showNotification(this,
                                       tx("Account (Arrival) Or Account (Sale) Required",
                                          "Compte (Achat) Ou Compte (Vente) Requis"),
                                       ToastKind::error);
        return;
    }
    // The search below dereferences m_lastAnswer, which is empty until a read succeeds, so this
    // check must stay ahead of it.
    if (!lastAnswerLoaded())
        return;
    const auto thirdParty = idOf(0);
    const auto product = idOf(1);
    // Charges are compared as optionals: an empty field does not match a row that has a charge
    // there. Charge 3 with no product therefore never updates the row of 3 and 8.
    const auto existing = std::find_if(m_lastAnswer->dataList.cbegin(),
                                       m_lastAnswer->dataList.cend(),
                                       [&](const auto &row) {
                                           return row.thirdPartyAccountingChargeId == thirdParty
                                                  && row.productAccountingChargeId == product;
                                       });
    if (existing != m_lastAnswer->dataList.cend()) {
        sendAndReload(AccountingService::updateTaxExtendedAccountingBreakdown(
            updateFromForm(existing->id)));
        return;
    }
    TaxExtendedAccountingBreakdownCreate body = TaxExtendedAccountingBreakdownCreate::create();
    body.taxEntryId = m_filter.taxEntryId;
    body.thirdPartyAccountingChargeId = thirdParty;
    body.productAccountingChargeId = product;
    body.arrivalsAccountingId = idOf(2);
    body.salesAccountingId = idOf(3);
    sendAndReload(AccountingService::createTaxExtendedAccountingBreakdown(body));
}

// Takes the id from m_current, not from a search by pair as onAdd() does.
void TaxExtendedAccountingBreakdownPage::onUpdate()
{
    if (!validateFields() || !m_current)
        return;
    sendAndReload(AccountingService::updateTaxExtendedAccountingBreakdown(updateFromForm(m_current->id)));
}

void TaxExtendedAccountingBreakdownPage::onDelete()
{
    if (m_current)
        onDeleteRecord(m_current->id);
}

// The id is captured by value, so selecting another row while the confirmation is open does not
// change which record is deleted. The request is built inside the callable, so nothing is sent
// until confirmDeletion() runs it.
void TaxExtendedAccountingBreakdownPage::onDeleteRecord(qint64 id)
{
    QPointer<TaxExtendedAccountingBreakdownPage> self(this);
    confirmDeletion([self, id] {
        return AccountingService::deleteTaxExtendedAccountingBreakdown(id)
            .then(self.data(), [self](const ZavoResponseDTO<bool> &reply) {
                // A refused or failed deletion stops here and leaves both the form and the list as
                // they were.
                if (!self || !changeMade(reply, self.data()))
                    return;
                DialogHelper::showNotification(self.data(),
                                               tx("Accounting breakdown successfully deleted.",
                                                  "Suppression de la ventilation comptable "
                                                  "réussie."),
                                               ToastKind::success);
                // The removed record leaves the form before the list is read again.
                self->clearHighlight();
                self->reloadAndSelectFirst();
            });
    });
}

void TaxExtendedAccountingBreakdownPage::closePage()
{
    closeOnceDeleted([this] { DialogHelper::close(this); });
}

// The page is created without a parent and handed to the dialog together with its header. The
// computed size is a minimum, so the page may grow but not shrink below it; toSize() rounds to
// whole pixels, 812.6 becoming 813.
void openTaxRateBreakdowns(QWidget *context, qint64 taxEntryId)
{
    auto *page = new TaxExtendedAccountingBreakdownPage(taxEntryId);
    const QSizeF size = ZavoTheme::getModalContentSize(context, QMarginsF(100, 50, 100, 50));
    page->setMinimumSize(size.toSize());
    auto *header = new ZavoDialogModalHeader(tx("Breakdowns", "Ventilations"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DialogHelper::customDialog(context, header, page);
}

} // namespace zavo

#include "moc_tax_extended_accounting_breakdown_page.cpp"
