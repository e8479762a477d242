// The header extras of a sales document: the sales costs offered from the
// referential, a cost row completed from the cost it names, deposits rounded
// to money and totalled, and packagings counted by kind.
#include "server_fixture.h"

#include <cmath>

namespace zavo::server::testing {
namespace {

class SalesExtrasTest : public AdminEngineTest
{
protected:
    long long order()
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", 5},
                   {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                   {"state", "O"},
                   {"documentLanguageIdentifier", nullptr}})["id"]
            .get<long long>();
    }
};

TEST_F(SalesExtrasTest, CostSearchGivesEveryCostOrThoseOfOneType)
{
    const json all = ok("POST", "/Cost/Search",
                        {{"_Page", 0}, {"_Take", -1}, {"_SortBy", nullptr}, {"cost_type", nullptr}});
    ASSERT_GE(all["dataList"].size(), 5u);
    EXPECT_EQ(all["totalListCount"], all["dataList"].size());
    bool arrival = false;
    for (const json &cost : all["dataList"]) {
        EXPECT_TRUE(cost["costMethod"] == "UNIT" || cost["costMethod"] == "TOTAL");
        arrival = arrival || cost["costScope"] == "ARRIVAL";
    }
    EXPECT_TRUE(arrival) << "the referential holds arrival costs too; the dialog filters them";

    const json fees = ok("POST", "/Cost/Search", {{"_Page", 1}, {"_Take", -1}, {"cost_type", "FEE"}});
    ASSERT_FALSE(fees["dataList"].empty());
    for (const json &cost : fees["dataList"])
        EXPECT_EQ(cost["costType"], "FEE");
    EXPECT_EQ(send("POST", "/Cost/Search", {{"cost_type", 3}}).status, 400);
}

TEST_F(SalesExtrasTest, CostRowsAsTheDialogSendsThemAreCompletedFromTheReferential)
{
    const long long id = order();
    // The dialog sends ids, types, values and thresholds only.
    const json saved = ok("PUT",
                          "/Sale/UpdateCosts",
                          {{"headerId", id},
                           {"totalCosts",
                            {{{"id", 0}, {"costId", 10}, {"code", ""}, {"name", nullptr},
                              {"unit", ""}, {"costType", "CHARGE"}, {"costAmount", 8.0},
                              {"waiverThreshold", nullptr}, {"createDate", nullptr},
                              {"createUser", nullptr}, {"vatApplianceId", nullptr},
                              {"accountingNumberId", nullptr}}}},
                           {"unitCosts",
                            {{{"id", 0}, {"costId", 8}, {"code", ""}, {"name", nullptr},
                              {"unit", ""}, {"costType", "CHARGE"}, {"costValue", 4.0},
                              {"costAmount", 0.0}, {"waiverThreshold", nullptr},
                              {"createDate", nullptr}, {"createUser", nullptr},
                              {"vatApplianceId", nullptr}, {"accountingNumberId", nullptr}}}}});
    ASSERT_EQ(saved["totalCosts"].size(), 1u);
    EXPECT_EQ(saved["totalCosts"][0]["code"], "MAN");
    EXPECT_EQ(saved["totalCosts"][0]["name"], "Manutention");
    ASSERT_EQ(saved["unitCosts"].size(), 1u);
    EXPECT_EQ(saved["unitCosts"][0]["code"], "EMB");
    EXPECT_EQ(saved["unitCosts"][0]["unit"], "%") << "a percentage of the amount excluding tax";
    EXPECT_NEAR(saved["totalAmountCharges"].get<double>(), 8.0, 0.005) << "no lines yet: 4 % of 0";
}

TEST_F(SalesExtrasTest, HeaderDepositsAreStoredAsMoneyAndTotalled)
{
    const long long id = order();
    json update = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}});
    update["headerId"] = id;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["customerZipcode"] = update["customerZipCode"];
    update["deposits"] = {{{"id", 0}, {"headerId", id}, {"depositProductId", 124},
                           {"depositProductCode", "CRATE"}, {"depositProductName", nullptr},
                           {"quantity", 0.333}, {"unitPrice", 1.11},
                           {"unitId", 3}, {"unitCode", ""}, {"unitName", nullptr},
                           {"amountExcludingTax", 0.36963}, {"vatApplianceId", 87},
                           {"vatApplianceCode", ""}, {"vatApplianceName", nullptr}}};
    const json saved = ok("PUT", "/Sale/Update", update);
    ASSERT_EQ(saved["deposits"].size(), 1u);
    EXPECT_DOUBLE_EQ(saved["deposits"][0]["amountExcludingTax"].get<double>(), 0.37);
    EXPECT_GT(saved["deposits"][0]["id"].get<long long>(), 0);
    EXPECT_NEAR(saved["totalAmountDeposit"].get<double>(), 0.37, 1e-9);
}

TEST_F(SalesExtrasTest, DepositItemsNameTheirVatRegime)
{
    const json crate = ok("GET", "/Deposit/Product/GetById", nullptr, {{"id", "124"}});
    EXPECT_EQ(crate["vatApplianceId"], 87);
    ASSERT_TRUE(crate["vatAppliance"].is_object());
    EXPECT_TRUE(crate["vatAppliance"]["code"].is_string());
    EXPECT_EQ(crate["unitPrice"], 1.5);
}

} // namespace
} // namespace zavo::server::testing
