#pragma once

#include <QString>

namespace zavo {

// The counters of the sales home: orders in progress, delivery notes not yet
// invoiced and the amount invoiced, each in all and for the current month.
struct DashboardSale
{
    int saleOrderNumber = 0;
    int saleOrderNumberThisMonth = 0;
    int saleNotInvoicedNumber = 0;
    int saleNotInvoicedNumberThisMonth = 0;
    double invoicedAmount = 0;
    double invoicedAmountThisMonth = 0;

    bool operator==(const DashboardSale &) const = default;
};

QString toString(const DashboardSale &value);

} // namespace zavo
