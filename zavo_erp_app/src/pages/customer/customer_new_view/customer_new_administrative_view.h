#pragma once

// The wizard's second step, "Administrative": billing terms, the two
// accounting accounts (server-made while "<AUTO>"), the bank details with
// their IBAN, and the registry identifiers; the SIREN and establishment
// number come from the SIRET of the first step.
#include "pages/partner/partner_new_accounts.h"
#include "pages/customer/customer_new_view/customer_new_step_view.h"

#include <optional>

class QLabel;

namespace zavo {

class ZavoLoader;
class ZavoShadowContainer;

class CustomerNewAdministrativeView : public PartnerNewAccounts<CustomerNewStepView>
{
    Q_OBJECT
public:
    explicit CustomerNewAdministrativeView(CustomerNewChangeNotifier &notifier,
                                           QWidget *parent = nullptr);

    // The account rule of the wizard (partner_accounts::wizardAccount): what
    // the body then holds (none: the field shows the body's value again).
    static std::optional<QString> acceptedAccount(const QString &typed, std::optional<int> size);
    // The IBAN of the four bank fields under the country code, grouped by four.
    static QString ibanOf(const QString &bank,
                          const QString &counter,
                          const QString &account,
                          const QString &key,
                          const QString &countryCode);
    void updateIban() override;

protected:
    void updateControllersValue() override;
    void retranslate() override;

private:
    QWidget *buildHeaderPart();
    QWidget *buildBillingAndAccountingPart();
    QWidget *buildAccountPart();
    void sayAccountRefused() override;

    ZavoShadowContainer *m_billing = nullptr;
    ZavoShadowContainer *m_bankPart = nullptr;
    QLabel *m_accountingTitle = nullptr;
    QLabel *m_administrativeTitle = nullptr;
};

} // namespace zavo
