#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace zavo {

// What the breadcrumb line shows for one location: the page title at its
// start and the trail "/ section / page" at its end.
struct RouteBreadcrumbModel
{
    QString title;
    QString parentName;
    QString childName;

    bool operator==(const RouteBreadcrumbModel &) const = default;

    // For a location the table does not hold.
    static RouteBreadcrumbModel fallback();
};

// "RouteBreadcrumbModel(parentName: Clients, childName: Détail)".
QString toString(const RouteBreadcrumbModel &model);

// The breadcrumb table, location by location in its fixed order, its texts in
// the interface language at the time of the call (built anew on every call).
QList<std::pair<QString, RouteBreadcrumbModel>> routerParam();

// The row of a whole location (path and query as shown); the fallback when
// the table does not hold it, which is the case of any location with a query.
RouteBreadcrumbModel breadcrumbFor(const QString &location);

} // namespace zavo
