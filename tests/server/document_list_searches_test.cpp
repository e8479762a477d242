// The searches of the lot, sales, purchase and invoice lists against the demo
// folder: every criterion a list sends keeps exactly the rows its rule names
// (and really narrows the list), every column a list sorts by orders the rows
// by the value the column shows, and paging cuts the sorted result.
#include "arrivals_test_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace zavo::server::testing {
namespace {

using Rows = std::vector<json>;
using Predicate = std::function<bool(const json &row)>;

// Checks the list searches against rules worked out on the test's side. For a criterion, the whole
// list is fetched, a value is picked from it, and the rows the rule keeps are compared by key with
// those the server returns. For a sort, the values shown in the reply must be in order both ways,
// and the second page must start where the full list says. Small factories build the value pickers
// and the rules, so a case is mostly a body key and a JSON pointer. The delivery date test is the
// one that creates its own documents.
std::string lowered(std::string text)
{
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes. Folding goes byte by byte, so a
    // multi-byte UTF-8 letter is not treated as one letter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return std::tolower(c);
    });
    return text;
}

// Ignores case on both sides. A null or a number never matches, so an empty column does not keep a
// row.
bool textHas(const json &value, const std::string &needle)
{
    return value.is_string()
           && lowered(value.get<std::string>()).find(lowered(needle)) != std::string::npos;
}

