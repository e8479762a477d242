// The writes behind the module settings: only an administrator changes the
// provisioning statuses and teams, a removed module takes no new settings,
// the provisioning application's address is an http or https address, and
// the taxes the excise settings choose from are listed.
#include "server_fixture.h"

namespace zavo::server::testing {

namespace {

// Each test starts as the administrator. Assigning `token` changes who the later sends come from,
// so whatever needs the administrator is read before that.
class ModuleSettingsServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Reads the settings back through the route, so tests compare what was stored, not what they
    // sent. The check is an EXPECT because ASSERT macros return void and cannot stand in a
    // function with a result.
    json supplyInputParameters()
    {
        const Answer answer = send("GET", "/Module/SupplyInput/Get");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response()["parameters"];
    }
    // An empty list is recorded as a failure and gives 0, so the first element is never read from
    // an empty array.
    long long firstTeamId()
    {
        const Answer teams = send("GET",
                                  "/ValueList/GetListByCode",
                                  nullptr,
                                  {{"list_identifier", "PURCHASING_TEAM"}});
        EXPECT_FALSE(teams.response().empty());
        return teams.response().empty() ? 0 : teams.response()[0]["id"].get<long long>();
    }
};

TEST_F(ModuleSettingsServerTest, AnOperatorChangesNeitherStatusesNorTeams)
{
    // The whole answer is kept to be compared at the end, after the refused writes.
    const json catalogue = send("GET", "/Provisioning/Status/GetAll").response();
    ASSERT_FALSE(catalogue["statuses"].empty());
    // The update sends an existing status back unchanged, so the refusal is not about its content.
    const json status = catalogue["statuses"][0];
    const long long team = firstTeamId();
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    struct Write
    {
        const char *method, *path;
        json body;
        QueryMap query;
    };
    // Query values are text, so `dump()` turns the numeric id into its digits, for example 3 into
    // "3".
    const std::vector<Write> writes{
        {"POST", "/Provisioning/Status/New", json{{"code", "NEW"}, {"category", "PENDING"}}, {}},
        {"PUT", "/Provisioning/Status/Update", status, {}},
        {"DELETE", "/Provisioning/Status/Delete", nullptr, {{"status_id", status["id"].dump()}}},
        {"PUT", "/Provisioning/Team/AssignUser", json{{"userId", 4}, {"teamId", team}}, {}},
        {"PUT", "/Provisioning/Team/AssignSupplier", json{{"supplierId", 1}, {"teamId", team}}, {}},
    };
    for (const Write &write : writes) {
        SCOPED_TRACE(write.path);
        EXPECT_EQ(send(write.method, write.path, write.body, write.query).cause(), "ACCESS_DENIED");
    }
    // Reading stays open to everybody signed in.
    EXPECT_EQ(send("GET", "/Provisioning/Status/GetAll").status, 200);
    EXPECT_EQ(send("GET", "/Provisioning/Team/Users").status, 200);
    // Equality with the first answer shows that the refused new, update and delete left no trace
    // in the statuses. The two team writes are checked by their refusal alone.
    EXPECT_EQ(send("GET", "/Provisioning/Status/GetAll").response(), catalogue);
}

TEST_F(ModuleSettingsServerTest, ARemovedModuleKeepsItsSettingsReadableButTakesNoNewOnes)
{
    // The demo folder's supply-input module was installed once, then removed.
    json settings = supplyInputParameters();
    // 40.0 differs from the 25.0 of the demo folder, so the read after each update tells whether
    // it was stored.
    settings["baseMargin"] = 40.0;
    const Answer refused = send("PUT", "/Module/SupplyInput/Update", settings);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.cause(), "NOT_FOUND");
    EXPECT_EQ(supplyInputParameters()["baseMargin"], 25.0);

    ASSERT_EQ(send("PUT", "/Module/Install", nullptr, {{"code", "SUPPLY_INPUT"}}).response(), true);
    // The very body refused above is now accepted: only the installation in between makes the
    // difference.
    EXPECT_EQ(send("PUT", "/Module/SupplyInput/Update", settings).status, 200);
    EXPECT_EQ(supplyInputParameters()["baseMargin"], 40.0);
}

TEST_F(ModuleSettingsServerTest, TheProvisioningAddressIsAnHttpOrHttpsAddress)
{
    // The demo folder has this module removed, and an update would then answer 404 whatever the
    // address.
    ASSERT_EQ(send("PUT", "/Module/Install", nullptr, {{"code", "SUPPLY_INPUT"}}).response(), true);
    struct Case
    {
        json address;
        bool accepted;
        json stored;
    };
    // A scheme in capitals is accepted and the address stored as written, while an empty text is
    // stored as null. Refused are other schemes, a missing scheme, a missing host and a space.
    // `stored` is read for accepted cases only.
    const std::vector<Case> cases{
        {"https://appro.example.com/app", true, "https://appro.example.com/app"},
        {"HTTP://appro.example.com", true, "HTTP://appro.example.com"},
        {"", true, nullptr},
        {nullptr, true, nullptr},
        {"javascript:alert(1)", false, nullptr},
        {"file:///etc/passwd", false, nullptr},
        {"ftp://appro.example.com", false, nullptr},
        {"appro.example.com", false, nullptr},
        {"https://", false, nullptr},
        {"https://appro.example.com/a b", false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.dump());
        json settings = supplyInputParameters();
        // Each case starts from a known address. Without it, the null case would pass even if its
        // update stored nothing, since the empty text before it already left null.
        settings["appUrl"] = "https://before.example.com";
        ASSERT_EQ(send("PUT", "/Module/SupplyInput/Update", settings).status, 200);
        settings["appUrl"] = c.address;
        const Answer answer = send("PUT", "/Module/SupplyInput/Update", settings);
        if (c.accepted) {
            EXPECT_EQ(answer.status, 200) << answer.body.dump();
            EXPECT_EQ(supplyInputParameters()["appUrl"], c.stored);
        } else {
            EXPECT_EQ(answer.status, 400);
            EXPECT_EQ(answer.cause(), "INVALID_REQUEST");
            EXPECT_EQ(supplyInputParameters()["appUrl"], "https://before.example.com");
        }
    }
}

TEST_F(ModuleSettingsServerTest, TheTaxesAndCustomerProfilesAreListedAsPages)
{
    const json taxes = send("GET", "/Tax/Tax/GetAll").response();
    ASSERT_TRUE(taxes["dataList"].is_array());
    // The request asks for no page size, so the list must hold as many taxes as the total
    // announces.
    EXPECT_EQ(taxes["totalListCount"], taxes["dataList"].size());
    std::vector<std::string> fiscal;
    for (const json &tax : taxes["dataList"])
        if (tax["taxType"] == "FISCAL")
            fiscal.push_back(tax["code"].get<std::string>());
    EXPECT_GE(fiscal.size(), 2u);
    const json profiles = send("GET", "/Tax/Profile/Customer/GetAll").response();
    // An empty list would let the loop below pass without checking a single profile.
    ASSERT_FALSE(profiles["dataList"].empty());
    for (const json &profile : profiles["dataList"]) {
        EXPECT_TRUE(profile["code"].is_string());
        EXPECT_TRUE(profile["actif"].is_boolean());
        EXPECT_TRUE(profile["appliances"].is_array());
    }
    // The last argument replaces the session's token for this one call.
    EXPECT_EQ(send("GET", "/Tax/Tax/GetAll", nullptr, {}, std::string("no-such-token")).cause(),
              "TOKEN_INVALID");
}

} // namespace

} // namespace zavo::server::testing
