#pragma once

// The columns the customer and supplier lists share: code, names, address,
// city, zip code and the main contact's name, phone and e-mail, under the
// domain's key prefix ("customer", "supplier"). Defined in
// partner_column_set_impl.h and instantiated once by each domain's columns.
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QString>

namespace zavo {

template<class T>
class PartnerColumnSet
{
public:
    using Column = ZavoTableColumnConfig<T>;

    static Column code();
    static Column companyName();
    static Column commercialName();
    static Column address1();
    static Column city();
    static Column zipcode();
    static Column mainContactName();
    static Column mainContactPhone();
    static Column mainContactEmail();

protected:
    // The domain's key prefix.
    static QString prefix();
};

} // namespace zavo
