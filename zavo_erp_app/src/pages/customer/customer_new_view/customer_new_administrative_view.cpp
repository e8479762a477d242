/*
 * Builds the billing, accounting, bank and registry fields of one wizard step and keeps their
 * display in line with the shared notifier. The constructor declares the keyboard chains, lays out
 * the three parts and then starts the step. Most field handling comes from the PartnerNewAccounts
 * base; what stays here is the maximum balance, which is parsed and shown by two different
 * formatters, the IBAN computation and the message for a refused account. Titles are left blank by
 * the build methods and filled by retranslate().
 */
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/partner/partner_new_accounts_impl.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kAccount = QStringLiteral("accountingAccount");
const QString kDepositAccount = QStringLiteral("depositAccountingAccount");
const QString kMaxBalance = QStringLiteral("accountingMaxBalance");
// The two underscored keys go to the base constructor and name the read-only fields of the account
// part; nobody types into them.
const QString kSiren = QStringLiteral("_siren");
const QString kEstablishment = QStringLiteral("_establishment");

// What the maximum outstanding amount accepts: 7 integer digits, 3 decimals, a sign.
const ZavoNumberTextInputFormatter &maxBalanceInput()
{
    // One instance lives for the whole run, which is what lets the field below point at it without
    // owning it.
    static const ZavoNumberTextInputFormatter formatter(3, ZavoNumberFormatterOptions{}.negatives());
    return formatter;
}

// How it is shown: the price form, 2 decimals.
const ZavoNumberTextInputFormatter &priceShown()
{
    // The static keeps the pointer returned by priceFormatter(), so the reference handed out stays
    // valid after the call.
    static const auto formatter = ZavoTheme::priceFormatter();
    return *formatter;
}

} // namespace

// Emits the base template's members for the customer step; their definitions come from
// partner_new_accounts_impl.h.
template class PartnerNewAccounts<CustomerNewStepView>;

CustomerNewAdministrativeView::CustomerNewAdministrativeView(CustomerNewChangeNotifier &notifier,
                                                             QWidget *parent)
    : PartnerNewAccounts(notifier,
                         QStringLiteral("CustomerNewAdministrativeView"),
                         {kSiren, kEstablishment},
                         parent)
{
    // Each entry gives a field, where it leads forward and where it leads back; "@next" and
    // "@previous" leave the step. The main path is paymentConditionId, accountingAccount,
    // depositAccountingAccount, then the next step, and the other fields join it. From
    // billingPeriodId, for example, forward goes to accountingAccount and back to
    // paymentConditionId. A renamed field must be renamed here too, since the keys are plain
    // strings.
    QList<KeyChain> chains{
        {kMaxBalance, "paymentConditionId", "@previous"},
        {"statementPeriodId", "paymentConditionId", "@previous"},
        {"paymentConditionId", kAccount, "@previous"},
        {"billingPeriodId", kAccount, "paymentConditionId"},
        {kAccount, kDepositAccount, "paymentConditionId"},
        {"accountingChargeId", kDepositAccount, kAccount},
        {kDepositAccount, "@next", kAccount},
    };
    // The typed registry fields lie outside the main path: forward leaves the step, and back
    // returns to the third-party account, not to the deposit one.
    for (const char *field : {"registryCode", "registry", "vatIntracom"})
        chains.append({QString::fromLatin1(field), "@next", kAccount});
    setStepChains(chains);

    const int gap = int(Scale::of(this).sf(12));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(buildHeaderPart());
    auto *blocks = new QHBoxLayout;
    blocks->setSpacing(gap);
    // Equal stretch factors share the width evenly between the two blocks, whatever their
    // contents.
    blocks->addWidget(buildBillingAndAccountingPart(), 1);
    blocks->addWidget(buildAccountPart(), 1);
    column->addLayout(blocks);
    column->addStretch(1);

    // Comes last, when all the parts and their fields exist.
    startStep();
}

