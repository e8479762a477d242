#include "pages/cost/views/cost_details_tab.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_info_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "l10n/tx.h"
#include "pages/cost/cost_texts.h"
#include "validators/zavo_validators.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kFee = QStringLiteral("FEE");

// Five decimals, seven integer digits, nothing negative: the value and the franco.
const auto kCostAmountRule = std::make_shared<ZavoNumberTextInputFormatter>(5);

std::optional<qint64> costChosenId(const QLineEdit *field)
{
    bool ok = false;
    const qint64 id = field->text().toLongLong(&ok);
    return ok && !field->text().isEmpty() ? std::optional<qint64>(id) : std::nullopt;
}

QString costIdText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}

QString unitMissingText()
{
    return tx("Please select a cost unit", "Veuillez sélectionner une unité du coût");
}

} // namespace

CostToggleGroup::CostToggleGroup(const QString &label,
                                 const QString &information,
                                 QList<Choice> choices,
                                 const QString &current,
                                 std::function<void(const QString &)> onPressed,
                                 QWidget *parent)
    : QWidget(parent)
    , m_current(current)
    , m_choices(std::move(choices))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new QLabel(label, this));
    auto *info = new ZavoInfoButton(information, this);
    info->setObjectName(QStringLiteral("costToggleInfo"));
    m_info = info;
    heading->addWidget(info);
    heading->addStretch(1);
    column->addLayout(heading);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (const Choice &choice : m_choices) {
        auto *button = new QPushButton(choice.label, this);
        button->setObjectName(QStringLiteral("costToggle_") + choice.code);
        button->setCheckable(true);
        button->setProperty("zavoVariant", QStringLiteral("segment"));
        button->setChecked(choice.code == current);
        const QString code = choice.code;
        connect(button, &QPushButton::clicked, this, [this, code, onPressed] {
            setCurrent(m_current); // a press alone never changes what is shown
            if (onPressed)
                onPressed(code);
        });
        buttons->addWidget(button, 1);
        m_buttons.append(button);
    }
    column->addLayout(buttons);
}

void CostToggleGroup::setCurrent(const QString &code)
{
    m_current = code;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(m_choices.at(i).code == code);
}

QAbstractButton *CostToggleGroup::button(const QString &code) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_choices.at(i).code == code)
            return m_buttons.at(i);
    return nullptr;
}

CostDetailsTab::CostDetailsTab(const std::optional<Cost> &cost, QWidget *parent)
    : QWidget(parent)
    , m_isNew(!cost)
{
    setObjectName(QStringLiteral("CostDetailsTab"));
    if (cost) {
        m_type = cost->costType;
        m_scope = cost->costScope;
        m_method = cost->costMethod;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildIdentity());
    column->addWidget(buildToggles());
    column->addWidget(buildUnitAndValue());
    column->addWidget(buildAccounting());
    m_waiver = new ZavoNumberForm(tx("Minimum amount (free of charge)", "Montant minimum (franco)"), this);
    m_waiver->setObjectName(QStringLiteral("costWaiverThreshold"));
    m_waiver->setFormatter(kCostAmountRule);
    // A charge hides the franco without the form shrinking under the pointer.
    QSizePolicy keepSpace = m_waiver->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_waiver->setSizePolicy(keepSpace);
    column->addWidget(m_waiver);
    column->addStretch(1);
    if (cost)
        fill(*cost);
    applyFeeFields();
    refreshValueLabel();
}

QWidget *CostDetailsTab::buildIdentity()
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_code = new ZavoTextForm(QStringLiteral("Code"), row);
    m_code->setObjectName(QStringLiteral("costCode"));
    m_code->setMaxLength(15);
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_code->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    m_code->setEnabled(m_isNew);
    m_name = new ZavoTextForm(tx("Name", "Nom"), row);
    m_name->setObjectName(QStringLiteral("costName"));
    m_name->setMaxLength(50);
    m_name->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_name->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    line->addWidget(m_code, 1);
    line->addWidget(m_name, 2);
    return row;
}

