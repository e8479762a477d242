#include "arrivals_test_support.h"
#include "document_cost_row.h"

#include <algorithm>
#include <map>

namespace zavo::server::testing {
namespace {

class CostsAndCopiesTest : public ArrivalsTest
{
protected:
    // 180 kg of apples in 10 boxes at 1.10: 198.00 excluding VAT, 10.89 VAT.
    long long receipt()
    {
        const long long id = document(9, "C")["id"];
        ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
        return id;
    }

    static json cost(long long costId, const std::string &type, const json &fields)
    {
        // The dialogs' row, its amount or rate given by `fields`.
        json entry = flatCost(costId, type, 0);
        entry.erase("costAmount");
        entry.update(fields);
        return entry;
    }
};

// Hand computation on the 198.00 of apples:
//   delivery fee 15.00, waived from 500.00 -> billed, with a warning
//   handling 0.50 a box x 10 boxes = 5.00; insurance 2 % of 198.00 = 3.96
//   fees 15.00, charges 8.96: the firm's own cost, which the supplier does
//   not bill; the fee names no VAT regime, so bears the normal one's 20 %:
//   VAT 10.89 on the apples at 5.5 % and 3.00 on the fee,
//   total 198.00 + 15.00 + 10.89 + 3.00 = 226.89
//   cost price (198.00 + 23.96) / 180 kg = 1.2331
TEST_F(CostsAndCopiesTest, HeaderCostsAreComputedSpreadOverLinesAndWaivedFromTheirThreshold)
{
    const long long id = receipt();
    json body{{"headerId", id},
              {"totalCosts",
               {cost(1,
                     "FEE",
                     {{"name", "Livraison"}, {"costAmount", 15.0}, {"waiverThreshold", 500.0}})}},
              {"unitCosts",
               {cost(2, "CHARGE", {{"unit", "B"}, {"costValue", 0.5}, {"costAmount", 0.0}}),
                cost(3, "CHARGE", {{"unit", "P"}, {"costValue", 2.0}, {"costAmount", 0.0}})}}};
    const json header = ok("PUT", "/Arrival/UpdateCosts", body);
    expectNear(header["totalAmountFees"], 15.00, "fees");
    expectNear(header["totalAmountCharges"], 8.96, "charges");
    expectNear(header["totalAmountVat"], 13.89, "the apples' VAT and the fee's");
    expectNear(header["totalAmount"], 226.89, "total, without the charges");
    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectNear(synthesis["totalFeesAmount"], 15.00, "total fees, as its detail adds them");
    expectNear(synthesis["totalAmountExcludingTax"], 213.00, "lines and fee");
    expectNear(synthesis["totalAmount"], 226.89, "the synthesis's total is the header's");
    // rate -> (base, VAT), as the synthesis, the invoice's VAT rows and its
    // postings each give them
    using ByRate = std::map<double, std::pair<double, double>>;
    const ByRate expected{{5.5, {198.00, 10.89}}, {20.0, {15.00, 3.00}}};
    ByRate summed;
    for (const json &row : synthesis["vatDetails"])
        summed[row["vatRate"].get<double>()] = {row["vatBase"], row["vatAmount"]};
    EXPECT_EQ(summed, expected) << synthesis["vatDetails"].dump();
    const json preview = ok("POST",
                            "/Arrival/Invoice/Preview",
                            {{"deliveryNotesIds", {id}}, {"invoiceDate", "2026-12-20T00:00:00.000"}});
    expectNear(preview["amountExcludingTax"], 213.00, "the supplier's invoice bills no charge");
    expectNear(preview["vatAmount"], 13.89, "the invoice's VAT is its receipt's");
    expectNear(preview["amount"], 226.89, "the invoice's total is its receipt's");
    summed.clear();
    for (const json &row : preview["vatBreakdowns"])
        summed[row["vatRate"].get<double>()] = {row["vatBase"], row["vatAmount"]};
    EXPECT_EQ(summed, expected) << preview["vatBreakdowns"].dump();
    std::map<long long, double> posted; // by VAT rate id
    for (const json &row : preview["accountingBreakdowns"])
        posted[row["vatRateId"].get<long long>()] += row["amount"].get<double>();
    EXPECT_EQ(posted, (std::map<long long, double>{{1, 198.00}, {2, 15.00}}))
        << "the apples at 5.5 %, the fee at 20 %: " << preview["accountingBreakdowns"].dump();
    expectNear(header["unitCosts"][0]["costAmount"], 5.00, "per box");
    expectNear(header["unitCosts"][1]["costAmount"], 3.96, "percentage");
    ASSERT_EQ(header["feeWaiverWarnings"].size(), 1u);
    EXPECT_EQ(header["feeWaiverWarnings"][0]["name"], "Livraison");
    expectNear(header["feeWaiverWarnings"][0]["billedAmount"], 15.00, "billed fee");
    for (const auto &entry : header["unitCosts"])
        EXPECT_GT(entry["id"].get<long long>(), 0) << "stored costs are numbered";

    const json lines
        = ok("POST", "/Arrival/Detail/Search", json::object(), {{"header_id", std::to_string(id)}});
    expectNear(lines["dataList"][0]["totalHeaderCost"], 23.96, "the only line carries every cost");
    expectNear(lines["dataList"][0]["costPrice"], 1.2331, "cost price");

    body["totalCosts"][0]["waiverThreshold"] = 150.0;
    const json waived = ok("PUT", "/Arrival/UpdateCosts", body);
    expectNear(waived["totalAmountFees"], 0, "a document above the threshold pays no fee");
    expectNear(waived["totalAmountVat"], 10.89, "nor its VAT");
    expectNear(waived["totalAmount"], 208.89, "the apples and their VAT");
    EXPECT_TRUE(waived["feeWaiverWarnings"].empty());

    struct Case
    {
        const char *what;
        std::function<void(json &)> change;
    };
    for (const Case &c :
         {Case{"unknown cost type", [](json &b) { b["totalCosts"][0]["costType"] = "TAX"; }},
          Case{"flat cost without amount",
               [](json &b) { b["totalCosts"][0]["costAmount"] = nullptr; }},
          Case{"unit cost without value", [](json &b) { b["unitCosts"][0]["costValue"] = nullptr; }},
          Case{"no list", [](json &b) { b["unitCosts"] = nullptr; }}}) {
        json bad = body;
        c.change(bad);
        EXPECT_EQ(send("PUT", "/Arrival/UpdateCosts", bad).status, 400) << c.what;
    }
}

// A copy is a new order of the same goods; a copy asked for as received
// receives its goods into lots of its own.
// The document's discount comes off its lines, shared between the VAT rates
// in cents, and follows a line's deletion:
//   salmon 20 kg x 9.00 = 180.00 at 5.5 %, oil 3 boxes x 4.00 = 12.00 at 20 %
//   lines 192.00, 10 % off 19.20 (18.00 and 1.20): net 172.80
//   VAT 162.00 x 5.5 % = 8.91 and 10.80 x 20 % = 2.16: total 183.87
//   without the oil: 180.00 less 18.00 = 162.00, VAT 8.91, total 170.91
TEST_F(CostsAndCopiesTest, TheDocumentsDiscountComesOffItsTotalsAndFollowsItsLines)
{
    const long long id = document(3, "O")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 1, "N", 2, 0, 20, 9.0));
    const json oil = ok("POST", "/Arrival/Detail/New", newLine(id, 33, "N", 3, 12, 0, 4.0));
    const json saved = discounted(id, 10.0);
    expectNear(saved["totalAmountLines"], 172.80, "lines less the discount");
    expectNear(saved["totalAmountVat"], 11.07, "VAT on the discounted bases");
    expectNear(saved["totalAmount"], 183.87, "total");

