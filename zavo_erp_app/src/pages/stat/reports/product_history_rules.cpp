/*
 * Turns a sale or arrival history answer into one list of groups and lines, then derives from such
 * a list what a page shows. An answer passes once through historyGroupsOf, which also builds each
 * group's search text; filteredGroups picks groups by that text, and key figures, slices and sums
 * are computed afresh from the list or group handed over. Nothing is remembered between calls, so
 * table, figures and pies agree only if they are given the same filtered list. The period bounds
 * are handled apart, by the filter's own functions.
 */
#include "pages/stat/reports/product_history_rules.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace zavo {

namespace {

// Searched texts are joined by a character no typed search holds.
constexpr QChar kSeparator(0x1F);

// The separator closes each part, so a search can't match across two fields: "AB" then "CD" is
// stored as "ab", separator, "cd", separator, and "bc" finds nothing.
void appendSearched(QString &text, const QString &part)
{
    text += part.toLower();
    text += kSeparator;
}

// Members named alike on both line types are read straight from `line`; those whose names differ
// come in as arguments from the commonLine overloads.
template<class Line>
HistoryLine lineOf(const Line &line,
                   const QString &partnerCode,
                   const QString &partnerName,
                   const ZavoDateTime &date,
                   double price,
                   double amount)
{
    HistoryLine out;
    out.productCode = line.productCode;
    out.productLabel1 = line.productLabel1;
    out.productLabel2 = line.productLabel2;
    out.productFamilyName = line.productFamilyName;
    out.partnerCode = partnerCode;
    out.partnerName = partnerName;
    out.lot = line.lot;
    out.header = line.header;
    // Local time is taken before the time of day is dropped, because the calendar day depends on
    // the zone: 23:30 UTC is already the next day at UTC+2.
    out.date = date.toLocal().toQDateTime().date();
    out.baseUnit = line.saleUnit.baseUnit;
    out.box = line.box;
    out.unit = line.unit;
    out.weight = line.weight;
    out.price = price;
    out.amount = amount;
    return out;
}

HistoryLine commonLine(const StatProductSaleHistoryLine &line)
{
    return lineOf(line, line.customerCode, line.customerName, line.deliveryDate,
                  line.priceExcludingTax, line.amountExcludingTax);
}

HistoryLine commonLine(const StatProductArrivalHistoryLine &line)
{
    return lineOf(line, line.supplierCode, line.supplierName, line.entryDate,
                  line.priceExcludingVat, line.amountExcludingVat);
}

// The type of `line` selects the commonLine overload, so this one body serves both histories.
template<class History>
QList<HistoryGroup> groupsOf(const History &history)
{
    QList<HistoryGroup> groups;
    groups.reserve(history.historyGroups.size());
    for (const auto &source : history.historyGroups) {
        // Filled by position: the two empty braces are `lines` and `searchText`. Reordering the
        // strings in HistoryGroup would still compile but swap their contents.
        HistoryGroup group{source.code, source.label, source.complement, {}, {}};
        group.lines.reserve(source.lines.size());
        appendSearched(group.searchText, group.code);
        appendSearched(group.searchText, group.label);
        appendSearched(group.searchText, group.complement);
        for (const auto &line : source.lines) {
            HistoryLine common = commonLine(line);
            // The texts must be read before `common` is moved into the group below; pointers spare
            // a copy of each string.
            for (const QString *part : {&common.productCode, &common.productLabel1, &common.productLabel2,
                                        &common.productFamilyName, &common.partnerCode, &common.partnerName})
                appendSearched(group.searchText, *part);
            group.lines.append(std::move(common));
        }
        groups.append(std::move(group));
    }
    return groups;
}

// Lines of 10 for A, 5 for B and 7 for A give the slices A 17, B 5. Lines with an empty name share
// a slice of their own.
template<class Key>
QList<ZavoPieChartData> slicesBy(const QList<HistoryGroup> &groups, Key key)
{
    QList<ZavoPieChartData> slices;
    // Holds positions in `slices` rather than pointers, which an append could invalidate.
    QHash<QString, qsizetype> at;
    for (const HistoryGroup &group : groups)
        for (const HistoryLine &line : group.lines) {
            const QString &name = key(line);
            const auto found = at.constFind(name);
            if (found != at.constEnd()) {
                slices[*found].amount += line.amount;
                continue;
            }
            at.insert(name, slices.size());
            slices.append({name, line.amount});
        }
    return slices;
}

} // namespace

QList<HistoryGroup> historyGroupsOf(const StatProductSaleHistory &history)
{
    return groupsOf(history);
}

