// The records of user-built dashboards: what each reader defaults, the keys
// each writer sends, the period codes and the older comma list of measures.
#include "models/json/json_fwd.h"
#include "models/statistic/stat_custom_query.h"
#include "models/statistic/stat_dashboard.h"
#include "models/statistic/stat_enums.h"
#include "models/statistic/stat_helpers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// ordered_json iterates in insertion order, so the list returned shows the order in which the
// writer put its keys; the compares below check order as well as names.
std::vector<std::string> statKeysOf(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Nine of the sixteen keys are given, and the next test checks the defaults of the seven left out.
// id is 3.9 to show the cut to 3.
const char *const kStatBareWidget = R"({"id": 3.9, "dashboardId": 1, "widgetType": "kpi", "title": "CA",
    "tableSlug": "sal_invoice", "gridX": 0, "gridY": 2, "colSpan": 2, "rowSpan": 2})";

TEST(StatRecords, AWidgetReadsItsDefaultsAndWritesAllSixteenKeys)
{
    const StatWidget widget = decode<StatWidget>(nlohmann::json::parse(kStatBareWidget));
    EXPECT_EQ(widget.id, 3) << "whole numbers are cut toward zero";
    EXPECT_TRUE(widget.groupBy.isEmpty());
    EXPECT_FALSE(widget.rawMode);
    EXPECT_FALSE(widget.valueField);
    EXPECT_FALSE(widget.valueFields);
    EXPECT_FALSE(widget.normalize);
    EXPECT_FALSE(widget.usePreviousPeriod);
    EXPECT_FALSE(widget.filters);
    const nlohmann::ordered_json written = encode(widget);
    EXPECT_EQ(statKeysOf(written),
              (std::vector<std::string>{"id", "dashboardId", "widgetType", "title", "tableSlug",
                                        "groupBy", "rawMode", "valueField", "valueFields", "normalize",
                                        "usePreviousPeriod", "filters", "gridX", "gridY", "colSpan",
                                        "rowSpan"}));
    // An unset valueFields goes as null, whereas the missing groupBy was read as an empty list.
    EXPECT_TRUE(written["valueFields"].is_null());
    EXPECT_TRUE(toString(widget).startsWith("StatWidget(id: 3, dashboardId: 1, "));
    // The written id is already 3 and the defaults are spelled out, so this second read must reach
    // the same widget from a fuller body.
    EXPECT_EQ(decode<StatWidget>(nlohmann::json::parse(written.dump())), widget);
}

TEST(StatRecords, MeasuresFiltersFoldersAndDashboardsTakeTheirDefaults)
{
    EXPECT_EQ(decode<StatField>(nlohmann::json::parse(R"({"path": "box"})")).aggregator, "sum");
    const StatFilter filter = decode<StatFilter>(
        nlohmann::json::parse(R"({"field": "product_code"})"));
    EXPECT_EQ(filter.op, "in");
    EXPECT_TRUE(filter.values.isEmpty());
    const StatFolder folder = decode<StatFolder>(
        nlohmann::json::parse(R"({"id": 2, "name": "Ventes"})"));
    EXPECT_FALSE(folder.parentId);
    const StatDashboard dashboard = decode<StatDashboard>(
        nlohmann::json::parse(R"({"id": 5, "name": "Semaine", "folderId": null, "widgets": []})"));
    EXPECT_FALSE(dashboard.period);
    EXPECT_FALSE(dashboard.folderId);
    // The last two bodies show that an absent widgets list isn't taken as empty and that a number
    // isn't accepted as a name.
    struct Missing
    {
        const char *body;
        const char *key;
    } missing[] = {{R"({"name": "A"})", "id"},
                   {R"({"id": 1, "name": "A"})", "widgets"},
                   {R"({"id": 1, "name": 3, "widgets": []})", "name"}};
    for (const Missing &m : missing) {
        // EXPECT_THROW can't look at the message, so the exception is caught by hand to check that
        // it names the key at fault. ADD_FAILURE covers the case where nothing is thrown.
        try {
            decode<StatDashboard>(nlohmann::json::parse(m.body));
            ADD_FAILURE() << m.body;
        } catch (const DecodeError &e) {
            EXPECT_NE(std::string(e.what()).find(m.key), std::string::npos) << e.what();
        }
    }
}