// Null or absent amounts count as zero, so a header without VAT or deposit still gives a figure.
double amountOf(const json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

// A total of 130.00 with 20.00 of VAT and 10.00 of deposit gives 100.00. The result is an
// unrounded difference of doubles, so callers compare it with a tolerance or round it first.
double excludingTax(const json &header)
{
    return amountOf(header["totalAmount"]) - amountOf(header["totalAmountVat"])
           - amountOf(header["totalAmountDeposit"]);
}

// A row's identity in a list that may show one lot per warehouse.
std::string rowKey(const json &row)
{
    // Lot 12 with one stock row in warehouse 3 gives "12@3", so the same lot in two warehouses
    // makes two keys. A document, or a lot with several stock rows, is known by its id alone.
    std::string key = std::to_string(row["id"].get<long long>());
    if (row.contains("stocks") && row["stocks"].is_array() && row["stocks"].size() == 1)
        key += "@" + row["stocks"][0]["warehouseId"].dump();
    return key;
}

// Comparing sets leaves order out of the criteria checks; sorting is tested apart.
std::set<std::string> rowKeysOf(const Rows &rows)
{
    std::set<std::string> keys;
    for (const auto &row : rows)
        keys.insert(rowKey(row));
    return keys;
}

// One criterion: the body keys it adds, from the whole list (so a value that
// exists is chosen), and the rule a kept row follows.
struct CriterionCase
{
    // Appears in the trace next to the path, so a failure tells which case it belongs to.
    const char *name;
    // Receives the full list and returns an object that is merged into the search body.
    std::function<json(const Rows &all)> criteria;
    // Receives the criteria just chosen, not the list, so that the rule tests for exactly the
    // value that is sent.
    std::function<Predicate(const json &criteria)> rule;
};

// The first value a row holds at `pointer`, as a criterion.
std::function<json(const Rows &)> firstValue(const char *key, const char *pointer)
{
    // The two texts are captured as plain pointers and must outlive the returned function; the
    // string literals passed by the cases do.
    return [key, pointer](const Rows &all) {
        for (const auto &row : all) {
            // A path that does not resolve, such as the invoice of a document not yet invoiced,
            // gives the null default instead of throwing.
            const json value = row.value(json::json_pointer(pointer), json());
            // Null and empty text are passed over, since neither would make a useful criterion.
            if (!value.is_null() && !(value.is_string() && value.get<std::string>().empty()))
                return json{{key, value}};
        }
        // Reached when no row holds a value. The rule then finds no matching row, and the case
        // fails in expectCriteria with "keeps nothing" instead of passing unnoticed.
        return json{{key, "missing"}};
    };
}

// For criteria that take a list: {"order_reference": "X"} from firstValue becomes
// {"order_reference": ["X"]}. Its partner rule is inListAt.
std::function<json(const Rows &)> listOfFirst(const char *key, const char *pointer)
{
    return [key, pointer](const Rows &all) {
        json criteria = firstValue(key, pointer)(all);
        criteria[key] = json::array({criteria[key]});
        return criteria;
    };
}

// Ignores the list, for cases where the test names the value itself. The demo folder must then
// hold rows both with and without it.
std::function<json(const Rows &)> fixed(json criteria)
{
    return [criteria](const Rows &) { return criteria; };
}

// A bound in the middle of the values at `pointer`.
std::function<json(const Rows &)> middleOf(const char *key, std::function<json(const json &)> value)
{
    return [key, value](const Rows &all) {
        std::vector<json> values;
        // Nulls are left out because json orders them before numbers and texts, so many rows
        // without a value would pull the middle down to null.
        for (const auto &row : all)
            if (const json v = value(row); !v.is_null())
                values.push_back(v);
        std::sort(values.begin(), values.end());
        // With 15 values this is index 7, with 16 it is index 8. Taking the bound from the middle
        // leaves rows on either side of it when the values vary, as expectCriteria requires. With
        // no values the bound is null.
        return json{{key, values.empty() ? json() : values[values.size() / 2]}};
    };
}

// The comparison is by json type as well as value: the text "1" does not equal the number 1, which
// is why the lot states are written as texts.
std::function<Predicate(const json &)> equalsAt(const char *key, const char *pointer)
{
    return [key, pointer](const json &criteria) -> Predicate {
        // Copied out of the criteria, so the predicate keeps working on its own after this call
        // has returned.
        const json wanted = criteria[key];
        return [wanted, pointer](const json &row) {
            return row.value(json::json_pointer(pointer), json()) == wanted;
        };
    };
}

// Keeps a row whose value equals one of the listed ones: status ["O", "P"] keeps either. A row
// without the value reads as null and is dropped unless null is listed.
std::function<Predicate(const json &)> inListAt(const char *key, const char *pointer)
{
    return [key, pointer](const json &criteria) -> Predicate {
        const json wanted = criteria[key];
        return [wanted, pointer](const json &row) {
            const json value = row.value(json::json_pointer(pointer), json());
            return std::find(wanted.begin(), wanted.end(), value) != wanted.end();
        };
    };
}

// A bound on a number or an ISO date text (which compare as texts here: the
// demo folder writes them all in one form).
std::function<Predicate(const json &)> bound(const char *key,
                                             bool lower,
                                             std::function<json(const json &)> value)
{
    // Both bounds are inclusive, so the row that supplied the limit must itself be kept.
    return [key, lower, value](const json &criteria) -> Predicate {
        const json limit = criteria[key];
        return [limit, lower, value](const json &row) {
            const json v = value(row);
            // A row with no value lies inside neither bound; a document without an invoice is
            // dropped by "invoiced from" and by "invoiced up to" alike.
            if (v.is_null())
                return false;
            // The small margin keeps a row that sits exactly on the limit from falling off through
            // double rounding, as in the differences made by excludingTax.
            if (v.is_number())
                return lower ? v.get<double>() >= limit.get<double>() - 1e-9
                             : v.get<double>() <= limit.get<double>() + 1e-9;
            return lower ? v >= limit : v <= limit;
        };
    };
}

// Serves both as a value for middleOf and bound and as the column shown for a sort. A missing path
// gives null, which bound rejects and which sorts before numbers and texts.
std::function<json(const json &)> at(const std::string &pointer)
{
    return [pointer](const json &row) { return row.value(json::json_pointer(pointer), json()); };
}

// Holds no state of its own: each check asks the server again, so the order of the cases does not
// matter.
class DocumentListSearchesTest : public ArrivalsTest
{
protected:
    Rows rowsOf(const std::string &path, json body)
    {
        // Replaces any paging already in the body and asks for the whole list, with -1 as the page
        // size. The body is taken by value, so the caller's stays unchanged.
        body["_Page"] = 1;
        body["_Take"] = -1;
        const json page = ok("POST", path, body);
        // The rows are copied out of the reply, which goes away when the function returns.
        return Rows(page["dataList"].begin(), page["dataList"].end());
    }

    // The same base goes with the full list and with each case, so the two results differ by the
    // criterion alone. Base options that change the shape of the rows, such as distinct_warehouse,
    // must therefore be given here and not in a case.
    void expectCriteria(const std::string &path,
                        const json &base,
                        const std::vector<CriterionCase> &cases)
    {
        const Rows all = rowsOf(path, base);
        // Fatal, because the cases choose their values from this list and have little to compare
        // without it.
        ASSERT_GT(all.size(), 14u) << path << ": the demo folder pages";
        for (const auto &c : cases) {
            SCOPED_TRACE(path + " " + c.name);
            const json criteria = c.criteria(all);
            const Predicate keep = c.rule(criteria);
            Rows expected;
            std::copy_if(all.begin(), all.end(), std::back_inserter(expected), keep);
            // Together with the next check this gives the case its worth. If the rule kept
            // nothing, a search that returns nothing would pass; if it kept everything, a search
            // that ignores the criterion would.
            EXPECT_FALSE(expected.empty()) << criteria.dump() << " keeps nothing";
            EXPECT_LT(expected.size(), all.size()) << criteria.dump() << " keeps everything";
            json body = base;
            // Criteria are laid over the base and win where both hold the same key.
            body.update(criteria);
            EXPECT_EQ(rowKeysOf(rowsOf(path, body)), rowKeysOf(expected)) << criteria.dump();
        }
    }

    // Each sort key orders the rows by what its column shows, both ways;
    // "_Take" cuts the sorted list into pages.
    void expectSorts(
        const std::string &path,
        const json &base,
        const std::vector<std::pair<const char *, std::function<json(const json &)>>> &sorts)
    {
        // Each pair holds the key sent to the server and the function that reads the matching
        // column from a row.
        for (const auto &[key, shown] : sorts) {
            SCOPED_TRACE(path + " sorted by " + key);
            for (const char *direction : {"ASC", "DESC"}) {
                json body = base;
                // The nested braces make a json object, {"code": "ASC"}, and not an array of two
                // texts.
                body["_SortBy"] = {{key, direction}};
                const Rows rows = rowsOf(path, body);
                ASSERT_FALSE(rows.empty());
                // In json's ordering null comes before numbers and texts, so rows without a value
                // must come first in ascending order and last in descending order.
                std::vector<json> values;
                for (const auto &row : rows)
                    values.push_back(shown(row));
                if (std::string(direction) == "ASC")
                    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()))
                        << json(values).dump();
                else
                    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()))
                        << json(values).dump();
                // The second page of five must start with the sixth row, index 5 of the full list.
                // The demo folder needs at least ten rows for this page to be full.
                body["_Take"] = 5;
                body["_Page"] = 2;
                const json page = ok("POST", path, body);
                // The count covers the whole result, not the five rows of the page.
                EXPECT_EQ(page["totalListCount"], rows.size());
                ASSERT_EQ(page["dataList"].size(), 5u);
                // Compares the shown value and not the id, as rows with equal values may come in a
                // different order from one request to the next.
                EXPECT_EQ(shown(page["dataList"][0]), shown(rows[5]));
            }
        }
    }
};

