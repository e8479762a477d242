/*
 * Answers, from fixed in-memory tables, whether a table, a join path or a field is known to the
 * statistics. Each table is a static built on the first call of its accessor and handed out by
 * const reference, so all callers read one copy. A dotted field path is checked in two steps:
 * joinTarget turns the source and the joins into a table, then listed looks the last name up among
 * that table's dimensions or measures. Names are compared letter for letter by linear scans, and
 * an unknown one comes back as false, null or an empty view.
 */
#pragma once

// The fields a user-built statistics widget may name, shared by the client
// (the field picker of the widget builder) and the local server (which
// answers only queries inside these tables): for each table its dimension
// fields (grouped or filtered by) and its measure fields (aggregated), in
// display order, and for each source table the join paths that lead from it
// to further tables. The first measure of every list is "", the row count.

#include <string_view>
#include <vector>

namespace zavo::shared::stat {

// One row of joins(). Source and path together are the key, since one path name can lead to
// different tables: "family" leads to prd_family from prd_product, to cus_family from cus_customer
// and to sup_family from sup_supplier.
struct JoinEntry
{
    std::string_view source; // the widget's source table
    // A path of two joins is a row in its own right and is not put together from shorter ones:
    // "lot.product" is found only because it is listed beside "lot".
    std::string_view path;   // one or more join names joined by "."
    std::string_view target; // the table the path leads to
};

// A table with its ordered field names. Dimensions, measures and template dimensions share this
// shape, which lets fieldsOf and listed take any of them as `catalogue`. The views own no text, so
// a row must be built from string literals or other storage that outlives it.
struct TableFields
{
    std::string_view table;
    std::vector<std::string_view> fields;
};

// The sixteen tables a widget may take as its source.
inline const std::vector<std::string_view> &sourceTables()
{
    // The language runs this initialisation once, even when several threads race to the first
    // call; afterwards the vector is only read, so no lock is needed. The other tables here work
    // the same way.
    static const std::vector<std::string_view> tables{
        "sal_header", "sal_invoice", "sal_detail", "sal_invoice_detail",
        "arr_header", "arr_invoice", "arr_detail", "stk_stock",
        "stk_lot", "inv_detail", "cus_customer", "sup_supplier",
        "prd_product", "mfg_production", "mfg_production_input", "mfg_production_output"};
    return tables;
}

// A source may have no row at all, as sal_header and stk_lot, and then only its own fields can be
// named. Two paths of one source may end at the same table: from sal_detail both "product" and
// "lot.product" lead to prd_product, so it is the path, not the target, that tells such columns
// apart.
inline const std::vector<JoinEntry> &joins()
{
    // The spelling of a path depends on its source: it is "sub_family" from prd_product but
    // "subfamily" from cus_customer and sup_supplier. The lookup is exact, so the one does not
    // stand for the other.
    static const std::vector<JoinEntry> entries{
        {"sal_detail", "header", "sal_header"},
        {"sal_detail", "sal_order_detail", "sal_order_detail"},
        {"sal_detail", "lot", "stk_lot"},
        {"sal_detail", "lot.product", "prd_product"},
        {"sal_detail", "warehouse", "stk_warehouse"},
        {"sal_detail", "product", "prd_product"},
        {"sal_invoice_detail", "invoice", "sal_invoice"},
        {"arr_detail", "header", "arr_header"},
        {"arr_detail", "arr_order_detail", "arr_order_detail"},
        {"arr_detail", "lot", "stk_lot"},
        {"arr_detail", "lot.product", "prd_product"},
        {"arr_detail", "warehouse", "stk_warehouse"},
        {"arr_detail", "product", "prd_product"},
        {"inv_detail", "header", "inv_header"},
        {"inv_detail", "warehouse", "stk_warehouse"},
        {"mfg_production_input", "manufacturing_production", "mfg_production"},
        {"mfg_production_input", "warehouse", "stk_warehouse"},
        {"mfg_production_output", "manufacturing_production", "mfg_production"},
        {"mfg_production_output", "warehouse", "stk_warehouse"},
        {"prd_product", "category", "prd_category"},
        {"prd_product", "family", "prd_family"},
        {"prd_product", "sub_family", "prd_sub_family"},
        {"prd_product", "brand", "prd_brand"},
        {"prd_product", "workshop", "prd_workshop"},
        {"prd_product", "origin", "prd_origin"},
        {"prd_product", "sell_unit", "gen_unit"},
        {"prd_product", "buy_unit", "gen_unit"},
        {"prd_product", "order_unit", "gen_unit"},
        {"prd_product", "vat_appliance", "vat_product_appliance"},
        {"prd_product", "tax_profile", "tax_product_profile"},
        {"prd_product", "accounting_charge", "prd_accounting_charge"},
        {"prd_product", "tariff_segment", "prd_tariff_segment"},
        {"prd_product", "default_supplier", "sup_supplier"},
        {"prd_product", "default_warehouse", "stk_warehouse"},
        {"cus_customer", "tariff", "tar_tariff"},
        {"cus_customer", "representative", "usr_user"},
        {"cus_customer", "tariff_segment", "cus_tariff_segment"},
        {"cus_customer", "family", "cus_family"},
        {"cus_customer", "subfamily", "cus_sub_family"},
        {"sup_supplier", "family", "sup_family"},
        {"sup_supplier", "subfamily", "sup_sub_family"},
    };
    return entries;
}

// The date groupings, pasted in as the tail of a field list. There is no trailing comma, so the
// macro stands last inside the braces. It is undefined again after dimensions() to keep the name
// out of the files that include this header.
#define ZAVO_STAT_DATE_BUCKETS "date_day", "date_week", "date_month", "date_semester", "date_year"

// Tables reached only by a join, such as gen_unit or prd_brand, have lists here too, because the
// field after a join path is looked up under the path's target. A dimension may share its name
// with a join: on prd_product, "brand" is the product's own field, while "brand.name" goes through
// the join to prd_brand.
inline const std::vector<TableFields> &dimensions()
{
    static const std::vector<TableFields> tables{
        {"sal_header",
         {"header", "order_status", "order_ref", "order_date", "delivery_date", "invoice_date",
          "billing_name", "billing_address1", "billing_address2", "billing_address3",
          "billing_zipcode", "billing_city", "billing_country_name", "billing_country_code",
          "delivery_name", "delivery_address1", "delivery_address2", "delivery_address3",
          "delivery_zipcode", "delivery_city", "delivery_country_name", "delivery_country_code",
          "contact_lastname", "contact_firstname", "contact_phone", "contact_mobile",
          "contact_email", "delivery_instructions", "remark", "customer_company_name",
          "customer_code", "delivery_round_code", "delivery_round", "segment_code", "segment",
          "billing_segment_code", "billing_segment", ZAVO_STAT_DATE_BUCKETS}},
        {"sal_invoice",
         {"invoice_type", "payment_condition", "customer_code", "customer", "customer_country",
          "customer_city", "journal_code", "delivery_city", "delivery_country",
          ZAVO_STAT_DATE_BUCKETS}},
        {"sal_detail",
         {"product_code", "lot_code", "label1", "label2", "state", "sell_unit", "is_order",
          "is_quote", ZAVO_STAT_DATE_BUCKETS}},
        {"sal_order_detail", {"product_code", "lot_code", "label1", "label2", "sell_unit"}},
        {"sal_invoice_detail", {"product", "lot", "warehouse", ZAVO_STAT_DATE_BUCKETS}},
        {"arr_header",
         {"arrival_status", "type", "supplier_code", "supplier", "supplier_family",
          "supplier_country", "delivery_city", "delivery_country", "delivery_round", "invoiced",
          ZAVO_STAT_DATE_BUCKETS}},
        {"arr_invoice",
         {"payment_condition", "supplier_code", "supplier_name", "journal_code",
          ZAVO_STAT_DATE_BUCKETS}},
        {"arr_detail",
         {"product_code", "lot_code", "supplier_lot", "label1", "label2", "state", "buy_unit",
          "is_order", "is_quote", ZAVO_STAT_DATE_BUCKETS}},
        {"arr_order_detail", {"product_code", "lot_code", "label1", "label2", "buy_unit"}},
        {"stk_stock", {"product", "lot", "warehouse", "category", "family", "sub_family"}},
        {"stk_lot",
         {"product", "product_code", "lot_code", "lot_origin", "lot_state", "supplier_code",
          "supplier_name", "supplier_lot", "category", "family", "sub_family", "brand", "origin",
          "workshop", "tariff_segment", ZAVO_STAT_DATE_BUCKETS}},
        {"inv_detail",
         {"product_code", "lot_code", "inventory_status", "category", "family", "sub_family",
          "buy_unit", "warehouse", ZAVO_STAT_DATE_BUCKETS}},
        {"cus_customer",
         {"customer_code", "company_name", "commercial_name", "address1", "address2", "address3",
          "zipcode", "city", "country_name", "country_code"}},
        {"sup_supplier",
         {"supplier_code", "company_name", "address1", "address2", "address3", "zipcode", "city",
          "country_name", "country_code"}},
        {"prd_product",
         {"code", "label1", "label2", "internal_notes", "state", "sellable", "buyable",
          "batch_management", "duration_type", "category", "family", "sub_family", "origin",
          "brand", "workshop", "sell_unit", "buy_unit", "order_unit", "vat_appliance",
          "tax_profile", "accounting_charge", "tariff_segment", "default_supplier",
          "default_warehouse"}},
        {"gen_unit", {"code", "name", "base_unit"}},
        {"stk_warehouse", {"code", "name", "warehouse_type"}},
        {"usr_user", {"username", "firstname", "lastname"}},
        {"mfg_production", {"production_code", "status", "bom", ZAVO_STAT_DATE_BUCKETS}},
        {"mfg_production_input",
         {"production_code", "status", "line_type", "product_code", "warehouse", "resource",
          ZAVO_STAT_DATE_BUCKETS}},
        {"mfg_production_output",
         {"production_code", "status", "product_code", "warehouse", ZAVO_STAT_DATE_BUCKETS}},
        {"prd_category", {"code", "name"}},
        {"prd_family", {"code", "name"}},
        {"prd_sub_family", {"code", "name"}},
        {"prd_brand", {"code", "name"}},
        {"prd_workshop", {"code", "name"}},
        {"prd_origin", {"code", "name"}},
        {"vat_product_appliance", {"code", "name"}},
        {"tax_product_profile", {"code", "name"}},
        {"prd_accounting_charge", {"code", "name"}},
        {"prd_tariff_segment", {"code", "name"}},
        {"tar_tariff", {"code", "name"}},
        {"cus_family", {"code", "name"}},
        {"cus_sub_family", {"code", "name"}},
        {"cus_tariff_segment", {"code", "name"}},
        {"sup_family", {"code", "name"}},
        {"sup_sub_family", {"code", "name"}},
    };
    return tables;
}

#undef ZAVO_STAT_DATE_BUCKETS

// Whether a column, by the last name of its path ("lot.product.code" is
// "code"), is a dimension of some table: it holds names (a code, a postal
// code, a lot, a label), never figures, even when one reads "75001" or "2.5".
inline bool isDimensionPath(std::string_view path)
{
    // For "lot.product.code" the last dot leaves "code", which prd_product lists, so the answer is
    // true; "total_excl_tax" is in no dimension list and gives false. The empty path, the row
    // count, gives false as well, since no dimension has an empty name.
    const std::size_t dot = path.rfind('.');
    const std::string_view field = dot == std::string_view::npos ? path : path.substr(dot + 1);
    // The table is not known here, so a name counts as soon as one table lists it. order_ref is a
    // dimension of sal_header and a measure of arr_header, and the answer is true whichever was
    // meant.
    for (const TableFields &table : dimensions())
        for (const std::string_view name : table.fields)
            if (name == field)
                return true;
    return false;
}

// Lookup tables such as prd_brand and gen_unit have no entry, so under them not even the row count
// is listed. stk_lot, sup_supplier and prd_product have an entry holding "" alone: their rows can
// be counted, and no field of theirs is offered for aggregation.
inline const std::vector<TableFields> &measures()
{
    static const std::vector<TableFields> tables{
        {"sal_header",
         {"", "total_excl_tax", "total_incl_tax", "total_box", "total_piece", "total_weight_net",
          "total_weight_gross", "margin_gross_amount", "margin_gross_percent", "mark_percent"}},
        {"sal_invoice",
         {"", "total_incl_tax", "total_excl_tax", "total_vat", "amount_deposit",
          "margin_gross_amount", "margin_gross_percent", "mark_percent"}},
        {"sal_detail",
         {"", "box", "unit", "weight", "price_base", "price_excluding_tax", "price_entry",
          "discount", "total_excl_tax", "margin_gross_amount", "margin_gross_percent",
          "mark_percent"}},
        {"sal_order_detail",
         {"", "box", "unit", "weight", "price_base", "price_excluding_tax", "price_entry",
          "discount", "total_excl_tax", "margin_gross_amount", "margin_gross_percent",
          "mark_percent"}},
        {"sal_invoice_detail", {"", "unit", "box", "weight", "total_excl_tax"}},
        {"arr_header",
         {"", "total_incl_tax", "total_excl_tax", "total_vat", "total_taxes", "total_fees",
          "total_charges", "total_deposit", "discount", "order_ref", "delivery_date", "header"}},
        {"arr_invoice", {"", "amount_ht", "amount_vat", "amount_ttc", "amount_deposit"}},
        {"arr_detail",
         {"", "box", "unit", "weight", "price_base", "price_entry", "discount", "total_excl_tax"}},
        {"arr_order_detail",
         {"", "box", "unit", "weight", "price_base", "price_entry", "discount", "total_excl_tax"}},
        {"stk_stock",
         {"", "total_unit", "total_box", "total_weight", "total_volume", "arrival_box",
          "arrival_unit", "arrival_weight", "sales_box", "sales_unit", "sales_weight",
          "movement_in_unit", "movement_out_unit", "movement_in_box", "movement_out_box",
          "production_input_box", "production_output_box"}},
        {"stk_lot", {""}},
        {"inv_detail",
         {"", "qty_box", "qty_unit", "qty_weight", "theoretical_box", "theoretical_unit",
          "theoretical_weight", "gap_box", "gap_unit", "gap_weight"}},
        {"cus_customer",
         {"", "accounting_max_balance", "invoice_max_balance", "factor_insured_amount"}},
        {"sup_supplier", {""}},
        {"prd_product", {""}},
        {"mfg_production", {"", "total_amount"}},
        {"mfg_production_input",
         {"", "qty_box_planned", "qty_box_actual", "qty_unit_planned", "qty_unit_actual",
          "qty_weight_planned", "qty_weight_actual", "unit_cost", "total_amount"}},
        {"mfg_production_output",
         {"", "qty_box_planned", "qty_box_actual", "qty_unit_planned", "qty_unit_actual",
          "qty_weight_planned", "qty_weight_actual", "unit_cost", "total_amount",
          "cost_alloc_pct"}},
    };
    return tables;
}

// Dimensions the picker does not offer that the dashboard templates filter
// or group by; the server answers them as it answers the catalogue's.
inline const std::vector<TableFields> &templateDimensions()
{
    // These names are absent from sal_header's list in dimensions(), so a check meant to accept
    // both kinds has to call listed once with each catalogue: for "invoiced" on sal_header,
    // dimensions() gives false and this table true.
    static const std::vector<TableFields> tables{
        {"sal_header", {"representative", "invoiced"}},
    };
    return tables;
}

// The fields of `table` in `catalogue`; null when the table is not listed.
inline const std::vector<std::string_view> *fieldsOf(const std::vector<TableFields> &catalogue,
                                                     std::string_view table)
{
    // The pointer returned goes into `catalogue` itself and lives as long as that vector, so a
    // temporary must not be passed. The scan stops at the first entry of a table; fields put in a
    // second entry of the same name would not be seen.
    for (const TableFields &entry : catalogue)
        if (entry.table == table)
            return &entry.fields;
    return nullptr;
}

// Tests one bare field under one table and does not split paths. For "lot.product.label1" on
// sal_detail, joinTarget("sal_detail", "lot.product") first gives "prd_product", and "label1" is
// then found under that table. The whole path asked under sal_detail would give false.
inline bool listed(const std::vector<TableFields> &catalogue,
                   std::string_view table,
                   std::string_view field)
{
    const std::vector<std::string_view> *fields = fieldsOf(catalogue, table);
    // An unlisted table is answered like an unlisted field. The test must come before the loop,
    // which dereferences the pointer.
    if (!fields)
        return false;
    for (std::string_view f : *fields)
        if (f == field)
            return true;
    return false;
}

// Between the values of a group's dimensions in its key ("FROM02 / 2026-12-14").
inline constexpr std::string_view kGroupKeyJoin = " / ";

// The measure fields whose values are amounts in euros, and those whose
// values are already percentages; a path through a join is neither.
inline const std::vector<std::string_view> &moneyFields()
{
    // Fields are named without their table, so a name means money wherever it occurs:
    // total_excl_tax is an amount in sal_header and in arr_detail alike. Quantities such as box or
    // total_weight are in neither this list nor the percentages.
    static const std::vector<std::string_view> fields{
        "total_incl_tax", "total_excl_tax", "total_vat", "total_taxes", "total_fees",
        "total_charges", "total_deposit", "margin_gross_amount", "amount_deposit", "amount_ht",
        "amount_vat", "amount_ttc", "accounting_max_balance", "invoice_max_balance",
        "factor_insured_amount", "total_amount", "price_base", "price_excluding_tax",
        "price_entry", "unit_cost"};
    return fields;
}

inline const std::vector<std::string_view> &percentFields()
{
    // No name is in both lists, so the two can be tested in either order.
    static const std::vector<std::string_view> fields{"margin_gross_percent", "mark_percent"};
    return fields;
}

// Being a source is narrower than having fields: sal_order_detail has dimensions and measures and
// is reached by a join, yet gives false here. A non-null fieldsOf therefore does not show that a
// widget may start from the table.
inline bool isSourceTable(std::string_view table)
{
    for (std::string_view t : sourceTables())
        if (t == table)
            return true;
    return false;
}

// The table a join path of `source` leads to; empty when the source has no such path.
inline std::string_view joinTarget(std::string_view source, std::string_view path)
{
    // The whole path has to match, without its final field name. No source lists an empty path: a
    // field without a dot belongs to the source table itself and needs no call here.
    for (const JoinEntry &entry : joins())
        if (entry.source == source && entry.path == path)
            return entry.target;
    // No entry has an empty target, so an empty view can only mean that the path was not found.
    return {};
}

} // namespace zavo::shared::stat
