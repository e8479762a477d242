// The inventory summary prints the stock-take it names, from its own lines
// and count entries, never the whole stock: each edition and choice lists
// the lines it should, the demo's in-progress inventory holding a line
// counted as expected (CABI01), one not counted yet (MERL01), one counted
// above (EPIC01) and one below (LEGU03) its theoretical stock.
#include "print_test_support.h"

#include <cmath>
#include <tuple>

namespace zavo::server::testing {
namespace {

constexpr long long kInProgress = 2;

json summaryFilter(const std::string &edition, const std::string &entry = "ALL", const std::string &quantity = "ALL")
{
    return inventorySummaryFilter(kInProgress, edition, entry, quantity);
}

class InventorySummaryPrintTest : public PrintTest
{
protected:
    // The products of the four demo lines that the printed summary names.
    std::vector<std::string> listed(const json &filter)
    {
        const PrintedAnswer answer = fetch("POST", "/Print/Inventory/Summary", {}, filter);
        EXPECT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        std::vector<std::string> products;
        for (const char *code : {"CABI01", "EPIC01", "LEGU03", "MERL01"})
            if (answer.text.find(code) != std::string::npos)
                products.push_back(code);
        EXPECT_EQ(answer.text.find("SAUM01"), std::string::npos) << "a line of another inventory";
        return products;
    }
};

using Products = std::vector<std::string>;

TEST_F(InventorySummaryPrintTest, EachEditionAndChoiceListsTheInventorysOwnLines)
{
    struct Case
    {
        const char *what;
        json filter;
        Products products;
    };
    json outside = summaryFilter("STANDARD");
    outside["productId"] = 29; // LEGU01, not in the inventory
    json oneProduct = summaryFilter("GAP");
    oneProduct["productId"] = 31;
    const Case cases[] = {
        {"standard, everything", summaryFilter("STANDARD"), {"CABI01", "EPIC01", "LEGU03", "MERL01"}},
        {"counted lines", summaryFilter("STANDARD", "ENTERED"), {"CABI01", "EPIC01", "LEGU03"}},
        {"lines not counted", summaryFilter("STANDARD", "NOT_ENTERED"), {"MERL01"}},
        {"no gap", summaryFilter("STANDARD", "ALL", "ZERO"), {"CABI01"}},
        {"a gap", summaryFilter("STANDARD", "ALL", "NON_ZERO"), {"EPIC01", "LEGU03", "MERL01"}},
        {"gaps above", summaryFilter("GAP", "ALL", "POSITIVE"), {"EPIC01"}},
        {"gaps below", summaryFilter("GAP", "ALL", "NEGATIVE"), {"LEGU03", "MERL01"}},
        {"gaps below, counted", summaryFilter("GAP", "ENTERED", "NEGATIVE"), {"LEGU03"}},
        {"valued: the counted lines whatever is asked", summaryFilter("VALUED", "ALL", "NEGATIVE"),
         {"CABI01", "EPIC01", "LEGU03"}},
        {"one product", oneProduct, {"LEGU03"}},
        {"a product not in the inventory", outside, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.filter), c.products);
    }
}

TEST_F(InventorySummaryPrintTest, TheValuedEditionAndTheGapsAmountsAreTheCountsAtTheLotsPrice)
{
    const PrintedAnswer valued = fetch("POST", "/Print/Inventory/Summary", {}, summaryFilter("VALUED"));
    ASSERT_EQ(valued.status, 200);
    EXPECT_NE(valued.text.find("Valued inventory"), std::string::npos);
    EXPECT_NE(valued.text.find("Inventory value"), std::string::npos);
    json gaps = summaryFilter("GAP");
    gaps["showAmounts"] = true;
    const PrintedAnswer valuedGaps = fetch("POST", "/Print/Inventory/Summary", {}, gaps);
    ASSERT_EQ(valuedGaps.status, 200);
    EXPECT_NE(valuedGaps.text.find("Gap value"), std::string::npos);
    json detail = summaryFilter("STANDARD", "ENTERED");
    detail["movementDetail"] = true;
    const PrintedAnswer entries = fetch("POST", "/Print/Inventory/Summary", {}, detail);
    ASSERT_EQ(entries.status, 200);
    EXPECT_NE(entries.text.find("Entry of"), std::string::npos) << "each count entry under its line";
}

// A product kept without lots is valued at its weighted average stock price,
// kept per its buying unit and brought to the measure it is counted in: the
// olive oil's 220.8 kg are 12 cartons of 18.4 kg, the vegetables' 25.2 kg 6
// boxes of 4.2 kg.
TEST_F(InventorySummaryPrintTest, AProductWithoutLotsIsValuedAtItsAverageStockPrice)
{
    const auto average = [&](const char *code) {
        const json product = ok("GET", "/Product/GetByCode", nullptr, {{"code", code}});
        return product["weightedAverageStockPrice"].get<double>();
    };
    const auto text = [](double value) {
        char out[32];
        std::snprintf(out, sizeof out, "%.2f", value);
        return std::string(out);
    };
    const double oil = average("EPIC01"), salad = average("LEGU03");
    ASSERT_GT(oil, 0);
    ASSERT_GT(salad, 0);
    const PrintedAnswer valued = fetch("POST", "/Print/Inventory/Summary", {}, summaryFilter("VALUED"));
    ASSERT_EQ(valued.status, 200);
    // The buy price and value a row ends with, as "price value".
    const auto priced = [&](const std::string &code) {
        const std::vector<std::string> words = printedRowWords(valued.text, code);
        return words.size() < 2 ? std::string() : words[words.size() - 2] + " " + words.back();
    };
    EXPECT_EQ(priced("EPIC01"), text(oil / 18.4) + " " + text(12 * oil)) << "a kilogram's price, its value";
    EXPECT_EQ(priced("LEGU03"), text(salad / 4.2) + " " + text(6 * salad));
    EXPECT_EQ(priced("CABI01"), "13.32 1931.40") << "a lot's own price";
    EXPECT_NE(valued.text.find(text(1931.40 + 12 * oil + 6 * salad) + " EUR"), std::string::npos)
        << "the inventory's value";
}

// The inventory's value is the sum of the values its lines print, each to
// the cent: 145.375 kg of cod at 13.32 print 1936.40 (1936.395), the oil
// counted 50 g heavier 250.62 (250.617), so that the unrounded sum would
// print a cent less than the column adds up to.
TEST_F(InventorySummaryPrintTest, TheInventorysValueAddsUpTheValuesItsLinesPrint)
{
    for (const auto &[product, lot, weight] : {std::tuple{3, json(30), 0.375}, std::tuple{33, json(), 0.05}})
        ok("POST", "/Inventory/Movement/Add",
           {{"inventoryId", kInProgress}, {"productId", product}, {"lotId", lot}, {"box", 0},
            {"unit", 0}, {"weight", weight}, {"volume", 0}, {"unitId", 1}});
    json gaps = summaryFilter("GAP");
    gaps["showAmounts"] = true;
    for (const json &filter : {summaryFilter("VALUED"), gaps}) {
        SCOPED_TRACE(filter["edition"].get<std::string>());
        const PrintedAnswer printed = fetch("POST", "/Print/Inventory/Summary", {}, filter);
        ASSERT_EQ(printed.status, 200);
        double sum = 0;
        for (const char *code : {"CABI01", "EPIC01", "LEGU03", "MERL01"}) {
            const std::vector<std::string> words = printedRowWords(printed.text, code);
            if (!words.empty())
                sum += std::stod(words.back());
        }
        char total[32];
        std::snprintf(total, sizeof total, "%.2f EUR", sum);
        EXPECT_NE(printed.text.find(total), std::string::npos) << "the lines' values add up to " << total;
    }
    const PrintedAnswer valued = fetch("POST", "/Print/Inventory/Summary", {}, summaryFilter("VALUED"));
    EXPECT_EQ(printedRowWords(valued.text, "CABI01").back(), "1936.40")
        << "1936.395, half a cent up";
}

// A lot keeps the price it was bought at, per its buy unit; a line counts in
// its product's unit of the day: the salmon steaks' lot bought by the box of
// 3 kg, its 26 boxes counted as 78 kg, is valued at a kilogram's price (the
// box's price / 3), not at a box's price for each kilogram.
TEST_F(InventorySummaryPrintTest, ALotBoughtByTheBoxCountedByTheKgIsValuedAtAKgsPrice)
{
    constexpr long long kFinished = 1;
    const json lot
        = ok("GET", "/Stock/Lot/GetById", nullptr, {{"lot_id", "20"}, {"with_history", "false"}});
    ASSERT_EQ(lot["lotExtension"]["defaultBuyUnitBase"], "B");
    const double boxPrice = lot["priceExcludingVat"].get<double>();
    ASSERT_GT(boxPrice, 0);
    json line = *engine.state().store.find("InventoryDetail", 2);
    ASSERT_EQ(line["productCode"], "SAUM02");
    ASSERT_EQ(line["weight"], 78.0);
    line["buyUnitId"] = 1;
    line["buyUnitCode"] = "KG";
    line["buyUnitBase"] = "W";
    engine.state().store.put("InventoryDetail", line);

    json filter = summaryFilter("VALUED");
    filter["inventoryId"] = kFinished;
    const PrintedAnswer valued = fetch("POST", "/Print/Inventory/Summary", {}, filter);
    ASSERT_EQ(valued.status, 200) << valued.body.dump().substr(0, 300);
    const std::vector<std::string> words = printedRowWords(valued.text, "SAUM02");
    ASSERT_GE(words.size(), 2u) << valued.text;
    char expected[64];
    std::snprintf(expected,
                  sizeof expected,
                  "%.2f %.2f",
                  boxPrice / 3,
                  std::round(78 * boxPrice / 3 * 100) / 100);
    EXPECT_EQ(words[words.size() - 2] + " " + words.back(), expected)
        << "a kilogram's price, its value";
}

TEST_F(InventorySummaryPrintTest, AnUnknownInventoryOrCodeIsRefused)
{
    json unknown = summaryFilter("STANDARD");
    unknown["inventoryId"] = 987654;
    EXPECT_EQ(fetch("POST", "/Print/Inventory/Summary", {}, unknown).status, 404);
    EXPECT_EQ(fetch("POST", "/Print/Inventory/Summary", {}, summaryFilter("EVERYTHING")).status, 400);
    json none = summaryFilter("STANDARD");
    none["inventoryId"] = nullptr;
    EXPECT_EQ(fetch("POST", "/Print/Inventory/Summary", {}, none).status, 400);
}

} // namespace
} // namespace zavo::server::testing
