#pragma once

#include <QString>

namespace zavo {

// Labels of statistics sources, dimensions and measures from the package texts.
// A code without a text is labelled with its built key.
QString statSourceLabel(const QString &sourceCode);
QString statDimensionLabel(const QString &dimensionCode);
// The empty measure code is the plain record count.
QString statMeasureLabel(const QString &measureCode);
// A column of statistics rows or a grouping, named by its field path
// ("total_excl_tax", "date_day", "lot.product.label1"): the text of its
// last field, a dimension's or else a measure's, after the joins that lead to
// it; a field without a text keeps its code.
QString statColumnLabel(const QString &path);

} // namespace zavo
