// A new sales or purchase document starts with the referential's active
// costs of its side whose scope rows name its partner, the partner's family
// or everybody; what they come to is then counted on its lines as for any
// cost, a fee being waived once the document reaches its franco.
#include "sales_test_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Registers costs through the server, opens a sale or a purchase, and checks which costs the new
// document carries and what they add up to. Each test lists its costs in a table, posts them, and
// only then creates the document, because the costs are expected on the creation reply itself.
// Rows are looked up by code in unitCosts and totalCosts, which separate the UNIT and TOTAL
// methods. The sales test then adds lines and reads the header again to follow a fee from nothing,
// to billed, to waived.
constexpr long long kGrocer = 2;        // a customer of the retail family
constexpr long long kRestaurant = 3;    // another customer of it
constexpr long long kRetailFamily = 17; // customer family
constexpr long long kGuilvinec = 2;     // a supplier of the fishing family
constexpr long long kFishingFamily = 30;
// The ids are sent as unitId when a cost is created; the document's cost row gives the unit back
// as a letter, "B" for this one and "W" for kPerWeight.
constexpr long long kPerBox = 9101;
constexpr long long kPerWeight = 9103;
constexpr long long kCod = 3; // sold by weight, 5 kg a box

using Codes = std::set<std::string>;

// The test tables fill this by position, so a field added or moved here shifts each of their rows.
struct ReferentialCost
{
    const char *code;
    const char *costType;
    const char *costScope;
    const char *costMethod;
    // Held as json so that a TOTAL cost can send null; the same goes for a cost with no waiver
    // threshold.
    json unitId;
    double value;
    json waiverThreshold;
    json scope; // one CREATE edit
};

// The tables pair "C" with a customer, "S" with a supplier, "F" with a family of either side, and
// "*" with target 0 for everybody.
json scopeEdit(long long target, const char *to)
{
    return {{"scopeId", target}, {"scopeTo", to}, {"action", "CREATE"}};
}

class DocumentCostsTakenTest : public SalesTest
{
protected:
    void create(const ReferentialCost &cost)
    {
        // Only a fee is sent with a VAT appliance. The sales test reads the same 87 back from the
        // document's row, so the two must change together.
        const bool fee = std::string(cost.costType) == "FEE";
        ok("POST",
           "/Cost/New",
           {{"code", cost.code},
            {"name", std::string("Coût ") + cost.code},
            {"costType", cost.costType},
            {"costScope", cost.costScope},
            {"costMethod", cost.costMethod},
            {"unitId", cost.unitId},
            {"value", cost.value},
            {"vatApplianceId", fee ? json(87) : json()},
            {"accountingNumberId", nullptr},
            {"waiverThreshold", cost.waiverThreshold},
            {"scopes", json::array({cost.scope})}});
    }
    // Being a set, the result ignores the order of the rows and counts a repeated code once.
    static Codes codesOf(const json &rows)
    {
        Codes codes;
        for (const json &row : rows)
            codes.insert(row["code"].get<std::string>());
        return codes;
    }
    // The pointer leads into the caller's json, so the document must stay in a named variable
    // while the row is used. An unknown code gives nullptr.
    static const json *rowOf(const json &rows, const std::string &code)
    {
        for (const json &row : rows)
            if (row["code"] == code)
                return &row;
        return nullptr;
    }
    // Keeps the server's order, and the tests compare it as a vector, so the order of the warnings
    // counts. It gives names, not codes: "Coût TOUS" for TOUS.
    static std::vector<std::string> warnedOf(const json &header)
    {
        std::vector<std::string> names;
        for (const json &warning : header["feeWaiverWarnings"])
            names.push_back(warning["name"].get<std::string>());
        return names;
    }
    json purchase(long long supplierId)
    {
        return ok("POST",
                  "/Arrival/New",
                  {{"supplierId", supplierId},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}});
    }
};

