/*
 * Lists lots with a filter, and settles or reactivates the ticked ones in bulk. The filter exists
 * twice: m_filter is the page's typed copy, and m_filters is the encoded map shared with the list
 * and its header cells. restartWithFilter() brings the two together, first taking over the sort
 * and search from the list, then writing the map and reloading. A bulk change goes from the ticked
 * rows through settleTargets(), a confirmation and the server request to a reload, and
 * refreshButtons() must follow whatever alters the ticks or the sending state.
 */
#include "pages/lot/lot_balance_page.h"

#include "components/data_list/columns/lot_columns.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/stock/lot_state.h"
#include "pages/common/document_list_loader.h"
#include "router/router.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kBalanceButton = 0xFF5E81A2;
constexpr QRgb kBalanceButtonDisabled = 0xFFD4D4D4;

ZavoElevatedButton *balanceButton(const QString &objectName)
{
    auto *button = new ZavoElevatedButton;
    button->setObjectName(objectName);
    button->setBackgroundColor(QColor::fromRgba(kBalanceButton));
    button->setForegroundColor(Qt::white);
    button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the list
    return button;
}

} // namespace

// Also the state a new page opens with: the first ten active lots, with distinctWarehouse set so
// that settleTargets() can take a row's first stock entry as its warehouse.
LotFilter LotBalancePage::initialFilter()
{
    LotFilter filter;
    filter.page = 1;
    filter.take = 10;
    filter.state = lotStateCode(LotStateEnum::active);
    filter.distinctWarehouse = true;
    return filter;
}

QList<LotSettleTarget> LotBalancePage::settleTargets(const QList<Lot> &selected, bool settle)
{
    // The state looked for is the one the change starts from: settling picks active rows,
    // reactivating picks settled ones. A mixed selection is therefore split between the two
    // buttons, and no row counts for both.
    const QString wanted = lotStateCode(settle ? LotStateEnum::active : LotStateEnum::settled);
    QList<LotSettleTarget> targets;
    for (const Lot &lot : selected) {
        // The order of the tests matters: the optional list and its emptiness are checked before
        // first() is read. A row without a warehouse is skipped, so the button counts leave it out
        // too.
        if (lot.state != wanted || !lot.stocks || lot.stocks->isEmpty()
            || !lot.stocks->first().warehouseId)
            continue;
        targets.append({lot.id, *lot.stocks->first().warehouseId});
    }
    return targets;
}

