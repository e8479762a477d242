#pragma once

// The supplier list: the page of "/supplier/list" (add button, saved list state,
// opening a supplier's sheet) and the supplier picker of other screens.
#include "models/supplier/supplier.h"
#include "pages/partner/partner_list_modal.h"

namespace zavo {

class SupplierColumns;
struct SupplierFilter;

// A parent's handle on an open supplier list.
class SupplierListModalController : public EntityListModalController<Supplier>
{};

class SupplierListModal : public PartnerListModal<Supplier, SupplierFilter, SupplierColumns>
{
    Q_OBJECT
public:
    using PartnerListModal::PartnerListModal;
};

} // namespace zavo
