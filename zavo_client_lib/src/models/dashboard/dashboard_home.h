/*
 * Holds the manager home figures as a plain value that starts at zero with empty lists, so a fresh
 * record equals another fresh one.
 */
#pragma once

#include "models/common/zavo_pie_chart_data.h"

#include <QList>
#include <QString>

namespace zavo {

// The folder's activity figures of the manager home dashboard.
struct DashboardHome
{
    int customerNumber = 0;
    int supplierNumber = 0;
    int saleInvoiceNumber = 0;
    int saleOrderNumber = 0;
    int saleQuoteNumber = 0;
    int arrivalInvoiceNumber = 0;
    int arrivalOrderNumber = 0;
    int lotInProgressNumber = 0;
    double invoicedAmount = 0;
    double invoicedAmountThisMonth = 0;
    double deliveredAmount = 0;
    double deliveredAmountThisMonth = 0;
    double quoteAmount = 0;
    double quoteAmountThisMonth = 0;
    double marginPercentage = 0;
    double marginAmount = 0;
    QList<ZavoPieChartData> customerFamilySellsThisMonth;
    QList<ZavoPieChartData> customerFamilySellsThisYear;
    QList<double> dailyIncome;
    QList<double> monthlyIncome;

    // Compares every field in turn, the doubles exactly: amounts of 10.0 and 10.001 make two
    // records differ, as does a reordered list.
    bool operator==(const DashboardHome &) const = default;
};

QString toString(const DashboardHome &value);

} // namespace zavo
