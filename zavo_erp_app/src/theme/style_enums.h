#pragma once

// Style choices that the kit's components take.
namespace zavo {

// Width below which the application footer switches to its compact layout.
struct BreakpointName
{
    double width;
    static constexpr double kSmWidth = 640.0;
    static BreakpointName SM() { return {kSmWidth}; }
};

enum class BoxShadowStyleEnum { style1 };
enum class ZavoChipStyle { flat, outlined, tinted };
enum class ZavoCircleFill { full, half };
enum class ZavoCircleHalfSide {
    left,
    right,
    top,
    bottom,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight
};
enum class ZavoOverviewTileStyle { colored, outlined };

} // namespace zavo