QWidget *CustomerNewAdministrativeView::buildHeaderPart()
{
    auto *part = new QWidget(this);
    auto *row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    addIdentity(row, true);
    return part;
}

QWidget *CustomerNewAdministrativeView::buildBillingAndAccountingPart()
{
    m_billing = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    // The text is read with the 3-decimal input formatter, while updateControllersValue() writes
    // it back in the 2-decimal price form. Parsing and display are therefore separate choices, and
    // changing one does not change the other.
    ZavoTextForm *maxBalance = addText(kMaxBalance,
                                       "Maximum outstanding amount",
                                       "Encours maximum",
                                       std::nullopt,
                                       {},
                                       [](const QString &text) {
                                           // Empty is no limit at all, not a limit of 0.
                                           return FormValue(
                                               maxBalanceInput().formatToDouble(text, true));
                                       });
    // The empty deleter makes this shared_ptr a plain view of the function's static formatter. A
    // normal deleter would try to free an object that was never allocated with new.
    maxBalance->setFormatters(
        {std::shared_ptr<const ZavoTextInputFormatter>(&maxBalanceInput(), [](auto *) {})});
    column->addWidget(maxBalance);
    column->addWidget(addSelector("statementPeriodId",
                                  "Statement period",
                                  "Période de relevé",
                                  ETypeList::statementPeriods,
                                  false,
                                  false));
    column->addWidget(addSelector("paymentConditionId",
                                  "Terms of payment",
                                  "Conditions de règlements",
                                  ETypeList::paymentConditions,
                                  true,
                                  false));
    column->addWidget(addSelector("billingPeriodId",
                                  "Billing period",
                                  "Période de facturation",
                                  ETypeList::billingPeriods,
                                  false,
                                  false));
    column->addWidget(
        addCheckbox("billingDirect", "Direct billing possible", "Facturation directe possible"));
    column->addWidget(addCheckbox("regroupDeliveryNoteInInvoice",
                                  "Regroup order note on invoice",
                                  "Regrouper plusieurs BL sur une facture"));
    m_accountingTitle = new QLabel(part);
    column->addWidget(m_accountingTitle);
    // Both accounts are built alike, but the accounting breakdown is inserted after the first pass
    // only. The column therefore reads third-party account, breakdown, deposit account, the same
    // order as the key chains.
    for (const QString &path : {kAccount, kDepositAccount}) {
        const bool deposit = path == kDepositAccount;
        ZavoTextForm *account
            = addAccountField(path,
                              deposit ? "Compte consigne" : "Third-party account",
                              deposit ? "Compte consigne" : "Compte tiers en comptabilité");
        column->addWidget(account);
        if (!deposit)
            column->addWidget(addSelector("accountingChargeId",
                                          "Accounting breakdown",
                                          "Ventilation comptable",
                                          ETypeList::accountingCharge,
                                          false,
                                          false));
    }
    column->addStretch(1);
    m_billing->setContent(part);
    return m_billing;
}

QWidget *CustomerNewAdministrativeView::buildAccountPart()
{
    m_bankPart = new ZavoShadowContainer(this);
    auto *part = new QWidget;
    // Each position is row and column, optionally followed by the row and column spans: {2, 0, 1,
    // 2} is row 2 across both columns. The bank fields fill rows 0 to 4, so the rows below start
    // at 5 and must move if a bank row is added.
    QGridLayout *grid = addBankFields(
        part, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0, 1, 2}, {3, 0, 1, 2}, {4, 0}, {4, 1}});
    m_administrativeTitle = new QLabel(part);
    grid->addWidget(m_administrativeTitle, 5, 0, 1, 2);
    grid->addWidget(addText("registryCode", "RCS", "RCS", 50), 6, 0);
    grid->addWidget(addText("registry", "Registry", "Greffe", 50), 6, 1);
    // The intra-community VAT number is up to 20 characters long, as on the sheet.
    grid->addWidget(addText("vatIntracom", "VAT intracom", "TVA intracom", 20), 7, 0, 1, 2);
    grid->addWidget(addReadOnly(kSiren, "RCS", "SIREN"), 8, 0);
    grid->addWidget(addReadOnly(kEstablishment, "Establishment", "Établissement"), 8, 1);
    m_bankPart->setContent(part);
    return m_bankPart;
}

