#pragma once

// The wizard's second step, "Administratif": the payment terms, the two
// accounting accounts (server-made while "<AUTO>", else of the configured
// length) and the bank details with their IBAN; the SIREN and establishment
// number shown from the SIRET of the first step.
#include "pages/partner/partner_new_accounts.h"
#include "pages/supplier/supplier_new_view/supplier_new_step_view.h"

#include <optional>

namespace zavo {

class ZavoShadowContainer;

class SupplierNewAdministrativeView : public PartnerNewAccounts<SupplierNewStepView>
{
    Q_OBJECT
public:
    explicit SupplierNewAdministrativeView(SupplierNewChangeNotifier &notifier,
                                           QWidget *parent = nullptr);

    // The account rule of the wizard (partner_accounts::wizardAccount): blank
    // gives "<AUTO>", "<AUTO>" and a text of the configured length (or any,
    // with none configured) are kept; none: refused.
    static std::optional<QString> acceptedAccount(const QString &typed, std::optional<int> size);
    void updateIban() override;

protected:
    void retranslate() override;

private:
    ZavoShadowContainer *m_billing = nullptr;
    ZavoShadowContainer *m_accounting = nullptr;
    ZavoShadowContainer *m_bank = nullptr;
};

} // namespace zavo
