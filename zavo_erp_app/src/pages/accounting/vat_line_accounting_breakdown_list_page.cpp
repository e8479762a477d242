/*
 * Edits one side, sales or purchases, of accounting breakdowns whose server records carry both.
 * load() keeps the whole answer in m_lastAnswer but gives the list only what keptRows() filters
 * and sorts, so onAdd() can still find a record that so far has only the other side. Every update
 * starts from a full copy of a record made by vatLineUpdateOf(), over which takeSideAccounts()
 * writes this side's two accounts; in that order the other side survives. Sorting is done here on
 * the client, from m_sortBy, which the column headers and keptRows() share.
 */
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/accounting/accounting_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace zavo {

namespace {

// The sort keys of the nine columns, in column order.
const char *const kVatLineSortKeys[] = {"third_party_vat_regime",
                                        "third_party_charge_code",
                                        "third_party_charge_name",
                                        "product_vat_regime",
                                        "product_charge_code",
                                        "product_charge_name",
                                        "account_code",
                                        "account_name",
                                        "discount_account_code"};

// A missing item gives an empty text, so its cell is blank. Empty sorts before any other text: in
// ascending order, rows without a discount account come first in that column.
QString vatLineItemCode(const std::optional<ValueItem> &item)
{
    return item ? item->code : QString();
}

QString vatLineItemName(const std::optional<ValueItem> &item)
{
    return item ? item->name : QString();
}

// Compares the four keys and leaves the accounts out, so a record that has only purchase accounts
// still matches an entry made on the sales page.
bool vatLineSameQuadruple(const VatLineAccountingBreakdown &record,
                          const VatLineAccountingBreakdownCreate &entry)
{
    return record.thirdPartyApplianceId == entry.thirdPartyApplianceId
           && record.productApplianceId == entry.productApplianceId
           && record.thirdPartyAccountingChargeId == entry.thirdPartyAccountingChargeId
           && record.productAccountingChargeId == entry.productAccountingChargeId;
}

// Copies the accounts of both sides, because the request carries all four and the form knows only
// two. With purchase account 11 and sale account 21 on record, and 22 typed on the sales page, the
// body starts as 11 and 21 and leaves as 11 and 22.
VatLineAccountingBreakdownUpdate vatLineUpdateOf(const VatLineAccountingBreakdown &record)
{
    VatLineAccountingBreakdownUpdate body = VatLineAccountingBreakdownUpdate::create();
    body.vatLineAccountingBreakdownId = record.id;
    body.arrivalsAccountingId = record.arrivalsAccountingId;
    body.salesAccountingId = record.salesAccountingId;
    body.arrivalsDiscountAccountingId = record.arrivalsDiscountAccountingId;
    body.salesDiscountAccountingId = record.salesDiscountAccountingId;
    return body;
}

} // namespace

VatLineAccountingBreakdownListPage::VatLineAccountingBreakdownListPage(const QString &side,
                                                                       QWidget *parent)
    : BreakdownListPage(parent)
    , m_sales(side == QLatin1String(kBreakdownSalesSide))
    , m_sortBy(std::make_shared<SortMap>())
{
    setObjectName(QStringLiteral("VatLineAccountingBreakdownListPage"));
    holdWaysOutWhileDeleting();
    m_filter.page = 1;
    m_filter.take = -1;
    m_filter.sortBy = SortBy{};

    ZavoDataListConfig<VatLineAccountingBreakdown> config;
    // columns() dereferences m_sortBy, which is why the map is created in the initializer list,
    // before this body runs.
    config.columns = columns();
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(m_filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [this](const SelectionItem<VatLineAccountingBreakdown> &item, int) {
        ZavoDataRow row;
        for (const QString &text : rowTexts(item.item))
            row.row.cells.append(ZavoDataCell(text));
        row.row.selected = item.isSelected;
        return row;
    };
    buildList(std::move(config),
              QStringLiteral("breakdownListAdd"),
              QStringLiteral("vatLineBreakdownList"));
    addFields();
    buildFrame(list());
}

VatLineAccountingBreakdownListPage::~VatLineAccountingBreakdownListPage() = default;

// Field numbers follow the order of the calls: 0 and 1 are the third party's VAT regime and
// charge, 2 and 3 the product's, 4 and 5 this side's account and discount account. select(),
// onAdd() and takeSideAccounts() rely on these numbers. Only the first label depends on the side.
void VatLineAccountingBreakdownListPage::addFields()
{
    const auto leaveRecord = [this] {
        clearHighlight();
        focusSearch();
    };
    const auto to = [this](int index) { return [this, index] { focusField(index); }; };
    addField({m_sales ? tx("Customer VAT", "TVA Client") : tx("Supplier VAT", "TVA Fournisseur"),
              ETypeList::vatThirdPartyAppliance, true, true, false, to(1), leaveRecord});
    addField({tx("Allocation Customer", "Imputation Client"),
              ETypeList::accountingCharge, false, true, true, to(2), to(0)});
    addField({tx("Product VAT", "TVA Article"),
              ETypeList::vatProductAppliance, true, true, false, to(3), to(1)});
    addField({tx("Allocation Product", "Imputation Article"),
              ETypeList::productAccountingCharge, false, true, true, to(4), to(2)});
    // editingEntryField() names this field as the one where editing starts, so with a record
    // current Escape leaves the record. Without one it steps back to field 3 like the other
    // fields.
    addField({tx("Account", "Compte"), ETypeList::accountingNumber, true, false, true, to(5),
              [this, leaveRecord] {
                  if (isEditing())
                      leaveRecord();
                  else
                      focusField(3);
              }});
    addField({tx("Account Discount", "Compte Remise"),
              ETypeList::accountingNumber, false, false, true, to(6), to(4)});
}

// Labels, sort keys and the texts of rowTexts() are matched by position alone. Adding or moving a
// column means changing all three, and the bound of 9 here and in keptRows().
QList<ZavoDataColumn> VatLineAccountingBreakdownListPage::columns() const
{
    const QString labels[] = {tx("Third-party VAT regime", "Régime TVA tiers"),
                              QStringLiteral("Code imputation tiers"),
                              tx("Third-party allocation", "Imputation tiers"),
                              tx("Product VAT regime", "Régime TVA article"),
                              QStringLiteral("Code imputation article"),
                              tx("Product allocation", "Imputation article"),
                              tx("Account", "Compte"),
                              tx("Label", "Libellé"),
                              tx("Account Discount", "Compte Remise")};
    QList<ZavoDataColumn> out;
    for (int i = 0; i < 9; ++i) {
        ZavoDataColumn column;
        column.label = labels[i];
        column.sortKey = QString::fromLatin1(kVatLineSortKeys[i]);
        // The sort state is read once, when the column is built. A change to m_sortBy shows in the
        // headers only after the columns are built again, which onSort() does.
        column.sortState = Utils::sortStateOf(*column.sortKey, *m_sortBy);
        // The method is const, but the callback has to change the page's sort, hence the cast.
        column.onSort = [self = const_cast<VatLineAccountingBreakdownListPage *>(this)](
                            const QString &key) { self->onSort(key); };
        out.append(column);
    }
    return out;
}

// Nine texts, two to four of them from the account items, which are chosen by the page's side. The
// list cells and the sort both use this result, so rows are ordered by what is displayed.
QStringList VatLineAccountingBreakdownListPage::rowTexts(const VatLineAccountingBreakdown &record) const
{
    const auto &account = m_sales ? record.salesAccounting : record.arrivalsAccounting;
    const auto &discount = m_sales ? record.salesDiscountAccounting
                                   : record.arrivalsDiscountAccounting;
    return {record.thirdPartyAppliance ? record.thirdPartyAppliance->name : QString(),
            vatLineItemCode(record.thirdPartyAccountingCharge),
            vatLineItemName(record.thirdPartyAccountingCharge),
            record.productAppliance ? record.productAppliance->name : QString(),
            vatLineItemCode(record.productAccountingCharge),
            vatLineItemName(record.productAccountingCharge),
            vatLineItemCode(account),
            vatLineItemName(account),
            vatLineItemCode(discount)};
}

// Keeps the rows that have an account on this side, then sorts them by one column. On the sales
// page, rows with sale accounts 7, none and 9 give two rows. A row with just a discount account on
// this side is not listed, since only the main account is tested.
QList<VatLineAccountingBreakdown> VatLineAccountingBreakdownListPage::keptRows(
    const QList<VatLineAccountingBreakdown> &rows) const
{
    QList<VatLineAccountingBreakdown> kept;
    for (const VatLineAccountingBreakdown &row : rows)
        if (m_sales ? row.salesAccountingId.has_value() : row.arrivalsAccountingId.has_value())
            kept.append(row);
    // With no sort chosen, the rows stay in the order of the server's answer.
    if (m_sortBy->isEmpty())
        return kept;
    // Only the first entry of the map is used; further sort keys would have no effect.
    const QString key = m_sortBy->firstKey();
    const bool descending = m_sortBy->first() == QLatin1String("DESC");
    // An unknown key leaves the column at -1. Each row then gives an empty text, all compare equal
    // and the stable sort keeps their order, with no access outside the row's texts.
    int column = -1;
    for (int i = 0; i < 9; ++i)
        if (key == QLatin1String(kVatLineSortKeys[i]))
            column = i;
    const auto textOf = [this, column](const VatLineAccountingBreakdown &row) {
        return column < 0 ? QString() : rowTexts(row).at(column).toLower();
    };
    // QString compares UTF-16 code units: "b" after "A" once lower-cased, "é" after "z".
    std::stable_sort(kept.begin(), kept.end(), [&](const auto &a, const auto &b) {
        return textOf(a) < textOf(b);
    });
    // Reversing the whole list also turns equal rows around: rows 1 and 2 with the same code
    // appear as 1, 2 in ascending order and as 2, 1 in descending order.
    if (descending)
        std::reverse(kept.begin(), kept.end());
    return kept;
}

// Reads the records and returns this side's rows. The unfiltered answer goes to m_lastAnswer
// first, since onAdd() searches both sides there.
QFuture<std::optional<ZavoList<VatLineAccountingBreakdown>>>
VatLineAccountingBreakdownListPage::load(const ZavoFilterMap &filters)
{
    const auto filter = decodeFilterMap<VatLineAccountingBreakdownFilter>(*filters);
    QPointer<VatLineAccountingBreakdownListPage> self(this);
    return AccountingService::getVatLineAccountingBreakdowns(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<VatLineAccountingBreakdown>> &reply)
            -> std::optional<ZavoList<VatLineAccountingBreakdown>> {
            if (!self)
                return std::nullopt;
            self->m_lastAnswer = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!self->m_lastAnswer)
                return std::nullopt;
            // The current record is replaced by its fresh copy, matched by id. onUpdate() builds
            // its request from m_current, so an old copy would send back the other side's former
            // accounts.
            if (self->m_current)
                for (const auto &row : self->m_lastAnswer->dataList)
                    if (row.id == self->m_current->id)
                        self->m_current = row;
            const QList<VatLineAccountingBreakdown> kept = self->keptRows(
                self->m_lastAnswer->dataList);
            // The total is that of the kept rows, not of the answer: 10 records of which 6 have an
            // account on this side give a total of 6.
            return ZavoList<VatLineAccountingBreakdown>{kept.size(), kept};
        });
}

