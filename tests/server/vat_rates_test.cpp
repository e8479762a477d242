// VAT regimes and dated VAT rates: the regimes are the value-list items the
// folder's records name, rates are dated per pair, the rate in force comes
// first for a pair, and only a user with the settings right writes.
#include "domains/vat_rates.h"

#include "domains/document_values.h"
#include "server_fixture.h"
#include "server_state.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

class VatRatesTest : public AdminEngineTest
{
protected:
    json rates(const json &filter)
    {
        json body = filter;
        body["_Page"] = 1;
        body["_Take"] = -1;
        return ok("POST", "/Vat/Rate/Search", body)["dataList"];
    }

    std::set<long long> idsOf(const json &list)
    {
        std::set<long long> ids;
        for (const auto &row : list)
            ids.insert(row["id"].get<long long>());
        return ids;
    }

    json newSuperRegime()
    {
        return ok("POST",
                  "/Vat/Appliance/Product/New",
                  {{"code", "SUPER"}, {"name", "Super réduit"}});
    }

    json newRate(long long product, const std::string &start)
    {
        return ok("POST",
                  "/Vat/Rate/New",
                  {{"thirdPartyApplianceId", 83},
                   {"productApplianceId", product},
                   {"rate", 2.1},
                   {"startDate", start},
                   {"arrivalsAccountingId", 4456},
                   {"salesAccountingId", nullptr}});
    }
};

TEST_F(VatRatesTest, RegimesAreTheValueListItemsWithTheirReverseChargeFlag)
{
    const json thirdParty = ok("GET", "/Vat/Appliance/ThirdParty/GetAll");
    ASSERT_EQ(thirdParty["totalListCount"], 3);
    std::map<std::string, bool> flags;
    for (const auto &regime : thirdParty["dataList"])
        flags[regime["code"].get<std::string>()] = regime["vatSelfLiquidation"].get<bool>();
    EXPECT_EQ(flags, (std::map<std::string, bool>{{"FR", false}, {"EU", true}, {"EXPORT", false}}));
    EXPECT_EQ(thirdParty["dataList"][0]["id"], 83);

    // A regime made here is an item of the value list the records choose from.
    const json created = newSuperRegime();
    EXPECT_FALSE(created.contains("vatSelfLiquidation"));
    const json list = ok("GET",
                         "/ValueList/GetListByCode",
                         nullptr,
                         {{"list_identifier", "VAT_PRODUCT_APPLIANCE"}});
    EXPECT_EQ(idsOf(list), (std::set<long long>{86, 87, created["id"].get<long long>()}));
    EXPECT_EQ(send("POST", "/Vat/Appliance/Product/New", {{"code", "SUPER"}, {"name", "x"}}).cause(),
              "ALREADY_EXISTS");
    EXPECT_EQ(send("POST", "/Vat/Appliance/Product/New", {{"code", "A B"}, {"name", "x"}}).status,
              400);

    const json renamed
        = ok("PUT",
             "/Vat/Appliance/ThirdParty/Update",
             {{"applianceId", 84}, {"name", "Intra-EU"}, {"vatSelfLiquidation", true}});
    EXPECT_EQ(renamed["code"], "EU") << "the code never changes";
    EXPECT_EQ(renamed["vatSelfLiquidation"], true);
    const json item = ok("GET",
                         "/ValueList/GetListByCode",
                         nullptr,
                         {{"list_identifier", "VAT_THIRD_PARTY_APPLIANCE"}})[1];
    EXPECT_EQ(item["name"], "Intra-EU");
}

