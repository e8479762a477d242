// The demo folder's figures counted again from the documents it stores and
// set beside what every reader of them answers: the homes, the totals of the
// fixed reports and every measure of the widget builder's catalogue. Besides
// the demo's own price credit notes, the folder gets goods returned and a
// price credited on goods sold with crates.
#include "iso_time.h"
#include "print_test_support.h"
#include "server_state.h"

#include <zavo_shared/stat_catalogue.h>

#include <array>
#include <functional>
#include <set>

namespace zavo::server::testing::demo_recount {
namespace {

namespace catalogue = zavo::shared::stat;

constexpr const char *kYearStart = "2026-01-01T00:00:00.000";
constexpr const char *kYearEnd = "2026-12-31T23:59:59.000";

double num(const json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string yearOf(const json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string())
        return {};
    const auto at = parseIsoTime(it->get<std::string>());
    return at ? localDay(*at).substr(0, 4) : std::string();
}

bool isCredit(const json &document)
{
    return document.value("type", json()) == "CREDIT_NOTE";
}

// -1 for the amounts of a credit note, else 1.
double moneySign(const json &document)
{
    return isCredit(document) ? -1 : 1;
}

// How a document's goods move: sold (1), returned (-1), none on a price credited (0).
double goodsSign(const json &document)
{
    if (!isCredit(document))
        return 1;
    return document.value("creditNoteType", json()) == "RETURN" ? -1 : 0;
}

// What a document adds to the margin: its stored margin; a return takes its
// goods' margin back, a price credited its whole amount.
double documentMargin(const json &document)
{
    if (!isCredit(document))
        return num(document, "marginGrossAmount");
    if (goodsSign(document) < 0)
        return -num(document, "marginGrossAmount");
    return -std::abs(num(document, "totalAmountLines"));
}

double percent(double part, double whole)
{
    return whole == 0 ? 0 : part * 100 / whole;
}

bool delivered(const json &document)
{
    const std::string status = document.value("status", "");
    const std::string type = document.value("type", "ORDER");
    return (type == "ORDER" || type == "CREDIT_NOTE") && (status == "C" || status == "V" || status == "F");
}

class DemoFiguresRecountTest : public PrintTest
{
protected:
    DemoFiguresRecountTest()
        : PrintTest({}, demoDayOptions())
    {}

