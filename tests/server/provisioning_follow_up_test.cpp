/*
 * Exercises the follow-up of sales lines through the server's routes: the status catalogue, line
 * search, update and history, and the teams that users and suppliers belong to. Tests look ids up
 * by code, send a change, then read the line, list or history back to see what was kept. Two
 * helpers supply complete request bodies, so a test names the fields it cares about and the rest
 * go out with neutral defaults. Refused line updates are also checked for leaving stored data
 * unchanged. The last test reads the store directly, both to find its invoiced line and to compare
 * the tracking records.
 */
#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

class ProvisioningTest : public AdminEngineTest
{
protected:
    // Starts from a filter that sets no criterion and lays the given fields over it, so a test can
    // also override `_Take`.
    static json lineFilter(const json &criteria)
    {
        json filter{{"_Page", 0},
                    {"_Take", -1},
                    {"_SortBy", nullptr},
                    {"deliveryDateFrom", nullptr},
                    {"deliveryDateTo", nullptr},
                    {"detailId", nullptr},
                    {"headerId", nullptr},
                    {"customerId", nullptr},
                    {"productId", nullptr},
                    {"teamId", nullptr},
                    {"onlyUnassignedTeam", false},
                    {"statusIds", nullptr},
                    {"search", nullptr}};
        // lineFilter({}) passes a null value, not an empty object, and json::update throws on
        // anything but an object.
        if (criteria.is_object())
            filter.update(criteria);
        return filter;
    }

    // A null field asks for no change, so removing a team or supplier needs its own flag,
    // clearTeam or clearSupplier. An update naming just a comment therefore leaves status, team,
    // price and supplier alone.
    static json update(long long detailId, const json &changes)
    {
        json body{{"detailId", detailId},
                  {"statusId", nullptr},
                  {"teamId", nullptr},
                  {"clearTeam", false},
                  {"comment", nullptr},
                  {"buyPrice", nullptr},
                  {"supplierId", nullptr},
                  {"clearSupplier", false},
                  {"receivedQuantity", nullptr}};
        body.update(changes);
        return body;
    }

    json catalog() { return ok("GET", "/Provisioning/Status/GetAll"); }

    long long statusId(const std::string &code)
    {
        // The list is copied out because operator[] returns a reference into the answer; looping
        // over that reference directly could outlive the temporary it points into.
        const json statuses = catalog()["statuses"];
        for (const auto &status : statuses)
            if (status["code"] == code)
                return status["id"];
        // Zero stands for "no such code"; the status created below is expected to get an id above
        // 0.
        return 0;
    }

    // The id is found through the user listing, so a team is found here if at least one user
    // belongs to it. Users without a team have a null teamId and are passed over. An unknown code
    // gives 0.
    long long teamId(const std::string &code)
    {
        for (const auto &user : ok("GET", "/Provisioning/Team/Users"))
            if (user["teamCode"] == code)
                return user["teamId"];
        return 0;
    }
};

