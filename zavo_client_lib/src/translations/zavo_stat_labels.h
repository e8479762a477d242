#pragma once

#include <QString>

namespace zavo {

// Labels of statistics sources, dimensions and measures from the package texts.
// A code without a text is labelled with its built key.
QString statSourceLabel(const QString &sourceCode);
QString statDimensionLabel(const QString &dimensionCode);
// The empty measure code is the plain record count.
QString statMeasureLabel(const QString &measureCode);

} // namespace zavo
