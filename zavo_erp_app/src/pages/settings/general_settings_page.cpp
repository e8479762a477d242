#include "pages/settings/general_settings_page.h"

#include "components/record_sheet/page_back_guard.h"
#include "helpers/dialog_helper.h"
#include "pages/settings/actions/action_settings_view.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/company_and_documents/template_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"
#include "pages/settings/mail/mail_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "pages/settings/value_lists/value_list_settings_view.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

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
            {"Mail", "Mail",
             [&provider](QWidget *parent) { return new MailSettingsView(provider, parent); }},
            {"Document", "Document", [](QWidget *parent) { return new DocumentSettingsView(parent); }},
            {"Configuration", "Configuration",
             [&provider](QWidget *parent) {
                 return new ConfigurationSettingsView(provider, parent);
             }},
            {"Value lists", "Listes de valeur",
             [](QWidget *parent) { return new ValueListSettingsView(parent); }},
            {"Templates", "Modèles", [](QWidget *parent) { return new TemplateSettingsView(parent); }},
            {"EDI", "EDI", [](QWidget *parent) { return new ImportEdiSettingsView(parent); }},
            {"Remotes Volumes", "Volumes Distants",
             [](QWidget *parent) { return new RemoteVolumesSettingsView(parent); }},
            {"Actions", "Actions", [](QWidget *parent) { return new ActionSettingsView(parent); }},
        },
        this);
    m_tabs->setObjectName(QStringLiteral("settingsPageTabs"));
    layout->addWidget(m_tabs);
    // The back arrow, another section of the side bar and signing out.
    new PageBackGuard(this, [this] { return confirmLeave(); });
}

QFuture<bool> GeneralSettingsPage::confirmLeave()
{
    const bool judged = m_leave.pending();
    QFuture<bool> answer = m_leave.join();
    // The field that had the focus has just committed; its view's change
    // test reaches the flag one turn later.
    if (!judged)
        QTimer::singleShot(0, this, [this] {
            m_provider->whenAnswered(this, [this] { judgeLeave(); });
        });
    return answer;
}

// A save under way has been waited for: stored, nothing is left to ask about;
// refused, it was told before the question.
void GeneralSettingsPage::judgeLeave()
{
    if (!m_provider->hasUnsavedChanges()) {
        m_leave.settle(true);
        return;
    }
    DialogHelper::confirm(this, unsavedChangesMessage(), unsavedChangesTitle())
        .then(this, [this](std::optional<bool> leave) { m_leave.settle(leave == true); });
}

GeneralSettingsView::GeneralSettingsView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GeneralSettingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new SettingsTabView(provider,
                                 {{"Firm", "Entreprise",
                                   [&provider](QWidget *parent) {
                                       return new CompanySettingsSubView(provider, parent);
                                   }}},
                                 this);
    m_tabs->setObjectName(QStringLiteral("generalSettingsTabs"));
    layout->addWidget(m_tabs);
}

} // namespace zavo

#include "moc_general_settings_page.cpp"
