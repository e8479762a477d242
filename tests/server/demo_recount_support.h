#pragma once

// The demo folder of the recount tests, and how they count its documents.
// Besides the demo's own documents, the folder gets salmon received at a
// new price (its prices then recalculated), a sale billed with a fee, goods
// returned and a price credited on goods sold with crates, and a sale
// entered at its selling price alone.
#include "arrivals_test_support.h"
#include "iso_time.h"
#include "print_test_support.h"
#include "sales_test_support.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zavo::server::testing::demo_recount {

inline constexpr const char *kYearStart = "2026-01-01T00:00:00.000";
inline constexpr const char *kYearEnd = "2026-12-31T23:59:59.000";
inline constexpr long long kSalmon = 1;       // SAUM01, bought and stocked by the kilogram
inline constexpr long long kFeeCustomer = 14; // C0014, billed the scoped fee "TRC"

inline double num(const json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

inline std::string yearOf(const json &record, const char *key)
{
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string())
        return {};
    const auto at = parseIsoTime(it->get<std::string>());
    return at ? localDay(*at).substr(0, 4) : std::string();
}

inline bool isCredit(const json &document)
{
    return document.value("type", json()) == "CREDIT_NOTE";
}

// -1 for the amounts of a credit note, else 1.
inline double moneySign(const json &document)
{
    return isCredit(document) ? -1 : 1;
}

// How a document's goods move: sold (1), returned (-1), none on a price credited (0).
inline double goodsSign(const json &document)
{
    if (!isCredit(document))
        return 1;
    return document.value("creditNoteType", json()) == "RETURN" ? -1 : 0;
}

// What a document adds to the margin: the margin it stores, which a credit
// note takes back (a return its goods' margin, a price credited the whole
// amount it stores as its margin).
inline double documentMargin(const json &document)
{
    return moneySign(document) * num(document, "marginGrossAmount");
}

// A document's "Total HT": its total less its VAT and its deposits, so its
// fees included; a credit note's counts against the others.
inline double billed(const json &document)
{
    return moneySign(document)
           * (num(document, "totalAmount") - num(document, "totalAmountVat")
              - num(document, "totalAmountDeposit"));
}

inline double percent(double part, double whole)
{
    return whole == 0 ? 0 : part * 100 / whole;
}

inline bool delivered(const json &document)
{
    const std::string status = document.value("status", "");
    const std::string type = document.value("type", "ORDER");
    return (type == "ORDER" || type == "CREDIT_NOTE")
           && (status == "C" || status == "V" || status == "F");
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
        receiveSalmonAt(9.0);
        ok("POST", "/Stock/RecalculAllStockAndPrices");
        feeSale = confirmedSale(kFeeCustomer, 25, 2, 0, 36, 1.9);
        // A December delivery with crates, its crated line credited by no
        // credit note yet: a fifth of its price credited, then its goods
        // returned for what is left on them.
        std::vector<json> notes;
        for (const json &line : creditableCratedLines()) {
            const json sale = document(line["headerId"]);
            if (sale["status"] == "F" && sale["type"] == "ORDER"
                && sale["deliveryDate"].get<std::string>().substr(0, 7) == "2026-12")
                notes.push_back(sale);
        }
        ASSERT_FALSE(notes.empty());
        priceCredit = creditNote(notes[0], "PRICE", 0.2);
        returnCredit = creditNote(notes[0], "RETURN");
        // A sale entered at its selling price alone: its cost is the
        // product's average stock price.
        unpricedNote = confirmedSale(1, 25, 2, 0, 36, 1.9);
    }

    std::vector<json> all(const char *collection) { return engine.state().store.all(collection); }

    // Ten boxes, 55 kg of salmon received into the cold room today.
    long long receiveSalmonAt(double price)
    {
        const json arrival = ok("POST",
                                "/Arrival/New",
                                {{"supplierId", 17},
                                 {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                                 {"state", "C"},
                                 {"documentLanguageIdentifier", nullptr}});
        ok("POST",
           "/Arrival/Detail/New",
           ArrivalsTest::newLine(arrival["id"], kSalmon, "C", 10, 10, 55, price, 2));
        return arrival["id"];
    }

    // A sale of one line delivered yesterday, as the editor sends it.
    long long confirmedSale(long long customerId,
                            long long productId,
                            double box,
                            double unit,
                            double weight,
                            double price)
    {
        const long long id = ok("POST",
                                "/Sale/New",
                                {{"customerId", customerId},
                                 {"desiredDeliveryDate", "2026-12-22T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", saleLineBody(id, productId, "N", box, unit, weight, price));
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        return id;
    }

    // The sales lines billed with crates that no credit note credits yet.
    std::vector<json> creditableCratedLines()
    {
        const std::vector<json> lines = all("SaleDetail");
        std::set<json> credited;
        for (const json &line : lines)
            credited.insert(line.value("creditedDetailId", json()));
        std::vector<json> crated;
        for (const json &line : lines)
            if (line["deposits"].is_array() && !line["deposits"].empty()
                && !credited.count(line["id"]))
                crated.push_back(line);
        return crated;
    }

    // A credit note of the note's crated line, confirmed and invoiced; a
    // price credit note credits `priceShare` of its price.
    long long creditNote(const json &note, const char *type, double priceShare = 1)
    {
        json crated;
        for (const json &line : all("SaleDetail"))
            if (line["headerId"] == note["id"] && line["deposits"].is_array()
                && !line["deposits"].empty())
                crated = line;
        EXPECT_TRUE(crated.is_object()) << note["header"];
        const long long credit = ok("POST",
                                    "/Sale/NewCreditNoteFromSale",
                                    {{"headerId", note["id"]},
                                     {"creditNoteType", type},
                                     {"creditNoteReason", 48},
                                     {"creditNoteDate", "2026-12-23T00:00:00.000"},
                                     {"detailIds", {crated.value("id", json())}}})["id"];
        if (priceShare < 1) {
            const json line = ok("POST", "/Sale/Detail/Search", {{"headerId", credit}})["dataList"][0];
            json lowered = saleLineUpdate(line, "N");
            lowered["priceEntry"] = std::round(line["priceEntry"].get<double>() * priceShare * 100) / 100;
            ok("PUT", "/Sale/Detail/Update", lowered);
        }
        ok("POST", "/Sale/Confirm", credit, {{"id", std::to_string(credit)}});
        ok("POST",
           "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {credit}},
            {"invoiceDate", nullptr},
            {"customerCode", note["customerCode"]}});
        return credit;
    }

    json document(const json &id) { return *engine.state().store.find("Sale", id.get<long long>()); }

    // The sum of one measure of the year through the widget builder's query.
    double measured(const std::string &table,
                    const std::string &path,
                    const json &filters,
                    const char *aggregator = "sum")
    {
        const json groups = ok("POST",
                               "/Stat/Custom/GroupBy",
                               {{"table_slug", table},
                                {"group_by", json::array()},
                                {"fields",
                                 {{{"path", path}, {"aggregator", aggregator}, {"key", "f0"}}}},
                                {"filters", filters},
                                {"date_from", kYearStart},
                                {"date_to", kYearEnd}});
        return groups.empty() ? 0 : groups.begin().value()["f0"].get<double>();
    }

    // The year's delivered sales, as the documents hold them.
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

    long long feeSale = 0, priceCredit = 0, returnCredit = 0, unpricedNote = 0;
};

} // namespace zavo::server::testing::demo_recount
