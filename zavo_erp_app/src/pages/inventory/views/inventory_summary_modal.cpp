/*
 * Builds the inventory summary dialog around one InventorySummaryFilter: each choice is written
 * there, and refresh() then derives the checked and enabled state of the cards and buttons from
 * it. The cards exist from the start, while the left side shows a loader until the value lists
 * have been answered and showValueLists() has built their selectors. generate() sends the filter
 * to PrintService, keeps the returned file, emits generated and closes with true. show() wraps
 * this in a dialog and turns that closing into a future holding the file. The loading and
 * generating flags keep a second request from starting.
 */
#include "pages/inventory/views/inventory_summary_modal.h"

#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/product/product.h"
#include "models/supplier/supplier.h"
#include "services/print/print_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_multi_select.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace {

using SummaryValueSelect = ZavoMultiSelect<qint64, ValueItem>;

// One filter list: the identifier is both the key asked of ValueListService and the end of its
// selector's object name, by which setChosenIds() finds the widget again.
struct SummaryList
{
    const char *identifier;
    const char *english;
    const char *french;
};

// The order is shared by position with m_lists and with the array of id lists in setChosenIds():
// index 3, for instance, is PRODUCT_FAMILY here and familyIds there. Moving or adding a row means
// changing that array too.
const SummaryList kSummaryLists[] = {
    {"STOCK_LOCATION", "Location", "Emplacement"},
    {"STOCK_AISLE", "Aisle", "Allée"},
    {"PRODUCT_CATEGORY", "Category", "Catégorie"},
    {"PRODUCT_FAMILY", "Family", "Famille"},
    {"PRODUCT_SUB_FAMILY", "Sub-family", "Sous-famille"},
};
constexpr int kSummaryListCount = int(std::size(kSummaryLists));

// The layout is installed on the card itself, so summaryOption() and summaryFlag() can reach it
// through card->layout() without being handed it.
QGroupBox *summaryCard(const QString &title, QWidget *parent)
{
    auto *card = new QGroupBox(title, parent);
    new QVBoxLayout(card);
    return card;
}

// Radio buttons are auto-exclusive among siblings of one parent. Parenting each option to its card
// makes each card an independent group, so choosing an edition does not release the entry or gap
// choice.
QRadioButton *summaryOption(QGroupBox *card, const QString &label)
{
    auto *option = new QRadioButton(label, card);
    card->layout()->addWidget(option);
    card->layout()->setAlignment(option, Qt::AlignLeft);
    return option;
}

QCheckBox *summaryFlag(QGroupBox *card, const QString &label)
{
    auto *flag = new QCheckBox(label, card);
    flag->setContentsMargins(24, 0, 0, 0);
    card->layout()->addWidget(flag);
    card->layout()->setAlignment(flag, Qt::AlignLeft);
    return flag;
}

} // namespace

// Both builders must run before refresh(), which dereferences the cards, the stack and the two
// buttons they and the constructor create.
InventorySummaryModal::InventorySummaryModal(Inventory inventory, QWidget *parent)
    : QWidget(parent)
    , m_inventory(std::move(inventory))
{
    setObjectName(QStringLiteral("InventorySummaryModal"));
    // The id is read from the member because the parameter has already been moved from.
    m_filter.inventoryId = m_inventory.id;
    // "Générer" waits for the value lists, whose load starts after the first frame.
    m_loadingLists = true;
    // One empty list per filter, so that listItems() accepts each index from 0 to 4 before the
    // load ends and the answers can be assigned by index.
    for (int i = 0; i < kSummaryListCount; ++i)
        m_lists.append(QList<ValueItem>());
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(buildFilters(), 1);
    row->addWidget(buildCards(), 1);
    column->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("inventorySummaryCancel"));
    m_generate = new QPushButton(tx("Generate", "Générer"), this);
    m_generate->setObjectName(QStringLiteral("inventorySummaryGenerate"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_generate);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    connect(m_generate, &QPushButton::clicked, this, &InventorySummaryModal::generate);
    refresh();
    // The dialog is the timer's context object, so the load does not start if the dialog is
    // destroyed before the event loop gets to it.
    QTimer::singleShot(0, this, &InventorySummaryModal::loadValueLists);
}

