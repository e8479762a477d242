#pragma once

// The dialog of a new tax or of an existing one: its code (fixed once
// created), its name and, with the customs module, its type.
#include "models/tax/tax_enums.h"
#include "models/tax/tax_tax.h"
#include "pages/tax/tax_tax_view/tax_dialog_kit.h"

#include <QWidget>

#include <optional>

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoTextForm;

class TaxTaxView : public QWidget
{
    Q_OBJECT
public:
    TaxTaxView(std::optional<TaxTax> tax, bool customs, QWidget *parent = nullptr);

    bool isNew() const { return !m_tax; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    // Null without the customs module.
    ZavoDropdownButton *typeBox() const { return m_type; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    TaxTypeEnum chosenType() const { return m_chosen; }

    void save();
    TaxTaxCreate createBody() const;
    TaxTaxUpdate updateBody() const;

private:
    bool validateForm();

    std::optional<TaxTax> m_tax;
    TaxTypeEnum m_chosen = TaxTypeEnum::standard;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoDropdownButton *m_type = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    TaxDialogSave m_saving;
};

} // namespace zavo
