/*
 * Loads the company record into the form, keeps the IBAN in step with the bank fields and the
 * country, and sends the form back as a create or an update. An answer to load() goes through
 * onLoaded() to updateControllers(), which fills the widgets and sets m_loaded, the record later
 * edits are compared with. Submitted edits end in refresh(), which decides whether Save is
 * enabled. onSave() sends a snapshot of the texts, and onSaved() takes the stored record as the
 * new m_loaded before reading it again. Loads and saves share m_busy, which keeps Save disabled
 * while either runs.
 */
#include "pages/settings/company_and_documents/company_settings_sub_view.h"

#include "components/audit/audit_view.h"
#include "components/text_form_selector/value_list_backend.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/iban_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "notifier/value_list_change_notifier.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "services/audit/audit_scopes.h"
#include "services/company/company_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "validators/zavo_validators.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

// The order matters: refresh() uses the Save button, the stack and the error panel, so it comes
// after all three are built. The cards must exist before the first answer is written into them.
CompanySettingsSubView::CompanySettingsSubView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
{
    setObjectName(QStringLiteral("CompanySettingsSubView"));
    const Scale scale = Scale::of(parent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(scale.sw(16)), int(scale.sh(8)), int(scale.sw(16)), 0);
    layout->addWidget(buildHeader(this));
    m_stack = new QStackedWidget(this);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("companyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, int(scale.sh(8)), 0, int(scale.sh(16)));
    column->setSpacing(int(scale.sh(16)));
    column->addWidget(buildGeneralPart(content));
    column->addWidget(buildCoordinatePart(content));
    column->addWidget(buildBankPart(content));
    column->addStretch(1);
    scroll->setWidget(content);
    // Keys typed while a save runs: its answer must not read the record over them.
    for (QLineEdit *edit : content->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, [this] { m_typedWhileSaving = m_typedWhileSaving || m_busy; });
    // The order of insertion fixes the page numbers refresh() relies on: 0 is the form, 1 the
    // error panel.
    m_stack->addWidget(scroll);
    m_errorPanel = new SettingsErrorPanel(m_stack);
    connect(m_errorPanel, &SettingsErrorPanel::refreshRequested, this, [this] {
        // The zero timer runs load() from the event loop, once the panel has finished emitting its
        // signal, because load() goes on to update that same panel.
        QTimer::singleShot(0, this, &CompanySettingsSubView::load);
    });
    m_stack->addWidget(m_errorPanel);
    layout->addWidget(m_stack, 1);
    // m_busy starts as true, so this first call leaves Save disabled and does not validate the
    // still empty form.
    refresh();
    // The first load starts after the constructor has returned, which leaves the creator time to
    // connect to loaded() and saved().
    QTimer::singleShot(0, this, &CompanySettingsSubView::load);
}

QWidget *CompanySettingsSubView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    const Scale scale = Scale::of(parent);
    m_history = new ZavoElevatedButton(QString(), header);
    m_history->setObjectName(QStringLiteral("companyHistory"));
    m_history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    m_history->setFixedButtonSize(QSizeF(scale.sw(44), scale.sh(30)));
    followLanguage(m_history, [this] { m_history->setToolTip(tx("Folder history", "Historique dossier")); });
    connect(m_history, &QAbstractButton::clicked, this, &CompanySettingsSubView::showCompanyAudit);
    row->addWidget(m_history);
    m_save = new ZavoElevatedButton(QString(), header);
    m_save->setObjectName(QStringLiteral("companySave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    followLanguage(m_save, [this] { m_save->setText(tx("Save", "Sauvegarder")); });
    connect(m_save, &QAbstractButton::clicked, this, &CompanySettingsSubView::onSave);
    row->addWidget(m_save);
    return header;
}

std::optional<QString> CompanySettingsSubView::validateBadMail(const std::optional<QString> &text)
{
    // A missing or blank address is valid, the email being optional; "  " counts as blank. Other
    // text goes to the shared validator untrimmed.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return ZavoValidators::isEmailValidator(text);
}

void CompanySettingsSubView::load()
{
    // m_error is left as it is, so a retry keeps the error panel on screen until its answer
    // arrives.
    m_busy = true;
    ++m_loads;
    refresh();
    CompanyService::get().then(this, [this](const ZavoResponseDTO<CompanyInfo> &envelope) {
        onLoaded(envelope);
    });
}

// An answer without error and without record is a folder that has none yet.
void CompanySettingsSubView::onLoaded(const ZavoResponseDTO<CompanyInfo> &envelope)
{
    ApiHelpers::readResponse(envelope, this, false, true);
    m_busy = false;
    // On an error the fields and m_loaded keep what they had. Without an error, an empty response
    // is passed on as it is and clears the form, so the next save is a creation.
    if (envelope.error) {
        m_error = true;
        m_errorText = envelope.getErrorMessage();
    } else {
        m_error = false;
        m_errorText.clear();
        updateControllers(envelope.response);
    }
    refresh();
    emit loaded();
}

// The IBAN shows as stored: loading never works it out again.
void CompanySettingsSubView::updateControllers(const std::optional<CompanyInfo> &record)
{
    const CompanyFormTexts texts = CompanyForm::textsOf(record);
    // A key absent from `texts` reads as an empty string, so a field without a value is cleared
    // instead of keeping the previous record's text.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(texts.value(it.key()));
    m_vatId->setText(texts.value(CompanyForm::kVatAppliance));
    m_countryId->setText(texts.value(CompanyForm::kCountry));
    // The selectors are told after their hidden ids are written, so that they read the new ids.
    m_vatSelector->idControllerChanged();
    m_countrySelector->idControllerChanged();
    m_chosenVat = record ? record->vatApplianceId : std::nullopt;
    m_chosenCountry = record ? record->countryId : std::nullopt;
    m_loaded = record;
    // This comes last because it can lead to updateIban() and refresh(), which need the chosen
    // country and m_loaded to belong to the new record.
    takeCountryCode(m_chosenCountry);
}

// The IBAN needs the loaded country's code before any selector is touched:
// the country list is read first when no selector has read it yet.
void CompanySettingsSubView::takeCountryCode(std::optional<qint64> countryId)
{
    // Clearing first keeps the previous country's code from being used while the new one is being
    // read. It stays empty if the list does not hold the country.
    m_countryCode.clear();
    if (!countryId)
        return;
    const ValueListChangeNotifier::ItemList list
        = ValueListChangeNotifier::of(this)->list(ETypeList::country, std::nullopt);
    const auto codeOf = [this, list, countryId] {
        for (const ValueItem &item : *list)
            if (item.id == *countryId)
                m_countryCode = item.code;
    };
    if (!list->isEmpty()) {
        codeOf();
        // The flag is read and cleared in one step, before updateIban() runs. The test for an
        // empty code is needed: updateIban() would otherwise find a country without code, set the
        // flag, call this method again and come back here without end.
        if (std::exchange(m_ibanWaitsForCountry, false) && !m_countryCode.isEmpty())
            updateIban();
        return;
    }
    ValueListBackend::standard()
        ->getValueList(code(ETypeList::country), std::nullopt)
        .then(this, [this, list, codeOf, countryId](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            // The list is tested again because it may have been filled while this request ran;
            // appending to it then would show the countries twice.
            if (envelope.response && list->isEmpty())
                list->append(*envelope.response);
            // The choice may have changed during the request. If country 5 was asked for and 8 is
            // chosen now, taking the code of 5 would put the wrong country in the IBAN.
            if (m_chosenCountry != countryId)
                return;
            codeOf();
            // After an ordinary load nothing waits, so the code is just kept for later and the
            // stored IBAN stays as it is. A failed read is likewise reported only when a
            // computation was waiting for it.
            if (!std::exchange(m_ibanWaitsForCountry, false))
                return;
            if (!m_countryCode.isEmpty())
                updateIban();
            else if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                DialogHelper::showNotification(this,
                                               tx("The country could not be read: the IBAN is not "
                                                  "computed again.",
                                                  "Le pays n'a pas pu être lu : l'IBAN n'est pas "
                                                  "recalculé."),
                                               ToastKind::error);
        });
}

void CompanySettingsSubView::onCountrySubmitted(const std::optional<ValueItem> &item)
{
    // The item brings its own code, so no list is read here. Id and code are set together before
    // updateIban(), which takes an id without a code as a reason to wait. A cleared choice empties
    // both, and the IBAN is then computed without a country code.
    m_chosenCountry = item ? std::optional<qint64>(item->id) : std::nullopt;
    m_countryCode = item ? item->code : QString();
    updateIban();
}

void CompanySettingsSubView::updateIban()
{
    // Without its country's code the IBAN would be computed wrong and saved
    // so: it waits for the code, read again.
    if (m_chosenCountry && m_countryCode.isEmpty()) {
        // The flag lets the first caller start the read and the later ones just return: leaving
        // the bank and then the counter while the code is missing asks for it once.
        if (!m_ibanWaitsForCountry) {
            m_ibanWaitsForCountry = true;
            takeCountryCode(m_chosenCountry);
        }
        return;
    }
    // The pointer is used without a test, so the names below must be ones buildBankPart()
    // registered.
    const auto text = [this](const char *name) { return m_fields.value(QString::fromLatin1(name))->text(); };
    const QString iban = IbanFormatter::formatRawString(Utils::generateIban(text("bankAccount"),
                                                                            text("bank"),
                                                                            m_countryCode,
                                                                            text("bankCounter"),
                                                                            text("bankKey")));
    ZavoTextForm *field = m_fields.value(QStringLiteral("bankIban"));
    if (field->text() != iban)
        field->setText(iban);
    // Needed even when the IBAN is the same, because the bank fields have no refresh of their own
    // and one of them may have changed.
    refresh();
}

CompanyFormTexts CompanySettingsSubView::formTexts() const
{
    CompanyFormTexts texts;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    // The selectors are not in m_fields; their ids are added from the hidden edits under the keys
    // updateControllers() reads.
    texts.insert(CompanyForm::kVatAppliance, m_vatId->text());
    texts.insert(CompanyForm::kCountry, m_countryId->text());
    return texts;
}

// Every field is validated, so that each shows its own error.
bool CompanySettingsSubView::validateForm()
{
    bool valid = true;
    // validate() stands on the left of && so that it runs even once `valid` is false. With the
    // operands swapped, the first invalid field would stop the later ones from being checked.
    for (ZavoTextForm *field : std::as_const(m_fields))
        valid = !field->validate().has_value() && valid;
    for (ZavoTextFormSelector *choice : {m_vatSelector, m_countrySelector})
        valid = !choice->codeField()->validate().has_value() && valid;
    return valid;
}

bool CompanySettingsSubView::hasChanged()
{
    // An invalid form is reported as no answer, which keeps it distinct from a valid form without
    // changes. The comparison runs only on valid input.
    return m_provider.postChangeTest(
        this, validateForm() ? std::optional(CompanyForm::differs(formTexts(), m_loaded)) : std::nullopt);
}

// Save waits for the answer of the request under way, so a double click
// never sends a second creation.
void CompanySettingsSubView::refresh()
{
    m_errorPanel->setText(m_errorText);
    m_stack->setCurrentIndex(m_error ? 1 : 0);
    // The order of the tests matters: hasChanged() validates the fields and reports to the
    // provider, so it is skipped while a request runs or the error panel is shown.
    m_save->setEnabled(!m_busy && !m_error && hasChanged());
}

void CompanySettingsSubView::onSave()
{
    // Validation runs again because typing alone does not refresh the view: the button may still
    // be enabled from an earlier text that was valid.
    if (m_busy || !validateForm())
        return;
    m_busy = true;
    refresh();
    const CompanyFormTexts texts = formTexts();
    // The snapshot and the cleared flag belong together: onSaved() uses them to tell whether the
    // form has moved on since it was sent.
    m_sentTexts = texts;
    m_typedWhileSaving = false;
    // Fixed now and captured below, so the success message matches the request that was sent.
    // m_loaded itself is replaced when the answer arrives.
    const bool creating = !m_loaded;
    auto request = creating ? CompanyService::create(CompanyForm::createBody(texts))
                            : CompanyService::update(CompanyForm::updateBody(texts, *m_loaded));
    m_provider.holdUntilAnswered(
        request.then(this, [this, creating](const ZavoResponseDTO<CompanyInfo> &envelope) {
            onSaved(envelope, creating);
        }));
}

// A refused or failed save ends the wait and keeps the input for another try.
void CompanySettingsSubView::onSaved(const ZavoResponseDTO<CompanyInfo> &envelope, bool created)
{
    const bool succeeded = changeMade(envelope, this);
    const std::optional<CompanyInfo> &stored = envelope.response;
    // Cleared before either refresh() below, which would otherwise leave Save disabled.
    m_busy = false;
    // On success this goes out before m_loaded is replaced, so a directly connected slot still
    // gets the previous record from record().
    emit saved(succeeded);
    if (!succeeded) {
        refresh();
        return;
    }
    DialogHelper::showNotification(this,
                                   tx("Success", "Succès"),
                                   ToastKind::success,
                                   created ? tx("Company created successfully.", "Dossier créé avec succès.")
                                           : tx("Company updated successfully.",
                                                "Dossier mis à jour avec succès."));
    // What was typed is compared with the record saved from now on, not once
    // it is read again. Reading it again would put it over what was typed
    // while the save ran: that stays, to be saved next.
    m_loaded = *stored;
    refresh();
    // Reading again is harmless if nothing was typed, or if the typing ended where it began:
    // "Paris" changed to "Lyon" and back equals the texts sent. Otherwise the refresh above has
    // already compared the newer text with the saved record, and Save is enabled if it is valid
    // and differs.
    if (!m_typedWhileSaving || formTexts() == m_sentTexts)
        load();
}

void CompanySettingsSubView::showCompanyAudit()
{
    const AuditScope scope = AuditScopes::company();
    // A folder without a record has no id to pass, so the history opens without one.
    auto *view = new AuditView(m_loaded ? std::optional<qint64>(m_loaded->id) : std::nullopt,
                               scope.tables, scope.region, {}, scope.search);
    view->setObjectName(QStringLiteral("companyAudit"));
    const Scale scale = Scale::of(this);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(tx("Folder history", "Historique dossier"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this, header, view, options);
}

} // namespace zavo

#include "moc_company_settings_sub_view.cpp"
