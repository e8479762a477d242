#pragma once

#include <QList>
#include <QString>

namespace zavo {

// One of the latest orders entered; `status` is a status letter or "INVOICED".
struct DashboardOrder
{
    int orderId = 0;
    QString orderNumber;
    QString customerName;
    int orderLinesCount = 0;
    QString status;

    bool operator==(const DashboardOrder &) const = default;
};

// The order and month-activity counters of the operator home dashboard.
struct DashboardOperatorHome
{
    int orderNonConfirmedCount = 0;
    int orderPartialCount = 0;
    int orderConfirmedCount = 0;
    int monthSaleOrderSeizureCount = 0;
    int monthArrivalOrderSeizureCount = 0;
    int monthCustomerCreatedCount = 0;
    int monthProductCreatedCount = 0;
    int monthLotCreatedCount = 0;
    QList<DashboardOrder> lastOrders;

    bool operator==(const DashboardOperatorHome &) const = default;
};

QString toString(const DashboardOrder &value);
QString toString(const DashboardOperatorHome &value);

} // namespace zavo
