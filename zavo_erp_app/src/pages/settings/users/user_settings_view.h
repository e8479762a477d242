#pragma once

// The "Utilisateurs" tab: three sub-tabs, the users, the profiles with their
// rights and the representative delegations. Every change is saved by its
// own dialog, so switching never asks.
#include <QWidget>

namespace zavo {

class SettingProvider;
class SettingsTabView;

class UserSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit UserSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    SettingsTabView *tabs() const { return m_tabs; }

private:
    SettingsTabView *m_tabs = nullptr;
};

} // namespace zavo
