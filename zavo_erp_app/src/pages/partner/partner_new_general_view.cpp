/*
 * Builds the first step of a partner's creation and keeps the form hidden until the code numbering
 * has been read. `buildForm()` lays out the fields and defers `start()`, which leads either to
 * `applyCodeSetting()` and the form or to a panel with a retry button. From then on two
 * asynchronous paths update the step: a submitted code is checked for being free, and a SIRET or
 * name search can fill the body from a chosen firm. Values live in the notifier's body, but some
 * rules read the fields directly, so the order of writes matters.
 */
#include "pages/partner/partner_new_general_view.h"

#include "components/key_tap.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/government/gouv_firm.h"
#include "pages/common/company_lookup.h"
#include "pages/partner/partner_siret.h"
#include "services/configuration/configuration_service.h"
#include "services/government/gouvernment_service.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kPartnerCode = QStringLiteral("code");
const QString kPartnerSiret = QStringLiteral("siret");

// `contactRule()` looks these up by name among text fields, selectors and notes fields. A contact
// input missing from this list would not make the contact count as filled.
const QStringList kPartnerContactTexts = {QStringLiteral("contact.serviceId"),
                                          QStringLiteral("contact.firstname"),
                                          QStringLiteral("contact.lastname"),
                                          QStringLiteral("contact.job"),
                                          QStringLiteral("contact.phone"),
                                          QStringLiteral("contact.mobilePhone"),
                                          QStringLiteral("contact.email"),
                                          QStringLiteral("contact.internalNotes")};

// The documents the main contact may be mailed: the tariff last, for the
// domains that mail it.
const QStringList kPartnerMailFlags = {QStringLiteral("contact.emailQuote"),
                                       QStringLiteral("contact.emailPurchaseOrder"),
                                       QStringLiteral("contact.emailDeliveryNote"),
                                       QStringLiteral("contact.emailInvoice"),
                                       QStringLiteral("contact.emailInvoiceStatement"),
                                       QStringLiteral("contact.emailAccountingStatement"),
                                       QStringLiteral("contact.emailTariff")};
// Rows match `kPartnerMailFlags` by index, so both must be changed together. The tariff has to
// stay last, because `mailFlags()` drops it by keeping the first six.
const char *const kPartnerMailLabels[7][2] = {{"Quote", "Devis"},
                                              {"Purchase order", "Bon de commande"},
                                              {"Delivery note", "Bon de livraison"},
                                              {"Invoice", "Facture"},
                                              {"Invoice statements", "Relevés de facture"},
                                              {"Account statements", "Relevés de compte"},
                                              {"Tariff", "Tarif"}};

} // namespace

// `namePrefix` is copied into the base and not moved, because the name of the search button is
// still built from it. No widget is created here; that is left to `buildForm()`.
PartnerNewGeneralView::PartnerNewGeneralView(FormChangeNotifierBase &notifier,
                                             QString namePrefix,
                                             Domain domain,
                                             NotifierHooks hooks,
                                             QWidget *parent)
    : WizardStepView(notifier, namePrefix, parent)
    , m_domain(std::move(domain))
    , m_hooks(std::move(hooks))
    , m_siretSearchName(namePrefix + QStringLiteral("SiretSearch"))
{}

QStringList PartnerNewGeneralView::mailFlags() const
{
    // Cutting at the end keeps the remaining indexes in step with the labels.
    return m_domain.mailsTariff ? kPartnerMailFlags : kPartnerMailFlags.mid(0, 6);
}

