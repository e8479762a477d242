/*
 * Fills the widget, without margins, with one tab container and gives it three factories in place
 * of built pages, so SettingsTabView decides when a sub-view is created.
 */
#include "pages/settings/users/user_settings_view.h"

#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/profile_settings_sub_view.h"
#include "pages/settings/users/representative_delegation_settings_sub_view.h"
#include "pages/settings/users/user_settings_sub_view.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

// `View` must be a QWidget that can be constructed from a parent pointer alone. The lambda
// captures nothing, so it can be called at any later time.
template<class View>
SettingsTab userSettingsTab(const char *english, const char *french)
{
    return {english, french, [](QWidget *parent) -> QWidget * { return new View(parent); }};
}

} // namespace

UserSettingsView::UserSettingsView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UserSettingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The provider is handed straight to the tabs; this view keeps no reference to it.
    m_tabs = new SettingsTabView(
        provider,
        {
            userSettingsTab<UserSettingsSubView>("Users", "Utilisateurs"),
            userSettingsTab<ProfileSettingsSubView>("Profiles", "Profils"),
            userSettingsTab<RepresentativeDelegationSettingsSubView>("Delegations", "Délégations"),
        },
        this);
    m_tabs->setObjectName(QStringLiteral("userSettingsTabs"));
    layout->addWidget(m_tabs);
}

} // namespace zavo

#include "moc_user_settings_view.cpp"
