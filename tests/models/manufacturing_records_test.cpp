// Production orders, their lines and recipes: what an answer needs, what the
// bodies write, deep copies and which fields count for equality.
#include "models/json/json_fwd.h"
#include "models/manufacturing/manufacturing_bodies.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/manufacturing/manufacturing_production_filter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::ManufacturingBomCreate;
using zavo::ManufacturingProduction;
using zavo::ManufacturingProductionInput;
using zavo::ManufacturingProductionOutput;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// The amounts fit together: 10 kg at 12 makes 120, the resource line adds 25, and the output's 145
// over a weight of 6 gives its unit cost of 24.1666. The tests address lines by index, so their
// order matters: input 0 is the component with a nested unit, input 1 the resource whose planned
// quantities are null.
const char *const kOrder = R"({"id": 12, "createDate": "2026-02-02T08:00:00.000Z", "createUser": 1,
    "production": "PR000012", "productionChrono": 12, "manufacturingBomId": 92, "status": "P",
    "plannedDate": "2026-02-02T08:00:00", "startDate": null, "completionDate": null,
    "totalAmount": 145, "notes": null,
    "inputs": [{"id": 3, "manufacturingProductionId": 12, "lineType": "COMPONENT", "productId": 1,
        "lotId": 70, "warehouseId": 2, "resourceId": null, "boxPlanned": 0, "boxActual": 0,
        "unitPlanned": 0, "unitActual": 0, "weightPlanned": 10, "weightActual": 0, "unitId": 1,
        "unitCost": 12, "totalAmount": 120,
        "unit": {"id": 1, "code": "KG", "name": "Kilogramme", "actif": true, "baseUnit": "W"},
        "product": null, "resource": null, "lot": null, "warehouse": {"id": 2, "code": "COLD", "warehouseType": "STANDARD",
        "name": "Chambre froide"}},
        {"id": 4, "manufacturingProductionId": 12, "lineType": "RESOURCE", "productId": null,
        "lotId": null, "warehouseId": null, "resourceId": 91, "boxPlanned": null, "boxActual": 0,
        "unitPlanned": null, "unitActual": 0, "weightPlanned": null, "weightActual": 0,
        "unitId": null, "unitCost": null, "totalAmount": 25,
        "resource": {"id": 91, "code": "SMOKER", "name": "Four de fumage", "actif": true}}],
    "outputs": [{"id": 5, "manufacturingProductionId": 12, "productId": 2, "lotId": null,
        "boxPlanned": 0, "boxActual": 0, "unitPlanned": 0, "unitActual": 0, "weightPlanned": 6,
        "weightActual": 0, "costAllocationPercent": 100, "unitId": 1, "unitCost": 24.1666,
        "totalAmount": 145, "warehouseId": 2}],
    "bom": {"id": 92, "code": "SMOKED_SALMON", "name": "Saumon fumé", "complements": "",
        "inputs": [{"id": 1, "bomId": 92, "lineType": "COMPONENT", "productId": 1,
            "resourceId": null, "box": 0, "unit": 0, "weight": 10, "unitId": 1, "totalAmount": 120}],
        "outputs": [{"id": 3, "bomId": 92, "productId": 2, "box": 0, "unit": 2, "weight": 6,
            "costAllocationPercent": 100, "unitId": 1, "warehouseId": 2}]}})";

// Parsed anew on every call, so a caller may change its answer without touching another test's.
nlohmann::json order()
{
    return nlohmann::json::parse(kOrder);
}

// The answer with one value replaced (or removed, for a discarded json).
nlohmann::json orderWith(const std::vector<std::string> &path, const nlohmann::json &value)
{
    // The loop walks to the parent of the last step, and the last step is then replaced or erased
    // there. For {"outputs", "#0", "warehouseId"} it goes to "outputs", then to element 0, and
    // "warehouseId" is handled after the loop. The path must hold at least one step, and its last
    // step is taken as an object key, never as an index.
    nlohmann::json answer = order();
    nlohmann::json *at = &answer;
    // A leading '#' marks an array index: "#0" becomes element 0. Other steps are object keys.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        at = path[i].front() == '#' ? &(*at)[std::stoul(path[i].substr(1))] : &(*at)[path[i]];
    // Removal needs a marker of its own because null is itself a value the tests put in.
    if (value.is_discarded())
        at->erase(path.back());
    else
        (*at)[path.back()] = value;
    return answer;
}

