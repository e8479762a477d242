#pragma once

// The CRM settings of order entry, kept by the server as one record: the
// frame of the configuration sub-views with that record in place of rows.
#include "models/customer/crm_configuration.h"
#include "pages/settings/configuration/configuration_sub_view.h"

#include <QHash>

namespace zavo {

class ZavoDropdownButton;
class ZavoSwitch;

class CrmConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit CrmConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    const std::optional<CRMConfiguration> &record() const { return m_record; }
    const CRMConfiguration &edited() const { return m_edited; }
    // By JSON key ("canChangePrice").
    ZavoSwitch *switchOf(const QString &key) const { return m_switches.value(key); }
    ZavoDropdownButton *deliveryDateDropdown() const { return m_deliveryDate; }

    // The frame's answer for a read or a save of the record: its error, and
    // an empty list of rows when a record came back.
    static ConfigurationRows frameAnswer(const ZavoResponseDTO<CRMConfiguration> &envelope);

protected:
    void applyRows() override;
    bool editsDiffer() const override;
    bool editedSinceSave() const override { return !(m_edited == m_sentRecord); }

private:
    QFuture<ConfigurationRows> loadRecord();
    QFuture<ConfigurationRows> saveRecord();
    void showEdited();

    std::optional<CRMConfiguration> m_record;
    CRMConfiguration m_edited;
    CRMConfiguration m_sentRecord; // the record as the last save sent it
    QHash<QString, ZavoSwitch *> m_switches;
    ZavoDropdownButton *m_deliveryDate = nullptr;
};

} // namespace zavo
