#pragma once

// Every delivery vehicle, read once per visit and searched and paged here; a
// row opens the vehicle's sheet, "Nouveau véhicule" a new one, and the list
// is read again once the sheet is left.
#include "components/data_list/zavo_data_list.h"
#include "models/delivery/vehicle.h"

#include <memory>

namespace zavo {

template<class T>
class DeliveryRecordList;

class VehicleListPage : public QWidget
{
    Q_OBJECT
public:
    explicit VehicleListPage(QWidget *parent = nullptr);
    ~VehicleListPage() override;

    // Code, name or registration holding `search` (lower case).
    static bool matches(const Vehicle &vehicle, const QString &search);

    ZavoDataList<Vehicle> *list() const { return m_list; }

private:
    std::unique_ptr<DeliveryRecordList<Vehicle>> m_records;
    ZavoDataList<Vehicle> *m_list = nullptr;
};

} // namespace zavo
