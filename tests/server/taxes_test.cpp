// The duties of the folder: taxes, their regimes, units and dated rates as
// the tax pages write them, the checks each write passes, the rights they
// need and the history they leave.
#include "server_fixture.h"

namespace zavo::server::testing {

namespace {

// The first test ties id 3 to the code ACC-VIN. The counts in these tests (six rates for tax 3,
// one for tax 4) are those of the seeded data, so a rate added to the seed moves them.
constexpr long long kWineExcise = 3;
constexpr long long kSocialContribution = 4;

// The cases start in an administrator's session. A test that needs another user replaces the
// inherited token, and the helpers below then send as that user, because they go through send().
class TaxesServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Takes the filter by value, so adding the paging keys leaves the caller's object alone. Both
    // keys are overwritten if the caller set them, so a test of paging has to call send() itself.
    json rates(json filter)
    {
        filter["_Page"] = 1;
        filter["_Take"] = -1;
        const Answer answer = send("POST", "/Tax/Rate/Search", filter);
        // A fatal ASSERT returns without a value and cannot compile in a function that returns
        // json, so a refused search is reported here and the helper goes on.
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
    // Builds a body that is complete apart from the pair of regimes, which the caller must pick
    // from one tax. Tests copy it and spoil one field, so that the refusal can come from that
    // field alone.
    json newRate(long long thirdParty, long long product, double value = 1.5)
    {
        return json{{"thirdPartyApplianceId", thirdParty},
                    {"productApplianceId", product},
                    {"unitId", 1},
                    {"value", value},
                    {"startDate", "2026-06-01T09:30:00.000"},
                    {"arrivalsAccountingId", nullptr},
                    {"salesAccountingId", nullptr},
                    {"vatApplianceId", nullptr}};
    }
    // The id travels in the query as text and again as the whole body. They are separate arguments
    // so that a test can make them disagree or send a body of another type.
    Answer remove(const std::string &path, long long id, json body)
    {
        return send("DELETE", path, body, {{"id", std::to_string(id)}});
    }
};

TEST_F(TaxesServerTest, DemoTaxesRegimesUnitsAndRatesAreThere)
{
    const json taxes = send("GET", "/Tax/Tax/GetAll").response();
    // This has to be fatal: indexing a const json array past its end is undefined, so a shorter
    // list must stop the test before element 2 is read.
    ASSERT_EQ(taxes["totalListCount"], 6);
    EXPECT_EQ(taxes["dataList"][2]["code"], "ACC-VIN");
    EXPECT_EQ(taxes["dataList"][2]["id"], kWineExcise);

    const json units = send("GET", "/Tax/Unit/List").response();
    ASSERT_EQ(units["totalListCount"], 3);
    EXPECT_EQ(units["dataList"][1]["code"], "HLAP");

    const json thirdParty
        = send("GET", "/Tax/Appliance/ThirdParty/GetAll", nullptr, {{"tax_id", "3"}}).response();
    EXPECT_EQ(thirdParty["totalListCount"], 3);
    const json product
        = send("GET", "/Tax/Appliance/Product/GetAll", nullptr, {{"tax_id", "4"}}).response();
    EXPECT_EQ(product["totalListCount"], 1);

    // The superseded and the current rate of one pair, newest first, each with
    // its regimes and unit; the hidden tax link is not sent.
    const json pair = rates(
        {{"tax_id", kWineExcise}, {"third_party_appliance_id", 1}, {"product_appliance_id", 1}});
    // Both elements are read below, so the count is checked first. The pair is the narrowest
    // filter used here: two rates out of the four of third-party regime 1 and the six of the whole
    // tax.
    ASSERT_EQ(pair["totalListCount"], 2);
    EXPECT_EQ(pair["dataList"][0]["startDate"], "2026-01-01T00:00:00");
    EXPECT_EQ(pair["dataList"][1]["startDate"], "2025-01-01T00:00:00");
    EXPECT_EQ(pair["dataList"][0]["thirdPartyAppliance"]["code"], "ENTREPOSITAIRE");
    EXPECT_EQ(pair["dataList"][0]["productAppliance"]["code"], "VIN-TRANQ");
    EXPECT_EQ(pair["dataList"][0]["unit"]["code"], "HL");
    EXPECT_FALSE(pair["dataList"][0].contains("taxId"));

    // Dropping one regime after the other from the filter widens the result from 2 to 4 to 6, so
    // each key narrows the search by itself and neither regime is required.
    EXPECT_EQ(rates({{"tax_id", kWineExcise}})["totalListCount"], 6);
    EXPECT_EQ(rates({{"tax_id", kWineExcise}, {"third_party_appliance_id", 1}})["totalListCount"],
              4);
    EXPECT_EQ(rates({{"tax_id", kSocialContribution}})["totalListCount"], 1);
    // Sent without rates(), which would add the missing _Take and expect a 200. This filter names
    // no tax either.
    EXPECT_EQ(send("POST", "/Tax/Rate/Search", json{{"_Page", 1}}).status, 400);
}

TEST_F(TaxesServerTest, CodesAreUpperCaseShortAndUnique)
{
    // The code is sent in lower case and read back as ECO-1, and the flag "actif", which is not
    // sent, comes back true. The record stays for the rest of the test, since the first refusal
    // below needs its code to be taken.
    const Answer created = send("POST",
                                "/Tax/Tax/New",
                                json{{"code", "eco-1"}, {"name", "Eco"}, {"taxType", "FISCAL"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    EXPECT_EQ(created.response()["code"], "ECO-1");
    EXPECT_EQ(created.response()["actif"], true);

    struct Refused
    {
        const char *name;
        const char *path;
        json body;
        const char *cause;
    };
    // The first case leaves out taxType and is still answered ALREADY_EXISTS. The long code runs
    // from A to P, which is 16 letters. The regime code is sent as "export" and still collides
    // with the one its tax holds, so codes are compared after they are put in upper case. The same
    // code is accepted for the other tax at the end of the test.
    const std::vector<Refused> cases{
        {"same tax code", "/Tax/Tax/New", json{{"code", "ECO-1"}, {"name", "B"}}, "ALREADY_EXISTS"},
        {"accented code", "/Tax/Tax/New", json{{"code", "ÉCO"}, {"name", "B"}}, "INVALID_REQUEST"},
        {"sixteen characters",
         "/Tax/Tax/New",
         json{{"code", "ABCDEFGHIJKLMNOP"}, {"name", "B"}},
         "INVALID_REQUEST"},
        {"space in code", "/Tax/Tax/New", json{{"code", "A B"}, {"name", "B"}}, "INVALID_REQUEST"},
        {"no name", "/Tax/Tax/New", json{{"code", "NONAME"}}, "INVALID_REQUEST"},
        {"unknown type",
         "/Tax/Tax/New",
         json{{"code", "T1"}, {"name", "B"}, {"taxType", "OTHER"}},
         "INVALID_REQUEST"},
        {"regime code used in its tax",
         "/Tax/Appliance/ThirdParty/New",
         json{{"code", "export"}, {"name", "B"}, {"taxId", kWineExcise}},
         "ALREADY_EXISTS"},
        {"regime of no tax",
         "/Tax/Appliance/Product/New",
         json{{"code", "X"}, {"name", "B"}, {"taxId", 99}},
         "NOT_FOUND"},
    };
    for (const Refused &c : cases) {
        // Two expectations share each pass, and the trace puts the case's name on a failure of
        // either.
        SCOPED_TRACE(c.name);
        const Answer answer = send("POST", c.path, c.body);
        // The exact status is left open here; the cause in the next line is what tells the
        // refusals apart.
        EXPECT_NE(answer.status, 200);
        EXPECT_EQ(answer.cause(), c.cause) << answer.body.dump();
    }
    // A regime code is unique within its tax only.
    EXPECT_EQ(send("POST",
                   "/Tax/Appliance/ThirdParty/New",
                   json{{"code", "EXPORT"}, {"name", "Export"}, {"taxId", kSocialContribution}})
                  .status,
              200);
}

TEST_F(TaxesServerTest, RatesPairRegimesOfOneTaxAndKeepTheirRegimesAndStart)
{
    // Regime 4 is a third-party regime of the social contribution, 1 a
    // product regime of the wine excise; product regime 9 does not exist.
    EXPECT_EQ(send("POST", "/Tax/Rate/New", newRate(4, 1)).cause(), "INVALID_REQUEST");
    // A regime that does not exist is NOT_FOUND, whereas two existing regimes of different taxes,
    // as in the line above, make an INVALID_REQUEST.
    EXPECT_EQ(send("POST", "/Tax/Rate/New", newRate(1, 9)).cause(), "NOT_FOUND");
    // Regimes 1 and 2 replace the bad pairs above, so the unit is what is wrong here: 7 is no
    // unit's id.
    json noUnit = newRate(1, 2);
    noUnit["unitId"] = 7;
    EXPECT_EQ(send("POST", "/Tax/Rate/New", noUnit).cause(), "NOT_FOUND");
    // The day-first form is refused as a malformed request and is not read as some other date.
    json badDate = newRate(1, 2);
    badDate["startDate"] = "01/06/2026";
    EXPECT_EQ(send("POST", "/Tax/Rate/New", badDate).cause(), "INVALID_REQUEST");
    // Four creations were refused above and the tax still has its six rates, so a refusal stores
    // nothing.
    EXPECT_EQ(rates({{"tax_id", kWineExcise}})["totalListCount"], 6);

    // The pair (2, 3) belongs to one tax and is accepted. Its id is needed below, hence the fatal
    // check on the status.
    const Answer created = send("POST", "/Tax/Rate/New", newRate(2, 3, 2.25));
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"].get<long long>();
    EXPECT_EQ(created.response()["productAppliance"]["code"], "VDN");
    // The start date comes back exactly as sent, with its milliseconds, while the seeded dates in
    // the first test have none.
    EXPECT_EQ(created.response()["startDate"], "2026-06-01T09:30:00.000");

    // An update names the rate and its new unit, value and VAT regime. The two refusals that
    // follow reuse this accepted body with one forbidden key added.
    json change{{"taxRateId", id}, {"unitId", 2}, {"value", 3.5}, {"vatApplianceId", 2}};
    const Answer updated = send("PUT", "/Tax/Rate/Update", change);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ(updated.response()["value"], 3.5);
    EXPECT_EQ(updated.response()["unit"]["code"], "HLAP");
    EXPECT_EQ(updated.response()["vatApplianceId"], 2);
    change["startDate"] = "2020-01-01T00:00:00";
    EXPECT_EQ(send("PUT", "/Tax/Rate/Update", change).cause(), "INVALID_REQUEST");
    // The start date has to go again, or the next refusal could still be due to it and would prove
    // nothing about the regime.
    change.erase("startDate");
    change["thirdPartyApplianceId"] = 1;
    EXPECT_EQ(send("PUT", "/Tax/Rate/Update", change).cause(), "INVALID_REQUEST");
    // Regime 2 now has its seeded rate and the new one. Had the refused update moved the new rate
    // to regime 1, the count would be 1. The list is newest first, so the new rate is element 0.
    const json kept = rates({{"tax_id", kWineExcise}, {"third_party_appliance_id", 2}});
    ASSERT_EQ(kept["totalListCount"], 2);
    EXPECT_EQ(kept["dataList"][0]["startDate"], "2026-06-01T09:30:00.000");
}

TEST_F(TaxesServerTest, DeletionsNameTheirRecordTwiceAndSpareUsedRegimes)
{
    // Rate 1 exists, so these three refusals come from the body: another id, no id, and the right
    // digits sent as text where a number is expected.
    EXPECT_EQ(remove("/Tax/Rate/Delete", 1, 2).cause(), "INVALID_REQUEST");
    EXPECT_EQ(remove("/Tax/Rate/Delete", 1, nullptr).cause(), "INVALID_REQUEST");
    EXPECT_EQ(remove("/Tax/Rate/Delete", 1, "1").cause(), "INVALID_REQUEST");

    // Four seeded rates use this third-party regime. The id is named correctly both times, so the
    // refusal is about its use.
    const Answer used = remove("/Tax/Appliance/ThirdParty/Delete", 1, 1);
    EXPECT_EQ(used.status, 409);
    EXPECT_EQ(used.cause(), "TAX_APPLIANCE_USED");
    EXPECT_EQ(remove("/Tax/Appliance/Product/Delete", 4, 4).cause(), "TAX_APPLIANCE_USED");
    // The list is still three long, as in the first test, so the refused deletion removed nothing.
    EXPECT_EQ(send("GET", "/Tax/Appliance/ThirdParty/GetAll", nullptr, {{"tax_id", "3"}})
                  .response()["totalListCount"],
              3);

    // Rate 6 goes first because it may be one of the holders of product regime 4. The same
    // deletion is refused before and after it, which shows that a profile counts as a use as well.
    const Answer removed = remove("/Tax/Rate/Delete", 6, 6);
    ASSERT_EQ(removed.status, 200) << removed.body.dump();
    EXPECT_EQ(removed.response(), true);
    // The product profile "VINS" still holds the regime; once it is let go
    // the regime can go.
    EXPECT_EQ(remove("/Tax/Appliance/Product/Delete", 4, 4).cause(), "TAX_APPLIANCE_USED");
    // The list carries changes, not the full set of regimes: the entry for regime 4 has the action
    // DELETE, which takes it out of the profile.
    ASSERT_EQ(send("PUT",
                   "/Tax/Profile/Product/Update",
                   json{{"taxProfileId", 83},
                        {"name", "Vins"},
                        {"included", false},
                        {"appliances",
                         json::array({json{{"applianceId", 4}, {"action", "DELETE"}}})}})
                  .status,
              200);
    EXPECT_EQ(remove("/Tax/Appliance/Product/Delete", 4, 4).response(), true);
    // Deleting the same rate again no longer finds it.
    EXPECT_EQ(remove("/Tax/Rate/Delete", 6, 6).cause(), "NOT_FOUND");
}

TEST_F(TaxesServerTest, OnlyUsersWithTheSettingsRightWriteTaxes)
{
    // From here on send() and rates() act for the operator. A refused sign-in gives an empty
    // token, which would make the refusals below fail for another reason, so the test stops there.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    struct Write
    {
        const char *method, *path;
        json body;
        QueryMap query;
    };
    // The deletions give the same id in query and body, so the check that the two agree cannot be
    // what refuses them. What is left to refuse is the missing right.
    const std::vector<Write> writes{
        {"POST", "/Tax/Tax/New", json{{"code", "OPS"}, {"name", "Ops"}}, {}},
        {"PUT", "/Tax/Tax/Update", json{{"taxId", 3}, {"name", "X"}}, {}},
        {"POST", "/Tax/Rate/New", newRate(1, 3), {}},
        {"PUT", "/Tax/Rate/Update", json{{"taxRateId", 1}, {"unitId", 1}, {"value", 9}}, {}},
        {"DELETE", "/Tax/Rate/Delete", 1, {{"id", "1"}}},
        {"POST",
         "/Tax/Appliance/ThirdParty/New",
         json{{"code", "A"}, {"name", "A"}, {"taxId", 3}},
         {}},
        {"PUT", "/Tax/Appliance/Product/Update", json{{"applianceId", 1}, {"name", "A"}}, {}},
        {"DELETE", "/Tax/Appliance/Product/Delete", 3, {{"id", "3"}}},
    };
    for (const Write &write : writes) {
        SCOPED_TRACE(write.path);
        EXPECT_EQ(send(write.method, write.path, write.body, write.query).cause(), "ACCESS_DENIED");
    }
    // The operator may still read, and the totals are those of the seed, so the refused creations
    // and deletions left no trace.
    EXPECT_EQ(send("GET", "/Tax/Tax/GetAll").response()["totalListCount"], 6);
    EXPECT_EQ(rates({{"tax_id", kWineExcise}})["totalListCount"], 6);
}

TEST_F(TaxesServerTest, ChangesAreRecordedInTheTaxHistory)
{
    // Two updates in two different tables, one rate and one third-party regime, are all the
    // history this test makes.
    ASSERT_EQ(send("PUT", "/Tax/Rate/Update", json{{"taxRateId", 2}, {"unitId", 1}, {"value", 4.3}})
                  .status,
              200);
    ASSERT_EQ(send("PUT",
                   "/Tax/Appliance/ThirdParty/Update",
                   json{{"applianceId", 2}, {"name", "Destinataire"}, {"complements", ""}})
                  .status,
              200);
    // Three tables are asked for, and the product regimes are among them although nothing changed
    // there, so an event wrongly filed under them would show up.
    const json history = send("POST",
                              "/Audit/Search",
                              json{{"_Page", 0},
                                   {"_Take", 10},
                                   {"region", "tax"},
                                   {"tables",
                                    json::array({"tax_third_party_appliance",
                                                 "tax_product_appliance",
                                                 "tax_entry"})}})
                             .response();
    // One event for each update. The set below then compares the table names without depending on
    // the order of the events.
    ASSERT_EQ(history["totalListCount"], 2) << history.dump();
    std::set<std::string> tables;
    for (const json &event : history["dataList"])
        tables.insert(event["tables"][0]["tableName"].get<std::string>());
    EXPECT_EQ(tables, (std::set<std::string>{"tax_entry", "tax_third_party_appliance"}));
}

} // namespace

} // namespace zavo::server::testing