TEST_F(DocumentListSearchesTest, LotCriteriaKeepTheLotsTheyName)
{
    // With one row per lot and warehouse, "/stocks/0" is the stock row the line stands for. The
    // warehouse and state rules below read that pointer and depend on this option.
    const json perWarehouse{{"distinct_warehouse", true}};
    expectCriteria("/Stock/Lot/Search",
                   perWarehouse,
                   {
                       {"search",
                        fixed({{"search", "huit"}}),
                        [](const json &) -> Predicate {
                            // One matching column is enough, so the rule stops at the first of the
                            // six that holds the text.
                            return [](const json &lot) {
                                for (const char *key : {"lotCode",
                                                        "productCode",
                                                        "label1",
                                                        "label2",
                                                        "supplierLot",
                                                        "supplierCode"})
                                    if (textHas(lot[key], "huit"))
                                        return true;
                                return false;
                            };
                        }},
                       {"category",
                        firstValue("category_id", "/lotExtension/categoryId"),
                        equalsAt("category_id", "/lotExtension/categoryId")},
                       {"family",
                        firstValue("family_id", "/lotExtension/familyId"),
                        equalsAt("family_id", "/lotExtension/familyId")},
                       {"sub-family",
                        firstValue("subfamily_id", "/lotExtension/subFamilyId"),
                        equalsAt("subfamily_id", "/lotExtension/subFamilyId")},
                       {"supplier",
                        firstValue("supplier_id", "/supplierId"),
                        equalsAt("supplier_id", "/supplierId")},
                       {"product",
                        firstValue("product_id", "/productId"),
                        equalsAt("product_id", "/productId")},
                       {"warehouse",
                        fixed({{"warehouse_id", 1}}),
                        equalsAt("warehouse_id", "/stocks/0/warehouseId")},
                       {"active rows", fixed({{"state", "1"}}), equalsAt("state", "/stocks/0/state")},
                       {"settled rows",
                        fixed({{"state", "0"}}),
                        equalsAt("state", "/stocks/0/state")},
                       {"created from",
                        middleOf("_create_date_from", at("/createDate")),
                        bound("_create_date_from", true, at("/createDate"))},
                       {"created up to",
                        middleOf("_create_date_to", at("/createDate")),
                        bound("_create_date_to", false, at("/createDate"))},
                   });

    // One row per lot and warehouse, or one per lot with all its stock rows.
    const Rows rows = rowsOf("/Stock/Lot/Search", perWarehouse);
    // The same lots, this time one row each with all their stock rows: lots held in one, two and
    // three warehouses would make three rows here and six in the other list.
    const Rows lots = rowsOf("/Stock/Lot/Search", {{"distinct_warehouse", false}});
    std::size_t stockRows = 0;
    std::set<long long> inSeveral;
    for (const auto &lot : lots) {
        stockRows += lot["stocks"].size();
        if (lot["stocks"].size() > 1)
            inSeveral.insert(lot["id"].get<long long>());
    }
    EXPECT_EQ(rows.size(), stockRows);
    EXPECT_GE(inSeveral.size(), 3u) << "lots held in several warehouses";
    for (const auto &row : rows)
        EXPECT_EQ(row["stocks"].size(), 1u);

    // A lot active in one warehouse and settled in another is listed in each
    // state for its own warehouse only.
    int mixed = 0;
    for (const auto &lot : lots) {
        std::set<std::string> states;
        for (const auto &row : lot["stocks"])
            states.insert(row["state"].get<std::string>());
        // With a single state there is nothing to tell apart.
        if (states.size() < 2)
            continue;
        ++mixed;
        const json id = lot["id"];
        // Only the lot's presence is checked for each state. That the row belongs to the right
        // warehouse is covered by the "active rows" and "settled rows" cases, whose keys include
        // the warehouse.
        for (const char *state : {"0", "1"}) {
            bool found = false;
            for (const auto &row :
                 rowsOf("/Stock/Lot/Search", {{"distinct_warehouse", true}, {"state", state}}))
                found = found || row["id"] == id;
            EXPECT_TRUE(found) << "lot " << id << " in state " << state;
        }
    }
    // Without such a lot the loop above would run through and check nothing.
    EXPECT_GE(mixed, 1) << "the demo folder holds a lot settled in one warehouse only";
    // A warehouse is named by its number; a text in its place must be refused with 400 instead of
    // being ignored or matching nothing.
    EXPECT_EQ(send("POST",
                   "/Stock/Lot/Search",
                   {{"distinct_warehouse", true}, {"warehouse_id", "MAIN"}})
                  .status,
              400);
}