TEST_F(ProvisioningTest, TheCatalogueNamesTheDefaultAndOrderedStatuses)
{
    const json statuses = catalog();
    ASSERT_EQ(statuses["statuses"].size(), 5u);
    EXPECT_EQ(statuses["defaultStatusId"], statusId("A_TRAITER"));
    EXPECT_EQ(statuses["orderedStatusId"], statusId("COMMANDE"));
    // Ten is also the number of fields in the status built below.
    for (const auto &status : statuses["statuses"])
        EXPECT_EQ(status.size(), 10u);

    // The id goes out as 0 and the server assigns the real one, which is copied back into `added`
    // so that later updates address the stored status.
    json added{{"id", 0},
               {"code", "RELANCE"},
               {"name", "Relancé"},
               {"complements", nullptr},
               {"actif", true},
               {"category", "IN_PROGRESS"},
               {"color", "#FD7F0B"},
               {"position", 3},
               {"quickAction", false},
               {"askReceivedQuantity", false}};
    const json stored = ok("POST", "/Provisioning/Status/New", added);
    EXPECT_GT(stored["id"].get<long long>(), 0);
    added["id"] = stored["id"];
    added["name"] = "Relancé deux fois";
    EXPECT_EQ(ok("PUT", "/Provisioning/Status/Update", added)["name"], "Relancé deux fois");

    struct Case
    {
        const char *what;
        json change;
    };
    // Each case replaces one field of a body that was just accepted, so that field alone can
    // explain the refusal. "RECU" is taken because another status already has it.
    for (const Case &c : {Case{"code taken", {{"code", "RECU"}}},
                          Case{"unknown category", {{"category", "LATER"}}},
                          Case{"bad colour", {{"color", "#12"}}},
                          Case{"no code", {{"code", ""}}}}) {
        json body = added;
        body.update(c.change);
        EXPECT_GE(send("PUT", "/Provisioning/Status/Update", body).status, 400) << c.what;
    }
    // No line was given the new status, so it can be deleted, unlike the ordered status tried
    // next.
    EXPECT_EQ(ok("DELETE",
                 "/Provisioning/Status/Delete",
                 nullptr,
                 {{"status_id", std::to_string(stored["id"].get<long long>())}}),
              true);
    EXPECT_EQ(send("DELETE",
                   "/Provisioning/Status/Delete",
                   nullptr,
                   {{"status_id", std::to_string(statusId("COMMANDE"))}})
                  .status,
              409)
        << "a demo line carries the ordered status";
}

// The supply-input mode loads one sales line's follow-up, changes it and
// reads its history back.
TEST_F(ProvisioningTest, ALinesFollowUpChangesAreKeptWithTheirHistory)
{
    const json all = ok("POST", "/Provisioning/Line/Search", lineFilter({}));
    ASSERT_GT(all["totalListCount"].get<long long>(), 2);
    json line;
    // The last line without a team is kept. If there were none, `line` would stay null and the
    // assertion after the loop would stop the test.
    for (const auto &candidate : all["dataList"])
        if (candidate["teamId"].is_null())
            line = candidate;
    ASSERT_TRUE(line.is_object()) << "some open lines are not followed yet";
    EXPECT_EQ(line.size(), 36u);
    // A line nobody follows yet is still reported with a status, the catalogue's default one.
    EXPECT_EQ(line["status"]["id"], catalog()["defaultStatusId"]);
    EXPECT_TRUE(line["deliveryDate"].is_string());
    const long long detailId = line["detailId"];

    const json one = ok("POST",
                        "/Provisioning/Line/Search",
                        lineFilter({{"_Take", 1}, {"detailId", detailId}}));
    ASSERT_EQ(one["dataList"].size(), 1u);
    EXPECT_EQ(one["dataList"][0]["detailId"], detailId);

    const long long maree = teamId("MAREE");
    // Changes five fields at once, which must show up later as five separate history events.
    const json changed = ok("PUT",
                            "/Provisioning/Line/Update",
                            update(detailId,
                                   {{"statusId", statusId("COMMANDE")},
                                    {"teamId", maree},
                                    {"comment", "Criée de 5 h"},
                                    {"buyPrice", 12.4},
                                    {"supplierId", 1}}));
    EXPECT_EQ(changed["status"]["code"], "COMMANDE");
    EXPECT_EQ(changed["teamId"], maree);
    EXPECT_EQ(changed["supplierCode"], "F0001");
    EXPECT_EQ(changed["comment"], "Criée de 5 h");

    const json comment = ok("PUT",
                            "/Provisioning/Line/Update",
                            update(detailId, {{"comment", "Livré à 7 h"}}));
    EXPECT_EQ(comment["teamId"], maree) << "a null team leaves the team";
    // Both flags go out while teamId and supplierId stay null, so it is the flags that empty the
    // two fields. The comment from the previous update must survive.
    const json cleared = ok("PUT",
                            "/Provisioning/Line/Update",
                            update(detailId, {{"clearTeam", true}, {"clearSupplier", true}}));
    EXPECT_TRUE(cleared["teamId"].is_null());
    EXPECT_TRUE(cleared["supplierId"].is_null());
    EXPECT_EQ(cleared["comment"], "Livré à 7 h");

    const json history = ok("GET",
                            "/Provisioning/Line/History",
                            nullptr,
                            {{"detail_id", std::to_string(detailId)}});
    // A multiset keeps repeated kinds and ignores the order of events, and both matter for the
    // comparison below.
    std::multiset<std::string> kinds;
    for (const auto &event : history) {
        EXPECT_EQ(event.size(), 5u);
        kinds.insert(event["eventType"]);
        if (event["eventType"] == "STATUS")
            EXPECT_EQ(event["newValue"], "COMMANDE") << "a status event holds the status code";
        // Two TEAM events exist; the null old value picks the one that assigned the team and skips
        // the one that cleared it. The value is the name "Marée", not the code "MAREE".
        if (event["eventType"] == "TEAM" && event["oldValue"].is_null())
            EXPECT_EQ(event["newValue"], "Marée") << "a team event holds the team name";
    }
    // The first update gives STATUS, TEAM, COMMENT, PRICE and SUPPLIER, the second a COMMENT, and
    // the third a TEAM and a SUPPLIER: eight in all. Fields sent as null add no event, and the
    // line must have had no history before.
    EXPECT_EQ(kinds,
              (std::multiset<std::string>{
                  "STATUS", "TEAM", "TEAM", "COMMENT", "COMMENT", "PRICE", "SUPPLIER", "SUPPLIER"}));

    // Clearing the team puts the line back among the unassigned ones.
    EXPECT_EQ(ok("POST",
                 "/Provisioning/Line/Search",
                 lineFilter(
                     {{"detailId", detailId}, {"onlyUnassignedTeam", true}}))["totalListCount"],
              1);
    // The line is still at COMMANDE, so a filter on RECU finds nothing. The inner braces make an
    // array of one id.
    EXPECT_EQ(ok("POST",
                 "/Provisioning/Line/Search",
                 lineFilter({{"detailId", detailId},
                             {"statusIds", {statusId("RECU")}}}))["totalListCount"],
              0);
    EXPECT_EQ(send("PUT", "/Provisioning/Line/Update", update(detailId, {{"teamId", 1}})).status, 404)
        << "a team is a purchasing team";
    EXPECT_EQ(send("PUT", "/Provisioning/Line/Update", update(999999, {{"comment", "x"}})).status,
              404);
}

