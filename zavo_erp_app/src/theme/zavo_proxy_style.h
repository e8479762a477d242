#pragma once

#include "theme/shared_palettes.h"

#include <QProxyStyle>

namespace zavo {

// Fusion with the theme's metrics: icon sizes by the window's scale, thin
// scroll bars, no underlined shortcuts; a scroll area is a frame for what it
// holds, not a Tab stop of its own; a tool button shows when it has the focus;
// a radio button's ring reads on the page as a check box's border does;
// labels and captions keep their shaped text between paints, and show it as
// written unless they ask for rich text; a styled
// frame's outline and a plain separator are filled, not stroked. Fusion
// draws with the shared palette of each set of colours (shared_palettes.h).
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
    using QProxyStyle::polish;
    void polish(QWidget *widget) override;
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control,
                            const QStyleOptionComplex *option,
                            QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter,
                      const QRect &rect,
                      int flags,
                      const QPalette &palette,
                      bool enabled,
                      const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    mutable SharedPalettes m_palettes;
    QObject *m_selectableLabelText;
};

} // namespace zavo
