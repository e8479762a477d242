#include "pages/customer/customer_new_view/customer_new_general_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/common/company_lookup.h"
#include "services/configuration/configuration_service.h"
#include "services/customer/customer_service.h"
#include "services/government/gouvernment_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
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

const QString kCode = QStringLiteral("code");
const QString kSiret = QStringLiteral("siret");

// The SIRET field takes digits only.
class SiretDigitsFormatter : public ZavoTextInputFormatter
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

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

const QStringList kContactTexts = {QStringLiteral("contact.serviceId"),
                                   QStringLiteral("contact.firstname"),
                                   QStringLiteral("contact.lastname"),
                                   QStringLiteral("contact.job"),
                                   QStringLiteral("contact.phone"),
                                   QStringLiteral("contact.mobilePhone"),
                                   QStringLiteral("contact.email"),
                                   QStringLiteral("contact.internalNotes")};

const QStringList kMailFlags = {QStringLiteral("contact.emailQuote"),
                                QStringLiteral("contact.emailPurchaseOrder"),
                                QStringLiteral("contact.emailDeliveryNote"),
                                QStringLiteral("contact.emailInvoice"),
                                QStringLiteral("contact.emailInvoiceStatement"),
                                QStringLiteral("contact.emailAccountingStatement"),
                                QStringLiteral("contact.emailTariff")};

} // namespace

