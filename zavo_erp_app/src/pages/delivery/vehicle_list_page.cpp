/*
 * Fills in a DeliveryRecordListSpec for vehicles, which tells the shared DeliveryRecordList how to
 * fetch, search and draw them, and puts the resulting list widget in the page. The page holds on
 * to m_records for as long as it lives, while m_list is only a pointer to the list obtained from
 * it.
 */
#include "pages/delivery/vehicle_list_page.h"

#include "pages/delivery/delivery_record_list.h"
#include "services/delivery/delivery_service.h"

#include <QVBoxLayout>

namespace zavo {

VehicleListPage::VehicleListPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VehicleListPage"));
    DeliveryRecordListSpec<Vehicle> spec;
    spec.addText = tx("New vehicle", "Nouveau véhicule");
    spec.addName = QStringLiteral("vehicleAdd");
    spec.listName = QStringLiteral("vehicleList");
    spec.sheetRoute = QStringLiteral("/delivery/vehicles/detail");
    // The registration heading here belongs to the registration value passed in the row builder
    // below; change them together.
    spec.columns = deliveryListColumns(
        {tx("Registration", "Immatriculation"), ZavoColumnSize::small});
    spec.fetch = &DeliveryService::getAllVehicles;
    spec.matches = &matches;
    spec.row = [](const Vehicle &vehicle) {
        return deliveryListRow(vehicle.code,
                               vehicle.name,
                               KitIcon::truck,
                               vehicle.registration,
                               deliveryStatusChip(vehicle.actif,
                                                  tx("Active", "Actif"),
                                                  tx("Inactive", "Inactif")));
    };
    m_records = std::make_unique<DeliveryRecordList<Vehicle>>(this, std::move(spec));
    m_list = m_records->list();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

// Defined here, where DeliveryRecordList is a complete type. The header only declares it, and
// unique_ptr cannot delete an incomplete type.
VehicleListPage::~VehicleListPage() = default;

// A vehicle without a registration is searched as if it were empty text.
bool VehicleListPage::matches(const Vehicle &vehicle, const QString &search)
{
    return deliverySearchHits(search,
                              {vehicle.code,
                               vehicle.name,
                               vehicle.registration.value_or(QString())});
}

} // namespace zavo

#include "moc_vehicle_list_page.cpp"
