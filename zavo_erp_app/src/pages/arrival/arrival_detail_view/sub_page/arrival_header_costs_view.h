#pragma once
// The fees and charges of a purchase document header, from the purchase
// ("ARRIVAL") referential.
#include "models/arrival/arrival_header.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"

namespace zavo {

using ArrivalHeaderCostsResult = DocumentHeaderCostsResult;
using ArrivalHeaderCostsView = DocumentHeaderCostsView;

inline DocumentHeaderCostsOptions arrivalHeaderCostsOptions()
{
    return {QStringLiteral("ARRIVAL"), QStringLiteral("arrival"), 120, 640};
}

} // namespace zavo