// The order matters: the map is changed first, then the columns are rebuilt to show its new state,
// then the list is reloaded so that keptRows() sorts by it.
void VatLineAccountingBreakdownListPage::onSort(const QString &sortKey)
{
    Utils::applySort(sortKey, *m_sortBy, [](const QString &) {});
    auto config = list()->config();
    config.columns = columns();
    list()->setConfig(std::move(config));
    m_controller->reload();
}

// Loads the four keys and this side's two accounts. The other side has no field; its accounts stay
// in m_current, where onUpdate() finds them.
void VatLineAccountingBreakdownListPage::select(const std::optional<VatLineAccountingBreakdown> &record)
{
    m_current = record;
    setEditing(record.has_value());
    if (!record) {
        emptyFields();
        return;
    }
    setIdOf(0, record->thirdPartyApplianceId);
    setIdOf(1, record->thirdPartyAccountingChargeId);
    setIdOf(2, record->productApplianceId);
    setIdOf(3, record->productAccountingChargeId);
    setIdOf(4, m_sales ? record->salesAccountingId : record->arrivalsAccountingId);
    setIdOf(5, m_sales ? record->salesDiscountAccountingId : record->arrivalsDiscountAccountingId);
}

// Writes an empty field too, so clearing the discount account in the form removes it from the
// record. Call it after vatLineUpdateOf(), which would otherwise overwrite these values.
void VatLineAccountingBreakdownListPage::takeSideAccounts(VatLineAccountingBreakdownUpdate &body) const
{
    (m_sales ? body.salesAccountingId : body.arrivalsAccountingId) = idOf(4);
    (m_sales ? body.salesDiscountAccountingId : body.arrivalsDiscountAccountingId) = idOf(5);
}

