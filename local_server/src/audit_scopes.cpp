/*
 * Turns a collection's schema into the names its changes are filed under in the history. scopeOf
 * takes the region and table the schema carries itself, and otherwise looks the schema's name up
 * in a fixed table built on first use. That table holds views of constant text, which scopeOf
 * copies into strings, so that a Scope owns what it holds. A name found in neither place gives an
 * empty optional, and recordChange in audit_trail.cpp then files the change under the collection's
 * own name.
 */
#include "audit_scopes.h"

#include <zavo_shared/audit_vocabulary.h>

#include <map>

namespace zavo::server::audit {

namespace {

namespace region = zavo::shared::audit::region;
namespace table = zavo::shared::audit::table;

// One row of the table below. Rows are filled by position, so the order of these members is part
// of every row: a new member belongs at the end, with a default, or the existing rows would shift
// their texts into the wrong places.
struct Names
{
    // Views, not copies: what a row names must live as long as the program, as string literals and
    // constants do. A view of a temporary string would dangle.
    std::string_view region;
    std::string_view table;
    // Set for rows that belong to another document: a SaleDetail names its document in "headerId",
    // so ownerOf reads that member to file the line's event under it. Empty means that the row
    // stands by itself.
    std::string_view ownerField = {};
    // Set for a document that holds its lines as an array inside itself: a StockMovement's "lines"
    // are compared one by one and each changed one is filed under linesTable, so the two are given
    // together.
    std::string_view linesField = {};
    std::string_view linesTable = {};
    // Only ManufacturingProduction fills this pair: its "inputs" use the first one and its
    // "outputs" this one.
    std::string_view otherLinesField = {};
    std::string_view otherLinesTable = {};
};

// Collection -> the names its history is asked for by.
const std::map<std::string, Names, std::less<>> &vocabularyScopes()
{
    // Built once, at the first call, and only read afterwards; the language makes that first
    // construction safe between threads. The keys must match the schemas' names to the letter. A
    // key written twice would raise no error: the map keeps one row and drops the other.
    static const std::map<std::string, Names, std::less<>> scopes{
        {"Sale", {region::sale, table::saleHeader}},
        // A stock-take's selection belongs to its header, its count entries to its lines.
        {"InventoryHeader", {region::inventory, table::inventoryHeader}},
        {"InventorySelection", {region::inventory, table::inventoryHeader, "inventoryId"}},
        {"InventoryDetail", {region::inventory, table::inventoryDetail, "inventoryId"}},
        {"InventoryMovement", {region::inventory, table::inventoryDetail, "inventoryId"}},
        {"SaleDetail", {region::sale, table::saleDetail, "headerId"}},
        {"SaleInvoice", {region::sale, table::saleInvoice}},
        {"Arrival", {region::arrival, table::arrivalHeader}},
        {"ArrivalDetail", {region::arrival, table::arrivalDetail, "headerId"}},
        {"ArrivalInvoice", {region::arrival, table::arrivalInvoice}},
        {"AiPurchaseInvoice", {region::aiInvoice, table::aiPurchaseInvoice}},
        {"StockMovement", {region::movement, table::movementHeader, {}, "lines", table::movementDetail}},
        {"Lot", {region::stock, table::lot}},
        {"WasteDeclaration", {region::waste, table::wasteDeclaration}},
        {"WasteDeclarationDetail", {region::waste, table::wasteDeclarationDetail, "declarationId"}},
        {"Stock", {region::stock, table::stock}},
        {"Warehouse", {region::stock, table::warehouse}},
        {"Product", {region::product, table::product}},
        {"ProductAttributeModel", {region::product, table::productAttributeModel}},
        {"EuNomenclature", {region::product, table::euNomenclature}},
        {"Customer", {region::customer, table::customer}},
        {"CustomerPayment", {region::customer, table::customerPayment}},
        {"Supplier", {region::supplier, table::supplier}},
        {"SupplierAttributeModel", {region::supplier, table::supplierAttributeModel}},
        {"Tariff", {region::tariff, table::tariff}},
        {"TariffProduct", {region::tariff, table::tariffProduct, "tariffId"}},
        {"TariffConditionalPrice", {region::tariff, table::conditionalPrice}},
        {"TariffBase", {region::tariff, table::baseTariff}},
        {"User", {region::user, table::user}},
        {"UserProfile", {region::user, table::profile}},
        {"Right", {region::user, table::right}},
        {"RepresentativeDelegation", {region::delegation, table::delegation}},
        {"CompanyInfo", {region::general, table::companyInfo}},
        {"MailSetting", {region::general, table::mail}},
        {"DocumentMail", {region::general, table::document}},
        {"Configuration", {region::configuration, table::setting}},
        {"Language", {region::configuration, table::language}},
        {"CRMConfiguration", {region::configuration, table::crmConfiguration}},
        {"ValueItem", {region::valueList, table::valueItem}},
        {"Unit", {region::configuration, table::unit}},
        {"PaymentCondition", {region::configuration, table::paymentCondition}},
        {"RemainderType", {region::configuration, table::remainderType}},
        {"ImportTask", {region::configuration, table::importTask}},
        {"RemoteVolume", {region::configuration, table::remoteVolume}},
        {"Module", {region::module, table::module}},
        {"Tax", {region::tax, table::tax}},
        {"TaxUnit", {region::tax, table::taxUnit}},
        {"TaxThirdPartyAppliance", {region::tax, table::taxThirdPartyAppliance}},
        {"TaxProductAppliance", {region::tax, table::taxProductAppliance}},
        {"TaxRate", {region::tax, table::taxEntry}},
        {"TaxCustomerProfile", {region::tax, table::taxCustomerProfile}},
        {"TaxSupplierProfile", {region::tax, table::taxSupplierProfile}},
        {"TaxProductProfile", {region::tax, table::taxProductProfile}},
        {"VatRate", {region::tax, table::vatRate}},
        {"DepositProduct", {region::deposit, table::depositProduct}},
        {"DepositPrice", {region::deposit, table::depositPrice}},
        // A supplier's reference is told in its deposit item's history.
        {"DepositSupplierReference", {region::deposit, table::depositProduct}},
        {"DeliveryRound", {region::delivery, table::deliveryRound}},
        {"Vehicle", {region::delivery, table::vehicle}},
        {"Cost", {region::cost, table::cost}},
        {"CostScope", {region::cost, table::costScope, "costId"}},
        {"CostUnit", {region::cost, table::costUnit}},
        {"SupplyStatus", {region::provisioning, table::supplyStatus}},
        {"ProvisioningTracking", {region::provisioning, table::provisioningTracking}},
        {"ProvisioningUserTeam", {region::provisioning, table::provisioningUserTeam}},
        {"ProvisioningSupplierTeam", {region::provisioning, table::provisioningSupplierTeam}},
        {"AccountingExport", {region::accounting, table::accountingExport}},
        {"VatLineAccountingBreakdown", {region::accounting, table::vatLineBreakdown}},
        {"TaxExtendedAccountingBreakdown", {region::accounting, table::taxExtendedBreakdown}},
        {"Intrastat", {region::accounting, table::intrastat}},
        {"StoredFile", {region::file, table::storedFile}},
        {"ManufacturingProduction",
         {region::manufacturing,
          table::manufacturingProduction,
          {},
          "inputs",
          table::manufacturingInput,
          "outputs",
          table::manufacturingOutput}},
        {"ManufacturingBom", {region::manufacturing, table::manufacturingBom}},
        {"DRMDeclaration", {region::drm, table::drmDeclaration, {}, "lines", table::drmLine}},
    };
    // The map lives until the program ends, so callers may keep references to its rows.
    return scopes;
}

} // namespace

// Tries the schema's own names first and the table second, so a schema that carries both names is
// never looked up, even if a row has its name.
std::optional<Scope> scopeOf(const CollectionSchema &schema)
{
    // Both names are needed: a schema with a region but no table falls through to the lookup. A
    // scope made here has no owner and no lines fields, so its changes are told as those of plain
    // rows.
    if (!schema.auditRegion.empty() && !schema.auditTable.empty())
        return Scope{schema.auditRegion, schema.auditTable};
    const auto &scopes = vocabularyScopes();
    const auto found = scopes.find(schema.name);
    // Not an error here: the caller decides what an unlisted collection means.
    if (found == scopes.end())
        return std::nullopt;
    const Names &names = found->second;
    // In the order of Scope's members, which is the order of Names too; a member added to one has
    // to be added to the other and here.
    return Scope{std::string(names.region),
                 std::string(names.table),
                 std::string(names.ownerField),
                 std::string(names.linesField),
                 std::string(names.linesTable),
                 std::string(names.otherLinesField),
                 std::string(names.otherLinesTable)};
}

} // namespace zavo::server::audit