TEST_F(ProvisioningTest, AReceivedQuantityBelowZeroIsRefusedAndNothingChanges)
{
    const json all = ok("POST", "/Provisioning/Line/Search", lineFilter({}));
    ASSERT_GT(all["totalListCount"].get<long long>(), 0);
    const long long detailId = all["dataList"][0]["detailId"];
    const json before = ok("POST", "/Provisioning/Line/Search", lineFilter({{"detailId", detailId}}));
    // Asks the server again on every call, so the counts before and after the refusal are both
    // fresh.
    const auto historySize = [&] {
        return ok("GET", "/Provisioning/Line/History", nullptr, {{"detail_id", std::to_string(detailId)}})
            .size();
    };
    const size_t events = historySize();

    // The status and the comment would be acceptable alone. Sending them with -2 shows that one
    // bad field refuses the whole update, with nothing half written.
    const Answer refused = send("PUT",
                                "/Provisioning/Line/Update",
                                update(detailId,
                                       {{"statusId", statusId("RECU")},
                                        {"receivedQuantity", -2},
                                        {"comment", "Arrivé abîmé"}}));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.cause(), "PROVISIONING_RECEIVED_QUANTITY_NEGATIVE") << refused.body.dump();
    EXPECT_EQ(ok("POST", "/Provisioning/Line/Search", lineFilter({{"detailId", detailId}})), before)
        << "nothing of the refused update is kept";
    EXPECT_EQ(historySize(), events);

    // Zero is the lowest accepted quantity and must be stored as 0, distinct from null, which
    // means no quantity was sent.
    const json zero = ok("PUT",
                         "/Provisioning/Line/Update",
                         update(detailId, {{"statusId", statusId("RECU")}, {"receivedQuantity", 0}}));
    EXPECT_EQ(zero["receivedQuantity"], 0) << "nothing received is a quantity";
}

