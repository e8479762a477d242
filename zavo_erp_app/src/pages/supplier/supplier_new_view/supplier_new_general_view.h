#pragma once

// The wizard's first step, "Adresses": SIRET with the registry look-up,
// code, legal form and company name, the invoice address, VAT regime and tax
// profile, internal notes and an optional first contact.
#include "formatter/code_input_formatter.h"
#include "pages/supplier/supplier_new_view/supplier_new_step_view.h"

class QLabel;

namespace zavo {

class ZavoLoader;
class ZavoShadowContainer;
struct GouvFirm;

class SupplierNewGeneralView : public SupplierNewStepView
{
    Q_OBJECT
public:
    explicit SupplierNewGeneralView(SupplierNewChangeNotifier &notifier, QWidget *parent = nullptr);

    bool isInitialized() const { return m_initialized; }
    CodeInputTypeEnum codeInputType() const { return m_codeInputType; }
    bool isCodeInUse() const { return m_codeInUse; }
    QWidget *siretSearchButton() const { return m_search; }

    void focusFirstMandatoryField() override { focusField(QStringLiteral("code")); }
    void focusLastMandatoryField() override { focusField(QStringLiteral("contact.phone")); }

    // The SIRET field's rule: empty, or 14 characters.
    static std::optional<QString> siretValid(const QString &text);
    // The registry look-up of the search button, on the SIRET last submitted.
    void checkSiret();

signals:
    void initialized();
    void codeChecked();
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
    std::optional<QString> contactRule(const QString &text) const;
    void applyFirm(const GouvFirm &firm);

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
