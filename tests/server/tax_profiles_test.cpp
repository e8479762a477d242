// The customer, supplier and product tax profiles: their entries changed one
// action at a time, the value lists read from the same tables, the records
// that name a profile, and the refusals.
#include "server_fixture.h"

namespace zavo::server::testing {

namespace {

// Ids of profiles the demo data holds. The tests also check the names, codes or entries stored
// under them, so they change together with that data.
constexpr long long kClientFrance = 77;
constexpr long long kDomesticSupplier = 79;
constexpr long long kWineProfile = 83;

// The three kinds of profile have the same routes apart from one part of the path, so each helper
// takes the kind as "Customer", "Supplier" or "Product" and puts it there.
class TaxProfilesServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Returns the payload even when the status check fails. This route takes the id as
    // "profile_id", whereas the deletion takes it as "id".
    json profile(const std::string &kind, long long id)
    {
        const Answer answer = send("GET",
                                   "/Tax/Profile/" + kind + "/GetById",
                                   nullptr,
                                   {{"profile_id", std::to_string(id)}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
    // The name and the flag are sent back from the JSON given, so a test renames a profile by
    // editing its own copy before the call. An outdated copy would write old values back. An empty
    // array of entries asks for no change to them.
    Answer change(const std::string &kind, const json &stored, json entries)
    {
        return send("PUT",
                    "/Tax/Profile/" + kind + "/Update",
                    json{{"taxProfileId", stored["id"]},
                         {"name", stored["name"]},
                         {"included", stored["included"]},
                         {"appliances", std::move(entries)}});
    }
    // The regime's own id identifies the entry in a profile, so the same number serves to create,
    // update and delete it.
    static json entry(long long regime, const char *action, bool included = false)
    {
        return json{{"applianceId", regime}, {"action", action}, {"included", included}};
    }
    // Sends the id in the body and in the query, and the route wants the two to agree.
    Answer remove(const std::string &kind, long long id)
    {
        return send("DELETE", "/Tax/Profile/" + kind + "/Delete", id, {{"id", std::to_string(id)}});
    }
};

TEST_F(TaxProfilesServerTest, ValueListsAndRecordsNameTheStoredProfiles)
{
    struct Case
    {
        const char *list, *kind;
    } cases[] = {{"TAX_CUSTOMER_PROFILE", "Customer"},
                 {"TAX_SUPPLIER_PROFILE", "Supplier"},
                 {"TAX_PRODUCT_PROFILE", "Product"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        const json items
            = send("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", c.list}})
                  .response();
        const json profiles = send("GET", std::string("/Tax/Profile/") + c.kind + "/GetAll")
                                  .response();
        // Both sizes must match before the loop, which reads the two lists by one index, and an
        // empty list would leave the loop with nothing to check.
        ASSERT_EQ(items.size(), profiles["dataList"].size());
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]["id"], profiles["dataList"][i]["id"]);
            EXPECT_EQ(items[i]["name"], profiles["dataList"][i]["name"]);
            // Every item of the list is a profile the profile routes know.
            EXPECT_EQ(profile(c.kind, items[i]["id"].get<long long>())["code"], items[i]["code"]);
        }
        // These lists mirror the profiles, so a value cannot be added through the list route.
        EXPECT_EQ(send("POST",
                       "/ValueList/New",
                       json{{"code", "X"}, {"name", "X"}},
                       {{"list_identifier", c.list}})
                      .cause(),
                  "READ_ONLY_LIST");
    }
    const json items = send("GET",
                            "/ValueList/GetListByCode",
                            nullptr,
                            {{"list_identifier", "TAX_CUSTOMER_PROFILE"}})
                           .response();
    EXPECT_EQ(items[0]["name"], "Client France");
    EXPECT_EQ(items[0]["id"], kClientFrance);

    // A customer given "Client France" reads that very profile back, entries and all.
    json customer = send("GET", "/Customer/GetById", nullptr, {{"id", "1"}}).response();
    ASSERT_TRUE(customer.is_object());
    customer["taxProfileId"] = kClientFrance;
    // The read gives the record's id as "id" and the update expects it as "customerId", so it is
    // copied before the whole customer is sent back.
    customer["customerId"] = customer["id"];
    const Answer saved = send("PUT", "/Customer/Update", customer);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const json reread = send("GET", "/Customer/GetById", nullptr, {{"id", "1"}}).response();
    EXPECT_EQ(reread["taxProfileId"], kClientFrance);
    EXPECT_EQ(reread["taxProfile"]["name"], "Client France");
    EXPECT_EQ(reread["taxProfile"]["appliances"][0]["tax"]["code"], "CSS");
}

