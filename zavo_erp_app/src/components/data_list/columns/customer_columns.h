#pragma once

#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/customer/customer.h"

namespace zavo {

// The columns of the customer list, under the names the "customer.columns"
// setting stores. Titles are French in both languages.
class CustomerColumns : public ZavoTableColumnCatalogue<Customer>
{
public:
    using Column = ZavoTableColumnConfig<Customer>;

    CustomerColumns();

    static Column code();
    static Column companyName();
    static Column commercialName();
    static Column address1();
    static Column city();
    static Column zipcode();
    static Column mainContactName();
    static Column mainContactPhone();
    static Column mainContactEmail();
};

} // namespace zavo
