#pragma once

// The words the cost referential's codes are shown by, wherever they are
// read (the cost pages, the change history), in the interface language.
#include <QString>

namespace zavo::CostCodeLabels {

QString typeLabel(const QString &costType);     // "Frais"/"Fee", "Charge", else "N/A"
QString scopeLabel(const QString &costScope);   // "Achat"/"Arrival", "Vente"/"Sale", else "N/A"
QString methodLabel(const QString &costMethod); // "Unitaire"/"Unit", "Total", else "N/A"
// "Colis", "Pièce", "Poids", "Volume"; any other code is a percentage.
QString unitLabel(const QString &unitCode);
// Whom a scope row applies to: one supplier ("S"), one customer ("C"), one
// family ("F") or everybody ("*"); "N/A" for another code.
QString scopeTargetLabel(const QString &scopeTo);

} // namespace zavo::CostCodeLabels
