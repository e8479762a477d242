// Codecs of the user-built dashboards, their widgets and the ad-hoc queries.
#include "models/json/codec.h"
#include "models/statistic/stat_custom_query.h"
#include "models/statistic/stat_dashboard.h"
#include "models/statistic/stat_enums.h"
#include "models/statistic/stat_field.h"
#include "models/statistic/stat_helpers.h"
#include "models/statistic/stat_history.h"
#include "models/statistic/stat_query_result.h"
#include "models/statistic/stat_widget.h"

namespace zavo {
// Each description names a record's fields for compile-time reflection and must sit in the
// record's own namespace. A field added to a struct has to be added here too, or code that walks
// the description will not see it.
BOOST_DESCRIBE_STRUCT(StatField, (), (path, aggregator, name, key))
BOOST_DESCRIBE_STRUCT(StatFilter, (), (field, op, values))
BOOST_DESCRIBE_STRUCT(StatWidget,
                      (),
                      (id,
                       dashboardId,
                       widgetType,
                       title,
                       tableSlug,
                       groupBy,
                       rawMode,
                       valueField,
                       valueFields,
                       normalize,
                       usePreviousPeriod,
                       filters,
                       gridX,
                       gridY,
                       colSpan,
                       rowSpan))
BOOST_DESCRIBE_STRUCT(StatFolder, (), (id, name, parentId, createDate))
BOOST_DESCRIBE_STRUCT(StatDashboard,
                      (),
                      (id, folderId, name, description, period, widgets, createDate))
BOOST_DESCRIBE_STRUCT(StatCustomQuery,
                      (),
                      (tableSlug, groupBy, valueField, fields, dateFrom, dateTo, filters))
BOOST_DESCRIBE_STRUCT(StatRawQuery, (), (tableSlug, fields, dateFrom, dateTo, filters, limit))

namespace {

// This table sets the order of the listed periods and is also what code lookup searches. An
// enumerator left out would be missing from the list, and its code would decode as month.
constexpr StatPeriodEnum kStatPeriods[] = {StatPeriodEnum::today,
                                           StatPeriodEnum::week,
                                           StatPeriodEnum::month,
                                           StatPeriodEnum::quarter,
                                           StatPeriodEnum::year,
                                           StatPeriodEnum::allTime};

// Stands for an empty entry inside stored CSV text. Without it a list holding one empty entry
// would join to an empty text, which decodes as no entries at all.
const QString kCountToken = QStringLiteral("__COUNT__");

// Builds one "key: value" piece for the query texts below. The key is read as a null-terminated
// Latin-1 string, and json::textOf supplies the text of whatever type the value has.
template<class T>
QString snakeField(const char *key, const T &value)
{
    return QLatin1String(key) + QLatin1String(": ") + json::textOf(value);
}

} // namespace

QList<StatPeriodEnum> statPeriodValues()
{
    // Builds a new list on each call, so a caller may change its copy without touching the table.
    return QList<StatPeriodEnum>(std::begin(kStatPeriods), std::end(kStatPeriods));
}

// Gives the text that statPeriodFromValue compares against, so changing a code here changes what
// is accepted there as well.
QString statPeriodCode(StatPeriodEnum value)
{
    switch (value) {
    case StatPeriodEnum::today:
        return QStringLiteral("today");
    case StatPeriodEnum::week:
        return QStringLiteral("week");
    case StatPeriodEnum::month:
        // Month leaves the switch and shares the final return with values outside the enumeration,
        // which makes it the fallback in this direction too.
        break;
    case StatPeriodEnum::quarter:
        return QStringLiteral("quarter");
    case StatPeriodEnum::year:
        return QStringLiteral("year");
    case StatPeriodEnum::allTime:
        return QStringLiteral("allTime");
    }
    return QStringLiteral("month");
}

// Inverts statPeriodCode by encoding each table entry and comparing. The match is exact and
// case-sensitive: "week" gives week, while "Week", an empty text or an unknown code gives month. A
// caller cannot tell that fallback from a real "month".
StatPeriodEnum statPeriodFromValue(const QString &code)
{
    for (StatPeriodEnum value : kStatPeriods)
        if (statPeriodCode(value) == code)
            return value;
    return StatPeriodEnum::month;
}

QString toString(StatPeriodEnum value)
{
    return QStringLiteral("StatPeriodEnum.") + statPeriodCode(value);
}

// Splits stored text into field entries, turning the count token back into an empty string:
// "amount,__COUNT__" becomes "amount" and "". Pieces are not trimmed, so a token with a space
// beside it stays as it is.
QList<QString> decodeValueFieldCsv(const std::optional<QString> &text)
{
    // Splitting an empty text would yield one empty piece, which would read as a count entry.
    // Returning early keeps "nothing stored" apart from "one empty entry".
    if (!text || text->isEmpty())
        return {};
    QList<QString> out = text->split(QLatin1Char(','));
    // The loop takes references so that the pieces are cleared in place. Position and number of
    // entries stay unchanged, including empty pieces between two commas.
    for (QString &piece : out)
        if (piece == kCountToken)
            piece.clear();
    return out;
}

// Reverses decodeValueFieldCsv: "amount" and "" become "amount,__COUNT__", and an empty list
// becomes an empty text. Entries must not contain a comma, because it is the separator and is not
// escaped.
QString encodeUiListToStoredCsv(const QList<QString> &list)
{
    QStringList pieces;
    pieces.reserve(list.size());
    for (const QString &entry : list)
        pieces.append(entry.isEmpty() ? kCountToken : entry);
    return pieces.join(QLatin1Char(','));
}

// Gives one list of paths whichever of the two fields the widget fills. A non-empty valueFields
// wins and valueField is then ignored; otherwise the CSV text in valueField is decoded.
QList<QString> StatWidget::valueFieldList() const
{
    if (!valueFields || valueFields->isEmpty())
        return decodeValueFieldCsv(valueField);
    QList<QString> out;
    out.reserve(valueFields->size());
    // A field without a path yields an empty string, the same form the count token decodes to, so
    // both sources give callers the same convention. The aggregator, name and key are not carried
    // over.
    for (const StatField &field : *valueFields)
        out.append(field.path.value_or(QString()));
    return out;
}

// Labels the fields with snake_case names, matching the keys the policy below gives this record,
// so the text can be set beside the JSON.
QString toString(const StatCustomQuery &value)
{
    const QStringList parts{snakeField("table_slug", value.tableSlug),
                            snakeField("group_by", value.groupBy),
                            snakeField("value_field", value.valueField),
                            snakeField("fields", value.fields),
                            snakeField("date_from", value.dateFrom),
                            snakeField("date_to", value.dateTo),
                            snakeField("filters", value.filters)};
    return QStringLiteral("StatCustomQuery(") + parts.join(QLatin1String(", "))
           + QLatin1Char(')');
}

QString toString(const StatRawQuery &value)
{
    const QStringList parts{snakeField("table_slug", value.tableSlug),
                            snakeField("fields", value.fields),
                            snakeField("date_from", value.dateFrom),
                            snakeField("date_to", value.dateTo),
                            snakeField("filters", value.filters),
                            snakeField("limit", value.limit)};
    return QStringLiteral("StatRawQuery(") + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Values keep their list order and are printed as "key: number". A group without values prints an
// empty pair of braces.
QString toString(const StatGroup &value)
{
    QStringList parts;
    for (const StatMeasureValue &v : value.values)
        parts.append(v.key + QLatin1String(": ") + json::realText(v.value));
    return QStringLiteral("StatGroup(key: ") + value.key + QStringLiteral(", values: {")
           + parts.join(QLatin1String(", ")) + QStringLiteral("})");
}

// Cell texts go in without quotes or escaping, so a text holding ", " cannot be told from two
// cells.
QString toString(const StatRawRow &value)
{
    QStringList parts;
    for (const StatRawCell &cell : value.cells)
        parts.append(cell.column + QLatin1String(": ") + cell.text);
    return QStringLiteral("StatRawRow({") + parts.join(QLatin1String(", ")) + QStringLiteral("})");
}

} // namespace zavo

// Whole numbers may come as reals and are cut toward zero.
ZAVO_JSON_CODEC(zavo::StatField, on(Default, &StatField::aggregator))
ZAVO_JSON_CODEC(zavo::StatFilter, on(Default, &StatFilter::op, &StatFilter::values))
ZAVO_JSON_CODEC(zavo::StatWidget,
                all(Truncate),
                on(Default, &StatWidget::groupBy, &StatWidget::rawMode))
ZAVO_JSON_CODEC(zavo::StatFolder, all(Truncate))
ZAVO_JSON_CODEC(zavo::StatDashboard, all(Truncate))
// The query records travel with snake_case keys, every key written.
ZAVO_JSON_POLICY(zavo::StatCustomQuery,
                 on(key("table_slug"), &StatCustomQuery::tableSlug),
                 on(key("group_by"), &StatCustomQuery::groupBy),
                 on(key("value_field"), &StatCustomQuery::valueField),
                 on(key("date_from"), &StatCustomQuery::dateFrom),
                 on(key("date_to"), &StatCustomQuery::dateTo))
ZAVO_JSON_POLICY(zavo::StatRawQuery,
                 all(Truncate),
                 on(key("table_slug"), &StatRawQuery::tableSlug),
                 on(key("date_from"), &StatRawQuery::dateFrom),
                 on(key("date_to"), &StatRawQuery::dateTo))
namespace zavo::json {
// An explicit specialization must be declared before anything instantiates the general template
// for this type.
template<>
QString TypeName<StatCustomQuery>::name()
{
    return QStringLiteral("StatCustomQuery");
}
// Field handling is left to readModel, so a changed key or reading rule belongs in the description
// or policy above and not in this body.
template<>
StatCustomQuery decode<StatCustomQuery>(const nlohmann::json &value)
{
    return detail::readModel<StatCustomQuery>(value);
}
// The ordered_json result keeps keys in insertion order, whereas the plain json type that decode
// accepts sorts them by name.
template<>
nlohmann::ordered_json encode<StatCustomQuery>(const StatCustomQuery &value)
{
    return detail::writeModel(value);
}
template<>
QString TypeName<StatRawQuery>::name()
{
    return QStringLiteral("StatRawQuery");
}
// Unlike StatCustomQuery, this record's policy applies Truncate to the whole record.
template<>
StatRawQuery decode<StatRawQuery>(const nlohmann::json &value)
{
    return detail::readModel<StatRawQuery>(value);
}
template<>
nlohmann::ordered_json encode<StatRawQuery>(const StatRawQuery &value)
{
    return detail::writeModel(value);
}
} // namespace zavo::json