TEST_F(DocumentListSearchesTest, LotSortsFollowTheirColumns)
{
    // The option keeps one row per lot and warehouse, so a lot held in several repeats its code;
    // equal neighbours still count as sorted.
    expectSorts("/Stock/Lot/Search",
                {{"distinct_warehouse", true}},
                {{"lot_code", at("/lotCode")},
                 {"product_code", at("/productCode")},
                 {"lot_origin", at("/lotOrigin")}});
}

TEST_F(DocumentListSearchesTest, SaleCriteriaKeepTheDocumentsTheyName)
{
    const json base{{"with_ai_analysis", true}};
    expectCriteria(
        "/Sale/Search",
        base,
        {
            {"search",
             fixed({{"search", "vE00001"}}),
             [](const json &) -> Predicate {
                 // The search text is sent in mixed case while the rule uses lower case, so the
                 // case also shows that the server's search ignores it.
                 return [](const json &h) {
                     return textHas(h["header"], "ve00001") || textHas(h["customerCode"], "ve00001")
                            || textHas(h["customerCompanyName"], "ve00001")
                            || textHas(h["orderReference"], "ve00001");
                 };
             }},
            {"status", fixed({{"status", {"O", "P"}}}), inListAt("status", "/status")},
            {"source", fixed({{"source", {"B2B", "EDI"}}}), inListAt("source", "/source")},
            {"customer",
             firstValue("customer_code", "/customerCode"),
             equalsAt("customer_code", "/customerCode")},
            {"order reference",
             listOfFirst("order_reference", "/orderReference"),
             inListAt("order_reference", "/orderReference")},
            {"invoice number",
             listOfFirst("invoice_number", "/invoice/invoiceReference"),
             inListAt("invoice_number", "/invoice/invoiceReference")},
            {"minimum excluding tax",
             middleOf("minimum_total_amount", [](const json &h) { return json(excludingTax(h)); }),
             bound("minimum_total_amount",
                   true,
                   [](const json &h) { return json(excludingTax(h)); })},
            {"maximum excluding tax",
             middleOf("maximum_total_amount", [](const json &h) { return json(excludingTax(h)); }),
             bound("maximum_total_amount",
                   false,
                   [](const json &h) { return json(excludingTax(h)); })},
            {"minimum including tax",
             middleOf("minimum_total_amount_ttc", at("/totalAmount")),
             bound("minimum_total_amount_ttc", true, at("/totalAmount"))},
            {"maximum including tax",
             middleOf("maximum_total_amount_ttc", at("/totalAmount")),
             bound("maximum_total_amount_ttc", false, at("/totalAmount"))},
            {"minimum invoice amount",
             middleOf("minimum_invoice_amount", at("/invoice/amount")),
             bound("minimum_invoice_amount", true, at("/invoice/amount"))},
            {"maximum invoice amount",
             middleOf("maximum_invoice_amount", at("/invoice/amount")),
             bound("maximum_invoice_amount", false, at("/invoice/amount"))},
            {"invoiced from",
             middleOf("invoice_date_from", at("/invoice/invoiceDate")),
             bound("invoice_date_from", true, at("/invoice/invoiceDate"))},
            {"invoiced up to",
             middleOf("invoice_date_to", at("/invoice/invoiceDate")),
             bound("invoice_date_to", false, at("/invoice/invoiceDate"))},
            {"delivered on",
             firstValue("delivery_date", "/deliveryDate"),
             equalsAt("delivery_date", "/deliveryDate")},
            {"delivered from",
             middleOf("delivery_date_from", at("/deliveryDate")),
             bound("delivery_date_from", true, at("/deliveryDate"))},
            {"delivered up to",
             middleOf("delivery_date_to", at("/deliveryDate")),
             bound("delivery_date_to", false, at("/deliveryDate"))},
        });

    // An article names the documents with a line of it.
    const Rows withOysters = rowsOf("/Sale/Search", {{"product", {"HUIT01"}}});
    // Fatal, since the loop below would pass without checking anything on an empty list.
    ASSERT_FALSE(withOysters.empty());
    for (const auto &header : withOysters) {
        // The article is looked up on each document's lines, so the rule needs this second search
        // and cannot run through expectCriteria, whose predicates see only the list row.
        const json lines = ok("POST", "/Sale/Detail/Search", {{"headerId", header["id"]}});
        bool found = false;
        for (const auto &line : lines["dataList"])
            found = found || line["productCode"] == "HUIT01";
        EXPECT_TRUE(found) << header["header"];
    }
    // The loop shows that each document returned has the article; this shows that the criterion
    // leaves some documents out.
    EXPECT_LT(withOysters.size(), rowsOf("/Sale/Search", json::object()).size());
}

