#pragma once

// Plain country flags painted from their bands, crosses or disc, for language choices and
// country cells; a country without a drawing is a grey plate with its code.
#include <QString>

class QPainter;
class QRectF;

namespace zavo {

// `country` is a two- or three-letter code, in any case.
void paintCountryFlag(QPainter &painter, const QRectF &rect, const QString &country);
// Whether the country has a drawing of its own (otherwise the grey plate).
bool hasCountryFlag(const QString &country);

} // namespace zavo
