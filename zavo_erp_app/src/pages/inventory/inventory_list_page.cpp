#include "pages/inventory/inventory_list_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/inventory/inventory_filter.h"
#include "models/json/json_fwd.h"
#include "pages/common/list_card.h"
#include "pages/inventory/inventory_new_view.h"
#include "router/router.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const char *const kInventoryDetailRoute = "/inventory/detail";

ZavoFilterMap firstInventoryFilters()
{
    InventoryFilter filter;
    filter.page = 1;
    filter.take = InventoryListPage::kPageSize;
    filter.sortBy = {{QStringLiteral("date"), QStringLiteral("DESC")}};
    return std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
}

} // namespace

InventoryListPage::InventoryListPage(QWidget *parent)
    : QWidget(parent)
    , m_filters(firstInventoryFilters())
    , m_controller(std::make_unique<ZavoDataListController<Inventory>>())
{
    setObjectName(QStringLiteral("InventoryListPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_columns = InventoryColumns::getDefaultColumns(this);
    const ListCard parts = makeListCard(this, tx("Add", "Ajouter"), QStringLiteral("inventoryAddButton"));
    m_add = parts.add;
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &ZavoElevatedButton::clicked, this, &InventoryListPage::addInventory);
    m_add->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::create));
    m_list = new ZavoDataList<Inventory>(config(), parts.content);
    m_list->setObjectName(QStringLiteral("inventoryList"));
    parts.column->addWidget(m_list, 1);
    setFocus();
}

InventoryListPage::~InventoryListPage() = default;

ZavoDataListConfig<Inventory> InventoryListPage::config()
{
    ZavoDataListConfig<Inventory> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    config.columns = ZavoDataListFunctionHelper::buildColumns(this, m_columns, m_filters,
                                                              [this](const QString &) { onSort(); });
    config.filters = m_filters;
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [this](const SelectionItem<Inventory> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    config.onTap = [this](const Inventory &inventory, int) { openInventory(inventory); };
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    config.controller = m_controller.get();
    return config;
}

// The header shows the new sort at once; the list asks the server again.
void InventoryListPage::onSort()
{
    auto next = m_list->config();
    next.columns = ZavoDataListFunctionHelper::buildColumns(this, m_columns, m_filters,
                                                            [this](const QString &) { onSort(); });
    m_list->setConfig(std::move(next));
    m_controller->reload();
}

QFuture<std::optional<ZavoList<Inventory>>> InventoryListPage::load(const ZavoFilterMap &filters)
{
    InventoryFilter filter;
    try {
        filter = decodeFilterMap<InventoryFilter>(*filters);
    } catch (const json::DecodeError &) {
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Inventory>>());
    }
    QPointer<InventoryListPage> self(this);
    return InventoryService::searchInventory(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<Inventory>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

void InventoryListPage::openInventory(const Inventory &inventory)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<InventoryListPage> self(this);
    router->push(QString::fromLatin1(kInventoryDetailRoute), std::any(inventory))
        .then(this, [self](const std::any &) {
            if (self)
                self->m_controller->reload();
        });
}

void InventoryListPage::addInventory()
{
    auto *header = new ZavoDialogModalHeader(tx("New inventory", "Nouvel inventaire"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<InventoryListPage> self(this);
    DialogHelper::custom<Inventory>(this, header, new InventoryNewView)
        .then(this, [self](std::optional<Inventory> created) {
            if (!self)
                return;
            if (created)
                self->openInventory(*created);
            else
                self->m_controller->reload();
        });
}

void InventoryListPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (Router *router = Router::of(this))
            router->pop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_inventory_list_page.cpp"