// The delivery-date bounds of the sales and arrival lists are days, both ends
// included: a document for the afternoon of the last day is in, and so is one
// of the first day's midnight when that bound was typed as an offset, which
// carries the time of day.
TEST_F(DocumentListSearchesTest, DeliveryDateBoundsTakeTheirWholeDays)
{
    // Runs the same checks on sales and purchases, which differ only in the two paths and the
    // partner's key.
    for (const auto &[creation, partner, search] :
         {std::tuple{"/Sale/New", "customerId", "/Sale/Search"},
          std::tuple{"/Arrival/New", "supplierId", "/Arrival/Purchase/Search"}}) {
        SCOPED_TRACE(search);
        // Creates an order for partner 3 on the given day and returns its id, by which the
        // searches below recognise it.
        const auto made = [&](const char *day) {
            return ok("POST",
                      creation,
                      {{partner, 3},
                       {"desiredDeliveryDate", day},
                       {"state", "O"},
                       {"documentLanguageIdentifier", nullptr}})["id"]
                .get<long long>();
        };
        // The two sit at opposite ends of the range tried: 15:20 on its last day and 00:00 on its
        // first.
        const long long afternoon = made("2027-06-02T15:20:00.000");
        const long long midnight = made("2027-06-01T00:00:00.000");
        // Only the two ids made here are reported, so other documents delivered on those days
        // cannot disturb the comparison. A null bound leaves that side open.
        const auto found = [&](const json &from, const json &to) {
            std::set<long long> ids;
            for (const auto &row : rowsOf(search, {{"delivery_date_from", from}, {"delivery_date_to", to}}))
                if (row["id"] == afternoon || row["id"] == midnight)
                    ids.insert(row["id"].get<long long>());
            return ids;
        };
        const std::set<long long> both{afternoon, midnight};
        // The upper bound is midnight at the start of 2 June, yet the document of 15:20 that day
        // must be in.
        EXPECT_EQ(found("2027-06-01T00:00:00.000", "2027-06-02T00:00:00.000"), both);
        // The lower bound is 10:35 on 1 June, yet the document of midnight that day must be in,
        // although it is earlier as a plain time.
        EXPECT_EQ(found("2027-06-01T10:35:12.000", nullptr), both);
        // The same day at both ends means that whole day, and it leaves out 1 June.
        EXPECT_EQ(found("2027-06-02T00:00:00.000", "2027-06-02T00:00:00.000"),
                  std::set<long long>{afternoon});
        // Widening to whole days must not spill over: a bound on 31 May stops before midnight of 1
        // June, and neither document is found.
        EXPECT_EQ(found(nullptr, "2027-05-31T23:59:59.000"), std::set<long long>{});
    }
}

