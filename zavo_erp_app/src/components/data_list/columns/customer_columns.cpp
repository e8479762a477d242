#include "components/data_list/columns/customer_columns.h"

#include "components/data_list/columns/partner_column_builders.h"

namespace zavo {

namespace {

const QString kCustomerPrefix = QStringLiteral("customer");

template<CustomerColumns::Column (*build)()>
CustomerColumns::Column customerColumnIn(QWidget *)
{
    return build();
}

} // namespace

CustomerColumns::Column CustomerColumns::code()
{
    return partner_columns::code<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::companyName()
{
    return partner_columns::companyName<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::commercialName()
{
    return partner_columns::commercialName<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::address1()
{
    return partner_columns::address1<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::city()
{
    return partner_columns::city<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::zipcode()
{
    return partner_columns::zipcode<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::mainContactName()
{
    return partner_columns::mainContactName<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::mainContactPhone()
{
    return partner_columns::mainContactPhone<Customer>(kCustomerPrefix);
}
CustomerColumns::Column CustomerColumns::mainContactEmail()
{
    return partner_columns::mainContactEmail<Customer>(kCustomerPrefix);
}

CustomerColumns::CustomerColumns()
    : ZavoTableColumnCatalogue<Customer>(
        {
            {QStringLiteral("code"), customerColumnIn<&CustomerColumns::code>},
            {QStringLiteral("companyName"), customerColumnIn<&CustomerColumns::companyName>},
            {QStringLiteral("commercialName"), customerColumnIn<&CustomerColumns::commercialName>},
            {QStringLiteral("address1"), customerColumnIn<&CustomerColumns::address1>},
            {QStringLiteral("city"), customerColumnIn<&CustomerColumns::city>},
            {QStringLiteral("zipcode"), customerColumnIn<&CustomerColumns::zipcode>},
            {QStringLiteral("mainContactName"), customerColumnIn<&CustomerColumns::mainContactName>},
            {QStringLiteral("mainContactPhone"),
             customerColumnIn<&CustomerColumns::mainContactPhone>},
            {QStringLiteral("mainContactEmail"),
             customerColumnIn<&CustomerColumns::mainContactEmail>},
        },
        {QStringLiteral("code"),
         QStringLiteral("companyName"),
         QStringLiteral("commercialName"),
         QStringLiteral("city"),
         QStringLiteral("mainContactName"),
         QStringLiteral("mainContactPhone")})
{}

} // namespace zavo
