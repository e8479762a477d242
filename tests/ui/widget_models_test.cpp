// The widget builder's definition rules: a new widget, an edited one read
// back, the raw switch both ways, the measure rule through joins, the
// preview query, the pills and the widget handed to the dashboard.
#include "pages/stat/stat_dashboards/widget_models.h"
#include "translations/zavo_stat_labels.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// Checks the defaults of a new widget, then the two places where a KPI departs from them: it has
// no grouping and takes a smaller tile, 2 by 1 instead of 4 by 2.
TEST(WidgetModels, ANewWidgetIsABarCountingOrdersByTheFirstDimension)
{
    const WidgetBuilderState state = WidgetBuilderState::forNew();
    EXPECT_EQ(state.type, WidgetType::bar);
    EXPECT_EQ(state.source, "sal_header");
    EXPECT_EQ(state.groupBy, QStringList{"header"});
    ASSERT_EQ(state.measures.size(), 1);
    EXPECT_EQ(state.measures[0].path, "");
    // The first argument is the stored widget being edited, none here; the second is the id to use
    // in that case.
    const StatWidget widget = state.toWidget(std::nullopt, -42);
    EXPECT_EQ(widget.id, -42);
    EXPECT_EQ(widget.dashboardId, 0);
    EXPECT_EQ(widget.title, "Barres — " + statSourceLabel("sal_header"));
    // The row count is written in two ways: as "__COUNT__" in the valueField string, and as an
    // entry without a path in valueFields. In the state it is a measure whose path is empty.
    EXPECT_EQ(widget.valueField, "__COUNT__");
    ASSERT_TRUE(widget.valueFields);
    ASSERT_EQ(widget.valueFields->size(), 1);
    EXPECT_FALSE(widget.valueFields->at(0).path);
    EXPECT_EQ(widget.valueFields->at(0).aggregator, "sum");
    EXPECT_EQ((QList<qint64>{widget.gridX, widget.gridY, widget.colSpan, widget.rowSpan}), (QList<qint64>{0, 0, 4, 2}));

    WidgetBuilderState kpi = state;
    kpi.type = WidgetType::kpi;
    // A typed title is trimmed and kept; the generated one, made of the type and the source, is
    // used above because no title was typed.
    kpi.title = "  CA  ";
    const StatWidget figure = kpi.toWidget(std::nullopt, -1);
    EXPECT_TRUE(figure.groupBy.isEmpty()) << "a KPI never groups";
    EXPECT_EQ(figure.valueField, "") << "a KPI counting rows stores an empty list";
    EXPECT_EQ(figure.title, "CA");
    EXPECT_EQ(figure.colSpan, 2);
    EXPECT_EQ(figure.rowSpan, 1);
}

TEST(WidgetModels, TheRawSwitchCarriesFieldsBothWays)
{
    WidgetBuilderState state = WidgetBuilderState::forNew();
    // Each measure is a path, an aggregator and a label. Going raw puts the grouping first, then
    // the measures' paths, and drops the row count because it has no path: three measures and one
    // grouping give three raw fields.
    state.measures = {{"total_excl_tax", "avg", "Moyenne"}, {"", "sum", ""}, {"margin_gross_amount", "max", ""}};
    state.setRawMode(true);
    EXPECT_EQ(state.type, WidgetType::table);
    EXPECT_EQ(state.rawFields, (QStringList{"header", "total_excl_tax", "margin_gross_amount"}));
    // Going back sorts the fields by kind: "header" is a dimension and returns to the grouping,
    // the two amounts become measures. They come back summed and unlabelled, so "avg" and
    // "Moyenne" are lost, and so is the row count.
    state.setRawMode(false);
    EXPECT_EQ(state.groupBy, QStringList{"header"});
    ASSERT_EQ(state.measures.size(), 2);
    EXPECT_EQ(state.measures[0], (WidgetMeasureConfig{"total_excl_tax", "sum", ""})) << "other aggregators are lost";

    state.setRawMode(true);
    const StatWidget raw = state.toWidget(std::nullopt, -1);
    EXPECT_TRUE(raw.groupBy.isEmpty());
    EXPECT_FALSE(raw.normalize);
    EXPECT_EQ(raw.usePreviousPeriod, false);
    EXPECT_EQ(raw.valueField, "");
    EXPECT_TRUE(state.isValid());
    state.rawFields.clear();
    EXPECT_FALSE(state.isValid());
}