void PartnerNewGeneralView::buildForm()
{
    // A chain holds a field, where Enter goes and where Escape goes. Enter follows the short
    // route: from `address1` it jumps to `zipcode`, and `address2` and `address3` lead there too
    // when the user has entered them by other means.
    QList<KeyChain> chains{
        {kPartnerSiret, kPartnerCode, kPartnerCode},
        {kPartnerCode, "legalFormId", "@close"},
        {"legalFormId", "companyName", kPartnerCode},
        {"companyName", "address1", "legalFormId"},
    };
    // The commercial name is an optional side stop: `companyName` still leads straight to
    // `address1`, and this field joins the route there.
    if (m_domain.hasCommercialName)
        chains.append({"commercialName", "address1", "companyName"});
    chains += QList<KeyChain>{
        {"address1", "zipcode", "companyName"},
        {"address2", "zipcode", "address1"},
        {"address3", "zipcode", "address1"},
        {"zipcode", "city", "address1"},
        {"city", "countryId", "zipcode"},
        {"countryId", "vatApplianceId", "city"},
        {"vatApplianceId", "contact.firstname", "countryId"},
        {"taxProfileId", "contact.firstname", "vatApplianceId"},
        {"internalNotes", "contact.firstname", "countryId"},
        {"contact.serviceId", "contact.firstname", "taxProfileId"},
        {"contact.firstname", "contact.lastname", "taxProfileId"},
        {"contact.lastname", "contact.phone", "contact.firstname"},
        {"contact.job", "contact.phone", "contact.lastname"},
        {"contact.phone", "contact.email", "contact.lastname"},
        {"contact.mobilePhone", "contact.email", "contact.phone"},
        {"contact.email", "@next", "contact.phone"},
        {"contact.internalNotes", "@next", "contact.email"},
    };
    setKeyChains(chains);

    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(12));
    m_loader = new ZavoLoader(this);
    m_form = new QWidget(this);
    // The form stays hidden until `applyCodeSetting()`, so nothing can be typed before it is known
    // whether the code is typed by hand or numbered.
    m_form->hide();
    m_unread = new ReadFailurePanel({m_domain.numberingUnread.english,
                                     m_domain.numberingUnread.french},
                                    this);
    m_unread->setObjectName(QStringLiteral("partnerNumberingUnread"));
    m_unread->hide();
    // A retry runs the whole `start()` again, which hides this panel and brings the loader back.
    connect(m_unread, &ReadFailurePanel::retryClicked, this, &PartnerNewGeneralView::start);

    auto *left = new QVBoxLayout;
    left->setSpacing(gap);
    left->addWidget(buildHeaderPart());
    left->addWidget(buildAddressPart());
    left->addWidget(buildTaxPart());
    auto *right = new QVBoxLayout;
    QWidget *notes
        = addNotes("internalNotes", "Internal notes", "Remarque(s) interne(s)", 3, std::nullopt, false);
    // The notes go above the contact or below the taxes. They are added before the stretch of
    // their column, so that the spare height stays at the bottom.
    if (m_domain.notesBesideContact) {
        right->addWidget(notes);
    } else {
        left->addWidget(notes);
    }
    left->addStretch(1);
    right->addWidget(buildContactPart());
    right->addStretch(1);
    auto *columns = new QHBoxLayout(m_form);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(gap);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Loader, form and failure panel share one column and take turns: `start()` shows the loader,
    // and its outcome replaces it with one of the other two.
    column->addWidget(m_loader);
    column->addWidget(m_form);
    column->addWidget(m_unread);

    // Binding and translation come after the layout, when the fields and the titled containers
    // exist.
    initFormViewPage(&stepNotifier());
    retranslate();
    // The zero timer delays the numbering request until control is back in the event loop, so a
    // caller can still connect to `initialized()` after `buildForm()` returns.
    QTimer::singleShot(0, this, [this] { start(); });
}

QLayout *PartnerNewGeneralView::addSiretRow(QWidget *part)
{
    ZavoTextForm *siret = addText(kPartnerSiret, "Siret", "Siret", 14, [](const QString &text) {
        return siretValid(text);
    });
    siret->setFormatters({partner_siret::digitsFormatter()});
    auto *search = new QToolButton(part);
    search->setObjectName(m_siretSearchName);
    // Run by the mouse only: a click must not move the keyboard focus.
    keepForTheMouse(search);
    followTheme(search,
                [search] { search->setIcon(magnifierIcon(ZavoTheme::current().onSurface)); });
    search->setAutoRaise(true);
    // `checkSiret()` reads the body and not the field, so a number still being typed has to be
    // written there before the lookup starts.
    connect(search, &QToolButton::clicked, this, [this, siret] {
        // The SIRET being typed counts, as if the field had been left.
        if (m_domain.searchReadsTypedFields
            && siret->text() != stepNotifier().getText(kPartnerSiret).value_or(QString()))
            valueOnChange(FormValue(siret->text()), kPartnerSiret);
        checkSiret();
    });
    m_search = search;
    auto *siretRow = new QHBoxLayout;
    siretRow->addWidget(siret, 1);
    siretRow->addWidget(search);
    return siretRow;
}

ZavoTextForm *PartnerNewGeneralView::addCodeField()
{
    // No value means the code is accepted, an empty string refuses it without a message, and a
    // text refuses it with one. `m_codeInUse` is set later by the check, so the step must be
    // validated again for this rule to take it into account.
    ZavoTextForm *code = addText(kPartnerCode, "Code", "Code", 15, [this](const QString &text) {
        if (text.trimmed().isEmpty())
            return std::optional<QString>(QString());
        if (m_codeInUse)
            return std::optional<QString>(m_domain.sayCodeInUse
                                              ? tx("Code already in use", "Ce code est déjà utilisé")
                                              : QString());
        return std::optional<QString>();
    });
    code->setFormatters(codeFieldFormatters());
    // The code's own write: "<AUTO>" rules and the check that it is free.
    disconnect(code, &ZavoTextForm::submitted, this, nullptr);
    connect(code, &ZavoTextForm::submitted, this, [this](const QString &text) {
        onCodeSubmitted(text);
    });
    return code;
}

