#pragma once

// One conversion between the units of a product's packaging, shared by the
// client and the server: a price or a quantity given per one unit base
// ("B" boxes, "U" pieces, "W" weight, "V" volume) expressed per another,
// through how much of each one box holds. A product bought by the carton and
// sold by the piece keeps its average prices per carton; its sales lines need
// them per piece.

#include <string_view>

namespace zavo::shared::packaging {

struct Packaging
{
    double unitPerBox = 0;
    double weightPerBox = 0;
    double weightPerUnit = 0;
};

// How much of `base` one box holds; 0 when the packaging does not say. A box
// without a count of pieces holds one piece, and a product sold by the bottle
// counts its volume in bottles, as the stock rows do.
inline double perBox(const Packaging &packaging, std::string_view base)
{
    const double pieces = packaging.unitPerBox > 0 ? packaging.unitPerBox : 1.0;
    if (base == "B")
        return 1.0;
    if (base == "U" || base == "V")
        return pieces;
    if (base == "W") {
        if (packaging.weightPerBox > 0)
            return packaging.weightPerBox;
        return packaging.weightPerUnit > 0 ? packaging.weightPerUnit * pieces : 0.0;
    }
    return 0.0;
}

// A price per one `from` expressed per one `to`; unchanged when the bases are
// the same or the packaging cannot relate them.
inline double convertPrice(double price,
                           std::string_view from,
                           std::string_view to,
                           const Packaging &packaging)
{
    if (from == to)
        return price;
    const double fromPerBox = perBox(packaging, from);
    const double toPerBox = perBox(packaging, to);
    if (fromPerBox <= 0 || toPerBox <= 0)
        return price;
    return price * fromPerBox / toPerBox;
}

// The base a sale line is billed by: goods bought by weight are billed by
// their weight, whatever unit they are sold by; any other by the selling unit.
inline std::string_view billedBase(std::string_view buyBase, std::string_view sellBase)
{
    return buyBase == "W" ? std::string_view("W") : sellBase;
}

// A quantity counted in `from` expressed in `to`: it goes the other way
// round from a price; unchanged when the packaging cannot relate them.
inline double convertQuantity(double quantity,
                              std::string_view from,
                              std::string_view to,
                              const Packaging &packaging)
{
    return convertPrice(quantity, to, from, packaging);
}

} // namespace zavo::shared::packaging
