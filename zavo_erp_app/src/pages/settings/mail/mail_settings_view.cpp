/*
 * Builds the mail page as a tab view with two entries, each giving a bilingual title and a factory
 * for its view. The tab view calls a factory whenever its tab is shown.
 */
#include "pages/settings/mail/mail_settings_view.h"

#include "pages/settings/mail/document_settings_sub_view.h"
#include "pages/settings/mail/mail_settings_sub_view.h"
#include "pages/settings/settings_tab_view.h"

#include <QVBoxLayout>

namespace zavo {

MailSettingsView::MailSettingsView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MailSettingsView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The factories keep a reference to the provider and run on later switches too, so it must
    // outlive this view.
    m_tabs = new SettingsTabView(
        provider,
        {
            {"Settings", "Paramètres",
             [&provider](QWidget *parent) { return new MailSettingsSubView(provider, parent); }},
            {"Documents", "Documents",
             [&provider](QWidget *parent) {
                 return new DocumentSettingsSubView(provider, parent);
             }},
        },
        this);
    m_tabs->setObjectName(QStringLiteral("mailSettingsTabs"));
    layout->addWidget(m_tabs);
}

} // namespace zavo

#include "moc_mail_settings_view.cpp"
