#pragma once

// Labels: a page the size of the label, its texts and a Code 128 barcode.
#include "printing/print_values.h"
#include "printing/printed_file.h"

#include <optional>

namespace zavo::server::printing {

// A label's size in millimetres, given by the printer it goes to.
struct LabelSize
{
    double widthMm = 100;
    double heightMm = 60;
};

// The label of a received lot (its code as the barcode).
PrintedFile printLotLabel(ServerState &state,
                          long long lotId,
                          std::optional<LabelSize> size,
                          const Wording &wording);
// The traceability label of one sales line: product, lot, customer.
PrintedFile printTraceabilityLabel(ServerState &state,
                                   long long lineId,
                                   std::optional<LabelSize> size,
                                   const Wording &wording);
// The preparation label of one sales line: who it is for and what to pick.
PrintedFile printPreparationLabel(ServerState &state, long long lineId, const Wording &wording);

} // namespace zavo::server::printing
