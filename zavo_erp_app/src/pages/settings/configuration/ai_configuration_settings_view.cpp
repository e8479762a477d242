/*
 * Lets the user edit the instructions and switches that govern the AI reading of supplier
 * invoices. The constructor builds a text area and one switch per kAiSwitches entry; applyRows
 * fills them from the loaded rows, and changes go back through edit() under the same keys, at once
 * for a switch and on leaving the field for the text. When a save included the instructions,
 * afterSuccessfulSave starts a chain: proposeReprocess counts the waiting invoices, askReprocess
 * asks the user and then queues them again. The steps are unwrapped futures, so the one returned
 * finishes with the last step.
 */
#include "pages/settings/configuration/ai_configuration_settings_view.h"

#include "components/small/zavo_switch.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/configuration_fields.h"
#include "services/ai/ai_purchase_invoice_service.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kAiInstructionsKey = QStringLiteral("ai.invoice.extraction_instructions");

struct AiSwitch
{
    const char *key;
    const char *english, *french;
};

const AiSwitch kAiSwitches[] = {
    {"ai.invoice.save_missing_barcodes",
     "Save missing EAN codes on the product record",
     "Enregistrer dans la fiche article les codes EAN manquants"},
    {"ai.invoice.save_missing_supplier_references",
     "Save missing supplier references on the product record",
     "Enregistrer dans la fiche article les références fournisseur manquantes"},
    {"ai.invoice.confirm_order_creation",
     "Ask for confirmation before creating the order",
     "Demander une confirmation avant la création de la commande"},
};

// On when the stored value, in lower case, is "true".
bool aiSwitchOn(const std::optional<QString> &value)
{
    // A missing row reads as off. "True" and "TRUE" are on, while "1" or "yes" are off.
    return value && value->toLower() == QLatin1String("true");
}

} // namespace

// A switch typed on a folder that lacks its row must be savable on its own:
// a key edited without a loaded row counts as a change here.
AiConfigurationSettingsView::AiConfigurationSettingsView(SettingProvider &provider, QWidget *parent)
    : ConfigurationSubView(provider,
                           {"AI configuration",
                            "Configuration de l'IA",
                            "AI configuration updated successfully.",
                            "Configuration de l'IA modifiée avec succès."},
                           ConfigurationChangeRule::editedKeysAbsentRowsCount,
                           &ConfigurationService::getAiConfigs,
                           parent)
{
    setObjectName(QStringLiteral("AiConfigurationSettingsView"));
    auto *content = new QWidget(column()->parentWidget());
    auto *form = new QVBoxLayout(content);
    form->setSpacing(int(Scale::of(content).sh(12)));
    form->addWidget(headerRow(content));
    auto *help = new QLabel(content);
    help->setWordWrap(true);
    help->setFont(ZavoTheme::font(TextStyle::bodySmall, Scale::of(content)));
    help->setObjectName(QStringLiteral("aiInstructionsHelp"));
    followReadableInk(help, QColor(Qt::gray));
    followLanguage(help, [help] {
        help->setText(tx("Extra guidance sent to the AI when reading uploaded invoices (it takes "
                         "precedence over the default rules). Leave empty for the standard "
                         "behaviour.",
                         "Consignes complémentaires envoyées à l'IA pour lire les factures "
                         "déposées (elles priment sur les règles par défaut). Laisser vide pour "
                         "le comportement standard."));
    });
    form->addWidget(help);
    m_instructions = new QPlainTextEdit(content);
    m_instructions->setObjectName(kAiInstructionsKey);
    // Ten text lines of the field's own font plus 12 pixels: with a line spacing of 15 the height
    // is fixed at 162, and longer instructions scroll.
    m_instructions->setFixedHeight(QFontMetrics(m_instructions->font()).lineSpacing() * 10 + 12);
    // Without this, Tab would type a tab character into the instructions; now it moves the focus
    // on, which also triggers the commit in eventFilter.
    m_instructions->setTabChangesFocus(true);
    // The focus loss of the text area is seen through this filter; without it typed instructions
    // would not be recorded.
    m_instructions->installEventFilter(this);
    form->addWidget(labelledField("Supplier invoice extraction instructions",
                                  "Instructions d'extraction des factures fournisseur",
                                  m_instructions,
                                  content));
    for (const AiSwitch &setting : kAiSwitches) {
        const QString key = QString::fromLatin1(setting.key);
        auto *control = settingSwitch(setting.english, setting.french, key, [this, key](bool on) {
            // Written in lower case, one of the two spellings this view stores; aiSwitchOn reads
            // either back.
            edit(key, on ? QStringLiteral("true") : QStringLiteral("false"));
        }, content);
        m_switches.insert(key, control);
        form->addWidget(control);
    }
    column()->addWidget(card(content));
    column()->addStretch(1);
}

