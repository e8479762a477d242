#pragma once

#include "models/common/zavo_pie_chart_data.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One ranked customer or supplier.
struct StatThirdPartyPalmaresItem
{
    qint64 thirdPartyId = 0;
    QString thirdPartyCode;
    QString thirdPartyName;
    double totalAmount = 0;

    bool operator==(const StatThirdPartyPalmaresItem &) const = default;
};

QString toString(const StatThirdPartyPalmaresItem &value);

// The customers or suppliers weighing most this year, with the split by family and by round.
struct StatThirdPartyPalmares
{
    QList<StatThirdPartyPalmaresItem> topThirdPartys;
    QList<ZavoPieChartData> thirdPartyFamilySells;
    QList<ZavoPieChartData> thirdPartyRoundSells;

    bool operator==(const StatThirdPartyPalmares &) const = default;
};

QString toString(const StatThirdPartyPalmares &value);

// A year's amounts by month, January first.
struct StatMonthlyData
{
    qint64 year = 0;
    QList<double> months;
    double total = 0;

    bool operator==(const StatMonthlyData &) const = default;
};

QString toString(const StatMonthlyData &value);

// One customer or supplier, this year against the previous one.
struct StatThirdPartyComparativeNN1Item
{
    qint64 thirdPartyId = 0;
    QString thirdPartyCode;
    QString thirdPartyName;
    StatMonthlyData currentYear;
    StatMonthlyData previousYear;

    bool operator==(const StatThirdPartyComparativeNN1Item &) const = default;
};

QString toString(const StatThirdPartyComparativeNN1Item &value);

// The year-on-year comparison.
struct StatThirdPartyComparativeNN1
{
    qint64 yearN = 0;
    qint64 yearN1 = 0;
    QList<StatThirdPartyComparativeNN1Item> items;

    bool operator==(const StatThirdPartyComparativeNN1 &) const = default;
};

QString toString(const StatThirdPartyComparativeNN1 &value);

// One customer or supplier by week of the month; weekN Amounts are per day.
struct StatThirdPartyFidelityItem
{
    qint64 thirdPartyId = 0;
    QString thirdPartyCode;
    QString thirdPartyName;
    double week1Amount = 0;
    QList<double> week1Amounts;
    double week2Amount = 0;
    QList<double> week2Amounts;
    double week3Amount = 0;
    QList<double> week3Amounts;
    double week4Amount = 0;
    QList<double> week4Amounts;

    bool operator==(const StatThirdPartyFidelityItem &) const = default;
};

QString toString(const StatThirdPartyFidelityItem &value);

// The fidelity by week of one month.
struct StatThirdPartyFidelity
{
    QList<StatThirdPartyFidelityItem> thirdPartyFidelityItems;
    double week1AverageAmount = 0;
    double week2AverageAmount = 0;
    double week3AverageAmount = 0;
    double week4AverageAmount = 0;

    bool operator==(const StatThirdPartyFidelity &) const = default;
};

QString toString(const StatThirdPartyFidelity &value);


} // namespace zavo
