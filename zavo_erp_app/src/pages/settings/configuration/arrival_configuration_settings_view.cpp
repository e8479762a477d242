/*
 * Builds the purchase settings as two blocks, a card of switches, a dropdown and a delay field,
 * and below it the numbers of copies per document. Controls record their changes through the
 * inherited edit() under a fixed key, and applyRows sets them again from the loaded rows, handing
 * the text fields to updateControllers. The supplier-reference choice is also held in m_reference,
 * which has to follow both the dropdown and the rows. The controls are created during
 * construction, and applyRows uses them without a null check, so a new control must be built
 * before rows can be applied.
 */
#include "pages/settings/configuration/arrival_configuration_settings_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"

#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kArrivalBaseTariffKey = QStringLiteral("arrival.input_change_base_tariff");
const QString kArrivalReferenceKey = QStringLiteral("arrival.input_change_supplier_reference");
const QString kArrivalLotLabelKey = QStringLiteral("arrival.print.lot_label");
const QString kArrivalHistoryKey = QStringLiteral("arrival.history_delay_days");
const QString kArrivalOrderedOnlyKey = QStringLiteral("arrival.product_search.ordered_only_default");
const QString kArrivalSupplierOnlyKey
    = QStringLiteral("arrival.product_search.supplier_only_default");

// The order carries meaning: updateControllers pairs entry i with field i of m_copies, so entry 0
// is the supply note and entry 3 the invoice. Reordering this list also changes what the positions
// in copyFields() stand for.
const QList<CopyField> kArrivalCopyFields = {
    {"arrival.print.copies.supply_note", "Supply note :", "Bon d'apport :"},
    {"arrival.print.copies.order", "Purchase order :", "Bon de commande :"},
    {"arrival.print.copies.quote", "Quote :", "Devis :"},
    {"arrival.print.copies.invoice", "Invoice :", "Facture :"},
};

QList<ConfigurationChoice> arrivalReferenceChoices()
{
    using Reference = ArrivalSupplierReferenceUpdateEnum;
    // The stored codes come from the enum's own conversion and are not spelled out here, so the
    // dropdown, the saved value and the reading in applyRows share one source. A new enum value
    // needs an entry here to be selectable.
    return {
        {arrivalSupplierReferenceUpdateCode(Reference::none), "Never offer", "Ne pas proposer"},
        {arrivalSupplierReferenceUpdateCode(Reference::update),
         "Offer update only",
         "Proposer la mise à jour uniquement"},
        {arrivalSupplierReferenceUpdateCode(Reference::updateCreate),
         "Offer update and creation",
         "Proposer la mise à jour et la création"},
    };
}

} // namespace

ArrivalConfigurationSettingsView::ArrivalConfigurationSettingsView(SettingProvider &provider,
                                                                   QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Arrival settings",
                            "Paramètres d'arrivage",
                            "Arrival configuration updated successfully.",
                            "Configuration d'arrivage modifiée avec succès."},
                           ConfigurationChangeRule::editedKeysAbsentRowsCount,
                           &ConfigurationService::getArrivalConfigs,
                           parent)
{
    setObjectName(QStringLiteral("ArrivalConfigurationSettingsView"));
    column()->addWidget(card(buildSettingsCard()));
    // Hands over m_copies together with the list of documents; updateControllers later relies on
    // both having the same order and on m_copies being no longer than the list.
    column()->addWidget(copiesBlock(kArrivalCopyFields, m_copies));
    column()->addStretch(1);
}

// Makes a switch that records "true" or "false" under its key as soon as the user changes it. The
// key is copied into the callback, so the caller's string need not outlive the call.
ZavoSwitch *ArrivalConfigurationSettingsView::keySwitch(const char *english,
                                                        const char *french,
                                                        const QString &key,
                                                        QWidget *parent)
{
    return settingSwitch(english, french, key, [this, key](bool on) {
        edit(key, on ? QStringLiteral("true") : QStringLiteral("false"));
    }, parent);
}