// Lists the sort keys shared by sales and purchases. The partner, "customer" or "supplier",
// decides the names of two keys and the fields they read: "customer" gives "/customerCode" and
// "/customerCompanyName".
std::vector<std::pair<const char *, std::function<json(const json &)>>> documentSorts(
    const char *partner)
{
    const std::string code = std::string("/") + partner + "Code";
    const std::string name = std::string("/") + partner + "CompanyName";
    // The amount excluding tax is rounded to cents before comparing. Two documents of the same
    // amount can otherwise differ in the last bits of the subtraction and look out of order.
    return {{"code", at("/header")},
            {"delivery_date", at("/deliveryDate")},
            {partner == std::string("customer") ? "customer_code" : "supplier_code", at(code)},
            {partner == std::string("customer") ? "customer_company_name" : "supplier_company_name",
             at(name)},
            {"delivery_address1", at("/deliveryAddress1")},
            {"delivery_city", at("/deliveryCity")},
            {"delivery_zipcode", at("/deliveryZipCode")},
            {"type", at("/type")},
            {"source", at("/source")},
            {"status", at("/status")},
            {"invoice_number", at("/invoice/invoiceReference")},
            {"invoice_date", at("/invoice/invoiceDate")},
            {"invoice_amount", at("/invoice/amount")},
            {"total_amount", at("/totalAmount")},
            {"total_amount_ht",
             [](const json &h) { return json(std::round(excludingTax(h) * 100) / 100); }}};
}

TEST_F(DocumentListSearchesTest, SaleSortsFollowTheirColumns)
{
    // Left non-const so that the column specific to sales can be added to the shared ones.
    auto sorts = documentSorts("customer");
    sorts.push_back({"print_delivery_note_date", at("/printDeliveryNoteDate")});
    expectSorts("/Sale/Search", {{"with_ai_analysis", true}}, sorts);
}

