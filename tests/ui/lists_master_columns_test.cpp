// The column catalogues of products, customers and suppliers: names, keys,
// sorts and cells, and the column settings the provider takes for them.
#include "components/data_list/columns/customer_columns.h"
#include "components/data_list/columns/product_columns.h"
#include "components/data_list/columns/supplier_columns.h"
#include "notifier/providers/column_catalogues.h"
#include "notifier/providers/columns_provider.h"

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// Keeps the order of the columns, so comparing the result checks their order as well as their
// presence.
template<class T>
QStringList keysOf(const QList<ZavoTableColumnConfig<T>> &columns)
{
    QStringList keys;
    for (const auto &column : columns)
        keys.append(column.key);
    return keys;
}

// Builds one cell the way a list would, but with a null first argument: the cells tested here must
// come from the record alone.
template<class T>
ZavoDataCell cellOf(const ZavoTableColumnConfig<T> &column, const T &record)
{
    return column.cellBuilder(nullptr, SelectionItem<T>{record, false});
}

// The table below lists the whole catalogue in its order. Adding, removing or moving a column
// means changing the table too, because the names gathered from it are compared with
// allColumnNames().
TEST(ListsMasterColumns, ProductCatalogueNamesKeysAndSorts)
{
    const ProductColumns catalogue;
    struct Case
    {
        const char *name;
        const char *key;
        const char *label;
        // Without a value, the column cannot be sorted. The key is the name sent to sort on, which
        // may differ from the column's name: "family" sorts on "family_name".
        std::optional<QString> sortKey;
    };
    const Case cases[] = {
        {"code", "prd-code", "Code", "code"},
        {"label1", "prd-label1", "Désignation", "label1"},
        {"label2", "prd-label2", "Sous-désignation", "label2"},
        {"category", "prd-category", "Catégorie", "category_name"},
        {"family", "prd-family", "Famille", "family_name"},
        {"subFamily", "prd-sub_family", "Sous-famille", std::nullopt},
        {"brand", "prd-brand", "Marque", "brand_name"},
        {"origin", "prd-origin", "Origine", "origin_name"},
        {"defaultBuyUnit", "prd-default_buy_unit", "Unité Achat", std::nullopt},
        {"defaultSellUnit", "prd-default_sell_unit", "Un Vente", std::nullopt},
        // Sorted on the supplier's code while it shows the company name.
        {"defaultSupplier", "prd-default_supplier", "Four. Principal", "default_supplier_code"},
        {"sellable", "prd-sellable", "Vendable", std::nullopt},
        {"buyable", "prd-buyable", "Achetable", "buyable"},
        {"stockReal", "prd-stock_real", "Stock Réel", std::nullopt},
        {"state", "prd-state", "État", std::nullopt},
    };
    QStringList names;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        names.append(QString::fromLatin1(c.name));
        const auto column = catalogue.getColumnByName(QString::fromLatin1(c.name), nullptr);
        // Fatal, because the column is dereferenced just below.
        ASSERT_TRUE(column.has_value());
        EXPECT_EQ(column->key, QString::fromLatin1(c.key));
        EXPECT_EQ(column->label, QString::fromUtf8(c.label));
        EXPECT_EQ(column->sortKey, c.sortKey);
        // The way back: the column found by name must give the same name again.
        EXPECT_EQ(catalogue.getNameByColumn(*column, nullptr), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(catalogue.allColumnNames(nullptr), names);
    EXPECT_EQ(catalogue.defaultColumnNames(nullptr),
              (QStringList{"code",
                           "label1",
                           "category",
                           "family",
                           "defaultSellUnit",
                           "sellable",
                           "stockReal",
                           "state"}));
    // Names must match exactly: neither the beginning of "stockReal" nor the same word with a
    // capital is accepted.
    EXPECT_FALSE(catalogue.getColumnByName("stock", nullptr));
    EXPECT_FALSE(catalogue.getColumnByName("StockReal", nullptr));
    EXPECT_EQ(ProductColumns::stockReal(nullptr).alignment, Qt::AlignRight | Qt::AlignVCenter);
}

// Compares a filled product with a bare one, then goes through the states and their chips.
TEST(ListsMasterColumns, ProductCellsShowStockStateFlagsAndTheDefaultSupplier)
{
    Product product;
    product.stockReal = 12.5;
    product.state = "2";
    product.sellable = true;
    // The default supplier is kept as raw JSON; the cell has to read companyName out of it.
    product.defaultSupplier = RawJson{R"({"id":4,"code":"F0004","companyName":"Ostréiculture"})"};
    // Two decimals, always written: 12.5 shows as "12.50".
    EXPECT_EQ(cellOf(ProductColumns::stockReal(nullptr), product).text, "12.50");
    EXPECT_EQ(cellOf(ProductColumns::defaultSupplier(nullptr), product).text,
              QString::fromUtf8("Ostréiculture"));
    EXPECT_EQ(cellOf(ProductColumns::sellable(nullptr), product).payload, QVariant(true));
    // `buyable` was never set on this product, and the cell must still carry false rather than no
    // value.
    EXPECT_EQ(cellOf(ProductColumns::buyable(nullptr), product).payload, QVariant(false));
    EXPECT_TRUE(cellOf(ProductColumns::code(nullptr), product).bold);

    // Absent values give an empty text: an unknown stock must not look like "0.00".
    Product bare;
    EXPECT_EQ(cellOf(ProductColumns::stockReal(nullptr), bare).text, "");
    EXPECT_EQ(cellOf(ProductColumns::defaultSupplier(nullptr), bare).text, "");
    EXPECT_EQ(cellOf(ProductColumns::family(nullptr), bare).text, "");

    struct Chip
    {
        const char *state;
        const char *text;
        // Written as alpha, red, green, blue: 0xFF in front is opaque, and 0x00000000 is fully
        // transparent.
        QRgb colour;
    };
    for (const Chip &c : {Chip{"1", "Actif", 0xFF00B243},
                          Chip{"2", "Desactivé", 0xFFFECACA},
                          Chip{"0", "Supprimé", 0xFFE40F0F},
                          Chip{"9", "", 0x00000000}}) {
        SCOPED_TRACE(c.state);
        product.state = c.state;
        const ZavoDataCell cell = cellOf(ProductColumns::state(nullptr), product);
        // Even the unknown state "9" has a chip, with no text and a transparent colour.
        ASSERT_TRUE(cell.chip.has_value());
        EXPECT_EQ(cell.chip->text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.chip->color.rgba(), c.colour);
    }
}

// Shared by customers and suppliers: T is given by the caller, and the contact type is taken from
// the record's own list. `prefix` is the start of the catalogue's column keys.
template<class T, class C>
void expectMainContactCells(const C &catalogue, const char *prefix)
{
    T record;
    using Contact = typename std::decay_t<decltype(*record.contacts)>::value_type;
    Contact first;
    // The first contact is complete but not marked as main, so a cell that simply took the first
    // one would show "Anne Petit" and fail.
    first.firstname = "Anne";
    first.lastname = "Petit";
    first.phone = "01";
    Contact main;
    main.mainContact = true;
    main.firstname = "";
    main.lastname = "Durand";
    main.phone = "02 97 00 00 00";
    // Differs from the phone, to show that the phone cell does not take the mobile number when
    // both are there.
    main.mobilePhone = "06";
    main.email = "durand@example.fr";
    record.contacts = QList<Contact>{first, main};
    // Holds the record by reference, so the calls after each change below see the changed
    // contacts. The name must exist in the catalogue, as the column is dereferenced unchecked.
    const auto cell = [&](const char *name) {
        return cellOf(*catalogue.getColumnByName(QString::fromLatin1(name), nullptr), record).text;
    };
    // The second contact is the main one; no blank before a lone last name.
    EXPECT_EQ(cell("mainContactName"), "Durand");
    EXPECT_EQ(cell("mainContactPhone"), "02 97 00 00 00");
    EXPECT_EQ(cell("mainContactEmail"), "durand@example.fr");
    // With no contact marked as main, the cell stays empty; it does not fall back on the first.
    record.contacts->last().mainContact = false;
    EXPECT_EQ(cell("mainContactName"), "");
    // No list at all, as opposed to a list without a main contact.
    record.contacts.reset();
    EXPECT_EQ(cell("mainContactPhone"), "");
    const auto email = catalogue.getColumnByName("mainContactEmail", nullptr);
    EXPECT_EQ(email->key, QString::fromLatin1(prefix) + "-contact_email");
    EXPECT_EQ(email->label, "Email");
    EXPECT_EQ(email->size, ZavoColumnSize::large);
    EXPECT_FALSE(email->sortKey);
    // The bare "email" is not a name of either catalogue, which the settings test below relies on
    // for suppliers.
    EXPECT_FALSE(catalogue.getColumnByName("email", nullptr));
}

TEST(ListsMasterColumns, CustomerCatalogue)
{
    const CustomerColumns catalogue;
    EXPECT_EQ(catalogue.allColumnNames(nullptr),
              (QStringList{"code",
                           "companyName",
                           "commercialName",
                           "address1",
                           "city",
                           "zipcode",
                           "mainContactName",
                           "mainContactPhone",
                           "mainContactEmail"}));
    // These are keys, not names: the name "mainContactName" goes with the key
    // "customer-contact_name".
    EXPECT_EQ(keysOf(catalogue.getDefaultColumns(nullptr)),
              (QStringList{"customer-code",
                           "customer-company_name",
                           "customer-commercial_name",
                           "customer-city",
                           "customer-contact_name",
                           "customer-contact_phone"}));
    EXPECT_EQ(CustomerColumns::companyName().sortKey, "company_name");
    EXPECT_EQ(CustomerColumns::zipcode().label, "Code Postal");
    expectMainContactCells<Customer>(catalogue, "customer");
    // A column of another catalogue has no customer name.
    ZavoTableColumnConfig<Customer> foreign;
    foreign.key = "prd-code";
    EXPECT_FALSE(catalogue.getNameByColumn(foreign, nullptr));
}

TEST(ListsMasterColumns, SupplierCatalogue)
{
    const SupplierColumns catalogue;
    EXPECT_EQ(catalogue.defaultColumnNames(nullptr),
              (QStringList{"code",
                           "companyName",
                           "commercialName",
                           "city",
                           "country",
                           "mainContactName",
                           "mainContactPhone"}));
    EXPECT_EQ(catalogue.allColumnNames(nullptr).size(), 12);
    // Country, family and sub-family are sorted on their ids, so the order of the rows need not
    // follow the names shown.
    for (const auto &[name, sortKey] : {std::pair{"country", "country_id"},
                                        std::pair{"family", "family_id"},
                                        std::pair{"subFamily", "sub_family_id"},
                                        std::pair{"zipcode", "zipcode"}})
        EXPECT_EQ(catalogue.getColumnByName(name, nullptr)->sortKey, QString::fromLatin1(sortKey))
            << name;
    expectMainContactCells<Supplier>(catalogue, "supplier");

    // The country shown is the nested record's, not its id.
    Supplier supplier;
    // An id alone gives an empty cell; the name appears once the nested country is set.
    supplier.countryId = 1;
    EXPECT_EQ(cellOf(SupplierColumns::country(), supplier).text, "");
    ValueItem france;
    france.name = "France";
    supplier.country = france;
    EXPECT_EQ(cellOf(SupplierColumns::country(), supplier).text, "France");
    supplier.address1 = "Port de pêche de Keroman, quai des Indes, bâtiment frigorifique B";
    // The tooltip carries the whole address, however much of it the column has room for.
    EXPECT_EQ(cellOf(SupplierColumns::address1(), supplier).tooltip, supplier.address1);
}

TEST(ListsMasterColumns, TheProviderReadsAndChecksTheThreeSettings)
{
    ColumnsProvider provider(nullptr, entityColumnCatalogues());
    auto row = [](const char *key, const char *value) {
        Configuration c;
        c.key = key;
        c.value = value;
        return c;
    };
    // The blank after "code," is ignored, and the columns come out in the order written:
    // "city,code" gives city first, unlike the catalogue. In the supplier row, "email" is unknown,
    // so the valid "code" beside it does not count either.
    provider.applyColumnsConfigurations(nullptr,
                                        {row("product.columns", "code, label1,stockReal"),
                                         row("supplier.columns", "code,email"),
                                         row("customer.columns", "city,code")});
    EXPECT_EQ(keysOf(provider.getColumns<Product>(ColumnType::product, nullptr)),
              (QStringList{"prd-code", "prd-label1", "prd-stock_real"}));
    EXPECT_EQ(keysOf(provider.getColumns<Customer>(ColumnType::customer, nullptr)),
              (QStringList{"customer-city", "customer-code"}));
    // One name outside the catalogue: the defaults.
    EXPECT_EQ(provider.getColumnNames("supplier.columns"),
              SupplierColumns().defaultColumnNames(nullptr));
    // A catalogue is read for its own list only.
    EXPECT_TRUE(provider.getColumns<Product>(ColumnType::customer, nullptr).isEmpty());
}

} // namespace