QWidget *CostDetailsTab::buildToggles()
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_typeToggle = new CostToggleGroup(
        tx("Cost type", "Type de coût"),
        tx("Expenses are billed, but charges are not. Both impact the cost price used in margin "
           "calculation.",
           "Les frais sont facturés, mais pas les charges. Les deux impactent le prix de revient "
           "utilisé dans le calcul de marge."),
        {{kFee, CostTexts::typeLabel(kFee)}, {QStringLiteral("CHARGE"), QStringLiteral("Charge")}},
        m_type,
        [this](const QString &code) { pressType(code); },
        row);
    m_scopeToggle = new CostToggleGroup(
        tx("Cost scope", "Scope du coût"),
        tx("Applying costs to purchases or sales.", "Application des coûts aux achats ou aux ventes."),
        {{QStringLiteral("ARRIVAL"), CostTexts::scopeLabel(QStringLiteral("ARRIVAL"))},
         {QStringLiteral("SALE"), CostTexts::scopeLabel(QStringLiteral("SALE"))}},
        m_scope,
        [this](const QString &code) { pressScope(code); },
        row);
    m_methodToggle = new CostToggleGroup(
        tx("Cost application", "Application de coût"),
        tx("The unit application applies to the line based on the cost unit. The total application "
           "distributes the cost across the order based on the distribution unit.",
           "L'application unitaire s'applique à la ligne en fonction de l'unité du coût. "
           "L'application totale répartie le coût sur la commande par rapport à l'unité de "
           "répartition."),
        {{QStringLiteral("UNIT"), CostTexts::methodLabel(QStringLiteral("UNIT"))},
         {QStringLiteral("TOTAL"), QStringLiteral("Total")}},
        m_method,
        [this](const QString &code) { pressMethod(code); },
        row);
    for (CostToggleGroup *group : {m_typeToggle, m_scopeToggle, m_methodToggle})
        line->addWidget(group, 1);
    return row;
}

QWidget *CostDetailsTab::buildUnitAndValue()
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *unitColumn = new QVBoxLayout;
    auto *unitField = new ZavoDropdownButtonFormField(
        tx("Cost unit", "Unité du coût"), {}, QVariant(),
        [this](const QVariant &value) {
            for (const CostUnit &unit : std::as_const(m_units))
                if (value.isValid() && unit.id == value.toLongLong())
                    m_unit = unit;
            m_unitError->hide();
            refreshValueLabel();
        },
        row);
    unitField->setObjectName(QStringLiteral("costUnit"));
    m_unitBox = unitField->button();
    m_unitError = new QLabel(unitMissingText(), row);
    m_unitError->setObjectName(QStringLiteral("costUnitError"));
    m_unitError->setStyleSheet(QStringLiteral("color: #DC2626;"));
    m_unitError->hide();
    unitColumn->addWidget(unitField);
    unitColumn->addWidget(m_unitError);
    m_value = new ZavoNumberForm(QString(), row);
    m_value->setObjectName(QStringLiteral("costValue"));
    m_value->setFormatter(kCostAmountRule);
    line->addLayout(unitColumn, 1);
    line->addWidget(m_value, 2, Qt::AlignTop);
    return row;
}

QWidget *CostDetailsTab::buildAccounting()
{
    auto *group = new QGroupBox(tx("Accounting", "Comptabilité"), this);
    m_accounting = group;
    auto *line = new QHBoxLayout(group);
    m_vatId = new QLineEdit(group);
    m_vatId->hide();
    m_accountId = new QLineEdit(group);
    m_accountId->hide();
    const auto selector = [group](const QString &label, ETypeList type, QLineEdit *id) {
        ZavoTextFormSelectorOptions options;
        options.label = label;
        options.listType = type;
        options.idController = id;
        options.codeFlex = 2;
        options.valueFlex = 3;
        return new ZavoTextFormSelector(options, group);
    };
    m_vat = selector(tx("VAT appliance", "Régime TVA"), ETypeList::vatProductAppliance, m_vatId);
    m_vat->setObjectName(QStringLiteral("costVatAppliance"));
    m_account = selector(tx("Accounting number", "Numéro comptable"), ETypeList::accountingNumber, m_accountId);
    m_account->setObjectName(QStringLiteral("costAccountingNumber"));
    line->addWidget(m_vat, 1);
    line->addWidget(m_account, 1);
    return group;
}

