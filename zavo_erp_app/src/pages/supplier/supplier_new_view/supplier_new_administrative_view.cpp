#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kSupplierAccount = QStringLiteral("accountingAccount");
const QString kSupplierDepositAccount = QStringLiteral("depositAccountingAccount");
const QString kSupplierIban = QStringLiteral("bankIban");
const QString kSupplierSiren = QStringLiteral("siren");
const QString kSupplierEstablishment = QStringLiteral("establishment");

} // namespace

SupplierNewAdministrativeView::SupplierNewAdministrativeView(SupplierNewChangeNotifier &notifier,
                                                             QWidget *parent)
    : SupplierNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierNewAdministrativeView"));
    QList<KeyChain> chains{
        {"paymentConditionId", kSupplierAccount, "@previous"},
        {kSupplierAccount, kSupplierDepositAccount, "paymentConditionId"},
        {kSupplierDepositAccount, "@next", kSupplierAccount},
    };
    for (const char *bankField : {"bank",
                                  "bankCounter",
                                  "bankAccount",
                                  "bankKey",
                                  "bankDomiciliation1",
                                  "bankDomiciliation2",
                                  "bankIban",
                                  "bankBic"})
        chains.append({QString::fromLatin1(bankField), "@next", kSupplierAccount});
    setKeyChains(chains);

    const int gap = int(Scale::of(this).sf(12));
    auto *header = new QHBoxLayout;
    header->addWidget(addReadOnly("code", "Code", "Code"), 1);
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, false, false);
    legalForm->setEnabledField(false);
    header->addWidget(legalForm, 1);
    header->addWidget(addReadOnly("companyName", "Social name", "Raison sociale"), 2);

    m_billing = new ZavoShadowContainer(this);
    auto *billing = new QWidget;
    auto *billingColumn = new QVBoxLayout(billing);
    billingColumn->setContentsMargins(0, 0, 0, 0);
    billingColumn->addWidget(addSelector("paymentConditionId",
                                         "Terms of payment",
                                         "Conditions de règlements",
                                         ETypeList::paymentConditions,
                                         true,
                                         false));
    m_accounting = new ZavoShadowContainer(this);
    auto *accounts = new QWidget;
    auto *accountRow = new QHBoxLayout(accounts);
    accountRow->setContentsMargins(0, 0, 0, 0);
    for (const QString &path : {kSupplierAccount, kSupplierDepositAccount}) {
        const bool deposit = path == kSupplierDepositAccount;
        ZavoTextForm *account = addText(path,
                                        deposit ? "Compte consigne" : "Third-party account",
                                        deposit ? "Compte consigne" : "Compte tiers en comptabilité",
                                        15,
                                        &WizardStepView::requiredValue);
        disconnect(account, &ZavoTextForm::submitted, this, nullptr);
        connect(account, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
            onAccountSubmitted(path, text);
        });
        accountRow->addWidget(account);
    }
    m_accounting->setContent(accounts);
    billingColumn->addWidget(m_accounting);
    billingColumn->addStretch(1);
    m_billing->setContent(billing);

    m_bank = new ZavoShadowContainer(this);
    auto *bank = new QWidget;
    auto *grid = new QGridLayout(bank);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto ibanPart = [this](const char *path, const char *en, const char *fr, int max) {
        ZavoTextForm *field = addText(QString::fromLatin1(path), en, fr, max);
        connect(field, &ZavoTextForm::submitted, this, [this] { updateIban(); });
        return field;
    };
    grid->addWidget(ibanPart("bank", "Bank", "Banque", 5), 0, 0);
    grid->addWidget(ibanPart("bankCounter", "Bank counter", "Guichet", 5), 0, 1);
    grid->addWidget(ibanPart("bankAccount", "Account", "Compte", 20), 0, 2, 1, 2);
    grid->addWidget(ibanPart("bankKey", "Key", "Clé", 2), 0, 4);
    grid->addWidget(addText("bankDomiciliation1", "Domiciliation 1", "Domiciliation 1", 70),
                    1,
                    0,
                    1,
                    5);
    grid->addWidget(addText("bankDomiciliation2", "Domiciliation 2", "Domiciliation 2", 70),
                    2,
                    0,
                    1,
                    5);
    ZavoTextForm *iban = addText(kSupplierIban, "IBAN", "IBAN", 34);
    iban->setFormatters({std::make_shared<IbanFormatter>()});
    grid->addWidget(iban, 3, 0, 1, 4);
    grid->addWidget(addText("bankBic", "BIC", "BIC", 11), 3, 4);
    grid->addWidget(addReadOnly(kSupplierSiren, "SIREN", "SIREN"), 4, 0, 1, 2);
    grid->addWidget(addReadOnly(kSupplierEstablishment, "Establishment", "Établissement"), 4, 2, 1, 3);
    m_bank->setContent(bank);

    auto *blocks = new QHBoxLayout;
    blocks->setSpacing(gap);
    blocks->addWidget(m_billing, 1);
    blocks->addWidget(m_bank, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addLayout(header);
    column->addLayout(blocks);
    column->addStretch(1);

    initFormViewPage(&notifier);
    retranslate();
    connect(&notifier, &FormChangeNotifierBase::changed, this, [this] { applySiretRule(); });
    QTimer::singleShot(0, this, [this] { start(); });
}

