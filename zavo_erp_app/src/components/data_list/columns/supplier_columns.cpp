/*
 * Puts together the supplier columns: those shared with other partners come from PartnerColumnSet,
 * and country, family and sub-family are built here from nested value items. The constructor hands
 * the catalogue a table from column name to builder function, plus a shorter list of names. The
 * partner template is also given its supplier prefix and instantiated in this unit.
 */
#include "components/data_list/columns/supplier_columns.h"

#include "components/data_list/columns/partner_column_set_impl.h"

namespace zavo {

namespace {

const QString kSupplierPrefix = QStringLiteral("supplier");

// Gives a builder without parameters the QWidget * signature of the table's entries. The builder
// is a template argument, so each use is a plain function of its own and needs no captured state.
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
    // The cell shows the item's name but the sort key names its id: "Pays" displays country->name
    // and sorts by country_id.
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

// Must stay ahead of the instantiation below: a member may not be specialised after the template
// has been instantiated with it.
template<>
QString PartnerColumnSet<Supplier>::prefix()
{
    return kSupplierPrefix;
}

// Emits the shared members for Supplier here, which needs their definitions from the impl header
// included above.
template class PartnerColumnSet<Supplier>;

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

// The names are the ones saved in settings, so renaming one leaves stored lists pointing at a
// column the table lacks. They differ from the field names, as in "subFamily" for "sub_family".
// The second list takes seven of the twelve, without address1, zipcode, family, subFamily and
// mainContactEmail; keep each of its names present in the table.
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
