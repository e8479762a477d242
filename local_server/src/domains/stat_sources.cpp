/*
 * Turns the field paths of a statistics query into read plans, then reads the stored JSON
 * documents by them. A constant description of each table says which collection holds it, which
 * stored keys its fields have and which links lead to other tables. planField checks a path
 * against the catalogue and walks those links into a ColumnPlan; planDate, planDocumentType and
 * planCreditNoteType do the same for a row's date and document type. readColumns takes the plans,
 * loads each table involved and joins the rows in memory by id. A plan with an empty key passes
 * through and gives a column of nulls.
 */
#include "domains/stat_sources.h"

#include "domains/document_json.h"
#include "domains/stat_computed.h"
#include "server_state.h"

#include <zavo_shared/stat_catalogue.h>

#include <cmath>
#include <set>
#include <unordered_map>

namespace zavo::server::stat {

namespace catalogue = zavo::shared::stat;

namespace {

// Marks a plan key whose values computedColumns works out. Stored keys are written with a leading
// "$.", so the first character is enough for readTable to tell the two kinds apart.
constexpr const char *kComputedMark = "#";

// One hop to another table: the value under `key` is looked up among the row ids of `table`. With
// an empty key the document's own id is looked up instead, which is how a nested line reaches the
// document that holds it.
struct Link
{
    std::string key; // stored key holding the linked row's id; "" for the enclosing document
    std::string table;
};

// A field read on a row the table links to: the links walked, then the
// field of the table they lead to.
struct Derived
{
    std::vector<std::string> links;
    std::string field;
};

// Tells how one catalogue table is found in the stored documents. The entries are positional
// lists, so a new member belongs at the end with a default, as `snapshot` and `flags` are, or the
// values of the entries shift. resolveKey tries the computed fields, then `derived`, then
// `differences`, then `keys`, and stops at the first that has the field.
struct TableSpec
{
    // When empty, readTable returns no rows, so a link leading here finds nothing and its columns
    // read as null.
    std::string collection;                 // "" when this server keeps no such rows
    std::string nestedList;                 // rows are the items of this list of each document
    std::map<std::string, std::string> keys; // field -> stored key, where not its camelCase
    // A link may share its name with a field: `warehouse` before a dot is a link, at the end of a
    // path it is a field.
    std::map<std::string, Link> links;       // the catalogue's joins and the server's own
    std::map<std::string, Derived> derived;  // fields read on a linked row
    // Fields that are a stored key less others (counted less expected, a
    // total less its VAT and deposits).
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> differences;
    std::string dateLink; // the link leading to the table holding the date; "" for itself
    // Needed even with a `dateLink`, and then it must repeat the linked table's key: planField
    // takes an empty one as no date, and planDate reads this one on the linked table. `sal_detail`
    // and `sal_header` both give "deliveryDate".
    std::string dateKey;  // stored key of the date; "" when the table has none
    // Where the document type is read (a credit note's amounts count
    // against the others); none for tables that store their sign.
    std::optional<Derived> documentType;
    // Rows are the object under this key of each document (an ordered
    // snapshot of a line), under the document's id; a document without it is no row.
    std::string snapshot{};
    // Holds catalogue names, not stored keys: planField looks for `batch_management`, not
    // "batchManagement".
    std::set<std::string> flags{}; // fields stored as booleans
};

// Sets the last member so that an entry's positional list need not spell out `snapshot` before it.
TableSpec withFlags(TableSpec spec, std::set<std::string> flags)
{
    spec.flags = std::move(flags);
    return spec;
}

// A document's total excluding tax, as its list and its invoice bill it:
// its total less its VAT and its deposits (its fees included, returnable
// packaging being no sale).
const std::map<std::string, std::pair<std::string, std::vector<std::string>>> kBilledExcludingTax{
    {"total_excl_tax", {"totalAmount", {"totalAmountVat", "totalAmountDeposit"}}}};

const std::map<std::string, Link> kLineLinks{{"lot", {"lotId", "stk_lot"}},
                                             {"product", {"productId", "prd_product"}},
                                             {"warehouse", {"warehouseId", "stk_warehouse"}}};

// The product's value lists and units, read by the tables that name a product.
const std::map<std::string, Link> kProductLinks{
    {"category", {"categoryId", "prd_category"}},
    {"family", {"familyId", "prd_family"}},
    {"sub_family", {"subFamilyId", "prd_sub_family"}},
    {"brand", {"brandId", "prd_brand"}},
    {"workshop", {"workshopId", "prd_workshop"}},
    {"origin", {"originId", "prd_origin"}},
    {"vat_appliance", {"vatApplianceId", "vat_product_appliance"}},
    {"tax_profile", {"taxProfileId", "tax_product_profile"}},
    {"accounting_charge", {"accountingChargeId", "prd_accounting_charge"}},
    {"tariff_segment", {"tariffSegmentId", "prd_tariff_segment"}},
    {"sell_unit", {"defaultSellUnitId", "gen_unit"}},
    {"buy_unit", {"defaultBuyUnitId", "gen_unit"}},
    {"order_unit", {"defaultOrderUnitId", "gen_unit"}},
    {"default_supplier", {"defaultSupplierId", "sup_supplier"}},
    {"default_warehouse", {"defaultWarehouseId", "stk_warehouse"}}};

// Map insertion skips names already present, so on a duplicate the table's own link wins over the
// shared one.
std::map<std::string, Link> withLinks(std::map<std::string, Link> links,
                                      const std::map<std::string, Link> &more)
{
    links.insert(more.begin(), more.end());
    return links;
}

// The product classifications by name, through the row's product when
// `through` names the link to it.
std::map<std::string, Derived> productNames(const std::vector<std::string> &through,
                                            const std::vector<std::string> &fields)
{
    // With `through` {"product"} and the field "category", the entry walks product, then category,
    // and reads `name`. Each field given must therefore also be the name of a link on the table
    // reached, or the walk fails and the column reads as null.
    std::map<std::string, Derived> derived;
    for (const std::string &field : fields) {
        std::vector<std::string> links = through;
        links.push_back(field);
        derived[field] = {links, "name"};
    }
    return derived;
}

// Merges like withLinks: an entry of `derived` wins over one of the same name in `more`.
std::map<std::string, Derived> withDerived(std::map<std::string, Derived> derived,
                                           const std::map<std::string, Derived> &more)
{
    derived.insert(more.begin(), more.end());
    return derived;
}

// Value lists share one collection and readTable does not filter by list, so loading `prd_brand`
// loads all the ValueItem documents. The id held by the linking row picks the right item.
TableSpec valueList()
{
    return {"ValueItem", "", {}, {}, {}, {}, "", "", std::nullopt};
}

TableSpec productionLines(const char *list, std::map<std::string, std::string> keys)
{
    // Insertion leaves existing names alone, so a key given by the caller wins over these common
    // ones.
    keys.insert({{"qty_box_planned", "boxPlanned"},
                 {"qty_box_actual", "boxActual"},
                 {"qty_unit_planned", "unitPlanned"},
                 {"qty_unit_actual", "unitActual"},
                 {"qty_weight_planned", "weightPlanned"},
                 {"qty_weight_actual", "weightActual"}});
    // The `production_code` of a line is read on its document: the empty link key leads to
    // `mfg_production`, whose own entry maps the same name to "production", so the key read is
    // "$.production".
    return {"ManufacturingProduction",
            list,
            std::move(keys),
            {{"manufacturing_production", {"", "mfg_production"}},
             {"warehouse", {"warehouseId", "stk_warehouse"}},
             {"product", {"productId", "prd_product"}},
             {"resource", {"resourceId", "mfg_resource"}}},
            {{"production_code", {{"manufacturing_production"}, "production_code"}},
             {"status", {{"manufacturing_production"}, "status"}},
             {"product_code", {{"product"}, "code"}},
             {"warehouse", {{"warehouse"}, "name"}},
             {"resource", {{"resource"}, "name"}}},
            {},
            "manufacturing_production",
            "plannedDate",
            std::nullopt};
}

// What a line ordered: the order snapshot its line keeps, read through
// the line (its sign is the line's document's). The unit is the product's.
TableSpec orderedLines(const char *collection, const char *unit, const char *amountKey)
{
    // Link keys are read inside the snapshot too, so the product comes from
    // "$.orderDetail.productId" and not from the line's own "$.productId".
    TableSpec spec{collection,
                   "",
                   {{"total_excl_tax", amountKey}},
                   {{"product", {"productId", "prd_product"}},
                    {"lot", {"lotId", "stk_lot"}},
                    {"warehouse", {"warehouseId", "stk_warehouse"}}},
                   {{unit, {{"product", unit}, "code"}}},
                   {},
                   "",
                   "",
                   std::nullopt};
    // A snapshot row carries its document's id, so the `id` link of `sal_detail` and `arr_detail`
    // leads from a line to its own order. A line without the snapshot has no row there, and the
    // linked columns read as null.
    spec.snapshot = "orderDetail";
    return spec;
}

// Built on the first call and constant afterwards. It copies the maps above, so it must not be
// called while static objects of other files are still being initialised. Link and field names
// have to match the catalogue's, since planField checks a path there before walking these entries.
const std::map<std::string, TableSpec> &tables()
{
    // For documents that hold their own type: there is no link to walk and the key is "$.type".
    static const Derived ownType{{}, "type"};
    // Only the exceptions to camelCase are listed as keys: `delivery_zipcode` would become
    // "deliveryZipcode", while the document has "deliveryZipCode".
    static const std::map<std::string, TableSpec> specs{
        {"sal_header",
         {"Sale", "",
          {{"order_status", "status"}, {"order_ref", "orderReference"}, {"order_date", "createDate"},
           {"contact_mobile", "contactMobilePhone"}, {"delivery_zipcode", "deliveryZipCode"}, {"delivery_round", "deliveryRoundName"},
           {"segment", "segmentName"}, {"billing_segment", "billingSegmentName"},
           {"representative", "representativeName"}, {"invoiced", "invoiceId"},
           // The invoice goes to the customer's address the document keeps.
           {"billing_name", "customerCompanyName"}, {"billing_address1", "customerAddress1"},
           {"billing_address2", "customerAddress2"}, {"billing_address3", "customerAddress3"},
           {"billing_zipcode", "customerZipCode"}, {"billing_city", "customerCity"},
           {"billing_country_name", "customerCountryName"},
           {"billing_country_code", "customerCountryCode"}, {"total_incl_tax", "totalAmount"}},
          {{"invoice", {"invoiceId", "sal_invoice"}}},
          {{"invoice_date", {{"invoice"}, "invoice_date"}}},
          kBilledExcludingTax,
          "", "deliveryDate", ownType}},
        {"sal_detail",
         {"SaleDetail", "",
          {{"state", "status"}, {"total_excl_tax", "amountExcludingTax"},
           {"is_order", "orderDetail"}, {"is_quote", "quoteDetail"}},
          withLinks({{"header", {"headerId", "sal_header"}},
                     {"sal_order_detail", {"id", "sal_order_detail"}}},
                    kLineLinks),
          {{"sell_unit", {{"product", "sell_unit"}, "code"}}},
          {},
          "header", "deliveryDate", Derived{{"header"}, "type"}}},
        {"sal_order_detail", orderedLines("SaleDetail", "sell_unit", "amountExcludingTax")},
        {"sal_invoice",
         {"SaleInvoice", "",
          {{"invoice_type", "type"}, {"payment_condition", "paymentConditionName"},
           {"customer", "customerCompanyName"}, {"customer_country", "customerCountryName"},
           {"customer_city", "customerCity"}, {"delivery_country", "deliveryCountryName"},
           {"total_incl_tax", "amount"}, {"total_vat", "vatAmount"}},
          {}, {},
          // The returnable packaging an invoice bills is no sale: its amount
          // excluding tax is the goods', as the revenue figures count it.
          {{"total_excl_tax", {"amountExcludingTax", {"amountDeposit"}}}},
          "", "invoiceDate", ownType}},
        {"sal_invoice_detail",
         {"SaleInvoice", "details",
          {{"product", "label1"}, {"lot", "lotCode"}, {"warehouse", "warehouseName"},
           {"total_excl_tax", "amountExcludingTax"}},
          {{"invoice", {"", "sal_invoice"}}},
          {}, {},
          "invoice", "invoiceDate", Derived{{"invoice"}, "type"}}},
        {"arr_header",
         {"Arrival", "",
          {{"arrival_status", "status"}, {"invoiced", "invoiceId"}, {"supplier", "supplierCompanyName"},
           {"supplier_country", "supplierCountryName"}, {"delivery_country", "deliveryCountryName"},
           {"delivery_round", "deliveryRoundName"}, {"order_ref", "orderReference"},
           {"total_incl_tax", "totalAmount"},
           {"total_vat", "totalAmountVat"}, {"total_taxes", "totalAmountTaxes"},
           {"total_fees", "totalAmountFees"}, {"total_charges", "totalAmountCharges"},
           {"total_deposit", "totalAmountDeposit"}},
          {{"supplier", {"supplierId", "sup_supplier"}}},
          {{"supplier_family", {{"supplier", "family"}, "name"}}},
          kBilledExcludingTax,
          "", "deliveryDate", ownType}},
        // Supplier invoices store their amounts signed: a credit is negative.
        {"arr_invoice",
         {"ArrivalInvoice", "",
          {{"payment_condition", "paymentConditionName"}, {"supplier_name", "supplierCompanyName"},
           {"amount_ht", "amountExcludingTax"}, {"amount_vat", "vatAmount"}, {"amount_ttc", "amount"}},
          {}, {}, {},
          "", "invoiceDate", std::nullopt}},
        {"arr_detail",
         {"ArrivalDetail", "",
          {{"state", "status"}, {"total_excl_tax", "amountExcludingVat"},
           {"is_order", "orderDetail"}, {"is_quote", "quoteDetail"}},
          withLinks({{"header", {"headerId", "arr_header"}},
                     {"arr_order_detail", {"id", "arr_order_detail"}}},
                    kLineLinks),
          {{"buy_unit", {{"product", "buy_unit"}, "code"}}},
          {},
          "header", "deliveryDate", Derived{{"header"}, "type"}}},
        {"arr_order_detail", orderedLines("ArrivalDetail", "buy_unit", "amountExcludingVat")},
        {"stk_stock",
         {"Stock", "", {{"lot", "lotCode"}}, kLineLinks,
          withDerived({{"product", {{"product"}, "label1"}}, {"warehouse", {{"warehouse"}, "name"}}},
                      productNames({"product"}, {"category", "family", "sub_family"})),
          {}, "", "", std::nullopt}},
        {"stk_lot",
         {"Lot", "",
          {{"lot_code", "lotCode"}, {"lot_state", "state"}, {"supplier_name", "supplierCompanyName"}},
          {{"product", {"productId", "prd_product"}}},
          withDerived({{"product", {{"product"}, "label1"}}},
                      productNames({"product"}, {"category", "family", "sub_family", "brand", "origin",
                                                 "workshop", "tariff_segment"})),
          {}, "", "createDate", std::nullopt}},
        {"inv_detail",
         {"InventoryDetail", "",
          {{"qty_box", "box"}, {"qty_unit", "unit"}, {"qty_weight", "weight"}, {"buy_unit", "buyUnitCode"}},
          withLinks({{"header", {"inventoryId", "inv_header"}},
                     {"category", {"categoryId", "prd_category"}},
                     {"family", {"familyId", "prd_family"}},
                     {"sub_family", {"subFamilyId", "prd_sub_family"}}},
                    kLineLinks),
          withDerived({{"lot_code", {{"lot"}, "lot_code"}},
                       {"inventory_status", {{"header"}, "status"}},
                       {"warehouse", {{"warehouse"}, "name"}}},
                      productNames({}, {"category", "family", "sub_family"})),
          {{"gap_box", {"box", {"theoreticalBox"}}},
           {"gap_unit", {"unit", {"theoreticalUnit"}}},
           {"gap_weight", {"weight", {"theoreticalWeight"}}}},
          "header", "date", std::nullopt}},
        {"inv_header", {"InventoryHeader", "", {}, {}, {}, {}, "", "date", std::nullopt}},
        {"cus_customer",
         {"Customer", "", {{"customer_code", "code"}, {"invoice_max_balance", "invoiceAccountingMaxBalance"}},
          {{"representative", {"representativeId", "usr_user"}},
           {"tariff", {"tariffId", "tar_tariff"}},
           {"tariff_segment", {"tariffSegmentId", "cus_tariff_segment"}},
           {"family", {"familyId", "cus_family"}},
           {"subfamily", {"subFamilyId", "cus_sub_family"}},
           {"country", {"countryId", "gen_country"}}},
          {{"country_name", {{"country"}, "name"}}, {"country_code", {{"country"}, "code"}}},
          {}, "", "", std::nullopt}},
        {"sup_supplier",
         {"Supplier", "", {{"supplier_code", "code"}},
          {{"family", {"familyId", "sup_family"}},
           {"subfamily", {"subFamilyId", "sup_sub_family"}},
           {"country", {"countryId", "gen_country"}}},
          {{"country_name", {{"country"}, "name"}}, {"country_code", {{"country"}, "code"}}},
          {}, "", "", std::nullopt}},
        {"prd_product",
         withFlags({"Product", "", {}, kProductLinks,
          withDerived({{"sell_unit", {{"sell_unit"}, "code"}},
                       {"buy_unit", {{"buy_unit"}, "code"}},
                       {"order_unit", {{"order_unit"}, "code"}},
                       {"default_supplier", {{"default_supplier"}, "company_name"}},
                       {"default_warehouse", {{"default_warehouse"}, "name"}}},
                      productNames({}, {"category", "family", "sub_family", "origin", "brand",
                                        "workshop", "vat_appliance", "tax_profile",
                                        "accounting_charge", "tariff_segment"})),
          {}, "", "", std::nullopt},
          {"sellable", "buyable", "batch_management"})},
        {"mfg_production",
         {"ManufacturingProduction", "", {{"production_code", "production"}},
          {{"bom", {"manufacturingBomId", "mfg_bom"}}},
          {{"bom", {{"bom"}, "name"}}},
          {}, "", "plannedDate", std::nullopt}},
        {"mfg_production_input", productionLines("inputs", {})},
        {"mfg_production_output",
         productionLines("outputs", {{"cost_alloc_pct", "costAllocationPercent"}})},
        {"mfg_bom", {"ManufacturingBom", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"mfg_resource", valueList()},
        {"gen_unit", {"Unit", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"gen_country", valueList()},
        {"stk_warehouse", {"Warehouse", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"usr_user", {"User", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"prd_category", valueList()},
        {"prd_family", valueList()},
        {"prd_sub_family", valueList()},
        {"prd_brand", valueList()},
        {"prd_workshop", valueList()},
        {"prd_origin", valueList()},
        {"vat_product_appliance", valueList()},
        {"tax_product_profile", {"TaxProductProfile", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"prd_accounting_charge", valueList()},
        {"prd_tariff_segment", valueList()},
        {"tar_tariff", {"Tariff", "", {}, {}, {}, {}, "", "", std::nullopt}},
        {"cus_family", valueList()},
        {"cus_sub_family", valueList()},
        {"cus_tariff_segment", valueList()},
        {"sup_family", valueList()},
        {"sup_sub_family", valueList()},
    };
    return specs;
}

// A table without an entry gets an empty specification, not an error: no links, no date and no
// rows. `none` is static because a reference to it is returned.
const TableSpec &specOf(const std::string &table)
{
    static const TableSpec none;
    const auto it = tables().find(table);
    return it == tables().end() ? none : it->second;
}

ApiError refused(const std::string &english, const std::string &french)
{
    return ApiError(400, "INVALID_REQUEST", english, french);
}

// Gives the default stored name of a field: an underscore is dropped and the letter after it
// raised, so `credit_note_type` gives "creditNoteType". Only a to z are raised; a digit after an
// underscore stays as it is.
std::string camelCase(const std::string &field)
{
    std::string out;
    bool upper = false;
    for (char c : field) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        upper = false;
    }
    return out;
}

// Keeps empty parts: "header.status" gives {"header", "status"}, "header." gives {"header", ""}
// and "" gives {""}. The result has at least one name, which planField relies on when it takes
// `back()`.
std::vector<std::string> splitPath(const std::string &path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        // When no dot follows, npos as the length takes the rest of the text.
        names.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos)
            return names;
        start = dot + 1;
    }
}

// A raw row may show whatever can be grouped by or measured, so Use::Raw accepts either list.
bool offered(const std::string &table, const std::string &field, Use use)
{
    const bool dimension = catalogue::listed(catalogue::dimensions(), table, field)
                           || catalogue::listed(catalogue::templateDimensions(), table, field);
    const bool measure = catalogue::listed(catalogue::measures(), table, field);
    switch (use) {
    case Use::Dimension:
        return dimension;
    case Use::Measure:
        return measure;
    case Use::Raw:
        return dimension || measure;
    }
    return false;
}

// Chosen by the field name alone, whatever the table. The date buckets are not stored: planField
// reads the table's date for them, and the shape carries which bucket was asked for.
Shape shapeOf(const std::string &field)
{
    static const std::map<std::string, Shape> buckets{{"date_day", Shape::Day},
                                                      {"date_week", Shape::Week},
                                                      {"date_month", Shape::Month},
                                                      {"date_semester", Shape::Semester},
                                                      {"date_year", Shape::Year},
                                                      {"is_order", Shape::Present},
                                                      {"invoiced", Shape::Present},
                                                      {"is_quote", Shape::Present}};
    const auto it = buckets.find(field);
    return it == buckets.end() ? Shape::Plain : it->second;
}

// Appends the links of `names` from `table` to the plan; false when this
// server has no such link (its values then read as null).
bool walkLinks(ColumnPlan &plan, std::string table, const std::vector<std::string> &names)
{
    // Each name is looked up in the table the previous one led to. `table` is a copy, so a caller
    // may pass `plan.table`, and a second call goes on where the first ended. After a failure the
    // steps already added stay in the plan; the caller must clear them, drop the plan or leave its
    // key empty.
    for (const std::string &name : names) {
        const auto &links = specOf(table).links;
        const auto it = links.find(name);
        if (it == links.end())
            return false;
        // From `sal_detail`, the names {"product", "sell_unit"} give two steps: "productId" to
        // `prd_product`, then "defaultSellUnitId" to `gen_unit`.
        plan.steps.push_back({table, it->second.key, it->second.table});
        table = it->second.table;
    }
    // Moved only after the whole walk succeeded. With no names it is simply the starting table.
    plan.table = table;
    return true;
}

// `order_status` on `sal_header` has an entry and gives "$.status"; a field without one, such as
// `credit_note_type`, gives "$.creditNoteType".
std::string storedKey(const std::string &table, const std::string &field)
{
    const auto &keys = specOf(table).keys;
    const auto it = keys.find(field);
    return "$." + (it == keys.end() ? camelCase(field) : it->second);
}

// The stored key of `field` on the plan's end table, following the links of
// a field read on a linked row; false when a link is missing here. A field
// worked out from the documents reads under its own name, marked "#".
bool resolveKey(ColumnPlan &plan, const std::string &field)
{
    // Checked first, so a computed field wins over an entry of the same name in the table's
    // specification.
    if (isComputedField(plan.table, field)) {
        plan.key = kComputedMark + field;
        return true;
    }
    const TableSpec &spec = specOf(plan.table);
    // The walk moves `plan.table`, and the field is then resolved afresh there, where it may have
    // its own rename, links or computation. `supplier_family` on `arr_header` goes through
    // supplier and family to `sup_family` and ends as "$.name".
    if (const auto derived = spec.derived.find(field); derived != spec.derived.end()) {
        if (!walkLinks(plan, plan.table, derived->second.links))
            return false;
        return resolveKey(plan, derived->second.field);
    }
    // Only the keys are noted here; readColumns does the subtraction. `total_excl_tax` on
    // `sal_header` gives "$.totalAmount" less "$.totalAmountVat" and "$.totalAmountDeposit".
    if (const auto difference = spec.differences.find(field); difference != spec.differences.end()) {
        plan.key = "$." + difference->second.first;
        for (const std::string &minus : difference->second.second)
            plan.minusKeys.push_back("$." + minus);
        return true;
    }
    plan.key = storedKey(plan.table, field);
    return true;
}

} // namespace

void requireSource(const std::string &source)
{
    if (!catalogue::isSourceTable(source))
        throw refused("The table \"" + source + "\" is not offered for statistics.",
                      "La table \"" + source + "\" n'est pas proposée pour les statistiques.");
}

// Has two outcomes for a path that cannot be read: one the catalogue does not offer throws, while
// one that is offered but has no link in the stored documents returns a plan with an empty key,
// whose column is null.
ColumnPlan planField(const std::string &source, const std::string &path, Use use)
{
    std::vector<std::string> names = splitPath(path);
    // The last name is the field and those before it are links: "lot.product.brand" gives the
    // field `brand` and the links lot and product. The field is copied because pop_back destroys
    // the original.
    const std::string field = names.back();
    names.pop_back();
    // The catalogue is asked for a join by its whole dotted prefix, so the link names are put
    // together again, here "lot.product".
    std::string prefix;
    for (const std::string &name : names)
        prefix += (prefix.empty() ? "" : ".") + name;
    const std::string table = prefix.empty() ? source
                                             : std::string(catalogue::joinTarget(source, prefix));
    // An empty field used as a measure counts rows. It reads nothing, so it skips the `offered`
    // check and returns an empty plan; as a dimension or raw field it still has to pass that
    // check.
    const bool rowCount = use == Use::Measure && field.empty();
    if (table.empty() || (!rowCount && !offered(table, field, use)))
        throw refused("The field \"" + path + "\" is not offered for the table \"" + source + "\".",
                      "Le champ \"" + path + "\" n'est pas proposé pour la table \"" + source
                          + "\".");
    ColumnPlan plan;
    if (rowCount)
        return plan;
    plan.shape = shapeOf(field);
    if (!walkLinks(plan, source, names)) {
        // Drops the steps walked before the missing link, so the plan does not stop halfway on
        // another table.
        plan.steps.clear();
        plan.table.clear();
        return plan;
    }
    // These shapes read the field itself; the others that shapeOf returns are buckets of the
    // table's date.
    if (plan.shape == Shape::Plain || plan.shape == Shape::Present) {
        if (!resolveKey(plan, field)) {
            plan.steps.clear();
            plan.table.clear();
            // Looked up on the end table after the walk, so a product's flag is recognised through
            // a link too. json_extract gives a JSON boolean as 1 or 0, so the value alone would
            // not tell it from a number.
            plan.key.clear();
        } else if (specOf(plan.table).flags.count(field)) {
            plan.shape = Shape::Flag;
        }
        return plan;
    }
    // This reference stays valid while walkLinks moves `plan.table`, because the specifications
    // live in a static map.
    const TableSpec &spec = specOf(plan.table);
    if (spec.dateKey.empty())
        return plan;
    // `date_month` on `sal_detail` adds the step to `sal_header` and reads "$.deliveryDate" there.
    // If the link is missing, the key is still empty and the column reads as null.
    if (!spec.dateLink.empty() && !walkLinks(plan, plan.table, {spec.dateLink}))
        return plan;
    plan.key = "$." + specOf(plan.table).dateKey;
    return plan;
}

// Returns no value, and raises no error, for a table without a date, such as `stk_stock`.
std::optional<ColumnPlan> planDate(const std::string &source)
{
    const TableSpec &spec = specOf(source);
    if (spec.dateKey.empty())
        return std::nullopt;
    ColumnPlan plan;
    plan.table = source;
    if (!spec.dateLink.empty() && !walkLinks(plan, source, {spec.dateLink}))
        return std::nullopt;
    plan.key = "$." + spec.dateKey;
    return plan;
}

// For `sal_invoice_detail` this steps to the enclosing invoice and reads its "$.type"; for
// `sal_invoice` there is no step. The key does not go through resolveKey, so `documentType` must
// give the stored name.
std::optional<ColumnPlan> planDocumentType(const std::string &source)
{
    const TableSpec &spec = specOf(source);
    if (!spec.documentType)
        return std::nullopt;
    ColumnPlan plan;
    plan.table = source;
    if (!walkLinks(plan, source, spec.documentType->links))
        return std::nullopt;
    plan.key = "$." + spec.documentType->field;
    return plan;
}

// Reuses the walk to the document that holds the type and replaces only what is read there, so
// both plans end on the same row.
std::optional<ColumnPlan> planCreditNoteType(const std::string &source)
{
    std::optional<ColumnPlan> plan = planDocumentType(source);
    if (plan && !resolveKey(*plan, "credit_note_type"))
        return std::nullopt;
    return plan;
}

namespace {

std::string lastField(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

} // namespace

// Judged by the last name only, so an amount reached through a link, such as "header.total_vat",
// counts like the table's own.
bool countsAgainstCredit(const std::string &path)
{
    // Margins are worked out with their sign (countedMargin), not deducted again.
    static const std::set<std::string> amounts{
        "total_incl_tax", "total_excl_tax", "total_vat", "total_taxes", "total_fees", "total_charges",
        "total_deposit", "amount_deposit", "amount_ht", "amount_vat", "amount_ttc"};
    return amounts.count(lastField(path)) > 0;
}

// Wider than countsAgainstCredit by the gross margin: that one is an amount, but deducting it for
// a credit note would apply the sign twice.
bool isAmount(const std::string &path)
{
    return countsAgainstCredit(path) || lastField(path) == "margin_gross_amount";
}

// With a dot in the path, the measures asked about are those of the joined table, not those of
// `source`.
bool isMeasure(const std::string &source, const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    const std::string table = dot == std::string::npos
                                  ? source
                                  : std::string(catalogue::joinTarget(source, path.substr(0, dot)));
    return catalogue::listed(catalogue::measures(), table, lastField(path));
}

bool countsGoods(const std::string &path)
{
    static const std::set<std::string> quantities{"box", "unit", "weight", "total_box", "total_piece",
                                                  "total_weight_net", "total_weight_gross"};
    return quantities.count(lastField(path)) > 0;
}

namespace {

using Values = std::vector<SqlValue>;

// A missing key and a JSON null both arrive as SQL NULL and stay null. Other values are taken as
// text whatever their stored type, and valueNumber reads numbers back from it.
SqlValue columnValue(const Row &row, int column)
{
    if (row.isNull(column))
        return nullptr;
    return row.text(column);
}

// Rows of a table with the given stored keys read, plus the row's own id and
// its document's id (the same for rows that are whole documents).
struct TableRows
{
    // The three vectors run in parallel: one index is the same row in each, and `byId` gives that
    // index for a row id.
    std::vector<long long> ids;
    std::vector<long long> parents;
    std::vector<Values> values;
    std::unordered_map<long long, std::size_t> byId;
};

// Loads the whole table. The values of each row follow the order of `keys`, which readColumns
// depends on because it keeps only positions.
TableRows readTable(ServerState &state, const std::string &table, const std::vector<std::string> &keys)
{
    TableRows out;
    const TableSpec &spec = specOf(table);
    if (spec.collection.empty())
        return out;
    std::vector<SqlValue> params;
    std::string sql;
    const bool nested = !spec.nestedList.empty();
    // The JSON paths are bound as parameters, so `params` must be filled in the order of the
    // placeholders: the keys, then the nested list, then the collection, then the snapshot.
    const std::string from = nested ? "json_extract(e.value, ?)" : "json_extract(d.body, ?)";
    // A snapshot's keys are read below it: "$.box" of the snapshot is "$.orderDetail.box".
    const std::string within = spec.snapshot.empty() ? "" : "." + spec.snapshot;
    // The document id and the row id take the first two columns, so the key at index i is read
    // from column i + 2.
    sql = nested ? "SELECT d.id, json_extract(e.value, '$.id')" : "SELECT d.id, d.id";
    std::vector<std::size_t> computedAt;
    std::vector<std::string> computedNames;
    for (const std::string &key : keys) {
        // rfind at position 0 tests for a leading mark. The NULL keeps the column's place so that
        // later keys do not shift, and as it has no placeholder it adds no parameter.
        if (key.rfind(kComputedMark, 0) == 0) {
            // The distance from the start of the vector is the key's index; this works because
            // `key` is a reference into `keys`, not a copy.
            computedAt.push_back(&key - keys.data());
            computedNames.push_back(key.substr(std::string(kComputedMark).size()));
            sql += ", NULL";
            continue;
        }
        sql += ", " + from;
        params.push_back(within.empty() ? key : "$" + within + key.substr(1));
    }
    // json_each gives a row for each item and none when the list is missing. `e.key` is the item's
    // position, so lines come out in their document's order.
    sql += nested ? " FROM documents d, json_each(d.body, ?) e WHERE d.collection = ? ORDER BY d.id, e.key"
                  : " FROM documents d WHERE d.collection = ?";
    if (nested)
        params.push_back("$." + spec.nestedList);
    params.push_back(spec.collection);
    if (!nested) {
        if (!within.empty()) {
            // json_type gives 'null' for a JSON null and SQL NULL for a missing key, so both fail
            // this test.
            sql += " AND json_type(d.body, ?) = 'object'";
            params.push_back("$" + within);
        }
        sql += " ORDER BY d.id";
    }
    state.database.query(sql, params, [&](const Row &row) {
        Values values;
        values.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Numbers stay numbers: measures add them, dimensions print them.
            const int column = int(i) + 2;
            values.push_back(columnValue(row, column));
        }
        out.parents.push_back(row.integer(0));
        // A list item without an id of its own takes its document's id.
        out.ids.push_back(row.isNull(1) ? row.integer(0) : row.integer(1));
        // The index is taken before the values are pushed. If an id comes twice, emplace keeps the
        // first row for lookups, while every row stays in `values`.
        out.byId.emplace(out.ids.back(), out.values.size());
        out.values.push_back(std::move(values));
    });
    if (computedAt.empty())
        return out;
    // Runs after the query because the results are matched by row id. They are taken in the order
    // of `computedNames`, and a row without a result keeps its null.
    const auto computed = computedColumns(state, table, computedNames);
    for (std::size_t r = 0; r < out.ids.size(); ++r) {
        const auto row = computed.find(out.ids[r]);
        if (row != computed.end())
            for (std::size_t c = 0; c < computedAt.size(); ++c)
                out.values[r][computedAt[c]] = row->second[c];
    }
    return out;
}

} // namespace

// Returns one line per source row, in the order readTable gave them, with one value per plan. It
// first collects the keys each table must give, then loads each table once, then follows the links
// by id, so memory grows with the whole tables involved.
std::vector<std::vector<SqlValue>> readColumns(ServerState &state,
                                               const std::string &source,
                                               const std::vector<ColumnPlan> &columns)
{
    // The keys each table must give: end keys and link keys.
    std::map<std::string, std::vector<std::string>> keysOf;
    // Returns the key's position in its table's list and adds it when new, so columns sharing a
    // link read it once. Keys are only appended, so positions handed out earlier stay right.
    auto keyIndex = [&keysOf](const std::string &table, const std::string &key) {
        auto &keys = keysOf[table];
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return i;
        keys.push_back(key);
        return keys.size() - 1;
    };
    // Creates the source's entry even when no column reads a key from it, as when rows are only
    // counted; `loaded.at(source)` needs it.
    keysOf[source];
    struct Resolved
    {
        std::vector<std::pair<std::size_t, bool>> links; // key index, link to the parent
        std::size_t end = 0;
        std::vector<std::size_t> minus;
        bool readable = false;
    };
    std::vector<Resolved> resolved(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnPlan &plan = columns[c];
        if (plan.key.empty())
            continue;
        // A link to the enclosing document has no stored key to read: its 0 is a filler, and the
        // flag makes the walk use the parent id.
        for (const auto &step : plan.steps)
            resolved[c].links.push_back(
                {step.linkKey.empty() ? 0 : keyIndex(step.table, "$." + step.linkKey),
                 step.linkKey.empty()});
        resolved[c].end = keyIndex(plan.table, plan.key);
        for (const std::string &minus : plan.minusKeys)
            resolved[c].minus.push_back(keyIndex(plan.table, minus));
        resolved[c].readable = true;
    }
    std::map<std::string, TableRows> loaded;
    // A table that a walk lands on is registered through its next link key or the end key, so the
    // lookups below find it. This rests on no link leading to a nested table, whose hop to its
    // document registers no key.
    for (const auto &[table, keys] : keysOf)
        loaded.emplace(table, readTable(state, table, keys));

    const TableRows &rows = loaded.at(source);
    std::vector<std::vector<SqlValue>> out;
    out.reserve(rows.values.size());
    for (std::size_t r = 0; r < rows.values.size(); ++r) {
        // Starts as nulls, so an unreadable column or a broken link needs no further handling.
        std::vector<SqlValue> line(columns.size(), nullptr);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!resolved[c].readable)
                continue;
            const TableRows *at = &rows;
            std::size_t index = r;
            bool found = true;
            for (std::size_t s = 0; s < resolved[c].links.size() && found; ++s) {
                const auto [keyIndexOf, toParent] = resolved[c].links[s];
                long long nextId = 0;
                if (toParent) {
                    nextId = at->parents[index];
                } else {
                    // A null or empty link means there is no linked row. atoll reads the leading
                    // digits, and text without any gives 0, which is looked up like another id.
                    const SqlValue &link = at->values[index][keyIndexOf];
                    const auto *text = std::get_if<std::string>(&link);
                    found = text && !text->empty();
                    if (found)
                        nextId = std::atoll(text->c_str());
                }
                if (!found)
                    break;
                at = &loaded.at(columns[c].steps[s].nextTable);
                // An id without a row ends the walk and leaves the column null; the source row
                // itself is kept.
                const auto it = at->byId.find(nextId);
                found = it != at->byId.end();
                if (found)
                    index = it->second;
            }
            // Nulls count as 0 in a difference: a total of 120 with a VAT of 20 and no deposit
            // gives 100, and a row with none of the keys gives 0, not null.
            if (found && !resolved[c].minus.empty()) {
                // Stored figures have few decimals: their difference keeps no
                // binary noise (68.4, not 68.40000000000001).
                double value = valueNumber(at->values[index][resolved[c].end]);
                for (const std::size_t minus : resolved[c].minus)
                    value -= valueNumber(at->values[index][minus]);
                line[c] = roundTo(value, 6);
            } else if (found)
                line[c] = at->values[index][resolved[c].end];
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Null gives an empty text, the same as an empty stored text. A real number is printed through
// json because std::to_string would write 68.4 as 68.400000.
std::string valueText(const SqlValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return *text;
    if (const auto *integer = std::get_if<long long>(&value))
        return std::to_string(*integer);
    if (const auto *real = std::get_if<double>(&value))
        return json(*real).dump();
    return {};
}

// Text counts only when all of it is a finite number: "12.5" gives 12.5, while "12.5 kg", "nan",
// "1e999" and an empty text give 0. Null gives 0 as well, so sums can take it without a test.
double valueNumber(const SqlValue &value)
{
    if (const auto *integer = std::get_if<long long>(&value))
        return double(*integer);
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    if (const auto *text = std::get_if<std::string>(&value)) {
        char *end = nullptr;
        const double number = std::strtod(text->c_str(), &end);
        return end && *end == '\0' && !text->empty() && std::isfinite(number) ? number : 0;
    }
    return 0;
}

} // namespace zavo::server::stat
