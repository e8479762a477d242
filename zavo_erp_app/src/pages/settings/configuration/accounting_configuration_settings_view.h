#pragma once

// The accounting settings: account length, default control accounts,
// journal codes and the prefixes of third-party and deposit accounts.
#include "pages/settings/configuration/configuration_sub_view.h"

#include <QHash>

namespace zavo {

class AccountingConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit AccountingConfigurationSettingsView(SettingProvider &provider,
                                                 QWidget *parent = nullptr);

    // The field of a setting key, or null.
    ZavoTextForm *field(const QString &key) const { return m_fields.value(key); }

protected:
    void applyRows() override;

private:
    QHash<QString, ZavoTextForm *> m_fields;
};

} // namespace zavo
