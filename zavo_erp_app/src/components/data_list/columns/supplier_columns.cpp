#include "components/data_list/columns/supplier_columns.h"

#include "components/data_list/columns/partner_column_builders.h"

namespace zavo {

namespace {

const QString kSupplierPrefix = QStringLiteral("supplier");

template<SupplierColumns::Column (*build)()>
SupplierColumns::Column supplierColumnIn(QWidget *)
{
    return build();
}

// A nested value item's name; empty without the item, even when its id is set.
SupplierColumns::Column supplierItemColumn(const char *field,
                                           const char *label,
                                           const char *sortKey,
                                           std::optional<ValueItem> Supplier::*item)
{
    return partner_columns::column<Supplier>(kSupplierPrefix,
                                             field,
                                             label,
                                             ZavoColumnSize::medium,
                                             QString::fromLatin1(sortKey),
                                             [item](const Supplier &s) {
                                                 const auto &value = s.*item;
                                                 return entity_cells::text(value ? value->name
                                                                                 : QString());
                                             });
}

} // namespace

SupplierColumns::Column SupplierColumns::code()
{
    return partner_columns::code<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::companyName()
{
    return partner_columns::companyName<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::commercialName()
{
    return partner_columns::commercialName<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::address1()
{
    return partner_columns::address1<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::city()
{
    return partner_columns::city<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::zipcode()
{
    return partner_columns::zipcode<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::country()
{
    return supplierItemColumn("country", "Pays", "country_id", &Supplier::country);
}
SupplierColumns::Column SupplierColumns::family()
{
    return supplierItemColumn("family", "Famille", "family_id", &Supplier::family);
}
SupplierColumns::Column SupplierColumns::subFamily()
{
    return supplierItemColumn("sub_family", "Sous-famille", "sub_family_id", &Supplier::subFamily);
}
SupplierColumns::Column SupplierColumns::mainContactName()
{
    return partner_columns::mainContactName<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::mainContactPhone()
{
    return partner_columns::mainContactPhone<Supplier>(kSupplierPrefix);
}
SupplierColumns::Column SupplierColumns::mainContactEmail()
{
    return partner_columns::mainContactEmail<Supplier>(kSupplierPrefix);
}

SupplierColumns::SupplierColumns()
    : ZavoTableColumnCatalogue<Supplier>(
        {
            {QStringLiteral("code"), supplierColumnIn<&SupplierColumns::code>},
            {QStringLiteral("companyName"), supplierColumnIn<&SupplierColumns::companyName>},
            {QStringLiteral("commercialName"), supplierColumnIn<&SupplierColumns::commercialName>},
            {QStringLiteral("address1"), supplierColumnIn<&SupplierColumns::address1>},
            {QStringLiteral("city"), supplierColumnIn<&SupplierColumns::city>},
            {QStringLiteral("zipcode"), supplierColumnIn<&SupplierColumns::zipcode>},
            {QStringLiteral("country"), supplierColumnIn<&SupplierColumns::country>},
            {QStringLiteral("family"), supplierColumnIn<&SupplierColumns::family>},
            {QStringLiteral("subFamily"), supplierColumnIn<&SupplierColumns::subFamily>},
            {QStringLiteral("mainContactName"), supplierColumnIn<&SupplierColumns::mainContactName>},
            {QStringLiteral("mainContactPhone"),
             supplierColumnIn<&SupplierColumns::mainContactPhone>},
            {QStringLiteral("mainContactEmail"),
             supplierColumnIn<&SupplierColumns::mainContactEmail>},
        },
        {QStringLiteral("code"),
         QStringLiteral("companyName"),
         QStringLiteral("commercialName"),
         QStringLiteral("city"),
         QStringLiteral("country"),
         QStringLiteral("mainContactName"),
         QStringLiteral("mainContactPhone")})
{}

} // namespace zavo
