// A missing key is an answer: documents stored by an older version or edited
// by hand, and requests without the keys a handler reads, get a record, a
// refusal or an error envelope from every route, never a crash.

#include "json_values.h"
#include "route_access_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

// Every second key of the document, and of the objects inside it, is removed
// (the identifier kept), starting with the first or the second key by
// `parity`: neighbouring documents lose different keys.
json withKeysRemoved(const json &value, std::size_t parity)
{
    if (value.is_array()) {
        json out = json::array();
        std::size_t index = parity;
        for (const json &item : value)
            out.push_back(withKeysRemoved(item, index++));
        return out;
    }
    if (!value.is_object())
        return value;
    json out = json::object();
    std::size_t index = parity;
    for (const auto &[key, inner] : value.items())
        if (key == "id" || index++ % 2 == 1)
            out[key] = withKeysRemoved(inner, parity + 1);
    return out;
}

// The sign-in and every right check read these.
const std::set<std::string> kKeptWhole{"User", "UserProfile", "Right"};

bool isEnvelope(const Answer &answer)
{
    return answer.body.is_object() && answer.body.contains("response")
           && answer.body.contains("error");
}

class MissingKeysTest : public RouteAccessTest
{
protected:
    void SetUp() override { signInAdmin(); }

    void removeKeysFromEveryDocument()
    {
        ServerState &state = engine.state();
        state.database.transaction([&] {
            for (const auto &[name, schema] : state.schemas) {
                if (kKeptWhole.count(name))
                    continue;
                std::size_t parity = 0;
                for (const json &document : state.store.all(name))
                    state.store.put(name, withKeysRemoved(document, parity++));
            }
        });
    }

    // Every route of a session, as the administrator: the answer is an
    // envelope whatever the route reads. The writes of users are left out:
    // they could end the administrator's own session.
    int sendToEveryRoute(const json &body)
    {
        int answered = 0;
        for (const auto &[key, route] : engine.routes()) {
            if (route.access != Access::Session && route.access != Access::AdminSession)
                continue;
            if (writes(route) && route.path.rfind("/User/", 0) == 0)
                continue;
            const Answer answer = send(verbName(route.verb), route.path, body, demoIds(route.path));
            EXPECT_TRUE(isEnvelope(answer)) << rowOf(route) << ": " << answer.body.dump();
            ++answered;
        }
        return answered;
    }
};

// A member read by key: the value, else null, whatever the object is; read
// as a type, a missing or mistyped member is a 500 that names it.
TEST(MemberReads, AMissingKeyIsNullOrAnErrorNamingIt)
{
    const json record{{"code", "APPLE"}, {"weight", 2.5}, {"lines", {{{"id", 1}}}}};
    EXPECT_EQ(memberOf(record, "code"), "APPLE");
    for (const json &holder : {record, json(), json::array({1}), json("text")})
        EXPECT_TRUE(memberOf(holder, "price").is_null()) << holder.dump();
    EXPECT_TRUE(memberOf(memberOf(record, "extension"), "origin").is_null());
    EXPECT_EQ(memberAs<double>(record, "weight"), 2.5);

    const struct
    {
        const char *key;
        const char *debug;
    } refused[] = {
        {"price", "the record has no \"price\""},
        {"code", "the record's \"code\" is a string, not the value read"},
    };
    for (const auto &c : refused) {
        try {
            memberAs<double>(record, c.key);
            ADD_FAILURE() << c.key << " was read";
        } catch (const ApiError &error) {
            EXPECT_EQ(error.status(), 500) << c.key;
            EXPECT_EQ(error.debug(), c.debug);
        }
    }
}

// Requests: no body, an empty one, and lines, rights and details that name
// nothing but themselves.
TEST_F(MissingKeysTest, EveryRouteAnswersARequestWithoutTheKeysItReads)
{
    const json bodies[] = {
        nullptr,
        json::object(),
        {{"id", 1},
         {"headerId", 1},
         {"lines", {json::object()}},
         {"details", {json::object()}},
         {"rights", {json::object()}},
         {"inputs", {json::object()}},
         {"outputs", {json::object()}},
         {"parts", {json::object()}},
         {"costs", {json::object()}},
         {"widgets", {json::object()}}},
    };
    for (const json &body : bodies)
        EXPECT_GT(sendToEveryRoute(body), 400) << body.dump();
}

// Documents: every collection's records lose half their keys, in the lines
// and layers inside them too, and every route reads and changes them.
TEST_F(MissingKeysTest, EveryRouteAnswersOverDocumentsWithoutTheKeysItReads)
{
    removeKeysFromEveryDocument();
    EXPECT_GT(sendToEveryRoute({{"id", 1}}), 400);
}

} // namespace
} // namespace zavo::server::testing
