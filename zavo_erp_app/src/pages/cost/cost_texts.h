#pragma once

// The words the cost pages show for the referential's codes: type, scope,
// method and unit labels, the value field's suffix, the scope rows' labels
// and the five-decimal amounts. Every text follows the interface language.
#include "l10n/cost_code_labels.h"

#include <QString>

#include <optional>

namespace zavo {

struct CostScope;

namespace CostTexts {

using CostCodeLabels::methodLabel;
using CostCodeLabels::scopeLabel;
using CostCodeLabels::typeLabel;
using CostCodeLabels::unitLabel;
// What the value means for a unit and a method; "" without a known unit.
QString valueSuffix(const std::optional<QString> &unitCode, const QString &costMethod);
// "Valeur" / "Value", a space and the suffix.
QString valueLabel(const std::optional<QString> &unitCode, const QString &costMethod);
// "fournisseurs" / "suppliers" for arrival costs, "clients" / "customers" for sales.
QString targets(const QString &costScope);
QString applyToAllText(const QString &costScope);
QString applyToFamilyText(const QString &costScope);
QString applyToOneText(const QString &costScope);
// The label of a scope row's button, read by the cost's scope.
QString scopeRowLabel(const QString &costScope, const CostScope &row);
// 2.5 as "2.50000"; "" for none.
QString fiveDecimals(const std::optional<double> &value);

} // namespace CostTexts

} // namespace zavo