QWidget *ArrivalConfigurationSettingsView::buildSettingsCard()
{
    // The content is created under the column's parent widget, so it has an owner and a scale to
    // measure with before the constructor wraps it in a card.
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->setSpacing(int(Scale::of(content).sh(12)));
    form->addWidget(headerRow(content));
    m_baseTariff = keySwitch("Allow editing base price from arrival input",
                             "Modifier le tarif de base depuis la saisie arrivage",
                             kArrivalBaseTariffKey,
                             content);
    form->addWidget(m_baseTariff);
    m_referenceDropdown = settingDropdown(
        arrivalReferenceChoices(),
        kArrivalReferenceKey,
        [this](const QVariant &value) {
            // The enum is updated along with the recorded code; otherwise supplierReference()
            // would keep answering the former choice until the rows are applied again.
            m_reference = arrivalSupplierReferenceUpdateFromValue(value.toString());
            edit(kArrivalReferenceKey, value.toString());
        },
        content);
    // Shows the member's initial value, none, until rows arrive, so the dropdown and
    // supplierReference() agree from the start.
    m_referenceDropdown->setValue(arrivalSupplierReferenceUpdateCode(m_reference));
    form->addWidget(labelledField("Allow editing supplier reference from arrival input",
                                  "Modifier la référence fournisseur depuis la saisie arrivage",
                                  m_referenceDropdown,
                                  content));
    m_lotLabel = keySwitch("Print lot labels during purchase input",
                           "Imprimer les étiquettes de lot en saisie d'achat",
                           kArrivalLotLabelKey,
                           content);
    // Starts on, unlike the other switches here. applyRows also treats this key differently,
    // reading it with onUnlessExactlyFalse where the others use onWhenExactlyTrue; the start value
    // and that rule should be changed together.
    m_lotLabel->setValue(true);
    form->addWidget(m_lotLabel);
    // The history field is filled by updateControllers and not directly in applyRows, as it is a
    // text field shown from its row like the copies.
    m_history = historyDelayField(kArrivalHistoryKey, content);
    form->addWidget(labelledField("Purchase history delay (days) :",
                                  "Délai historique achat (jours) :",
                                  m_history,
                                  content));
    m_orderedOnly = keySwitch("\"Previously ordered only\" filter checked by default in product "
                              "search",
                              "Filtre \"déjà commandé\" coché par défaut en recherche article",
                              kArrivalOrderedOnlyKey,
                              content);
    form->addWidget(m_orderedOnly);
    m_supplierOnly = keySwitch("\"Supplier's products only\" filter checked by default in "
                               "product search",
                               "Filtre \"articles du fournisseur uniquement\" coché par défaut en "
                               "recherche article",
                               kArrivalSupplierOnlyKey,
                               content);
    form->addWidget(m_supplierOnly);
    return content;
}

void ArrivalConfigurationSettingsView::applyRows()
{
    m_baseTariff->setValue(onWhenExactlyTrue(configurationValue(rows(), kArrivalBaseTariffKey)));
    // The row is turned into the enum first and the dropdown is set from the enum's code, not from
    // the raw text, so the list receives a code that arrivalReferenceChoices also uses.
    m_reference = arrivalSupplierReferenceUpdateFromValue(
        configurationValue(rows(), kArrivalReferenceKey));
    m_referenceDropdown->setValue(arrivalSupplierReferenceUpdateCode(m_reference));
    m_lotLabel->setValue(onUnlessExactlyFalse(configurationValue(rows(), kArrivalLotLabelKey)));
    m_orderedOnly->setValue(onWhenExactlyTrue(configurationValue(rows(), kArrivalOrderedOnlyKey)));
    m_supplierOnly->setValue(
        onWhenExactlyTrue(configurationValue(rows(), kArrivalSupplierOnlyKey)));
    updateControllers();
}

// Fills the text fields from the rows: the history delay first, then the copies. It relies on the
// fields existing, so it belongs after construction.
void ArrivalConfigurationSettingsView::updateControllers()
{
    showRow(m_history, kArrivalHistoryKey);
    // The position links the two lists: m_copies[2] is shown from the row of
    // kArrivalCopyFields[2], the quote. The bound is the number of fields made.
    for (int i = 0; i < m_copies.size(); ++i)
        showRow(m_copies[i], QString::fromLatin1(kArrivalCopyFields[i].key));
}

} // namespace zavo

#include "moc_arrival_configuration_settings_view.cpp"