QWidget *PartnerNewGeneralView::buildAddressPart()
{
    m_address = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(addText("address1", "Address 1", "Adresse 1", 38, &WizardStepView::requiredValue),
                    0,
                    0,
                    1,
                    2);
    grid->addWidget(addText("address2", "Address 2", "Adresse 2", 38), 1, 0, 1, 2);
    grid->addWidget(addText("address3", "Address 3", "Adresse 3", 38), 2, 0, 1, 2);
    grid->addWidget(addText("zipcode", "Zip code", "Code postal", 15), 3, 0);
    grid->addWidget(addText("city", "City", "Ville", 38, &WizardStepView::requiredValue), 3, 1);
    grid->addWidget(addSelector("countryId",
                                "Country",
                                "Pays",
                                ETypeList::country,
                                true,
                                false,
                                [this](const std::optional<ValueItem> &item) {
                                    // The hook receives the country's code and not its identifier,
                                    // and no value when the choice is cleared.
                                    m_hooks.setCountryCode(
                                        item ? std::optional<QString>(item->code) : std::nullopt);
                                }),
                    4,
                    0,
                    1,
                    2);
    m_address->setContent(part);
    return m_address;
}

QWidget *PartnerNewGeneralView::buildTaxPart()
{
    m_taxes = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(addSelector("vatApplianceId",
                               m_domain.vat.english,
                               m_domain.vat.french,
                               ETypeList::vatThirdPartyAppliance,
                               true,
                               false));
    // The domain chooses which list feeds this selector, while the VAT list above is the same for
    // both kinds of partner.
    row->addWidget(addSelector("taxProfileId",
                               m_domain.taxProfile.english,
                               m_domain.taxProfile.french,
                               m_domain.taxProfileList,
                               false,
                               false));
    m_taxes->setContent(part);
    return m_taxes;
}

QWidget *PartnerNewGeneralView::buildContactPart()
{
    m_contact = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    // One rule serves both names, the phone and the e-mail, and it looks at the whole contact
    // part. The position and the mobile phone carry no rule of their own, yet filling either makes
    // these four required.
    const auto rule = [this](const QString &text) { return contactRule(text); };
    grid->addWidget(
        addSelector("contact.serviceId", "Service", "Service", ETypeList::service, false, true),
        0,
        0,
        1,
        2);
    grid->addWidget(addText("contact.firstname", "Firstname", "Prénom", 50, rule), 1, 0);
    grid->addWidget(addText("contact.lastname", "Lastname", "Nom", 50, rule), 1, 1);
    grid->addWidget(addText("contact.job", "Position", "Poste", 50), 2, 0, 1, 2);
    grid->addWidget(addText("contact.phone", "Phone", "Téléphone", 50, rule), 3, 0);
    grid->addWidget(addText("contact.mobilePhone", "Mobile phone", "Mobile", 50), 3, 1);
    grid->addWidget(addText("contact.email", "Email", "Email", 100, rule), 4, 0, 1, 2);
    grid->addWidget(addNotes("contact.internalNotes", "Notes", "Remarque(s)", 2, std::nullopt, false),
                    5,
                    0,
                    1,
                    2);
    m_mailTitle = new QLabel(part);
    grid->addWidget(m_mailTitle, 6, 0, 1, 2);
    // Row 6 holds the title, so the flags start at row 7, and nothing may be placed below them
    // without counting their rows.
    addMailFlags(grid, 7);
    m_contact->setContent(part);
    return m_contact;
}

// Three flags in the first column, the others in the second.
void PartnerNewGeneralView::addMailFlags(QGridLayout *grid, int firstRow)
{
    const QStringList flags = mailFlags();
    // With `firstRow` 7, flag 2 lands in row 9 of the first column, flag 3 starts the second
    // column at row 7, and the tariff, flag 6, goes to row 10.
    for (int i = 0; i < flags.size(); ++i)
        grid->addWidget(addCheckbox(flags[i], kPartnerMailLabels[i][0], kPartnerMailLabels[i][1]),
                        firstRow + (i < 3 ? i : i - 3),
                        i < 3 ? 0 : 1);
}