    const json synthesis
        = ok("GET", "/Arrival/GetSynthesisById", nullptr, {{"id", std::to_string(id)}});
    expectNear(synthesis["totalGrossAmount"], 192.00, "gross");
    expectNear(synthesis["totalDiscountAmount"], 19.20, "discount");
    expectNear(synthesis["totalNetAmount"], 172.80, "net");
    expectNear(synthesis["totalAmount"], 183.87, "the synthesis's total is the header's");
    double bases = 0;
    for (const auto &row : synthesis["vatDetails"])
        bases += row["vatBase"].get<double>();
    expectNear(bases, 172.80, "the bases add up to the net");

    ok("DELETE", "/Arrival/Detail/Delete", nullptr, {{"id", oil["id"].dump()}});
    expectNear(header(id)["totalAmountLines"], 162.00, "the salmon less its discount");
    expectNear(header(id)["totalAmount"], 170.91, "total without the oil");
    const json listed = ok("POST",
                           "/Arrival/Purchase/Search",
                           {{"_Page", 1}, {"_Take", 5}, {"_SortBy", nullptr}});
    const auto row = std::find_if(listed["dataList"].begin(),
                                  listed["dataList"].end(),
                                  [&](const json &found) { return found["id"] == id; });
    ASSERT_NE(row, listed["dataList"].end());
    expectNear((*row)["totalAmount"], 170.91, "the list's total");
}