void SupplierNewAdministrativeView::retranslate()
{
    SupplierNewStepView::retranslate();
    if (m_billing)
        m_billing->setTitle(tx("Billing", "Facturation"));
    if (m_accounting)
        m_accounting->setTitle(tx("Accounting", "Comptabilité"));
    if (m_bank)
        m_bank->setTitle(QStringLiteral("RIB / IBAN"));
}

void SupplierNewAdministrativeView::start()
{
    const QString autoText = QString::fromLatin1(autoCodeText);
    valueOnChange(FormValue(autoText), kSupplierAccount);
    valueOnChange(FormValue(autoText), kSupplierDepositAccount);
    textField(kSupplierAccount)->setText(autoText);
    textField(kSupplierDepositAccount)->setText(autoText);
    QPointer<SupplierNewAdministrativeView> self(this);
    ConfigurationService::getConfigurationByKey(QStringLiteral("accounting.account.size"))
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](const std::optional<Configuration> &setting) {
                    if (!self)
                        return;
                    self->m_accountSize.reset();
                    const QString value = setting ? setting->value.value_or(QString()).trimmed()
                                                  : QString();
                    bool ok = false;
                    const int size = value.toInt(&ok);
                    if (ok && size > 0)
                        self->m_accountSize = size;
                    self->m_initialized = true;
                    self->applySiretRule();
                    self->validateGranularly();
                    emit self->initialized();
                });
        });
}

std::optional<QString> SupplierNewAdministrativeView::acceptedAccount(const QString &typed,
                                                                      std::optional<int> size)
{
    if (typed.trimmed().isEmpty())
        return QString::fromLatin1(autoCodeText);
    if (typed == QLatin1String(autoCodeText) || SupplierAccountingView::accountAccepted(typed, size))
        return typed;
    return std::nullopt;
}

void SupplierNewAdministrativeView::onAccountSubmitted(const QString &path, const QString &text)
{
    const std::optional<QString> accepted = acceptedAccount(text, m_accountSize);
    ZavoTextForm *field = textField(path);
    if (accepted) {
        valueOnChange(FormValue(*accepted), path);
        field->setText(*accepted);
    } else {
        field->setText(notifier().getText(path).value_or(QString::fromLatin1(autoCodeText)));
        // The user learns which length an account needs.
        DialogHelper::showNotification(this,
                                       tx("Account not changed", "Compte non modifié"),
                                       ToastKind::error,
                                       tx("An account must have %1 characters.",
                                          "Un compte doit comporter %1 caractères.")
                                           .arg(*m_accountSize));
    }
    validateGranularly();
}

void SupplierNewAdministrativeView::updateIban()
{
    const std::optional<QString> iban
        = SupplierAccountingView::computedIban(notifier().countryCode(),
                                               textField("bank")->text(),
                                               textField("bankCounter")->text(),
                                               textField("bankAccount")->text(),
                                               textField("bankKey")->text());
    if (!iban)
        return; // without a country there is no IBAN to show
    const QString shown = IbanFormatter::formatRawString(*iban);
    ZavoTextForm *field = textField(kSupplierIban);
    if (field->text() != shown)
        field->setText(shown);
}

void SupplierNewAdministrativeView::applySiretRule()
{
    const QString siret = notifier().getText(QStringLiteral("siret")).value_or(QString());
    if (siret.trimmed().isEmpty() || siret.size() != 14)
        return;
    textField(kSupplierSiren)->setText(siret.left(9));
    textField(kSupplierEstablishment)->setText(siret.right(5));
}

void SupplierNewAdministrativeView::updateControllersValue()
{
    SupplierNewStepView::updateControllersValue();
    if (ZavoTextForm *iban = textField(kSupplierIban)) {
        const QString shown = IbanFormatter::formatRawString(
            notifier().getText(kSupplierIban).value_or(QString()));
        if (iban->text() != shown)
            iban->setText(shown);
    }
}

} // namespace zavo

#include "moc_supplier_new_administrative_view.cpp"