LotBalancePage::LotBalancePage(QWidget *parent)
    : QWidget(parent)
    , m_filter(initialFilter())
    , m_filters(std::make_shared<QVariantMap>(encodeFilterMap(m_filter)))
    , m_controller(std::make_unique<ZavoDataListController<Lot>>())
{
    setObjectName(QStringLiteral("lotBalancePage"));
    setFocusPolicy(Qt::StrongFocus);
    m_columns = {LotColumns::lotCode(this),
                 LotColumns::productCode(),
                 LotColumns::label1(),
                 LotColumns::supplierCompanyName(),
                 LotColumns::warehouse(),
                 LotColumns::date(this),
                 LotColumns::durationDate(),
                 LotColumns::box(this),
                 LotColumns::unit(this),
                 LotColumns::weight(this),
                 LotColumns::state(this)};
    auto *frame = new ZavoShadowContainer;
    frame->setObjectName(QStringLiteral("lotBalanceFrame"));
    frame->setTitle(tx("Lot balance", "Solde des lots"));
    ZavoDataListConfig<Lot> config;
    // The list gets the same shared map that the header cells and restartWithFilter() use, so a
    // value written in one place is seen in the others.
    config.filters = m_filters;
    // The list works with a plain pointer to the controller, which the page owns; the destructor
    // keeps to that order.
    config.controller = m_controller.get();
    config.loadItems = [this](ZavoFilterMap filters) {
        return loadDocumentPage<LotFilter, Lot>(this,
                                                filters ? *filters : QVariantMap(),
                                                &StockService::getLots);
    };
    config.columns = headerCells();
    config.rowBuilder = [this](const SelectionItem<Lot> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    // buildLeading() and buildTrailing() also set the button members, so both must run before
    // retranslate() and refreshButtons(), which use those members without a null check.
    config.leading = buildLeading();
    config.trailing = buildTrailing();
    config.onSelectionChanged = [this](const Lot &, int, std::optional<bool>) { refreshButtons(); };
    // The count waits for the next turn of the event loop, so that it is taken from the selection
    // as it stands once the select-all handling has finished.
    config.onSelectAll = [this](bool) { QTimer::singleShot(0, this, [this] { refreshButtons(); }); };
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    m_list = new ZavoDataList<Lot>(std::move(config), frame);
    m_list->setObjectName(QStringLiteral("lotBalanceList"));
    frame->setContent(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(frame);
    setFocusProxy(m_list);
    retranslate();
    refreshButtons();
}

LotBalancePage::~LotBalancePage()
{
    // The list goes first because it refers to the controller. Left to Qt, it would be deleted as
    // a child in the QWidget base destructor, after the unique_ptr member had already destroyed
    // the controller.
    delete m_list;
    m_list = nullptr;
}

QList<ZavoDataColumn> LotBalancePage::headerCells()
{
    return ZavoDataListFunctionHelper::buildColumns<Lot>(this,
                                                         m_columns,
                                                         m_filters,
                                                         [this](const QString &) {
                                                             // The new columns replace the header cells, one of
                                                             // which is still running this callback, so the work
                                                             // is put off until it has returned. headerCells() is
                                                             // called again there, which gives the new cells the
                                                             // same callback.
                                                             QTimer::singleShot(0, this, [this] {
                                                                 if (!m_list)
                                                                     return;
                                                                 m_list->setColumns(headerCells());
                                                                 m_controller->reload();
                                                             });
                                                         });
}

QWidget *LotBalancePage::buildLeading()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stateChoice = new ZavoDropdownButton;
    m_stateChoice->setObjectName(QStringLiteral("lotBalanceState"));
    m_stateChoice->setFixedWidth(150);
    connect(m_stateChoice, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // The "All" entry carries a null value, which becomes an absent state and so lifts the
        // state filter.
        chooseState(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
    });
    layout->addWidget(m_stateChoice);
    m_filtersButton = balanceButton(QStringLiteral("lotBalanceFilters"));
    connect(m_filtersButton, &QAbstractButton::clicked, this, &LotBalancePage::displayFilter);
    layout->addWidget(m_filtersButton);
    return row;
}

QWidget *LotBalancePage::buildTrailing()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_settle = balanceButton(QStringLiteral("lotBalanceSettle"));
    connect(m_settle, &QAbstractButton::clicked, this, [this] { applyState(true); });
    m_reactivate = balanceButton(QStringLiteral("lotBalanceReactivate"));
    connect(m_reactivate, &QAbstractButton::clicked, this, [this] { applyState(false); });
    m_modeButton = balanceButton(QStringLiteral("lotBalanceSelectionMode"));
    connect(m_modeButton, &QAbstractButton::clicked, this, [this] {
        setSelectionMode(!m_selectionMode);
    });
    layout->addWidget(m_settle);
    layout->addWidget(m_reactivate);
    layout->addWidget(m_modeButton);
    // Hiding this button keeps the settle and reactivate buttons out of reach as well, since
    // refreshButtons() shows them only in selection mode and this button is what turns it on.
    m_modeButton->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::update));
    return row;
}

QList<Lot> LotBalancePage::ticked() const
{
    const auto selected = m_controller->getSelectedItems();
    return selected ? *selected : QList<Lot>();
}

void LotBalancePage::setSelectionMode(bool on)
{
    // The ticks are dropped both on entering and on leaving, so rows ticked earlier cannot be
    // counted in a later round. The checkboxes are part of the list's configuration, so a changed
    // copy is handed back to it.
    m_selectionMode = on;
    m_controller->unselectAll();
    auto config = m_list->config();
    config.showCheckbox = on;
    m_list->setConfig(std::move(config));
    refreshButtons();
}

void LotBalancePage::refreshButtons()
{
    // Each button shows the number of rows it would really send. With two active and one settled
    // row ticked, all with a warehouse, the texts say 2 and 1; with only the active ones ticked,
    // the reactivate button says 0 and is disabled.
    const QList<Lot> selected = ticked();
    const int settle = int(settleTargets(selected, true).size());
    const int reactivate = int(settleTargets(selected, false).size());
    m_settle->setText(tx("Settle the %1 selected", "Solder les %1 sélections").arg(settle));
    m_reactivate->setText(
        tx("Unsettle the %1 selected", "Désolder les %1 sélections").arg(reactivate));
    for (auto [button, count] : {std::pair{m_settle, settle}, std::pair{m_reactivate, reactivate}}) {
        button->setVisible(m_selectionMode);
        // Disabled while a change is being sent, so that it is never sent twice.
        const bool enabled = count > 0 && !m_applying;
        button->setEnabled(enabled);
        button->setBackgroundColor(
            QColor::fromRgba(enabled ? kBalanceButton : kBalanceButtonDisabled));
    }
}

// The typed search stays with the new state: it is read back from the list
// before its filters are replaced.
void LotBalancePage::chooseState(const std::optional<QString> &state)
{
    m_filter.state = state;
    restartWithFilter();
}

