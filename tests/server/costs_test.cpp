// The cost referential on the local server: a cost is read, changed and
// deleted by its four-part key, its scope edits apply with it or not at all,
// a charge keeps no VAT regime, account or franco, each change is told in
// the history table of its type, scope and method, and only the settings
// right writes.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class CostsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json ok(const std::string &method, const std::string &path, const json &body = nullptr)
    {
        const Answer answer = send(method, path, body);
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.dump();
        return answer.response();
    }
    static json newFee(const json &scopes)
    {
        return {{"code", "TRB"},          {"name", "Transport par caisse"}, {"costType", "FEE"},
                {"costScope", "SALE"},    {"costMethod", "UNIT"},           {"unitId", 9101},
                {"value", 0.5},           {"vatApplianceId", 87},           {"accountingNumberId", 4482},
                {"waiverThreshold", 400}, {"scopes", scopes}};
    }
    static json key(const json &cost)
    {
        return {{"costType", cost["costType"]},
                {"costScope", cost["costScope"]},
                {"costMethod", cost["costMethod"]},
                {"costId", cost["id"]}};
    }
    json updateOf(const json &cost, const json &scopes)
    {
        json body = key(cost);
        for (const char *field : {"name", "unitId", "value", "vatApplianceId", "accountingNumberId", "waiverThreshold"})
            body[field] = cost[field];
        body["scopes"] = scopes;
        return body;
    }
    json events(const std::string &table, const json &costId)
    {
        return ok("POST",
                  "/Audit/Search",
                  {{"_Page", 0}, {"_Take", -1}, {"region", "cost"}, {"tables", {table}}, {"entity_id", costId}});
    }
};

TEST_F(CostsTest, TheDemoReferentialHasEveryKindWithItsUnitsAndScopes)
{
    const json costs = ok("POST", "/Cost/Search", {{"_Page", 1}, {"_Take", -1}})["dataList"];
    std::set<std::string> kinds;
    std::set<std::string> scopeKinds;
    for (const json &cost : costs) {
        kinds.insert(cost["costType"].get<std::string>() + cost["costScope"].get<std::string>()
                     + cost["costMethod"].get<std::string>());
        ASSERT_TRUE(cost["scopes"].is_array()) << cost.dump();
        for (const json &scope : cost["scopes"])
            scopeKinds.insert(scope["scopeTo"].get<std::string>());
    }
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(scopeKinds, (std::set<std::string>{"*", "C", "F", "S"}));
    const json units = ok("GET", "/Cost/Unit/GetAll");
    EXPECT_EQ(units["totalListCount"], 5);
    EXPECT_EQ(units["dataList"][0]["code"], "B");
}

TEST_F(CostsTest, ACreatedFeeIsReadByItsKeyWithItsScopesAndToldInItsTable)
{
    const json created = ok("POST", "/Cost/New", newFee({{{"scopeId", 1}, {"scopeTo", "C"}, {"action", "CREATE"}},
                                                        {{"scopeId", 0}, {"scopeTo", "*"}, {"action", "CREATE"}}}));
    ASSERT_TRUE(created["id"].is_number());
    const json read = ok("POST", "/Cost/Get", key(created));
    EXPECT_EQ(read["unit"]["code"], "B");
    ASSERT_EQ(read["scopes"].size(), 2u);
    EXPECT_EQ(read["scopes"][0]["customer"]["id"], 1);
    EXPECT_EQ(read["scopes"][1]["scopeTo"], "*");
    EXPECT_EQ(events("cos_sales_fee_unit", created["id"])["totalListCount"], 1);

    json wrongKey = key(created);
    wrongKey["costMethod"] = "TOTAL";
    EXPECT_EQ(send("POST", "/Cost/Get", wrongKey).status, 404);
    EXPECT_EQ(send("POST", "/Cost/New", newFee(json::array())).status, 409) << "the code is taken";
}

TEST_F(CostsTest, OneSaveRemovesASavedScopeAndAddsAFamily)
{
    const json created = ok("POST", "/Cost/New", newFee({{{"scopeId", 1}, {"scopeTo", "C"}, {"action", "CREATE"}}}));
    const json row = created["scopes"][0];
    json body = updateOf(created,
                         {{{"scopeId", row["id"]}, {"scopeTo", "C"}, {"action", "DELETE"}},
                          {{"scopeId", 17}, {"scopeTo", "F"}, {"action", "CREATE"}}});
    body["waiverThreshold"] = 450;
    const json updated = ok("PUT", "/Cost/Update", body);
    EXPECT_EQ(updated["waiverThreshold"], 450);
    ASSERT_EQ(updated["scopes"].size(), 1u);
    EXPECT_EQ(updated["scopes"][0]["customerFamily"]["id"], 17);
    EXPECT_EQ(events("cos_sales_fee_unit", created["id"])["totalListCount"], 2);
}

