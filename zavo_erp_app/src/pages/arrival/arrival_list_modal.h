#pragma once

// The list of purchase documents (supplier quotes, purchase orders, receipts,
// supplier credit notes): the page "/arrival/list" and the picker of the
// purchase-document field. Highest document code first, 14 a page; F1, F2
// and F3 start a new quote, order or purchase.
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_header.h"
#include "pages/common/document_list_modal.h"

namespace zavo {

using ArrivalListModalParams = DocumentListParams<ArrivalHeader>;

DocumentListSetup<ArrivalHeader> documentListSetup(ArrivalListModalParams params);

using ArrivalListModal = DocumentListModal<ArrivalHeader, ArrivalFilter>;

} // namespace zavo
