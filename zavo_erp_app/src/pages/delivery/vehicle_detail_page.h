#pragma once

// Creates a vehicle, or shows, changes and deletes one. Save follows real
// changes only: a change undone disables it again.
#include "models/delivery/vehicle.h"

#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QStackedWidget;

namespace zavo {

class DeliveryActionBar;
class DeliveryReadFailure;
class ZavoLoader;
class ZavoSwitch;
class ZavoTextForm;

class VehicleDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit VehicleDetailPage(std::optional<qint64> vehicleId, QWidget *parent = nullptr);

    bool isNew() const { return !m_vehicleId; }
    bool isDirty() const;
    bool canSave() const;

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *registrationField() const { return m_registration; }
    QPlainTextEdit *notesField() const { return m_notes; }
    ZavoSwitch *activeSwitch() const { return m_active; }
    DeliveryActionBar *actionBar() const { return m_actions; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Baseline
    {
        QString name;
        QString complements;
        QString registration;
        bool actif = true;
    };

    QWidget *buildIdentity();
    void loadVehicle();
    void applyVehicle(const Vehicle &vehicle);
    Baseline current() const;
    void refresh();
    void save();
    void confirmDelete();
    void leave();

    std::optional<qint64> m_vehicleId;
    bool m_saving = false;
    bool m_loaded = false; // an existing vehicle has been read
    Baseline m_baseline;
    bool m_actif = true;
    QStackedWidget *m_pages = nullptr;
    ZavoLoader *m_loader = nullptr;
    DeliveryReadFailure *m_failure = nullptr;
    DeliveryActionBar *m_actions = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_registration = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    ZavoSwitch *m_active = nullptr;
};

} // namespace zavo