InventorySummaryModal::~InventorySummaryModal() = default;

// The future gives a document when the dialog answers true; an answer of false, or none, gives
// nullopt.
QFuture<std::optional<FileResponse>> InventorySummaryModal::show(QWidget *context,
                                                                  const Inventory &inventory)
{
    auto *content = new InventorySummaryModal(inventory);
    content->setFixedWidth(int(Scale::of(context).sw(800)));
    // Shared by the signal handler and the continuation, so the result does not depend on the
    // content widget still existing once the dialog has closed. generate() emits generated before
    // it closes, hence the slot is filled before it is read.
    auto file = std::make_shared<std::optional<FileResponse>>();
    connect(content, &InventorySummaryModal::generated, content, [content, file] {
        *file = content->file();
    });
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    return DialogHelper::custom<bool>(context,
                                      new ZavoDialogModalHeader(tx("Inventory summary",
                                                                   "Récapitulatif d'inventaire")),
                                      content,
                                      options)
        .then([file](std::optional<bool> done) -> std::optional<FileResponse> {
            return done.value_or(false) ? *file : std::nullopt;
        });
}

QStringList InventorySummaryModal::listIdentifiers()
{
    QStringList identifiers;
    for (const SummaryList &list : kSummaryLists)
        identifiers << QLatin1String(list.identifier);
    return identifiers;
}

// The index follows kSummaryLists. The reference points into m_lists, whose entries are replaced
// when the answers arrive, so take a copy to keep the items beyond that.
const QList<ValueItem> &InventorySummaryModal::listItems(int listIndex) const
{
    return m_lists.at(listIndex);
}

// The loader is added first and is therefore the page shown at the start. The form holds just a
// stretch for now; showValueLists() inserts its rows above it, which keeps them at the top.
QWidget *InventorySummaryModal::buildFilters()
{
    auto *card = new QGroupBox(tx("Filters", "Filtres"), this);
    m_filtersStack = new QStackedLayout(card);
    m_loader = new ZavoLoader(card);
    m_filtersStack->addWidget(m_loader);
    m_filtersForm = new QWidget(card);
    m_filtersStack->addWidget(m_filtersForm);
    auto *form = new QVBoxLayout(m_filtersForm);
    form->addStretch();
    return card;
}

// The position of a button in m_editions, m_entries and m_quantities is cast to and from its enum,
// so the options must be created in the order of the enum values. The check boxes sit between the
// editions in the layout but stay out of m_editions: "Valued inventory" is index 2 although it is
// the sixth widget of its card.
QWidget *InventorySummaryModal::buildCards()
{
    auto *cards = new QWidget(this);
    auto *column = new QVBoxLayout(cards);
    QGroupBox *edition = summaryCard(tx("Edition choice", "Choix d'édition"), cards);
    m_editions << summaryOption(edition, QStringLiteral("Standard"));
    m_movementDetail = summaryFlag(edition, tx("Entry detail", "Détail des saisies"));
    m_theoretical = summaryFlag(edition, tx("Show theoretical stock", "Afficher stock théorique"));
    m_editions << summaryOption(edition, tx("Inventory gaps", "Écarts d'inventaire"));
    m_amounts = summaryFlag(edition, tx("Show amounts", "Afficher les montants"));
    m_editions << summaryOption(edition, tx("Valued inventory", "Inventaire valorisé"));
    QGroupBox *entry = summaryCard(tx("Entered article", "Article saisi"), cards);
    for (const QString &label : {tx("All", "Tous"), tx("Entered", "Saisis"), tx("Not entered", "Non saisis")})
        m_entries << summaryOption(entry, label);
    m_quantityCard = summaryCard(tx("Inventory gap", "Écart inventaire"), cards);
    for (const QString &label : {tx("All", "Tout"), tx("Positive", "Positif"), tx("Negative", "Négatif"),
                                 tx("Zero", "Zéro"), tx("Different from 0", "Différent de 0")})
        m_quantities << summaryOption(m_quantityCard, label);
    for (QGroupBox *card : {edition, entry, m_quantityCard})
        column->addWidget(card);
    column->addStretch();
    // The clicked signal comes from a click and not from setChecked(), so refresh() can mark the
    // buttons without calling these handlers again.
    for (int i = 0; i < m_editions.size(); ++i)
        connect(m_editions[i], &QRadioButton::clicked, this,
                [this, i] { chooseEdition(InventorySummaryEdition(i)); });
    for (int i = 0; i < m_entries.size(); ++i)
        connect(m_entries[i], &QRadioButton::clicked, this, [this, i] { chooseEntry(InventoryEntryFilter(i)); });
    for (int i = 0; i < m_quantities.size(); ++i)
        connect(m_quantities[i], &QRadioButton::clicked, this,
                [this, i] { chooseQuantity(InventoryQuantityFilter(i)); });
    // The pointer to member lets one handler serve three boolean fields. It listens to toggled,
    // which setChecked() also emits, so refresh() has to block the signals while it sets these
    // boxes.
    const auto flag = [this](QCheckBox *box, bool InventorySummaryFilter::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            m_filter.*field = on;
            refresh();
        });
    };
    flag(m_movementDetail, &InventorySummaryFilter::movementDetail);
    flag(m_theoretical, &InventorySummaryFilter::showTheoreticalStock);
    flag(m_amounts, &InventorySummaryFilter::showAmounts);
    return cards;
}

