#pragma once

// The shared state of one open purchase document: the document itself
// (tracked against the copy it was loaded as), the supplier context its taxes
// depend on and the purchase settings read when the editor opened. The editor
// page fills it; the tabs and sub-pages read it. The plain fields are
// assigned directly and notify nobody.
#include "models/_general/form_change_notifier.h"
#include "models/arrival/arrival_enums.h"
#include "models/arrival/arrival_header.h"
#include "models/supplier/supplier.h"
#include "models/tax/tax_profile.h"
#include "models/value_list/value_item.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

class ArrivalDetailChangeNotifier : public FormChangeNotifier<ArrivalHeader>
{
public:
    explicit ArrivalDetailChangeNotifier(QObject *parent = nullptr)
        : FormChangeNotifier<ArrivalHeader>(std::nullopt, parent)
    {}

    std::optional<Supplier> supplier;
    std::optional<TaxSupplierProfile> supplierTaxProfile;
    std::optional<ValueItem> vatAppliance;
    bool changeBaseTariff = false;
    ArrivalSupplierReferenceUpdateEnum supplierReferenceUpdate
        = ArrivalSupplierReferenceUpdateEnum::none;
    bool printLotLabel = true;
    // "ARRIVAL_DELIVERY_NOTE", "ARRIVAL_ORDER", "ARRIVAL_QUOTE", "ARRIVAL_INVOICE"
    QMap<QString, int> printCopies;

    // The document's header id, 0 while none is loaded.
    qint64 headerId() const { return object() ? object()->id : 0; }
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::ArrivalHeader)
