// A customer or supplier known by its commercial name alone is printed by
// that name on every paper and export that names it, never as an empty cell
// or a bare "Customer ".
#include "export_file_support.h"
#include "server_state.h"

#include <functional>

namespace zavo::server::testing {
namespace {

// Empties the company names in the demo folder's store, leaves a commercial name in their place,
// then requests papers and exports from the server and looks for that name in what comes back. The
// fixture does the renaming and the searching; the tests supply the papers, each with its request
// held back as a callable. Order matters: the records a paper needs are picked first, the renaming
// follows, and the requests go last, so that they read the changed store.
constexpr const char *kCustomerName = "Épicerie Lefèvre";
constexpr const char *kSupplierName = "Conserverie Ibáñez";

// A paper, how it is printed, and the name it must show.
struct Paper
{
    const char *paper;
    // Called only by the checking loop, after the renaming. The callables capture by reference, so
    // they must run while the test's records are in scope.
    std::function<PrintedAnswer()> print;
    // May be longer than the partner's name: "Supplier Conserverie Ibáñez" also checks the word
    // printed before it.
    const char *name;
};

class PartnerNamesPrintedTest : public PrintTest
{
protected:
    PartnerNamesPrintedTest()
        : PrintTest({}, demoDayOptions())
    {}

    // Every partner of the folder, and every record that copies its name,
    // keeps a commercial name only.
    void keepCommercialNamesOnly(const char *customerName = kCustomerName,
                                 const char *supplierName = kSupplierName)
    {
        auto &store = engine.state().store;
        // An empty prefix reaches a partner's own companyName and commercialName; "customer" gives
        // customerCompanyName and customerCommercialName, the copies on a sale.
        const auto rename = [&](const char *collection, const std::string &prefix, const char *name) {
            const std::string company = prefix.empty() ? "companyName" : prefix + "CompanyName";
            const std::string commercial = prefix.empty() ? "commercialName" : prefix + "CommercialName";
            for (json record : store.all(collection)) {
                // Emptied, not removed: the papers have to take an empty string as having no
                // company name.
                record[company] = "";
                record[commercial] = name;
                store.put(collection, record);
            }
        };
        // One transaction for the seven collections, so partners and the copies on their documents
        // change together. A copy left out would keep its company name, and a paper reading it
        // would show that one.
        engine.state().database.transaction([&] {
            rename("Customer", "", customerName);
            rename("Sale", "customer", customerName);
            rename("SaleInvoice", "customer", customerName);
            rename("Supplier", "", supplierName);
            rename("Arrival", "supplier", supplierName);
            rename("ArrivalInvoice", "supplier", supplierName);
            rename("Lot", "supplier", supplierName);
        });
    }

    PrintedAnswer post(const std::string &path, const json &body) { return fetch("POST", path, {}, body); }

    void expectEachPrintsItsName(const std::vector<Paper> &papers)
    {
        for (const Paper &c : papers) {
            SCOPED_TRACE(c.paper);
            const PrintedAnswer printed = c.print();
            EXPECT_PRINTED_PDF(printed);
            // Spacing is taken out of both texts, since text read back from a PDF may not keep it
            // as written: "Customer Épicerie Lefèvre" is sought as "CustomerÉpicerieLefèvre".
            EXPECT_NE(withoutSpaces(printed.text).find(withoutSpaces(c.name)), std::string::npos)
                << c.name << "\n"
                << printed.text.substr(0, 1500);
        }
    }

    // Returns a copy of the first match in the store's order. With no match it records a failure
    // and returns an empty object, which has no id to print from, so the tests check HasFailure
    // before using the result.
    json firstWhere(const char *collection, const std::function<bool(const json &)> &holds)
    {
        for (const json &record : engine.state().store.all(collection))
            if (holds(record))
                return record;
        ADD_FAILURE() << "no " << collection << " of the kind the case needs";
        return json::object();
    }

    // The month of the delivered sale of the demo's wine, for the excise registries.
    QueryMap wineMonth()
    {
        const json line = firstWhere("SaleDetail", [](const json &row) {
            return row.value("productCode", "") == "BOIS03";
        });
        const json sale = *engine.state().store.find("Sale", line["headerId"].get<long long>());
        const std::string day = sale["deliveryDate"];
        // Cut by position from a date that starts with year and month: "2026-03-14" gives "2026"
        // and "03", leading zero kept.
        return {{"year", day.substr(0, 4)},
                {"month", day.substr(5, 2)},
                {"tax_code", "ACC-VIN"},
                {"groupByArticle", "false"},
                {"includeConfirmedOrders", "true"}};
    }