// A period from 5 March to 5 March gives 00:00:00 to 23:59:59.999999 of that day, so both end days
// count in full. An absent start or end leaves that side open.
void LotBalancePage::limitToPeriod(LotFilter &filter, const LotBalanceFilter &period)
{
    const auto dayAt = [](const std::optional<QDateTime> &date, int hour, int minute, int second,
                          int microsecond) -> std::optional<ZavoDateTime> {
        if (!date)
            return std::nullopt;
        // The day is taken after the conversion to local time: 23:30 UTC on 4 March belongs to 5
        // March on a clock one hour ahead.
        const QDate day = date->toLocalTime().date();
        return ZavoDateTime::local(day.year(), day.month(), day.day(), hour, minute, second, microsecond);
    };
    filter.createDateFrom = dayAt(period.start, 0, 0, 0, 0);
    filter.createDateTo = dayAt(period.end, 23, 59, 59, 999999);
}

void LotBalancePage::restartWithFilter()
{
    // The header cells work on the map and not on m_filter, so the sort is fetched from there
    // first; otherwise encoding m_filter below would put an outdated sort back.
    try {
        const LotFilter current = decodeFilterMap<LotFilter>(*m_filters);
        m_filter.sortBy = current.sortBy;
    } catch (const std::exception &) {
        // The map is the list's own; keep the page's sort.
    }
    const QString search = m_controller->getSearchQuery();
    m_filter.search = search.isEmpty() ? std::nullopt : std::optional<QString>(search);
    limitToPeriod(m_filter, m_balance);
    // A changed filter may give fewer pages than the one being viewed, so reading starts again at
    // the first.
    m_filter.page = 1;
    *m_filters = encodeFilterMap(m_filter);
    m_controller->changeFilters(m_filters);
    m_controller->reload().then(this, [this] { refreshButtons(); });
}

void LotBalancePage::applyState(bool settle)
{
    // The targets are fixed here and captured by value, so what is sent is exactly what the
    // confirmation counted, whatever happens to the ticks meanwhile.
    const QList<LotSettleTarget> targets = settleTargets(ticked(), settle);
    if (targets.isEmpty() || m_applying)
        return;
    const int n = int(targets.size());
    const QString title = settle ? tx("Settle the lots", "Solder les lots")
                                 : tx("Unsettle the lots", "Désolder les lots");
    const QString message
        = settle ? tx("Confirm settling %1 lot(s)?", "Confirmer le solde de %1 lot(s) ?").arg(n)
                 : tx("Confirm unsettling %1 lot(s)? The lots will become active again.",
                      "Confirmer le désolde de %1 lot(s) ? Les lots redeviendront actifs.")
                       .arg(n);
    DialogHelper::confirm(this, message, title)
        .then(this, [this, targets, settle](std::optional<bool> yes) {
            // A dialog closed without an answer counts as a no.
            if (!yes.value_or(false))
                return;
            m_applying = true;
            refreshButtons();
            const LotSettleRequest request = settle ? LotSettleRequest::settle(targets)
                                                    : LotSettleRequest::reactivate(targets);
            StockService::settleLots(request).then(this, [this](ZavoResponseDTO<bool> answer) {
                // Cleared before the answer is looked at, so the buttons come back after a refusal
                // too. A refusal leaves selection mode and the ticks as they are, ready for
                // another try; a success clears them and reloads the rows.
                m_applying = false;
                if (changeMade(answer, this)) {
                    setSelectionMode(false);
                    m_controller->reload().then(this, [this] { refreshButtons(); });
                }
                refreshButtons();
            });
        });
}

void LotBalancePage::displayFilter()
{
    // The view edits m_balance directly, so a copy is needed to tell on closing whether anything
    // changed. Without a change the list is not reloaded and stays on its page.
    const LotBalanceFilter before = m_balance;
    auto *view = new LotBalanceFilterView(m_balance);
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(
                                   tx("Changing filters", "Changement des filtres")),
                               view)
        .then(this, [this, before](std::optional<QVariant>) {
            if (!(m_balance == before))
                restartWithFilter();
        });
}

void LotBalancePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Serves both the first display and each language change. The entries are rebuilt with new labels,
// then the current state is chosen again from m_filter, with a null value standing for "All".
void LotBalancePage::retranslate()
{
    QList<DropdownEntry> entries{{QVariant(), tx("All", "Tous")}};
    for (LotStateEnum state : lotStates())
        entries.append({lotStateCode(state), lotStateLabel(state)});
    m_stateChoice->setEntries(entries);
    m_stateChoice->setValue(m_filter.state ? QVariant(*m_filter.state) : QVariant());
    m_filtersButton->setText(tx("Filters", "Filtres"));
    m_modeButton->setText(tx("Selection mode", "Mode sélection"));
    refreshButtons();
}

} // namespace zavo

#include "moc_lot_balance_page.cpp"
