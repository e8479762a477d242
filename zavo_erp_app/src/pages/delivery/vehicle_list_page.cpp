#include "pages/delivery/vehicle_list_page.h"

#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_page_parts.h"
#include "router/router.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

VehicleListPage::VehicleListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<Vehicle>>())
{
    setObjectName(QStringLiteral("VehicleListPage"));
    m_list = new ZavoDataList<Vehicle>(config(), this);
    m_list->setObjectName(QStringLiteral("vehicleList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    reload();
}

VehicleListPage::~VehicleListPage() = default;

bool VehicleListPage::matches(const Vehicle &vehicle, const QString &search)
{
    return vehicle.code.toLower().contains(search) || vehicle.name.toLower().contains(search)
           || vehicle.registration.value_or(QString()).toLower().contains(search);
}

ZavoDataListConfig<Vehicle> VehicleListPage::config()
{
    ZavoDataListConfig<Vehicle> config;
    config.showHeader = true;
    config.showSearch = true;
    config.showCheckbox = false;
    config.showActions = false;
    auto *add = new ZavoElevatedButton(tx("New vehicle", "Nouveau véhicule"));
    add->setObjectName(QStringLiteral("vehicleAdd"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { openEditor(std::nullopt); });
    config.trailing = add;
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.size = ZavoColumnSize::small;
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    ZavoDataColumn registration;
    registration.label = tx("Registration", "Immatriculation");
    registration.size = ZavoColumnSize::small;
    ZavoDataColumn status;
    status.label = tx("Status", "Statut");
    status.size = ZavoColumnSize::small;
    config.columns = {code, name, registration, status};
    config.filters = makeFilterMap(100);
    config.loadItems = [this](ZavoFilterMap filters) {
        return pageOnceFetched<Vehicle>(m_fetched, this, &m_loaded, std::move(filters), &matches);
    };
    config.rowBuilder = [](const SelectionItem<Vehicle> &item, int) {
        const Vehicle &vehicle = item.item;
        ZavoDataCell name(vehicle.name);
        name.icon = kitIcon(KitIcon::truck, ZavoTheme::current().primary);
        name.bold = true;
        ZavoDataCell status;
        status.chip = deliveryStatusChip(vehicle.actif,
                                         tx("Active", "Actif"),
                                         tx("Inactive", "Inactif"));
        ZavoDataRow row;
        row.row.cells = {deliveryCodeCell(vehicle.code),
                         name,
                         ZavoDataCell(vehicle.registration.value_or(QStringLiteral("—"))),
                         status};
        return row;
    };
    config.onTap = [this](const Vehicle &vehicle, int) { openEditor(vehicle.id); };
    config.controller = m_controller.get();
    return config;
}

void VehicleListPage::reload()
{
    QPointer<VehicleListPage> self(this);
    m_fetched = DeliveryService::getAllVehicles().then(this, [self](const ZavoResponseDTO<ZavoList<Vehicle>> &reply) {
        if (!self)
            return;
        const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        self->m_loaded = page ? page->dataList : QList<Vehicle>();
        self->m_controller->reload();
    });
}

// Left saved or not, the sheet makes the list read again.
void VehicleListPage::openEditor(std::optional<qint64> vehicleId)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<VehicleListPage> self(this);
    router->push(QStringLiteral("/delivery/vehicles/detail"),
                 vehicleId ? std::any(*vehicleId) : std::any())
        .then(this, [self](const std::any &) {
            if (self)
                self->reload();
        });
}

} // namespace zavo

#include "moc_vehicle_list_page.cpp"