void InventorySummaryModal::loadValueLists()
{
    m_loadingLists = true;
    refresh();
    // The five requests are started before any is awaited, so they run side by side and the loader
    // stays until the last one has finished.
    QList<QFuture<ZavoResponseDTO<QList<ValueItem>>>> answers;
    for (const SummaryList &list : kSummaryLists)
        answers.append(ValueListService::getValueList(QLatin1String(list.identifier)));
    QPointer<InventorySummaryModal> self(this);
    // whenAll keeps the order of the futures it was given, whichever finishes first, so answer i
    // belongs to kSummaryLists[i].
    QtFuture::whenAll(answers.begin(), answers.end()).then(this, [self](const QList<QFuture<ZavoResponseDTO<QList<ValueItem>>>> &done) {
        if (!self)
            return;
        // An answer that yields no value becomes an empty list, so one failed list does not hold
        // back the others or the dialog.
        for (int i = 0; i < done.size() && i < kSummaryListCount; ++i)
            self->m_lists[i] = ApiHelpers::readResponse(done[i].result(), self.data(), false, true)
                                   .result()
                                   .value_or(QList<ValueItem>());
        // The flag is cleared before refresh(), which would otherwise bring the loader back and
        // keep the generate button disabled.
        self->m_loadingLists = false;
        self->showValueLists();
        self->refresh();
        emit self->listsLoaded();
    });
}

