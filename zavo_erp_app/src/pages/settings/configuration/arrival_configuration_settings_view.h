#pragma once

// The purchase settings: base-tariff and supplier-reference edits from
// purchase input, lot labels, history depth, the two product-search filters'
// defaults and the copies each purchase document prints.
#include "models/arrival/arrival_enums.h"
#include "pages/settings/configuration/configuration_sub_view.h"

namespace zavo {

class ZavoDropdownButton;
class ZavoSwitch;
class ZavoTextForm;

class ArrivalConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit ArrivalConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    ArrivalSupplierReferenceUpdateEnum supplierReference() const { return m_reference; }
    ZavoSwitch *baseTariffSwitch() const { return m_baseTariff; }
    ZavoDropdownButton *supplierReferenceDropdown() const { return m_referenceDropdown; }
    ZavoSwitch *lotLabelSwitch() const { return m_lotLabel; }
    ZavoTextForm *historyField() const { return m_history; }
    ZavoSwitch *orderedOnlySwitch() const { return m_orderedOnly; }
    ZavoSwitch *supplierOnlySwitch() const { return m_supplierOnly; }
    // Supply note, purchase order, quote, invoice.
    const QList<ZavoTextForm *> &copyFields() const { return m_copies; }

protected:
    void applyRows() override;

private:
    QWidget *buildSettingsCard();
    ZavoSwitch *keySwitch(const char *english, const char *french, const QString &key, QWidget *parent);
    void updateControllers();

    ArrivalSupplierReferenceUpdateEnum m_reference = ArrivalSupplierReferenceUpdateEnum::none;
    ZavoSwitch *m_baseTariff = nullptr;
    ZavoDropdownButton *m_referenceDropdown = nullptr;
    ZavoSwitch *m_lotLabel = nullptr;
    ZavoTextForm *m_history = nullptr;
    ZavoSwitch *m_orderedOnly = nullptr;
    ZavoSwitch *m_supplierOnly = nullptr;
    QList<ZavoTextForm *> m_copies;
};

} // namespace zavo
