#include "domains/stat_sources.h"

#include "server_state.h"

#include <zavo_shared/stat_catalogue.h>

#include <cmath>
#include <unordered_map>

namespace zavo::server::stat {

namespace catalogue = zavo::shared::stat;

namespace {

struct Link
{
    std::string key; // stored key holding the linked row's id; "" for the enclosing document
    std::string table;
};

struct TableSpec
{
    std::string collection;                 // "" when this server keeps no such rows
    std::string nestedList;                 // rows are the items of this list of each document
    std::map<std::string, std::string> keys; // field -> stored key, where not its camelCase
    std::map<std::string, Link> links;
    std::string dateLink; // the link leading to the table holding the date; "" for itself
    std::string dateKey;  // stored key of the date; "" when the table has none
};

const std::map<std::string, Link> kLineLinks{{"lot", {"lotId", "stk_lot"}},
                                             {"product", {"productId", "prd_product"}},
                                             {"warehouse", {"warehouseId", "stk_warehouse"}}};

std::map<std::string, Link> withLinks(std::map<std::string, Link> links,
                                      const std::map<std::string, Link> &more)
{
    links.insert(more.begin(), more.end());
    return links;
}

const std::map<std::string, TableSpec> &tables()
{
    static const std::map<std::string, TableSpec> specs{
        {"sal_header",
         {"Sale", "",
          {{"order_status", "status"}, {"order_ref", "orderReference"}, {"order_date", "createDate"},
           {"contact_mobile", "contactMobilePhone"}, {"billing_zipcode", "billingZipCode"},
           {"delivery_zipcode", "deliveryZipCode"}, {"delivery_round", "deliveryRoundName"},
           {"segment", "segmentName"}, {"billing_segment", "billingSegmentName"},
           {"representative", "representativeName"}, {"invoiced", "invoiceId"},
           {"total_excl_tax", "totalAmountLines"}, {"total_incl_tax", "totalAmount"}},
          {},
          "", "deliveryDate"}},
        {"sal_detail",
         {"SaleDetail", "",
          {{"state", "status"}, {"total_excl_tax", "amountExcludingTax"},
           {"is_order", "orderDetail"}, {"is_quote", "quoteDetail"}},
          withLinks({{"header", {"headerId", "sal_header"}}}, kLineLinks),
          "header", "deliveryDate"}},
        {"sal_invoice",
         {"SaleInvoice", "",
          {{"invoice_type", "type"}, {"payment_condition", "paymentConditionName"},
           {"customer", "customerCompanyName"}, {"customer_country", "customerCountryName"},
           {"customer_city", "customerCity"}, {"total_excl_tax", "amountExcludingTax"},
           {"total_incl_tax", "amount"}},
          {},
          "", "invoiceDate"}},
        {"sal_invoice_detail",
         {"SaleInvoice", "details",
          {{"product", "label1"}, {"lot", "lotCode"}, {"total_excl_tax", "amountExcludingTax"}},
          {{"invoice", {"", "sal_invoice"}}},
          "invoice", "invoiceDate"}},
        {"arr_header", {"Arrival", "", {{"arrival_status", "status"}}, {}, "", "deliveryDate"}},
        {"arr_invoice", {"ArrivalInvoice", "", {}, {}, "", "invoiceDate"}},
        {"arr_detail",
         {"ArrivalDetail", "",
          {{"state", "status"}, {"total_excl_tax", "amountExcludingTax"},
           {"is_order", "orderDetail"}, {"is_quote", "quoteDetail"}},
          withLinks({{"header", {"headerId", "arr_header"}}}, kLineLinks),
          "header", "deliveryDate"}},
        {"stk_stock", {"Stock", "", {}, kLineLinks, "", ""}},
        {"stk_lot",
         {"Lot", "", {{"lot_code", "code"}}, {{"product", {"productId", "prd_product"}}}, "",
          "createDate"}},
        {"cus_customer",
         {"Customer", "", {{"customer_code", "code"}, {"zipcode", "zipCode"}},
          {{"representative", {"representativeId", "usr_user"}}}, "", ""}},
        {"sup_supplier", {"Supplier", "", {{"supplier_code", "code"}, {"zipcode", "zipCode"}}, {}, "", ""}},
        {"prd_product",
         {"Product", "", {},
          {{"sell_unit", {"sellUnitId", "gen_unit"}}, {"buy_unit", {"buyUnitId", "gen_unit"}},
           {"order_unit", {"orderUnitId", "gen_unit"}},
           {"default_supplier", {"defaultSupplierId", "sup_supplier"}},
           {"default_warehouse", {"defaultWarehouseId", "stk_warehouse"}}},
          "", ""}},
        {"gen_unit", {"Unit", "", {}, {}, "", ""}},
        {"stk_warehouse", {"Warehouse", "", {}, {}, "", ""}},
        {"usr_user", {"User", "", {}, {}, "", ""}},
    };
    return specs;
}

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

std::vector<std::string> splitPath(const std::string &path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        names.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos)
            return names;
        start = dot + 1;
    }
}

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

Shape shapeOf(const std::string &field)
{
    static const std::map<std::string, Shape> buckets{{"date_day", Shape::Day},
                                                      {"date_week", Shape::Week},
                                                      {"date_month", Shape::Month},
                                                      {"date_semester", Shape::Semester},
                                                      {"date_year", Shape::Year},
                                                      {"is_order", Shape::Present},
                                                      {"is_quote", Shape::Present}};
    const auto it = buckets.find(field);
    return it == buckets.end() ? Shape::Plain : it->second;
}

