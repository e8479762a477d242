// Who may call each route: the table below is the one place where a route's
// access is reviewed, and the demo operator is sent through every route his
// profile does not grant.

#include "fruit_domain.h"
#include "route_access_support.h"
#include "route_access_table.h"

#include <set>
#include <sstream>

namespace zavo::server::testing {
namespace {

std::set<std::string> tableRows()
{
    std::set<std::string> rows;
    std::istringstream lines(kRouteAccessTable);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            rows.insert(line);
    return rows;
}

TEST_F(RouteAccessTest, EveryRouteHasTheAccessOfTheTable)
{
    const std::set<std::string> expected = tableRows();
    std::set<std::string> actual;
    for (const auto &[key, route] : engine.routes())
        actual.insert(rowOf(route));

    std::string missing;
    for (const auto &row : actual)
        if (!expected.count(row))
            missing += row + "\n";
    std::string gone;
    for (const auto &row : expected)
        if (!actual.count(row))
            gone += row + "\n";
    EXPECT_TRUE(missing.empty()) << "routes whose access the table does not give:\n" << missing;
    EXPECT_TRUE(gone.empty()) << "rows of the table no route answers:\n" << gone;
}

// A route of a session that names nobody, a read as much as a write, stops
// the server at its start, and the message names the route; a route that
// names its access starts.
TEST(RouteDeclaration, ARouteThatNamesNobodyStopsTheStart)
{
    const Handler squash = [](RequestContext &) { return json(true); };
    const struct
    {
        Route route;
        bool starts;
    } cases[] = {
        {customRoute(Verb::Post, "/Fruit/Squash", squash), false},
        {customRoute(Verb::Put, "/Fruit/Squash", squash), false},
        {customRoute(Verb::Delete, "/Fruit/Squash", squash), false},
        {createRoute("/Fruit/Squash", "Fruit"), false},
        {deleteRoute("/Fruit/Squash", "Fruit"), false},
        {forEverySession(customRoute(Verb::Post, "/Fruit/Squash", squash)), true},
        {adminOnly(customRoute(Verb::Delete, "/Fruit/Squash", squash)), true},
        {requiringRight(deleteRoute("/Fruit/Squash", "Fruit"), "stock", "canDelete"), true},
        {customRoute(Verb::Get, "/Fruit/Squash", squash), false},
        {readOnly(customRoute(Verb::Post, "/Fruit/Squash", squash)), false},
        {searchRoute("/Fruit/Squash", "Fruit"), false},
        {readableWith(customRoute(Verb::Get, "/Fruit/Squash", squash), "stock"), true},
        {readableWith(searchRoute("/Fruit/Squash", "Fruit"), "stock", {"sale"}), true},
        {forEverySession(customRoute(Verb::Get, "/Fruit/Squash", squash)), true},
        {customRoute(Verb::Get, "/Fruit/Squash", squash, Access::Open), true},
    };
    for (const auto &[route, starts] : cases) {
        Domain domain = fruitDomain();
        domain.routes.push_back(route);
        const std::string what = verbName(route.verb) + " " + accessText(route);
        if (starts) {
            EXPECT_NO_THROW(Engine(memoryOptions("none"), {domain})) << what;
            continue;
        }
        try {
            Engine refused(memoryOptions("none"), {domain});
            ADD_FAILURE() << what << " started";
        } catch (const std::logic_error &error) {
            EXPECT_NE(std::string(error.what()).find(verbName(route.verb) + " /Fruit/Squash"),
                      std::string::npos)
                << error.what();
        }
    }
}

// Every route the operator's profile does not grant, a read as much as a
// write, is refused with the usual access-denied answer, and no record of
// the folder changes.
TEST_F(RouteAccessTest, TheOperatorIsRefusedEveryRouteHisProfileDoesNotGrant)
{
    signInOperator();
    const json before = storeContents(engine.state());
    int writes = 0, reads = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (route.access != Access::Session && route.access != Access::AdminSession)
            continue;
        if (operatorMayCall(route))
            continue;
        const QueryMap query = demoIds(route.path);
        const json body{{"id", std::stoll(query.begin()->second)}};
        const Answer answer = send(verbName(route.verb), route.path, body, query);
        EXPECT_EQ(answer.status, 401) << rowOf(route);
        EXPECT_EQ(answer.cause(), "ACCESS_DENIED") << rowOf(route) << ": " << answer.body.dump();
        ++(server::writes(route) ? writes : reads);
    }
    EXPECT_GT(writes, 150) << "the operator's profile grants far more writes than it should";
    EXPECT_GT(reads, 40) << "the operator's profile grants far more reads than it should";
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
}

// The writes found open to every session: the operator is refused and
// nothing changes; the administrator is let through (200 where the request
// is whole, else past the access check to the handler's own answer).
TEST_F(RouteAccessTest, TheWritesOnceOpenToEverySessionAreTheAdministratorsOrTheRightsOwners)
{
    const json period{{"startDate", "2026-12-01T00:00:00.000"},
                      {"endDate", "2026-12-31T00:00:00.000"}};
    const QueryMap exportQuery{{"centralization", "i"},
                               {"allowNegative", "false"},
                               {"reexport", "true"},
                               {"format", "saga"},
                               {"start_date", "2026-12-01T00:00:00.000"},
                               {"end_date", "2026-12-31T23:59:59.000"}};
    const json newOrder{{"manufacturingBomId", 92},
                        {"plannedDate", "2026-12-18T08:00:00.000"},
                        {"notes", nullptr},
                        {"inputs", json::array()},
                        {"outputs", json::array()}};
    const struct
    {
        const char *method;
        const char *path;
        QueryMap query;
        json body;
        int adminStatus; // 0: the handler's own answer, tested with its domain
    } cases[] = {
        {"DELETE", "/Customer/Delete", {{"id", "3"}}, nullptr, 200},
        {"DELETE", "/Product/Delete", {{"id", "5"}}, nullptr, 200},
        {"DELETE", "/Sale/Delete", {{"id", "2"}}, nullptr, 200},
        {"DELETE", "/Tariff/Delete", {{"id", "90"}}, nullptr, 200},
        {"DELETE", "/Supplier/Delete", {{"id", "3"}}, nullptr, 200},
        {"POST", "/Stat/Dashboard/Delete", {{"id", "1"}}, nullptr, 200},
        {"POST", "/Manufacturing/Production/New", {}, newOrder, 200},
        {"PUT", "/Manufacturing/Production/Update", {}, {{"productionId", 1}}, 0},
        {"DELETE", "/Manufacturing/Production/Delete", {{"id", "1"}}, nullptr, 0},
        {"POST", "/Manufacturing/Bom/New", {}, {{"code", "X"}}, 0},
        {"POST", "/Sale/Invoice/Reventilate/ByPeriod", {}, period, 200},
        {"POST", "/Arrival/Invoice/Reventilate/ByPeriod", {}, period, 200},
        {"POST", "/Export/SaleBreakdowns", exportQuery, nullptr, 200},
        {"POST", "/Export/ArrivalBreakdowns", exportQuery, nullptr, 200},
        {"POST", "/Sale/DeliveryRound/AssignDefaultToOpenOrders", {}, nullptr, 0},
        {"POST", "/Deposit/Balance/RecalculAll", {}, nullptr, 200},
        {"POST", "/Ai/PurchaseInvoice/Reprocess/Unconverted", {}, nullptr, 200},
        {"POST", "/RemoteVolume/Search", {}, {{"_Page", 1}, {"_Take", -1}}, 200},
        {"GET", "/RemoteVolume/ListDirectory", {{"id", "1"}}, nullptr, 0},
    };
    signInOperator();
    const std::string operatorToken = token;
    signInAdmin();
    for (const auto &c : cases) {
        const std::string what = std::string(c.method) + " " + c.path;
        const json before = storeContents(engine.state());
        const Answer refused = send(c.method, c.path, c.body, c.query, operatorToken);
        EXPECT_EQ(refused.status, 401) << what;
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << what << ": " << refused.body.dump();
        EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "") << what;

        const Answer accepted = send(c.method, c.path, c.body, c.query);
        EXPECT_NE(accepted.cause(), "ACCESS_DENIED") << what;
        if (c.adminStatus)
            EXPECT_EQ(accepted.status, c.adminStatus) << what << ": " << accepted.body.dump();
    }
}

