/*
 * Builds the table that tells the import and export code, for products, customers, suppliers and
 * tariff lines, which columns a sheet has and which function stores a row. A store function gets
 * the creation body made from a row, hands it to the creation rules, and answers true when it
 * changed an existing record, which the runner counts as an update. The table is built at the
 * first call of entities() and then kept, so references and pointers into it stay valid.
 */
#include "domains/import_entities.h"

#include "domains/record_creation.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::imports {

namespace {

using Kind = Column::Kind;

// The false has the runner count the row as created. An ApiError thrown on the way becomes an
// error of that row, not of the whole file.
bool storeProduct(RequestContext &context, const json &body)
{
    createProductRecord(context.state, body, context.userId());
    return false;
}

bool storeCustomer(RequestContext &context, const json &body)
{
    createCustomerRecord(context.state, body, context.userId());
    return false;
}

bool storeSupplier(RequestContext &context, const json &body)
{
    createSupplierRecord(context.state, body, context.userId());
    return false;
}

// A tariff row is the price of one product in one tariff: its line is
// created, or changed when the product already has one there.
bool storeTariffLine(RequestContext &context, const json &body)
{
    // The runner leaves empty cells out of the body, so a blank "Code tarif" arrives here as a
    // missing key, reads as null and gives no id.
    const auto tariffId = integerValue(body.value("tariffId", json()));
    const auto productId = integerValue(body.value("productId", json()));
    if (!tariffId)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "A tariff line needs its tariff.",
                       "Une ligne de tarif doit avoir son tarif.",
                       "tariffId");
    if (!productId)
        throw ApiError(400,
                       "INVALID_REQUEST",
                       "A tariff line needs its product.",
                       "Une ligne de tarif doit avoir son article.",
                       "productId");
    const json values = tariffLineValues(body);
    bool existed = false;
    // Looked up before the line is put: afterwards it would be there in both cases, and a new line
    // could not be told from a changed one.
    for (const auto &line : context.state.store.findBy("TariffProduct", "tariffId", *tariffId))
        existed = existed || integerValue(memberOf(line, "productId")) == productId;
    putTariffLine(context, *tariffId, *productId, values);
    return existed;
}

// The columns customers and suppliers share; only the list of families differs. An unknown family
// code becomes a new item of that list, while an unknown country or VAT code is refused.
std::vector<Column> partnerColumns(const std::string &familyList)
{
    return {
        {"Code", "code"},
        {"Raison sociale", "companyName"},
        {"Nom commercial", "commercialName"},
        {"SIRET", "siret"},
        {"Adresse", "address1"},
        {"Code postal", "zipcode"},
        {"Ville", "city"},
        {"Pays", "countryId", Kind::Code, "ValueItem:COUNTRY"},
        {"Régime TVA", "vatApplianceId", Kind::Code, "ValueItem:VAT_THIRD_PARTY_APPLIANCE"},
        {"Famille", "familyId", Kind::Code, "ValueItem:" + familyList, true},
    };
}

// A column given without a kind is text. Tariff rows have no code of their own, so their errors
// name the product's code, and their null numbering keeps the runner from giving them one.
std::vector<Entity> makeEntities()
{
    std::vector<Column> customerColumns = partnerColumns("CUSTOMER_FAMILY");
    customerColumns.push_back({"Téléphone", "phone"});
    customerColumns.push_back({"Encours maximum", "accountingMaxBalance", Kind::Number});
    return {
        {"Products",
         "Articles",
         "articles",
         "Product",
         "code",
         {
             {"Code", "code"},
             {"Libellé", "label1"},
             {"Libellé 2", "label2"},
             {"Unité de vente", "defaultSellUnitId", Kind::Code, "Unit"},
             {"Unité d'achat", "defaultBuyUnitId", Kind::Code, "Unit"},
             {"Famille", "familyId", Kind::Code, "ValueItem:PRODUCT_FAMILY", true},
             {"Catégorie", "categoryId", Kind::Code, "ValueItem:PRODUCT_CATEGORY", true},
             {"Pièces par colis", "unitPerBox", Kind::Number},
             {"Poids par colis", "weightPerBox", Kind::Number},
             {"Poids par pièce", "weightPerUnit", Kind::Number},
             {"Gestion par lot", "batchManagement", Kind::Boolean},
             {"Vendable", "sellable", Kind::Boolean},
         },
         storeProduct,
         &productCodeNumbering()},
        {"Customers",
         "Clients",
         "clients",
         "Customer",
         "code",
         customerColumns,
         storeCustomer,
         &customerCodeNumbering()},
        {"Suppliers",
         "Fournisseurs",
         "fournisseurs",
         "Supplier",
         "code",
         partnerColumns("SUPPLIER_FAMILY"),
         storeSupplier,
         &supplierCodeNumbering()},
        {"Tariffs",
         "Tarifs",
         "tarifs",
         "TariffProduct",
         "productId",
         {
             {"Code tarif", "tariffId", Kind::Code, "Tariff"},
             {"Code article", "productId", Kind::Code, "Product"},
             {"Type", "specificType"},
             {"Prix fixe", "fixedTariff", Kind::Number},
             {"Coefficient", "specificCoefficient", Kind::Number},
             {"Montant ajouté", "addedAmount", Kind::Number},
         },
         storeTariffLine,
         nullptr},
    };
}

} // namespace

const std::vector<Entity> &entities()
{
    static const std::vector<Entity> all = makeEntities();
    return all;
}

const Entity *entityByPath(const std::string &path)
{
    // The loop variable must stay a reference: the address returned has to be that of the kept
    // table's element, not of a copy that ends with the loop.
    for (const auto &entity : entities())
        if (entity.path == path)
            return &entity;
    return nullptr;
}

} // namespace zavo::server::imports
