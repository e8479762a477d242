// The printed detail of a stock-take: each line of the inventory, in product
// and lot order, with its theoretical stock beside what was counted.
#include "print_test_support.h"

namespace zavo::server::testing {
namespace {

// Fetches the inventory detail as a PDF and searches its extracted text for what each row and
// total should show. The first test reads the demo's in-progress inventory as it stands, in
// English and then in French. The second rewrites the weights of that inventory's lines in the
// store before printing, so its totals come from known figures. The last prints an inventory that
// has no line.
constexpr long long kInProgressDemo = 2;

class InventoryPrintTest : public PrintTest
{
protected:
    std::string lotCode(long long lotId)
    {
        const auto lot = engine.state().store.find("Lot", lotId);
        return lot ? lot->value("lotCode", "") : std::string();
    }
};

TEST_F(InventoryPrintTest, TheDetailListsEachLineTheoreticalBesideCounted)
{
    const PrintedAnswer english
        = get("/Print/Inventory/Detail", {{"inventory_id", std::to_string(kInProgressDemo)}});
    EXPECT_PRINTED_PDF(english);
    const std::string &text = english.text;
    // The uncounted hake gives 0 - 192 = -192. The counted total is 145 + 220.8 + 25.2 = 391 kg,
    // against 554.6 kg expected.
    for (const std::string expected :
         {"Inventory detail", "INV00002", "Chambre froide", "In progress", "Cabillaud filet",
          "Merlu entier", "145", "192", "-192", "554.6 kg", "391 kg"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const std::string lot = lotCode(30);
    // An empty string is found in every text, so without this stop the lot check below would pass
    // on a missing lot.
    ASSERT_FALSE(lot.empty());
    EXPECT_NE(text.find(lot), std::string::npos) << "the line's lot";
    EXPECT_LT(text.find("CABI01"), text.find("MERL01")) << "lines in product order";
    EXPECT_EQ(text.find("SAUM01"), std::string::npos) << "another inventory's line";

    const PrintedAnswer french = get("/Print/Inventory/Detail",
                                     {{"inventory_id", std::to_string(kInProgressDemo)}}, "fr-FR");
    EXPECT_PRINTED_PDF(french);
    for (const std::string expected : {"Détail d'inventaire", "En cours", "554,6 kg"})
        EXPECT_NE(french.text.find(expected), std::string::npos) << expected << "\n" << french.text;
}

// The weights are counted to the gram: the totals under the lines add
// their weights as printed, not rounded to two decimals.
TEST_F(InventoryPrintTest, TheTotalWeightsKeepTheGramsOfTheLines)
{
    auto &store = engine.state().store;
    const auto lines = store.findBy("InventoryDetail", "inventoryId", kInProgressDemo);
    // The totals expected below are four times one line's weight, so another number of lines would
    // make them wrong.
    ASSERT_EQ(lines.size(), 4u);
    // Each line is a copy, and changes reach the printout only through the put.
    for (json line : lines) {
        line["theoreticalWeight"] = 2.002;
        line["weight"] = 1.005;
        store.put("InventoryDetail", line);
    }
    const PrintedAnswer printed
        = get("/Print/Inventory/Detail", {{"inventory_id", std::to_string(kInProgressDemo)}});
    EXPECT_PRINTED_PDF(printed);
    const std::string text = squeezed(printed.text);
    EXPECT_NE(text.find("CABI01 Cabillaud filet L2601-CABI01 29 2.002 29 1.005 -0.997"), std::string::npos)
        << "a line: " << text;
    // 4 x 2.002 = 8.008, where rounding to two decimals would print 8.01. The counted side is 4 x
    // 1.005 = 4.02, without a trailing zero.
    EXPECT_NE(text.find("Theoretical weight 8.008 kg"), std::string::npos) << text;
    EXPECT_NE(text.find("Counted weight 4.02 kg"), std::string::npos) << text;
}

TEST_F(InventoryPrintTest, AnInventoryWithoutLinesSaysSo)
{
    const PrintedAnswer answer = get("/Print/Inventory/Detail", {{"inventory_id", "3"}});
    EXPECT_PRINTED_PDF(answer);
    EXPECT_NE(answer.text.find("The inventory has no line."), std::string::npos) << answer.text;
    EXPECT_NE(answer.text.find("Selection"), std::string::npos);
}

} // namespace
} // namespace zavo::server::testing