// Adds rows without removing earlier ones, so it must run once per dialog; the single load started
// by the constructor ensures that.
void InventorySummaryModal::showValueLists()
{
    auto *form = static_cast<QVBoxLayout *>(m_filtersForm->layout());
    for (int i = 0; i < kSummaryListCount; ++i) {
        SummaryValueSelect::Params params;
        params.label = tx(QString::fromUtf8(kSummaryLists[i].english), QString::fromUtf8(kSummaryLists[i].french));
        // The id is the selector's value and the whole ValueItem travels as its data, from which
        // the label below takes code and name: code "A1" and name "North" read "A1 - North".
        for (const ValueItem &item : std::as_const(m_lists[i]))
            params.items.append({item.id, item});
        params.itemLabel = [](const SummaryValueSelect::Item &item) {
            return item.data.code + QStringLiteral(" - ") + item.data.name;
        };
        params.onChanged = [this, i](const QList<SummaryValueSelect::Item> &chosen) {
            QList<qint64> ids;
            for (const auto &item : chosen)
                ids.append(item.value);
            setChosenIds(i, ids);
        };
        auto *select = new SummaryValueSelect(params, m_filtersForm);
        select->setObjectName(QStringLiteral("inventorySummaryList_") + QLatin1String(kSummaryLists[i].identifier));
        // The last layout item is the stretch, so count() - 1 inserts just above it: the first
        // selector goes to index 0 when the count is 1, the second to index 1 when it is 2.
        form->insertWidget(form->count() - 1, select);
    }
    form->insertWidget(form->count() - 1, new QLabel(QStringLiteral("Article"), m_filtersForm));
    auto *product = new ZavoProductSelector(ProductSelectorOptions{.showTitle = false},
                                            [this](const std::optional<Product> &chosen) {
                                                // Clearing the selector passes no product, which
                                                // removes the criterion from the filter instead of
                                                // leaving the previous id.
                                                m_filter.productId = chosen ? std::optional(chosen->id) : std::nullopt;
                                            },
                                            m_filtersForm);
    form->insertWidget(form->count() - 1, product);
    form->insertWidget(form->count() - 1, new QLabel(tx("Supplier", "Fournisseur"), m_filtersForm));
    auto *supplier = new ZavoSupplierSelector(SupplierSelectorOptions{.showTitle = false},
                                              [this](const std::optional<Supplier> &chosen) {
                                                  m_filter.supplierId = chosen ? std::optional(chosen->id)
                                                                               : std::nullopt;
                                              },
                                              m_filtersForm);
    form->insertWidget(form->count() - 1, supplier);
    m_filtersStack->setCurrentWidget(m_filtersForm);
}

InventorySummaryFilter InventorySummaryModal::filter() const
{
    return m_filter;
}

// A change of edition drops the choices tied to the previous one, so that options now closed are
// not sent. Going from gap with amounts and "Positive" to valued gives no amounts, quantity all
// and entry entered. Choosing the current edition again keeps everything.
void InventorySummaryModal::chooseEdition(InventorySummaryEdition edition)
{
    if (edition != m_filter.edition) {
        m_filter.edition = edition;
        m_filter.movementDetail = false;
        m_filter.showTheoreticalStock = false;
        m_filter.showAmounts = false;
        m_filter.quantity = InventoryQuantityFilter::all;
        m_filter.entry = edition == InventorySummaryEdition::valued ? InventoryEntryFilter::entered
                                                                    : InventoryEntryFilter::all;
    }
    refresh();
}

// Whether a value is allowed is read from the button state left by the last refresh(). Under the
// valued edition, asking for all finds a disabled button and the filter keeps entered; the closing
// refresh() then restores the marks.
void InventorySummaryModal::chooseEntry(InventoryEntryFilter entry)
{
    if (entryOption(entry)->isEnabled())
        m_filter.entry = entry;
    refresh();
}

// isEnabled() also takes the parent into account, so under the valued edition, where the whole
// card is disabled, each value is refused without a test of its own.
void InventorySummaryModal::chooseQuantity(InventoryQuantityFilter quantity)
{
    if (quantityOption(quantity)->isEnabled())
        m_filter.quantity = quantity;
    refresh();
}

// Serves both the selectors' onChanged and outside callers: it replaces the ids in the filter,
// then brings the matching selector in line. Before the selectors are built, findChild() gives
// null and just the filter changes.
void InventorySummaryModal::setChosenIds(int listIndex, QList<qint64> ids)
{
    // Must follow the order of kSummaryLists, since the same index picks from both.
    QList<qint64> *lists[] = {&m_filter.locationIds, &m_filter.aisleIds, &m_filter.categoryIds,
                              &m_filter.familyIds, &m_filter.subFamilyIds};
    if (listIndex >= 0 && listIndex < kSummaryListCount)
        *lists[listIndex] = std::move(ids);
    if (auto *select = findChild<SummaryValueSelect *>(QStringLiteral("inventorySummaryList_")
                                                       + QLatin1String(kSummaryLists[listIndex].identifier))) {
        QList<SummaryValueSelect::Item> chosen;
        // The comparison reads the filter's list because ids has been moved from. An id that no
        // loaded item carries stays in the filter without being shown.
        for (const auto &item : select->items())
            if (lists[listIndex]->contains(item.value))
                chosen.append(item);
        select->setSelectedItems(chosen);
    }
}

