// Value lists, units, payment conditions and remainder types on the server.
#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

class ReferenceDataTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json list(const std::string &code, QueryMap extra = {})
    {
        extra.emplace("list_identifier", code);
        const Answer answer = send("GET", "/ValueList/GetListByCode", nullptr, std::move(extra));
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
};

TEST_F(ReferenceDataTest, EveryKindOfListHasDemoItemsTranslatedIntoFrenchAndEnglish)
{
    const char *codes[] = {"COUNTRY",
                           "LEGAL_FORM",
                           "UNIT",
                           "TITLE",
                           "PAYMENT_CONDITION",
                           "CUSTOMER_SUB_FAMILY",
                           "PRODUCT_FISHING_SUB_ZONE",
                           "STOCK_LOCATION",
                           "REMAINDER_TYPE",
                           "REMAINDER_MOTIF",
                           "PRODUCT_MEAT_SLAUGHTERHOUSE",
                           "VEHICLE",
                           "WASTE_TYPE"};
    for (const char *code : codes) {
        const json items = list(code);
        ASSERT_FALSE(items.empty()) << code;
        for (const auto &item : items) {
            EXPECT_TRUE(item["code"].is_string()) << code;
            EXPECT_TRUE(item["actif"].is_boolean()) << code;
            EXPECT_FALSE(item.contains("listIdentifier"));
        }
        // Vehicles are records of their own table, named by their code.
        if (std::string(code) != "REMAINDER_TYPE" && std::string(code) != "VEHICLE") {
            std::set<std::string> languages;
            for (const auto &trad : items[0]["valueItemTrads"])
                languages.insert(trad["langName"].get<std::string>());
            EXPECT_EQ(languages, (std::set<std::string>{"Français", "English"})) << code;
        }
    }
    // Children of one parent, with the parent embedded down the chain.
    const json fish = list("PRODUCT_FAMILY");
    long long fishId = 0;
    for (const auto &item : fish)
        if (item["code"] == "FISH")
            fishId = item["id"].get<long long>();
    const json children = list("PRODUCT_SUB_FAMILY", {{"parentId", std::to_string(fishId)}});
    ASSERT_EQ(children.size(), 2u);
    for (const auto &child : children) {
        EXPECT_EQ(child["dependanceId"], fishId);
        EXPECT_EQ(child["dependance"]["code"], "FISH");
    }
    const json locations = list("STOCK_LOCATION");
    EXPECT_EQ(locations[0]["dependance"]["dependance"]["code"], "MAIN");
    EXPECT_EQ(list("PURCHASING_TEAM").size(), 2u); // the purchasing teams of the supply follow-up
    EXPECT_TRUE(list("NO_SUCH_LIST").empty());     // an unknown list is empty

    const Answer unitP = send("GET",
                              "/ValueList/GetItemByCode",
                              nullptr,
                              {{"list_identifier", "UNIT"}, {"code", "P"}});
    ASSERT_EQ(unitP.status, 200);
    EXPECT_EQ(unitP.response()["code"], "P");
    EXPECT_EQ(send("GET",
                   "/ValueList/GetItemByCode",
                   nullptr,
                   {{"list_identifier", "COUNTRY"}, {"code", "P"}})
                  .status,
              404);
}

