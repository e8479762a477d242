#include "pages/tax/tax_tax_view/tax_profile_view.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

QVBoxLayout *taxProfileColumn(QWidget *dialog)
{
    const Scale scale = Scale::of(dialog);
    dialog->setMinimumWidth(int(scale.sw(400)));
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));
    return column;
}

void addTaxProfileButtonRow(QVBoxLayout *column, QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    column->addLayout(row);
}

} // namespace

TaxProfileView::TaxProfileView(QString kind, std::optional<TaxProfile> profile, QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_profile(std::move(profile))
    , m_included(m_profile && m_profile->included)
{
    setObjectName(QStringLiteral("TaxProfileView"));
    auto *column = taxProfileColumn(this);
    m_code = taxCodeField(this);
    m_code->setEnabled(isNew());
    m_name = taxNameField(tx("Name", "Nom"), this);
    column->addWidget(m_code);
    column->addWidget(m_name);
    if (m_profile) {
        m_code->setText(m_profile->code);
        m_name->setText(m_profile->name);
    }
    if (isCustomerProfileKind(m_kind)) {
        column->addWidget(new QLabel(tx("Tax included (gross price)", "Taxe incluse (prix TTC droits)"),
                                     this));
        m_includedSwitch = new ZavoSwitch(QString(), m_included, [this](bool on) { m_included = on; }, this);
        m_includedSwitch->setObjectName(QStringLiteral("taxProfileIncluded"));
        column->addWidget(m_includedSwitch, 0, Qt::AlignLeft);
    }
    m_save = taxSaveButton(isNew(), this);
    connect(m_save, &QAbstractButton::clicked, this, &TaxProfileView::save);
    connect(m_save, &ZavoElevatedButton::enterPressed, this, &TaxProfileView::save);
    addTaxProfileButtonRow(column, m_save);
    connect(m_code, &ZavoTextForm::enterPressed, this, [this] {
        m_name->setFocus(Qt::OtherFocusReason);
    });
    connect(m_name, &ZavoTextForm::enterPressed, this, [this] {
        m_save->setFocus(Qt::OtherFocusReason);
    });
    QTimer::singleShot(0, this, [this] {
        (m_code->isEnabled() ? m_code : m_name)->setFocus(Qt::OtherFocusReason);
    });
}

bool TaxProfileView::validateForm()
{
    bool valid = true;
    if (isNew())
        valid = !m_code->validate().has_value() && valid;
    return !m_name->validate().has_value() && valid;
}

TaxProfileCreate TaxProfileView::createBody() const
{
    TaxProfileCreate body = TaxProfileCreate::create();
    body.code = m_code->text();
    body.name = m_name->text();
    body.included = m_included;
    return body;
}

// Supplier and product profiles keep the flag they had; only a customer
// profile's switch changes it.
TaxProfileUpdate TaxProfileView::updateBody() const
{
    TaxProfileUpdate body = TaxProfileUpdate::create();
    body.taxProfileId = m_profile ? m_profile->id : 0;
    body.name = m_name->text();
    body.included = m_included;
    return body;
}

void TaxProfileView::save()
{
    if (m_saving.inFlight() || !validateForm())
        return;
    if (isNew())
        m_saving.send(this, createTaxProfile(m_kind, createBody()));
    else
        m_saving.send(this, updateTaxProfile(m_kind, updateBody()));
}

TaxProfileAddApplianceView::TaxProfileAddApplianceView(TaxProfile profile,
                                                       QString kind,
                                                       QList<TaxTax> taxes,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_kind(std::move(kind))
    , m_taxes(std::move(taxes))
{
    setObjectName(QStringLiteral("TaxProfileAddApplianceView"));
    auto *column = taxProfileColumn(this);
    QList<DropdownEntry> taxEntries;
    for (const TaxTax &tax : m_taxes)
        taxEntries.append({QVariant(tax.id), tax.name});
    auto *taxField = new ZavoDropdownButtonFormField(
        tx("Tax", "Taxe"),
        taxEntries,
        QVariant(),
        [this](const QVariant &value) {
            if (value.isValid())
                chooseTax(value.toLongLong());
        },
        this);
    taxField->setObjectName(QStringLiteral("taxProfileTax"));
    m_taxBox = taxField->button();
    m_taxBox->setToolTip(tx("Select tax", "Sélectionner la taxe"));
    auto *regimeField = new ZavoDropdownButtonFormField(
        tx("Regime", "Régime"),
        {},
        QVariant(),
        [this](const QVariant &value) {
            if (value.isValid())
                chooseRegime(value.toLongLong());
        },
        this);
    regimeField->setObjectName(QStringLiteral("taxProfileRegime"));
    m_regimeBox = regimeField->button();
    m_regimeBox->setToolTip(tx("Select regime", "Sélectionner le régime"));
    column->addWidget(taxField);
    column->addWidget(regimeField);
    m_add = new ZavoElevatedButton(tx("Add regime", "Ajouter le régime"), this);
    m_add->setObjectName(QStringLiteral("taxProfileAddRegime"));
    m_add->setEnabled(false);
    connect(m_add, &QAbstractButton::clicked, this, &TaxProfileAddApplianceView::addApplianceToProfile);
    addTaxProfileButtonRow(column, m_add);
}

// Another tax clears the regime chosen before; its own regimes load.
void TaxProfileAddApplianceView::chooseTax(qint64 taxId)
{
    m_taxId = taxId;
    m_regime.reset();
    m_regimes.clear();
    refreshRegimeBox();
    loadRegimes(taxId);
}

void TaxProfileAddApplianceView::loadRegimes(qint64 taxId)
{
    QPointer<TaxProfileAddApplianceView> self(this);
    const bool product = !isCustomerProfileKind(m_kind) && !isSupplierProfileKind(m_kind);
    auto call = product ? TaxService::getProductAppliances(taxId)
                        : TaxService::getThirdPartyAppliances(taxId);
    call.then(this, [self, taxId](const ZavoResponseDTO<ZavoList<TaxAppliance>> &envelope) {
        if (!self || self->m_taxId != taxId)
            return;
        const auto loaded = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        self->m_regimes = loaded ? loaded->dataList : QList<TaxAppliance>();
        self->refreshRegimeBox();
    });
}

void TaxProfileAddApplianceView::refreshRegimeBox()
{
    QList<DropdownEntry> entries;
    for (const TaxAppliance &regime : m_regimes)
        entries.append({QVariant(regime.id), regime.name});
    m_regimeBox->setEntries(entries);
    m_regimeBox->setValue(m_regime ? QVariant(m_regime->id) : QVariant());
    m_add->setEnabled(m_regime.has_value());
}

void TaxProfileAddApplianceView::chooseRegime(qint64 regimeId)
{
    if (!m_taxId)
        return;
    for (const TaxAppliance &regime : m_regimes)
        if (regime.id == regimeId)
            m_regime = regime;
    refreshRegimeBox();
}

// A regime always joins with "included" false.
void TaxProfileAddApplianceView::addApplianceToProfile()
{
    if (!m_regime || m_saving.inFlight())
        return;
    TaxProfileApplianceUpdate entry = TaxProfileApplianceUpdate::create();
    entry.applianceId = m_regime->id;
    entry.action = QStringLiteral("CREATE");
    entry.included = false;
    TaxProfileUpdate update = TaxProfileUpdate::create();
    update.taxProfileId = m_profile.id;
    update.name = m_profile.name;
    update.included = m_profile.included;
    update.appliances = {entry};
    m_saving.send(this, updateTaxProfile(m_kind, update));
}

} // namespace zavo

#include "moc_tax_profile_view.cpp"
