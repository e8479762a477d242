// Every route that names a right, read or write, walked with a user whose
// profile the administrator set through the profile form's requests: without
// the route's permission he is refused, whatever else he holds; with it alone
// he gets past the access check.

#include "route_access_support.h"
#include "server_state.h"

#include <zavo_shared/right_words.h>

#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

constexpr const char *kFlags[] = {"canCreate", "canRead", "canUpdate", "canDelete", "canExecute"};

// The permissions a profile grants: right key to the flags it sets.
using Grants = std::map<std::string, std::set<std::string>>;

// What a refusal names for the administrator ("sale canRead"); empty for an
// answer that carries no error.
std::string refusalDebugMessage(const Answer &answer)
{
    const json &error = answer.body.is_object() ? answer.body.value("error", json()) : json();
    if (!error.is_object() || !error.value("errorCause", json()).is_object())
        return {};
    return error["errorCause"].value("errorDebugMessage", std::string());
}

// A refusal for want of a right names it and its permission ("sale canRead")
// for the administrator to grant; a handler's other checks (a dashboard only
// its author changes) answer otherwise.
bool refusedForWantOfARight(const Answer &answer)
{
    if (answer.status != 401)
        return false;
    const std::string debug = refusalDebugMessage(answer);
    for (const char *flag : kFlags)
        if (debug.ends_with(std::string(" ") + flag))
            return true;
    return answer.cause() == "TOKEN_INVALID";
}

class RouteRightsTest : public RouteAccessTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        const json rights = ok("GET", "/Rights/GetAll");
        for (const json &right : rights["dataList"])
            catalogue[right["key"].get<std::string>()] = right;
        json granted = json::array();
        for (const auto &[key, right] : catalogue)
            granted.push_back(rightItem(right, {}, nullptr));
        const json profile = ok("POST",
                                "/User/Profile/New",
                                {{"code", "CLERK"},
                                 {"name", "Clerk"},
                                 {"complements", ""},
                                 {"administrativMode", false},
                                 {"actif", true},
                                 {"rights", granted}});
        profileId = profile["id"].get<long long>();
        ok("POST",
           "/User/New",
           {{"username", "clerk"}, {"password", demoDigest("clerk")}, {"profileId", profileId}});
        clerkToken = signIn("clerk", "clerk");
        ASSERT_FALSE(clerkToken.empty());
    }

    static json rightItem(const json &right, const std::set<std::string> &flags, const char *action)
    {
        json item{{"rightId", right["id"]}};
        if (action)
            item["action"] = action;
        for (const char *flag : kFlags)
            item[flag] = flags.contains(flag);
        return item;
    }

    // Gives the clerk's profile exactly `grants`, as the profile form saves it.
    void grant(const Grants &grants)
    {
        json changes = json::array();
        for (const auto &[key, right] : catalogue) {
            const auto given = grants.find(key);
            changes.push_back(
                rightItem(right,
                          given == grants.end() ? std::set<std::string>{} : given->second,
                          "UPDATE"));
        }
        ok("PUT",
           "/User/Profile/Update",
           {{"profileId", profileId},
            {"name", "Clerk"},
            {"complements", ""},
            {"administrativMode", false},
            {"actif", true},
            {"rights", changes}});
    }

    Answer callAsClerk(const Route &route)
    {
        const QueryMap query = demoIds(route.path);
        const json body{{"id", std::stoll(query.begin()->second)}};
        return send(verbName(route.verb), route.path, body, query, clerkToken);
    }

    std::vector<const Route *> rightedRoutes()
    {
        std::vector<const Route *> routes;
        for (const auto &[key, route] : engine.routes())
            if (route.access == Access::Session && !route.rightKey.empty())
                routes.push_back(&route);
        return routes;
    }

    std::map<std::string, json> catalogue;
    long long profileId = 0;
    std::string clerkToken;
};

// Every right a route asks for is one the catalogue offers with that
// permission: else no profile but the administrator's could ever call it.
TEST_F(RouteRightsTest, EveryRightARouteAsksForCanBeGrantedFromTheCatalogue)
{
    std::set<std::string> missing;
    for (const Route *route : rightedRoutes())
        for (const std::string &key : rightKeysOf(*route)) {
            const auto right = catalogue.find(key);
            if (right == catalogue.end() || right->second[route->rightFlag] != true)
                missing.insert(key + " " + route->rightFlag);
        }
    std::string listed;
    for (const auto &m : missing)
        listed += " [" + m + "]";
    EXPECT_TRUE(missing.empty()) << "not in the rights catalogue:" << listed;
}

