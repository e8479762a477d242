#include "components/data_list/search/search_filter_values.h"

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

double readNumber(const QString &query)
{
    QString text = query.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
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
