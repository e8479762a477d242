#pragma once

#include <QString>

namespace zavo {

// The customer counters of the customers dashboard.
struct DashboardCustomer
{
    int customerActifNumber = 0;
    int customerActifNumberThisMonth = 0;
    int customerOrderingNumber = 0;
    int customerOrderingNumberInWeek = 0;
    int customerOrderingNumberInMonth = 0;

    bool operator==(const DashboardCustomer &) const = default;
};

QString toString(const DashboardCustomer &value);

} // namespace zavo