TEST_F(DocumentCostsTakenTest, ANewOrderTakesTheActiveCostsOfItsCustomerItsFamilyAndEverybody)
{
    // The first three match the grocer by customer, family and everybody. AUTRE names another
    // customer of the same family, and ACHAT applies to everybody but on the purchase side, so
    // both must stay off the order.
    const ReferentialCost costs[] = {
        {"MINE", "FEE", "SALE", "UNIT", kPerBox, 0.5, 400.0, scopeEdit(kGrocer, "C")},
        {"FAMI", "CHARGE", "SALE", "TOTAL", nullptr, 8.0, nullptr, scopeEdit(kRetailFamily, "F")},
        {"TOUS", "FEE", "SALE", "TOTAL", nullptr, 12.0, 1000.0, scopeEdit(0, "*")},
        {"AUTRE", "FEE", "SALE", "UNIT", kPerBox, 0.7, nullptr, scopeEdit(kRestaurant, "C")},
        {"ACHAT", "CHARGE", "ARRIVAL", "TOTAL", nullptr, 5.0, nullptr, scopeEdit(0, "*")},
    };
    for (const ReferentialCost &cost : costs)
        create(cost);

    const json created = order(kGrocer);
    // The demo's delivery fee applies to everybody but is inactive; its
    // other sales costs name other customers or the wholesale family.
    EXPECT_EQ(codesOf(created["unitCosts"]), (Codes{"MINE"}));
    EXPECT_EQ(codesOf(created["totalCosts"]), (Codes{"FAMI", "TOUS"}));
    const json &perBox = *rowOf(created["unitCosts"], "MINE");
    EXPECT_EQ(perBox["unit"], "B");
    expectNear(perBox["costValue"], 0.5, "value per box");
    expectNear(perBox["waiverThreshold"], 400.0, "franco");
    EXPECT_EQ(perBox["vatApplianceId"], 87);
    EXPECT_GT(perBox["id"].get<long long>(), 0);
    EXPECT_TRUE(rowOf(created["totalCosts"], "FAMI")->at("waiverThreshold").is_null()) << "a charge has no franco";
    expectMoney(created["totalAmountFees"], 12.0, "the lump sum; nothing counted per box yet");
    expectMoney(created["totalAmountCharges"], 8.0, "the family's charge");
    EXPECT_EQ(warnedOf(created), std::vector<std::string>{"Coût TOUS"}) << "no warning of a fee of nothing";

    const long long id = created["id"];
    // The 100.00 of this line is below both francos, 400.00 for MINE and 1000.00 for TOUS, so both
    // fees are billed and both warn.
    ok("POST", "/Sale/Detail/New", newLine(id, kCod, "N", 2, 0, 10, 10.0));
    json header = byId("/Sale/GetById", id);
    expectMoney(header["totalAmountLines"], 100.0, "10 kg at 10.00");
    expectMoney(header["totalAmountFees"], 13.0, "12.00 and 2 boxes at 0.50");
    // Fatal on a mismatch, because the next checks index the first warning.
    ASSERT_EQ(warnedOf(header), (std::vector<std::string>{"Coût MINE", "Coût TOUS"}));
    expectMoney(header["feeWaiverWarnings"][0]["billedAmount"], 1.0, "billed per box");
    expectMoney(header["feeWaiverWarnings"][0]["waiverThreshold"], 400.0, "its franco");

    // Brings the lines to 100.00 + 500.00 = 600.00. Twelve boxes would cost 6.00, but 400.00 is
    // passed and MINE drops out, while TOUS stays billed below its 1000.00.
    ok("POST", "/Sale/Detail/New", newLine(id, kCod, "N", 10, 0, 50, 10.0));
    header = byId("/Sale/GetById", id);
    expectMoney(header["totalAmountLines"], 600.0, "past the franco of 400.00");
    expectMoney(header["totalAmountFees"], 12.0, "the fee per box is waived");
    EXPECT_EQ(warnedOf(header), std::vector<std::string>{"Coût TOUS"});
}

TEST_F(DocumentCostsTakenTest, ANewPurchaseTakesTheCostsOfItsSupplierAndItsFamilyOnly)
{
    // FOUR and PECHE match by supplier and by family. AILLEURS names another supplier, and VENTE
    // is for everybody but on the sales side.
    const ReferentialCost costs[] = {
        {"FOUR", "CHARGE", "ARRIVAL", "UNIT", kPerWeight, 0.1, nullptr, scopeEdit(kGuilvinec, "S")},
        {"PECHE", "FEE", "ARRIVAL", "TOTAL", nullptr, 20.0, 300.0, scopeEdit(kFishingFamily, "F")},
        {"AILLEURS", "FEE", "ARRIVAL", "TOTAL", nullptr, 9.0, nullptr, scopeEdit(1, "S")},
        {"VENTE", "FEE", "SALE", "TOTAL", nullptr, 6.0, nullptr, scopeEdit(0, "*")},
    };
    for (const ReferentialCost &cost : costs)
        create(cost);

    const json created = purchase(kGuilvinec);
    EXPECT_EQ(codesOf(created["unitCosts"]), (Codes{"FOUR"}));
    EXPECT_EQ(rowOf(created["unitCosts"], "FOUR")->at("unit"), "W");
    EXPECT_EQ(codesOf(created["totalCosts"]), (Codes{"PECHE"})) << "the demo's carriage to all suppliers is inactive";
    expectMoney(created["totalAmountFees"], 20.0, "the family's fee below its franco");
    EXPECT_EQ(warnedOf(created), std::vector<std::string>{"Coût PECHE"});
}

} // namespace
} // namespace zavo::server::testing
