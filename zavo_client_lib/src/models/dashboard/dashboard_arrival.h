#pragma once

#include <QString>

namespace zavo {

// The counters of the arrivals home: open purchase orders, supply notes not
// yet invoiced and the amount invoiced, each in all and for the current month.
struct DashboardArrival
{
    int arrivalOrderNumber = 0;
    int arrivalOrderNumberThisMonth = 0;
    int arrivalNotInvoicedNumber = 0;
    int arrivalNotInvoicedNumberThisMonth = 0;
    double invoicedAmount = 0;
    double invoicedAmountThisMonth = 0;

    bool operator==(const DashboardArrival &) const = default;
};

QString toString(const DashboardArrival &value);

} // namespace zavo
