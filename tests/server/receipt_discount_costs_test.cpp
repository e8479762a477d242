// Goods bought on a receipt less a discount on the whole document cost what
// the supplier bills for them, wherever their cost is read: their lot's
// price, the product's averages and their recalculation, the margins of
// their sales and the valued inventory that counts them.
#include "stat_figures_support.h"

namespace zavo::server::testing {
namespace {

class ReceiptDiscountCostsTest : public TestYearFolderTest
{
protected:
    json byId(const std::string &path, const json &id, const char *key = "id")
    {
        return ok("GET", path, nullptr, {{key, id.dump()}});
    }

    // Apples of their own, bought and sold by the kg, that no demo document moved.
    json freshApples(const std::string &label)
    {
        return ok("POST", "/Product/Clone", {{"sourceProductId", 25}, {"newLabel1", label}});
    }

    json withDiscount(long long documentId, double percent)
    {
        json update = byId("/Arrival/GetById", documentId);
        update["headerId"] = documentId;
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["discount"] = percent;
        return ok("PUT", "/Arrival/Update", update);
    }

    // A receipt of 10 kg at 10.00 less 10 % on the whole document, the
    // discount given before or after its line came in; the line.
    json discountedReceipt(long long productId, bool discountFirst)
    {
        const long long id = ok("POST",
                                "/Arrival/New",
                                {{"supplierId", 9},
                                 {"desiredDeliveryDate", std::string(kToday) + "T00:00:00.000"},
                                 {"state", "C"},
                                 {"documentLanguageIdentifier", nullptr}})["id"];
        if (discountFirst)
            withDiscount(id, 10.0);
        const json line = ok("POST",
                             "/Arrival/Detail/New",
                             ArrivalsTest::newLine(id, productId, "C", 1, 0, 10, 10.0, 1));
        if (!discountFirst)
            withDiscount(id, 10.0);
        EXPECT_EQ(byId("/Arrival/GetById", id)["totalAmountLines"], 90.0);
        return byId("/Arrival/Detail/GetById", line["id"]);
    }

    // The history row of the product's sale of the month.
    json saleHistoryRow(const std::string &code)
    {
        const json history = ok("POST",
                                "/Stat/Product/History/Sale",
                                {{"dateFrom", "2027-06-01T00:00:00.000"},
                                 {"dateTo", "2027-06-30T00:00:00.000"},
                                 {"groupingMode", "PARTNER"}});
        for (const json &group : history["historyGroups"])
            for (const json &row : group["lines"])
                if (row["productCode"] == code)
                    return row;
        ADD_FAILURE() << "no history row of " << code;
        return json::object();
    }

    // The valued inventory of the warehouse counting 10 kg of the product,
    // counted whole as apples are, without their lots: the words of its row.
    std::vector<std::string> valuedRow(long long productId, const std::string &code)
    {
        const long long id = ok("POST",
                                "/Inventory/New",
                                {{"date", std::string(kToday) + "T08:30:00"},
                                 {"warehouseId", 1}})["id"];
        EXPECT_EQ(send("PUT",
                       "/Inventory/Product/Select",
                       {{"inventoryId", id},
                        {"isSelection", true},
                        {"all", false},
                        {"categoryId", nullptr},
                        {"familyId", nullptr},
                        {"subFamilyId", nullptr},
                        {"supplierId", nullptr},
                        {"brandId", nullptr},
                        {"productIds", {productId}}})
                      .status,
                  200);
        EXPECT_EQ(send("POST", "/Inventory/Prepare", nullptr, {{"inventory_id", std::to_string(id)}})
                      .status,
                  200);
        ok("POST",
           "/Inventory/Movement/Add",
           {{"inventoryId", id},
            {"productId", productId},
            {"lotId", nullptr},
            {"box", 0},
            {"unit", 0},
            {"weight", 10.0},
            {"volume", 0},
            {"unitId", 1}});
        const PrintedAnswer printed
            = fetch("POST", "/Print/Inventory/Summary", {}, inventorySummaryFilter(id, "VALUED"));
        EXPECT_EQ(printed.status, 200) << printed.body.dump().substr(0, 300);
        return printedRowWords(printed.text, code);
    }
};

// 10 kg of apples at 10.00 on a receipt less 10 %: billed 90.00, 9.00 a kg.
// Sold at 12.00 a kg, they leave 3.00 a kg: 120.00 - 90.00 = 30.00. The lot,
// the product's three averages once recalculated, the sale's margin and the
// valued inventory all read 9.00 a kg, whether the discount came before or
// after the goods, and a second recalculation keeps it.
TEST_F(ReceiptDiscountCostsTest, GoodsCostWhatTheDiscountedReceiptBillsForThem)
{
    for (const bool discountFirst : {true, false}) {
        SCOPED_TRACE(discountFirst ? "discount given before the goods came in"
                                   : "discount given after the goods came in");
        const json apples = freshApples(discountFirst ? "Pommes remisées avant"
                                                      : "Pommes remisées après");
        const long long productId = apples["id"];
        const std::string code = apples["code"];
        const json line = discountedReceipt(productId, discountFirst);
        EXPECT_EQ(line["priceExcludingVat"], 10.0) << "the line shows its own price";
        EXPECT_EQ(line["costPrice"], 9.0) << "what a kg of it cost";
        const json lot = byId("/Stock/Lot/GetById", line["lotId"], "lot_id");
        for (const char *key :
             {"priceExcludingVat", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax"})
            EXPECT_EQ(lot[key], 9.0) << key;

        for (int run = 0; run < 2; ++run) {
            ok("POST",
               "/Stock/RecalculProductStockAndPrices",
               productId,
               {{"product_id", std::to_string(productId)}});
            const json product = byId("/Product/GetById", productId);
            EXPECT_EQ(product["weightedAveragePurchasePrice"], 9.0) << "run " << run;
            EXPECT_EQ(product["weightedAverageStockPrice"], 9.0) << "run " << run;
            EXPECT_EQ(product["weightedAverageCostPrice"], 9.0) << "run " << run;
        }
        EXPECT_EQ(byId("/Stock/Lot/GetById", line["lotId"], "lot_id")["priceExcludingVat"], 9.0)
            << "the recalculation keeps the lot's price";

        const std::vector<std::string> valued = valuedRow(productId, code);
        ASSERT_GE(valued.size(), 2u);
        EXPECT_EQ(valued[valued.size() - 2] + " " + valued.back(), "9.00 90.00")
            << "price and value";

        const long long note = ok("POST",
                                  "/Sale/New",
                                  {{"customerId", 1},
                                   {"desiredDeliveryDate", std::string(kToday) + "T00:00:00.000"},
                                   {"state", "O"},
                                   {"documentLanguageIdentifier", nullptr}})["id"];
        ok("POST", "/Sale/Detail/New", saleLineBody(note, productId, "N", 1, 0, 10, 12.0));
        ok("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}});
        EXPECT_EQ(byId("/Sale/GetById", note)["marginGrossAmount"], 30.0);
        const json row = saleHistoryRow(code);
        EXPECT_EQ(row["costAmount"], 90.0);
        EXPECT_EQ(row["marginAmount"], 30.0) << "3.00 a kg";
    }
}

} // namespace
} // namespace zavo::server::testing
