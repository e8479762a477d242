#pragma once

// The shared state of one open purchase document: besides what every
// document's notifier holds, the supplier context its taxes depend on and the
// purchase settings read when the editor opened. The editor page fills it;
// the tabs and sub-pages read it.
#include "models/arrival/arrival_enums.h"
#include "models/arrival/arrival_header.h"
#include "models/supplier/supplier.h"
#include "models/tax/tax_profile.h"
#include "notifier/document/document_detail_change_notifier.h"

namespace zavo {

class ArrivalDetailChangeNotifier : public DocumentDetailChangeNotifier<ArrivalHeader>
{
public:
    using DocumentDetailChangeNotifier::DocumentDetailChangeNotifier;

    std::optional<Supplier> supplier;
    std::optional<TaxSupplierProfile> supplierTaxProfile;
    bool changeBaseTariff = false;
    ArrivalSupplierReferenceUpdateEnum supplierReferenceUpdate
        = ArrivalSupplierReferenceUpdateEnum::none;
    bool printLotLabel = true;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::ArrivalHeader)
