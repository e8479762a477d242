/*
 * Builds a security page with a single number field and links it to one setting key. A submitted
 * text goes to edit(), and applyRows() puts the loaded value back into the field. Both directions
 * use "0" when there is no value: for a blank entry on the way out, and for an absent row on the
 * way in.
 */
#include "pages/settings/configuration/security_configuration_settings_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"

#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace {
// Serves as the row key and also as the field's object name, so the field can be found by its
// setting.
const QString kSessionTimeoutKey = QStringLiteral("user.token.timeout");
} // namespace

// A folder without the session row must still be able to set it: a key
// edited without a loaded row counts as a change here.
SecurityConfigurationSettingsView::SecurityConfigurationSettingsView(SettingProvider &provider,
                                                                     QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Security settings",
                            "Paramètres de sécurité",
                            "Security configuration updated successfully.",
                            "Configuration de sécurité modifiée avec succès."},
                           ConfigurationChangeRule::editedKeysAbsentRowsCount,
                           &ConfigurationService::getSecurityConfigs,
                           parent)
{
    setObjectName(QStringLiteral("SecurityConfigurationSettingsView"));
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->addWidget(headerRow(content));
    m_session = new ZavoNumberForm(QString(), content);
    m_session->setObjectName(kSessionTimeoutKey);
    m_session->setApplyValidators(false);
    // Leaving the field submits it too, so a typed value reaches edit() without the Enter key.
    m_session->setSubmitOnFocusChange(true);
    m_session->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.zero(false)));
    // Gives the field a value before the first rows are applied.
    m_session->setText(QStringLiteral("0"));
    // A text of spaces alone is recorded as "0", so clearing the field still yields a number.
    // Other text is passed on as entered: "30" is recorded as "30".
    connect(m_session, &ZavoTextForm::submitted, this, [this](const QString &text) {
        edit(kSessionTimeoutKey, text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    });
    form->addWidget(labelledField("User session time (in minutes) :",
                                  "Temps de session utilisateur (en minutes) :",
                                  m_session,
                                  content));
    column()->addWidget(card(content));
    column()->addStretch(1);
}

void SecurityConfigurationSettingsView::applyRows()
{
    // value_or() replaces only an absent row; a row that exists keeps its own text, even when that
    // text is empty.
    m_session->setText(configurationValue(rows(), kSessionTimeoutKey).value_or(QStringLiteral("0")));
    m_session->setPlaceholder(configurationHint(rows(), kSessionTimeoutKey));
}

} // namespace zavo

#include "moc_security_configuration_settings_view.cpp"