void PartnerNewGeneralView::retranslate()
{
    // The containers are tested because a translation may be asked for before `buildForm()` has
    // made them.
    WizardStepView::retranslate();
    if (m_address)
        m_address->setTitle(tx(m_domain.addressTitle, "Adresse de facturation"));
    if (m_taxes)
        m_taxes->setTitle(tx(m_domain.taxesTitle.english, m_domain.taxesTitle.french));
    if (m_contact)
        m_contact->setTitle(QStringLiteral("Contact"));
    if (m_mailTitle)
        m_mailTitle->setText(tx(m_domain.mailTitle, "Destinataire des mails :"));
}

void PartnerNewGeneralView::start()
{
    // The panel is hidden first because this also runs on a retry, when it is still on screen.
    m_unread->hide();
    m_loader->show();
    QPointer<PartnerNewGeneralView> self(this);
    ConfigurationService::getConfigurationByKey(m_domain.codeSetting)
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            // A numbering that cannot be read is not the manual code: a code
            // typed by hand would bypass the folder's numbering.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                ApiHelpers::readResponse(envelope, self.data(), false, true);
                self->showNumberingUnread();
                return;
            }
            // A successful read without a setting is not a failure: no value is passed on, and the
            // conversion decides which type that means.
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Configuration> &setting) {
                    if (self)
                        self->applyCodeSetting(
                            codeInputTypeFromConfiguration(setting ? setting->value : std::nullopt));
                });
        });
}

void PartnerNewGeneralView::showNumberingUnread()
{
    m_loader->hide();
    m_unread->show();
    // The form is still hidden at this point, so the retry button takes the focus and the keyboard
    // can be used to try again.
    m_unread->retryButton()->setFocus();
}

void PartnerNewGeneralView::applyCodeSetting(CodeInputTypeEnum type)
{
    m_codeInputType = type;
    ZavoTextForm *code = textField(kPartnerCode);
    // The automatic type shows "<AUTO>" in a disabled field, the hybrid type shows it in a field
    // that can be overwritten, and the manual type leaves the field open with its present content.
    if (m_codeInputType != CodeInputTypeEnum::manual) {
        valueOnChange(FormValue(QString::fromLatin1(autoCodeText)), kPartnerCode);
        code->setText(QString::fromLatin1(autoCodeText));
    }
    code->setEnabled(m_codeInputType != CodeInputTypeEnum::autoCode);
    m_initialized = true;
    m_loader->hide();
    m_form->show();
    validateGranularly();
    // With an automatic code the field is disabled and could not take the focus, so typing begins
    // at the legal form.
    focusField(m_codeInputType == CodeInputTypeEnum::autoCode ? QStringLiteral("legalFormId")
                                                              : kPartnerCode);
    // Emitted last, so a listener finds the form shown, validated and focused.
    emit initialized();
}

std::optional<QString> PartnerNewGeneralView::siretValid(const QString &text)
{
    return partner_siret::validity(text);
}

// The contact part is optional as a whole: once any of it is filled, its
// names, phone and e-mail are required.
std::optional<QString> PartnerNewGeneralView::contactRule(const QString &text) const
{
    // Texts are read from the fields and not from the body, so input that has not been submitted
    // yet counts. With just a mobile phone typed, `allBlank` becomes false and an empty first name
    // is refused. A name found in none of the three kinds of field counts as blank.
    bool allBlank = true;
    for (const QString &name : kPartnerContactTexts) {
        QString typed;
        if (ZavoTextForm *field = textField(name))
            typed = field->text();
        else if (ZavoTextFormSelector *choice = selector(name))
            typed = choice->codeText();
        else if (WizardNotesField *notes = notesField(name))
            typed = notes->text();
        allBlank = allBlank && typed.trimmed().isEmpty();
    }
    // A ticked mail flag alone is enough to require the contact, since a document needs somebody
    // to go to. Flags have no text, so they are read from the body.
    for (const QString &flag : mailFlags())
        allBlank = allBlank && !stepNotifier().getBool(flag).value_or(false);
    if (allBlank)
        return std::nullopt;
    return requiredValue(text);
}

void PartnerNewGeneralView::onCodeSubmitted(const QString &text)
{
    if (m_codeInputType == CodeInputTypeEnum::autoCode)
        return;
    QString code = text;
    // A blank hybrid code means that the server should number it. A blank manual code stays blank
    // and is refused by the rule of the code field.
    if (text.trimmed().isEmpty() && m_codeInputType == CodeInputTypeEnum::hybrid) {
        code = QString::fromLatin1(autoCodeText);
        textField(kPartnerCode)->setText(code);
    }
    // The code is stored before the check. The check reads the field, which is why the hybrid case
    // rewrites that field first.
    valueOnChange(FormValue(code), kPartnerCode);
    checkCodeUnique();
}