TEST(ManufacturingRecords, AnOrderAnswerNeedsItsRequiredKeysWithTheirTypes)
{
    // A discarded json cannot come from valid text, so it cannot be mistaken for a value to store.
    const nlohmann::json gone = nlohmann::json::value_t::discarded;
    struct Case
    {
        const char *what;
        std::vector<std::string> path;
        nlohmann::json value;
    };
    // Each case spoils one place in an otherwise good answer, at the top level, inside a line or
    // inside the recipe. The unit case matters because the key has two meanings: a nested record
    // on an order line, a number on a recipe line.
    const Case refused[] = {
        {"no outputs", {"outputs"}, gone},
        {"null inputs", {"inputs"}, nullptr},
        {"no reference", {"production"}, gone},
        {"a number as an order line's unit", {"inputs", "#0", "unit"}, 5.0},
        {"an output without its warehouse", {"outputs", "#0", "warehouseId"}, gone},
        {"an input without its actual weight", {"inputs", "#0", "weightActual"}, nullptr},
        {"a recipe without its lines", {"bom", "inputs"}, gone},
        {"a text as a status", {"status"}, 3},
    };
    for (const auto &c : refused)
        EXPECT_THROW(decode<ManufacturingProduction>(orderWith(c.path, c.value)), DecodeError)
            << c.what;

    // The untouched answer must decode, which shows that the refusals above come from the changed
    // value.
    const auto read = decode<ManufacturingProduction>(order());
    ASSERT_EQ(read.inputs.size(), 2);
    ASSERT_TRUE(read.inputs[0].unit);
    EXPECT_EQ(read.inputs[0].unit->baseUnit, "W");
    EXPECT_EQ(read.inputs[1].resource->code, "SMOKER");
    ASSERT_TRUE(read.bom);
    EXPECT_EQ(read.bom->outputs[0].unit, 2.0) << "a recipe line's unit is a piece count";
    // The recipe may be null or absent, while the input lines must be there but may be an empty
    // list.
    EXPECT_FALSE(decode<ManufacturingProduction>(orderWith({"bom"}, nullptr)).bom);
    EXPECT_FALSE(decode<ManufacturingProduction>(orderWith({"bom"}, gone)).bom);
    EXPECT_TRUE(decode<ManufacturingProduction>(orderWith({"inputs"}, nlohmann::json::array()))
                    .inputs.isEmpty());
}

TEST(ManufacturingRecords, WritingAnOrderWritesEveryKeyAndReadsBackTheSameOrder)
{
    // The recipe's id is set to null while the recipe itself stays, so the two are written
    // independently of each other.
    const auto read = decode<ManufacturingProduction>(orderWith({"manufacturingBomId"}, nullptr));
    const auto written = encode(read);
    EXPECT_TRUE(written.at("manufacturingBomId").is_null());
    EXPECT_TRUE(written.at("notes").is_null());
    // Compared as text, because json treats 145 and 145.0 as equal. The whole number in the answer
    // is held as a double and goes out with its decimal.
    EXPECT_EQ(written.at("totalAmount").dump(), "145.0");
    // Milliseconds are added, but no zone: the answer's planned date has no Z and none may appear.
    EXPECT_EQ(written.at("plannedDate"), "2026-02-02T08:00:00.000");
    // The resource line arrives with 17 keys and leaves with 23; those it lacked, such as "lot",
    // are written as null.
    EXPECT_EQ(written.at("inputs")[1].size(), 23u) << "every key of an input line";
    EXPECT_TRUE(written.at("inputs")[1].at("lot").is_null());
    // Going through text makes the second read start from what a receiver would get, not from the
    // encoder's own object.
    EXPECT_EQ(decode<ManufacturingProduction>(nlohmann::json::parse(written.dump())), read);
}

TEST(ManufacturingRecords, ACloneSharesNothingWithItsOrder)
{
    const auto original = decode<ManufacturingProduction>(order());
    // The snapshot is text because equality leaves out nested records and the recipe, so == would
    // miss some of the changes made below.
    const std::string before = encode(original).dump();
    ManufacturingProduction copy = original.clone();
    EXPECT_EQ(encode(copy).dump(), before);
    // The edits reach different depths: the list itself, a record nested in a line, a value of an
    // output and a list inside the recipe. Any storage shared with the original would show in its
    // text.
    copy.inputs.append(ManufacturingProductionInput::create());
    copy.inputs[0].unit->name = QStringLiteral("Kilo");
    copy.outputs[0].costAllocationPercent = 50;
    copy.bom->inputs.clear();
    EXPECT_EQ(encode(original).dump(), before);
}

TEST(ManufacturingRecords, InputLinesCompareByTheirValues)
{
    const auto read = decode<ManufacturingProduction>(order());
    ManufacturingProductionInput changed = read.inputs[0];
    // The planned weight was 10, so this one value tells the two lines apart.
    changed.weightPlanned = 9.5;
    EXPECT_NE(changed, read.inputs[0]);
    EXPECT_NE(read.inputs[0], read.inputs[1]);
    ManufacturingProductionInput renamed = read.inputs[0];
    renamed.unit->name = QStringLiteral("Kilo");
    EXPECT_EQ(renamed, read.inputs[0]) << "nested records do not count";
    ManufacturingProduction other = read;
    other.inputs[1].totalAmount = 30;
    EXPECT_NE(other, read) << "an order sees its input lines' values";
    // Starts again from the order as read; otherwise the changed amount of 30 would still make the
    // two differ and hide the recipe check.
    other = read;
    other.bom->code = QStringLiteral("OTHER");
    EXPECT_EQ(other, read) << "the recipe does not count";
}