// Delivery notes are issued in the order of up to three criteria of the
// customer: each one the issuing screen offers sorts, the customer's tariff
// and tariff segment by their codes on the customer's record.
TEST_F(DocumentListSearchesTest, EveryDeliveryNoteSortOrdersByTheCustomer)
{
    // Filled before sorting, because the tariff and segment codes are read from the customer's and
    // the tariff's own records, not from the sale row.
    std::map<json, std::pair<json, json>> tariffOf; // customer id -> tariff, segment codes
    for (const json &row : rowsOf("/Sale/Search", json::object())) {
        // Asks for each customer once, however many documents it has.
        if (tariffOf.count(row["customerId"]))
            continue;
        // The id goes as a text parameter, so the json number is dumped to its digits.
        const json customer
            = ok("GET", "/Customer/GetById", nullptr, {{"id", row["customerId"].dump()}});
        // The customer gives only the id of its tariff, so the code takes another call; the
        // segment comes with its code inside the customer.
        const json tariff
            = ok("GET", "/Tariff/GetById", nullptr, {{"id", customer["tariffId"].dump()}});
        tariffOf[row["customerId"]] = {tariff["code"], customer["tariffSegment"]["code"]};
    }
    // Both functions refer to the map by reference, so it must outlive them, and at() throws for
    // an unknown customer. The sorts below use the same empty base as the loop that filled the
    // map, so they meet the same customers.
    const auto tariffCode = [&tariffOf](const json &row) {
        return tariffOf.at(row["customerId"]).first;
    };
    const auto segmentCode = [&tariffOf](const json &row) {
        return tariffOf.at(row["customerId"]).second;
    };
    std::set<json> tariffs, segments;
    for (const auto &[customer, codes] : tariffOf)
        tariffs.insert(codes.first), segments.insert(codes.second);
    // With a single tariff any order would count as sorted and the check would prove nothing.
    ASSERT_GT(tariffs.size(), 1u) << "the demo's customers have several tariffs";
    ASSERT_GT(segments.size(), 1u) << "and several tariff segments";

    expectSorts("/Sale/Search",
                json::object(),
                {{"delivery_round_code", at("/deliveryRoundCode")},
                 {"customer_code", at("/customerCode")},
                 {"customer_family_code", at("/customerFamilyCode")},
                 {"customer_sub_family_code", at("/customerSubFamilyCode")},
                 {"customer_tariff_code", tariffCode},
                 {"customer_tariff_segment_code", segmentCode},
                 {"segment_code", at("/segmentCode")},
                 {"billing_segment_code", at("/billingSegmentCode")}});

    // Levels in the order the screen sends them: the tariff, then within
    // one tariff the segment, then the customer.
    const Rows rows = rowsOf("/Sale/Search",
                             {{"_SortBy",
                               json::object({{"customer_tariff_code", "DESC"},
                                             {"customer_tariff_segment_code", "ASC"},
                                             {"customer_code", "ASC"}})}});
    ASSERT_FALSE(rows.empty());
    // One triple per row in the order received, so that the three levels can be checked together
    // in a single pass.
    std::vector<std::tuple<json, json, json>> order;
    for (const json &row : rows)
        order.emplace_back(tariffCode(row), segmentCode(row), row["customerCode"]);
    // Tariffs descend while the other two levels ascend: ("T2", "A", "C9") comes before ("T1",
    // "A", "C1"), and ("T1", "A", "C1") before ("T1", "B", "C0"). Equal triples are accepted in
    // either order.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const auto &a, const auto &b) {
        if (std::get<0>(a) != std::get<0>(b))
            return std::get<0>(a) > std::get<0>(b);
        return std::make_pair(std::get<1>(a), std::get<2>(a))
               < std::make_pair(std::get<1>(b), std::get<2>(b));
    }));
}

TEST_F(DocumentListSearchesTest, PurchaseCriteriaKeepTheDocumentsTheyName)
{
    const json base{{"with_ai_analysis", true}};
    expectCriteria("/Arrival/Purchase/Search",
                   base,
                   {
                       {"search",
                        fixed({{"search", "cmd-2612"}}),
                        [](const json &) -> Predicate {
                            // Looks at the supplier's code and company name where the sales rule
                            // looks at the customer's.
                            return [](const json &h) {
                                return textHas(h["header"], "cmd-2612")
                                       || textHas(h["supplierCode"], "cmd-2612")
                                       || textHas(h["supplierCompanyName"], "cmd-2612")
                                       || textHas(h["orderReference"], "cmd-2612");
                            };
                        }},
                       {"status",
                        fixed({{"status", {"O"}}}),
                        [](const json &) -> Predicate {
                            return [](const json &h) {
                                // Unlike on the sales list, the status alone does not decide: a
                                // purchase that has an invoice is not listed as open, even if its
                                // status still reads "O".
                                return h["status"] == "O" && h["invoiceId"].is_null();
                            };
                        }},
                       {"invoiced",
                        fixed({{"status", {"F"}}}),
                        [](const json &) -> Predicate {
                            // "F" is matched on the presence of an invoice and not on the status
                            // field, so it and the open case never share a document.
                            return [](const json &h) { return !h["invoiceId"].is_null(); };
                        }},
                       {"supplier",
                        firstValue("supplier_code", "/supplierCode"),
                        equalsAt("supplier_code", "/supplierCode")},
                       {"order reference",
                        listOfFirst("order_reference", "/orderReference"),
                        inListAt("order_reference", "/orderReference")},
                       {"invoice number",
                        listOfFirst("invoice_number", "/invoice/invoiceReference"),
                        inListAt("invoice_number", "/invoice/invoiceReference")},
                       {"minimum excluding tax",
                        middleOf("minimum_total_amount",
                                 [](const json &h) { return json(excludingTax(h)); }),
                        bound("minimum_total_amount",
                              true,
                              [](const json &h) { return json(excludingTax(h)); })},
                       {"maximum excluding tax",
                        middleOf("maximum_total_amount",
                                 [](const json &h) { return json(excludingTax(h)); }),
                        bound("maximum_total_amount",
                              false,
                              [](const json &h) { return json(excludingTax(h)); })},
                       {"minimum including tax",
                        middleOf("minimum_total_amount_ttc", at("/totalAmount")),
                        bound("minimum_total_amount_ttc", true, at("/totalAmount"))},
                       {"maximum including tax",
                        middleOf("maximum_total_amount_ttc", at("/totalAmount")),
                        bound("maximum_total_amount_ttc", false, at("/totalAmount"))},
                       {"invoiced from",
                        middleOf("invoice_date_from", at("/invoice/invoiceDate")),
                        bound("invoice_date_from", true, at("/invoice/invoiceDate"))},
                       {"delivered from",
                        middleOf("delivery_date_from", at("/deliveryDate")),
                        bound("delivery_date_from", true, at("/deliveryDate"))},
                       {"delivered up to",
                        middleOf("delivery_date_to", at("/deliveryDate")),
                        bound("delivery_date_to", false, at("/deliveryDate"))},
                   });
}