TEST_F(CostsTest, ARefusedScopeEditLeavesTheCostAsItWas)
{
    const json created = ok("POST", "/Cost/New", newFee({{{"scopeId", 0}, {"scopeTo", "*"}, {"action", "CREATE"}}}));
    struct Case
    {
        const char *what;
        json edits;
        int status;
    };
    const Case cases[] = {
        {"a duplicate of a saved row", {{{"scopeId", 0}, {"scopeTo", "*"}, {"action", "CREATE"}}}, 409},
        {"a supplier on a sale cost", {{{"scopeId", 1}, {"scopeTo", "S"}, {"action", "CREATE"}}}, 400},
        {"a family of the other side", {{{"scopeId", 30}, {"scopeTo", "F"}, {"action", "CREATE"}}}, 400},
        {"a row of another cost", {{{"scopeId", 9121}, {"scopeTo", "*"}, {"action", "DELETE"}}}, 400},
        {"an unknown customer", {{{"scopeId", 99999}, {"scopeTo", "C"}, {"action", "CREATE"}}}, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        json body = updateOf(created, json::array({{{"scopeId", 1}, {"scopeTo", "C"}, {"action", "CREATE"}}}));
        for (const json &edit : c.edits)
            body["scopes"].push_back(edit);
        body["name"] = "Changé";
        EXPECT_EQ(send("PUT", "/Cost/Update", body).status, c.status);
        const json read = ok("POST", "/Cost/Get", key(created));
        EXPECT_EQ(read["name"], "Transport par caisse");
        EXPECT_EQ(read["scopes"].size(), 1u);
    }
    EXPECT_EQ(events("cos_sales_fee_unit", created["id"])["totalListCount"], 1);
}

TEST_F(CostsTest, AChargeKeepsNoVatAccountOrFrancoAndTheUpdateNeedsAValue)
{
    json charge = newFee(json::array());
    charge["costType"] = "CHARGE";
    charge["code"] = "PREP";
    const json created = ok("POST", "/Cost/New", charge);
    EXPECT_TRUE(created["vatApplianceId"].is_null());
    EXPECT_TRUE(created["accountingNumberId"].is_null());
    EXPECT_TRUE(created["waiverThreshold"].is_null());
    json body = updateOf(created, json::array());
    body["value"] = nullptr;
    EXPECT_EQ(send("PUT", "/Cost/Update", body).status, 400);
    body["value"] = 0.75;
    body["code"] = "OTHER";
    EXPECT_EQ(ok("PUT", "/Cost/Update", body)["code"], "PREP") << "the code never changes";
    EXPECT_EQ(events("cos_sales_charge_unit", created["id"])["totalListCount"], 2);
}

TEST_F(CostsTest, CodesAndNamesFollowTheirRules)
{
    for (const char *code : {"", "lower", "TOO-LONG-A-CODE-X", "SPACE X"}) {
        json body = newFee(json::array());
        body["code"] = code;
        EXPECT_EQ(send("POST", "/Cost/New", body).status, 400) << code;
    }
    json body = newFee(json::array());
    body["name"] = std::string(51, 'x');
    EXPECT_EQ(send("POST", "/Cost/New", body).status, 400);
}

TEST_F(CostsTest, DeletionTakesTheKeyAndRemovesTheScopeRows)
{
    const json created = ok("POST", "/Cost/New", newFee({{{"scopeId", 0}, {"scopeTo", "*"}, {"action", "CREATE"}}}));
    json wrongKey = key(created);
    wrongKey["costType"] = "CHARGE";
    EXPECT_EQ(send("POST", "/Cost/Delete", wrongKey).status, 404);
    EXPECT_EQ(ok("POST", "/Cost/Delete", key(created)), true);
    EXPECT_EQ(send("POST", "/Cost/Get", key(created)).status, 404);
    const json again = ok("POST", "/Cost/New", newFee(json::array()));
    EXPECT_TRUE(again["scopes"].empty()) << "no row of the deleted cost is left behind";
}

TEST_F(CostsTest, TheOperatorReadsButWritesNothing)
{
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("POST", "/Cost/Search", json::object()).status, 200);
    EXPECT_EQ(send("POST", "/Cost/New", newFee(json::array())).cause(), "ACCESS_DENIED");
    EXPECT_EQ(send("POST", "/Cost/Delete", {{"costType", "FEE"}, {"costScope", "SALE"}, {"costMethod", "TOTAL"}, {"costId", 7}})
                  .cause(),
              "ACCESS_DENIED");
}

} // namespace
} // namespace zavo::server::testing
