#include "pages/settings/value_lists/remainder_type_pages.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/settings/value_lists/value_record_calls.h"
#include "services/remainder_type/remainder_type_service.h"
#include "styles/zavo_palette.h"
#include "theme/icons/kit_icons.h"

namespace zavo {

namespace {

ValueRecordFormTexts remainderFormTexts()
{
    return {QStringLiteral("Code"),
            tx("Name", "Nom"),
            tx("Complements", "Compléments"),
            tx("Add", "Ajouter"),
            tx("Edit", "Modifier")};
}

QString remainderDaysLabel()
{
    return tx("Days to add", "Jours à ajouter");
}

} // namespace

// ---- list ---------------------------------------------------------------------

RemainderTypeListPage::RemainderTypeListPage(std::function<void()> close, QWidget *parent)
    : ValueRecordListPage(listConfig(), std::move(close), parent)
{}

ValueRecord RemainderTypeListPage::listRecord(const RemainderType &type)
{
    ValueRecord record;
    record.id = type.id;
    record.code = type.code;
    record.name = type.name;
    record.searched = {type.code, type.name, type.complements};
    ZavoDataCell finalCell;
    finalCell.icon = type.isFinal ? kitIcon(KitIcon::check, QColor::fromRgba(Palette::kSuccess), 16)
                                  : kitIcon(KitIcon::cross, QColor::fromRgba(Palette::kDanger), 16);
    finalCell.payload = type.isFinal;
    record.cells = {type.code,
                    type.name,
                    type.complements,
                    type.isFinal ? QStringLiteral("-") : QString::number(type.daysToAdd),
                    finalCell};
    record.record = type;
    return record;
}

ValueRecordListConfig RemainderTypeListPage::listConfig()
{
    ValueRecordListConfig config;
    config.objectName = QStringLiteral("RemainderTypeListPage");
    config.columns = [] {
        return QList<ValueRecordColumn>{
            {QStringLiteral("Code"), QStringLiteral("code"), 60},
            {tx("Name", "Nom"), QStringLiteral("name"), std::nullopt},
            {tx("Complements", "Compléments"), std::nullopt, std::nullopt},
            {remainderDaysLabel(), std::nullopt, 120},
            {QStringLiteral("Final"), std::nullopt, 60},
        };
    };
    config.addText = [] { return tx("Add", "Ajouter"); };
    config.formTitle = [](bool editing) {
        return editing ? tx("Edit remainder type", "Edition d'un type de reliquat")
                       : tx("Create remainder type", "Création d'un type de reliquat");
    };
    config.deleteTitle = [] { return tx("Delete", "Suppression"); };
    config.deleteQuestion = [](const ValueRecord &record) {
        return tx("Delete the remainder type \"%1 - %2\"?",
                  "Supprimer le type de reliquat « %1 - %2 » ?")
            .arg(record.code, record.name);
    };
    config.readAll = [](QWidget *context) {
        return readValueRecords(context, RemainderTypeService::getAll(), &listRecord);
    };
    config.remove = [](QWidget *context, qint64 id) {
        return removeValueRecord(context, RemainderTypeService::deleteRemainderType(id));
    };
    config.makeForm = [](const std::optional<ValueRecord> &record) -> QWidget * {
        std::optional<RemainderType> type;
        if (record)
            type = std::any_cast<RemainderType>(record->record);
        return new RemainderTypeAddOrUpdatePage(type);
    };
    return config;
}

RemainderTypeView::RemainderTypeView(QWidget *parent)
    : ValueRecordView([](std::function<void()> close) {
        return new RemainderTypeListPage(std::move(close));
    }, parent)
{
    setObjectName(QStringLiteral("RemainderTypeView"));
}

// ---- form ---------------------------------------------------------------------

RemainderTypeAddOrUpdatePage::RemainderTypeAddOrUpdatePage(std::optional<RemainderType> type,
                                                           QWidget *parent)
    : ValueRecordForm(!type.has_value(),
                      &remainderFormTexts,
                      ValueRecordFormOptions{400, true, true},
                      parent)
    , m_type(std::move(type))
    // 0 to 365 days; a lone 0 is a day count like any other.
    , m_dayRule(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.integerDigits(3).maximum(365)))
{
    setObjectName(QStringLiteral("RemainderTypeAddOrUpdatePage"));
    m_final = new ZavoSwitch(QStringLiteral("Final"), false, [this](bool on) { setFinal(on); }, this);
    m_final->setObjectName(QStringLiteral("remainderTypeFinal"));
    m_days = new ZavoNumberForm(remainderDaysLabel(), this);
    m_days->setObjectName(QStringLiteral("remainderTypeDays"));
    m_days->setFormatter(m_dayRule);
    m_days->setApplyValidators(false);
    addRow(QString(), m_final);
    addRow(remainderDaysLabel(), m_days);
    finishForm({m_days});

    if (m_type) {
        fill(m_type->code, m_type->name, m_type->complements);
        m_days->setText(QString::number(m_type->daysToAdd));
        // A final type shows its stored count in a disabled field.
        m_isFinal = m_type->isFinal;
        m_final->setValue(m_isFinal);
        m_days->setEnabled(!m_isFinal);
    }
}

void RemainderTypeAddOrUpdatePage::setFinal(bool isFinal)
{
    m_isFinal = isFinal;
    m_final->setValue(isFinal);
    // A final type has no day count.
    if (isFinal)
        m_days->setText(QString());
    m_days->setEnabled(!isFinal);
}

qint64 RemainderTypeAddOrUpdatePage::dayCount() const
{
    return qint64(m_dayRule->formatToDouble(m_days->text()).value_or(0));
}

RemainderTypeCreate RemainderTypeAddOrUpdatePage::createBody() const
{
    RemainderTypeCreate body;
    body.code = codeField()->text();
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.actif = true;
    body.daysToAdd = dayCount();
    body.isFinal = m_isFinal;
    return body;
}

RemainderTypeUpdate RemainderTypeAddOrUpdatePage::updateBody() const
{
    RemainderTypeUpdate body;
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.actif = true; // whatever the stored type held
    body.daysToAdd = dayCount();
    body.isFinal = m_isFinal;
    return body;
}

QFuture<bool> RemainderTypeAddOrUpdatePage::send()
{
    if (isNew())
        return savedValueRecord(this, RemainderTypeService::createRemainderType(createBody()));
    return savedValueRecord(this,
                            RemainderTypeService::updateRemainderType(m_type->id, updateBody()));
}

void RemainderTypeAddOrUpdatePage::retranslateKindFields()
{
    m_days->setLabel(remainderDaysLabel());
}

} // namespace zavo

#include "moc_remainder_type_pages.cpp"