TEST_F(VatRatesTest, RatesNestTheirRegimesAndAccountsAndSortOnTheRegimeCodes)
{
    const json all = ok("POST",
                        "/Vat/Rate/Search",
                        {{"_Page", 1},
                         {"_Take", -1},
                         {"_SortBy",
                          {{kVatSortThirdPartyCode, "DESC"},
                           {kVatSortProductCode, "DESC"}}}})["dataList"];
    ASSERT_EQ(all.size(), 8u);
    std::vector<std::string> pairs;
    for (const auto &rate : all) {
        pairs.push_back(rate["thirdPartyAppliance"]["code"].get<std::string>() + "/"
                        + rate["productAppliance"]["code"].get<std::string>());
        EXPECT_TRUE(rate["startDate"].is_string());
        EXPECT_EQ(rate["arrivalsAccounting"]["code"], "445660");
        EXPECT_EQ(rate["salesAccounting"]["code"], "445710");
        EXPECT_EQ(rate["salesAccountingId"], rate["salesAccounting"]["id"]);
    }
    EXPECT_EQ(pairs.front(), "FR/REDUCED");
    EXPECT_EQ(pairs.back(), "EU/NORMAL");
    EXPECT_TRUE(std::is_sorted(pairs.rbegin(), pairs.rend()));
    EXPECT_EQ(all.front()["thirdPartyAppliance"]["vatSelfLiquidation"], false);

    EXPECT_EQ(idsOf(rates({{"third_party_appliance_id", 83}, {"product_appliance_id", 86}})),
              (std::set<long long>{1, 7, 8}));
    EXPECT_EQ(idsOf(rates({{"product_appliance_id", 87}})), (std::set<long long>{2, 4, 6}));
    EXPECT_EQ(send("POST",
                   "/Vat/Rate/Search",
                   {{"_SortBy", {{"thirdPartyVatApplianceId; --", "DESC"}}}})
                  .status,
              400);
}

TEST_F(VatRatesTest, ForOnePairTheRateInForceComesFirst)
{
    const json lookup{{"_Page", 0},
                      {"_Take", 1},
                      {"_SortBy", nullptr},
                      {"third_party_appliance_id", 83},
                      {"product_appliance_id", 86}};
    const auto first = [&] { return ok("POST", "/Vat/Rate/Search", lookup)["dataList"][0]["id"]; };
    EXPECT_EQ(first(), 1) << "not the superseded rate 7 nor the future rate 8";
    engine.state().clock.setOffsetSeconds(5LL * 366 * 24 * 3600); // past 2030-01-01
    signInAdmin();
    EXPECT_EQ(first(), 8) << "the future rate applies from its day";
}

TEST_F(VatRatesTest, ARateIsCreatedOncePerPairAndDayAndChangesOnlyItsRateAndAccounts)
{
    const long long super = newSuperRegime()["id"].get<long long>();
    const json created = newRate(super, "2026-12-17T10:05:03.120");
    EXPECT_EQ(created["rate"], 2.1);
    EXPECT_EQ(created["productAppliance"]["code"], "SUPER");
    EXPECT_TRUE(created["salesAccountingId"].is_null());
    const Answer again = send("POST",
                              "/Vat/Rate/New",
                              {{"thirdPartyApplianceId", 83},
                               {"productApplianceId", super},
                               {"rate", 3},
                               {"startDate", "2026-12-17T18:00:00"}});
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.cause(), "ALREADY_EXISTS");
    EXPECT_EQ(rates({{"product_appliance_id", super}}).size(), 1u);

    const json updated = ok("PUT",
                            "/Vat/Rate/Update",
                            {{"vatRateId", created["id"]},
                             {"rate", 2.5},
                             {"arrivalsAccountingId", 4456},
                             {"salesAccountingId", 4457},
                             {"startDate", "2020-01-01T00:00:00"},
                             {"productApplianceId", 87}});
    EXPECT_EQ(updated["rate"], 2.5);
    EXPECT_EQ(updated["salesAccounting"]["code"], "445710");
    EXPECT_EQ(updated["startDate"], created["startDate"]);
    EXPECT_EQ(updated["productApplianceId"], super);

    const std::vector<json> refused = {
        {{"thirdPartyApplianceId", 86},
         {"productApplianceId", super},
         {"rate", 1},
         {"startDate", "2027-01-01"}},
        {{"thirdPartyApplianceId", 83}, {"productApplianceId", super}, {"rate", 1}},
        {{"thirdPartyApplianceId", 83},
         {"productApplianceId", super},
         {"rate", -1},
         {"startDate", "2027-01-01"}},
        {{"thirdPartyApplianceId", 83},
         {"productApplianceId", super},
         {"rate", 1},
         {"startDate", "2027-01-01"},
         {"salesAccountingId", 83}},
    };
    for (const json &body : refused)
        EXPECT_EQ(send("POST", "/Vat/Rate/New", body).status, 400) << body.dump();

    EXPECT_EQ(ok("DELETE",
                 "/Vat/Rate/Delete",
                 created["id"],
                 {{"id", std::to_string(created["id"].get<long long>())}}),
              true);
    EXPECT_TRUE(rates({{"product_appliance_id", super}}).empty());
}