// Creates a record or completes an existing one. If the answer holds the quadruple with purchase
// account 11 only, adding sale account 21 on the sales page updates that record to 11 and 21. If
// the quadruple is new, the created record has accounts on this side alone.
void VatLineAccountingBreakdownListPage::onAdd()
{
    if (!validateFields() || m_current)
        return;
    // m_lastAnswer is dereferenced below and may be empty after a failed read, so this must come
    // first.
    if (!lastAnswerLoaded())
        return;
    VatLineAccountingBreakdownCreate entry = VatLineAccountingBreakdownCreate::create();
    entry.thirdPartyApplianceId = idOf(0).value_or(0);
    entry.thirdPartyAccountingChargeId = idOf(1);
    entry.productApplianceId = idOf(2).value_or(0);
    entry.productAccountingChargeId = idOf(3);
    // Searches the whole answer, not the displayed rows: a record of the other side only is absent
    // from the list, and searching there would miss it.
    const auto existing = std::find_if(m_lastAnswer->dataList.cbegin(),
                                       m_lastAnswer->dataList.cend(),
                                       [&](const auto &row) { return vatLineSameQuadruple(row, entry); });
    if (existing != m_lastAnswer->dataList.cend()) {
        VatLineAccountingBreakdownUpdate body = vatLineUpdateOf(*existing);
        takeSideAccounts(body);
        sendAndReload(AccountingService::updateVatLineAccountingBreakdown(body));
        return;
    }
    (m_sales ? entry.salesAccountingId : entry.arrivalsAccountingId) = idOf(4);
    (m_sales ? entry.salesDiscountAccountingId : entry.arrivalsDiscountAccountingId) = idOf(5);
    sendAndReload(AccountingService::createVatLineAccountingBreakdown(entry));
}

