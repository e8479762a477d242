/*
 * Sorts a lot's attributes into one group per model code, copies each group into the shape the
 * shared inputs edit, and puts those inputs on a card. The widget keeps its own list of
 * attributes: an input edits the group's copy, report() carries the values back into that list,
 * and the host's callback gets the index and the whole attribute. Groups live as long as the
 * widget, because the input callbacks point into them.
 */
#include "pages/lot/lot_attribute_cards.h"

#include "helpers/attribute_inputs.h"
#include "l10n/app_localizations.h"
#include "theme/components/zavo_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

// A lot's attributes of one model in the shape the attribute inputs edit: each
// attribute with its value record.
struct LotAttributeCards::Group
{
    // The text is a plain string here while the lot's is optional, so inputOf() turns an absent
    // text into an empty one and writeBack() turns an empty one back into an absent one.
    struct Value
    {
        qint64 attributeId = 0;
        bool openText = false;
        QString valueText;
        std::optional<double> valueDecimal;
        std::optional<ZavoDateTime> valueDate;
        std::optional<bool> valueBool;
        std::optional<qint64> valueInt;
    };
    struct Attribute
    {
        qint64 id = 0;
        QString code;
        QString title;
        QString type;
        bool required = false;
        QString parameters;
        std::optional<Value> value;
    };
    struct Model
    {
        bool internal = false;
        std::optional<QList<Attribute>> attributes;
    };
    // Tells the shared input template where this shape keeps its attribute list and value record,
    // and how to make a blank value that still names its attribute. The two empty hooks leave
    // number inputs and list options as the template sets them up.
    struct Kinds
    {
        using Model = Group::Model;
        using Attribute = Group::Attribute;
        using Value = Group::Value;
        static constexpr auto attributes = &Model::attributes;
        static constexpr auto value = &Attribute::value;
        static Value emptyValue(qint64 attributeId)
        {
            Value empty;
            empty.attributeId = attributeId;
            return empty;
        }
        static void numberInput(ZavoNumberForm *) {}
        static void listOptions(ZavoTextFormSelectorOptions &) {}
    };

    Model model;
    QList<int> indexes; // where each attribute stands in the lot's list
};

namespace {

using LotInputs = attributeInputs::Inputs<LotAttributeCards::Group::Kinds>;

LotAttributeCards::Group::Attribute inputOf(const LotAttribute &attribute)
{
    // Filled by position, so the order must follow the fields of Value; the same holds for the
    // Attribute returned below.
    LotAttributeCards::Group::Value value{attribute.id,
                                          attribute.openText,
                                          attribute.valueText.value_or(QString()),
                                          attribute.valueDecimal,
                                          attribute.valueDate,
                                          attribute.valueBool,
                                          attribute.valueInt};
    return {attribute.id,
            attribute.code,
            attribute.title,
            attribute.type,
            attribute.required,
            attribute.parameters.value_or(QString()),
            value};
}

// Writes an input's value into the lot's attribute; whether it changed.
bool writeBack(const LotAttributeCards::Group::Value &value, LotAttribute &attribute)
{
    // The edit is made on a copy and compared with the stored attribute, so a value that ends up
    // the same is not reported. Only the five value fields are carried over; the code, title and
    // type stay the lot's.
    LotAttribute edited = attribute;
    edited.valueText = value.valueText.isEmpty() ? std::nullopt : std::optional(value.valueText);
    edited.valueDecimal = value.valueDecimal;
    edited.valueDate = value.valueDate;
    edited.valueBool = value.valueBool;
    edited.valueInt = value.valueInt;
    if (edited == attribute)
        return false;
    attribute = std::move(edited);
    return true;
}

} // namespace

LotAttributeCards::LotAttributeCards(QList<LotAttribute> attributes,
                                     bool enabled,
                                     OnChanged onChanged,
                                     QWidget *parent)
    : QWidget(parent)
    , m_attributes(std::move(attributes))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("lotAttributeCards"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QStringList models;
    // The codes are collected in order of first occurrence, which sets the order of the cards.
    // Attributes of one model need not stand together: models A, B, A give card A with indexes 0
    // and 2, then card B with index 1.
    for (const LotAttribute &attribute : m_attributes)
        if (!models.contains(attribute.modelCode))
            models.append(attribute.modelCode);
    const attributeInputs::InputLook look{QStringLiteral("lotAttribute_"), !enabled};
    for (const QString &model : models) {
        auto group = std::make_unique<Group>();
        group->model.attributes = QList<Group::Attribute>();
        for (int i = 0; i < m_attributes.size(); ++i)
            if (m_attributes[i].modelCode == model) {
                group->indexes.append(i);
                group->model.attributes->append(inputOf(m_attributes[i]));
            }
        const LotAttribute &first = m_attributes[group->indexes.first()];
        group->model.internal = first.internal;
        auto *content = new QWidget;
        auto *fields = new QVBoxLayout(content);
        fields->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(modelTitle(first));
        title->setObjectName(QStringLiteral("lotAttributeModel"));
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        fields->addWidget(title);
        // The callbacks keep this plain pointer. It stays valid when the unique_ptr moves into
        // m_groups, since the move leaves the Group itself where it is on the heap.
        Group *shown = group.get();
        fields->addWidget(LotInputs::build(
            content,
            [shown] { return &shown->model; },
            [this, shown](bool) { report(*shown); },
            nullptr,
            [](const Group::Attribute &attribute, bool) { return attribute.title; },
            look));
        layout->addWidget(new ZavoCard(content));
        m_groups.push_back(std::move(group));
    }
    layout->addStretch(1);
}

// Defined here because destroying the unique_ptr members needs the complete Group, which the
// header only declares.
LotAttributeCards::~LotAttributeCards() = default;

QString LotAttributeCards::modelTitle(const LotAttribute &first)
{
    if (first.internal)
        return u'(' + AppLocalizations::current().marketplaceIdentifiersLabel(first.modelCode)
               + u')';
    if (first.modelName && !first.modelName->isEmpty())
        return *first.modelName;
    return first.modelCode;
}

void LotAttributeCards::report(const Group &group)
{
    const QList<Group::Attribute> &inputs = *group.model.attributes;
    // The callback does not say which input changed, so the whole group is compared. Inputs and
    // indexes run in parallel: with indexes 0 and 2, a change in the second input is reported as
    // index 2 of the lot's list.
    for (qsizetype k = 0; k < inputs.size(); ++k) {
        const int index = group.indexes[k];
        if (inputs[k].value && writeBack(*inputs[k].value, m_attributes[index]) && m_onChanged)
            m_onChanged(index, m_attributes[index]);
    }
}

} // namespace zavo

#include "moc_lot_attribute_cards.cpp"