// Appends the links of `names` from `table` to the plan; false when this
// server has no such link (its values then read as null).
bool walkLinks(ColumnPlan &plan, std::string table, const std::vector<std::string> &names)
{
    for (const std::string &name : names) {
        const auto &links = specOf(table).links;
        const auto it = links.find(name);
        if (it == links.end())
            return false;
        plan.steps.push_back({table, it->second.key, it->second.table});
        table = it->second.table;
    }
    plan.table = table;
    return true;
}

std::string storedKey(const std::string &table, const std::string &field)
{
    const auto &keys = specOf(table).keys;
    const auto it = keys.find(field);
    return "$." + (it == keys.end() ? camelCase(field) : it->second);
}

} // namespace

void requireSource(const std::string &source)
{
    if (!catalogue::isSourceTable(source))
        throw refused("The table \"" + source + "\" is not offered for statistics.",
                      "La table \"" + source + "\" n'est pas proposée pour les statistiques.");
}

ColumnPlan planField(const std::string &source, const std::string &path, Use use)
{
    std::vector<std::string> names = splitPath(path);
    const std::string field = names.back();
    names.pop_back();
    std::string prefix;
    for (const std::string &name : names)
        prefix += (prefix.empty() ? "" : ".") + name;
    const std::string table = prefix.empty() ? source
                                             : std::string(catalogue::joinTarget(source, prefix));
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
        plan.steps.clear();
        plan.table.clear();
        return plan;
    }
    if (plan.shape == Shape::Plain || plan.shape == Shape::Present) {
        plan.key = storedKey(plan.table, field);
        return plan;
    }
    const TableSpec &spec = specOf(plan.table);
    if (spec.dateKey.empty())
        return plan;
    if (!spec.dateLink.empty() && !walkLinks(plan, plan.table, {spec.dateLink}))
        return plan;
    plan.key = "$." + specOf(plan.table).dateKey;
    return plan;
}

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

namespace {

using Values = std::vector<SqlValue>;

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
    std::vector<long long> ids;
    std::vector<long long> parents;
    std::vector<Values> values;
    std::unordered_map<long long, std::size_t> byId;
};

TableRows readTable(ServerState &state, const std::string &table, const std::vector<std::string> &keys)
{
    TableRows out;
    const TableSpec &spec = specOf(table);
    if (spec.collection.empty())
        return out;
    std::vector<SqlValue> params;
    std::string sql;
    const bool nested = !spec.nestedList.empty();
    const std::string from = nested ? "json_extract(e.value, ?)" : "json_extract(d.body, ?)";
    sql = nested ? "SELECT d.id, json_extract(e.value, '$.id')" : "SELECT d.id, d.id";
    for (const std::string &key : keys) {
        sql += ", " + from;
        params.push_back(key);
    }
    sql += nested ? " FROM documents d, json_each(d.body, ?) e WHERE d.collection = ? ORDER BY d.id, e.key"
                  : " FROM documents d WHERE d.collection = ? ORDER BY d.id";
    if (nested)
        params.push_back("$." + spec.nestedList);
    params.push_back(spec.collection);
    state.database.query(sql, params, [&](const Row &row) {
        Values values;
        values.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Numbers stay numbers: measures add them, dimensions print them.
            const int column = int(i) + 2;
            values.push_back(columnValue(row, column));
        }
        out.parents.push_back(row.integer(0));
        out.ids.push_back(row.isNull(1) ? row.integer(0) : row.integer(1));
        out.byId.emplace(out.ids.back(), out.values.size());
        out.values.push_back(std::move(values));
    });
    return out;
}

} // namespace

std::vector<std::vector<SqlValue>> readColumns(ServerState &state,
                                               const std::string &source,
                                               const std::vector<ColumnPlan> &columns)
{
    // The keys each table must give: end keys and link keys.
    std::map<std::string, std::vector<std::string>> keysOf;
    auto keyIndex = [&keysOf](const std::string &table, const std::string &key) {
        auto &keys = keysOf[table];
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return i;
        keys.push_back(key);
        return keys.size() - 1;
    };
    keysOf[source];
    struct Resolved
    {
        std::vector<std::pair<std::size_t, bool>> links; // key index, link to the parent
        std::size_t end = 0;
        bool readable = false;
    };
    std::vector<Resolved> resolved(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnPlan &plan = columns[c];
        if (plan.key.empty())
            continue;
        for (const auto &step : plan.steps)
            resolved[c].links.push_back(
                {step.linkKey.empty() ? 0 : keyIndex(step.table, "$." + step.linkKey),
                 step.linkKey.empty()});
        resolved[c].end = keyIndex(plan.table, plan.key);
        resolved[c].readable = true;
    }
    std::map<std::string, TableRows> loaded;
    for (const auto &[table, keys] : keysOf)
        loaded.emplace(table, readTable(state, table, keys));

    const TableRows &rows = loaded.at(source);
    std::vector<std::vector<SqlValue>> out;
    out.reserve(rows.values.size());
    for (std::size_t r = 0; r < rows.values.size(); ++r) {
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
                    const SqlValue &link = at->values[index][keyIndexOf];
                    const auto *text = std::get_if<std::string>(&link);
                    found = text && !text->empty();
                    if (found)
                        nextId = std::atoll(text->c_str());
                }
                if (!found)
                    break;
                at = &loaded.at(columns[c].steps[s].nextTable);
                const auto it = at->byId.find(nextId);
                found = it != at->byId.end();
                if (found)
                    index = it->second;
            }
            if (found)
                line[c] = at->values[index][resolved[c].end];
        }
        out.push_back(std::move(line));
    }
    return out;
}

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
