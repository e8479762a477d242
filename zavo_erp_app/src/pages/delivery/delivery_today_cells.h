#pragma once

// The first cells of an order row of the day's deliveries: its place in the
// run, its customer over the document number, and the delivery address.
#include "components/data_list/zavo_data_row.h"
#include "models/sale/sale_header.h"

#include <QColor>
#include <QString>

#include <optional>

namespace zavo::delivery_today {

// A bar in the round's colour, then the place (`index` + 1) in bold; with
// every run shown, the round's code under it, small, in the round's colour.
ZavoDataCell placeCell(int index,
                       const std::optional<QString> &roundCode,
                       const QColor &roundColour,
                       bool allRounds);
// The company name, else the commercial name, else "—", semi-bold; under it
// the document number in a monospace font, or "—". The cell's text is the
// name, its payload the number line.
ZavoDataCell customerCell(const std::optional<SaleHeader> &header);
// A location pin and the first address line, cut with an ellipsis; "—"
// without a sales header or a first line.
ZavoDataCell addressCell(const std::optional<SaleHeader> &header);
// "—" for an empty text.
QString filledOrDash(const QString &text);

} // namespace zavo::delivery_today
