#include "pages/settings/general_settings_page.h"

#include "pages/settings/configuration_settings_view.h"
#include "pages/settings/import_edi_sub_view/import_edi_settings_view.h"
#include "pages/settings/remote_volume_sub_view/remote_volumes_settings_view.h"
#include "pages/settings/setting_provider.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/value_list_settings_view.h"
#include "pages/settings/user_settings_view.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

SettingsTab comingPageTab(const char *english, const char *french)
{
    return {english, french, [english, french](QWidget *parent) {
                return comingSettingsPanel(english, french, parent);
            }};
}

} // namespace

GeneralSettingsPage::GeneralSettingsPage(QWidget *parent)
    : QWidget(parent)
    , m_provider(new SettingProvider(this))
{
    setObjectName(QStringLiteral("GeneralSettingsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SettingProvider &provider = *m_provider;
    m_tabs = new SettingsTabView(
        provider,
        {
            {"General", "Général",
             [&provider](QWidget *parent) { return new GeneralSettingsView(provider, parent); }},
            {"Users", "Utilisateurs",
             [&provider](QWidget *parent) { return new UserSettingsView(provider, parent); }},
            comingPageTab("Mail", "Mail"),
            comingPageTab("Document", "Document"),
            {"Configuration", "Configuration",
             [&provider](QWidget *parent) {
                 return new ConfigurationSettingsView(provider, parent);
             }},
            {"Value lists", "Listes de valeur",
             [](QWidget *parent) { return new ValueListSettingsView(parent); }},
            comingPageTab("Templates", "Modèles"),
            {"EDI", "EDI", [](QWidget *parent) { return new ImportEdiSettingsView(parent); }},
            {"Remotes Volumes", "Volumes Distants",
             [](QWidget *parent) { return new RemoteVolumesSettingsView(parent); }},
            comingPageTab("Actions", "Actions"),
        },
        this);
    m_tabs->setObjectName(QStringLiteral("settingsPageTabs"));
    layout->addWidget(m_tabs);
}

GeneralSettingsView::GeneralSettingsView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GeneralSettingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new SettingsTabView(provider,
                                 {comingPageTab("Firm", "Entreprise")},
                                 this);
    m_tabs->setObjectName(QStringLiteral("generalSettingsTabs"));
    layout->addWidget(m_tabs);
}

} // namespace zavo

#include "moc_general_settings_page.cpp"