// A profile that grants every right of the catalogue with every permission
// but the route's own is refused the route, with the refusal naming that
// right and permission; nothing of the folder changes.
TEST_F(RouteRightsTest, EveryRoutesRightIsRefusedToAProfileWithoutIt)
{
    const json before = storeContents(engine.state());
    int reads = 0, writes = 0;
    for (const Route *route : rightedRoutes()) {
        Grants grants;
        for (const auto &[key, right] : catalogue)
            grants[key] = {std::begin(kFlags), std::end(kFlags)};
        for (const std::string &key : rightKeysOf(*route))
            grants[key].erase(route->rightFlag);
        grant(grants);
        const Answer refused = callAsClerk(*route);
        EXPECT_EQ(refused.status, 401) << rowOf(*route) << ": " << refused.body.dump();
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << rowOf(*route) << ": " << refused.body.dump();
        EXPECT_EQ(refusalDebugMessage(refused), route->rightKey + " " + route->rightFlag)
            << rowOf(*route);
        ++(server::writes(*route) ? writes : reads);
    }
    EXPECT_GT(reads, 100);
    EXPECT_GT(writes, 150);
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), " AuditEvent UserProfile")
        << "only the clerk's profile changes, and its history";
}

// Each right that lets a route answer, granted alone with the route's
// permission, takes the clerk past every access check of the route.
TEST_F(RouteRightsTest, EveryRoutesRightAloneLetsItsHolderThrough)
{
    int walked = 0;
    for (const Route *route : rightedRoutes())
        for (const std::string &key : rightKeysOf(*route)) {
            grant({{key, {route->rightFlag}}});
            const Answer answered = callAsClerk(*route);
            EXPECT_FALSE(refusedForWantOfARight(answered))
                << rowOf(*route) << " with only " << key << ": " << answered.body.dump();
            EXPECT_LT(answered.status, 500)
                << rowOf(*route) << " with only " << key << ": " << answered.body.dump();
            ++walked;
        }
    EXPECT_GT(walked, 400);
}

