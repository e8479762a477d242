#pragma once

// The two dialogs of the tax profile page: a profile of one kind created or
// renamed (customer profiles also switch "taxes included"), and one regime
// of a tax added to a profile. Both keep their input and the server's
// message when the server refuses, and close once it has stored the change.
#include "models/tax/tax_profile.h"
#include "models/tax/tax_tax.h"
#include "pages/tax/tax_profile_calls.h"
#include "pages/tax/tax_tax_view/tax_dialog_kit.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;

class TaxProfileView : public QWidget
{
    Q_OBJECT
public:
    TaxProfileView(QString kind, std::optional<TaxProfile> profile, QWidget *parent = nullptr);

    bool isNew() const { return !m_profile; }
    bool included() const { return m_included; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoSwitch *includedSwitch() const { return m_includedSwitch; }
    ZavoElevatedButton *saveButton() const { return m_save; }

    void save();
    TaxProfileCreate createBody() const;
    TaxProfileUpdate updateBody() const;

private:
    bool validateForm();

    QString m_kind;
    std::optional<TaxProfile> m_profile;
    bool m_included = false;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoSwitch *m_includedSwitch = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    TaxDialogSave m_saving;
};

class TaxProfileAddApplianceView : public QWidget
{
    Q_OBJECT
public:
    // `taxes`: the taxes of which the profile holds no regime yet.
    TaxProfileAddApplianceView(TaxProfile profile,
                               QString kind,
                               QList<TaxTax> taxes,
                               QWidget *parent = nullptr);

    ZavoDropdownButton *taxBox() const { return m_taxBox; }
    ZavoDropdownButton *regimeBox() const { return m_regimeBox; }
    ZavoElevatedButton *addButton() const { return m_add; }
    const QList<TaxAppliance> &regimes() const { return m_regimes; }

    void chooseTax(qint64 taxId);
    void chooseRegime(qint64 regimeId);
    void addApplianceToProfile();

private:
    void loadRegimes(qint64 taxId);
    void refreshRegimeBox();

    TaxProfile m_profile;
    QString m_kind;
    QList<TaxTax> m_taxes;
    std::optional<qint64> m_taxId;
    std::optional<TaxAppliance> m_regime;
    QList<TaxAppliance> m_regimes;
    ZavoDropdownButton *m_taxBox = nullptr;
    ZavoDropdownButton *m_regimeBox = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    TaxDialogSave m_saving;
};

} // namespace zavo
