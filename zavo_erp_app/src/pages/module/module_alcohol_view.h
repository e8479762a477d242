#pragma once

// The settings of the excise module for alcoholic products: the taxes used
// as excise duty and social-security levy, the company's tax profile, the
// first monthly excise period to declare, and whether the base tariff of
// alcohol products is kept with the duties included.
#include "models/module/module_records.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_tax.h"
#include "pages/module/module_settings_frame.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace zavo {

class AppContext;
class ZavoDateFormField;
class ZavoDropdownButton;
class ZavoSwitch;

class ModuleAlcoholView : public ModuleSettingsFrame
{
    Q_OBJECT
public:
    explicit ModuleAlcoholView(AppContext &context, QWidget *parent = nullptr);

    const std::optional<AlcoholModule> &module() const { return m_module; }
    // The taxes offered: those of type "FISCAL", in the server's order.
    const QList<TaxTax> &exciseTaxes() const { return m_taxes; }
    const QList<TaxCustomerProfile> &profiles() const { return m_profiles; }

    ZavoDropdownButton *exciseTaxChoice() const { return m_excise; }
    ZavoDropdownButton *socialSecurityTaxChoice() const { return m_socialSecurity; }
    ZavoDropdownButton *profileChoice() const { return m_profile; }
    ZavoDateFormField *firstPeriodField() const { return m_period; }
    ZavoSwitch *taxesIncludedSwitch() const { return m_included; }

protected:
    void save() override;

private:
    void loadTaxes();
    void loadModule();
    void loadProfiles();
    void buildForm();

    AppContext &m_context;
    std::optional<AlcoholModule> m_module;
    QList<TaxTax> m_taxes;
    QList<TaxCustomerProfile> m_profiles;
    std::optional<QDateTime> m_firstPeriod;
    std::optional<qint64> m_exciseTaxId;
    std::optional<qint64> m_socialSecurityTaxId;
    std::optional<qint64> m_taxProfile;
    bool m_taxesIncluded = false;

    ZavoDropdownButton *m_excise = nullptr;
    ZavoDropdownButton *m_socialSecurity = nullptr;
    ZavoDropdownButton *m_profile = nullptr;
    ZavoDateFormField *m_period = nullptr;
    ZavoSwitch *m_included = nullptr;
};

} // namespace zavo