// The routes open to every session whose handler asks for the right of what
// the request names: a record's files, an area's history, a document's mail,
// another user's record or profile. Without that right the clerk is refused
// as a route naming it refuses him; with any one of its readers he is let
// through.
TEST_F(RouteRightsTest, TheRightAHandlerAsksForFollowsWhatTheRequestNames)
{
    const long long arrivalId = engine.state().store.all("Arrival").front()["id"].get<long long>();
    const struct
    {
        const char *method;
        const char *path;
        QueryMap query;
        json body;
        std::vector<std::string> readers; // the right named in the refusal first
    } cases[] = {
        {"POST", "/File/List", {}, {{"entityType", "PRODUCT"}, {"entityId", 5}}, {"product"}},
        {"POST", "/File/List", {}, {{"entityType", "SUPPLIER"}, {"entityId", 3}}, {"supplier"}},
        {"POST",
         "/File/List",
         {},
         {{"entityType", "DELIVERY_ORDER"}, {"entityId", 1}},
         {"delivery", "sale"}},
        {"POST", "/File/List", {}, {{"entityType", "TEMPLATE"}, {"entityId", 0}}, {"settings"}},
        {"POST", "/Audit/Search", {}, {{"region", "tariff"}}, {"tariff"}},
        {"POST", "/Audit/Search", {}, {{"region", "delivery"}}, {"delivery", "sale"}},
        {"POST", "/Audit/Search", {}, {{"region", "deposit"}}, {"stock", "product"}},
        {"POST",
         "/Mail/GetMailDefault",
         {{"type_doc", "SALE_ORDER"}, {"data_id", "2"}, {"with_document", "false"}},
         nullptr,
         {"sale"}},
        {"POST",
         "/Mail/GetMailDefault",
         {{"type_doc", "ARRIVAL_ORDER"},
          {"data_id", std::to_string(arrivalId)},
          {"with_document", "false"}},
         nullptr,
         {"arrival"}},
        {"POST",
         "/Mail/GetMailDefault",
         {{"type_doc", "CUSTOMER_TARIFF"}, {"data_id", "3"}, {"with_document", "false"}},
         nullptr,
         {"tariff", "customer"}},
        {"POST",
         "/Mail/GetMailDefault",
         {{"type_doc", "STOCK_LABEL"}, {"data_id", "1"}, {"with_document", "false"}},
         nullptr,
         {"stock"}},
        {"POST",
         "/Mail/GetMailDefault",
         {{"type_doc", "PREPARATION_LABEL"}, {"data_id", "1"}, {"with_document", "false"}},
         nullptr,
         {"sale", "stock"}},
        {"POST",
         "/Mail/SendMailWithContext",
         {{"type_doc", "SALE_INVOICE"}, {"data_id", "1"}},
         json::object(),
         {"sale"}},
        {"POST",
         "/Mail/SendMailWithContext",
         {{"type_doc", "INVENTORY_DETAIL"}, {"data_id", "1"}},
         json::object(),
         {"stock"}},
        {"GET", "/User/GetByLogin", {{"login", "admin"}}, nullptr, {"user"}},
        {"GET", "/User/Profile/GetById", {{"profile_id", "1"}}, nullptr, {"user"}},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.method) + " " + c.path + " " + c.body.dump();
        Grants grants;
        for (const auto &[key, right] : catalogue)
            grants[key] = {std::begin(kFlags), std::end(kFlags)};
        for (const std::string &key : c.readers)
            grants[key].erase("canRead");
        grant(grants);
        const Answer refused = send(c.method, c.path, c.body, c.query, clerkToken);
        EXPECT_EQ(refused.status, 401) << what << ": " << refused.body.dump();
        EXPECT_EQ(refusalDebugMessage(refused), c.readers.front() + " canRead")
            << what << ": " << refused.body.dump();
        for (const std::string &key : c.readers) {
            grant({{key, {"canRead"}}});
            const Answer answered = send(c.method, c.path, c.body, c.query, clerkToken);
            EXPECT_FALSE(refusedForWantOfARight(answered))
                << what << " with only " << key << ": " << answered.body.dump();
        }
    }
}

// Each right's key and permissions as the catalogue of `state` holds them.
std::map<std::string, std::string> catalogueOf(ServerState &state)
{
    std::map<std::string, std::string> rights;
    for (const json &right : state.store.all("Right")) {
        std::string flags = right["id"].dump();
        for (const char *flag : kFlags)
            flags += right[flag] == true ? std::string(" ") + flag : "";
        rights[right["key"].get<std::string>()] = flags;
    }
    return rights;
}

// A folder made without the demo, or before the deliveries had their right,
// offers every right of the profile form when it starts, and only once.
TEST(RightsCatalogueTest, AFolderOffersEveryRightOnceWhateverItWasMadeWith)
{
    std::set<std::string> named;
    for (const auto &words : zavo::shared::rights::kRights)
        named.insert(std::string(words.code));
    const auto keysOf = [](const std::map<std::string, std::string> &rights) {
        std::set<std::string> keys;
        for (const auto &[key, flags] : rights)
            keys.insert(key);
        return keys;
    };

    Engine bare(memoryOptions("none"));
    const auto offered = catalogueOf(bare.state());
    ASSERT_EQ(keysOf(offered), named);
    EXPECT_EQ(offered.at("dashboard").substr(offered.at("dashboard").find(' ')), " canRead");
    EXPECT_EQ(offered.at("delivery").substr(offered.at("delivery").find(' ')),
              " canCreate canRead canUpdate canDelete canExecute");

    const FolderFile folder("rights");
    const ServerOptions options = folder.options();
    std::map<std::string, std::string> before;
    {
        Engine made(options);
        before = catalogueOf(made.state());
        // As the folder was before the deliveries had a right of their own.
        const std::string delivery = before.at("delivery");
        ASSERT_TRUE(made.state().store.remove("Right", std::stoll(delivery)));
        before.erase("delivery");
    }
    {
        Engine started(options);
        auto after = catalogueOf(started.state());
        EXPECT_EQ(keysOf(after), named);
        after.erase("delivery");
        EXPECT_EQ(after, before) << "the rights the folder held keep their ids and permissions";
    }
    {
        Engine again(options);
        EXPECT_EQ(again.state().store.all("Right").size(), named.size());
    }
}

} // namespace
} // namespace zavo::server::testing
