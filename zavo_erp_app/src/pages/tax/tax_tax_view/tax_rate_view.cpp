#include "pages/tax/tax_tax_view/tax_rate_view.h"

#include "pages/accounting/tax_extended_accounting_breakdown_page.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kTaxBreakdownsBlue = 0xFF7593AF;
constexpr int kTaxRateDecimals = 5;

// The name of a regime: the rate's own nested record, else the one of the
// sheet's lists with its id, else nothing.
QString rateRegimeName(const std::optional<TaxAppliance> &nested,
                       qint64 id,
                       const QList<TaxAppliance> &listed)
{
    if (nested)
        return nested->name;
    for (const TaxAppliance &regime : listed)
        if (regime.id == id)
            return regime.name;
    return QString();
}

QList<DropdownEntry> taxRegimeEntries(const QList<TaxAppliance> &regimes)
{
    QList<DropdownEntry> entries;
    for (const TaxAppliance &regime : regimes)
        entries.append({QVariant(regime.id), regime.name});
    return entries;
}

std::optional<qint64> rateIdOf(const QLineEdit *field)
{
    bool ok = false;
    const qint64 id = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString rateIdText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace

TaxRateView::TaxRateView(std::optional<TaxRate> rate,
                         QList<TaxAppliance> thirdPartyAppliances,
                         QList<TaxAppliance> productAppliances,
                         QWidget *parent)
    : QWidget(parent)
    , m_rate(std::move(rate))
    , m_thirdPartyAppliances(std::move(thirdPartyAppliances))
    , m_productAppliances(std::move(productAppliances))
    , m_startDate(ZavoDateTime::currentLocal())
    , m_formatter(
          std::make_shared<ZavoNumberTextInputFormatter>(kTaxRateDecimals,
                                                         ZavoNumberFormatterOptions{}.integerDigits(
                                                             7)))
{
    setObjectName(QStringLiteral("TaxRateView"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(900)));
    if (m_rate) {
        m_thirdPartyId = m_rate->thirdPartyApplianceId;
        m_productId = m_rate->productApplianceId;
        m_startDate = m_rate->startDate;
        if (m_rate->unit)
            m_unitId = m_rate->unit->id;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(14)));
    auto *regimes = new QHBoxLayout;
    buildRegimeRow(regimes);
    column->addLayout(regimes);
    auto *values = new QHBoxLayout;
    buildValueRow(values);
    column->addLayout(values);
    auto *accounts = new QHBoxLayout;
    buildAccountRow(accounts);
    column->addLayout(accounts);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (m_rate) {
        m_breakdowns = new ZavoElevatedButton(tx("Breakdowns", "Ventilations"), this);
        m_breakdowns->setObjectName(QStringLiteral("taxRateBreakdowns"));
        m_breakdowns->setBackgroundColor(QColor::fromRgba(kTaxBreakdownsBlue));
        m_breakdowns->setForegroundColor(Qt::white);
        connect(m_breakdowns, &QAbstractButton::clicked, this, [this] {
            openTaxRateBreakdowns(this, m_rate->id);
        });
        buttons->addWidget(m_breakdowns);
    }
    m_save = taxSaveButton(isNew(), this);
    connect(m_save, &QAbstractButton::clicked, this, &TaxRateView::save);
    connect(m_save, &ZavoElevatedButton::enterPressed, this, &TaxRateView::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    updateRegimeDependants();
    QTimer::singleShot(0, this, &TaxRateView::loadUnits);
}

TaxRateView::~TaxRateView() = default;

void TaxRateView::buildRegimeRow(QLayout *row)
{
    const QString thirdPartyLabel = tx("Third-party regime", "Régime tiers");
    const QString productLabel = tx("Product regime", "Régime article");
    if (m_rate) {
        row->addWidget(regimeText(thirdPartyLabel,
                                  rateRegimeName(m_rate->thirdPartyAppliance,
                                                 m_rate->thirdPartyApplianceId,
                                                 m_thirdPartyAppliances),
                                  m_thirdPartyName,
                                  QStringLiteral("taxRateThirdParty")));
        row->addWidget(regimeText(productLabel,
                                  rateRegimeName(m_rate->productAppliance,
                                                 m_rate->productApplianceId,
                                                 m_productAppliances),
                                  m_productName,
                                  QStringLiteral("taxRateProduct")));
        return;
    }
    row->addWidget(regimeChoice(thirdPartyLabel,
                                m_thirdPartyAppliances,
                                m_thirdPartyId,
                                m_thirdPartyBox,
                                m_thirdPartyError,
                                QStringLiteral("taxRateThirdParty")));
    m_thirdPartyError->setText(
        tx("Please select a third-party appliance", "Veuillez sélectionner un régime tiers"));
    row->addWidget(regimeChoice(productLabel,
                                m_productAppliances,
                                m_productId,
                                m_productBox,
                                m_productError,
                                QStringLiteral("taxRateProduct")));
    m_productError->setText(
        tx("Please select a product appliance", "Veuillez sélectionner un régime article"));
}

QWidget *TaxRateView::regimeChoice(const QString &label,
                                   const QList<TaxAppliance> &regimes,
                                   std::optional<qint64> &chosen,
                                   ZavoDropdownButton *&box,
                                   QLabel *&error,
                                   const QString &name)
{
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *field = new ZavoDropdownButtonFormField(
        label,
        taxRegimeEntries(regimes),
        QVariant(),
        [this, &chosen](const QVariant &value) {
            if (!value.isValid())
                return;
            chosen = value.toLongLong();
            updateRegimeDependants();
        },
        holder);
    field->setObjectName(name);
    box = field->button();
    error = taxChoiceError(holder);
    layout->addWidget(field);
    layout->addWidget(error);
    return holder;
}

QWidget *TaxRateView::regimeText(const QString &label,
                                 const QString &shown,
                                 ZavoTextForm *&field,
                                 const QString &name)
{
    field = new ZavoTextForm(label, this);
    field->setObjectName(name);
    field->setText(shown);
    field->setReadOnly(true);
    field->setApplyValidators(false);
    return field;
}

void TaxRateView::buildValueRow(QLayout *row)
{
    m_date = new ZavoDateFormField(this);
    m_date->setObjectName(QStringLiteral("taxRateStartDate"));
    m_date->setLabel(tx("Start date", "Date de début"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setInitialDate(m_startDate.toQDateTime());
    connect(m_date,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const std::optional<QDateTime> &date) {
                // An entry that gives no date keeps the start date.
                if (date)
                    m_startDate = ZavoDateTime::fromQDateTime(*date).toLocal();
            });
    row->addWidget(m_date);

    m_value = new ZavoNumberForm(tx("Rate", "Taux"), this);
    m_value->setObjectName(QStringLiteral("taxRateValue"));
    m_value->setFormatter(m_formatter);
    m_value->setApplyValidators(false);
    m_value->setText(m_rate
                         ? ZavoDoubleExtension::toStringFromFormatter(m_rate->value, *m_formatter)
                         : QStringLiteral("0"));
    row->addWidget(m_value);

    auto *unitHolder = new QWidget(this);
    auto *unitLayout = new QVBoxLayout(unitHolder);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    auto *unitField = new ZavoDropdownButtonFormField(
        tx("Tax unit", "Unité de taxe"),
        {},
        QVariant(),
        [this](const QVariant &value) {
            if (value.isValid())
                m_unitId = value.toLongLong();
        },
        unitHolder);
    unitField->setObjectName(QStringLiteral("taxRateUnit"));
    m_unitBox = unitField->button();
    m_unitError = taxChoiceError(unitHolder);
    m_unitError->setText(tx("Please select a tax unit", "Veuillez sélectionner une unité de taxe"));
    unitLayout->addWidget(unitField);
    unitLayout->addWidget(m_unitError);
    row->addWidget(unitHolder);
}

void TaxRateView::buildAccountRow(QLayout *row)
{
    auto selector = [this, row](const QString &label,
                                ETypeList kind,
                                const std::optional<qint64> &id,
                                const QString &name) {
        auto *idField = new QLineEdit(this);
        idField->setObjectName(name + QStringLiteral("Id"));
        idField->hide();
        idField->setText(rateIdText(id));
        ZavoTextFormSelectorOptions options;
        options.label = label;
        options.listType = kind;
        options.idController = idField;
        options.applyValidators = false;
        auto *field = new ZavoTextFormSelector(options, this);
        field->setObjectName(name);
        row->addWidget(field);
        return idField;
    };
    m_vatId = selector(tx("VAT appliance", "Régime TVA"),
                       ETypeList::vatProductAppliance,
                       m_rate ? m_rate->vatApplianceId : std::nullopt,
                       QStringLiteral("taxRateVat"));
    m_purchaseId = selector(tx("Purchase accounting num.", "Num. comptable achat"),
                            ETypeList::accountingNumber,
                            m_rate ? m_rate->arrivalsAccountingId : std::nullopt,
                            QStringLiteral("taxRatePurchaseAccount"));
    m_salesId = selector(tx("Sales accounting num.", "Num. comptable vente"),
                         ETypeList::accountingNumber,
                         m_rate ? m_rate->salesAccountingId : std::nullopt,
                         QStringLiteral("taxRateSalesAccount"));
}

void TaxRateView::loadUnits()
{
    TaxService::getUnits().then(this, [this](const ZavoResponseDTO<ZavoList<TaxUnit>> &envelope) {
        const auto units = ApiHelpers::readResponse(envelope, this, true, false).result();
        m_units = units ? units->dataList : QList<TaxUnit>();
        // Units that could not be read are not none: a stored rate keeps its
        // own, the only one it can be saved with.
        if (!units && m_rate && m_rate->unit)
            m_units = {*m_rate->unit};
        m_unitsLoaded = true;
        m_unitsUnread = !units;
        if (m_unitsUnread) {
            m_unitError->setText(tx("The tax units could not be read.",
                                    "Les unités de taxe n'ont pas pu être lues."));
            m_unitError->show();
        }
        refreshUnits();
    });
}

void TaxRateView::refreshUnits()
{
    QList<DropdownEntry> entries;
    bool known = false;
    for (const TaxUnit &unit : m_units) {
        entries.append({QVariant(unit.id), unit.name});
        known = known || (m_unitId && unit.id == *m_unitId);
    }
    if (!known)
        m_unitId.reset();
    m_unitBox->setEntries(entries);
    m_unitBox->setValue(m_unitId ? QVariant(*m_unitId) : QVariant());
}

// The date and the rate of a new rate wait for its two regimes.
void TaxRateView::updateRegimeDependants()
{
    const bool both = m_thirdPartyId && m_productId;
    m_date->setLocked(!isNew() || !both);
    m_date->setEnabled(!isNew() || both);
    m_value->setEnabled(both);
    if (m_thirdPartyError && m_thirdPartyId)
        m_thirdPartyError->hide();
    if (m_productError && m_productId)
        m_productError->hide();
}

bool TaxRateView::validateForm()
{
    if (m_thirdPartyError)
        m_thirdPartyError->setVisible(!m_thirdPartyId);
    if (m_productError)
        m_productError->setVisible(!m_productId);
    m_unitError->setVisible(!m_unitId || m_unitsUnread);
    return m_thirdPartyId && m_productId && m_unitId;
}

double TaxRateView::typedValue() const
{
    return m_formatter->formatToDouble(m_value->text()).value_or(0);
}

bool TaxRateView::hasValue() const
{
    return !m_value->text().trimmed().isEmpty();
}

std::optional<TaxRateCreate> TaxRateView::createBody() const
{
    if (!m_thirdPartyId || !m_productId || !m_unitId || !hasValue())
        return std::nullopt;
    TaxRateCreate body = TaxRateCreate::create();
    body.thirdPartyApplianceId = *m_thirdPartyId;
    body.productApplianceId = *m_productId;
    body.unitId = *m_unitId;
    body.value = typedValue();
    body.startDate = m_startDate;
    body.vatApplianceId = rateIdOf(m_vatId);
    body.arrivalsAccountingId = rateIdOf(m_purchaseId);
    body.salesAccountingId = rateIdOf(m_salesId);
    return body;
}

std::optional<TaxRateUpdate> TaxRateView::updateBody() const
{
    if (!m_rate || !m_unitId || !hasValue())
        return std::nullopt;
    TaxRateUpdate body = TaxRateUpdate::create();
    body.taxRateId = m_rate->id;
    body.unitId = *m_unitId;
    body.value = typedValue();
    body.arrivalsAccountingId = rateIdOf(m_purchaseId);
    body.salesAccountingId = rateIdOf(m_salesId);
    body.vatApplianceId = rateIdOf(m_vatId);
    return body;
}

void TaxRateView::save()
{
    if (m_saving.inFlight() || !validateForm())
        return;
    if (isNew()) {
        if (const auto body = createBody())
            m_saving.send(this, TaxService::createRate(*body));
    } else if (const auto body = updateBody()) {
        m_saving.send(this, TaxService::updateRate(*body));
    }
}

} // namespace zavo

#include "moc_tax_rate_view.cpp"
