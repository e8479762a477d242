#pragma once

// How the lot screens count and write a lot's quantities: in the measure that
// the letter of the lot's default buy unit names ("B" boxes, "U" pieces, "W"
// weight, "V" volume), the cards with 2 decimals and a point, the stock lines
// with the formats of the measure (0 decimals for boxes and pieces, 5 for
// weight and volume) and a decimal comma.
#include "models/stock/lot.h"

#include <QString>

#include <optional>

namespace zavo::lotquantities {

// The lot's measure letter; none without extension or with another letter.
std::optional<QString> base(const Lot &lot);
bool isMeasure(const QString &letter);

// One stock row's remaining (total) and delivered (sales) quantity in a measure; 0
// for a letter that is not one.
double remaining(const Stock &stock, const QString &letter);
double delivered(const Stock &stock, const QString &letter);

// The sum of the rows' remaining quantity in the lot's measure; 0 without one.
double total(const Lot &lot);

// The lot card's four figures; none where the card shows an empty text.
struct CardFigures
{
    std::optional<double> actual;
    std::optional<double> ordered;
    std::optional<double> onOrder;
    std::optional<double> delivered;
};
CardFigures cardFigures(const Lot &lot);

// "12.50"; empty for none.
QString cardText(std::optional<double> value);
// "12,50000" in weight, "3" in boxes; empty for a letter that is not a measure.
QString measureText(const QString &letter, double value);
// The line text of a stock quantity of the lot: the measure text, a blank and
// the buy unit's code (nothing in its place when absent).
QString withUnit(const Lot &lot, double value);

} // namespace zavo::lotquantities
