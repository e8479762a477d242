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

class QLabel;
class QGridLayout;

namespace zavo {

class ZavoLoader;
class ZavoShadowContainer;
struct GouvFirm;

class PartnerNewGeneralView : public WizardStepView
{
    Q_OBJECT
public:
    // What the domains do differently on this step.
    struct Domain
    {
        QString codeSetting; // the configuration key of the code's numbering
        QString siretSearchName;
        // The search button first takes the SIRET being typed, and without one looks
        // the company up by the social name.
        bool searchReadsTypedFields = false;
        // A code in use says so under the field (else the field is only marked).
        bool sayCodeInUse = false;
        bool trimCodeForLookup = false;
        bool notesBesideContact = false; // the internal notes head the contact column
        bool hasCommercialName = false;  // the header has a commercial name after the social one
        QStringList mailFlags;
        const char *vatEnglish = "";
        const char *vatFrench = "";
        const char *taxProfileEnglish = "";
        const char *taxProfileFrench = "";
        ETypeList taxProfileList = ETypeList::taxCustomerProfile;
        const char *addressTitleEnglish = "";
        const char *taxesTitleEnglish = "";
        const char *taxesTitleFrench = "";
        const char *mailTitleEnglish = "";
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

protected:
    PartnerNewGeneralView(FormChangeNotifierBase &notifier,
                          QString namePrefix,
                          Domain domain,
                          QWidget *parent = nullptr);

    // Sets the keys' path through the fields, builds the parts and starts reading the
    // code setting; called by the domain's constructor once its own members are set.
    void buildForm();

    virtual QWidget *buildHeaderPart() = 0;
    virtual QFuture<bool> isCodeTaken(const QString &code) = 0;
    virtual QFuture<void> fillFromFirm(const GouvFirm &firm) = 0;
    virtual void setCountryCode(const std::optional<QString> &code) = 0;

    // The header's shared pieces: the SIRET with its search button, and the code.
    QLayout *addSiretRow(QWidget *part);
    ZavoTextForm *addCodeField();

    void updateControllersValue() override;
    void retranslate() override;

private:
    QWidget *buildAddressPart();
    QWidget *buildTaxPart();
    QWidget *buildContactPart();
    void addMailFlags(QGridLayout *grid, int firstRow);
    void start();
    void applyCodeSetting(CodeInputTypeEnum type);
    void onCodeSubmitted(const QString &text);
    void checkCodeUnique();
    std::optional<QString> contactRule(const QString &text) const;
    void applyFirm(const GouvFirm &firm);

    Domain m_domain;
    bool m_initialized = false;
    bool m_codeInUse = false;
    CodeInputTypeEnum m_codeInputType = CodeInputTypeEnum::manual;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_search = nullptr;
    QLabel *m_mailTitle = nullptr;
    ZavoShadowContainer *m_address = nullptr;
    ZavoShadowContainer *m_taxes = nullptr;
    ZavoShadowContainer *m_contact = nullptr;
};

} // namespace zavo
