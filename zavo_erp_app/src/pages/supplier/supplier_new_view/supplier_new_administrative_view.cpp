/*
 * Builds the wizard step for payment terms, accounts and bank details out of the partner account
 * template, set over the supplier step view. The constructor declares the key chains, makes the
 * fields block by block and starts the step last. The template supplies the fields and the account
 * rule; this class adds the layout, the titles and the IBAN computation, which it borrows from the
 * supplier sheet's accounting tab so that both follow one rule.
 */
#include "pages/supplier/supplier_new_view/supplier_new_administrative_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/partner/partner_new_accounts_impl.h"
#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// These names are used for the key chains, the base class's arguments and the fields themselves.
// One constant for each keeps them identical; a chain naming a different path would not lead to
// the field.
const QString kSupplierAccount = QStringLiteral("accountingAccount");
const QString kSupplierDepositAccount = QStringLiteral("depositAccountingAccount");
const QString kSupplierSiren = QStringLiteral("siren");
const QString kSupplierEstablishment = QStringLiteral("establishment");

} // namespace

// Generates the template's members for the supplier step here, where the implementation header is
// included.
template class PartnerNewAccounts<SupplierNewStepView>;

SupplierNewAdministrativeView::SupplierNewAdministrativeView(SupplierNewChangeNotifier &notifier,
                                                             QWidget *parent)
    : PartnerNewAccounts(notifier,
                         QStringLiteral("SupplierNewAdministrativeView"),
                         {kSupplierSiren, kSupplierEstablishment},
                         parent)
{
    // Each entry gives a field, the one after it and the one before it. From accountingAccount the
    // way on is depositAccountingAccount and the way back paymentConditionId; at the two ends
    // "@previous" and "@next" stand in place of a field.
    setStepChains({
        {"paymentConditionId", kSupplierAccount, "@previous"},
        {kSupplierAccount, kSupplierDepositAccount, "paymentConditionId"},
        {kSupplierDepositAccount, "@next", kSupplierAccount},
    });

    const int gap = int(Scale::of(this).sf(12));
    auto *header = new QHBoxLayout;
    addIdentity(header, false, {1, 1, 2});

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
    // Both accounts come from the same call and differ just in path and label; the order of the
    // list is their order in the row.
    for (const QString &path : {kSupplierAccount, kSupplierDepositAccount}) {
        const bool deposit = path == kSupplierDepositAccount;
        ZavoTextForm *account
            = addAccountField(path,
                              deposit ? "Compte consigne" : "Third-party account",
                              deposit ? "Compte consigne" : "Compte tiers en comptabilité");
        accountRow->addWidget(account);
    }
    m_accounting->setContent(accounts);
    // The accounting box sits inside the billing box, below the payment terms, so it moves and
    // hides with it.
    billingColumn->addWidget(m_accounting);
    billingColumn->addStretch(1);
    m_billing->setContent(billing);

    m_bank = new ZavoShadowContainer(this);
    auto *bank = new QWidget;
    // Each cell is row, column, row span and column span, on a grid of five columns. {0, 2, 1, 2}
    // covers columns 2 and 3 of row 0, which leaves column 4 to {0, 4}. Rows 0 to 3 are taken
    // here, so the read-only pair below starts on row 4.
    QGridLayout *grid = addBankFields(
        bank, {{0, 0}, {0, 1}, {0, 2, 1, 2}, {0, 4}, {1, 0, 1, 5}, {2, 0, 1, 5}, {3, 0, 1, 4}, {3, 4}});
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

    // Comes after the fields and boxes are made and laid out, so the step starts with its form
    // complete.
    startStep();
}

// Sets the box titles again after the base class has done its own texts. The null tests allow for
// a call that comes before a box is made.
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

std::optional<QString> SupplierNewAdministrativeView::acceptedAccount(const QString &typed,
                                                                      std::optional<int> size)
{
    return partner_accounts::wizardAccount(typed, size);
}

// Recomputes the IBAN from the notifier's country and the four bank fields as they stand on
// screen. When no value comes back, the IBAN already shown is left as it is.
void SupplierNewAdministrativeView::updateIban()
{
    const std::optional<QString> iban
        = SupplierAccountingView::computedIban(notifier().countryCode(),
                                               textField("bank")->text(),
                                               textField("bankCounter")->text(),
                                               textField("bankAccount")->text(),
                                               textField("bankKey")->text());
    if (iban) // without a country there is no IBAN to show
        showIban(*iban);
}

} // namespace zavo

#include "moc_supplier_new_administrative_view.cpp"
