#pragma once
// The colours of the supply-input line editor and its follow-up dialog, one
// set per theme.
#include <QRgb>

class QWidget;

namespace zavo {

struct SupplyInputPalette
{
    QRgb priceBackground, priceBorder, priceStrongText, accent, priceMutedText;
    QRgb fieldFill, fieldBorder, softFill, softBorder, inputText;
    QRgb footerBackground, footerBorder, cancelText, cancelBorder, confirm;
    QRgb sidePanelBackground, panelTitle, salesBadge, panelBorder, cardBackground;
    QRgb headerRowBackground, mutedText, rowText, rowDivider, rowHover;
    QRgb amountText, strongText, historyBadge, statusEvent, teamEvent;
    QRgb priceEvent, commentEvent, quantityEvent;

    static const SupplyInputPalette &light();
    static const SupplyInputPalette &dark();
    // The dark set when the widget's palette is dark, else the light one.
    static const SupplyInputPalette &of(const QWidget *context);
};

} // namespace zavo
