/*
 * Fits payment conditions into the generic list and form for value records. The list turns each
 * condition into a ValueRecord that also carries the whole condition, and an edit takes it back
 * out to fill the form without another request. On saving, the form reads its fields into a create
 * or an update body, depending on whether it was opened with a condition. The day fields share one
 * formatter, which both limits what is typed and converts it to a number.
 */
#include "pages/settings/value_lists/payment_condition_pages.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "pages/settings/value_lists/value_record_calls.h"
#include "services/payment_condition/payment_condition_service.h"

namespace zavo {

namespace {

// A code that matches none of the three periods, blank or unknown, is labelled "Aucun". The entry
// for no period gets its label through this same fallback.
QString conditionPeriodLabel(const QString &code)
{
    if (code == QLatin1String(PaymentCondition::kTenDays))
        return QStringLiteral("Décade");
    if (code == QLatin1String(PaymentCondition::kFortnight))
        return QStringLiteral("Quinzaine");
    if (code == QLatin1String(PaymentCondition::kMonth))
        return QStringLiteral("Mois");
    return QStringLiteral("Aucun");
}

ValueRecordFormTexts conditionFormTexts()
{
    return {QStringLiteral("Code"),
            QStringLiteral("Nom"),
            QStringLiteral("Complements"),
            QStringLiteral("Ajouter"),
            QStringLiteral("Modifier")};
}

} // namespace

// ---- list ---------------------------------------------------------------------

PaymentConditionListPage::PaymentConditionListPage(std::function<void()> close, QWidget *parent)
    : ValueRecordListPage(listConfig(), std::move(close), parent)
{}

// The cells follow the column order of listConfig(), so the two must change together. The type
// cell holds the stored code, not the label from conditionPeriodLabel(). The searched texts are
// the code, the name and the complements; the day counts and the type are left out.
ValueRecord PaymentConditionListPage::listRecord(const PaymentCondition &condition)
{
    ValueRecord record;
    record.id = condition.id;
    record.code = condition.code;
    record.name = condition.name;
    record.searched = {condition.code, condition.name, condition.complements};
    record.cells = {condition.code,
                    condition.name,
                    condition.complements,
                    QString::number(condition.daysToAddBefore),
                    condition.type,
                    QString::number(condition.daysToAddAfter)};
    // The full condition is kept beside its display texts, because the edit form needs the numbers
    // and the type as they were read, not their formatted cells.
    record.record = condition;
    return record;
}

// Called in the constructor's initialiser list, before the base class exists, so nothing here may
// depend on the state of a page. What the callbacks need arrives as arguments, such as `context`
// and `id`.
ValueRecordListConfig PaymentConditionListPage::listConfig()
{
    ValueRecordListConfig config;
    config.objectName = QStringLiteral("PaymentConditionListPage");
    config.columns = [] {
        return QList<ValueRecordColumn>{
            {QStringLiteral("Code"), QStringLiteral("code"), 60},
            {QStringLiteral("Nom"), QStringLiteral("name"), std::nullopt},
            {QStringLiteral("Complément"), std::nullopt, std::nullopt},
            {QStringLiteral("Jour + avant"), std::nullopt, std::nullopt},
            {QStringLiteral("Type"), std::nullopt, 60},
            {QStringLiteral("Jour + après"), std::nullopt, std::nullopt},
        };
    };
    config.addText = [] { return QStringLiteral("Ajouter"); };
    config.formTitle = [](bool editing) {
        return editing ? QStringLiteral("Edition de la condition")
                       : QStringLiteral("Création de la condition");
    };
    config.deleteTitle = [] { return QStringLiteral("Suppression"); };
    config.deleteQuestion = [](const ValueRecord &record) {
        return QStringLiteral("Supprimer la condition « %1 - %2 » ?").arg(record.code, record.name);
    };
    config.readAll = [](QWidget *context) {
        return readValueRecords(context, PaymentConditionService::getAll(), &listRecord);
    };
    config.remove = [](QWidget *context, qint64 id) {
        return removeValueRecord(context, PaymentConditionService::del(id));
    };
    config.makeForm = [](const std::optional<ValueRecord> &record) -> QWidget * {
        std::optional<PaymentCondition> condition;
        // std::any_cast throws std::bad_any_cast unless the stored type matches exactly, so this
        // must name the very type that listRecord() puts in. Without a record the condition stays
        // empty and the form opens for a creation.
        if (record)
            condition = std::any_cast<PaymentCondition>(record->record);
        return new PaymentConditionAddOrUpdatePage(condition);
    };
    return config;
}

PaymentConditionView::PaymentConditionView(QWidget *parent)
    : ValueRecordView([](std::function<void()> close) {
        return new PaymentConditionListPage(std::move(close));
    }, parent)
{
    setObjectName(QStringLiteral("PaymentConditionView"));
}

// ---- form ---------------------------------------------------------------------

PaymentConditionAddOrUpdatePage::PaymentConditionAddOrUpdatePage(
    std::optional<PaymentCondition> condition, QWidget *parent)
    : ValueRecordForm(!condition.has_value(), &conditionFormTexts, {}, parent)
    , m_condition(std::move(condition))
    // 1 to 31 days: a lone 0 is refused, an empty field stands for 0.
    , m_dayRule(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.integerDigits(2).maximum(31).zero(false)))
{
    // The base class tested `condition` before it was moved into `m_condition`. From here on only
    // the member may be read, as the parameter has been moved from.
    setObjectName(QStringLiteral("PaymentConditionAddOrUpdatePage"));
    // Both day fields get the same formatter object, so a change to the rule applies to both, and
    // to dayCount() as well.
    auto dayField = [this](const char *name) {
        auto *field = new ZavoNumberForm(QString(), this);
        field->setObjectName(QString::fromLatin1(name));
        field->setFormatter(m_dayRule);
        field->setApplyValidators(false);
        return field;
    };
    m_daysBefore = dayField("conditionDaysBefore");
    m_period = new ZavoDropdownButton(this);
    m_period->setObjectName(QStringLiteral("conditionPeriod"));
    QList<DropdownEntry> periods;
    // Each entry pairs the code, which is saved, with a label, which is shown. A new period needs
    // an entry here and a case in conditionPeriodLabel(), or it would be listed as "Aucun".
    for (const char *code : {PaymentCondition::kNoPeriod,
                             PaymentCondition::kTenDays,
                             PaymentCondition::kFortnight,
                             PaymentCondition::kMonth})
        periods.append({QString::fromLatin1(code), conditionPeriodLabel(QString::fromLatin1(code))});
    m_period->setEntries(periods);
    m_period->setValue(QString());
    m_daysAfter = dayField("conditionDaysAfter");
    addRow(QStringLiteral("Jours à ajouter"), m_daysBefore);
    addRow(QStringLiteral("Fin de"), m_period);
    addRow(QStringLiteral("Jours à ajouter "), m_daysAfter);
    finishForm({m_daysBefore, m_period, m_daysAfter});

    // Runs after the rows and the period entries are in place. A new condition skips it, so its
    // day fields stay empty and are sent as 0 unless something is typed.
    if (m_condition) {
        fill(m_condition->code, m_condition->name, m_condition->complements);
        m_daysBefore->setText(QString::number(m_condition->daysToAddBefore));
        m_daysAfter->setText(QString::number(m_condition->daysToAddAfter));
        // A blank type shows "Aucun".
        m_period->setValue(m_condition->type.trimmed());
    }
}

