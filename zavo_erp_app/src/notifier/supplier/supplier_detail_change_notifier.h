#pragma once

#include "models/supplier/supplier.h"
#include "notifier/partner/partner_detail_change_notifier.h"

namespace zavo {

// The supplier sheet's notifier.
class SupplierDetailChangeNotifier : public PartnerDetailChangeNotifier<Supplier>
{
public:
    using PartnerDetailChangeNotifier::PartnerDetailChangeNotifier;

    // The record as the sheet takes it for editing: every attribute carries a
    // value record and the marks of its sub-lists are cleared, so that the
    // loaded copy and the edited one agree until the user changes something.
    static Supplier prepared(Supplier supplier);
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Supplier)
