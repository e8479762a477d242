#pragma once

// The wizard's first step, "Addresses": code, SIRET with the registry
// look-up, identity, billing address, VAT and tax profile, internal notes and
// an optional main contact with the documents mailed to it.
#include "formatter/code_input_formatter.h"
#include "pages/customer/customer_new_view/customer_new_step_view.h"

class QLabel;

namespace zavo {

class ZavoShadowContainer;

class ZavoLoader;
struct GouvFirm;

class CustomerNewGeneralView : public CustomerNewStepView
{
    Q_OBJECT
public:
    explicit CustomerNewGeneralView(CustomerNewChangeNotifier &notifier, QWidget *parent = nullptr);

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
    void updateControllersValue() override;
    void retranslate() override;

private:
    QWidget *buildHeaderPart();
    QWidget *buildAddressPart();
    QWidget *buildTaxPart();
    QWidget *buildContactPart();
    void start();
    void onCodeSubmitted(const QString &text);
    void checkCodeUnique();
    std::optional<QString> contactRule(const QString &path, const QString &text) const;
    void applyFirm(const GouvFirm &firm);

    bool m_initialized = false;
    bool m_codeInUse = false;
    CodeInputTypeEnum m_codeInputType = CodeInputTypeEnum::manual;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_search = nullptr;
    QLabel *m_mailTitle = nullptr;
    ZavoShadowContainer *m_header = nullptr;
    ZavoShadowContainer *m_address = nullptr;
    ZavoShadowContainer *m_taxes = nullptr;
    ZavoShadowContainer *m_contact = nullptr;
};

} // namespace zavo