// The text is read by the rule that governs typing: "15" becomes 15.0, then 15. Text the formatter
// cannot turn into a number gives 0, so the bodies always carry a count.
qint64 PaymentConditionAddOrUpdatePage::dayCount(const ZavoNumberForm *field) const
{
    return qint64(m_dayRule->formatToDouble(field->text()).value_or(0));
}

// Returns the code of the chosen entry and not its label: with "Mois" selected, the result is
// PaymentCondition::kMonth.
QString PaymentConditionAddOrUpdatePage::periodCode() const
{
    return m_period->value().toString();
}

PaymentConditionCreate PaymentConditionAddOrUpdatePage::createBody() const
{
    PaymentConditionCreate body;
    body.code = codeField()->text();
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.daysToAddBefore = dayCount(m_daysBefore);
    body.type = periodCode();
    body.daysToAddAfter = dayCount(m_daysAfter);
    return body;
}

// Unlike createBody(), this carries no code, so a code edited in the form is not part of an
// update. The condition to change is named by the id that send() passes beside the body.
PaymentConditionUpdate PaymentConditionAddOrUpdatePage::updateBody() const
{
    PaymentConditionUpdate body;
    body.name = nameField()->text();
    body.complements = complementsField()->text();
    body.daysToAddBefore = dayCount(m_daysBefore);
    body.type = periodCode();
    body.daysToAddAfter = dayCount(m_daysAfter);
    return body;
}

// The form counts as new exactly when it was built without a condition, so `m_condition` holds a
// value whenever the update branch is reached. Each body is built from the fields at this moment,
// so it contains the latest input.
QFuture<bool> PaymentConditionAddOrUpdatePage::send()
{
    if (isNew())
        return savedValueRecord(this, PaymentConditionService::create(createBody()));
    return savedValueRecord(this, PaymentConditionService::update(m_condition->id, updateBody()));
}

} // namespace zavo

#include "moc_payment_condition_pages.cpp"
