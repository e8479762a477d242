#pragma once

// The delivery settings: whether deliverers see each other's rounds and the
// default round, with the action that gives that round to open orders
// without one.
#include "pages/settings/configuration/configuration_sub_view.h"

class QLineEdit;

namespace zavo {

class ZavoSwitch;
class ZavoTextFormSelector;

class DeliveryConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit DeliveryConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    ZavoSwitch *allRoundsSwitch() const { return m_allRounds; }
    ZavoTextFormSelector *roundSelector() const { return m_round; }
    ZavoElevatedButton *assignButton() const { return m_assign; }
    bool isAssigning() const { return m_assigning; }

protected:
    void applyRows() override;

private:
    void onAssignDefaultRoundPressed();
    void assignDefaultRound();

    ZavoSwitch *m_allRounds = nullptr;
    QLineEdit *m_roundId = nullptr;
    ZavoTextFormSelector *m_round = nullptr;
    ZavoElevatedButton *m_assign = nullptr;
    bool m_assigning = false;
};

} // namespace zavo
