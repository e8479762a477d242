#include "pages/lot/lot_attribute_cards.h"

#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "l10n/app_localizations.h"
#include "theme/components/zavo_card.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace zavo {

namespace {

QString attributeDecimalText(std::optional<double> value)
{
    return value ? QLocale(QLocale::French).toString(*value, 'g', 12) : QString();
}

std::optional<double> attributeReadDecimal(QString text)
{
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

LotAttributeCards::LotAttributeCards(QList<LotAttribute> attributes,
                                     bool enabled,
                                     OnChanged onChanged,
                                     QWidget *parent)
    : QWidget(parent)
    , m_attributes(std::move(attributes))
    , m_enabled(enabled)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("lotAttributeCards"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QStringList models;
    for (const LotAttribute &attribute : m_attributes)
        if (!models.contains(attribute.modelCode))
            models.append(attribute.modelCode);
    for (const QString &model : models) {
        auto *content = new QWidget;
        auto *fields = new QVBoxLayout(content);
        fields->setContentsMargins(0, 0, 0, 0);
        QLabel *title = nullptr;
        for (int i = 0; i < m_attributes.size(); ++i) {
            if (m_attributes[i].modelCode != model)
                continue;
            if (!title) {
                title = new QLabel(modelTitle(m_attributes[i]));
                title->setObjectName(QStringLiteral("lotAttributeModel"));
                QFont font = title->font();
                font.setBold(true);
                title->setFont(font);
                fields->addWidget(title);
            }
            fields->addWidget(editorFor(i));
        }
        layout->addWidget(new ZavoCard(content));
    }
    layout->addStretch(1);
}

QString LotAttributeCards::modelTitle(const LotAttribute &first)
{
    if (first.internal)
        return u'(' + AppLocalizations::current().marketplaceIdentifiersLabel(first.modelCode)
               + u')';
    if (first.modelName && !first.modelName->isEmpty())
        return *first.modelName;
    return first.modelCode;
}

QWidget *LotAttributeCards::editorFor(int index)
{
    const LotAttribute &attribute = m_attributes[index];
    const QString name = QStringLiteral("lotAttribute_") + attribute.code;
    if (attribute.type == u"checkbox") {
        auto *box = new ZavoCheckbox(attribute.title, attribute.valueBool.value_or(false));
        box->setObjectName(name);
        box->setEnabled(m_enabled);
        connect(box, &ZavoCheckbox::toggled, this, [this, index](bool checked) {
            m_attributes[index].valueBool = checked;
            report(index);
        });
        return box;
    }
    auto *field = new ZavoTextForm(attribute.title);
    field->setObjectName(name);
    field->setReadOnly(!m_enabled);
    if (attribute.type == u"number") {
        field->setText(attributeDecimalText(attribute.valueDecimal));
    } else if (attribute.type == u"date") {
        field->setPlaceholder(QStringLiteral("dd/MM/yyyy"));
        field->setText(attribute.valueDate
                           ? attribute.valueDate->toQDateTime().date().toString(u"dd/MM/yyyy")
                           : QString());
    } else {
        field->setText(attribute.valueText.value_or(QString()));
    }
    connect(field, &ZavoTextForm::submitted, this, [this, index, field](const QString &text) {
        LotAttribute &edited = m_attributes[index];
        if (edited.type == u"number") {
            edited.valueDecimal = attributeReadDecimal(text);
            field->setText(attributeDecimalText(edited.valueDecimal));
        } else if (edited.type == u"date") {
            const QDate day = QDate::fromString(text.trimmed(), u"dd/MM/yyyy");
            edited.valueDate = day.isValid() ? std::optional<ZavoDateTime>(
                                   ZavoDateTime::local(day.year(), day.month(), day.day()))
                                             : std::nullopt;
            if (!day.isValid())
                field->setText(QString());
        } else {
            edited.valueText = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
        report(index);
    });
    return field;
}

void LotAttributeCards::report(int index)
{
    if (m_onChanged)
        m_onChanged(index, m_attributes[index]);
}

} // namespace zavo

#include "moc_lot_attribute_cards.cpp"
