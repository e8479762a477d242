#pragma once

// What the two product history pages (sales out, purchases in) compute from a
// history answer, with no widget: the lines in one shape for both sides, the
// period rules of the filter, the search that keeps whole groups, the key
// figures, the pie slices and the texts of the table.
#include "models/common/zavo_pie_chart_data.h"
#include "models/statistic/stat_enums.h"
#include "models/statistic/stat_history.h"
#include "models/statistic/stat_product_histories.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One sale or purchase line; the partner is the customer or the supplier.
struct HistoryLine
{
    QString productCode;
    QString productLabel1;
    QString productLabel2;
    QString productFamilyName;
    QString partnerCode;
    QString partnerName;
    QString lot;
    QString header;
    QDate date;
    QString baseUnit;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double price = 0;
    double amount = 0;
};

struct HistoryGroup
{
    QString code;
    QString label;
    QString complement;
    QList<HistoryLine> lines;
    // The lower-cased searched texts of the group and its lines, made once per answer.
    QString searchText;
};

QList<HistoryGroup> historyGroupsOf(const StatProductSaleHistory &history);
QList<HistoryGroup> historyGroupsOf(const StatProductArrivalHistory &history);

struct HistoryFilter
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    StatHistoryGroupingModeEnum groupingMode = StatHistoryGroupingModeEnum::product;

    // From the first day of `today`'s month at 00:00 to its last day at 00:00.
    static HistoryFilter defaultPeriod(const QDate &today);
    // Sets one bound; when both are set and they cross, the other one follows.
    void setStart(const std::optional<QDateTime> &date);
    void setEnd(const std::optional<QDateTime> &date);
    bool isComplete() const { return startDate && endDate; }
    // The body of the history request and of both prints; never the search.
    StatHistory parameters() const;
};

// The groups whose code, label or complement, or any line's product code,
// labels, family name, partner code or name contains the trimmed lower-cased
// `search`; all groups when it is empty. A group kept keeps all its lines.
QList<HistoryGroup> filteredGroups(const QList<HistoryGroup> &groups, const QString &search);

struct HistoryKeyFigures
{
    int productCount = 0;
    int lineCount = 0;
    int partnerCount = 0;
    double amount = 0;

    bool operator==(const HistoryKeyFigures &) const = default;
};

HistoryKeyFigures keyFiguresOf(const QList<HistoryGroup> &groups);

// One slice per family name, or per partner name, in order of first
// appearance; names compared exactly.
QList<ZavoPieChartData> familySlices(const QList<HistoryGroup> &groups);
QList<ZavoPieChartData> partnerSlices(const QList<HistoryGroup> &groups);

// The amount in the interface locale's currency form with "€" and 2 decimals.
QString formatEuro(double amount);
// The letter shown for a unit base: "W" "K"/"W", "B" "C"/"B", "U" "U", "V" "L"/"V", else "X".
QString unitLetter(const QString &baseUnit, bool french);
// "3 sorties", "1 outflow": the count and its noun by the plural rule of the
// language (French: singular for 0 and 1; English: for 1 only).
QString lineCountText(int count, bool french, const QString &singular, const QString &plural);

struct HistoryGroupSums
{
    double box = 0;
    double unit = 0;
    double weight = 0;
    double amount = 0;
};

HistoryGroupSums sumsOf(const HistoryGroup &group);

} // namespace zavo
