#pragma once

#include <QProxyStyle>

namespace zavo {

// Fusion with the theme's metrics: icon sizes by the window's scale, thin
// scroll bars, no underlined shortcuts.
class ZavoProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ZavoProxyStyle();

    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint,
                  const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace zavo
