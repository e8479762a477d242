#include "pages/tax/tax_tax_view/tax_appliance_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

TaxApplianceView::TaxApplianceView(QString kind,
                                   std::optional<TaxAppliance> appliance,
                                   TaxTax tax,
                                   QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_appliance(std::move(appliance))
    , m_tax(std::move(tax))
{
    setObjectName(QStringLiteral("TaxApplianceView"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(420)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));

    m_code = taxCodeField(this);
    m_code->setEnabled(isNew());
    m_name = taxNameField(tx("Name", "Nom"), this);
    m_complements = new ZavoTextForm(tx("Complements", "Compléments"), this);
    m_complements->setObjectName(QStringLiteral("taxComplements"));
    m_complements->setMaxLength(kTaxComplementsLength);
    m_complements->setApplyValidators(false);
    column->addWidget(m_code);
    column->addWidget(m_name);
    column->addWidget(m_complements);
    if (m_appliance) {
        m_code->setText(m_appliance->code);
        m_name->setText(m_appliance->name);
        m_complements->setText(m_appliance->complements);
    }

    m_save = taxSaveButton(isNew(), this);
    connect(m_save, &QAbstractButton::clicked, this, &TaxApplianceView::save);
    connect(m_save, &ZavoElevatedButton::enterPressed, this, &TaxApplianceView::save);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    connect(m_code, &ZavoTextForm::enterPressed, this, [this] {
        m_name->setFocus(Qt::OtherFocusReason);
    });
    connect(m_name, &ZavoTextForm::enterPressed, this, [this] {
        m_complements->setFocus(Qt::OtherFocusReason);
    });
    connect(m_complements, &ZavoTextForm::enterPressed, this, [this] {
        m_save->setFocus(Qt::OtherFocusReason);
    });
    QTimer::singleShot(0, this, [this] {
        (m_code->isEnabled() ? m_code : m_name)->setFocus(Qt::OtherFocusReason);
    });
}

bool TaxApplianceView::isThirdParty() const
{
    return m_kind == QLatin1String(kThirdPartyApplianceKind);
}

bool TaxApplianceView::validateForm()
{
    bool valid = true;
    if (isNew())
        valid = !m_code->validate().has_value() && valid;
    return !m_name->validate().has_value() && valid;
}

TaxApplianceCreate TaxApplianceView::createBody() const
{
    return {m_code->text(), m_name->text(), m_complements->text(), m_tax.id};
}

TaxApplianceUpdate TaxApplianceView::updateBody() const
{
    return {m_appliance ? m_appliance->id : 0, m_name->text(), m_complements->text()};
}

void TaxApplianceView::save()
{
    if (m_saving.inFlight() || !validateForm())
        return;
    if (isNew())
        m_saving.send(this,
                      isThirdParty() ? TaxService::createThirdPartyAppliance(createBody())
                                     : TaxService::createProductAppliance(createBody()));
    else
        m_saving.send(this,
                      isThirdParty() ? TaxService::updateThirdPartyAppliance(updateBody())
                                     : TaxService::updateProductAppliance(updateBody()));
}

} // namespace zavo

#include "moc_tax_appliance_view.cpp"
