#pragma once

// What the tabs of the customer and supplier sheets share above the record
// tab: columns and rows of fields, the billing address with its Enter chain,
// read-only summaries, and the accounting parts (bank details with the IBAN
// computed from them, accounts of the configured length).
#include "components/record_sheet/record_form_tab.h"
#include "pages/partner/partner_accounts.h"

#include <QPair>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zavo {

class PartnerSheetTab : public RecordFormTab
{
public:
    using RecordFormTab::RecordFormTab;

    // An account may be written: no length is set, or it has that length.
    static bool accountAccepted(const QString &text, std::optional<int> requiredLength);
    // The IBAN of the bank identity, none without a country: an IBAN always
    // starts with its country.
    static std::optional<QString> computedIban(const QString &countryCode,
                                               const QString &bank,
                                               const QString &counter,
                                               const QString &account,
                                               const QString &key);

protected:
    // The code of the billing country, kept by the sheet's notifier.
    virtual QString countryCode() const = 0;
    virtual void setCountryCode(const QString &code) = 0;

    // The fields one above the other, pushed to the top.
    static QWidget *panelColumn(const QList<QWidget *> &fields);
    // The fields side by side, each with its stretch.
    static QWidget *panelRow(const QList<QPair<QWidget *, int>> &fields);
    // A read-only field a tab fills itself.
    ZavoTextForm *summaryField(const QString &label);
    // The main contact's summary: service, the two names (in the order given)
    // then phone, mobile and e-mail.
    QList<ZavoTextForm *> contactSummaryFields(bool lastnameFirst);
    template<class Contact>
    static QStringList contactSummaryTexts(const Contact *contact, bool lastnameFirst)
    {
        if (!contact)
            return QStringList(6, QString());
        return {contact->service ? contact->service->name : QString(),
                lastnameFirst ? contact->lastname : contact->firstname,
                lastnameFirst ? contact->firstname : contact->lastname,
                contact->phone,
                contact->mobilePhone,
                contact->email};
    }
    static void showTexts(const QList<ZavoTextForm *> &fields, const QStringList &texts);

    // The general tab's frame: the billing section beside `second`, the main
    // contact beside the commercial profile, and the `right` sections in a
    // third column over both rows.
    void layOutGeneralTab(QWidget *billing,
                          QWidget *second,
                          QWidget *mainContact,
                          QWidget *profile,
                          const QList<QWidget *> &right);

    // The billing address: address lines, zip code and city in one row, and the
    // country that sets the sheet's country code. Enter walks address 1, zip
    // code, city, country.
    struct BillingAddress
    {
        ZavoTextForm *address1;
        ZavoTextForm *address2;
        ZavoTextForm *address3;
        ZavoTextForm *zipcode;
        ZavoTextForm *city;
        ZavoTextFormSelector *country;
        QWidget *postalRow;
    };
    BillingAddress billingAddress();
    void chainEnter(ZavoTextForm *field, const QString &next);
    // The required payment terms, a node of the focus chain.
    ZavoTextFormSelector *paymentTermsField();

    // The bank identity, domiciliations, IBAN and BIC. A change of the bank
    // identity computes the IBAN again, in any country. With
    // `domiciliationsUpdateIban` false, a domiciliation changes nothing and
    // no IBAN is computed without a country.
    QWidget *bankPart(bool domiciliationsUpdateIban);
    // The IBAN of the bank identity in the billing country; none without a
    // country when `needsCountry`.
    std::optional<QString> ibanOfFields(bool needsCountry) const;
    void showIban(const QString &iban);
    // Shows the stored IBAN grouped by four.
    void showStoredIban();

    // Fills the tab with a loader until the configured account length is read,
    // then shows `content` and calls `shown`.
    void showAfterAccountLength(QWidget *content, std::function<void()> shown);
    // The configured account length; none when unset or not read.
    std::optional<int> requiredAccountLength() const { return m_accountLength.required; }
    // The accounting part: the account and the deposit account, each beside its
    // button listing the records sharing it, the accounting allocation and the
    // VAT regime (which always holds an item: clearing it keeps the stored one).
    // A refused account (not of the configured length, or any while that
    // length cannot be read: it is read again first) brings the stored one
    // back and says why; with `quietWhenUnchanged`, not when the refused text
    // is the stored one.
    struct AccountsOptions
    {
        QString listButtonSuffix; // after the account's path
        bool quietWhenUnchanged = false;
        PickerRights vatRights;
        std::function<void(const QString &filterKey, const QString &label, const QString &account)>
            openList;
    };
    struct AccountFields
    {
        QWidget *account;
        QWidget *deposit;
        ZavoTextFormSelector *charge;
        ZavoTextFormSelector *vat;
    };
    AccountFields accountFields(const AccountsOptions &options);
    // The tax profile of `profileList` and the intra-community VAT number.
    QList<QWidget *> taxFields(ETypeList profileList);
    // Opens `list` (a list modal of the records filtered by an account) under
    // `title`.
    void showAccountList(QWidget *list, const QString &title);

    // The attribute tabs: a framed section titled `title` over a scrolled
    // column (`sections`), filling the tab.
    ZavoShadowContainer *addScrolledSection(const QString &title, QVBoxLayout *&sections);
    // A new content column in `sections`, the one before `content` going away.
    QVBoxLayout *renewContent(QVBoxLayout *sections, QPointer<QWidget> &content);
    // What an attribute card calls after a change of its values: the sheet
    // checks its state, and when the attribute links changed `rebuild` runs
    // once the card's own event is over.
    std::function<void(bool relinked)> afterAttributeChange(std::function<void()> rebuild);

private:
    QString fieldText(const char *path) const;
    QWidget *accountRow(const QString &path,
                        const QString &label,
                        const QString &filterKey,
                        const AccountsOptions &options);
    void takeAccount(const QString &path, const QString &text, bool quietWhenUnchanged);
    void judgeAccount(const QString &path, const QString &text, bool quietWhenUnchanged);

    partner_accounts::AccountLength m_accountLength;
};

} // namespace zavo
