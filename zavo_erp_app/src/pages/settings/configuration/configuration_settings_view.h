#pragma once

// The "Configuration" tab: nine sub-tabs, one per settings area, and the
// button that opens the history of every setting.
#include <QWidget>

namespace zavo {

class SettingProvider;
class SettingsTabView;
class ZavoElevatedButton;

class ConfigurationSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    SettingsTabView *tabs() const { return m_tabs; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    void showConfigurationAudit();

private:
    SettingsTabView *m_tabs = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
