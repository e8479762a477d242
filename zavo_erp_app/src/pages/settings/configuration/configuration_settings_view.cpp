/*
 * Builds a tab view from a list of captions and factories, each factory making one settings area
 * when called with a parent widget. A history button sits in the corner of the tabs and opens the
 * audit of the configuration scope in a dialog. The areas share the one SettingProvider given to
 * the constructor, except the column list, which works on the columns of the current AppContext.
 */
#include "pages/settings/configuration/configuration_settings_view.h"

#include "components/audit/audit_view.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/ai_configuration_settings_view.h"
#include "pages/settings/configuration/arrival_configuration_settings_view.h"
#include "pages/settings/configuration/column_settings_view.h"
#include "pages/settings/configuration/crm_configuration_settings_view.h"
#include "pages/settings/configuration/delivery_configuration_settings_view.h"
#include "pages/settings/configuration/input_configuration_settings_view.h"
#include "pages/settings/configuration/sale_configuration_settings_view.h"
#include "pages/settings/configuration/security_configuration_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "services/audit/audit_scopes.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

// The factory holds the provider by reference, not a copy, so the provider must still exist
// whenever the tab is built.
SettingsTab inputConfigurationTab(SettingProvider &provider)
{
    return {"Input", "Saisie", [&provider](QWidget *parent) {
                return new InputConfigurationSettingsView(provider, parent);
            }};
}

// Works for a View that derives from QWidget and can be constructed from a provider and a parent;
// an area with other needs gets its own factory, as the column list does. The provider is again
// held by reference.
template<class View>
SettingsTab configurationTab(const char *english, const char *french, SettingProvider &provider)
{
    return {english, french, [&provider](QWidget *parent) { return new View(provider, parent); }};
}

} // namespace

ConfigurationSettingsView::ConfigurationSettingsView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfigurationSettingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new SettingsTabView(
        provider,
        {
            inputConfigurationTab(provider),
            configurationTab<AccountingConfigurationSettingsView>("Accounting",
                                                                  "Comptabilité",
                                                                  provider),
            configurationTab<SecurityConfigurationSettingsView>("Security", "Sécurité", provider),
            {"Column Head. List", "Colonne Ent. Liste", [](QWidget *parent) -> QWidget * {
                 // AppContext::current() is read when the factory runs, not when this list is
                 // built. The view gets no SettingProvider, so its edits take no part in the
                 // change test the provider runs for the other areas.
                 return new ColumnSettingsView(AppContext::current()->columns(), parent);
             }},
            configurationTab<SaleConfigurationSettingsView>("Sale", "Vente", provider),
            configurationTab<ArrivalConfigurationSettingsView>("Purchase", "Achat", provider),
            configurationTab<DeliveryConfigurationSettingsView>("Delivery", "Livraison", provider),
            configurationTab<CrmConfigurationSettingsView>("CRM", "CRM", provider),
            configurationTab<AiConfigurationSettingsView>("AI", "IA", provider),
        },
        this);
    m_tabs->setObjectName(QStringLiteral("configurationTabs"));
    layout->addWidget(m_tabs);

    // The button carries an icon and no text, so the tooltip set below is the only wording that
    // tells what it opens.
    m_history = new ZavoElevatedButton(QString(), m_tabs);
    m_history->setObjectName(QStringLiteral("configurationHistory"));
    m_history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    const Scale scale = Scale::of(this);
    m_history->setFixedButtonSize(QSizeF(scale.sw(44), scale.sh(30)));
    followLanguage(m_history, [this] {
        m_history->setToolTip(tx("Configurations history", "Historique des configurations"));
    });
    connect(m_history, &QAbstractButton::clicked, this,
            &ConfigurationSettingsView::showConfigurationAudit);
    m_tabs->setCornerWidget(m_history);
}

void ConfigurationSettingsView::showConfigurationAudit()
{
    const AuditScope scope = AuditScopes::configuration();
    // Only the region and the search of the scope narrow the audit; the other arguments stay
    // empty. The view and the header are made without a parent and both handed to the dialog
    // helper below.
    auto *view = new AuditView(std::nullopt, std::nullopt, scope.region, {}, scope.search);
    view->setObjectName(QStringLiteral("configurationAudit"));
    const Scale scale = Scale::of(this);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    // The title is read once, when the dialog opens, unlike the button's tooltip, which is set
    // through followLanguage.
    auto *header = new ZavoDialogModalHeader(
        tx("Configurations history", "Historique des configurations"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    // Zero margins let the audit view reach the edges of the dialog's content area.
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this, header, view, options);
}

} // namespace zavo

#include "moc_configuration_settings_view.cpp"