void PartnerNewGeneralView::checkCodeUnique()
{
    QString code = textField(kPartnerCode)->text();
    // The domain decides whether surrounding spaces belong to the code that is looked up. The
    // blank test below ignores them either way.
    if (m_domain.trimCodeForLookup)
        code = code.trimmed();
    // "<AUTO>" is numbered by the server: there is nothing to check.
    if (code.trimmed().isEmpty() || code == QLatin1String(autoCodeText)) {
        // The flag is cleared because it may still be set from an earlier code that was taken.
        // `codeChecked()` is emitted here too, so a listener waiting for it is not left hanging
        // when no request is made.
        m_codeInUse = false;
        validateGranularly();
        emit codeChecked();
        return;
    }
    QPointer<PartnerNewGeneralView> self(this);
    m_domain.isCodeTaken(code).then(this, [self](bool taken) {
        if (!self)
            return;
        // The flag is stored before validation, since the code field's rule reads it, and
        // `codeChecked()` follows once the step shows the result.
        self->m_codeInUse = taken;
        self->validateGranularly();
        emit self->codeChecked();
    });
}

void PartnerNewGeneralView::updateControllersValue()
{
    // The base refresh comes first, as the SIRET is cleaned from the text it leaves in the field.
    // An unchanged text is not written again.
    WizardStepView::updateControllersValue();
    if (ZavoTextForm *siret = textField(kPartnerSiret)) {
        const QString digits = partner_siret::digitsOf(siret->text());
        if (digits != siret->text())
            siret->setText(digits);
    }
}

void PartnerNewGeneralView::checkSiret()
{
    // A SIRET in the body takes precedence over the name. The ways out without a firm also emit
    // `lookupFinished()`, so a caller can wait for that signal whatever the outcome.
    const QString siret = stepNotifier().getText(kPartnerSiret).value_or(QString());
    QFuture<ZavoResponseDTO<QList<GouvFirm>>> lookup;
    if (!siret.isEmpty()) {
        // A number of neither kind is reported without asking the registry, and the search counts
        // as finished once the message has been closed.
        if (!GouvernmentService::registryNumber(siret)) {
            QPointer<PartnerNewGeneralView> self(this);
            DialogHelper::information(this,
                                      tx("The number is neither a SIRET nor a SIREN.",
                                         "Le numéro n'est ni un SIRET ni un SIREN."),
                                      QStringLiteral("Information"),
                                      Informs::notDone)
                .then(this, [self] {
                    if (self)
                        emit self->lookupFinished();
                });
            return;
        }
        lookup = GouvernmentService::getCompanyFromSiret(siret);
    } else {
        // Without a SIRET the company is looked up by the social name typed.
        const QString name = stepNotifier().getText(QStringLiteral("companyName")).value_or(QString());
        // A lookup by name needs both the domain's consent and a name that is not blank; otherwise
        // the search ends at once.
        if (!m_domain.searchReadsTypedFields || name.trimmed().isEmpty()) {
            emit lookupFinished();
            return;
        }
        lookup = GouvernmentService::getCompanyFromName(name.trimmed());
    }
    QPointer<PartnerNewGeneralView> self(this);
    // Both lookups end in the same choice. An empty answer means no firm was chosen: the body is
    // left as it was, and only the end of the search is signalled.
    chooseRegistryFirm(this, lookup).then(this, [self](const std::optional<GouvFirm> &firm) {
        if (!self)
            return;
        if (firm)
            self->applyFirm(*firm);
        else
            emit self->lookupFinished();
    });
}

void PartnerNewGeneralView::applyFirm(const GouvFirm &firm)
{
    QPointer<PartnerNewGeneralView> self(this);
    // The hook fills the body asynchronously, so the fields are refreshed in its continuation and
    // not right after the call.
    m_hooks.fillFromFirm(firm).then(this, [self] {
        if (!self)
            return;
        // The selectors show the identifiers now in the body.
        self->updateControllers();
        // Validation waits half a second after the refresh, because rules such as `contactRule()`
        // read the text shown in the fields. `lookupFinished()` comes after it, so a listener sees
        // the validated step. The view is the timer's context, so the timer does not fire once the
        // view is destroyed.
        QTimer::singleShot(500, self.data(), [self] {
            if (!self)
                return;
            self->validateGranularly();
            emit self->lookupFinished();
        });
    });
}

} // namespace zavo

#include "moc_partner_new_general_view.cpp"