// A charge added to a receipt raises what its goods cost: their product's
// prices are told to need a recalculation, which raises its cost price.
TEST_F(CostsAndCopiesTest, ACostAddedToAReceiptAsksForItsProductsRecalculation)
{
    const long long id = receipt();
    const auto apples = [this] { return ok("GET", "/Product/GetById", nullptr, {{"id", "25"}}); };
    const auto recalculate = [this] {
        ok("POST", "/Stock/RecalculProductStockAndPrices", 25, {{"product_id", "25"}});
    };
    recalculate();
    const double before = apples()["weightedAverageCostPrice"].get<double>();
    ok("PUT",
       "/Arrival/UpdateCosts",
       {{"headerId", id},
        {"totalCosts", json::array()},
        {"unitCosts", {cost(2, "CHARGE", {{"unit", "B"}, {"costValue", 0.5}, {"costAmount", 0.0}})}}});
    EXPECT_EQ(apples()["weightedAveragePricesCorrect"], false);
    recalculate();
    EXPECT_GT(apples()["weightedAverageCostPrice"].get<double>(), before);
}

// Each cost is shared over the lines by the measure it is counted in:
//   apples 10 boxes, 180 kg, 4 l at 1.10 = 198.00; salmon 2 boxes, 20 kg,
//   1 l at 5.00 = 100.00
//   handling 0.50 a box: 5.00 and 1.00; insurance 1 % of 298.00 = 2.98:
//   1.98 and 1.00; freight 20.00 by the kg: 18.00 and 2.00; storage 2.50,
//   shared by the litre as its referential cost is: 2.00 and 0.50
//   apples carry 26.98, cost (198.00 + 26.98) / 180 kg = 1.2499;
//   salmon 4.50, cost (100.00 + 4.50) / 20 kg = 5.2250
// A freight raised to 30.00 gives 27.00 and 3.00; once the salmon is
// removed, the apples carry every cost: 5.00 + 1.98 + 30.00 + 2.50 = 39.48.
TEST_F(CostsAndCopiesTest, EachCostIsSharedByTheMeasureItIsCountedIn)
{
    const long long id = document(9, "C")["id"];
    json apples = newLine(id, 25, "C", 10, 0, 180, 1.10);
    apples["volume"] = 4.0;
    json salmon = newLine(id, 1, "C", 2, 0, 20, 5.00);
    salmon["volume"] = 1.0;
    const long long applesId = ok("POST", "/Arrival/Detail/New", apples)["id"];
    const long long salmonId = ok("POST", "/Arrival/Detail/New", salmon)["id"];
    const auto costsWithFreight = [&](double freight) {
        return json{{"headerId", id},
                    {"totalCosts",
                     {cost(12, "FEE", {{"unit", "W"}, {"costAmount", freight}}),
                      cost(9112, "CHARGE", {{"costAmount", 2.50}})}},
                    {"unitCosts",
                     {cost(2, "CHARGE", {{"unit", "B"}, {"costValue", 0.5}, {"costAmount", 0.0}}),
                      cost(3, "CHARGE", {{"unit", "%"}, {"costValue", 1.0}, {"costAmount", 0.0}})}}};
    };
    const json stored = ok("PUT", "/Arrival/UpdateCosts", costsWithFreight(20.0));
    EXPECT_EQ(stored["totalCosts"][1]["unit"], "V")
        << "the storage's measure, from its referential";
    expectNear(stored["totalAmountFees"], 20.00, "fees");
    expectNear(stored["totalAmountCharges"], 11.48, "charges");

    struct Carried
    {
        long long line;
        double cost, costPrice;
    };
    const auto expectCarried = [this](const char *when, const std::vector<Carried> &expected) {
        for (const Carried &c : expected) {
            const json read = line(c.line);
            expectNear(read["totalHeaderCost"], c.cost, std::string(when) + ": carried");
            expectNear(read["costPrice"], c.costPrice, std::string(when) + ": cost price");
        }
    };
    expectCarried("both lines", {{applesId, 26.98, 1.2499}, {salmonId, 4.50, 5.2250}});

    ok("PUT", "/Arrival/UpdateCosts", costsWithFreight(30.0));
    expectCarried("freight raised", {{applesId, 35.98, 1.2999}, {salmonId, 5.50, 5.2750}});

    ok("DELETE", "/Arrival/Detail/Delete", nullptr, {{"id", std::to_string(salmonId)}});
    expectCarried("salmon removed", {{applesId, 39.48, 1.3193}});
}

