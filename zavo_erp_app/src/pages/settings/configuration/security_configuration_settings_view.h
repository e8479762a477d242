#pragma once

// The security settings: how many minutes a sign-in stays valid.
#include "pages/settings/configuration/configuration_sub_view.h"

namespace zavo {

class ZavoNumberForm;

class SecurityConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit SecurityConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    ZavoNumberForm *sessionField() const { return m_session; }

protected:
    void applyRows() override;

private:
    ZavoNumberForm *m_session = nullptr;
};

} // namespace zavo