// The only place where these titles get their text, so it has to run once after the build as well
// as on a language change. The pointers start null and are tested, so a call before the build
// leaves them alone.
void CustomerNewAdministrativeView::retranslate()
{
    CustomerNewStepView::retranslate();
    if (m_billing)
        m_billing->setTitle(tx("Billing", "Facturation"));
    if (m_bankPart)
        m_bankPart->setTitle(QStringLiteral("RIB / IBAN"));
    if (m_accountingTitle)
        m_accountingTitle->setText(tx("Accounting", "Comptabilité"));
    if (m_administrativeTitle)
        m_administrativeTitle->setText(tx("Administrative", "Administratif"));
}

std::optional<QString> CustomerNewAdministrativeView::acceptedAccount(const QString &typed,
                                                                      std::optional<int> size)
{
    return partner_accounts::wizardAccount(typed, size);
}

void CustomerNewAdministrativeView::sayAccountRefused()
{
    // Two different refusals: when the length setting is flagged unread, the shared message is
    // used; otherwise the user is told the required length. With a required length of 8, the text
    // says that an accounting account has 8 characters.
    if (m_accountLength.unread)
        return partner_accounts::sayRefused(this, m_accountLength);
    DialogHelper::showNotification(this,
                                   tx("An accounting account has %1 characters.",
                                      "Un compte comptable a %1 caractères.")
                                       .arg(m_accountLength.required.value_or(0)),
                                   ToastKind::warning);
}

QString CustomerNewAdministrativeView::ibanOf(const QString &bank,
                                              const QString &counter,
                                              const QString &account,
                                              const QString &key,
                                              const QString &countryCode)
{
    // generateIban() takes its arguments in another order than this method: account, bank,
    // country, counter, key. All five are strings, so a swap would compile and give a wrong IBAN.
    return IbanFormatter::formatRawString(
        Utils::generateIban(account, bank, countryCode, counter, key));
}

void CustomerNewAdministrativeView::updateIban()
{
    // Reads the bank values from the fields as they are now, and only the country code from the
    // notifier. The four fields must exist, because the lookups are used directly. Unlike
    // ibanOf(), no grouping is applied here; the generated string goes to showIban() as it is.
    showIban(Utils::generateIban(textField("bankAccount")->text(),
                                 textField("bank")->text(),
                                 notifier().countryCode(),
                                 textField("bankCounter")->text(),
                                 textField("bankKey")->text()));
}

void CustomerNewAdministrativeView::updateControllersValue()
{
    // The base refreshes its own fields first; the maximum balance is then handled apart because
    // it needs the price form.
    PartnerNewAccounts::updateControllersValue();
    ZavoTextForm *maxBalance = textField(kMaxBalance);
    // A focused field is left alone, otherwise a refresh would replace the text while the user is
    // typing it.
    if (maxBalance && !maxBalance->lineEdit()->hasFocus()) {
        // No value shows as an empty field, matching the reader, where empty means no limit. A
        // value of 0 is still formatted as an amount, so the two cases stay distinct on screen.
        const std::optional<double> value = notifier().getReal(kMaxBalance);
        const QString shown = value
                                  ? ZavoDoubleExtension::toStringFromFormatter(*value, priceShown())
                                  : QString();
        // Rewrites the field only when the text differs, so repeated refreshes leave it untouched.
        if (maxBalance->text() != shown)
            maxBalance->setText(shown);
    }
}

} // namespace zavo

#include "moc_customer_new_administrative_view.cpp"