    std::string todaysRun()
    {
        // The day comes from the engine's clock, not the machine's, so the search follows the
        // demo's date. The first run listed is taken, which needs at least one on that day.
        const Answer runs = send("GET",
                                 "/Delivery/Instance/Search",
                                 nullptr,
                                 {{"date", engine.state().clock.isoNow().substr(0, 10)}});
        return std::to_string(runs.response()["dataList"][0]["id"].get<long long>());
    }
};

const json kEveryDay{{"dateFrom", "2000-01-01T00:00:00.000"}, {"dateTo", "2036-12-31T00:00:00.000"}};

// Takes the body by value and adds the two dates, replacing any the caller had set:
// {"groupingMode": "PRODUCT"} becomes a body of three fields.
json everyDayWith(json body)
{
    body.update(kEveryDay);
    return body;
}

TEST_F(PartnerNamesPrintedTest, APaperNamesThePartnerByItsCommercialNameWhenItHasNoOther)
{
    const json soldFromLot = firstWhere("SaleDetail", [](const json &line) {
        return line["lotId"].is_number_integer();
    });
    const json deliveredLog = firstWhere("DeliveryRoundInstanceOrder", [](const json &log) {
        return log.value("status", "") == "DELIVERED";
    });
    const json lot = firstWhere("Lot", [](const json &record) {
        return record["supplierId"].is_number_integer();
    });
    ASSERT_FALSE(HasFailure());
    keepCommercialNamesOnly();
    const std::string run = todaysRun();

    // Lot traceability is listed twice with the same request, because an entry looks for one name
    // and this paper must show both customer and supplier.
    const std::vector<Paper> papers{
        {"traceability label",
         [&] { return get("/Print/Sale/TraceabilityLabel", {{"detail_id", idText(soldFromLot)}}); },
         "Customer Épicerie Lefèvre"},
        {"lot label",
         [&] { return get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}); },
         "Supplier Conserverie Ibáñez"},
        {"sales journal",
         [&] {
             return post("/Print/Sale/Journal",
                         everyDayWith({{"customerCodeFrom", "0"}, {"customerCodeTo", "zzzzzzzz"}}));
         },
         kCustomerName},
        {"purchases journal",
         [&] {
             return post("/Print/Arrival/Journal",
                         everyDayWith({{"supplierCodeFrom", "0"}, {"supplierCodeTo", "zzzzzzzz"}}));
         },
         kSupplierName},
        {"sales history",
         [&] { return post("/Print/Sale/History/PDF", everyDayWith({{"groupingMode", "PRODUCT"}})); },
         kCustomerName},
        {"lot traceability (customers)",
         [&] { return post("/Print/Stock/LotTraceability/PDF", everyDayWith({{"supplierId", nullptr}})); },
         kCustomerName},
        {"lot traceability (suppliers)",
         [&] { return post("/Print/Stock/LotTraceability/PDF", everyDayWith({{"supplierId", nullptr}})); },
         kSupplierName},
        {"route sheet", [&] { return get("/Print/Delivery/RouteSheet", {{"instance_id", run}}); }, kCustomerName},
        {"delivery proof",
         [&] { return get("/Print/Delivery/Proof", {{"order_log_id", idText(deliveredLog)}}); },
         kCustomerName},
        {"exit registry", [&] { return get("/Print/DRM/Registry/Exit/PDF", wineMonth()); }, kCustomerName},
        {"customer tariff",
         [&] { return get("/Print/Tariff/Customer/PDF", {{"customer_id", "1"}}); },
         "Customer : C0001 Épicerie Lefèvre"},
    };
    expectEachPrintsItsName(papers);
}

