#pragma once

// The computed figures of the line panel: the line's margin, the document's
// margin as the server last gave it, and the line total.
#include <QString>

#include <optional>

namespace zavo {

class ZavoNumberTextInputFormatter;
struct SaleDetail;

struct SaleLineMargin
{
    QString percent; // "" when there is no margin to show
    QString amount;

    bool operator==(const SaleLineMargin &) const = default;
};

// The margin of the line's confirmed values against its purchase price: the
// sold amount (on the net weight when the line bills it, else weight plus
// waste) less the purchase price of the whole weight, waste included. Empty
// without a line, without a purchase price (or one of 0) and when nothing is sold.
// A line whose goods cost nothing (a price credited moves none) has its whole
// amount as its margin, as the document stores it.
SaleLineMargin saleLineMargin(const SaleDetail *line, bool goodsCostNothing = false);

// A figure with two decimals and a point, "" when absent.
QString saleMarginText(std::optional<double> value);

// A margin is drawn red when it is a loss.
bool saleMarginIsLoss(const QString &text);

// The line amount field's text as "12.50 €"; "0,00 €" while the field is empty.
QString saleLineTotalText(const QString &lineAmountText,
                          const ZavoNumberTextInputFormatter &unitPriceFormatter);

} // namespace zavo