// Attachments follow the right of what they are attached to: the operator,
// who may change customers, sales and arrivals but not products, suppliers
// or deliveries, adds and removes files only where he may change the record;
// templates and the portal's files are the administrator's.
class AttachmentAccessTest : public RouteAccessTest
{
protected:
    Answer upload(const std::string &entityType, long long entityId, const std::string &asToken)
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/File/Upload";
        request.headers = applicationHeaders();
        request.headers.emplace("ZAVO-Token-Value", asToken);
        request.parts = {{"EntityType", {entityType, "", ""}},
                         {"EntityId", {std::to_string(entityId), "", ""}},
                         {"IsPhoto", {"false", "", ""}},
                         {"File", fileFor(entityType)}};
        return sendRaw(request);
    }

    // The portal keeps only images it can show safely.
    static FormPart fileFor(const std::string &entityType)
    {
        if (entityType == "B2B")
            return {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", "logo.svg", "image/svg+xml"};
        return {"%PDF-1.4", "a.pdf", "application/pdf"};
    }

    Answer remove(const json &file, const std::string &asToken)
    {
        return send("POST",
                    "/File/Delete",
                    {{"entityType", file["entityType"]}, {"fileId", file["id"]}, {"isPhoto", false}},
                    {},
                    asToken);
    }

    long long firstId(const char *collection)
    {
        const auto records = engine.state().store.all(collection);
        return records.empty() ? -1 : records.front()["id"].get<long long>();
    }

    long long firstDeliveredLineId()
    {
        for (const json &log : engine.state().store.all("DeliveryRoundInstanceOrder"))
            if (log.contains("refusedDetails") && !log["refusedDetails"].empty())
                return log["refusedDetails"].front()["id"].get<long long>();
        return -1;
    }
};

