#pragma once

#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/supplier/supplier.h"

namespace zavo {

// The columns of the supplier list and picker, under the names the
// "supplier.columns" setting stores. Titles are French in both languages.
class SupplierColumns : public ZavoTableColumnCatalogue<Supplier>
{
public:
    using Column = ZavoTableColumnConfig<Supplier>;

    SupplierColumns();

    static Column code();
    static Column companyName();
    static Column commercialName();
    static Column address1();
    static Column city();
    static Column zipcode();
    static Column country();
    static Column family();
    static Column subFamily();
    static Column mainContactName();
    static Column mainContactPhone();
    static Column mainContactEmail();
};

} // namespace zavo
