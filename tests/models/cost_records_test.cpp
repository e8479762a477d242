// The cost referential's records: the cost, its scope rows and units, the
// key of one cost and the create and update bodies with their scope edits.
#include "json_keys.h"
#include "models/accounting/cost.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using zavo::test::keysOf;

namespace {

using Json = nlohmann::json;
using zavo::json::decode;
using zavo::json::encode;
using namespace zavo;

// The sample leaves out "actif", "createDate" and "createUser", gives the id as a real and sets
// the unit's texts to null, so one decode goes through several reading rules. Tests below depend
// on its numbers, such as the threshold of 400 and third party 12.
const char *kCost = R"({"id": 7.0, "code": "TRANS-B", "name": "Transport par colis",
    "costType": "FEE", "costScope": "SALE", "costMethod": "UNIT", "unitId": 1, "value": 2.5,
    "vatApplianceId": 87, "accountingNumberId": 4482, "waiverThreshold": 400,
    "unit": {"id": 1, "code": "B", "name": null, "complements": null, "actif": true},
    "scopes": [{"id": 3, "costId": 7, "scopeType": "SALE_CUSTOMER", "scopeTo": "C",
                "thirdPartyId": 12, "thirdPartyFamilyId": null}]})";

// Each call decodes afresh, so a test may change its cost without touching another's.
Cost demoCost()
{
    return decode<Cost>(Json::parse(kCost));
}

} // namespace

TEST(CostRecords, ACostReadsItsDefaultsAndWritesTheSixteenKeysInOrder)
{
    const Cost cost = demoCost();
    EXPECT_EQ(cost.id, 7);
    EXPECT_TRUE(cost.actif) << "a cost without \"actif\" is active";
    // The ASSERT forms stop the test here. With EXPECT it would go on and dereference an empty
    // optional, which is undefined behaviour.
    ASSERT_TRUE(cost.unit);
    // Null texts of the unit are read as empty ones, not kept as null.
    EXPECT_EQ(cost.unit->name, "");
    EXPECT_EQ(cost.unit->complements, "");
    ASSERT_TRUE(cost.scopes);
    ASSERT_EQ(cost.scopes->size(), 1);
    EXPECT_EQ(cost.scopes->first().thirdPartyId, 12);
    // The keys the sample lacks are written as well, so the full list appears whatever the input
    // held.
    EXPECT_EQ(keysOf(encode(cost)),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "code",
                                        "name",
                                        "actif",
                                        "costType",
                                        "costScope",
                                        "costMethod",
                                        "unitId",
                                        "value",
                                        "vatApplianceId",
                                        "accountingNumberId",
                                        "waiverThreshold",
                                        "unit",
                                        "scopes"}));
}

TEST(CostRecords, ActifAndScopesReadByTheirOwnRules)
{
    struct Case
    {
        const char *json;
        bool actif;
        bool hasScopes;
        const char *scopesOut;
    };
    // The flag is false only when the JSON says so; absent and null both mean active. The scopes
    // tell two states apart: absent or null leaves them unset and they are written as null, while
    // [] is a set but empty list and comes back as [].
    const Case cases[] = {
        {R"({"id":1,"code":"A","costType":"FEE","costScope":"SALE","costMethod":"UNIT"})", true, false, "null"},
        {R"({"id":1,"code":"A","actif":null,"costType":"FEE","costScope":"SALE","costMethod":"UNIT","scopes":null})",
         true, false, "null"},
        {R"({"id":1,"code":"A","actif":false,"costType":"FEE","costScope":"SALE","costMethod":"UNIT","scopes":[]})",
         false, true, "[]"},
    };
    for (const Case &c : cases) {
        const Cost cost = decode<Cost>(Json::parse(c.json));
        EXPECT_EQ(cost.actif, c.actif) << c.json;
        EXPECT_EQ(cost.scopes.has_value(), c.hasScopes) << c.json;
        EXPECT_EQ(encode(cost)["scopes"].dump(), c.scopesOut) << c.json;
    }
}

TEST(CostRecords, EqualityLeavesOutIdCreationAndActiveFlag)
{
    const Cost a = demoCost();
    Cost b = a;
    b.id = 99;
    b.createUser = 4;
    b.actif = false;
    // The ids inside the unit and the scope row are changed too, which shows that the exclusion
    // also holds for the nested records.
    b.unit->id = 42;
    (*b.scopes)[0].id = 77;
    EXPECT_EQ(a, b);
    // Changing one compared field, from 400 to 500, is enough to break the equality, so the check
    // above was not passing for every pair.
    b.waiverThreshold = 500;
    EXPECT_NE(a, b);
    // This starts again from the untouched cost. b already differs by its threshold, so a scope
    // edit made on it would prove nothing.
    Cost c = a;
    (*c.scopes)[0].thirdPartyId = 13;
    EXPECT_NE(a, c) << "a scope row pointing elsewhere makes another cost";
}

