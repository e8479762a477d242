#pragma once

#include <QColor>
#include <QString>

namespace zavo {

// Label and chip colour of an order in the latest orders of the operator home:
// a status letter, or "INVOICED" for an invoiced order.
struct DashboardOrderStatus
{
    QString label;
    QColor colour;

    static DashboardOrderStatus of(const QString &status);
};

} // namespace zavo
