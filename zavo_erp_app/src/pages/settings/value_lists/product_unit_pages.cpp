#include "pages/settings/value_lists/product_unit_pages.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_text_form.h"
#include "pages/settings/value_lists/value_record_calls.h"
#include "services/unit/unit_service.h"
#include "styles/zavo_palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

ValueRecordFormTexts unitFormTexts()
{
    return {QStringLiteral("Code"),
            QStringLiteral("Nom"),
            QStringLiteral("Complements"),
            QStringLiteral("Ajouter"),
            QStringLiteral("Modifier")};
}

QString unitBaseLabel(UnitEnum base)
{
    switch (base) {
    case UnitEnum::box:
        return QStringLiteral("Box (B)");
    case UnitEnum::weight:
        return QStringLiteral("Weight (W)");
    case UnitEnum::unit:
        return QStringLiteral("Unit (U)");
    case UnitEnum::volume:
        return QStringLiteral("Volume (V)");
    }
    return QString();
}

} // namespace

// ---- list ---------------------------------------------------------------------

ProductUnitListPage::ProductUnitListPage(std::function<void()> close, QWidget *parent)
    : ValueRecordListPage(listConfig(), std::move(close), parent)
{}

ValueRecord ProductUnitListPage::listRecord(const Unit &unit)
{
    ValueRecord record;
    record.id = unit.id;
    record.code = unit.code;
    record.name = unit.name;
    record.searched = {unit.code, unit.name, unit.complements, unit.baseUnit};
    record.cells = {unit.code, unit.name, unit.complements, unit.baseUnit};
    record.record = unit;
    return record;
}

ValueRecordListConfig ProductUnitListPage::listConfig()
{
    ValueRecordListConfig config;
    config.objectName = QStringLiteral("ProductUnitListPage");
    config.columns = [] {
        return QList<ValueRecordColumn>{
            {QStringLiteral("Code"), QStringLiteral("code"), std::nullopt},
            {QStringLiteral("Nom"), QStringLiteral("name"), std::nullopt},
            {QStringLiteral("Complément"), std::nullopt, std::nullopt},
            {QStringLiteral("Unité de base"), std::nullopt, std::nullopt},
        };
    };
    config.addText = [] { return QStringLiteral("Ajouter"); };
    config.formTitle = [](bool editing) {
        return editing ? QStringLiteral("Edition d'unité") : QStringLiteral("Création d'unité");
    };
    config.deleteTitle = [] { return QStringLiteral("Suppression"); };
    config.deleteQuestion = [](const ValueRecord &record) {
        return QStringLiteral("Supprimer l'unité « %1 - %2 » ?").arg(record.code, record.name);
    };
    config.readAll = [](QWidget *context) {
        return readValueRecords(context, UnitService::getAll(), &listRecord);
    };
    config.remove = [](QWidget *context, qint64 id) {
        return removeValueRecord(context, UnitService::deleteUnit(id));
    };
    config.makeForm = [](const std::optional<ValueRecord> &record) -> QWidget * {
        std::optional<Unit> unit;
        if (record)
            unit = std::any_cast<Unit>(record->record);
        return new ProductUnitAddOrUpdatePage(unit);
    };
    return config;
}

ProductUnitView::ProductUnitView(QWidget *parent)
    : ValueRecordView([](std::function<void()> close) {
        return new ProductUnitListPage(std::move(close));
    }, parent)
{
    setObjectName(QStringLiteral("ProductUnitView"));
}

// ---- form ---------------------------------------------------------------------

ProductUnitAddOrUpdatePage::ProductUnitAddOrUpdatePage(std::optional<Unit> unit, QWidget *parent)
    : ValueRecordForm(!unit.has_value(), &unitFormTexts, ValueRecordFormOptions{500}, parent)
    , m_unit(std::move(unit))
{
    setObjectName(QStringLiteral("ProductUnitAddOrUpdatePage"));
    m_base = new ZavoDropdownButton(this);
    m_base->setObjectName(QStringLiteral("unitBase"));
    QList<DropdownEntry> bases;
    for (UnitEnum base : {UnitEnum::box, UnitEnum::weight, UnitEnum::unit, UnitEnum::volume})
        bases.append({unitEnumValue(base), unitBaseLabel(base)});
    m_base->setEntries(bases);
    // A new unit counts in units until another base is chosen.
    m_base->setValue(unitEnumValue(UnitEnum::unit));
    m_baseError = new QLabel(QStringLiteral("Veuillez sélectionner une unité de base"), this);
    m_baseError->setObjectName(QStringLiteral("unitBaseError"));
    m_baseError->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(Palette::kDanger).name()));
    m_baseError->hide();
    auto *baseBlock = new QWidget(this);
    auto *baseColumn = new QVBoxLayout(baseBlock);
    baseColumn->setContentsMargins(0, 0, 0, 0);
    baseColumn->addWidget(m_base);
    baseColumn->addWidget(m_baseError);
    addRow(QStringLiteral("Unité de base"), baseBlock);
    finishForm({m_base});
    connect(m_base, &ZavoDropdownButton::chosen, this, [this] { m_baseError->hide(); });

    if (m_unit) {
        fill(m_unit->code, m_unit->name, m_unit->complements);
        // A stored base that is none of the four shows no choice.
        m_base->setValue(unitEnumFromValue(m_unit->baseUnit) ? QVariant(m_unit->baseUnit)
                                                             : QVariant());
    }
}

bool ProductUnitAddOrUpdatePage::validateKindFields()
{
    const bool chosen = m_base->selectedIndex() >= 0;
    m_baseError->setVisible(!chosen);
    return chosen;
}

UnitCreate ProductUnitAddOrUpdatePage::createBody() const
{
    UnitCreate body;
    body.code = codeField()->text();
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.actif = true;
    body.baseUnit = m_base->value().toString();
    return body;
}

UnitUpdate ProductUnitAddOrUpdatePage::updateBody() const
{
    UnitUpdate body;
    body.unitId = m_unit ? m_unit->id : 0;
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.actif = m_unit ? m_unit->actif : true; // as stored
    body.baseUnit = m_base->value().toString();
    return body;
}

QFuture<bool> ProductUnitAddOrUpdatePage::send()
{
    if (isNew())
        return savedValueRecord(this, UnitService::createUnit(createBody()));
    return savedValueRecord(this, UnitService::updateUnit(updateBody()));
}

} // namespace zavo

#include "moc_product_unit_pages.cpp"
