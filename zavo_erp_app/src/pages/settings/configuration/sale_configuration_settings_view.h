/*
 * Declares the sale settings page and gives access to its controls and its two enum choices.
 * Margin and lot are held as typed members as well as in their dropdowns; the other settings live
 * only in their controls. The constructor creates the controls, and applyRows() then overwrites
 * their starting values with loaded ones.
 */
#pragma once

// The sale settings: margin base, lot substitution, free lines, last price,
// history depth, the default sorts of preparation pins and delivery notes,
// and the copies each sale document prints.
#include "models/sale/preparation_pins_sort.h"
#include "models/sale/sale_enums.h"
#include "models/sale_batch/delivery_note_sort.h"
#include "pages/settings/configuration/configuration_sub_view.h"

namespace zavo {

// Forward declarations are enough because the header only holds and returns pointers to these
// widgets.
class DeliveryNoteSortSelector;
class PreparationPinsSortSelector;
class ZavoDropdownButton;
class ZavoSwitch;
class ZavoTextForm;

class SaleConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit SaleConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    // Follows the dropdown at once, so it may return a choice that is not saved yet.
    SaleMarginCostBase marginCostBase() const { return m_margin; }
    SaleLotSubstitutionEnum lotSubstitution() const { return m_lot; }
    ZavoDropdownButton *marginDropdown() const { return m_marginDropdown; }
    ZavoDropdownButton *lotDropdown() const { return m_lotDropdown; }
    ZavoSwitch *freeLineSwitch() const { return m_free; }
    ZavoSwitch *lastPriceSwitch() const { return m_lastPrice; }
    ZavoTextForm *historyField() const { return m_history; }
    // Delivery note, order, quote, invoice.
    const QList<ZavoTextForm *> &copyFields() const { return m_copies; }
    DeliveryNoteSortSelector *deliveryNoteSortSelector() const { return m_noteSelector; }
    PreparationPinsSortSelector *pinsSortSelector() const { return m_pinsSelector; }

protected:
    void applyRows() override;

private:
    QWidget *buildSettingsCard();
    QWidget *buildSortCards();
    void updateControllers();

    // Starting values for the dropdowns, in force until rows are applied.
    SaleMarginCostBase m_margin = SaleMarginCostBase::pmps;
    SaleLotSubstitutionEnum m_lot = SaleLotSubstitutionEnum::none;
    // Qt's parent widgets own these controls, so the class never deletes them.
    ZavoDropdownButton *m_marginDropdown = nullptr;
    ZavoDropdownButton *m_lotDropdown = nullptr;
    ZavoSwitch *m_free = nullptr;
    ZavoSwitch *m_lastPrice = nullptr;
    ZavoTextForm *m_history = nullptr;
    QList<ZavoTextForm *> m_copies;
    PreparationPinsSortSelector *m_pinsSelector = nullptr;
    DeliveryNoteSortSelector *m_noteSelector = nullptr;
};

} // namespace zavo