TEST(ManufacturingRecords, NewLinesAndBodiesStartAsTheirFactoriesSay)
{
    // A new input line starts its planned quantities and costs at zero, although these fields can
    // be null in an answer. Its product stays null until one is chosen.
    const auto input = encode(ManufacturingProductionInput::create());
    for (const char *key : {"boxPlanned", "unitPlanned", "weightPlanned", "unitCost", "totalAmount"})
        EXPECT_EQ(input.at(key).dump(), "0.0") << key;
    EXPECT_EQ(input.at("lineType"), "");
    EXPECT_TRUE(input.at("productId").is_null());
    const auto output = encode(ManufacturingProductionOutput::create());
    // The output factory differs from the input one: planned boxes start null, and the warehouse,
    // which an answer must have, starts at 0 rather than null.
    EXPECT_TRUE(output.at("boxPlanned").is_null());
    EXPECT_EQ(output.at("warehouseId"), 0);
    EXPECT_EQ(encode(zavo::ManufacturingProductionCreate::create()).dump(),
              R"({"manufacturingBomId":null,"plannedDate":null,"notes":null,"inputs":[],"outputs":[]})");
}

TEST(ManufacturingRecords, TheBodiesTakeTheOrdersLinesAsTheTablesSay)
{
    // Three kinds of input line go in: a component with its values, a resource without planned
    // quantities and a line fresh from its factory.
    auto read = decode<ManufacturingProduction>(order());
    read.inputs[1].boxPlanned.reset();
    read.inputs.append(ManufacturingProductionInput::create());
    const auto update = encode(zavo::ManufacturingProductionUpdate::fromProduction(read));
    EXPECT_EQ(update.at("productionId"), 12);
    ASSERT_EQ(update.at("inputs").size(), 3u);
    EXPECT_EQ(update.at("inputs")[0].at("productionInputId"), 3);
    // The weight comes from the planned 10; the actual weight of the same line is 0.
    EXPECT_EQ(update.at("inputs")[0].at("weight").dump(), "10.0");
    EXPECT_EQ(update.at("inputs")[0].at("lotId"), 70);
    EXPECT_EQ(update.at("inputs")[2].at("productionInputId"), 0);
    EXPECT_EQ(update.at("outputs")[0].at("productionOutputId"), 5);
    // The lot is left out of the output, not written as null, although the order's output has that
    // field.
    EXPECT_FALSE(update.at("outputs")[0].contains("lotId"));

    // The same order now becomes a recipe, under a code and a name given by the caller. Input 1 is
    // examined because its three planned quantities are null in the answer.
    const auto recipe = encode(ManufacturingBomCreate::fromProduction(read, "SAUMON2", "Saumon"));
    const auto resource = recipe.at("inputs")[1];
    EXPECT_EQ(resource.at("box").dump(), "0.0") << "a null planned quantity goes as 0";
    EXPECT_EQ(resource.at("unit").dump(), "0.0");
    EXPECT_EQ(resource.at("weight").dump(), "0.0");
    // A recipe's input names neither lot nor warehouse, while its output keeps the warehouse, 2
    // here.
    EXPECT_FALSE(resource.contains("lotId"));
    EXPECT_FALSE(resource.contains("warehouseId"));
    EXPECT_EQ(recipe.at("outputs")[0].at("warehouseId"), 2);
}

TEST(ManufacturingRecords, TheFilterReadsOnlyItsPagingKeys)
{
    // "search" is no paging key and is passed over without an error. With no paging key present,
    // the page is 0 and the take is -1.
    const auto bare = decode<zavo::ManufacturingProductionFilter>(nlohmann::json{{"search", "PR"}});
    EXPECT_EQ(bare.page, 0);
    EXPECT_EQ(bare.take, -1);
    EXPECT_FALSE(bare.sortBy);
    // An empty sort object is still a value: it is written back as {}, while the absent one of the
    // bare filter becomes null.
    const auto paged = decode<zavo::ManufacturingProductionFilter>(
        nlohmann::json{{"_Page", 2}, {"_Take", 10}, {"_SortBy", nlohmann::json::object()}});
    EXPECT_EQ(encode(paged).dump(), R"({"_Page":2,"_Take":10,"_SortBy":{}})");
    EXPECT_EQ(encode(bare).dump(), R"({"_Page":0,"_Take":-1,"_SortBy":null})");
    EXPECT_TRUE(zavo::toString(paged).startsWith("ManufacturingProductionFilter(page: 2, take: 10"));
}

} // namespace