    void SetUp() override
    {
        PrintTest::SetUp();
        // Two December deliveries with crates, one credited a price, the
        // other its goods returned.
        std::vector<json> notes;
        for (const json &sale : all("Sale"))
            if (sale["status"] == "F" && sale["type"] == "ORDER"
                && sale["deliveryDate"].get<std::string>().substr(0, 7) == "2026-12"
                && num(sale, "totalAmountDeposit") > 0)
                notes.push_back(sale);
        ASSERT_GE(notes.size(), 2u);
        priceCredit = creditNote(notes[0], "PRICE");
        returnCredit = creditNote(notes[1], "RETURN");
        // A sale entered at its selling price alone: its cost is the
        // product's average stock price.
        unpricedNote = ok("POST", "/Sale/New",
                          {{"customerId", 1}, {"desiredDeliveryDate", "2026-12-22T00:00:00.000"}, {"state", "O"},
                           {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New",
           {{"headerId", unpricedNote}, {"productId", 25}, {"status", "N"}, {"tare", 0.0}, {"box", 2.0},
            {"unit", 0.0}, {"weight", 36.0}, {"volume", 0.0}, {"priceEntry", 1.9}, {"isNetWeightPrice", false},
            {"isFree", false}, {"discount", 0.0}, {"entryMode", "UNIT"}, {"purchasePrice", nullptr}});
        ok("POST", "/Sale/Confirm", unpricedNote, {{"id", std::to_string(unpricedNote)}});
    }

    std::vector<json> all(const char *collection) { return engine.state().store.all(collection); }

    long long creditNote(const json &note, const char *type)
    {
        const json lines = ok("POST", "/Sale/Detail/Search", {{"headerId", note["id"]}})["dataList"];
        json crated;
        for (const json &line : lines)
            if (line["deposits"].is_array() && !line["deposits"].empty())
                crated = line;
        EXPECT_TRUE(crated.is_object()) << note["header"];
        const long long credit = ok("POST", "/Sale/NewCreditNoteFromSale",
                                    {{"headerId", note["id"]}, {"creditNoteType", type}, {"creditNoteReason", 48},
                                     {"creditNoteDate", "2026-12-23T00:00:00.000"},
                                     {"detailIds", {crated.value("id", json())}}})["id"];
        ok("POST", "/Sale/Confirm", credit, {{"id", std::to_string(credit)}});
        ok("POST", "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {credit}}, {"invoiceDate", nullptr}, {"customerCode", note["customerCode"]}});
        return credit;
    }

    json document(long long id) { return *engine.state().store.find("Sale", id); }

    // The sum of one measure of the year through the widget builder's query.
    double measured(const std::string &table, const std::string &path, const json &filters,
                    const char *aggregator = "sum")
    {
        const json groups = ok("POST", "/Stat/Custom/GroupBy",
                               {{"table_slug", table}, {"group_by", json::array()},
                                {"fields", {{{"path", path}, {"aggregator", aggregator}, {"key", "f0"}}}},
                                {"filters", filters}, {"date_from", kYearStart}, {"date_to", kYearEnd}});
        return groups.empty() ? 0 : groups.begin().value()["f0"].get<double>();
    }

    // The year's delivered sales and their lines, as the documents hold them.
    std::vector<json> deliveredSales()
    {
        std::vector<json> documents;
        for (const json &sale : all("Sale"))
            if (delivered(sale) && yearOf(sale, "deliveryDate") == "2026")
                documents.push_back(sale);
        return documents;
    }

    std::map<long long, json> byId(const std::vector<json> &records)
    {
        std::map<long long, json> out;
        for (const json &record : records)
            out.emplace(record["id"].get<long long>(), record);
        return out;
    }

    long long priceCredit = 0, returnCredit = 0, unpricedNote = 0;
};

TEST_F(DemoFiguresRecountTest, APriceCreditedBillsNoCratesAndAReturnRefundsThem)
{
    const json price = document(priceCredit);
    const json back = document(returnCredit);
    EXPECT_EQ(num(price, "totalAmountDeposit"), 0) << "a price credited takes back no crates";
    for (const json &line : all("SaleDetail"))
        if (line["headerId"] == priceCredit)
            EXPECT_TRUE(line["deposits"].empty()) << line.dump().substr(0, 300);
    EXPECT_GT(num(back, "totalAmountDeposit"), 0) << "the crates of returned goods come back";
    const auto invoice = engine.state().store.find("SaleInvoice", price["invoiceId"].get<long long>());
    ASSERT_TRUE(invoice);
    EXPECT_EQ(num(*invoice, "amountDeposit"), 0) << "nor does its invoice";
}

// One recount of every measure the builder's catalogue offers: the year's
// delivered sales (the homes' documents), their invoices, the purchases, the
// stock rows and the other tables, each from what the documents store.
TEST_F(DemoFiguresRecountTest, EveryMeasureOfTheBuilderCountsWhatTheDocumentsHold)
{
    const std::vector<json> sales = deliveredSales();
    std::set<long long> saleIds;
    for (const json &sale : sales)
        saleIds.insert(sale["id"].get<long long>());
    const std::map<long long, json> saleById = byId(all("Sale"));
    std::vector<std::pair<json, json>> saleLines; // line, its document
    for (const json &line : all("SaleDetail"))
        if (saleIds.count(line["headerId"].get<long long>()))
            saleLines.emplace_back(line, saleById.at(line["headerId"].get<long long>()));
    std::vector<json> invoices;
    for (const json &invoice : all("SaleInvoice"))
        if (yearOf(invoice, "invoiceDate") == "2026")
            invoices.push_back(invoice);
    std::vector<json> arrivals;
    for (const json &arrival : all("Arrival"))
        if (yearOf(arrival, "deliveryDate") == "2026")
            arrivals.push_back(arrival);
    const std::map<long long, json> arrivalById = byId(arrivals);

    using Recount = std::function<double()>;
    const auto overDocuments = [](const std::vector<json> &records, std::function<double(const json &)> value) {
        return [records, value] {
            double sum = 0;
            for (const json &record : records)
                sum += value(record);
            return sum;
        };
    };
    const auto overSaleLines = [&](std::function<double(const json &, const json &)> value) {
        return [&saleLines, value] {
            double sum = 0;
            for (const auto &[line, header] : saleLines)
                sum += value(line, header);
            return sum;
        };
    };
    const auto signedKey = [](const char *key) {
        return [key](const json &record) { return moneySign(record) * std::abs(num(record, key)); };
    };
    using Value = std::function<double(const json &)>;
    const auto plain = [](const char *key) -> Value { return [key](const json &record) { return num(record, key); }; };
    const Value count = [](const json &) { return 1.0; };
    // A document's goods, as its lines hold them.
    std::map<long long, std::array<double, 4>> goods;
    for (const json &line : all("SaleDetail")) {
        auto &sum = goods[line["headerId"].get<long long>()];
        sum[0] += num(line, "box");
        sum[1] += num(line, "unit");
        sum[2] += num(line, "weight");
        sum[3] += num(line, "weight") + num(line, "tare");
    }
    const auto documentGoods = [&goods](int index) {
        return [&goods, index](const json &header) {
            return goodsSign(header) * goods[header["id"].get<long long>()][index];
        };
    };
    const Recount margin = overDocuments(sales, documentMargin);
    const Recount amount = overDocuments(sales, signedKey("totalAmountLines"));
    // The documents an invoice bills, for its margin.
    std::vector<json> invoiced;
    for (const json &invoice : invoices)
        for (const auto &[id, sale] : saleById)
            if (sale["invoiceId"] == invoice["id"])
                invoiced.push_back(sale);
    const Recount invoicedMargin = overDocuments(invoiced, documentMargin);
    const Recount invoicedAmount = overDocuments(invoiced, signedKey("totalAmountLines"));
    const auto invoiceOfLine = [&](const json &line) -> const json & { return saleById.at(line["headerId"].get<long long>()); };
    const auto overInvoiceLines = [&](std::function<double(const json &, const json &)> value) {
        return [&, value] {
            double sum = 0;
            for (const json &invoice : invoices)
                for (const json &line : invoice["details"])
                    sum += value(line, invoiceOfLine(line));
            return sum;
        };
    };
    const auto overArrivalLines = [&](std::function<double(const json &, const json &)> value) {
        return [&, value] {
            double sum = 0;
            for (const json &line : all("ArrivalDetail")) {
                const auto header = arrivalById.find(line["headerId"].get<long long>());
                if (header != arrivalById.end())
                    sum += value(line, header->second);
            }
            return sum;
        };
    };
    const auto stored = [&](const char *collection, const char *key) {
        return [&, collection, key] { return overDocuments(all(collection), key ? plain(key) : count)(); };
    };
    const auto movedByConfirmed = [&](const char *key) {
        return [&, key] {
            double sum = 0;
            for (const json &movement : all("StockMovement"))
                if (movement["status"] == "CONFIRMED")
                    for (const json &line : movement["lines"])
                        sum += num(line, key);
            return sum;
        };
    };
    const auto madeByFinished = [&](const char *list) {
        return [&, list] {
            double sum = 0;
            for (const json &order : all("ManufacturingProduction"))
                if (order["status"] == "T")
                    for (const json &line : order[list])
                        if (line.value("lineType", "") != "RESOURCE" && !line.value("lotId", json()).is_null())
                            sum += num(line, "boxActual");
            return sum;
        };
    };
    const auto ofProductionLines = [&](const char *list, const char *key) {
        return [&, list, key] {
            double sum = 0;
            for (const json &order : all("ManufacturingProduction"))
                if (yearOf(order, "plannedDate") == "2026")
                    for (const json &line : order[list])
                        sum += key ? num(line, key) : 1;
            return sum;
        };
    };
    const auto ofInventoryLines = [&](const char *key, const char *minus) {
        return [&, key, minus] {
            double sum = 0;
            for (const json &line : all("InventoryDetail"))
                sum += (key ? num(line, key) : 1) - (minus ? num(line, minus) : 0);
            return sum;
        };
    };
    const auto ofYear = [&](const char *collection, const char *dateKey, const char *key) {
        return [&, collection, dateKey, key] {
            double sum = 0;
            for (const json &record : all(collection))
                if (yearOf(record, dateKey) == "2026")
                    sum += key ? num(record, key) : 1;
            return sum;
        };
    };

    const json deliveredDocuments = json::array({{{"field", "order_status"}, {"values", {"C", "V", "F"}}}});
    const json deliveredLines = json::array({{{"field", "header.order_status"}, {"values", {"C", "V", "F"}}}});
    const json none = json::array();
    struct Case
    {
        const char *table;
        const char *measure;
        const json &filters;
        Recount recount;
    };
    const std::vector<Case> cases{
        {"sal_header", "", deliveredDocuments, overDocuments(sales, count)},
        {"sal_header", "total_excl_tax", deliveredDocuments, amount},
        {"sal_header", "total_incl_tax", deliveredDocuments, overDocuments(sales, signedKey("totalAmount"))},
        {"sal_header", "total_box", deliveredDocuments, overDocuments(sales, documentGoods(0))},
        {"sal_header", "total_piece", deliveredDocuments, overDocuments(sales, documentGoods(1))},
        {"sal_header", "total_weight_net", deliveredDocuments, overDocuments(sales, documentGoods(2))},
        {"sal_header", "total_weight_gross", deliveredDocuments, overDocuments(sales, documentGoods(3))},
        {"sal_header", "margin_gross_amount", deliveredDocuments, margin},
        {"sal_header", "margin_gross_percent", deliveredDocuments, [&] { return percent(margin(), amount()); }},
        {"sal_header", "mark_percent", deliveredDocuments, [&] { return percent(margin(), amount() - margin()); }},
        {"sal_detail", "", deliveredLines, overSaleLines([](const json &, const json &) { return 1.0; })},
        {"sal_detail", "box", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"sal_detail", "unit", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"sal_detail", "weight", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"sal_detail", "price_base", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceBase"); })},
        {"sal_detail", "price_excluding_tax", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceExcludingTax"); })},
        {"sal_detail", "price_entry", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceEntry"); })},
        {"sal_detail", "discount", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "discount"); })},
        {"sal_detail", "total_excl_tax", deliveredLines, overSaleLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingTax"); })},
        // The lines' margins add up to their documents'.
        {"sal_detail", "margin_gross_amount", deliveredLines, margin},
        {"sal_detail", "margin_gross_percent", deliveredLines, [&] { return percent(margin(), amount()); }},
        {"sal_detail", "mark_percent", deliveredLines, [&] { return percent(margin(), amount() - margin()); }},
        {"sal_invoice", "", none, overDocuments(invoices, count)},
        {"sal_invoice", "total_incl_tax", none, overDocuments(invoices, signedKey("amount"))},
        {"sal_invoice", "total_excl_tax", none, overDocuments(invoices, [](const json &i) {
             return moneySign(i) * (num(i, "amountExcludingTax") - num(i, "amountDeposit")); })},
        {"sal_invoice", "total_vat", none, overDocuments(invoices, signedKey("vatAmount"))},
        {"sal_invoice", "amount_deposit", none, overDocuments(invoices, signedKey("amountDeposit"))},
        {"sal_invoice", "margin_gross_amount", none, invoicedMargin},
        {"sal_invoice", "margin_gross_percent", none, [&] { return percent(invoicedMargin(), invoicedAmount()); }},
        {"sal_invoice", "mark_percent", none, [&] { return percent(invoicedMargin(), invoicedAmount() - invoicedMargin()); }},
        {"sal_invoice_detail", "", none, overInvoiceLines([](const json &, const json &) { return 1.0; })},
        {"sal_invoice_detail", "unit", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"sal_invoice_detail", "box", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"sal_invoice_detail", "weight", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"sal_invoice_detail", "total_excl_tax", none, overInvoiceLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingTax"); })},
        {"arr_header", "", none, overDocuments(arrivals, count)},
        {"arr_header", "total_incl_tax", none, overDocuments(arrivals, signedKey("totalAmount"))},
        {"arr_header", "total_excl_tax", none, overDocuments(arrivals, signedKey("totalAmountLines"))},
        {"arr_header", "total_vat", none, overDocuments(arrivals, signedKey("totalAmountVat"))},
        {"arr_header", "total_taxes", none, overDocuments(arrivals, signedKey("totalAmountTaxes"))},
        {"arr_header", "total_fees", none, overDocuments(arrivals, signedKey("totalAmountFees"))},
        {"arr_header", "total_charges", none, overDocuments(arrivals, signedKey("totalAmountCharges"))},
        {"arr_header", "total_deposit", none, overDocuments(arrivals, signedKey("totalAmountDeposit"))},
        {"arr_header", "discount", none, overDocuments(arrivals, plain("discount"))},
        {"arr_invoice", "", none, ofYear("ArrivalInvoice", "invoiceDate", nullptr)},
        {"arr_invoice", "amount_ht", none, ofYear("ArrivalInvoice", "invoiceDate", "amountExcludingTax")},
        {"arr_invoice", "amount_vat", none, ofYear("ArrivalInvoice", "invoiceDate", "vatAmount")},
        {"arr_invoice", "amount_ttc", none, ofYear("ArrivalInvoice", "invoiceDate", "amount")},
        {"arr_invoice", "amount_deposit", none, ofYear("ArrivalInvoice", "invoiceDate", "amountDeposit")},
        {"arr_detail", "", none, overArrivalLines([](const json &, const json &) { return 1.0; })},
        {"arr_detail", "box", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"arr_detail", "unit", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"arr_detail", "weight", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"arr_detail", "price_base", none, overArrivalLines([](const json &l, const json &) { return num(l, "priceBase"); })},
        {"arr_detail", "price_entry", none, overArrivalLines([](const json &l, const json &) { return num(l, "priceEntry"); })},
        {"arr_detail", "discount", none, overArrivalLines([](const json &l, const json &) { return num(l, "discount"); })},
        {"arr_detail", "total_excl_tax", none, overArrivalLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingVat"); })},
        {"stk_stock", "", none, stored("Stock", nullptr)},
        {"stk_stock", "total_unit", none, stored("Stock", "totalUnit")},
        {"stk_stock", "total_box", none, stored("Stock", "totalBox")},
        {"stk_stock", "total_weight", none, stored("Stock", "totalWeight")},
        {"stk_stock", "total_volume", none, stored("Stock", "totalVolume")},
        {"stk_stock", "arrival_box", none, stored("Stock", "arrivalBox")},
        {"stk_stock", "arrival_unit", none, stored("Stock", "arrivalUnit")},
        {"stk_stock", "arrival_weight", none, stored("Stock", "arrivalWeight")},
        {"stk_stock", "sales_box", none, stored("Stock", "salesBox")},
        {"stk_stock", "sales_unit", none, stored("Stock", "salesUnit")},
        {"stk_stock", "sales_weight", none, stored("Stock", "salesWeight")},
        // What the confirmed movements moved and the finished productions consumed and made.
        {"stk_stock", "movement_in_unit", none, movedByConfirmed("unit")},
        {"stk_stock", "movement_out_unit", none, movedByConfirmed("unit")},
        {"stk_stock", "movement_in_box", none, movedByConfirmed("box")},
        {"stk_stock", "movement_out_box", none, movedByConfirmed("box")},
        {"stk_stock", "production_input_box", none, madeByFinished("inputs")},
        {"stk_stock", "production_output_box", none, madeByFinished("outputs")},
        {"stk_lot", "", none, ofYear("Lot", "createDate", nullptr)},
        {"inv_detail", "", none, ofInventoryLines(nullptr, nullptr)},
        {"inv_detail", "qty_box", none, ofInventoryLines("box", nullptr)},
        {"inv_detail", "qty_unit", none, ofInventoryLines("unit", nullptr)},
        {"inv_detail", "qty_weight", none, ofInventoryLines("weight", nullptr)},
        {"inv_detail", "theoretical_box", none, ofInventoryLines("theoreticalBox", nullptr)},
        {"inv_detail", "theoretical_unit", none, ofInventoryLines("theoreticalUnit", nullptr)},
        {"inv_detail", "theoretical_weight", none, ofInventoryLines("theoreticalWeight", nullptr)},
        {"inv_detail", "gap_box", none, ofInventoryLines("box", "theoreticalBox")},
        {"inv_detail", "gap_unit", none, ofInventoryLines("unit", "theoreticalUnit")},
        {"inv_detail", "gap_weight", none, ofInventoryLines("weight", "theoreticalWeight")},
        {"cus_customer", "", none, stored("Customer", nullptr)},
        {"cus_customer", "accounting_max_balance", none, stored("Customer", "accountingMaxBalance")},
        {"cus_customer", "invoice_max_balance", none, stored("Customer", "invoiceAccountingMaxBalance")},
        {"cus_customer", "factor_insured_amount", none, stored("Customer", "factorInsuredAmount")},
        {"sup_supplier", "", none, stored("Supplier", nullptr)},
        {"prd_product", "", none, stored("Product", nullptr)},
        {"mfg_production", "", none, ofYear("ManufacturingProduction", "plannedDate", nullptr)},
        {"mfg_production", "total_amount", none, ofYear("ManufacturingProduction", "plannedDate", "totalAmount")},
    };
    std::set<std::string> recounted;
    for (const Case &c : cases) {
        recounted.insert(std::string(c.table) + "." + c.measure);
        const double expected = c.recount();
        EXPECT_NEAR(measured(c.table, c.measure, c.filters), expected, 0.05 + std::abs(expected) * 1e-9)
            << c.table << "." << c.measure;
    }
    // The production lines measure what they store, under their own keys.
    for (const char *list : {"inputs", "outputs"}) {
        const std::string table = std::string("mfg_production_") + (list[0] == 'i' ? "input" : "output");
        for (auto field : *catalogue::fieldsOf(catalogue::measures(), table)) {
            const std::string name(field);
            std::string key;
            for (const auto &[measure, storedKey] : std::vector<std::pair<std::string, std::string>>{
                     {"qty_box_planned", "boxPlanned"}, {"qty_box_actual", "boxActual"},
                     {"qty_unit_planned", "unitPlanned"}, {"qty_unit_actual", "unitActual"},
                     {"qty_weight_planned", "weightPlanned"}, {"qty_weight_actual", "weightActual"},
                     {"unit_cost", "unitCost"}, {"total_amount", "totalAmount"},
                     {"cost_alloc_pct", "costAllocationPercent"}})
                if (measure == name)
                    key = storedKey;
            EXPECT_NEAR(measured(table, name, none), ofProductionLines(list, name.empty() ? nullptr : key.c_str())(), 0.05)
                << table << "." << name;
            recounted.insert(table + "." + name);
        }
    }
    // Every measure of the catalogue is recounted; the purchases' texts
    // offered as measures add nothing.
    const std::set<std::string> texts{"arr_header.order_ref", "arr_header.delivery_date", "arr_header.header"};
    for (auto table : catalogue::sourceTables())
        for (auto field : *catalogue::fieldsOf(catalogue::measures(), table)) {
            const std::string path = std::string(table) + "." + std::string(field);
            EXPECT_TRUE(recounted.count(path) || texts.count(path)) << path << " is not recounted";
        }
}

// The homes and the fixed reports, each total recounted from the year's
// delivered documents and invoices; every reader counts a margin by one rule.
TEST_F(DemoFiguresRecountTest, TheHomesAndTheFixedReportsCountWhatTheDocumentsHold)
{
    struct Sums
    {
        double documents = 0, notes = 0, amount = 0, billed = 0, margin = 0, net = 0;
        double box = 0, unit = 0, weight = 0, lineAmount = 0;
    } sums;
    const std::vector<json> sales = deliveredSales();
    std::set<long long> ids;
    for (const json &sale : sales) {
        ids.insert(sale["id"].get<long long>());
        sums.documents += 1;
        sums.notes += isCredit(sale) ? 0 : 1;
        sums.amount += moneySign(sale) * num(sale, "totalAmountLines");
        sums.billed += moneySign(sale)
                       * (num(sale, "totalAmount") - num(sale, "totalAmountVat") - num(sale, "totalAmountDeposit"));
        sums.margin += documentMargin(sale);
    }
    const std::map<long long, json> saleById = byId(sales);
    for (const json &line : all("SaleDetail")) {
        if (!ids.count(line["headerId"].get<long long>()))
            continue;
        const json &header = saleById.at(line["headerId"].get<long long>());
        sums.box += goodsSign(header) * num(line, "box");
        sums.unit += goodsSign(header) * num(line, "unit");
        sums.weight += goodsSign(header) * num(line, "weight");
        sums.lineAmount += moneySign(header) * num(line, "amountExcludingTax");
        sums.net += moneySign(header) * num(line, "amountExcludingTax") * (1 - num(header, "discount") / 100);
    }
    double invoiced = 0;
    for (const json &invoice : all("SaleInvoice"))
        if (yearOf(invoice, "invoiceDate") == "2026")
            invoiced += moneySign(invoice)
                        * (num(invoice, "amount") - num(invoice, "vatAmount") - num(invoice, "amountDeposit"));

    const json home = ok("GET", "/Dashboard/Home");
    const json salesHome = ok("GET", "/Dashboard/Sale");
    const QueryMap year{{"startDate", "2026-01-01 00:00:00.000"}, {"endDate", "2026-12-31 00:00:00.000"}};
    const json families = ok("GET", "/Stat/Customer/SellsByFamilies", nullptr, year)["sellsByFamilies"];
    const json categories = ok("GET", "/Stat/Product/SellsByFamilies", nullptr, year)["productCategories"];
    const json products = ok("GET", "/Stat/Product/Palmares", nullptr, {{"number", "1000"}})["products"];
    const json customers
        = ok("GET", "/Stat/ThirdParty/Palmares", nullptr, {{"third_party_type", "C"}, {"number", "1000"}})["topThirdPartys"];
    const json history = ok("POST", "/Stat/Product/History/Sale",
                            {{"dateFrom", kYearStart}, {"dateTo", "2026-12-31T00:00:00.000"}, {"groupingMode", "PRODUCT"}})["historyGroups"];
    const auto total = [](const json &list, const char *inner, const char *key) {
        double sum = 0;
        for (const json &entry : list)
            for (const json &item : inner ? entry[inner] : json::array({entry}))
                sum += num(item, key);
        return sum;
    };
    // The widget a user builds for the margin by customer, added over its groups.
    const json marginByCustomer
        = ok("POST", "/Stat/Custom/GroupBy",
             {{"table_slug", "sal_header"}, {"group_by", {"customer_company_name"}},
              {"fields", {{{"path", "margin_gross_amount"}, {"aggregator", "sum"}, {"key", "margin"}}}},
              {"filters", {{{"field", "order_status"}, {"values", {"C", "V", "F"}}}}},
              {"date_from", kYearStart}, {"date_to", kYearEnd}});
    double byCustomer = 0;
    for (const auto &[customer, values] : marginByCustomer.items())
        byCustomer += values["margin"].get<double>();
    EXPECT_GE(marginByCustomer.size(), 10u);

    struct Case
    {
        const char *figure;
        double answered, recounted;
    };
    const Case cases[] = {
        {"manager home: amount delivered", num(home, "deliveredAmount"), sums.amount},
        {"manager home: margin amount", num(home, "marginAmount"), sums.margin},
        {"manager home: margin %", num(home, "marginPercentage"), std::round(percent(sums.margin, sums.amount) * 100) / 100},
        {"manager home: amount invoiced this year", num(home, "invoicedAmount"), invoiced},
        {"sales home: amount invoiced, the same year", num(salesHome, "invoicedAmount"), invoiced},
        {"widget: margin by customer", byCustomer, sums.margin},
        {"family report: boxes", total(families, "details", "box"), sums.box},
        {"family report: pieces", total(families, "details", "unit"), sums.unit},
        {"family report: weight", total(families, "details", "weight"), sums.weight},
        {"family report: amount", total(families, "details", "amountExcludingTax"), sums.lineAmount},
        {"family report: gross margin", total(families, "details", "grossMarginAmount"), sums.margin},
        {"family report: delivery notes", total(families, "details", "deliveryNoteCount"), sums.notes},
        {"category report: boxes", total(categories, "lines", "box"), sums.box},
        {"category report: pieces", total(categories, "lines", "unit"), sums.unit},
        {"category report: weight", total(categories, "lines", "weight"), sums.weight},
        {"category report: amount", total(categories, "lines", "amountExcludingTax"), sums.lineAmount},
        {"product ranking: amount", total(products, nullptr, "totalAmount"), sums.lineAmount},
        {"customer ranking: billed", total(customers, nullptr, "totalAmount"), sums.billed},
        {"sales history: boxes", total(history, "lines", "box"), sums.box},
        {"sales history: weight", total(history, "lines", "weight"), sums.weight},
        {"sales history: amount", total(history, "lines", "amountExcludingTax"), sums.lineAmount},
        {"sales history: cost of the goods", total(history, "lines", "costAmount"), sums.net - sums.margin},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.answered, c.recounted, 0.02 * (1 + std::abs(c.recounted) / 10000)) << c.figure;

    // A history line shows the cost price its cost was counted at, the
    // line without a purchase price too.
    const std::string unpriced = document(unpricedNote)["header"];
    std::size_t costed = 0;
    bool unpricedShown = false;
    for (const json &group : history)
        for (const json &line : group["lines"])
            if (num(line, "costAmount") != 0) {
                ++costed;
                unpricedShown = unpricedShown || line["header"] == unpriced;
                EXPECT_NE(num(line, "costPrice"), 0) << line.dump().substr(0, 400);
            }
    EXPECT_GT(costed, 100u);
    EXPECT_TRUE(unpricedShown) << unpriced;
}

// Every dimension a source offers names something on the demo's rows,
// unless the demo's documents hold nothing there.
TEST_F(DemoFiguresRecountTest, EveryDimensionOfTheBuilderReadsWhatTheRowsHold)
{
    // Where the demo keeps nothing: each is checked empty in its documents.
    const std::map<std::string, std::pair<const char *, const char *>> unheld{
        {"sal_header.billing_address2", {"Sale", "customerAddress2"}},
        {"sal_header.billing_address3", {"Sale", "customerAddress3"}},
        {"sal_header.delivery_address2", {"Sale", "deliveryAddress2"}},
        {"sal_header.delivery_address3", {"Sale", "deliveryAddress3"}},
        {"sal_header.remark", {"Sale", "remark"}},
        {"sal_header.segment_code", {"Sale", "segmentCode"}},
        {"sal_header.segment", {"Sale", "segmentName"}},
        {"sal_header.billing_segment_code", {"Sale", "billingSegmentCode"}},
        {"sal_header.billing_segment", {"Sale", "billingSegmentName"}},
        {"arr_header.delivery_round", {"Arrival", "deliveryRoundName"}},
        {"cus_customer.address2", {"Customer", "address2"}},
        {"cus_customer.address3", {"Customer", "address3"}},
        {"sup_supplier.address2", {"Supplier", "address2"}},
        {"sup_supplier.address3", {"Supplier", "address3"}},
        {"prd_product.internal_notes", {"Product", "internalNotes"}}};
    for (const auto &[path, where] : unheld)
        for (const json &record : all(where.first)) {
            const json value = record.value(where.second, json());
            EXPECT_TRUE(value.is_null() || value == "") << path << " is held: " << value;
        }
    for (auto table : catalogue::sourceTables())
        for (auto field : *catalogue::fieldsOf(catalogue::dimensions(), table)) {
            const std::string path = std::string(table) + "." + std::string(field);
            const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr,
                                   {{"table_slug", std::string(table)}, {"field", std::string(field)}});
            EXPECT_EQ(values.empty(), unheld.count(path) > 0) << path;
        }
}

} // namespace
} // namespace zavo::server::testing::demo_recount
