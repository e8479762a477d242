#pragma once

// Colours and labels of supply statuses. A status's own colour sets only the
// hue and saturation of its tile and text; the theme sets their lightness.
#include "models/provisioning/provisioning.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace zavo {

enum class SupplyStatusBrightness { light, dark };

// Tile or chip fill, text and icon colour, border or dot colour (ARGB).
struct SupplyStatusStyle
{
    QRgb background = 0;
    QRgb foreground = 0;
    QRgb base = 0;

    bool operator==(const SupplyStatusStyle &) const = default;
};

// The colour written in a status's colour text: the first "#" anywhere is
// removed and the rest trimmed; six hex digits give an opaque RRGGBB, eight
// AARRGGBB; anything else gives none.
std::optional<QRgb> parseSupplyStatusColor(const std::optional<QString> &text);

// The fallback colour of a category (ARGB).
QRgb supplyStatusCategoryColor(SupplyStatusCategoryEnum category);

// "En attente" / "Pending", ...; in the interface language.
QString supplyStatusCategoryLabel(SupplyStatusCategoryEnum category);

// The status's own colour, or its category's, turned into the colours of the
// given theme brightness.
SupplyStatusStyle supplyStatusStyle(const SupplyStatus &status, SupplyStatusBrightness brightness);

} // namespace zavo
