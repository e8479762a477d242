#pragma once

// The "Mail" tab of the settings page: the sub-tabs "Paramètres" (the
// sending accounts) and "Documents" (the mail template of each document
// type), under the page's unsaved-changes guard.
#include <QWidget>

namespace zavo {

class SettingProvider;
class SettingsTabView;

class MailSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit MailSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    SettingsTabView *tabs() const { return m_tabs; }

private:
    SettingsTabView *m_tabs = nullptr;
};

} // namespace zavo
