#pragma once

// Style providers of drop-down buttons and segmented toggle groups: built where
// the control is built, they read the theme and the window of their context.
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointF>

#include <optional>

class QWidget;

namespace zavo {

struct HalvoDropdownStyleData
{
    double maxHeight = 0;
    std::optional<double> width; // none: as wide as the button
    QColor background;
    double radius = 6;
    double elevation = 8;
    std::optional<QMarginsF> padding;
    QPointF offset;
    bool overButton = false;
    bool fullScreen = false;

    // A menu `maxHeight` high and `width` wide; the decoration is kept, and so are
    // padding and offset when not given.
    HalvoDropdownStyleData copyWith(double maxHeight,
                                    std::optional<double> width,
                                    std::optional<QMarginsF> padding = std::nullopt,
                                    std::optional<QPointF> offset = std::nullopt) const;
    bool operator==(const HalvoDropdownStyleData &) const = default;
};

struct HalvoDropdownMenuItemStyleData
{
    double height = 40;
    QColor overlay;  // hover and press
    QColor selected; // box under the selected item
    QList<double> customHeights;

    HalvoDropdownMenuItemStyleData copyWith(QList<double> customHeights) const;
    bool operator==(const HalvoDropdownMenuItemStyleData &) const = default;
};

struct HalvoDropdownIconData
{
    QColor color;
    double size = 24;
    bool operator==(const HalvoDropdownIconData &) const = default;
};

class HalvoDropdownStyle
{
public:
    explicit HalvoDropdownStyle(const QWidget *context)
        : m_context(context)
    {}
    HalvoDropdownStyleData dropdownStyle() const;
    HalvoDropdownIconData iconStyle() const;
    HalvoDropdownMenuItemStyleData menuItemStyle() const;
    QFont textStyle() const;

private:
    const QWidget *m_context;
};

struct SizingInfo
{
    QMarginsF padding;
    double fontPixelSize = 0;
    QFont::Weight weight = QFont::DemiBold;
    bool operator==(const SizingInfo &) const = default;
};

class HalvoToggleButtonStyles
{
public:
    explicit HalvoToggleButtonStyles(const QWidget *context)
        : m_context(context)
    {}
    QColor selectedColor() const;
    QColor fillColor() const;
    QColor unselectedColor() const;
    // Chosen by the window width: up to 375, up to 490, wider.
    SizingInfo sizeInfo() const;
    static SizingInfo sizeInfoForWidth(double windowWidth, double bodyLargePixels);

private:
    const QWidget *m_context;
};

} // namespace zavo
