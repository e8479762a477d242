#pragma once

#include "components/data_list/columns/partner_column_set.h"
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/supplier/supplier.h"

namespace zavo {

// The columns of the supplier list and picker, under the names the
// "supplier.columns" setting stores. Titles are French in both languages.
class SupplierColumns
    : public ZavoTableColumnCatalogue<Supplier>
    , public PartnerColumnSet<Supplier>
{
public:
    using Column = ZavoTableColumnConfig<Supplier>;

    SupplierColumns();

    // Besides the shared columns:
    static Column country();
    static Column family();
    static Column subFamily();
};

} // namespace zavo
