#pragma once

// Labels and text forms of the mass-preparation grouping (the enum and its
// wire codes live with the sales requests).
#include "models/sale/sale_requests.h"

#include <QList>
#include <QString>

namespace zavo {

// The same in both languages: "Catégorie", "Famille", "Atelier".
QString groupingModeLabel(PrintSaleDetailGroupingModeEnum mode);
// The order of the mass-preparation view's segments; the first is chosen at first.
QList<PrintSaleDetailGroupingModeEnum> groupingModeSegments();
// "PrintSaleDetailGroupingModeEnum.workshop" (records print the wire value)
QString toEnumString(PrintSaleDetailGroupingModeEnum mode);

} // namespace zavo