// The part after the last dot is the column, and the parts before it are joins followed from the
// source table. An empty column is the row count and passes as a measure, even behind a join
// ("lot."). An unknown join does not rule a field out either: "xyz.total_excl_tax" still passes.
TEST(WidgetModels, MeasureFieldsAreJudgedOnTheTableTheirJoinsReach)
{
    const struct
    {
        const char *source;
        const char *path;
        bool measure;
    } cases[] = {
        {"sal_header", "", true},
        {"sal_header", "total_excl_tax", true},
        {"sal_header", "customer_code", false},
        {"arr_header", "delivery_date", true},
        {"sal_detail", "header.total_excl_tax", true},
        {"sal_detail", "lot.product.code", false},
        {"sal_detail", "lot.", true},
        {"sal_header", "xyz.total_excl_tax", true},
        {"sal_detail", "warehouse.code", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stat_fields::isMeasureField(c.source, c.path), c.measure) << c.source << " " << c.path;
    EXPECT_EQ(stat_fields::fieldLabel("lot.product.code", false),
              "lot › product › " + statDimensionLabel("code"));
    EXPECT_EQ(stat_fields::aggregatorLabel("avg"), "Moyenne");
}

TEST(WidgetModels, AnEditedWidgetIsReadBackAndKeepsItsPlace)
{
    StatWidget stored;
    stored.id = 9;
    stored.dashboardId = 3;
    stored.widgetType = "table";
    stored.tableSlug = "unknown_table";
    // Only the string form is filled in, so the measures have to be read from the comma-separated
    // list: the row count first, then total_vat.
    stored.valueField = "__COUNT__,total_vat";
    stored.filters = QList<StatFilter>{{"customer", "not_in", {"A"}}};
    stored.gridX = 4;
    stored.gridY = 2;
    stored.colSpan = 3;
    stored.rowSpan = 2;
    WidgetBuilderState state = WidgetBuilderState::forWidget(stored);
    EXPECT_EQ(state.source, "sal_header") << "an unknown table falls back";
    ASSERT_EQ(state.measures.size(), 2);
    EXPECT_EQ(state.measures[1].path, "total_vat");
    EXPECT_FALSE(state.measure);
    state.filters.append({"order_status", "in", {}});
    // With a stored widget given, its id 9 and its place win over the -1 and the default tile
    // size.
    const StatWidget edited = state.toWidget(stored, -1);
    EXPECT_EQ(edited.id, 9);
    EXPECT_EQ((QList<qint64>{edited.gridX, edited.gridY, edited.colSpan, edited.rowSpan}), (QList<qint64>{4, 2, 3, 2}));
    ASSERT_TRUE(edited.filters);
    EXPECT_EQ(edited.filters->size(), 1) << "a filter row without values is not stored";
    EXPECT_EQ(state.summaryPills().last(), "1 filtre");
    // Filters and groupings name columns of the old table, so a new source clears the filters and
    // starts again from that table's first dimension.
    state.changeSource("sal_invoice");
    EXPECT_TRUE(state.filters.isEmpty());
    EXPECT_EQ(state.groupBy, QStringList{"invoice_type"});
}

TEST(WidgetModels, EachSummaryPillIsTintedInItsRolesColour)
{
    using Tone = WidgetBuilderState::PillTone;
    // Pairs each pill's text with its tone, so that one comparison covers both.
    const auto tones = [](const WidgetBuilderState &state) {
        QList<std::pair<QString, Tone>> pills;
        for (const auto &pill : state.summaryPillList())
            pills.append({pill.text, pill.tone});
        return pills;
    };
    WidgetBuilderState grouped = WidgetBuilderState::forNew();
    grouped.filters.append({"order_status", "in", {"C"}});
    grouped.filters.append({"invoiced", "in", {"true"}});
    const auto groupedPills = tones(grouped);
    // Type, source, grouping, measure and filters make five. The two filter rows share a single
    // pill that gives their number.
    ASSERT_EQ(groupedPills.size(), 5);
    EXPECT_EQ(groupedPills[0].second, Tone::primary) << "the type";
    EXPECT_EQ(groupedPills[1], std::make_pair(statSourceLabel("sal_header"), Tone::secondary));
    EXPECT_EQ(groupedPills[2].second, Tone::secondary) << "the grouping";
    EXPECT_EQ(groupedPills[3].second, Tone::primary) << "the measure";
    EXPECT_EQ(groupedPills[4], std::make_pair(QStringLiteral("2 filtres"), Tone::secondary));

    WidgetBuilderState raw = WidgetBuilderState::forNew();
    raw.setRawMode(true);
    const auto rawPills = tones(raw);
    // Raw mode keeps the type and the source, says there is no grouping and lists the fields.
    // Without a filter there is no fifth pill.
    ASSERT_EQ(rawPills.size(), 4);
    EXPECT_EQ(rawPills[2], std::make_pair(QStringLiteral("Sans regroupement"), Tone::secondary));
    EXPECT_EQ(rawPills[3].second, Tone::primary) << "the raw fields";
}

TEST(WidgetModels, ThePreviewAsksTheDefinitionOnTheRightPeriod)
{
    WidgetBuilderState state = WidgetBuilderState::forNew();
    state.measures.append({"total_excl_tax", "avg", "Moy"});
    const StatDateRange month{QDateTime(QDate(2025, 3, 3), QTime(0, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))};
    StatCustomQuery query = state.previewGroupBy(month);
    ASSERT_EQ(query.fields.size(), 2);
    // Keys follow the position of the measures, f0 then f1; the preview's answers are read back by
    // these same keys.
    EXPECT_EQ(query.fields[1].key, "f1");
    EXPECT_EQ(query.fields[1].name, "Moy");
    EXPECT_EQ(query.dateFrom->toIso8601String(), "2025-03-03T00:00:00.000");
    state.usePreviousPeriod = true;
    query = state.previewGroupBy(month);
    // The previous period ends where the chosen one begins, so its end is the chosen start, 3
    // March at midnight.
    EXPECT_EQ(query.dateTo->toIso8601String(), "2025-03-03T00:00:00.000");
    EXPECT_FALSE(state.previewGroupBy(StatDateRange{month.from, std::nullopt}).dateTo) << "no end: no shift";
    state.type = WidgetType::kpi;
    EXPECT_TRUE(state.previewGroupBy(month).groupBy.isEmpty());
    // A preview is either grouped or raw: outside raw mode previewRaw() gives nothing, so callers
    // must test the result before using it.
    EXPECT_FALSE(state.previewRaw(month)) << "no raw query without raw fields";
    state.setRawMode(true);
    ASSERT_TRUE(state.previewRaw(month));
    EXPECT_EQ(state.previewRaw(month)->limit, 50);
}

} // namespace
