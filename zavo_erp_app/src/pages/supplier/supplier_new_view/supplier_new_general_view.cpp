#include "pages/supplier/supplier_new_view/supplier_new_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "pages/common/company_lookup.h"
#include "services/configuration/configuration_service.h"
#include "services/government/gouvernment_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_shadow_container.h"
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

const QString kSupplierCode = QStringLiteral("code");
const QString kSupplierSiret = QStringLiteral("siret");

// The SIRET field takes digits only.
class SupplierSiretDigitsFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override
    {
        for (const QChar c : newValue.text)
            if (!c.isDigit())
                return oldValue;
        return newValue;
    }
};

QString supplierSiretDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

const QStringList kSupplierContactTexts = {QStringLiteral("contact.serviceId"),
                                   QStringLiteral("contact.firstname"),
                                   QStringLiteral("contact.lastname"),
                                   QStringLiteral("contact.job"),
                                   QStringLiteral("contact.phone"),
                                   QStringLiteral("contact.mobilePhone"),
                                   QStringLiteral("contact.email"),
                                   QStringLiteral("contact.internalNotes")};

const QStringList kSupplierNewMailFlags = {QStringLiteral("contact.emailQuote"),
                                QStringLiteral("contact.emailPurchaseOrder"),
                                QStringLiteral("contact.emailDeliveryNote"),
                                QStringLiteral("contact.emailInvoice"),
                                QStringLiteral("contact.emailInvoiceStatement"),
                                QStringLiteral("contact.emailAccountingStatement")};

} // namespace

SupplierNewGeneralView::SupplierNewGeneralView(SupplierNewChangeNotifier &notifier, QWidget *parent)
    : SupplierNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierNewGeneralView"));
    setKeyChains({
        {kSupplierSiret, kSupplierCode, kSupplierCode},
        {kSupplierCode, "legalFormId", "@close"},
        {"legalFormId", "companyName", kSupplierCode},
        {"companyName", "address1", "legalFormId"},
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
    });

    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(12));
    m_loader = new ZavoLoader(this);
    m_form = new QWidget(this);
    m_form->hide();

    auto *left = new QVBoxLayout;
    left->setSpacing(gap);
    left->addWidget(buildHeaderPart());
    left->addWidget(buildAddressPart());
    left->addWidget(buildTaxPart());
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(addNotes("internalNotes",
                              "Internal notes",
                              "Remarque(s) interne(s)",
                              3,
                              std::nullopt,
                              false));
    right->addWidget(buildContactPart());
    right->addStretch(1);
    auto *columns = new QHBoxLayout(m_form);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(gap);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_loader);
    column->addWidget(m_form);

    initFormViewPage(&notifier);
    retranslate();
    QTimer::singleShot(0, this, [this] { start(); });
}

QWidget *SupplierNewGeneralView::buildHeaderPart()
{
    auto *part = new QWidget(this);
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);

    ZavoTextForm *siret = addText(kSupplierSiret, "Siret", "Siret", 14, [](const QString &text) {
        return siretValid(text);
    });
    siret->setFormatters({std::make_shared<SupplierSiretDigitsFormatter>()});
    auto *search = new QToolButton(part);
    search->setObjectName(QStringLiteral("supplierNewSiretSearch"));
    search->setFocusPolicy(Qt::NoFocus); // a click must not move the keyboard focus
    search->setIcon(magnifierIcon(ZavoTheme::current().onSurface));
    search->setAutoRaise(true);
    connect(search, &QToolButton::clicked, this, [this] { checkSiret(); });
    m_search = search;
    auto *siretRow = new QHBoxLayout;
    siretRow->addWidget(siret, 1);
    siretRow->addWidget(search);

    ZavoTextForm *code = addText(kSupplierCode, "Code", "Code", 15, [this](const QString &text) {
        if (text.trimmed().isEmpty())
            return std::optional<QString>(QString());
        if (m_codeInUse)
            return std::optional<QString>(tx("Code already in use", "Ce code est déjà utilisé"));
        return std::optional<QString>();
    });
    code->setFormatters(codeFieldFormatters());
    disconnect(code, &ZavoTextForm::submitted, this, nullptr);
    connect(code, &ZavoTextForm::submitted, this, [this](const QString &text) {
        onCodeSubmitted(text);
    });
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, true, true);

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 40);
    codeRow->addWidget(legalForm, 60);
    grid->addLayout(siretRow, 0, 0);
    grid->addLayout(codeRow, 1, 0);
    grid->addWidget(addText("companyName",
                            "Social name",
                            "Raison sociale",
                            38,
                            &WizardStepView::requiredValue),
                    2,
                    0);
    return part;
}

QWidget *SupplierNewGeneralView::buildAddressPart()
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
                                    notifier().setCountryCode(
                                        item ? std::optional<QString>(item->code) : std::nullopt);
                                }),
                    4,
                    0,
                    1,
                    2);
    m_address->setContent(part);
    return m_address;
}

QWidget *SupplierNewGeneralView::buildTaxPart()
{
    m_taxes = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(addSelector("vatApplianceId",
                               "Régime TVA",
                               "Régime TVA",
                               ETypeList::vatThirdPartyAppliance,
                               true,
                               false));
    row->addWidget(addSelector("taxProfileId",
                               "Profile de tax",
                               "Profile de tax",
                               ETypeList::taxSupplierProfile,
                               false,
                               false));
    m_taxes->setContent(part);
    return m_taxes;
}

