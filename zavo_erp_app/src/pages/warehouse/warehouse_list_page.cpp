/*
 * Shows the warehouses in a ZavoDataList fed from memory. reload() fetches them through
 * StockService, keeps the outcome in m_loaded and m_readFailed, then has the controller reload the
 * list, whose pages loadPage() answers by filtering m_loaded without a request. Creating, editing
 * and deleting end in reload(), so the rows come from a fresh answer of the server rather than
 * from a local change. Answers arrive after the call that asked for them, so their handlers hold
 * the page through a QPointer and stop when it is gone.
 */
#include "pages/warehouse/warehouse_list_page.h"

#include "components/data_list/columns/warehouse_columns.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "extensions/scale.h"

#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// An empty filter as restriction: reload() then adds nothing but the paging to its request.
WarehouseListPage::WarehouseListPage(ListPageArguments arguments,
                                     bool customsEnabled,
                                     QWidget *parent)
    : WarehouseListPage(std::move(arguments), customsEnabled, WarehouseFilter{}, parent)
{}

// m_focusPending reads m_arguments, not the parameter, which has been moved from by then; this
// relies on m_arguments being declared first. The controller is made here because config() hands
// out its raw pointer.
WarehouseListPage::WarehouseListPage(ListPageArguments arguments,
                                     bool customsEnabled,
                                     WarehouseFilter restriction,
                                     QWidget *parent)
    : QWidget(parent)
    , m_arguments(std::move(arguments))
    , m_customsEnabled(customsEnabled)
    , m_restriction(std::move(restriction))
    , m_focusPending(m_arguments.focusSearch)
    , m_controller(std::make_unique<ZavoDataListController<Warehouse>>())
{
    setObjectName(QStringLiteral("WarehouseListPage"));
    // The columns have to be there before config(), which builds the list's header from them; the
    // row builder reads the same m_columns later.
    m_columns = WarehouseColumns::getDefaultColumns(this);
    m_list = new ZavoDataList<Warehouse>(config(), this);
    m_list->setObjectName(QStringLiteral("warehouseList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    reload();
}

WarehouseListPage::~WarehouseListPage() = default;

QList<Warehouse> WarehouseListPage::matching(const QList<Warehouse> &warehouses,
                                             const QString &search)
{
    // Lowered once for the whole loop. An empty search is contained in every text, so it keeps all
    // the warehouses, in their loaded order.
    const QString wanted = search.toLower();
    QList<Warehouse> kept;
    for (const Warehouse &warehouse : warehouses)
        if (warehouse.code.toLower().contains(wanted) || warehouse.name.toLower().contains(wanted)
            || warehouse.warehouseType.toLower().contains(wanted))
            kept.append(warehouse);
    return kept;
}

ZavoCellChip WarehouseListPage::typeChip(const QString &typeCode)
{
    return WarehouseColumns::typeChip(typeCode);
}

ZavoDataListConfig<Warehouse> WarehouseListPage::config()
{
    ZavoDataListConfig<Warehouse> config;
    config.showHeader = true;
    config.showSearch = true;
    // Editing a warehouse is the stock right's to update, as deleting is its to delete.
    const bool mayEdit = UserRights::holds(UserRights::kStock, UserRights::Grant::update);
    // The two actions depend on different things: editing on the user's stock right, deleting on
    // the caller's showDeleteAction. One of them is enough to show the actions.
    config.showActions = mayEdit || m_arguments.showDeleteAction;
    config.showCheckbox = false;
    if (m_arguments.showAddButton) {
        auto *add = new ZavoElevatedButton(QStringLiteral("Ajouter"));
        add->setObjectName(QStringLiteral("warehouseAddButton"));
        connect(add, &ZavoElevatedButton::clicked, this, [this] { openEditor(std::nullopt); });
        config.trailing = add;
    }
    config.columns = ZavoDataListFunctionHelper::buildColumns(this, m_columns);
    // Starting filters of the list. loadPage() reads just the "search" entry, so the page number
    // set here has no effect on what it returns.
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    config.initialSearch = m_arguments.searchText;
    if (m_arguments.picker) {
        // The warehouses are here: every keystroke filters them.
        config.searchPauseMs = 0;
        config.takeSingleHit = true;
    }
    config.loadItems = [this](ZavoFilterMap filters) { return loadPage(filters); };
    config.rowBuilder = [this](const SelectionItem<Warehouse> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    // The warehouse travels as a copy inside std::any, so the receiver has to cast it back to
    // exactly Warehouse. Without an openAction a tap does nothing.
    config.onTap = [this](const Warehouse &warehouse, int) {
        if (m_arguments.openAction)
            m_arguments.openAction(std::any(warehouse));
    };
    config.onEscape = m_arguments.escapeAction;
    if (mayEdit)
        config.onEdit = [this](const Warehouse &warehouse, int) { openEditor(warehouse); };
    if (m_arguments.showDeleteAction)
        config.onDelete = [this](const Warehouse &warehouse, int) { deleteWarehouse(warehouse); };
    // A retry has to go to the server: loadPage() alone would answer from m_readFailed again and
    // repeat the failure.
    config.onRetry = [this] { reload(); };
    config.controller = m_controller.get();
    return config;
}

// Searches the loaded warehouses only: the server is asked again on reload.
QFuture<std::optional<ZavoList<Warehouse>>> WarehouseListPage::loadPage(const ZavoFilterMap &filters)
{
    // The list expects a future, but the answer is already in memory: the promise is started,
    // filled and finished before the return, so the future comes back complete.
    QPromise<std::optional<ZavoList<Warehouse>>> promise;
    QFuture<std::optional<ZavoList<Warehouse>>> future = promise.future();
    promise.start();
    // Warehouses whose read failed are not a folder without any: the list says
    // it could not read them.
    std::optional<ZavoList<Warehouse>> page;
    // Three outcomes: no page after a failed read, an empty page while no answer has come yet, and
    // the matches once m_loaded is set.
    if (!m_readFailed) {
        page.emplace();
        if (m_loaded)
            page->dataList = matching(*m_loaded, filters->value(QStringLiteral("search")).toString());
        // Counts the matches, not the loaded warehouses: with 40 loaded and 3 matching, the total
        // is 3.
        page->totalListCount = page->dataList.size();
    }
    promise.addResult(std::move(page));
    promise.finish();
    return future;
}

void WarehouseListPage::reload()
{
    // Works on a copy, so the paging set for this request never alters m_restriction. The search
    // runs on this one answer alone; a warehouse it lacks cannot be found.
    WarehouseFilter filter = m_restriction;
    filter.page = 1;
    filter.take = -1;
    QPointer<WarehouseListPage> self(this);
    StockService::getWarehouses(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<Warehouse>> &reply) {
            if (!self)
                return;
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // A failed read also drops the earlier warehouses, so isLoaded() turns false again.
            // Both members are set before the controller reloads, since loadPage() decides from
            // them.
            self->m_readFailed = !page;
            if (page)
                self->m_loaded = page->dataList;
            else
                self->m_loaded.reset();
            self->m_controller->reload();
            // The exchange clears the flag, so the search takes the focus after the first answer
            // only, good or bad, and later reloads leave the focus where it is. The zero timer
            // puts this off until control is back in the event loop.
            if (std::exchange(self->m_focusPending, false))
                QTimer::singleShot(0, self.data(), [self] {
                    if (self)
                        self->m_list->focusSearch();
                });
        });
}

void WarehouseListPage::openEditor(const std::optional<Warehouse> &warehouse)
{
    // Without a warehouse the same form creates one; the title follows the same test.
    auto *form = new WarehouseAddOrUpdatePage(warehouse, m_customsEnabled);
    auto *header = new ZavoDialogModalHeader(warehouse ? QStringLiteral("Edition de dépôt")
                                                       : QStringLiteral("Création de dépôt"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    const int margin = int(Scale::of(this).sf(18));
    options.contentPadding = QMargins(margin, margin, margin, margin);
    QPointer<WarehouseListPage> self(this);
    // The dialog's result is ignored: the list reloads however the dialog ended.
    DialogHelper::customDialog(this, header, form, options).then(this, [self](std::optional<QVariant>) {
        if (self)
            self->reload();
    });
}

// Asks first: a deleted warehouse cannot be brought back.
void WarehouseListPage::deleteWarehouse(const Warehouse &warehouse)
{
    QPointer<WarehouseListPage> self(this);
    // The id is copied because the answer comes after this call has returned, when the referenced
    // warehouse may no longer exist.
    const qint64 id = warehouse.id;
    DialogHelper::confirm(this,
                          QStringLiteral("Voulez-vous vraiment supprimer le dépôt %1 ?")
                              .arg(warehouse.code),
                          QStringLiteral("Confirmation"))
        .then(this, [self, id](std::optional<bool> answer) {
            // An empty answer differs from true as well, so a dialog left without a choice deletes
            // nothing.
            if (!self || answer != true)
                return;
            StockService::deleteWarehouse(id)
                .then(self.data(), [self](const ZavoResponseDTO<bool> &reply) {
                    if (!self)
                        return;
                    changeMade(reply, self.data());
                    // Reloads after a refusal too, so the list shows what the server really holds.
                    self->reload();
                });
        });
}

} // namespace zavo

#include "moc_warehouse_list_page.cpp"