void CostDetailsTab::fill(const Cost &cost)
{
    m_code->setText(cost.code);
    m_name->setText(cost.name.value_or(QString()));
    m_value->setText(CostTexts::fiveDecimals(cost.value));
    m_waiver->setText(CostTexts::fiveDecimals(cost.waiverThreshold));
    m_vatId->setText(costIdText(cost.vatApplianceId));
    m_vat->idControllerChanged();
    m_accountId->setText(costIdText(cost.accountingNumberId));
    m_account->idControllerChanged();
    m_unit = cost.unit;
}

void CostDetailsTab::setUnits(const QList<CostUnit> &units)
{
    m_unitsUnread = false;
    m_unitError->setText(unitMissingText());
    m_unitError->hide();
    offerUnits(units);
}

void CostDetailsTab::setUnitsUnread()
{
    m_unitsUnread = true;
    m_unitError->setText(
        tx("The cost units could not be read.", "Les unités du coût n'ont pas pu être lues."));
    m_unitError->setVisible(!m_unit);
    offerUnits(m_unit ? QList<CostUnit>{*m_unit} : QList<CostUnit>());
}

void CostDetailsTab::offerUnits(const QList<CostUnit> &units)
{
    m_units = units;
    QList<DropdownEntry> entries;
    for (const CostUnit &unit : units)
        entries.append({QVariant(unit.id), CostTexts::unitLabel(unit.code)});
    m_unitBox->setEntries(entries);
    if (m_unit) {
        for (const CostUnit &unit : units)
            if (unit == *m_unit) {
                m_unit = unit;
                m_unitBox->setValue(QVariant(unit.id));
            }
    }
    refreshValueLabel();
}

void CostDetailsTab::chooseUnit(const QString &code)
{
    for (int i = 0; i < m_units.size(); ++i)
        if (m_units.at(i).code == code)
            m_unitBox->choose(i);
}

void CostDetailsTab::pressType(const QString &costType)
{
    if (!m_isNew)
        return;
    takeType(costType);
}

// A new type starts the fee's accounting fields afresh.
void CostDetailsTab::takeType(const QString &costType)
{
    m_type = costType;
    m_typeToggle->setCurrent(costType);
    m_vatId->clear();
    m_vat->idControllerChanged();
    m_accountId->clear();
    m_account->idControllerChanged();
    applyFeeFields();
}

void CostDetailsTab::pressScope(const QString &costScope)
{
    if (!m_isNew)
        return;
    m_scope = costScope;
    m_scopeToggle->setCurrent(costScope);
    emit scopeChanged(costScope);
}

void CostDetailsTab::pressMethod(const QString &costMethod)
{
    if (!m_isNew)
        return;
    m_method = costMethod;
    m_methodToggle->setCurrent(costMethod);
    refreshValueLabel();
}

void CostDetailsTab::applyFeeFields()
{
    const bool fee = m_type == kFee;
    m_vat->setEnabledField(fee);
    m_account->setEnabledField(fee);
    m_waiver->setVisible(fee);
}

void CostDetailsTab::refreshValueLabel()
{
    const std::optional<QString> code = m_unit ? std::optional<QString>(m_unit->code) : std::nullopt;
    m_value->setLabel(CostTexts::valueLabel(code, m_method));
    m_value->setEnabled(m_unit.has_value());
}

bool CostDetailsTab::validate()
{
    bool valid = !m_code->validate();
    valid = !m_name->validate() && valid;
    valid = !m_vat->codeField()->validate() && valid;
    valid = !m_account->codeField()->validate() && valid;
    m_unitError->setVisible(!m_unit);
    return valid && m_unit.has_value();
}

QString CostDetailsTab::code() const
{
    return m_code->text();
}

std::optional<QString> CostDetailsTab::name() const
{
    return m_name->text();
}

double CostDetailsTab::value() const
{
    return kCostAmountRule->formatToDouble(m_value->text()).value_or(0);
}

std::optional<qint64> CostDetailsTab::vatApplianceId() const
{
    return m_type == kFee ? costChosenId(m_vatId) : std::nullopt;
}

std::optional<qint64> CostDetailsTab::accountingNumberId() const
{
    return m_type == kFee ? costChosenId(m_accountId) : std::nullopt;
}

std::optional<double> CostDetailsTab::waiverThreshold() const
{
    if (m_type != kFee || m_waiver->text().isEmpty())
        return std::nullopt;
    return kCostAmountRule->formatToDouble(m_waiver->text(), true);
}

} // namespace zavo

#include "moc_cost_details_tab.cpp"
