#pragma once

// The totals of one purchase document, computed by the server: the same
// record as a sales document's.
#include "models/trade_document/document_synthesis.h"

namespace zavo {

using ArrivalVatInfo = DocumentVatInfo;
using ArrivalSynthesis = DocumentSynthesis;

} // namespace zavo
