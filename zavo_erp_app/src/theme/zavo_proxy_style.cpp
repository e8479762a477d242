#include "theme/zavo_proxy_style.h"

#include "extensions/scale.h"

#include <QStyleFactory>

#include <cmath>

namespace zavo {

ZavoProxyStyle::ZavoProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

int ZavoProxyStyle::pixelMetric(PixelMetric metric,
                                const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (metric) {
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_ToolBarIconSize:
        return std::max(1, int(std::lround(Scale::of(widget).sf(24))));
    case PM_ScrollBarExtent:
        return 6 + 2 * 2; // thickness 6, margin 2 on both sides
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return std::max(12, int(std::lround(Scale::of(widget).sf(18))));
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ZavoProxyStyle::styleHint(StyleHint hint,
                              const QStyleOption *option,
                              const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_UnderlineShortcut:
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ScrollBar_Transient:
        return 0; // thumb and track always visible
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace zavo

#include "moc_zavo_proxy_style.cpp"