TEST_F(ProvisioningTest, UsersAndSuppliersJoinAndLeaveTeams)
{
    // Looked up before any user is moved, since teamId() depends on who is in the team.
    const long long frais = teamId("FRAIS");
    ASSERT_GT(frais, 0);
    EXPECT_EQ(ok("PUT", "/Provisioning/Team/AssignUser", {{"userId", 4}, {"teamId", frais}}), true);
    EXPECT_EQ(ok("PUT", "/Provisioning/Team/AssignSupplier", {{"supplierId", 1}, {"teamId", frais}}),
              true);
    json users = ok("GET", "/Provisioning/Team/Users");
    for (const auto &user : users)
        if (user["userId"] == 4)
            EXPECT_EQ(user["teamCode"], "FRAIS");
    bool listed = false;
    for (const auto &supplier :
         ok("GET", "/Provisioning/Team/Suppliers", nullptr, {{"team_id", std::to_string(frais)}}))
        listed = listed || supplier["code"] == "F0001";
    EXPECT_TRUE(listed);

    // Here a null teamId takes the user out of the team, whereas in a line update a null teamId
    // changes nothing.
    ok("PUT", "/Provisioning/Team/AssignUser", {{"userId", 4}, {"teamId", nullptr}});
    for (const auto &user : ok("GET", "/Provisioning/Team/Users"))
        if (user["userId"] == 4)
            EXPECT_TRUE(user["teamId"].is_null());

    // At least three supplier codes must match "F000" for `take` to give three. F0001 keeps its
    // team although user 4 has left it.
    const json found = ok("POST",
                          "/Provisioning/Supplier/Search",
                          {{"search", "F000"}, {"take", 3}});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]["code"], "F0001");
    EXPECT_EQ(found[0]["teamCode"], "FRAIS");
    EXPECT_EQ(send("PUT", "/Provisioning/Team/AssignUser", {{"userId", 999}, {"teamId", frais}})
                  .status,
              404);
    // User 4 exists, so the 404 comes from the team id.
    EXPECT_EQ(send("PUT", "/Provisioning/Team/AssignUser", {{"userId", 4}, {"teamId", 1}}).status,
              404);
}

// The follow-up of an invoiced sale's line is closed with the sale: the
// server refuses the change, not only the client's screen.
TEST_F(ProvisioningTest, ALineOfAnInvoicedSaleIsNotChanged)
{
    // value() falls back to null when invoiceId is absent, so a sale with no such field and one
    // holding null both count as not invoiced.
    std::set<long long> invoicedSales;
    for (const auto &sale : engine.state().store.all("Sale"))
        if (!sale.value("invoiceId", json()).is_null())
            invoicedSales.insert(sale["id"].get<long long>());
    long long detailId = 0;
    for (const auto &line : engine.state().store.all("SaleDetail"))
        if (invoicedSales.count(line.value("headerId", 0LL)))
            detailId = line["id"].get<long long>();
    ASSERT_NE(detailId, 0) << "the demo folder holds an invoiced sale";

    // Taken before the request, so the final comparison would show a tracking record added,
    // changed or removed by the refused update.
    const auto trackings = engine.state().store.all("ProvisioningTracking");
    const Answer refused = send("PUT",
                                "/Provisioning/Line/Update",
                                update(detailId, {{"comment", "Livré à 7 h"}, {"buyPrice", 3.5}}));
    EXPECT_EQ(refused.status, 409) << refused.body.dump();
    EXPECT_EQ(refused.cause(), "SALE_INVOICED");
    EXPECT_EQ(engine.state().store.all("ProvisioningTracking"), trackings);
}

} // namespace
} // namespace zavo::server::testing