TEST_F(AttachmentAccessTest, TheOperatorChangesOnlyTheAttachmentsOfRecordsHisProfileLetsHimChange)
{
    const struct
    {
        std::string entityType;
        long long entityId;
        bool operatorMay;
    } cases[] = {
        {"PRODUCT", 5, false},
        {"SUPPLIER", 3, false},
        {"DELIVERY_ORDER", firstId("DeliveryRoundInstanceOrder"), false},
        {"DELIVERY_ORDER_DETAIL", firstDeliveredLineId(), false},
        {"TEMPLATE", 0, false},
        {"B2B", 3, false},
        {"CUSTOMER", 3, true},
        {"SALE_HEADER", 2, true},
        {"ARRIVAL_HEADER", firstId("Arrival"), true},
    };
    signInOperator();
    const std::string operatorToken = token;
    signInAdmin();
    std::vector<json> kept;
    for (const auto &c : cases) {
        ASSERT_GE(c.entityId, 0) << c.entityType << ": the demo holds no such record";
        const Answer stored = upload(c.entityType, c.entityId, token);
        ASSERT_EQ(stored.status, 200) << c.entityType << ": " << stored.body.dump();
        kept.push_back(stored.response());
    }

    const json before = storeContents(engine.state());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        if (c.operatorMay)
            continue;
        const std::string what = c.entityType + " " + std::to_string(c.entityId);
        for (const Answer &refused : {upload(c.entityType, c.entityId, operatorToken),
                                      remove(kept[i], operatorToken)}) {
            EXPECT_EQ(refused.status, 401) << what;
            EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << what << ": " << refused.body.dump();
        }
    }
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "")
        << "attachment writes let in";

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        if (!c.operatorMay)
            continue;
        const Answer added = upload(c.entityType, c.entityId, operatorToken);
        EXPECT_EQ(added.status, 200) << c.entityType << ": " << added.body.dump();
        const Answer removed = remove(kept[i], operatorToken);
        EXPECT_EQ(removed.response(), true) << c.entityType << ": " << removed.body.dump();
    }
}

// A file is kept only for a record that exists.
TEST_F(AttachmentAccessTest, AnAttachmentToAMissingRecordIsRefused)
{
    const struct
    {
        const char *entityType;
        long long entityId;
    } cases[] = {
        {"PRODUCT", 999999},
        {"PRODUCT", -1},
        {"CUSTOMER", 0},
        {"SUPPLIER", 999999},
        {"SALE_HEADER", 999999},
        {"ARRIVAL_HEADER", -1},
        {"DELIVERY_ORDER", 999999},
        {"DELIVERY_ORDER_DETAIL", 999999},
        {"TEMPLATE", 1},
        {"B2B", 1}, // a module, but not the portal's
    };
    signInAdmin();
    const json before = storeContents(engine.state());
    for (const auto &c : cases) {
        const Answer refused = upload(c.entityType, c.entityId, token);
        EXPECT_EQ(refused.status, 404) << c.entityType << " " << c.entityId << ": "
                                       << refused.body.dump();
    }
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
}

