/*
 * Supplies the customer list with its columns by joining two bases: a set of column builders that
 * is filled in here for Customer, and a catalogue that maps a name to a factory. The constructor
 * hands the catalogue its names, and each factory ends in one of the builders inherited from the
 * column set.
 */
#include "components/data_list/columns/customer_columns.h"

#include "components/data_list/columns/partner_column_set_impl.h"

namespace zavo {

namespace {

const QString kCustomerPrefix = QStringLiteral("customer");

// Adapts a builder without parameters to the catalogue's factory signature, which passes a widget.
// As the builder is a template argument, each entry is a plain function with nothing to capture.
template<CustomerColumns::Column (*build)()>
CustomerColumns::Column customerColumnIn(QWidget *)
{
    return build();
}

} // namespace

// This specialization has to stand before the instantiation below, which would otherwise use the
// general template.
template<>
QString PartnerColumnSet<Customer>::prefix()
{
    return kCustomerPrefix;
}

template class PartnerColumnSet<Customer>;

// Every name in the second list also has a factory in the first; address1, zipcode and
// mainContactEmail appear only in the first.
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