TEST(CostRecords, GetAndDeleteOfTheSameCostWriteTheSameKey)
{
    const CostGet get{"FEE", "SALE", "UNIT", 7};
    // The key is taken from the cost itself: its three codes are copied and its id 7 becomes
    // costId.
    const CostDelete del = costKeyOf(demoCost());
    EXPECT_EQ(get, del);
    EXPECT_EQ(encode(get).dump(), encode(del).dump());
    EXPECT_EQ(encode(del).dump(),
              R"({"costType":"FEE","costScope":"SALE","costMethod":"UNIT","costId":7})");
    // An empty key writes empty texts and 0, with no nulls and no missing keys.
    EXPECT_EQ(encode(CostDelete{}).dump(),
              R"({"costType":"","costScope":"","costMethod":"","costId":0})");
}

TEST(CostRecords, CreateSendsANullValueWhenUnsetAndUpdateAlwaysANumber)
{
    struct Case
    {
        std::optional<double> value;
        const char *createValue;
        const char *updateValue;
    };
    // The same unset value leads to two results: the create body keeps it as null, while the
    // update body holds a plain number and needs a 0 put in its place. After an update body is
    // built, "no value" and 0 can no longer be told apart.
    const Case cases[] = {{std::nullopt, "null", "0.0"}, {0.5, "0.5", "0.5"}};
    for (const Case &c : cases) {
        CostCreate create;
        create.value = c.value;
        CostUpdate update;
        update.value = c.value.value_or(0);
        EXPECT_EQ(encode(create)["value"].dump(), c.createValue);
        EXPECT_EQ(encode(update)["value"].dump(), c.updateValue);
    }
    EXPECT_EQ(keysOf(encode(CostCreate{})),
              (std::vector<std::string>{"code",
                                        "name",
                                        "costType",
                                        "costScope",
                                        "costMethod",
                                        "unitId",
                                        "value",
                                        "vatApplianceId",
                                        "accountingNumberId",
                                        "waiverThreshold",
                                        "scopes"}));
    // Without any scope the create body writes an empty list, whereas a Cost with unset scopes
    // writes null.
    EXPECT_EQ(encode(CostCreate{})["scopes"].dump(), "[]");
    EXPECT_EQ(keysOf(encode(CostUpdate{})).front(), "costType");
    EXPECT_FALSE(encode(CostUpdate{}).contains("code")) << "the code of a cost never changes";
}

TEST(CostRecords, ScopeEditsNameTheTargetToCreateOrTheRowToDelete)
{
    CostUpdate update;
    // The edits are written in the order given. The first has scopeId 0, which goes out as the
    // number 0; an edit whose scopeId was not set writes null, as the last check shows.
    update.scopes = {CostScopeUpdate{0, "*", "CREATE"},
                     CostScopeUpdate{5, "F", "CREATE"},
                     CostScopeUpdate{3, "C", "DELETE"}};
    EXPECT_EQ(encode(update)["scopes"].dump(),
              R"([{"scopeId":0,"scopeTo":"*","action":"CREATE"},)"
              R"({"scopeId":5,"scopeTo":"F","action":"CREATE"},)"
              R"({"scopeId":3,"scopeTo":"C","action":"DELETE"}])");
    EXPECT_EQ(encode(CostScopeUpdate{}).dump(), R"({"scopeId":null,"scopeTo":"","action":""})");
}

TEST(CostRecords, TheFilterReadsItsDefaultsAndDropsOtherKeys)
{
    // "search" is not a key of the filter, so it is dropped on reading and absent from what is
    // written back. The page and take keys are missing and give 0 and -1.
    const auto filter = decode<CostFilter>(Json::parse(R"({"search": "tra", "cost_type": "FEE"})"));
    EXPECT_EQ(filter.page, 0);
    EXPECT_EQ(filter.take, -1);
    EXPECT_EQ(filter.costType, "FEE");
    EXPECT_EQ(encode(filter).dump(),
              R"({"_Page":0,"_Take":-1,"_SortBy":null,"cost_type":"FEE"})");
    // The text form uses the member names where the JSON has "_Page" or "cost_type", and an unset
    // sort order prints as [] although it is written as null.
    EXPECT_EQ(toString(filter), "CostFilter(page: 0, take: -1, sortBy: [], costType: FEE)");
}
