/*
 * Edits one typed CRM record inside a frame that is built for lists of rows. The frame's load and
 * save calls are replaced by two that talk to the service with the record and hand back an empty
 * row list, so the frame still learns about errors and success. User changes go straight into
 * m_edited; m_record holds what was last read and m_sentRecord what was last sent. The comparisons
 * the frame asks for are made between these three copies, not on the frame's edited values by key.
 * A table of switches drives both the building of the controls and their refilling.
 */
#include "pages/settings/configuration/crm_configuration_settings_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "extensions/scale.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

// Ties a switch to its boolean in the record through a pointer to member, so one loop can build,
// write and show all the switches.
struct CrmSwitch
{
    // Serves as the switch's key in m_switches too, so it must be unique within the table.
    const char *key;
    bool CRMConfiguration::*member;
    const char *english, *french;
};

// A new boolean setting needs just a row here to get its switch. Saving it also depends on
// CRMConfigurationUpdate, which builds what is sent.
const CrmSwitch kCrmSwitches[] = {
    {"displayTaxDetails",
     &CRMConfiguration::displayTaxDetails,
     "Display tax details",
     "Afficher le détail des taxes"},
    {"displayTariffDetails",
     &CRMConfiguration::displayTariffDetails,
     "Display calculated tariff details",
     "Afficher le détail du tarif calculé"},
    {"canChangePrice",
     &CRMConfiguration::canChangePrice,
     "Allow price and discount modification",
     "Autoriser la modification du prix et de la remise"},
    {"canLineQuantityBeZero",
     &CRMConfiguration::canLineQuantityBeZero,
     "Allow a line without quantity",
     "Autoriser une ligne sans quantité"},
    {"canSetIsFreeInLine",
     &CRMConfiguration::canSetIsFreeInLine,
     "Allow a free line",
     "Autoriser une ligne gratuite"},
};

// The values are the record's own constants, because the chosen value is written back to
// limitDeliveryDate as it stands.
QList<ConfigurationChoice> crmDeliveryDateChoices()
{
    return {
        {CRMConfiguration::kNoCheck, "No check", "Aucun contrôle"},
        {CRMConfiguration::kWarning, "Warning", "Avertissement"},
        {CRMConfiguration::kBlocking, "Blocking", "Bloquant"},
    };
}

} // namespace

CrmConfigurationSettingsView::CrmConfigurationSettingsView(SettingProvider &provider, QWidget *parent)
    : ConfigurationSubView(provider,
                           {"CRM configuration",
                            "Configuration CRM",
                            "CRM configuration updated successfully.",
                            "Configuration CRM modifiée avec succès."},
                           ConfigurationChangeRule::loadedRowsFirst,
                           {},
                           parent)
{
    setObjectName(QStringLiteral("CrmConfigurationSettingsView"));
    // The base got an empty load function, since the real one needs this object. The save ignores
    // the edited values by key that the frame passes, as these controls do not fill them.
    setCalls({[this] { return loadRecord(); }, [this](const EditedValues &) { return saveRecord(); }});
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->setSpacing(int(Scale::of(content).sh(12)));
    form->addWidget(headerRow(content));
    for (const CrmSwitch &setting : kCrmSwitches) {
        const QString key = QString::fromLatin1(setting.key);
        // The lambda copies the table row, whose member pointer then selects the field to write: a
        // toggle of "canChangePrice" sets m_edited.canChangePrice.
        auto *control = settingSwitch(setting.english, setting.french, key, [this, setting](bool on) {
            m_edited.*(setting.member) = on;
            // The base only knows edits by key, so it has to be told that the record changed for
            // the view to be refreshed.
            editsChanged();
        }, content);
        m_switches.insert(key, control);
        form->addWidget(control);
    }
    m_deliveryDate = settingDropdown(crmDeliveryDateChoices(),
                                     QStringLiteral("limitDeliveryDate"),
                                     [this](const QVariant &value) {
                                         m_edited.limitDeliveryDate = value.toString();
                                         editsChanged();
                                     },
                                     content);
    form->addWidget(labelledField("Delivery date control",
                                  "Contrôle de la date de livraison",
                                  m_deliveryDate,
                                  content));
    // Until a record arrives the controls show the values of a default-constructed record. All of
    // them must exist by now, as showEdited uses the pointers unchecked.
    showEdited();
    column()->addWidget(card(content));
    column()->addStretch(1);
}

ConfigurationRows CrmConfigurationSettingsView::frameAnswer(
    const ZavoResponseDTO<CRMConfiguration> &envelope)
{
    ConfigurationRows answer;
    answer.error = envelope.error;
    answer.informations = envelope.informations;
    // The list stays empty on purpose: its presence alone says that a record came back, and its
    // absence that none did.
    if (envelope.response)
        answer.response = QList<Configuration>{};
    return answer;
}

QFuture<ConfigurationRows> CrmConfigurationSettingsView::loadRecord()
{
    // With this view as context the continuation runs in its thread, and is dropped if the view is
    // destroyed first, so m_record is not touched too late.
    return ConfigurationService::getCrmConfiguration().then(
        this, [this](const ZavoResponseDTO<CRMConfiguration> &envelope) {
            // A failed read keeps the previous record. A read that succeeds without a record
            // clears it, and editsDiffer then reports no change.
            if (!envelope.error)
                m_record = envelope.response;
            return frameAnswer(envelope);
        });
}

// The update always carries the six settings.
QFuture<ConfigurationRows> CrmConfigurationSettingsView::saveRecord()
{
    // The copy is taken before the request leaves, so an edit made while the save is under way
    // makes m_edited differ from it and editedSinceSave answers true.
    m_sentRecord = m_edited;
    return ConfigurationService::updateCrmConfiguration(
               CRMConfigurationUpdate::fromConfiguration(m_edited))
        .then([](const ZavoResponseDTO<CRMConfiguration> &envelope) { return frameAnswer(envelope); });
}

// A read without a record keeps the controls as they were.
void CrmConfigurationSettingsView::applyRows()
{
    // The edits are replaced only when there is a record to replace them with; dereferencing an
    // empty optional would be undefined.
    if (!m_record)
        return;
    m_edited = *m_record;
    showEdited();
}

void CrmConfigurationSettingsView::showEdited()
{
    // The keys come from the same table that filled m_switches, so each lookup finds its switch.
    for (const CrmSwitch &setting : kCrmSwitches)
        m_switches.value(QString::fromLatin1(setting.key))->setValue(m_edited.*(setting.member));
    m_deliveryDate->setValue(m_edited.limitDeliveryDate);
}

bool CrmConfigurationSettingsView::editsDiffer() const
{
    // Without a loaded record there is nothing to compare with, so nothing counts as changed.
    // Setting a switch back to its loaded value also ends the difference.
    return m_record && !(m_edited == *m_record);
}

} // namespace zavo

#include "moc_crm_configuration_settings_view.cpp"
