/*
 * Serves new and stored vehicles with one form, told apart by the optional id given to the
 * constructor; the DeliverySheet base reaches the vehicle's own steps through the overrides.
 */
#pragma once

// Creates a vehicle, or shows, changes and deletes one. Save follows real
// changes only: a change undone disables it again.
#include "models/delivery/vehicle.h"
#include "pages/delivery/delivery_sheet.h"

#include <optional>

class QPlainTextEdit;

namespace zavo {

class ZavoSwitch;
class ZavoTextForm;

class VehicleDetailPage : public DeliverySheet
{
    Q_OBJECT
public:
    explicit VehicleDetailPage(std::optional<qint64> vehicleId, QWidget *parent = nullptr);

    bool isDirty() const override;

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *registrationField() const { return m_registration; }
    QPlainTextEdit *notesField() const { return m_notes; }
    ZavoSwitch *activeSwitch() const { return m_active; }

protected:
    void loadRecord() override;
    void save() override;
    void confirmDelete() override;

private:
    // The editable values as last read or saved. The defaults, empty texts and active, match an
    // untouched new form, which therefore is not dirty.
    struct Baseline
    {
        QString name;
        QString complements;
        QString registration;
        bool actif = true;
    };

    QWidget *buildIdentity();
    void applyVehicle(const Vehicle &vehicle);
    Baseline current() const;

    Baseline m_baseline;
    // Copy of the switch's state, which current() reads. Code that sets the switch must keep this
    // in step, as applyVehicle() does.
    bool m_actif = true;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_registration = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    ZavoSwitch *m_active = nullptr;
};

} // namespace zavo
