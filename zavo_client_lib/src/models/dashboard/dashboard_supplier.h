#pragma once

#include <QString>

namespace zavo {

// The supplier counters of the supplier dashboard.
struct DashboardSupplier
{
    int supplierActifNumber = 0;
    int supplierActifNumberThisMonth = 0;
    int supplierOrderingNumber = 0;
    int supplierOrderingNumberInWeek = 0;
    int supplierOrderingNumberInMonth = 0;

    bool operator==(const DashboardSupplier &) const = default;
};

QString toString(const DashboardSupplier &value);

} // namespace zavo