QWidget *SupplierNewGeneralView::buildContactPart()
{
    m_contact = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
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
    const char *boxes[6][2] = {{"Quote", "Devis"},
                               {"Purchase order", "Bon de commande"},
                               {"Delivery note", "Bon de livraison"},
                               {"Invoice", "Facture"},
                               {"Invoice statements", "Relevés de facture"},
                               {"Account statements", "Relevés de compte"}};
    for (int i = 0; i < kSupplierNewMailFlags.size(); ++i)
        grid->addWidget(addCheckbox(kSupplierNewMailFlags[i], boxes[i][0], boxes[i][1]), 7 + i % 3, i / 3);
    m_contact->setContent(part);
    return m_contact;
}

void SupplierNewGeneralView::retranslate()
{
    SupplierNewStepView::retranslate();
    if (m_address)
        m_address->setTitle(tx("Invoice address", "Adresse de facturation"));
    if (m_taxes)
        m_taxes->setTitle(QStringLiteral("Tax et TVA"));
    if (m_contact)
        m_contact->setTitle(QStringLiteral("Contact"));
    if (m_mailTitle)
        m_mailTitle->setText(tx("Mails recipients :", "Destinataire des mails :"));
}

void SupplierNewGeneralView::start()
{
    QPointer<SupplierNewGeneralView> self(this);
    ConfigurationService::getConfigurationByKey(QStringLiteral("supplier.code_input_type"))
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Configuration> &setting) {
                    if (!self)
                        return;
                    self->m_codeInputType = codeInputTypeFromConfiguration(setting ? setting->value
                                                                                   : std::nullopt);
                    ZavoTextForm *code = self->textField(kSupplierCode);
                    if (self->m_codeInputType != CodeInputTypeEnum::manual) {
                        self->valueOnChange(FormValue(QString::fromLatin1(autoCodeText)), kSupplierCode);
                        code->setText(QString::fromLatin1(autoCodeText));
                    }
                    code->setEnabled(self->m_codeInputType != CodeInputTypeEnum::autoCode);
                    self->m_initialized = true;
                    self->m_loader->hide();
                    self->m_form->show();
                    self->validateGranularly();
                    self->focusField(self->m_codeInputType == CodeInputTypeEnum::autoCode
                                         ? QStringLiteral("legalFormId")
                                         : kSupplierCode);
                    emit self->initialized();
                });
        });
}

std::optional<QString> SupplierNewGeneralView::siretValid(const QString &text)
{
    if (text.isEmpty() || text.size() == 14)
        return std::nullopt;
    return QString();
}

// The contact part is optional as a whole: once any of it is filled, its
// names, phone and e-mail are required.
std::optional<QString> SupplierNewGeneralView::contactRule(const QString &text) const
{
    bool allBlank = true;
    for (const QString &name : kSupplierContactTexts) {
        QString typed;
        if (ZavoTextForm *field = textField(name))
            typed = field->text();
        else if (ZavoTextFormSelector *choice = selector(name))
            typed = choice->codeText();
        else if (WizardNotesField *notes = notesField(name))
            typed = notes->text();
        allBlank = allBlank && typed.trimmed().isEmpty();
    }
    for (const QString &flag : kSupplierNewMailFlags)
        allBlank = allBlank && !notifier().getBool(flag).value_or(false);
    if (allBlank)
        return std::nullopt;
    return requiredValue(text);
}

void SupplierNewGeneralView::onCodeSubmitted(const QString &text)
{
    if (m_codeInputType == CodeInputTypeEnum::autoCode)
        return;
    QString code = text;
    if (text.trimmed().isEmpty() && m_codeInputType == CodeInputTypeEnum::hybrid) {
        code = QString::fromLatin1(autoCodeText);
        textField(kSupplierCode)->setText(code);
    }
    valueOnChange(FormValue(code), kSupplierCode);
    checkCodeUnique();
}

void SupplierNewGeneralView::checkCodeUnique()
{
    const QString code = textField(kSupplierCode)->text();
    // "<AUTO>" is numbered by the server: there is nothing to check.
    if (code.trimmed().isEmpty() || code == QLatin1String(autoCodeText)) {
        m_codeInUse = false;
        validateGranularly();
        emit codeChecked();
        return;
    }
    QPointer<SupplierNewGeneralView> self(this);
    SupplierService::getSupplierByCode(code)
        .then(this, [self](const ZavoResponseDTO<Supplier> &envelope) {
            if (!self)
                return;
            self->m_codeInUse = !envelope.error && envelope.response.has_value();
            self->validateGranularly();
            emit self->codeChecked();
        });
}

void SupplierNewGeneralView::updateControllersValue()
{
    SupplierNewStepView::updateControllersValue();
    if (ZavoTextForm *siret = textField(kSupplierSiret)) {
        const QString digits = supplierSiretDigits(siret->text());
        if (digits != siret->text())
            siret->setText(digits);
    }
}

void SupplierNewGeneralView::checkSiret()
{
    const QString siret = notifier().getText(kSupplierSiret).value_or(QString());
    if (siret.isEmpty()) {
        emit lookupFinished();
        return;
    }
    QPointer<SupplierNewGeneralView> self(this);
    chooseRegistryFirm(this, GouvernmentService::getCompanyFromSiret(siret))
        .then(this, [self](const std::optional<GouvFirm> &firm) {
            if (!self)
                return;
            if (firm)
                self->applyFirm(*firm);
            else
                emit self->lookupFinished();
        });
}

void SupplierNewGeneralView::applyFirm(const GouvFirm &firm)
{
    QPointer<SupplierNewGeneralView> self(this);
    notifier().updateFromGouvModel(firm).then(this, [self] {
        if (!self)
            return;
        // The selectors show the identifiers now in the body.
        self->updateControllers();
        QTimer::singleShot(500, self.data(), [self] {
            if (!self)
                return;
            self->validateGranularly();
            emit self->lookupFinished();
        });
    });
}

} // namespace zavo

#include "moc_supplier_new_general_view.cpp"