TEST_F(CostsAndCopiesTest, CopiesTakeTheLinesAndTheStatusAskedFor)
{
    const long long source = receipt();
    const json copy = ok("POST",
                         "/Arrival/Duplicate",
                         {{"headerId", source},
                          {"supplierId", 1},
                          {"deliveryDate", "2026-12-22T00:00:00.000"},
                          {"targetStatus", nullptr}});
    EXPECT_EQ(copy["status"], "O");
    EXPECT_EQ(copy["supplierCode"], "F0001");
    EXPECT_EQ(copy["originId"], source);
    EXPECT_NE(copy["header"], header(source)["header"]);
    const json copied = ok("POST",
                           "/Arrival/Detail/Search",
                           json::object(),
                           {{"header_id",
                             std::to_string(copy["id"].get<long long>())}})["dataList"];
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]["status"], "N");
    expectNear(copied[0]["orderDetail"]["weight"], 180, "ordered as received before");
    EXPECT_TRUE(copied[0]["lotId"].is_null());

    const json copies = ok("POST",
                           "/Arrival/DuplicateList",
                           {{"headerIds", {source, copy["id"]}},
                            {"deliveryDate", "2026-12-23T00:00:00.000"},
                            {"comment", "Hebdomadaire"},
                            {"targetStatus", "C"}});
    ASSERT_EQ(copies.size(), 2u);
    for (const auto &made : copies) {
        EXPECT_EQ(made["remark"], "Hebdomadaire");
        const json line = ok("POST",
                             "/Arrival/Detail/Search",
                             json::object(),
                             {{"header_id",
                               std::to_string(made["id"].get<long long>())}})["dataList"][0];
        EXPECT_EQ(line["status"], "C");
        ASSERT_TRUE(line["lotId"].is_number_integer()) << "received copies have their own lots";
        expectNear(stockIn(line["lotId"], 1)["totalWeight"], 180, "received copy");
    }
    EXPECT_EQ(send("POST",
                   "/Arrival/DuplicateList",
                   {{"headerIds", {source}},
                    {"deliveryDate", "2026-12-23T00:00:00.000"},
                    {"targetStatus", "X"}})
                  .status,
              400);
    EXPECT_EQ(ok("POST", "/Arrival/GetIdWithoutMailDestination", json::array({source, 999999})),
              json::array())
        << "the wholesaler receives its delivery notes; unknown documents are left out";
}

TEST_F(CostsAndCopiesTest, DeletingADocumentTakesItsGoodsBackUnlessItIsFrozen)
{
    const long long id = receipt();
    const long long lotId = ok("POST",
                               "/Arrival/Detail/Search",
                               json::object(),
                               {{"header_id", std::to_string(id)}})["dataList"][0]["lotId"];
    EXPECT_EQ(ok("DELETE", "/Arrival/Delete", id, {{"id", std::to_string(id)}}), true);
    EXPECT_EQ(send("GET", "/Arrival/GetById", nullptr, {{"id", std::to_string(id)}}).status, 404);
    EXPECT_EQ(send("GET",
                   "/Stock/Lot/GetById",
                   nullptr,
                   {{"lot_id", std::to_string(lotId)}, {"with_history", "false"}})
                  .status,
              404)
        << "the deleted receipt's goods left stock with their lot";

    const long long validated = receipt();
    ok("POST", "/Arrival/Validate", validated, {{"id", std::to_string(validated)}});
    EXPECT_EQ(send("DELETE", "/Arrival/Delete", validated, {{"id", std::to_string(validated)}})
                  .status,
              409);
}

} // namespace
} // namespace zavo::server::testing