// Every route that needs a session, taken from the router itself, refuses a
// caller who holds none of this folder's: no token, a made-up one, one
// signed out, one expired, or a live one sent to another folder. A route
// added later is walked the same way without a line here.

constexpr long long kAdminId = 1;

class SessionRefusalTest : public RouteAccessTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // A request to `route` as the client sends it, naming `folder`, with
    // `sessionToken` unless it is empty.
    Answer call(const Route &route, const std::string &folder, const std::string &sessionToken)
    {
        HttpRequest request;
        request.method = verbName(route.verb);
        request.path = route.path;
        request.query = demoIds(route.path);
        request.headers = applicationHeaders(folder);
        if (!sessionToken.empty())
            request.headers.emplace("ZAVO-Token-Value", sessionToken);
        request.body = json{{"id", std::stoll(request.query.begin()->second)}}.dump();
        return sendRaw(request);
    }

    std::string signedOutToken()
    {
        const std::string ended = signIn("admin", "admin");
        EXPECT_EQ(send("DELETE", "/LogOut", nullptr, {}, ended).status, 200);
        return ended;
    }

    // A session of the administrator that ran out as it was opened.
    std::string expiredToken()
    {
        return engine.state().sessions.open(kAdminId, "ZAVO_ERP", "TEST-DEVICE", 0);
    }
};

bool needsSession(const Route &route)
{
    return route.access == Access::Session || route.access == Access::AdminSession;
}

TEST_F(SessionRefusalTest, EveryRouteOfASessionRefusesACallerWithoutOneOfThisFolder)
{
    const std::string forged(64, 'a');
    const std::string signedOut = signedOutToken();
    const json before = storeContents(engine.state());
    int walked = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (!needsSession(route))
            continue;
        const struct
        {
            const char *who;
            std::string folder;
            std::string token;
        } callers[] = {
            {"no token", "DEMO", ""},
            {"a made-up token", "DEMO", forged},
            {"a signed-out token", "DEMO", signedOut},
            {"an expired token", "DEMO", expiredToken()},
            {"a live token sent to another folder", "OTHER", token},
        };
        for (const auto &caller : callers) {
            const Answer refused = call(route, caller.folder, caller.token);
            EXPECT_EQ(refused.status, 401) << rowOf(route) << ", " << caller.who;
            EXPECT_EQ(refused.cause(), "TOKEN_INVALID")
                << rowOf(route) << ", " << caller.who << ": " << refused.body.dump();
        }
        ++walked;
    }
    EXPECT_GT(walked, 400) << "the walk missed most of the router";
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
}

// The same requests with the live session of this folder get past the
// session check: the refusals above are the callers', not the requests'.
TEST_F(SessionRefusalTest, TheLiveSessionOfThisFolderGetsPastTheSessionCheck)
{
    int reads = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (!needsSession(route) || writes(route))
            continue;
        const Answer answered = call(route, "DEMO", token);
        EXPECT_NE(answered.cause(), "TOKEN_INVALID") << rowOf(route);
        ++reads;
    }
    EXPECT_GT(reads, 100);
}

// A sign-in names its folder: one this server does not hold is refused and
// opens no session.
TEST_F(SessionRefusalTest, ASignInToAnotherFolderOpensNoSession)
{
    HttpRequest request;
    request.method = "POST";
    request.path = "/Login";
    request.headers = applicationHeaders("OTHER");
    request.body = json{{"login", "admin"},
                        {"encryptedPassword", demoDigest("admin")},
                        {"application", "ZAVO_ERP"}}
                       .dump();
    const Answer refused = sendRaw(request);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.cause(), "FOLDER_NOT_FOUND") << refused.body.dump();
    EXPECT_FALSE(refused.response().is_object() && refused.response().contains("token"));
}

} // namespace
} // namespace zavo::server::testing