// A control character pasted into a name (a word processor's line break,
// \x0B) has no glyph: the papers print it as a space, not as a box of hex
// digits.
TEST_F(PartnerNamesPrintedTest, AControlCharacterInANamePrintsAsASpace)
{
    const json lot = firstWhere("Lot", [](const json &record) {
        return record["supplierId"].is_number_integer();
    });
    ASSERT_FALSE(HasFailure());
    // The literals are split because a hex escape takes every hex digit after it: unsplit,
    // "\x0BDupont" would read the D as part of the escape. The F of Fils and the e of eres would
    // be taken the same way.
    keepCommercialNamesOnly("Caves\x0B" "Dupont\x1F" "Fils", "Ib\xC3\xA1\xC3\xB1" "ez\x01" "Fr\x7F" "eres");
    const std::vector<Paper> papers{
        {"customer tariff",
         [&] { return get("/Print/Tariff/Customer/PDF", {{"customer_id", "1"}}); },
         "Customer : C0001 Caves Dupont Fils"},
        {"lot label",
         [&] { return get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}); },
         "Supplier Ib\xC3\xA1\xC3\xB1" "ez Fr eres"},
    };
    // As spaces are dropped on both sides, this proves that nothing visible is left between the
    // words: "CavesDupontFils" is not found if hex digits stand in the gaps.
    expectEachPrintsItsName(papers);
}

// A character none of the system's fonts can draw (🍷 where no emoji font is
// installed) prints as the replacement character, not as a box of hex digits
// that a reader of the PDF takes for figures of the name ("01F 377"); where a
// font has it, it prints as itself.
TEST_F(PartnerNamesPrintedTest, ACharacterNoFontDrawsPrintsAsTheReplacementCharacter)
{
    const json lot = firstWhere("Lot", [](const json &record) {
        return record["supplierId"].is_number_integer();
    });
    ASSERT_FALSE(HasFailure());
    const std::string wine = "\xF0\x9F\x8D\xB7";
    const std::string fish = "\xF0\x9F\x90\x9F";
    const std::string replacement = "\xEF\xBF\xBD";
    // The pointers come from temporary strings, which live until the call ends; by then the names
    // are copied into the records.
    keepCommercialNamesOnly(("Caves " + wine + " Dupont").c_str(), ("Mar" + fish + "e Ib\xC3\xA1\xC3\xB1" "ez").c_str());
    // Paper has room for one expected text. Here the character is kept apart from what surrounds
    // it, so that two texts can be built per case.
    const struct
    {
        const char *paper;
        std::function<PrintedAnswer()> print;
        std::string before, character, after;
    } papers[] = {
        {"customer tariff",
         [&] { return get("/Print/Tariff/Customer/PDF", {{"customer_id", "1"}}); },
         "C0001 Caves ", wine, " Dupont"},
        {"lot label",
         [&] { return get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}); },
         "Supplier Mar", fish, "e Ib\xC3\xA1\xC3\xB1" "ez"},
    };
    for (const auto &c : papers) {
        SCOPED_TRACE(c.paper);
        const PrintedAnswer printed = c.print();
        EXPECT_PRINTED_PDF(printed);
        const std::string text = withoutSpaces(printed.text);
        const bool replaced = text.find(withoutSpaces(c.before + replacement + c.after)) != std::string::npos;
        const bool drawn = text.find(withoutSpaces(c.before + c.character + c.after)) != std::string::npos;
        // Either outcome passes, so the result does not depend on the fonts installed. Hex digits
        // in place of the character match neither text.
        EXPECT_TRUE(replaced || drawn) << printed.text.substr(0, 1500);
    }
}

TEST_F(PartnerNamesPrintedTest, AnAccountingExportLabelsAnEntryWithTheCommercialName)
{
    keepCommercialNamesOnly();
    for (const auto &[path, name] : {std::pair{"/Export/SaleBreakdowns", kCustomerName},
                                     std::pair{"/Export/ArrivalBreakdowns", kSupplierName}}) {
        SCOPED_TRACE(path);
        const Answer answer = send("POST",
                                   path,
                                   nullptr,
                                   {{"centralization", "i"},
                                    {"allowNegative", "false"},
                                    {"reexport", "true"},
                                    {"format", "saga"},
                                    {"start_date", "2000-01-01T00:00:00.000"},
                                    {"end_date", "2036-12-31T23:59:59.000"}});
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 400);
        const std::string file = fromBase64(answer.response().get<std::string>());
        // The semicolons require the name to fill a field by itself, as in ";Épicerie Lefèvre;"; a
        // name inside a longer label does not count.
        EXPECT_NE(file.find(std::string(";") + name + ";"), std::string::npos) << file.substr(0, 600);
    }
}

} // namespace
} // namespace zavo::server::testing
