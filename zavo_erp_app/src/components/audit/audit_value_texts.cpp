#include "components/audit/audit_value_texts.h"

#include "l10n/cost_code_labels.h"
#include "l10n/tx.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zavo::audit {

namespace {

struct CodedField
{
    const char *field;
    QString (*label)(const QString &code);
};

// Fields filed as codes, each read with the words of its record's form.
const CodedField kCodedFields[] = {
    {"costType", &CostCodeLabels::typeLabel},
    {"costScope", &CostCodeLabels::scopeLabel},
    {"costMethod", &CostCodeLabels::methodLabel},
    {"scopeTo", &CostCodeLabels::scopeTargetLabel},
};

} // namespace

std::optional<QString> dateText(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T "
                       "]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,9})?)?(Z|[+-]\\d{2}:?\\d{2})?)?$"));
    if (!iso.match(text).hasMatch())
        return std::nullopt;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional(date.toString(QStringLiteral("dd/MM/yyyy")))
                              : std::nullopt;
    }
    QString normalised = text;
    normalised[10] = QLatin1Char('T');
    // Qt reads at most milliseconds.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    normalised.replace(longFraction, QStringLiteral("\\1"));
    QDateTime moment = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // A moment filed with its offset reads in local time; one without, as written.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("dd/MM/yyyy"));
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

std::optional<QString> valueLabel(const QString &field, const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>() ? tx("Yes", "Oui") : tx("No", "Non");
    if (!value.is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.isEmpty())
        return std::nullopt;
    for (const CodedField &coded : kCodedFields)
        if (field == QLatin1String(coded.field))
            return coded.label(text);
    return dateText(text);
}

} // namespace zavo::audit
