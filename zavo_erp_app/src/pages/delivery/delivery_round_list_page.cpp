#include "pages/delivery/delivery_round_list_page.h"

#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_page_parts.h"
#include "router/router.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

DeliveryRoundListPage::DeliveryRoundListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<DeliveryRound>>())
{
    setObjectName(QStringLiteral("DeliveryRoundListPage"));
    m_list = new ZavoDataList<DeliveryRound>(config(), this);
    m_list->setObjectName(QStringLiteral("deliveryRoundList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    reload();
    // Typing searches at once, and Down walks into the rows.
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

DeliveryRoundListPage::~DeliveryRoundListPage() = default;

bool DeliveryRoundListPage::matches(const DeliveryRound &round, const QString &search)
{
    return round.code.toLower().contains(search) || round.name.toLower().contains(search)
           || round.delivererName.value_or(QString()).toLower().contains(search);
}

ZavoDataListConfig<DeliveryRound> DeliveryRoundListPage::config()
{
    ZavoDataListConfig<DeliveryRound> config;
    config.showHeader = true;
    config.showSearch = true;
    config.showCheckbox = false;
    config.showActions = false;
    auto *add = new ZavoElevatedButton(tx("New round", "Nouvelle tournée"));
    add->setObjectName(QStringLiteral("deliveryRoundAdd"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { openEditor(std::nullopt); });
    config.trailing = add;
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.size = ZavoColumnSize::small;
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    ZavoDataColumn driver;
    driver.label = tx("Driver", "Livreur");
    ZavoDataColumn status;
    status.label = tx("Status", "Statut");
    status.size = ZavoColumnSize::small;
    config.columns = {code, name, driver, status};
    config.filters = makeFilterMap(100);
    config.loadItems = [this](ZavoFilterMap filters) {
        return pageOnceFetched<DeliveryRound>(m_fetched, this, &m_loaded, std::move(filters), &matches);
    };
    config.rowBuilder = [](const SelectionItem<DeliveryRound> &item, int) {
        const DeliveryRound &round = item.item;
        ZavoDataCell name(round.name);
        name.icon = kitIcon(KitIcon::lorry, ZavoTheme::current().primary);
        name.bold = true;
        ZavoDataCell status;
        // The same words in both languages.
        status.chip = deliveryStatusChip(round.actif,
                                         QStringLiteral("Active"),
                                         QStringLiteral("Inactive"));
        ZavoDataRow row;
        row.row.cells = {deliveryCodeCell(round.code),
                         name,
                         ZavoDataCell(round.delivererName.value_or(QStringLiteral("—"))),
                         status};
        return row;
    };
    config.onTap = [this](const DeliveryRound &round, int) { openEditor(round.id); };
    config.controller = m_controller.get();
    return config;
}

void DeliveryRoundListPage::reload()
{
    QPointer<DeliveryRoundListPage> self(this);
    m_fetched = DeliveryService::getDeliveryRounds().then(
        this, [self](const ZavoResponseDTO<ZavoList<DeliveryRound>> &reply) {
            if (!self)
                return;
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            self->m_loaded = page ? page->dataList : QList<DeliveryRound>();
            self->m_controller->reload();
        });
}

// Left saved or not, the editor makes the list read again.
void DeliveryRoundListPage::openEditor(std::optional<qint64> roundId)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<DeliveryRoundListPage> self(this);
    router->push(QStringLiteral("/delivery/rounds/detail"), roundId ? std::any(*roundId) : std::any())
        .then(this, [self](const std::any &) {
            if (self)
                self->reload();
        });
}

} // namespace zavo

#include "moc_delivery_round_list_page.cpp"