QRadioButton *InventorySummaryModal::editionOption(InventorySummaryEdition edition) const
{
    return m_editions.at(int(edition));
}

QRadioButton *InventorySummaryModal::entryOption(InventoryEntryFilter entry) const
{
    return m_entries.at(int(entry));
}

QRadioButton *InventorySummaryModal::quantityOption(InventoryQuantityFilter quantity) const
{
    return m_quantities.at(int(quantity));
}

// Each card marks its value; the options open per edition.
void InventorySummaryModal::refresh()
{
    const bool standard = m_filter.edition == InventorySummaryEdition::standard;
    const bool gap = m_filter.edition == InventorySummaryEdition::gap;
    const bool valued = m_filter.edition == InventorySummaryEdition::valued;
    // Qt ignores setChecked(false) on the checked button of an exclusive group; it is checking the
    // new one that releases it. From standard to valued, the call on index 0 does nothing, then
    // the call on index 2 checks it and unchecks index 0.
    for (int i = 0; i < m_editions.size(); ++i)
        m_editions[i]->setChecked(i == int(m_filter.edition));
    for (int i = 0; i < m_entries.size(); ++i) {
        // The valued edition leaves just "Entered" open, the value chooseEdition() sets for it.
        m_entries[i]->setEnabled(!valued || InventoryEntryFilter(i) == InventoryEntryFilter::entered);
        m_entries[i]->setChecked(i == int(m_filter.entry));
    }
    m_quantityCard->setEnabled(!valued);
    for (int i = 0; i < m_quantities.size(); ++i) {
        const auto quantity = InventoryQuantityFilter(i);
        // The gap edition closes "Zero" and "Different from 0" and leaves the other three open.
        // The standard edition opens all five, and for valued the disabled card overrides what is
        // set here.
        m_quantities[i]->setEnabled(!gap || (quantity != InventoryQuantityFilter::zero
                                             && quantity != InventoryQuantityFilter::nonZero));
        m_quantities[i]->setChecked(i == int(m_filter.quantity));
    }
    const auto setFlag = [](QCheckBox *box, bool enabled, bool checked) {
        // Without the blocker, setChecked() would emit toggled, whose handler writes the filter
        // and calls refresh() again from inside this one.
        const QSignalBlocker quiet(box);
        box->setEnabled(enabled);
        box->setChecked(checked);
    };
    setFlag(m_movementDetail, standard, m_filter.movementDetail);
    setFlag(m_theoretical, standard, m_filter.showTheoreticalStock);
    setFlag(m_amounts, gap, m_filter.showAmounts);
    m_generate->setEnabled(!m_loadingLists && !m_generating);
    m_cancel->setEnabled(!m_generating);
    m_filtersStack->setCurrentWidget(m_loadingLists || m_lists.isEmpty() ? static_cast<QWidget *>(m_loader)
                                                                          : m_filtersForm);
}

// The test at the top covers direct calls, which the disabled button does not stop.
void InventorySummaryModal::generate()
{
    if (m_loadingLists || m_generating)
        return;
    m_generating = true;
    refresh();
    QPointer<InventorySummaryModal> self(this);
    PrintService::printInventorySummary(m_filter).then(this, [self](const ZavoResponseDTO<FileResponse> &envelope) {
        if (!self)
            return;
        self->m_generating = false;
        // Without a file the dialog stays open with its choices, and the cleared flag lets the
        // user generate again.
        self->m_file = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        self->refresh();
        if (self->m_file) {
            // Emitted before closing, because show() copies the file on this signal and reads the
            // copy once the dialog has answered.
            emit self->generated();
            DialogHelper::closeWith<bool>(self.data(), true);
        }
    });
}

} // namespace zavo

#include "moc_inventory_summary_modal.cpp"