TEST(StatRecords, PeriodCodesReadExactlyAndFallBackToTheMonth)
{
    // The match is exact, case included: quarter is known, Quarter isn't. Unknown, empty and null
    // codes read as month and raise no error, so a mistyped code shows up only as a monthly
    // period.
    const struct
    {
        QString code;
        StatPeriodEnum period;
    } cases[] = {{"today", StatPeriodEnum::today},   {"week", StatPeriodEnum::week},
                 {"quarter", StatPeriodEnum::quarter}, {"allTime", StatPeriodEnum::allTime},
                 {"Quarter", StatPeriodEnum::month}, {"custom", StatPeriodEnum::month},
                 {"", StatPeriodEnum::month},        {QString(), StatPeriodEnum::month}};
    for (const auto &c : cases)
        EXPECT_EQ(statPeriodFromValue(c.code), c.period) << c.code.toStdString();
    EXPECT_EQ(toString(StatPeriodEnum::allTime), "StatPeriodEnum.allTime");
    EXPECT_EQ(statPeriodValues().size(), 6);
}

TEST(StatRecords, TheCommaListOfMeasuresBothWays)
{
    // An empty list entry stands for __COUNT__ in the text. Null and empty text give no entries at
    // all, while an empty piece between commas becomes an empty entry: box,,weight would be
    // written back as box,__COUNT__,weight. Spaces aren't trimmed, so " weight" keeps its blank.
    const struct
    {
        std::optional<QString> text;
        QList<QString> list;
    } decoded[] = {{std::nullopt, {}},
                   {QString(), {}},
                   {"__COUNT__", {""}},
                   {"box,,weight", {"box", "", "weight"}},
                   {"box, weight", {"box", " weight"}},
                   {"total_excl_tax,__COUNT__", {"total_excl_tax", ""}}};
    for (const auto &c : decoded)
        EXPECT_EQ(decodeValueFieldCsv(c.text), c.list) << c.text.value_or("null").toStdString();
    // The marker keeps these two apart: without it, no measure and a single count would both be
    // stored as an empty text.
    EXPECT_EQ(encodeUiListToStoredCsv({}), "");
    EXPECT_EQ(encodeUiListToStoredCsv({""}), "__COUNT__");
    const QList<QString> list{"total_excl_tax", "", "lot.product.code"};
    EXPECT_EQ(encodeUiListToStoredCsv(list), "total_excl_tax,__COUNT__,lot.product.code");
    EXPECT_EQ(decodeValueFieldCsv(encodeUiListToStoredCsv(list)), list);
}

TEST(StatRecords, TheMeasureListPrefersFieldsWithEntries)
{
    StatWidget widget;
    widget.valueField = "box,__COUNT__";
    EXPECT_EQ(widget.valueFieldList(), (QList<QString>{"box", ""}));
    // A list that is set but empty gives way to the text in valueField, so emptying valueFields
    // alone doesn't clear the measures.
    widget.valueFields = QList<StatField>{};
    EXPECT_EQ(widget.valueFieldList(), (QList<QString>{"box", ""})) << "an empty list reads the text";
    // With entries in valueFields the text is ignored: box no longer appears. A field without a
    // path comes out as an empty entry, the same sign for the count.
    widget.valueFields = QList<StatField>{StatField{QString("weight"), "sum", std::nullopt, std::nullopt},
                                          StatField{std::nullopt, "sum", std::nullopt, std::nullopt}};
    EXPECT_EQ(widget.valueFieldList(), (QList<QString>{"weight", ""}));
}

TEST(StatRecords, QueryRecordsTravelWithSnakeCaseKeys)
{
    // Query keys are snake case, in the text form too, whereas a widget writes tableSlug and
    // groupBy.
    StatCustomQuery query;
    query.tableSlug = "sal_detail";
    const nlohmann::ordered_json written = encode(query);
    EXPECT_EQ(statKeysOf(written), (std::vector<std::string>{"table_slug", "group_by", "value_field",
                                                         "fields", "date_from", "date_to", "filters"}));
    EXPECT_TRUE(toString(query).startsWith("StatCustomQuery(table_slug: sal_detail, group_by: []"));
    // The raw query ends with limit and has neither group_by nor value_field, since its key list
    // is separate from that of the query above.
    StatRawQuery raw;
    raw.tableSlug = "stk_lot";
    raw.limit = 50;
    EXPECT_EQ(statKeysOf(encode(raw)), (std::vector<std::string>{"table_slug", "fields", "date_from",
                                                             "date_to", "filters", "limit"}));
    EXPECT_TRUE(toString(raw).endsWith("filters: null, limit: 50)")) << toString(raw).toStdString();
}

} // namespace