// The quadruple is not part of the request, so an update changes accounts only. The base is
// m_current, which load() keeps in step with the server's answer.
void VatLineAccountingBreakdownListPage::onUpdate()
{
    if (!validateFields() || !m_current)
        return;
    VatLineAccountingBreakdownUpdate body = vatLineUpdateOf(*m_current);
    takeSideAccounts(body);
    sendAndReload(AccountingService::updateVatLineAccountingBreakdown(body));
}

void VatLineAccountingBreakdownListPage::onDelete()
{
    if (m_current)
        onDeleteRecord(*m_current);
}

// Removes this side from the record, or the record itself. The record is captured by value, so a
// new selection or a reload during the confirmation does not change what is removed.
void VatLineAccountingBreakdownListPage::onDeleteRecord(const VatLineAccountingBreakdown &record)
{
    QPointer<VatLineAccountingBreakdownListPage> self(this);
    confirmDeletion(
        [self, record] {
            const auto removal = buildVatLineBreakdownSideRemoval(
                record,
                QString::fromLatin1(self->m_sales ? kBreakdownSalesSide : kBreakdownArrivalsSide));
            // Shared by both requests below; the form and the list change only if the server made
            // the change and the page still exists.
            const auto done = [self](bool succeeded) {
                if (self && succeeded)
                    self->afterDelete();
            };
            // A body means the record stays and is updated without this side; no body means it is
            // deleted whole. The replies differ in type, but both continuations return nothing, so
            // both branches give the one QFuture<void> the callable must return.
            if (removal)
                return AccountingService::updateVatLineAccountingBreakdown(*removal)
                    .then(self.data(),
                          [self, done](const ZavoResponseDTO<VatLineAccountingBreakdown> &reply) {
                              done(changeMade(reply, self.data()));
                          });
            return AccountingService::deleteVatLineAccountingBreakdown(record.id)
                .then(self.data(), [self, done](const ZavoResponseDTO<bool> &reply) {
                    done(changeMade(reply, self.data()));
                });
        });
}

void VatLineAccountingBreakdownListPage::afterDelete()
{
    // The removed record must not stay in the form, where Update or Delete
    // would act on it, while the list is read again.
    clearHighlight();
    // The list is read again only once the success message has finished, and the page may be gone
    // by then, hence the guarded pointer.
    QPointer<VatLineAccountingBreakdownListPage> self(this);
    DialogHelper::success(this,
                          tx("Accounting breakdown successfully deleted.",
                             "Suppression de la ventilation comptable réussie."),
                          tx("Delete", "Supprimer"))
        .then(this, [self] {
            if (self)
                self->reloadAndSelectFirst();
        });
}

void VatLineAccountingBreakdownListPage::closePage()
{
    // Without a router around the page there is nothing to pop, and the call does nothing.
    closeOnceDeleted([this] {
        if (Router *router = Router::of(this))
            router->pop();
    });
}

} // namespace zavo

#include "moc_vat_line_accounting_breakdown_list_page.cpp"