CustomerNewGeneralView::CustomerNewGeneralView(CustomerNewChangeNotifier &notifier, QWidget *parent)
    : CustomerNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerNewGeneralView"));
    setKeyChains({
        {kSiret, kCode, kCode},
        {kCode, "legalFormId", "@close"},
        {"legalFormId", "companyName", kCode},
        {"companyName", "address1", "legalFormId"},
        {"commercialName", "address1", "companyName"},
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
    left->addWidget(addNotes("internalNotes",
                             "Internal notes",
                             "Remarque(s) interne(s)",
                             3,
                             std::nullopt,
                             false));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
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

QWidget *CustomerNewGeneralView::buildHeaderPart()
{
    m_header = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);

    ZavoTextForm *siret = addText(kSiret, "Siret", "Siret", 14, [](const QString &text) {
        return siretValid(text);
    });
    siret->setFormatters({std::make_shared<SiretDigitsFormatter>()});
    auto *search = new QToolButton(part);
    search->setObjectName(QStringLiteral("customerNewSiretSearch"));
    search->setFocusPolicy(Qt::NoFocus); // a click must not move the keyboard focus
    search->setIcon(magnifierIcon(ZavoTheme::current().onSurface));
    search->setAutoRaise(true);
    connect(search, &QToolButton::clicked, this, [this, siret] {
        // The SIRET being typed counts, as if the field had been left.
        if (siret->text() != notifier().getText(kSiret).value_or(QString()))
            valueOnChange(FormValue(siret->text()), kSiret);
        checkSiret();
    });
    m_search = search;
    auto *siretRow = new QHBoxLayout;
    siretRow->addWidget(siret, 1);
    siretRow->addWidget(search);

    ZavoTextForm *code = addText(kCode, "Code", "Code", 15, [this](const QString &text) {
        if (text.trimmed().isEmpty() || m_codeInUse)
            return std::optional<QString>(QString());
        return std::optional<QString>();
    });
    code->setFormatters(codeFieldFormatters());
    // The code's own write: "<AUTO>" rules and the check that it is free.
    disconnect(code, &ZavoTextForm::submitted, this, nullptr);
    connect(code, &ZavoTextForm::submitted, this, [this](const QString &text) {
        onCodeSubmitted(text);
    });

    grid->addLayout(siretRow, 0, 0);
    grid->addWidget(code, 0, 1);
    grid->addWidget(addSelector("legalFormId",
                                "Legal form",
                                "Forme",
                                ETypeList::legalForm,
                                true,
                                true),
                    1,
                    0,
                    1,
                    2);
    grid->addWidget(addText("companyName",
                            "Social name",
                            "Raison sociale",
                            38,
                            &CustomerNewStepView::requiredValue),
                    2,
                    0);
    grid->addWidget(addText("commercialName", "Commercial name", "Raison commerciale", 38), 2, 1);
    m_header->setContent(part);
    m_header->setHeaderShown(false);
    return m_header;
}

QWidget *CustomerNewGeneralView::buildAddressPart()
{
    m_address = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(addText("address1",
                            "Address 1",
                            "Adresse 1",
                            38,
                            &CustomerNewStepView::requiredValue),
                    0,
                    0,
                    1,
                    2);
    grid->addWidget(addText("address2", "Address 2", "Adresse 2", 38), 1, 0, 1, 2);
    grid->addWidget(addText("address3", "Address 3", "Adresse 3", 38), 2, 0, 1, 2);
    grid->addWidget(addText("zipcode", "Zip code", "Code postal", 15), 3, 0);
    grid->addWidget(addText("city", "City", "Ville", 38, &CustomerNewStepView::requiredValue), 3, 1);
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

QWidget *CustomerNewGeneralView::buildTaxPart()
{
    m_taxes = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(addSelector("vatApplianceId",
                               "VAT appliance",
                               "Régime TVA",
                               ETypeList::vatThirdPartyAppliance,
                               true,
                               false));
    row->addWidget(addSelector("taxProfileId",
                               "Tax profile",
                               "Profil de taxe",
                               ETypeList::taxCustomerProfile,
                               false,
                               false));
    m_taxes->setContent(part);
    return m_taxes;
}

QWidget *CustomerNewGeneralView::buildContactPart()
{
    m_contact = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto rule = [this](const QString &path) {
        return [this, path](const QString &text) { return contactRule(path, text); };
    };
    grid->addWidget(addSelector("contact.serviceId",
                                "Service",
                                "Service",
                                ETypeList::service,
                                false,
                                true),
                    0,
                    0,
                    1,
                    2);
    grid->addWidget(
        addText("contact.firstname", "Firstname", "Prénom", 50, rule("contact.firstname")), 1, 0);
    grid->addWidget(addText("contact.lastname", "Lastname", "Nom", 50, rule("contact.lastname")),
                    1,
                    1);
    grid->addWidget(addText("contact.job", "Position", "Poste", 50), 2, 0, 1, 2);
    grid->addWidget(addText("contact.phone", "Phone", "Téléphone", 50, rule("contact.phone")), 3, 0);
    grid->addWidget(addText("contact.mobilePhone", "Mobile phone", "Mobile", 50), 3, 1);
    grid->addWidget(addText("contact.email", "Email", "Email", 100, rule("contact.email")),
                    4,
                    0,
                    1,
                    2);
    grid->addWidget(addNotes("contact.internalNotes", "Notes", "Remarque(s)", 2, std::nullopt, false),
                    5,
                    0,
                    1,
                    2);
    m_mailTitle = new QLabel(part);
    grid->addWidget(m_mailTitle, 6, 0, 1, 2);
    const char *boxes[7][2] = {{"Quote", "Devis"},
                               {"Purchase order", "Bon de commande"},
                               {"Delivery note", "Bon de livraison"},
                               {"Invoice", "Facture"},
                               {"Invoice statements", "Relevés de facture"},
                               {"Account statements", "Relevés de compte"},
                               {"Tariff", "Tarif"}};
    for (int i = 0; i < kMailFlags.size(); ++i)
        grid->addWidget(addCheckbox(kMailFlags[i], boxes[i][0], boxes[i][1]),
                        7 + (i < 3 ? i : i - 3),
                        i < 3 ? 0 : 1);
    m_contact->setContent(part);
    return m_contact;
}

void CustomerNewGeneralView::retranslate()
{
    CustomerNewStepView::retranslate();
    if (m_address)
        m_address->setTitle(tx("Billing address", "Adresse de facturation"));
    if (m_taxes)
        m_taxes->setTitle(tx("Taxes and VAT", "Taxes et TVA"));
    if (m_contact)
        m_contact->setTitle(QStringLiteral("Contact"));
    if (m_mailTitle)
        m_mailTitle->setText(tx("Emails recipients :", "Destinataire des mails :"));
}

void CustomerNewGeneralView::start()
{
    QPointer<CustomerNewGeneralView> self(this);
    ConfigurationService::getConfigurationByKey(QStringLiteral("customer.code_input_type"))
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Configuration> &setting) {
                    if (!self)
                        return;
                    self->m_codeInputType = codeInputTypeFromConfiguration(setting ? setting->value
                                                                                   : std::nullopt);
                    ZavoTextForm *code = self->textField(kCode);
                    if (self->m_codeInputType != CodeInputTypeEnum::manual) {
                        self->valueOnChange(FormValue(QString::fromLatin1(autoCodeText)), kCode);
                        code->setText(QString::fromLatin1(autoCodeText));
                    }
                    code->setEnabled(self->m_codeInputType != CodeInputTypeEnum::autoCode);
                    self->m_initialized = true;
                    self->m_loader->hide();
                    self->m_form->show();
                    self->validateGranularly();
                    self->focusField(self->m_codeInputType == CodeInputTypeEnum::autoCode
                                         ? QStringLiteral("legalFormId")
                                         : kCode);
                    emit self->initialized();
                });
        });
}

