#pragma once

// The dialog of a regime of a tax, third-party or product: its code (fixed
// once created), name and complements.
#include "models/tax/tax_appliance.h"
#include "models/tax/tax_tax.h"
#include "pages/tax/tax_tax_view/tax_dialog_kit.h"

#include <QWidget>

#include <optional>

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class TaxApplianceView : public QWidget
{
    Q_OBJECT
public:
    // `kind` is "THIRD_PARTY" or "PRODUCT"; any other text counts as product.
    TaxApplianceView(QString kind,
                     std::optional<TaxAppliance> appliance,
                     TaxTax tax,
                     QWidget *parent = nullptr);

    bool isNew() const { return !m_appliance; }
    bool isThirdParty() const;
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoTextForm *complementsField() const { return m_complements; }
    ZavoElevatedButton *saveButton() const { return m_save; }

    void save();
    TaxApplianceCreate createBody() const;
    TaxApplianceUpdate updateBody() const;

private:
    bool validateForm();

    QString m_kind;
    std::optional<TaxAppliance> m_appliance;
    TaxTax m_tax;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoTextForm *m_complements = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    TaxDialogSave m_saving;
};

} // namespace zavo
