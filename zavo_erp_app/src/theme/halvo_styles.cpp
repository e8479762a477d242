/*
 * Turns the current theme and the scale of a context widget into plain values for drop-downs and
 * toggle groups. The providers store only the context pointer and read the theme on each call. A
 * returned struct is a snapshot: after a change of theme it has to be asked for again.
 */
#include "theme/halvo_styles.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

namespace zavo {

HalvoDropdownStyleData HalvoDropdownStyleData::copyWith(double newMaxHeight,
                                                        std::optional<double> newWidth,
                                                        std::optional<QMarginsF> newPadding,
                                                        std::optional<QPointF> newOffset) const
{
    HalvoDropdownStyleData d = *this;
    d.maxHeight = newMaxHeight;
    // Assigned even when none, unlike padding and offset: leaving the width out returns the menu
    // to the button's width.
    d.width = newWidth;
    if (newPadding)
        d.padding = newPadding;
    if (newOffset)
        d.offset = *newOffset;
    // The placement flags are not carried over, so a copy of a full-screen style is an ordinary
    // menu again.
    d.overButton = false;
    d.fullScreen = false;
    return d;
}

HalvoDropdownMenuItemStyleData HalvoDropdownMenuItemStyleData::copyWith(QList<double> heights) const
{
    HalvoDropdownMenuItemStyleData d = *this;
    d.customHeights = std::move(heights);
    return d;
}

HalvoDropdownStyleData HalvoDropdownStyle::dropdownStyle() const
{
    const ThemeSpec &t = ZavoTheme::current();
    HalvoDropdownStyleData d;
    d.maxHeight = Scale::of(m_context).sh(300);
    // An invalid colour counts as one the theme leaves unset, here and in unselectedColor.
    d.background = t.primaryContainer.isValid() ? t.primaryContainer : t.primary;
    return d;
}

HalvoDropdownIconData HalvoDropdownStyle::iconStyle() const
{
    return {ZavoTheme::isDark() ? QColor(Qt::white) : QColor(Palette::kNeutral700), 24};
}

HalvoDropdownMenuItemStyleData HalvoDropdownStyle::menuItemStyle() const
{
    const QColor primary = ZavoTheme::current().primary;
    HalvoDropdownMenuItemStyleData d;
    d.height = Scale::of(m_context).sh(40);
    // Twice as strong as the selected box, so hovering still shows on the selected item.
    d.overlay = withAlpha(primary, 0.25);
    d.selected = withAlpha(primary, 0.125);
    return d;
}

QFont HalvoDropdownStyle::textStyle() const
{
    return ZavoTheme::font(TextStyle::bodyLarge, Scale::of(m_context));
}

QColor HalvoToggleButtonStyles::selectedColor() const
{
    return ZavoTheme::current().onPrimary;
}

QColor HalvoToggleButtonStyles::fillColor() const
{
    return ZavoTheme::current().primary;
}

QColor HalvoToggleButtonStyles::unselectedColor() const
{
    const ThemeSpec &t = ZavoTheme::current();
    return t.onTertiary.isValid() ? t.onTertiary : t.onSecondary;
}

SizingInfo HalvoToggleButtonStyles::sizeInfoForWidth(double width, double bodyLargePixels)
{
    // Both bounds are inclusive: 375 gives 12 pixels, 376 and 490 give 14, and 491 takes the body
    // text size passed in.
    if (width <= 375)
        return {QMarginsF(8, 4, 8, 4), 12, QFont::DemiBold};
    if (width <= 490)
        return {QMarginsF(10, 6, 10, 6), 14, QFont::DemiBold};
    return {QMarginsF(20, 12, 20, 12), bodyLargePixels, QFont::DemiBold};
}

SizingInfo HalvoToggleButtonStyles::sizeInfo() const
{
    // One scale serves both the width and the font size, so the two agree on the same window.
    const Scale k = Scale::of(m_context);
    return sizeInfoForWidth(k.screenWidth(), ZavoTheme::fontPixelSize(TextStyle::bodyLarge, k));
}

} // namespace zavo
