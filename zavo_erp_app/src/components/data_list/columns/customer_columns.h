#pragma once

#include "components/data_list/columns/partner_column_set.h"
#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/customer/customer.h"

namespace zavo {

// The columns of the customer list, under the names the "customer.columns"
// setting stores. Titles are French in both languages.
class CustomerColumns
    : public ZavoTableColumnCatalogue<Customer>
    , public PartnerColumnSet<Customer>
{
public:
    using Column = ZavoTableColumnConfig<Customer>;

    CustomerColumns();
};

} // namespace zavo