// A rate the rate field takes but no VAT has is refused in words; just under
// 100 % is still a rate.
TEST_F(VatRatesTest, ARateOfAHundredPercentOrMoreIsRefusedInWords)
{
    const long long super = newSuperRegime()["id"];
    for (const double rate : {100.0, 200.0, 1999999.99}) {
        const Answer answer = send("POST", "/Vat/Rate/New",
                                   {{"thirdPartyApplianceId", 83}, {"productApplianceId", super},
                                    {"rate", rate}, {"startDate", "2027-01-01"}});
        EXPECT_EQ(answer.status, 400) << rate;
        EXPECT_EQ(answer.cause(), "VAT_RATE_OUT_OF_RANGE") << rate;
        EXPECT_EQ(answer.body["error"]["errorCause"]["errorMessage"],
                  "A VAT rate is at least 0 % and less than 100 %.")
            << rate;
    }
    EXPECT_EQ(send("POST", "/Vat/Rate/New",
                   {{"thirdPartyApplianceId", 83}, {"productApplianceId", super},
                    {"rate", 99.99}, {"startDate", "2027-01-01"}})
                  .status,
              200);
}

TEST_F(VatRatesTest, ARegimeStillNamedIsNotDeleted)
{
    const struct
    {
        const char *path;
        long long id;
    } named[] = {{"/Vat/Appliance/ThirdParty/Delete", 83}, {"/Vat/Appliance/Product/Delete", 86}};
    for (const auto &c : named) {
        const Answer answer = send("DELETE", c.path, json(c.id), {{"id", std::to_string(c.id)}});
        EXPECT_EQ(answer.status, 409) << c.path;
        EXPECT_EQ(answer.cause(), "IN_USE");
    }
    EXPECT_EQ(ok("GET", "/Vat/Appliance/ThirdParty/GetAll")["totalListCount"], 3);

    const long long super = newSuperRegime()["id"].get<long long>();
    const json rate = newRate(super, "2027-01-01T00:00:00");
    EXPECT_EQ(send("DELETE",
                   "/Vat/Appliance/Product/Delete",
                   json(super),
                   {{"id", std::to_string(super)}})
                  .cause(),
              "IN_USE");
    ok("DELETE",
       "/Vat/Rate/Delete",
       rate["id"],
       {{"id", std::to_string(rate["id"].get<long long>())}});
    EXPECT_EQ(ok("DELETE",
                 "/Vat/Appliance/Product/Delete",
                 json(super),
                 {{"id", std::to_string(super)}}),
              true);
    EXPECT_EQ(send("DELETE", "/Vat/Appliance/ThirdParty/Delete", json(86), {{"id", "86"}}).status, 404)
        << "a product regime is not a third-party one";
}

TEST_F(VatRatesTest, TheOperatorWritesNothing)
{
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("POST", "/Vat/Rate/Search", json::object()).status, 200) << "reading stays open";
    const struct
    {
        const char *method;
        const char *path;
        json body;
    } writes[] = {
        {"POST",
         "/Vat/Rate/New",
         {{"thirdPartyApplianceId", 83},
          {"productApplianceId", 87},
          {"rate", 1},
          {"startDate", "2027-01-01"}}},
        {"PUT", "/Vat/Rate/Update", {{"vatRateId", 2}, {"rate", 1}}},
        {"DELETE", "/Vat/Rate/Delete", 2},
        {"POST", "/Vat/Appliance/ThirdParty/New", {{"code", "X"}, {"name", "X"}}},
        {"PUT", "/Vat/Appliance/ThirdParty/Update", {{"applianceId", 84}, {"name", "X"}}},
        {"DELETE", "/Vat/Appliance/ThirdParty/Delete", 85},
        {"POST", "/Vat/Appliance/Product/New", {{"code", "X"}, {"name", "X"}}},
        {"PUT", "/Vat/Appliance/Product/Update", {{"applianceId", 86}, {"name", "X"}}},
        {"DELETE", "/Vat/Appliance/Product/Delete", 87},
    };
    for (const auto &w : writes) {
        const QueryMap query = w.body.is_number() ? QueryMap{{"id", w.body.dump()}} : QueryMap{};
        const Answer answer = send(w.method, w.path, w.body, query);
        EXPECT_EQ(answer.cause(), "ACCESS_DENIED") << w.path;
    }
    signInAdmin();
    EXPECT_EQ(rates(json::object()).size(), 8u);
    EXPECT_EQ(rates({{"third_party_appliance_id", 83}, {"product_appliance_id", 87}})[0]["rate"],
              20.0);
}