// The instructions commit when the user leaves the field having typed in it
// (a field only passed through records nothing).
bool AiConfigurationSettingsView::eventFilter(QObject *watched, QEvent *event)
{
    // The modified flag tells typing from a mere visit. It stays set after the commit, so leaving
    // the field again records the current text once more, until applyRows fills the field anew.
    if (watched == m_instructions && event->type() == QEvent::FocusOut
        && m_instructions->document()->isModified())
        edit(kAiInstructionsKey, m_instructions->toPlainText());
    // The event is passed on after a commit too, so the text area still handles its own loss of
    // focus.
    return ConfigurationSubView::eventFilter(watched, event);
}

void AiConfigurationSettingsView::applyRows()
{
    // Without a row the field is shown empty. setPlainText also clears the document's modified
    // flag, so text that came from the rows does not count as typed.
    m_instructions->setPlainText(configurationValue(rows(), kAiInstructionsKey).value_or(QString()));
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        it.value()->setValue(aiSwitchOn(configurationValue(rows(), it.key())));
}

// Tells whether a key has an edited value that differs from its loaded row. A row "A" edited to
// "B" counts, and "A" typed back over "A" does not. Without a row even an empty edited text
// counts, since an absent value differs from an empty one.
bool AiConfigurationSettingsView::edited(const QString &key) const
{
    const auto found = editedValues().constFind(key);
    return found != editedValues().cend()
           && configurationValue(rows(), key) != std::optional<QString>(*found);
}

QFuture<void> AiConfigurationSettingsView::afterSuccessfulSave()
{
    // The comparison needs the edited value and the former row side by side: were the rows already
    // refreshed with the new text, both would match and no offer would follow. Changes to the
    // switches alone end here.
    if (!edited(kAiInstructionsKey))
        return QtFuture::makeReadyFuture();
    return proposeReprocess();
}

// The invoices still waiting for an order are counted silently; when there
// are any, the user may have them read again with the new instructions.
QFuture<void> AiConfigurationSettingsView::proposeReprocess()
{
    AiPurchaseInvoiceFilter filter;
    filter.page = 1;
    // One invoice per page is enough, because the answer is read just for its total count and not
    // for its items.
    filter.take = 1;
    filter.status = QList<QString>{QStringLiteral("MANUAL_ACTION_REQUIRED"), QStringLiteral("FAILED")};
    return AiPurchaseInvoiceService::search(filter)
        .then(this,
              [this](const ZavoResponseDTO<ZavoList<AiPurchaseInvoice>> &envelope) {
                  // Running with this view as context, the continuation is dropped if the view is
                  // destroyed before the answer comes.
                  const auto page = ApiHelpers::readResponse(envelope, this).result();
                  // Not counted is not none waiting: the user learns that the
                  // offer to reprocess them could not be made.
                  if (!page && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                      DialogHelper::showNotification(
                          this,
                          tx("The invoices waiting for an order could not be counted.",
                             "Les factures en attente de commande n'ont pas pu être comptées."),
                          ToastKind::error);
                  // A count that could not be had is treated like zero from here on, so the save
                  // still ends normally and no question is asked.
                  const qint64 waiting = page ? page->totalListCount : 0;
                  return waiting > 0 ? askReprocess(waiting) : QtFuture::makeReadyFuture();
              })
        .unwrap();
}

// Asks whether the counted invoices should be read again, and sends the request on a yes. The
// inner future is unwrapped, so the result finishes after the service has answered and not as soon
// as the dialog closes.
QFuture<void> AiConfigurationSettingsView::askReprocess(qint64 waiting)
{
    const QString message = QString::number(waiting)
                            + tx(" invoice(s) have not been turned into an order yet. Reprocess "
                                 "them with the new instructions?",
                                 " facture(s) n'ont pas encore abouti à une commande. Les "
                                 "retraiter avec les nouvelles instructions ?");
    return DialogHelper::confirm(this, message, tx("Reprocess invoices", "Retraiter les factures"))
        .then(this,
              [this](std::optional<bool> answer) {
                  // The answer has three states: a dialog closed without a choice gives no value,
                  // which differs from true just as a plain no does, and both end the chain
                  // without a request.
                  if (answer != true)
                      return QtFuture::makeReadyFuture();
                  return AiPurchaseInvoiceService::reprocessUnconverted().then(
                      this, [this](const ZavoResponseDTO<qint64> &envelope) {
                          // The number reported is the one the service answers, which may differ
                          // from the count shown in the question, as invoices can change state in
                          // between.
                          const auto queued = changeAnswer(envelope, this);
                          if (queued)
                              DialogHelper::showNotification(
                                  this,
                                  QString::number(*queued)
                                      + tx(" invoice(s) queued again, processed on the next run",
                                           " facture(s) remise(s) en file, traitement au prochain "
                                           "passage"),
                                  ToastKind::success);
                      });
              })
        .unwrap();
}

} // namespace zavo

#include "moc_ai_configuration_settings_view.cpp"