TEST_F(ReferenceDataTest, ItemsAreCreatedUpdatedAndDeletedWithTranslationsByAction)
{
    const json body = {{"code", "PT"},
                       {"name", "Portugal"},
                       {"complements", ""},
                       {"dependanceId", nullptr},
                       {"actif", true},
                       {"valueItemTrads",
                        {{{"langIdentifier", 2}, {"name", "Portugal"}, {"action", "CREATE"}}}}};
    const std::size_t demoCountries = list("COUNTRY").size();
    const Answer created = send("POST", "/ValueList/New", body, {{"list_identifier", "COUNTRY"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"].get<long long>();
    EXPECT_EQ(created.response()["createUser"], 1);
    ASSERT_EQ(created.response()["valueItemTrads"].size(), 1u);
    EXPECT_EQ(created.response()["valueItemTrads"][0]["itemId"], id);
    EXPECT_EQ(created.response()["valueItemTrads"][0]["langName"], "English");

    struct Refusal
    {
        const char *name;
        json body;
        QueryMap query;
        int status;
    };
    const Refusal refusals[] = {
        {"same code", body, {{"list_identifier", "COUNTRY"}}, 409},
        {"no code", {{"name", "x"}, {"actif", true}}, {{"list_identifier", "COUNTRY"}}, 400},
        {"unknown parent",
         {{"code", "Z"}, {"dependanceId", 999999}},
         {{"list_identifier", "COUNTRY"}},
         400},
        {"unknown language",
         {{"code", "Z"},
          {"valueItemTrads", {{{"langIdentifier", 99}, {"name", "x"}, {"action", "CREATE"}}}}},
         {{"list_identifier", "COUNTRY"}},
         400},
        {"no list", {{"code", "Z"}}, {}, 400},
    };
    for (const Refusal &r : refusals)
        EXPECT_EQ(send("POST", "/ValueList/New", r.body, r.query).status, r.status) << r.name;
    EXPECT_EQ(list("COUNTRY").size(), demoCountries + 1); // nothing of the refusals was stored

    // UPDATE changes English, CREATE adds French; the code stays.
    const json update
        = {{"valueItemId", id},
           {"code", "XX"},
           {"name", "Portugal (PT)"},
           {"actif", false},
           {"valueItemTrads",
            {{{"langIdentifier", 2}, {"name", "Portuguese Republic"}, {"action", "UPDATE"}},
             {{"langIdentifier", 1}, {"name", "Portugal"}, {"action", "CREATE"}}}}};
    const Answer updated
        = send("PUT", "/ValueList/Update", update, {{"list_identifier", "COUNTRY"}});
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ(updated.response()["code"], "PT");
    EXPECT_EQ(updated.response()["actif"], false);
    ASSERT_EQ(updated.response()["valueItemTrads"].size(), 2u);
    EXPECT_EQ(updated.response()["valueItemTrads"][0]["name"], "Portuguese Republic");
    EXPECT_NE(updated.response()["valueItemTrads"][0]["id"],
              updated.response()["valueItemTrads"][1]["id"]);
    // An UPDATE for a language without translation is refused.
    const json stale = {{"valueItemId", id},
                        {"valueItemTrads",
                         {{{"langIdentifier", 3}, {"name", "x"}, {"action", "UPDATE"}}}}};
    EXPECT_EQ(send("PUT", "/ValueList/Update", stale, {{"list_identifier", "COUNTRY"}}).status, 400);
    // An item is reached only through its own list.
    EXPECT_EQ(send("PUT", "/ValueList/Update", update, {{"list_identifier", "TITLE"}}).status, 404);
    EXPECT_EQ(send("DELETE",
                   "/ValueList/Delete",
                   nullptr,
                   {{"id", std::to_string(id)}, {"list_identifier", "TITLE"}})
                  .status,
              404);

    const Answer removed = send("DELETE",
                                "/ValueList/Delete",
                                nullptr,
                                {{"id", std::to_string(id)}, {"list_identifier", "COUNTRY"}});
    EXPECT_EQ(removed.status, 200);
    EXPECT_EQ(removed.response(), true);
    EXPECT_EQ(list("COUNTRY").size(), demoCountries);

    // A parent with children stays.
    long long fish = 0;
    for (const auto &item : list("PRODUCT_FAMILY"))
        if (item["code"] == "FISH")
            fish = item["id"].get<long long>();
    ASSERT_NE(fish, 0);
    EXPECT_EQ(send("DELETE",
                   "/ValueList/Delete",
                   nullptr,
                   {{"id", std::to_string(fish)}, {"list_identifier", "PRODUCT_FAMILY"}})
                  .status,
              409);
}

TEST_F(ReferenceDataTest, TranslationGridReadsAndSavesOneLanguage)
{
    const Answer before = send("GET",
                               "/ValueList/Translation/GetList",
                               nullptr,
                               {{"list_identifier", "TITLE"}, {"lang_identifier", "3"}});
    ASSERT_EQ(before.status, 200);
    ASSERT_EQ(before.response().size(), 3u);
    EXPECT_TRUE(before.response()[0]["tradName"].is_null());
    const long long first = before.response()[0]["itemId"].get<long long>();

    const json save = {{"langIdentifier", 3},
                       {"entries", {{{"itemId", first}, {"name", "Herr"}, {"complements", ""}}}}};
    const Answer saved
        = send("PUT", "/ValueList/Translation/Save", save, {{"list_identifier", "TITLE"}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(saved.response(), 1);
    const Answer after = send("GET",
                              "/ValueList/Translation/GetList",
                              nullptr,
                              {{"list_identifier", "TITLE"}, {"lang_identifier", "3"}});
    EXPECT_EQ(after.response()[0]["tradName"], "Herr");
    EXPECT_EQ(after.response()[0]["name"], before.response()[0]["name"]);
    // Saving again changes the same translation; French and English stay.
    send("PUT",
         "/ValueList/Translation/Save",
         {{"langIdentifier", 3},
          {"entries", {{{"itemId", first}, {"name", "Hr."}, {"complements", ""}}}}},
         {{"list_identifier", "TITLE"}});
    EXPECT_EQ(list("TITLE")[0]["valueItemTrads"].size(), 3u);

    EXPECT_EQ(send("GET",
                   "/ValueList/Translation/GetList",
                   nullptr,
                   {{"list_identifier", "TITLE"}, {"lang_identifier", "42"}})
                  .status,
              404);
    const json foreign = {{"langIdentifier", 3}, {"entries", {{{"itemId", 999999}, {"name", "x"}}}}};
    EXPECT_EQ(send("PUT", "/ValueList/Translation/Save", foreign, {{"list_identifier", "TITLE"}})
                  .status,
              404);
}

TEST_F(ReferenceDataTest, UnitsConditionsAndRemainderTypes)
{
    const Answer units = send("GET", "/Unit/GetAll");
    ASSERT_EQ(units.status, 200);
    EXPECT_EQ(units.response()["totalListCount"], units.response()["dataList"].size());

    const Answer unit = send("POST",
                             "/Unit/New",
                             {{"code", "DZ"},
                              {"name", "Dozen"},
                              {"complements", ""},
                              {"actif", true},
                              {"baseUnit", "U"}});
    ASSERT_EQ(unit.status, 200) << unit.body.dump();
    const long long unitId = unit.response()["id"].get<long long>();
    EXPECT_EQ(send("POST", "/Unit/New", {{"code", "DZ"}, {"baseUnit", "U"}}).status, 409);
    EXPECT_EQ(send("POST", "/Unit/New", {{"code", "Y"}, {"baseUnit", "X"}}).status, 400);
    const Answer changed = send("PUT",
                                "/Unit/Update",
                                {{"unitId", unitId},
                                 {"name", "Dozen"},
                                 {"complements", "12"},
                                 {"actif", true},
                                 {"baseUnit", "B"}});
    EXPECT_EQ(changed.response()["baseUnit"], "B");
    EXPECT_EQ(changed.response()["code"], "DZ");
    // Units are also the value list "UNIT".
    bool listed = false;
    for (const auto &item : list("UNIT"))
        listed = listed || item["code"] == "DZ";
    EXPECT_TRUE(listed);
    const HttpRequest deletion = [&] {
        HttpRequest r;
        r.method = "DELETE";
        r.path = "/Unit/Delete";
        r.query = {{"id", std::to_string(unitId)}};
        r.headers = applicationHeaders();
        r.headers.emplace("ZAVO-Token-Value", token);
        r.body = std::to_string(unitId); // the bare number, as the client sends it
        return r;
    }();
    EXPECT_EQ(sendRaw(deletion).response(), true);
    EXPECT_EQ(sendRaw(deletion).status, 404);

    const Answer term = send("POST",
                             "/PaymentCondition/New",
                             {{"code", "60FM"},
                              {"name", "60 days EOM"},
                              {"complements", ""},
                              {"daysToAddBefore", 60},
                              {"type", "M"},
                              {"daysToAddAfter", 0},
                              {"valueItemTrads", nullptr}});
    ASSERT_EQ(term.status, 200) << term.body.dump();
    const std::string termId = std::to_string(term.response()["id"].get<long long>());
    const Answer termChanged = send("PUT",
                                    "/PaymentCondition/Update",
                                    {{"name", "60 days EOM"},
                                     {"daysToAddBefore", 60},
                                     {"type", ""},
                                     {"daysToAddAfter", 5},
                                     {"valueItemTrads", nullptr}},
                                    {{"id", termId}});
    ASSERT_EQ(termChanged.status, 200) << termChanged.body.dump();
    EXPECT_EQ(termChanged.response()["type"], "");
    EXPECT_EQ(termChanged.response()["code"], "60FM");
    EXPECT_EQ(send("PUT", "/PaymentCondition/Update", {{"type", "Y"}}, {{"id", termId}}).status,
              400);
    EXPECT_EQ(send("PUT", "/PaymentCondition/Update", {{"daysToAddBefore", -1}}, {{"id", termId}})
                  .status,
              400);
    EXPECT_EQ(send("PUT", "/PaymentCondition/Update", {{"name", "x"}}, {{"id", "999999"}}).status,
              404);
    EXPECT_EQ(send("DELETE", "/PaymentCondition/Delete", json(std::stoll(termId)), {{"id", termId}})
                  .response(),
              true);

    const Answer remainders = send("GET", "/RemainderType/GetAll");
    bool inactive = false;
    for (const auto &type : remainders.response()["dataList"])
        inactive = inactive || type["actif"] == false;
    EXPECT_TRUE(inactive); // inactive types are listed too
    const Answer type = send("POST",
                             "/RemainderType/New",
                             {{"code", "3D"},
                              {"name", "In three days"},
                              {"actif", true},
                              {"daysToAdd", 3},
                              {"isFinal", false}});
    ASSERT_EQ(type.status, 200) << type.body.dump();
    const std::string typeId = std::to_string(type.response()["id"].get<long long>());
    EXPECT_EQ(send("PUT",
                   "/RemainderType/Update",
                   {{"name", "Final"}, {"actif", true}, {"daysToAdd", 0}, {"isFinal", true}},
                   {{"id", typeId}})
                  .response()["isFinal"],
              true);
    EXPECT_EQ(send("POST", "/RemainderType/New", {{"code", "3D"}}).status, 409);
    EXPECT_EQ(send("DELETE", "/RemainderType/Delete", nullptr, {{"id", typeId}}).response(), true);

    // Without a session nothing is answered.
    EXPECT_EQ(send("GET", "/Unit/GetAll", nullptr, {}, std::string("no-such-token")).cause(),
              "TOKEN_INVALID");
}

} // namespace
} // namespace zavo::server::testing
