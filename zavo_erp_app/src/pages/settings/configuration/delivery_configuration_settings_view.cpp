/*
 * Shows two delivery settings stored as rows of text by key, a switch and a default round, and
 * offers a separate action that assigns the default round to open orders. The two controls report
 * changes through edit(), and the frame compares and saves them; applyRows brings loaded rows back
 * into the controls. The assign action bypasses that cycle: it asks for confirmation, calls the
 * sale service directly and reports how many orders were updated. Its button stays disabled while
 * the request runs.
 */
#include "pages/settings/configuration/delivery_configuration_settings_view.h"

#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/configuration/configuration_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {
// The keys are used to write the edits, to read the rows and to name the controls, so all three
// must use the same constants.
const QString kAllRoundsKey = QStringLiteral("delivery.show_all_deliverers_rounds");
const QString kDefaultRoundKey = QStringLiteral("delivery.default_round_id");
} // namespace

DeliveryConfigurationSettingsView::DeliveryConfigurationSettingsView(SettingProvider &provider,
                                                                     QWidget *parent)
    : ConfigurationSubView(provider,
                           {"Delivery settings",
                            "Paramètres de livraison",
                            "Delivery configuration updated successfully.",
                            "Configuration de livraison modifiée avec succès."},
                           ConfigurationChangeRule::editedKeysAbsentRowsCount,
                           &ConfigurationService::getDeliveryConfigs,
                           parent)
{
    setObjectName(QStringLiteral("DeliveryConfigurationSettingsView"));
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    const Scale scale = Scale::of(content);
    form->setSpacing(int(scale.sh(12)));
    form->addWidget(headerRow(content));

    // The switch works in booleans while rows hold text, so each change is turned into "true" or
    // "false" before it is kept as an edit.
    m_allRounds = settingSwitch("Deliverers can see other deliverers' rounds",
                                "Les livreurs peuvent voir les tournées des autres livreurs",
                                kAllRoundsKey,
                                [this](bool on) {
                                    edit(kAllRoundsKey,
                                         on ? QStringLiteral("true") : QStringLiteral("false"));
                                },
                                content);
    // A starting position for the time before the first rows arrive; applyRows then sets the
    // switch from the stored value.
    m_allRounds->setValue(true);
    form->addWidget(m_allRounds);

    auto *roundLine = new QHBoxLayout;
    roundLine->setSpacing(int(scale.sw(16)));
    auto *roundLabel = new QLabel(content);
    followLanguage(roundLabel, [roundLabel] {
        roundLabel->setText(tx("Default round", "Tournée par défaut"));
    });
    roundLine->addWidget(roundLabel);
    // The selector takes its id from a line edit. This one is hidden and only carries the id
    // between the loaded rows and the selector.
    m_roundId = new QLineEdit(content);
    m_roundId->hide();
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::customerDeliveryRound;
    options.idController = m_roundId;
    options.onItemSubmitted = [this](const std::optional<ValueItem> &round) {
        // A chosen round with id 12 is kept as the text "12". Clearing the selector records an
        // empty text, which is still an edit and not the absence of one.
        edit(kDefaultRoundKey, round ? QString::number(round->id) : QString());
    };
    m_round = new ZavoTextFormSelector(options, content);
    // The selector is named after its key, while the button below has a name of its own because it
    // belongs to no setting.
    m_round->setObjectName(kDefaultRoundKey);
    roundLine->addWidget(m_round, 1);
    m_assign = new ZavoElevatedButton(QString(), content);
    m_assign->setObjectName(QStringLiteral("deliveryAssignDefaultRound"));
    m_assign->setBoldLabel(true);
    followLanguage(m_assign, [this] {
        m_assign->setText(tx("Assign to orders without a round", "Affecter aux commandes sans tournée"));
    });
    connect(m_assign, &QAbstractButton::clicked, this,
            &DeliveryConfigurationSettingsView::onAssignDefaultRoundPressed);
    roundLine->addWidget(m_assign);
    form->addLayout(roundLine);

    column()->addWidget(card(content));
    column()->addStretch(1);
}

void DeliveryConfigurationSettingsView::applyRows()
{
    // The row may be missing, so the helper receives an optional and decides the switch's position
    // for that case too.
    m_allRounds->setValue(onUnlessExactlyFalse(configurationValue(rows(), kAllRoundsKey)));
    // A missing row gives an empty id, which also removes an id left by an earlier load.
    m_roundId->setText(configurationValue(rows(), kDefaultRoundKey).value_or(QString()));
    // The selector is told only after the id field has its new text; called earlier, it would be
    // working from the previous id.
    m_round->idControllerChanged();
}

// The server works from the round it has stored: a choice not yet saved
// plays no part, and the settings are neither saved nor read again.
void DeliveryConfigurationSettingsView::onAssignDefaultRoundPressed()
{
    // The confirmation is answered later, when the view may be gone, so the lambda holds a guarded
    // pointer that becomes null with it.
    QPointer<DeliveryConfigurationSettingsView> self(this);
    DialogHelper::confirm(this,
                          tx("Assign the default round to every open (not yet invoiced) order that "
                             "has no round?",
                             "Affecter la tournée par défaut à toutes les commandes ouvertes (non "
                             "facturées) qui n'ont pas de tournée ?"),
                          tx("Assign the default round", "Affecter la tournée par défaut"))
        .then(this, [self](std::optional<bool> answer) {
            // The answer has three states: yes, no and none at all. Comparing with true lets only
            // an explicit yes through, as an empty optional is not equal to true.
            if (self && answer == true)
                self->assignDefaultRound();
        });
}

// Reached only from a confirmed dialog. It sends no round id, so the selector's current content
// has no effect on the request.
void DeliveryConfigurationSettingsView::assignDefaultRound()
{
    m_assigning = true;
    // Disabled before the request is sent, so a second click cannot start another assignment while
    // this one is under way.
    m_assign->setEnabled(false);
    SaleService::assignDefaultDeliveryRoundToOpenOrders().then(
        this, [this](const ZavoResponseDTO<qint64> &envelope) {
            // The helper turns the envelope into an optional count; it is empty when there is no
            // usable answer.
            const auto updated = changeAnswer(envelope, this);
            // The state is released before the result is looked at, so the button can be used
            // again after a refusal as well as after a success.
            m_assigning = false;
            m_assign->setEnabled(true);
            // The test is on the presence of the count and not on its value: an answer of 0 is a
            // success too and shows "0 order(s) updated."
            if (updated)
                DialogHelper::showNotification(this,
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               QString::number(*updated)
                                                   + tx(" order(s) updated.",
                                                        " commande(s) mise(s) à jour."));
        });
}

} // namespace zavo

#include "moc_delivery_configuration_settings_view.cpp"