TEST_F(VatRatesTest, ChangesAreInTheHistoryOfTheTaxArea)
{
    const long long super = newSuperRegime()["id"].get<long long>();
    newRate(super, "2027-01-01T00:00:00");
    ok("PUT",
       "/Vat/Appliance/ThirdParty/Update",
       {{"applianceId", 84}, {"name", "Intra-EU"}, {"vatSelfLiquidation", true}});
    const json history = ok("POST",
                            "/Audit/Search",
                            {{"_Page", 0},
                             {"_Take", 10},
                             {"region", "tax"},
                             {"tables",
                              {"vat_product_appliance", "vat_third_party_appliance", "vat_rate"}}});
    std::set<std::string> tables;
    for (const auto &event : history["dataList"])
        for (const auto &table : event["tables"])
            tables.insert(table["tableName"].get<std::string>());
    EXPECT_EQ(tables,
              (std::set<std::string>{"vat_product_appliance",
                                     "vat_third_party_appliance",
                                     "vat_rate"}));
}

TEST_F(VatRatesTest, ASaleLineCarriesTheReverseChargeOfTheDefaultSuppliersRegime)
{
    // The default supplier of product 1 moves to the reverse-charged intra-EU regime.
    json supplier = *engine.state().store.find("Supplier", 1);
    supplier["vatApplianceId"] = 84;
    engine.state().database.transaction([&] { engine.state().store.put("Supplier", supplier); });
    const long long sale = ok("POST",
                              "/Sale/New",
                              {{"customerId", 5},
                               {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"]
                               .get<long long>();
    const json line = ok("POST",
                         "/Sale/Detail/New",
                         {{"headerId", sale},
                          {"productId", 1},
                          {"status", "N"},
                          {"label1", ""},
                          {"label2", ""},
                          {"tare", 0.0},
                          {"box", 1.0},
                          {"unit", 2.0},
                          {"weight", 3.0},
                          {"volume", 0.0},
                          {"priceEntry", 4.5},
                          {"isNetWeightPrice", false},
                          {"isFree", false},
                          {"discount", 0.0},
                          {"entryMode", "UNIT"}});
    const json &regime = line["detailExtension"]["defaultSupplierVatAppliance"];
    ASSERT_TRUE(regime.is_object()) << line.dump();
    EXPECT_EQ(regime["code"], "EU");
    EXPECT_EQ(regime["vatSelfLiquidation"], true);
}

TEST(VatRatesStart, EveryStoredRateHasAStartDate)
{
    const std::string path = ::testing::TempDir() + "vat_rates_start.db";
    std::remove(path.c_str());
    ServerOptions options = memoryOptions();
    options.db = path;
    {
        Engine engine(options, {});
        json rate = *engine.state().store.find(kVatRateCollection, 2);
        rate["startDate"] = nullptr;
        engine.state().database.transaction(
            [&] { engine.state().store.put(kVatRateCollection, rate); });
    }
    Engine again(options, {});
    EXPECT_EQ(again.state().store.find(kVatRateCollection, 2)->value("startDate", json()),
              "2026-01-05T08:00:00.000000Z")
        << "a rate without one starts on the day it was made";
    std::remove(path.c_str());
}

} // namespace
} // namespace zavo::server::testing
