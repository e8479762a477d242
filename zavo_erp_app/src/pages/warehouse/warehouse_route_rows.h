#pragma once

// The pieces the warehouse route page draws: the aisle and location rows of
// its two ordering panels and the preview of the whole route.
#include "models/stock/warehouse.h"

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace zavo {

class RouteStepRow;

// A row and the controls the page connects.
struct RouteStepParts
{
    RouteStepRow *row = nullptr;
    QWidget *handle = nullptr;
    QToolButton *edit = nullptr;
    QToolButton *remove = nullptr;
};

// Object names "aisle_<id>" and "location_<id>"; `index` is the position shown, less one.
RouteStepParts makeAisleRow(const WarehouseAisle &aisle, int index, bool selected);
RouteStepParts makeLocationRow(const WarehouseLocation &location, int index);
// One card per aisle in route order, each listing its locations.
QWidget *makeRoutePreview(const QList<WarehouseAisle> &aisles);
// A centred hint in the muted text colour.
QLabel *makeRouteHint(const QString &text);

} // namespace zavo
