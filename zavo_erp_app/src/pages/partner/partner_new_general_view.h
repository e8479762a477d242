#pragma once

// The first step of the customer and supplier creation wizards, "Addresses": the
// SIRET with the registry look-up, the code under its numbering setting and the
// check that it is free, identity, address, VAT and tax profile, internal notes
// and an optional main contact with the documents mailed to it. A domain gives
// its header part, its settings and texts, and its service and body.
#include "formatter/code_input_formatter.h"
#include "models/value_list/e_type_list.h"
#include "pages/common/wizard_step_view.h"

#include <QFuture>

#include <functional>

class QLabel;
class QGridLayout;

namespace zavo {

class ReadFailurePanel;
class ZavoLoader;
class ZavoShadowContainer;
struct GouvFirm;
template<class T>
struct ZavoResponseDTO;

class PartnerNewGeneralView : public WizardStepView
{
    Q_OBJECT
public:
    struct Wording
    {
        const char *english = "";
        const char *french = "";
    };
    // What the domains do differently on this step.
    struct Domain
    {
        QString codeSetting; // the configuration key of the code's numbering
        // The search button first takes the SIRET being typed, and without one looks
        // the company up by the social name.
        bool searchReadsTypedFields = false;
        // A code in use says so under the field (else the field is only marked).
        bool sayCodeInUse = false;
        bool trimCodeForLookup = false;
        bool notesBesideContact = false; // the internal notes head the contact column
        bool hasCommercialName = false;  // the header has a commercial name after the social one
        bool mailsTariff = false;        // the contact may also be mailed the tariff
        // Whether a record already has the code.
        std::function<QFuture<bool>(const QString &code)> isCodeTaken;
        // The domain's wordings, English and French.
        Wording vat;
        Wording taxProfile;
        ETypeList taxProfileList = ETypeList::taxCustomerProfile;
        Wording taxesTitle;
        // Said in place of the form while the numbering cannot be read.
        Wording numberingUnread;
        // The English titles of the address part and of the mail flags.
        const char *addressTitle = "";
        const char *mailTitle = "";
    };

    bool isInitialized() const { return m_initialized; }
    CodeInputTypeEnum codeInputType() const { return m_codeInputType; }
    bool isCodeInUse() const { return m_codeInUse; }
    QWidget *siretSearchButton() const { return m_search; }

    void focusFirstMandatoryField() override { focusField(QStringLiteral("code")); }
    void focusLastMandatoryField() override { focusField(QStringLiteral("contact.phone")); }

    // The SIRET field's rule: empty, or 14 characters.
    static std::optional<QString> siretValid(const QString &text);
    // The registry look-up of the search button.
    void checkSiret();

signals:
    // The step has read its code setting and shows its fields.
    void initialized();
    // A code check's answer was applied.
    void codeChecked();
    // The registry look-up ended (with or without a company).
    void lookupFinished();

public:
    // Whether `answer` names a record (the code lookup of isCodeTaken).
    template<class Record>
    static QFuture<bool> foundIn(QFuture<ZavoResponseDTO<Record>> answer)
    {
        return answer.then([](const ZavoResponseDTO<Record> &envelope) {
            return !envelope.error && envelope.response.has_value();
        });
    }

protected:
    // Over the domain's wizard notifier, which fills the body from a registry
    // company and keeps the country code the IBAN is made with.
    template<class Notifier>
    PartnerNewGeneralView(Notifier &notifier, QString namePrefix, Domain domain, QWidget *parent)
        : PartnerNewGeneralView(
              notifier,
              std::move(namePrefix),
              std::move(domain),
              NotifierHooks{[&notifier](const GouvFirm &firm) {
                                return notifier.updateFromGouvModel(firm);
                            },
                            [&notifier](const std::optional<QString> &code) {
                                notifier.setCountryCode(code);
                            }},
              parent)
    {}

    // Sets the keys' path through the fields, builds the parts and starts reading the
    // code setting; called by the domain's constructor once its own members are set.
    void buildForm();

    virtual QWidget *buildHeaderPart() = 0;

    // The header's shared pieces: the SIRET with its search button, and the code.
    QLayout *addSiretRow(QWidget *part);
    ZavoTextForm *addCodeField();

    void updateControllersValue() override;
    void retranslate() override;

private:
    struct NotifierHooks
    {
        std::function<QFuture<void>(const GouvFirm &)> fillFromFirm;
        std::function<void(const std::optional<QString> &)> setCountryCode;
    };
    PartnerNewGeneralView(FormChangeNotifierBase &notifier,
                          QString namePrefix,
                          Domain domain,
                          NotifierHooks hooks,
                          QWidget *parent);

    QStringList mailFlags() const;
    QWidget *buildAddressPart();
    QWidget *buildTaxPart();
    QWidget *buildContactPart();
    void addMailFlags(QGridLayout *grid, int firstRow);
    void start();
    void applyCodeSetting(CodeInputTypeEnum type);
    // Only "Réessayer" is offered while the numbering cannot be read.
    void showNumberingUnread();
    void onCodeSubmitted(const QString &text);
    void checkCodeUnique();
    std::optional<QString> contactRule(const QString &text) const;
    void applyFirm(const GouvFirm &firm);

    Domain m_domain;
    NotifierHooks m_hooks;
    QString m_siretSearchName;
    bool m_initialized = false;
    bool m_codeInUse = false;
    CodeInputTypeEnum m_codeInputType = CodeInputTypeEnum::manual;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_form = nullptr;
    ReadFailurePanel *m_unread = nullptr;
    QWidget *m_search = nullptr;
    QLabel *m_mailTitle = nullptr;
    ZavoShadowContainer *m_address = nullptr;
    ZavoShadowContainer *m_taxes = nullptr;
    ZavoShadowContainer *m_contact = nullptr;
};

} // namespace zavo
