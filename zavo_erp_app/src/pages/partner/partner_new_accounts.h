#pragma once

// What the administrative steps of the customer and supplier creation wizards
// share, over the domain's step (`StepBase`, a partner wizard step with a typed
// `notifier()`): the two accounting accounts, made by the server while
// "<AUTO>" and else checked against the configured length once it is read;
// the IBAN shown grouped by four; and the SIREN and establishment number taken
// from a SIRET of 14 characters. The members are defined in
// partner_new_accounts_impl.h, instantiated by each domain's step.
#include "pages/partner/partner_accounts.h"

#include <QList>
#include <QString>

#include <optional>

class QGridLayout;
class QWidget;

namespace zavo {

class ZavoTextForm;

template<class StepBase>
class PartnerNewAccounts : public StepBase
{
public:
    bool isInitialized() const { return m_initialized; }
    std::optional<int> accountingAccountSize() const { return m_accountLength.required; }

protected:
    // Where the step shows the SIREN and the establishment number.
    struct SiretKeys
    {
        QString siren;
        QString establishment;
    };

    template<class Notifier>
    PartnerNewAccounts(Notifier &notifier,
                       const QString &name,
                       SiretKeys keys,
                       QWidget *parent)
        : StepBase(notifier, parent)
        , m_keys(std::move(keys))
    {
        this->setObjectName(name);
        this->setMandatoryFields(QStringLiteral("paymentConditionId"),
                                 QStringLiteral("accountingAccount"));
    }

    // The account field of `path`, checked by partner_accounts::wizardAccount
    // when submitted.
    ZavoTextForm *addAccountField(const QString &path, const char *english, const char *french);
    // Sets the step's key chains followed by those of the bank fields (Enter
    // goes to the next field, Escape back to the account).
    void setStepChains(QList<typename StepBase::KeyChain> chains);
    // Binds the built step to the body and follows the SIRET; once shown, puts
    // "<AUTO>" in both accounts and reads the account length, then takes the
    // SIRET and checks the step.
    void startStep();
    void applySiretRule();
    // Where a bank field stands in the step's grid.
    struct GridSpot
    {
        int row;
        int column;
        int rowSpan = 1;
        int columnSpan = 1;
    };
    // The bank fields in a grid on `part`, at `spots` in this order: bank,
    // counter, account, key (each computing the IBAN again), the two
    // domiciliations, the IBAN and the BIC.
    QGridLayout *addBankFields(QWidget *part, const QList<GridSpot> &spots);
    virtual void updateIban() = 0;
    // Shows `iban` grouped by four in the IBAN field.
    void showIban(const QString &iban);
    // Shows the body's IBAN again after the fields were refreshed.
    void updateControllersValue() override;

    // Tells the user that a typed account was refused.
    virtual void sayAccountRefused();

    bool m_initialized = false;
    partner_accounts::AccountLength m_accountLength;

private:
    void startAccounts();
    void onAccountSubmitted(const QString &path, const QString &text);
    void judgeAccount(const QString &path, const QString &text);

    SiretKeys m_keys;
};

} // namespace zavo