TEST_F(TaxProfilesServerTest, EntriesAreAddedSwitchedAndRemovedOneActionAtATime)
{
    const Answer created = send("POST",
                                "/Tax/Profile/Customer/New",
                                json{{"code", "horeca"}, {"name", "Hôtels"}, {"included", true}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    json horeca = created.response();
    // The code was sent in lower case and is stored in upper case, which is why the second
    // creation with "HORECA" already exists.
    EXPECT_EQ(horeca["code"], "HORECA");
    EXPECT_EQ(horeca["included"], true);
    EXPECT_EQ(horeca["appliances"], json::array());
    EXPECT_EQ(send("POST", "/Tax/Profile/Customer/New", json{{"code", "HORECA"}, {"name", "B"}})
                  .cause(),
              "ALREADY_EXISTS");

    // A third-party regime of CSS joins with included false, its tax nested.
    ASSERT_EQ(change("Customer", horeca, json::array({entry(4, "CREATE", true)})).status, 200);
    // Read again after each change, because the next call sends the name and the flag from this
    // copy.
    horeca = profile("Customer", horeca["id"]);
    ASSERT_EQ(horeca["appliances"].size(), 1u);
    EXPECT_EQ(horeca["appliances"][0]["id"], 4);
    // The entry asked for true, yet a creation starts at false. The UPDATE further down is what
    // switches it.
    EXPECT_EQ(horeca["appliances"][0]["included"], false);
    EXPECT_EQ(horeca["appliances"][0]["tax"]["code"], "CSS");
    // One regime per tax; a product regime is no third-party regime.
    EXPECT_EQ(change("Customer", horeca, json::array({entry(5, "CREATE")})).cause(),
              "TAX_PROFILE_TAX_TAKEN");
    EXPECT_EQ(change("Customer", horeca, json::array({entry(99, "CREATE")})).status, 404);

    horeca["name"] = "HORECA France";
    ASSERT_EQ(change("Customer", horeca, json::array({entry(4, "UPDATE", true)})).status, 200);
    horeca = profile("Customer", horeca["id"]);
    EXPECT_EQ(horeca["name"], "HORECA France");
    EXPECT_EQ(horeca["appliances"][0]["included"], true);

    // An action the route does not know is refused, and the entry is still there for the deletion
    // that follows.
    EXPECT_EQ(change("Customer", horeca, json::array({entry(4, "MOVE")})).cause(),
              "INVALID_REQUEST");
    ASSERT_EQ(change("Customer", horeca, json::array({entry(4, "DELETE")})).status, 200);
    EXPECT_EQ(profile("Customer", horeca["id"])["appliances"], json::array());
    // The entry is already gone, so removing it again finds nothing.
    EXPECT_EQ(change("Customer", horeca, json::array({entry(4, "DELETE")})).status, 404);

    // Product profiles take product regimes: VINS holds the wine excise and CSS.
    const json wine = profile("Product", kWineProfile);
    ASSERT_EQ(wine["appliances"].size(), 2u);
    EXPECT_EQ(wine["appliances"][0]["code"], "VIN-TRANQ");
    EXPECT_EQ(wine["appliances"][1]["code"], "ALC-18");
    const json supplier = profile("Supplier", kDomesticSupplier);
    EXPECT_EQ(supplier["appliances"][0]["included"], true);
}

TEST_F(TaxProfilesServerTest, UsedProfilesStayAndOnlyTheSettingsRightWrites)
{
    // The Muscadet carries VINS, so VINS stays.
    const Answer used = remove("Product", kWineProfile);
    EXPECT_EQ(used.status, 409);
    EXPECT_EQ(used.cause(), "TAX_PROFILE_USED");
    // Sent without the helper, which cannot give two different ids. The body says 80 and the query
    // 79; profile 80 is still there afterwards, as its deletion on the next line succeeds.
    EXPECT_EQ(send("DELETE", "/Tax/Profile/Supplier/Delete", 80, {{"id", "79"}}).cause(),
              "INVALID_REQUEST");
    ASSERT_EQ(remove("Supplier", 80).status, 200);
    EXPECT_EQ(remove("Supplier", 80).status, 404);

    json customer = send("GET", "/Customer/GetById", nullptr, {{"id", "1"}}).response();
    // Puts the customer on profile 78 first, so that the profile is in use when its deletion is
    // tried.
    customer["taxProfileId"] = 78;
    customer["customerId"] = customer["id"];
    ASSERT_EQ(send("PUT", "/Customer/Update", customer).status, 200);
    EXPECT_EQ(remove("Customer", 78).cause(), "TAX_PROFILE_USED");

    // Requests after this line go out as the operator, so the steps that need the admin have to
    // come before it.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    const json horeca{{"code", "OPS"}, {"name", "Ops"}};
    EXPECT_EQ(send("POST", "/Tax/Profile/Customer/New", horeca).cause(), "ACCESS_DENIED");
    // The profile is read with the operator's session and must answer 200: reading stays open
    // while writing is denied.
    EXPECT_EQ(change("Customer", profile("Customer", kClientFrance), json::array()).cause(),
              "ACCESS_DENIED");
    EXPECT_EQ(remove("Customer", 79).cause(), "ACCESS_DENIED");
    // Still three customer profiles, so the refused creation added none and the refused deletion
    // removed none.
    EXPECT_EQ(send("GET", "/Tax/Profile/Customer/GetAll").response()["totalListCount"], 3);
}

TEST_F(TaxProfilesServerTest, ProfileChangesAreRecordedInTheTaxHistory)
{
    ASSERT_EQ(send("POST", "/Tax/Profile/Product/New", json{{"code", "BIERES"}, {"name", "Bières"}})
                  .status,
              200);
    const json history = send("POST",
                              "/Audit/Search",
                              json{{"_Page", 0},
                                   {"_Take", 10},
                                   {"region", "tax"},
                                   {"tables",
                                    json::array({"tax_product_profile", "tax_product_appliance"})}})
                             .response();
    // Creating the profile is the one change to these tables in the test, so exactly one event is
    // expected. Asserting it also guards the indexes used below.
    ASSERT_EQ(history["totalListCount"], 1) << history.dump();
    EXPECT_EQ(history["dataList"][0]["tables"][0]["tableName"], "tax_product_profile");
}

} // namespace

} // namespace zavo::server::testing