QList<HistoryGroup> historyGroupsOf(const StatProductArrivalHistory &history)
{
    return groupsOf(history);
}

HistoryFilter HistoryFilter::defaultPeriod(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    HistoryFilter filter;
    filter.startDate = QDateTime(first, QTime(0, 0));
    // Stepping back from the first of the next month copes with every month length: for 10
    // February 2024, 1 March less one day is 29 February.
    filter.endDate = QDateTime(first.addMonths(1).addDays(-1), QTime(0, 0));
    return filter;
}

// With a period of 1 to 31 March, a start of 10 April moves the end to 10 April too. Clearing the
// start leaves the end alone and the filter incomplete.
void HistoryFilter::setStart(const std::optional<QDateTime> &date)
{
    startDate = date;
    if (startDate && endDate && *startDate > *endDate)
        endDate = startDate;
}

void HistoryFilter::setEnd(const std::optional<QDateTime> &date)
{
    endDate = date;
    if (startDate && endDate && *endDate < *startDate)
        startDate = endDate;
}

// A bound that is not set stays unset in the request; no default date is put in its place.
StatHistory HistoryFilter::parameters() const
{
    const auto bound = [](const std::optional<QDateTime> &date) {
        return date ? std::optional(ZavoDateTime::fromQDateTime(*date)) : std::nullopt;
    };
    return {bound(startDate), bound(endDate), groupingCode(groupingMode)};
}

QList<HistoryGroup> filteredGroups(const QList<HistoryGroup> &groups, const QString &search)
{
    // Must lower-case the same way as appendSearched, or matches would be lost. Spaces inside the
    // search are kept and have to match.
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return groups;
    QList<HistoryGroup> kept;
    for (const HistoryGroup &group : groups)
        if (group.searchText.contains(needle))
            kept.append(group);
    return kept;
}

HistoryKeyFigures keyFiguresOf(const QList<HistoryGroup> &groups)
{
    HistoryKeyFigures figures;
    // The sets span all groups, so a product sold to two customers and grouped by partner counts
    // as 1 product, 2 lines and 2 partners. Partners are told apart by code here but by name in
    // the pie, so two that share a name count twice yet form one slice.
    QSet<QString> products, partners;
    for (const HistoryGroup &group : groups)
        for (const HistoryLine &line : group.lines) {
            products.insert(line.productCode);
            partners.insert(line.partnerCode);
            ++figures.lineCount;
            figures.amount += line.amount;
        }
    figures.productCount = int(products.size());
    figures.partnerCount = int(partners.size());
    return figures;
}

QList<ZavoPieChartData> familySlices(const QList<HistoryGroup> &groups)
{
    return slicesBy(groups, [](const HistoryLine &line) -> const QString & { return line.productFamilyName; });
}

QList<ZavoPieChartData> partnerSlices(const QList<HistoryGroup> &groups)
{
    return slicesBy(groups, [](const HistoryLine &line) -> const QString & { return line.partnerName; });
}

QString formatEuro(double amount)
{
    // The folder's amounts are euros, whatever the interface locale's own currency.
    return QLocale().toCurrencyString(amount, QStringLiteral("€"), 2);
}

// The match is exact: a lower-case "w" or an empty base falls through to "X".
QString unitLetter(const QString &baseUnit, bool french)
{
    if (baseUnit == QLatin1String("W"))
        return french ? QStringLiteral("K") : QStringLiteral("W");
    if (baseUnit == QLatin1String("B"))
        return french ? QStringLiteral("C") : QStringLiteral("B");
    if (baseUnit == QLatin1String("U"))
        return QStringLiteral("U");
    if (baseUnit == QLatin1String("V"))
        return french ? QStringLiteral("L") : QStringLiteral("V");
    return QStringLiteral("X");
}

// The nouns bring their own leading space, as nothing is inserted after the number. Zero gives "0
// sortie" in French but "0 outflows" in English.
QString lineCountText(int count, bool french, const QString &singular, const QString &plural)
{
    const bool one = french ? count <= 1 : count == 1;
    return QString::number(count) + (one ? singular : plural);
}

// Prices are left out, being per unit; a group without lines gives zeros.
HistoryGroupSums sumsOf(const HistoryGroup &group)
{
    HistoryGroupSums sums;
    for (const HistoryLine &line : group.lines) {
        sums.box += line.box;
        sums.unit += line.unit;
        sums.weight += line.weight;
        sums.amount += line.amount;
    }
    return sums;
}

} // namespace zavo
