#pragma once

// The labels of the conditional-price codes in the interface language, shared
// by the list and the form; "N/A" for a code outside the lists.
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zavo {

using CodeLabels = QList<std::pair<QString, QString>>;

CodeLabels conditionalCustomerTypes();
CodeLabels conditionalProductTypes();
CodeLabels conditionalPriceTypes();
QString labelOfCode(const CodeLabels &labels, const std::optional<QString> &code);

// The shortest decimal that reads back to the number, with at least one decimal
// ("12.5", "10.0", "0.0").
QString shortestWithDecimal(double value);

} // namespace zavo
