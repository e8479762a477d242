/*
 * Turns the text or day behind a filter chip into the value kept for filtering.
 * singleFilterValue() branches on the field's type and gives no value only for an unreadable
 * yes/no text. The two dateFilterQuery() overloads build the pair of sent and shown texts, the one
 * for text parsing first and handing a valid day to the other.
 */
#include "components/data_list/search/search_filter_values.h"

#include "components/formatter/zavo_number_text_input_formatter.h"

#include <QDateTime>

namespace zavo {

namespace {

std::optional<bool> readYesNo(const QString &query)
{
    const QString lower = query.toLower();
    if (lower == u"true" || lower == u"oui" || query == u"1")
        return true;
    if (lower == u"false" || lower == u"non" || query == u"0")
        return false;
    return std::nullopt;
}

// A figure as the clerk writes it ("1 234,50" with any space, "12,5 €");
// 0 when the query is no figure.
double readNumber(const QString &query)
{
    return ZavoNumberTextInputFormatter::readFigure(query).value_or(0.0);
}

} // namespace

std::optional<QVariant> singleFilterValue(const SearchFilterField &field, const QString &query)
{
    if (!field.type)
        return QVariant(query);
    switch (*field.type) {
    case SearchFilterFieldTypeEnum::boolean:
        if (const auto yesNo = readYesNo(query))
            return QVariant(*yesNo);
        return std::nullopt;
    case SearchFilterFieldTypeEnum::number:
        return QVariant(readNumber(query));
    // The text is passed on as it stands: addFilter() has already put it in its sent form.
    case SearchFilterFieldTypeEnum::date:
        break;
    }
    return QVariant(query);
}

DateFilterQuery dateFilterQuery(const QDate &date)
{
    return {date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000"),
            date.toString(QStringLiteral("dd/MM/yyyy"))};
}

DateFilterQuery dateFilterQuery(const QString &query)
{
    // "05/03/2024", "2024-03-05T00:00:00.000" and "2024-03-05" all end as the same pair,
    // 2024-03-05T00:00:00.000 and 05/03/2024.
    QDate date = QDate::fromString(query, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        const QDateTime iso = QDateTime::fromString(query, Qt::ISODateWithMs);
        date = iso.isValid() ? iso.date() : QDate::fromString(query, Qt::ISODate);
    }
    if (!date.isValid())
        return {query, query};
    return dateFilterQuery(date);
}

} // namespace zavo
