#pragma once

// Every delivery vehicle, read once per visit and searched and paged here; a
// row opens the vehicle's sheet, "Nouveau véhicule" a new one, and the list
// is read again once the sheet is left.
#include "components/data_list/zavo_data_list.h"
#include "models/delivery/vehicle.h"

#include <memory>

namespace zavo {

class VehicleListPage : public QWidget
{
    Q_OBJECT
public:
    explicit VehicleListPage(QWidget *parent = nullptr);
    ~VehicleListPage() override;

    // Code, name or registration holding `search` (lower case).
    static bool matches(const Vehicle &vehicle, const QString &search);

    ZavoDataList<Vehicle> *list() const { return m_list; }
    void reload();

private:
    ZavoDataListConfig<Vehicle> config();
    void openEditor(std::optional<qint64> vehicleId);

    QList<Vehicle> m_loaded;
    QFuture<void> m_fetched; // the read that fills m_loaded
    std::unique_ptr<ZavoDataListController<Vehicle>> m_controller;
    ZavoDataList<Vehicle> *m_list = nullptr;
};

} // namespace zavo