TEST_F(DocumentListSearchesTest, PurchaseSortsFollowTheirColumns)
{
    // Uses the shared columns alone, with the supplier's keys and fields.
    expectSorts("/Arrival/Purchase/Search", {{"with_ai_analysis", true}}, documentSorts("supplier"));
}

TEST_F(DocumentListSearchesTest, InvoiceListsKeepOnePartnersInvoicesAndSortByTheirColumns)
{
    // Both invoice lists follow the same rules; only the path, the partner's criterion and the
    // partner's fields change.
    for (const auto &[path, partner, nameKey] :
         {std::tuple{"/Sale/Invoice/Search", "customer_code", "/customerCompanyName"},
          std::tuple{"/Arrival/Invoice/Search", "supplier_code", "/supplierCompanyName"}}) {
        SCOPED_TRACE(path);
        const Rows all = rowsOf(path, json::object());
        ASSERT_GE(all.size(), 3u);
        const std::string partnerField = std::string(partner) == "customer_code" ? "/customerCode"
                                                                                 : "/supplierCode";
        // Taken from the first invoice, so at least that one must be found.
        const json code = all.front().value(json::json_pointer(partnerField), json());
        std::set<std::string> expected;
        for (const auto &invoice : all)
            if (invoice.value(json::json_pointer(partnerField), json()) == code)
                expected.insert(rowKey(invoice));
        // Some invoice must belong to another partner, or the criterion could be ignored and still
        // pass.
        EXPECT_LT(expected.size(), all.size());
        EXPECT_EQ(rowKeysOf(rowsOf(path, {{partner, code}})), expected);

        // The number typed in any case finds the invoice.
        const std::string reference = all.front()["invoiceReference"];
        // Only the presence of the invoice is required, as the lowered text may also match other
        // rows.
        const Rows found = rowsOf(path, {{"search", lowered(reference)}});
        EXPECT_EQ(rowKeysOf(found).count(rowKey(all.front())), 1u);

        // The amount of the row halfway down the list, which is not sorted by amount, so it is
        // simply a value that exists. The loop checks that nothing below it comes back, not that
        // the result is complete.
        const json middle = all[all.size() / 2]["amount"];
        for (const auto &invoice : rowsOf(path, {{"minimum_amount", middle}}))
            EXPECT_GE(amountOf(invoice["amount"]), middle.get<double>() - 1e-9);
        for (const auto &invoice : rowsOf(path, {{"invoice_date_to", all.back()["invoiceDate"]}}))
            EXPECT_LE(invoice["invoiceDate"], all.back()["invoiceDate"]);

        // The partner's criterion serves as a sort key too, read from the same field as above.
        for (const auto &[key, shown] :
             std::vector<std::pair<const char *, std::function<json(const json &)>>>{
                 {"invoice", at("/invoice")},
                 {"invoice_date", at("/invoiceDate")},
                 {"due_date", at("/dueDate")},
                 {partner, at(partnerField)},
                 {std::string(partner) == "customer_code" ? "customer_company_name"
                                                          : "supplier_company_name",
                  at(nameKey)},
                 {"amount_excluding_tax", at("/amountExcludingTax")},
                 {"amount", at("/amount")}}) {
            // The order is checked on the full list both ways; paging is not tried here, so a
            // short list of invoices is enough.
            for (const char *direction : {"ASC", "DESC"}) {
                std::vector<json> values;
                for (const auto &invoice : rowsOf(path, {{"_SortBy", {{key, direction}}}}))
                    values.push_back(shown(invoice));
                if (std::string(direction) == "ASC")
                    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << key;
                else
                    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << key;
            }
        }
    }
}

} // namespace
} // namespace zavo::server::testing