std::optional<QString> CustomerNewGeneralView::siretValid(const QString &text)
{
    if (text.isEmpty() || text.size() == 14)
        return std::nullopt;
    return QString();
}

std::optional<QString> CustomerNewGeneralView::contactRule(const QString &path,
                                                           const QString &text) const
{
    bool allBlank = true;
    for (const QString &name : kContactTexts) {
        QString typed;
        if (ZavoTextForm *field = textField(name))
            typed = field->text();
        else if (ZavoTextFormSelector *choice = selector(name))
            typed = choice->codeText();
        else if (CustomerNotesField *notes = notesField(name))
            typed = notes->text();
        allBlank = allBlank && typed.trimmed().isEmpty();
    }
    for (const QString &flag : kMailFlags)
        allBlank = allBlank && !notifier().getBool(flag).value_or(false);
    if (allBlank)
        return std::nullopt;
    Q_UNUSED(path);
    return requiredValue(text);
}

void CustomerNewGeneralView::onCodeSubmitted(const QString &text)
{
    if (m_codeInputType == CodeInputTypeEnum::autoCode)
        return;
    QString code = text;
    if (text.trimmed().isEmpty() && m_codeInputType == CodeInputTypeEnum::hybrid) {
        code = QString::fromLatin1(autoCodeText);
        textField(kCode)->setText(code);
    }
    valueOnChange(FormValue(code), kCode);
    checkCodeUnique();
}

void CustomerNewGeneralView::checkCodeUnique()
{
    const QString code = textField(kCode)->text().trimmed();
    // "<AUTO>" is numbered by the server: there is nothing to check.
    if (code.isEmpty() || code == QLatin1String(autoCodeText)) {
        m_codeInUse = false;
        validateGranularly();
        emit codeChecked();
        return;
    }
    QPointer<CustomerNewGeneralView> self(this);
    CustomerService::getCustomerByCode(code)
        .then(this, [self](const ZavoResponseDTO<Customer> &envelope) {
            if (!self)
                return;
            self->m_codeInUse = !envelope.error && envelope.response.has_value();
            self->validateGranularly();
            emit self->codeChecked();
        });
}

void CustomerNewGeneralView::updateControllersValue()
{
    CustomerNewStepView::updateControllersValue();
    if (ZavoTextForm *siret = textField(kSiret)) {
        const QString digits = digitsOf(siret->text());
        if (digits != siret->text())
            siret->setText(digits);
    }
}

void CustomerNewGeneralView::checkSiret()
{
    const QString siret = notifier().getText(kSiret).value_or(QString());
    QPointer<CustomerNewGeneralView> self(this);
    QFuture<ZavoResponseDTO<QList<GouvFirm>>> lookup;
    if (!siret.isEmpty()) {
        lookup = GouvernmentService::getCompanyFromSiret(siret);
    } else {
        // Without a SIRET the company is looked up by the social name typed.
        const QString name = notifier().getText(QStringLiteral("companyName")).value_or(QString());
        if (name.trimmed().isEmpty()) {
            emit lookupFinished();
            return;
        }
        lookup = GouvernmentService::getCompanyFromName(name.trimmed());
    }
    chooseRegistryFirm(this, lookup).then(this, [self](const std::optional<GouvFirm> &firm) {
        if (!self)
            return;
        if (firm)
            self->applyFirm(*firm);
        else
            emit self->lookupFinished();
    });
}

void CustomerNewGeneralView::applyFirm(const GouvFirm &firm)
{
    QPointer<CustomerNewGeneralView> self(this);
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

#include "moc_customer_new_general_view.cpp"
