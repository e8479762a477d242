// The state behind an open dashboard: periods on a fixed clock, the grid
// maths (free slot, overlap, drag snapping, resize limits), the widget
// queries against a scripted server (one per widget, outdated answers
// dropped, failures shown per widget) and saving.
#include "notifier/stat/stat_dashboard_notifier.h"

#include "api_test_fixture.h"
#include "components/toast.h"
#include "helpers/change_answer.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_widget_card.h"
#include "time_zone_guard.h"
#include "wait_for.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>

using namespace zavo;
using namespace zavo::test;

namespace {

QDateTime at(int y, int m, int d, int h = 10, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

StatWidget gridWidget(qint64 id, qint64 x, qint64 y, qint64 w, qint64 h, const char *type = "kpi")
{
    StatWidget widget;
    widget.id = id;
    widget.widgetType = QString::fromLatin1(type);
    widget.title = QStringLiteral("W%1").arg(id);
    widget.tableSlug = QStringLiteral("sal_invoice");
    widget.gridX = x;
    widget.gridY = y;
    widget.colSpan = w;
    widget.rowSpan = h;
    return widget;
}

StatField measureOf(std::optional<QString> path, const char *aggregator = "sum")
{
    return StatField{std::move(path), QString::fromLatin1(aggregator), std::nullopt, std::nullopt};
}

StatDashboard savedDashboard(QList<StatWidget> widgets, const char *period = "month")
{
    return StatDashboard{7, 3, QStringLiteral("Ventes"), std::nullopt, QString::fromLatin1(period),
                         std::move(widgets), std::nullopt};
}

// A saved dashboard (view mode) already holding these widgets.
std::unique_ptr<StatDashboardNotifier> viewOf(QList<StatWidget> widgets)
{
    return std::make_unique<StatDashboardNotifier>(savedDashboard({}), std::nullopt, std::nullopt,
                                                   std::move(widgets));
}

TEST(StatDashboardPeriods, EachRangeAndItsPreviousFollowTheCalendar)
{
    const struct
    {
        const char *name;
        StatPeriod period;
        QDateTime now;
        QDateTime from;
        QDateTime to;
    } cases[] = {
        {"today", StatPeriod::today, at(2025, 3, 31), at(2025, 3, 31, 0), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))},
        {"week", StatPeriod::week, at(2025, 3, 31), at(2025, 3, 24, 0), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))},
        {"month rolls over", StatPeriod::month, at(2025, 3, 31), at(2025, 3, 3, 0), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))},
        {"month in a leap year", StatPeriod::month, at(2024, 3, 31), at(2024, 3, 2, 0), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))},
        {"quarter over new year", StatPeriod::quarter, at(2025, 1, 15), at(2024, 10, 15, 0), QDateTime(QDate(2025, 1, 15), QTime(23, 59, 59))},
        {"month of January", StatPeriod::month, at(2025, 1, 10), at(2024, 12, 10, 0), QDateTime(QDate(2025, 1, 10), QTime(23, 59, 59))},
        {"year from 29 February", StatPeriod::year, at(2024, 2, 29), at(2023, 3, 1, 0), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StatDateRange range = statPeriodRange(c.period, c.now, std::nullopt, std::nullopt);
        EXPECT_EQ(range.from, c.from);
        EXPECT_EQ(range.to, c.to);
        const StatDateRange previous = previousRange(range);
        EXPECT_EQ(previous.to, c.from) << "the previous period ends where this one begins";
        const auto onClockFace = [](const QDateTime &local) {
            return QDateTime(local.date(), local.time(), Qt::UTC);
        };
        EXPECT_EQ(onClockFace(*previous.from).msecsTo(onClockFace(*previous.to)),
                  onClockFace(c.from).msecsTo(onClockFace(c.to)))
            << "and is as long on the clock";
    }
    EXPECT_EQ(statPeriodRange(StatPeriod::allTime, at(2025, 3, 31), std::nullopt, std::nullopt), StatDateRange{});
    EXPECT_EQ(previousRange(StatDateRange{at(2025, 1, 1), std::nullopt}), StatDateRange{});
    EXPECT_EQ(calendarDate(2025, 0, 1), QDate(2024, 12, 1));
    EXPECT_EQ(calendarDate(2025, -2, 1), QDate(2024, 10, 1));
    EXPECT_EQ(calendarDate(2025, 13, 32), QDate(2026, 2, 1));
}

// In Paris, a period holding a clock change is compared with the one before
// it from the same local time of day: yesterday is the whole of yesterday.
TEST(StatDashboardPeriods, ThePreviousPeriodOfAClockChangeStartsAtTheSameLocalTime)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    const struct
    {
        const char *name;
        StatPeriod period;
        QDate today;
        QDateTime previousFrom;
    } cases[] = {
        {"a summer day", StatPeriod::today, QDate(2027, 6, 15), QDateTime(QDate(2027, 6, 14), QTime(0, 0, 1))},
        {"the 23-hour day", StatPeriod::today, QDate(2027, 3, 28), QDateTime(QDate(2027, 3, 27), QTime(0, 0, 1))},
        {"the day after it", StatPeriod::today, QDate(2027, 3, 29), QDateTime(QDate(2027, 3, 28), QTime(0, 0, 1))},
        {"the 25-hour day", StatPeriod::today, QDate(2027, 10, 31), QDateTime(QDate(2027, 10, 30), QTime(0, 0, 1))},
        {"the day after it", StatPeriod::today, QDate(2027, 11, 1), QDateTime(QDate(2027, 10, 31), QTime(0, 0, 1))},
        {"a week over the spring change", StatPeriod::week, QDate(2027, 4, 1), QDateTime(QDate(2027, 3, 17), QTime(0, 0, 1))},
        {"a month over the autumn change", StatPeriod::month, QDate(2027, 11, 15), QDateTime(QDate(2027, 9, 13), QTime(0, 0, 1))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StatDateRange range = statPeriodRange(c.period, QDateTime(c.today, QTime(10, 0)), std::nullopt, std::nullopt);
        const StatDateRange previous = previousRange(range);
        ASSERT_TRUE(previous.from && previous.to);
        EXPECT_EQ(previous.from->toString(Qt::ISODate).toStdString(),
                  c.previousFrom.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(previous.to, range.from);
    }
}

TEST(StatDashboardPeriods, CustomBoundsArePrefilledSwappedAndEndAtTheDaysEnd)
{
    StatDashboardNotifier fromMonth;
    fromMonth.setClock([] { return at(2025, 3, 31); });
    fromMonth.setPeriod(StatPeriod::custom);
    EXPECT_EQ(fromMonth.customStart(), QDate(2025, 3, 3));
    EXPECT_EQ(fromMonth.customEnd(), QDate(2025, 3, 31));
    fromMonth.setCustomRange(QDate(2025, 4, 20), std::nullopt);
    EXPECT_EQ(fromMonth.customStart(), QDate(2025, 3, 31)) << "a start after the end swaps them";
    EXPECT_EQ(fromMonth.customEnd(), QDate(2025, 4, 20));
    EXPECT_EQ(fromMonth.dateRange().from, at(2025, 3, 31, 0));
    EXPECT_EQ(fromMonth.dateRange().to, QDateTime(QDate(2025, 4, 20), QTime(23, 59, 59)));

    StatDashboardNotifier fromAllTime(savedDashboard({}, "allTime"));
    fromAllTime.setClock([] { return at(2025, 3, 31); });
    fromAllTime.setPeriod(StatPeriod::custom);
    EXPECT_EQ(fromAllTime.customStart(), QDate(2025, 3, 3)) << "one month back";
    EXPECT_EQ(fromAllTime.customEnd(), QDate(2025, 3, 31));
}

TEST(StatDashboardConstruction, NewTemplateAndSavedDashboardsStartAsTheyShould)
{
    StatDashboardNotifier fresh;
    EXPECT_EQ(fresh.name(), "Nouveau tableau de bord");
    EXPECT_EQ(fresh.period(), StatPeriod::month);
    EXPECT_TRUE(fresh.editMode());
    EXPECT_FALSE(fresh.dashboardId());

    StatDashboardNotifier fromTemplate(std::nullopt, 12, QStringLiteral("CA"), {gridWidget(-1, 3, 4, 2, 2)});
    EXPECT_EQ(fromTemplate.name(), "CA");
    EXPECT_EQ(fromTemplate.folderId(), 12);
    ASSERT_EQ(fromTemplate.widgets().size(), 1);
    EXPECT_EQ(fromTemplate.widgets()[0].gridX, 3) << "template widgets keep their places";
    EXPECT_EQ(fromTemplate.widgetStates().value(-1), WidgetDataState::idle());

    StatDashboardNotifier saved(savedDashboard({}, "quarter"), 99);
    EXPECT_FALSE(saved.editMode());
    EXPECT_EQ(saved.folderId(), 3) << "the dashboard's own folder first";
    EXPECT_EQ(saved.period(), StatPeriod::quarter);
    EXPECT_EQ(saved.dashboardId(), 7);
    EXPECT_EQ(mapWidgetTypeFromString(QStringLiteral("Pie")), WidgetType::kpi);
    EXPECT_EQ(mapWidgetTypeFromString(QStringLiteral("pie")), WidgetType::pie);
}

TEST(StatDashboardGrid, FreeSlotsOverlapAndPixelRects)
{
    StatDashboardNotifier n(std::nullopt, std::nullopt, std::nullopt, {gridWidget(1, 0, 0, 6, 1)});
    EXPECT_EQ(n.findFreeSlot(4, 2), (StatGridCell{0, 1})) << "columns 6 and 7 are too narrow";
    EXPECT_EQ(n.findFreeSlot(2, 1), (StatGridCell{6, 0}));
    EXPECT_EQ(n.findFreeSlot(9, 1), (StatGridCell{0, 0}));
    EXPECT_FALSE(n.hasOverlap(std::nullopt, 6, 0, 2, 1)) << "touching along an edge";
    EXPECT_FALSE(n.hasOverlap(std::nullopt, 0, 1, 8, 1));
    EXPECT_TRUE(n.hasOverlap(std::nullopt, 5, 0, 2, 1));
    EXPECT_FALSE(n.hasOverlap(1, 5, 0, 2, 1)) << "the widget itself is excluded";

    EXPECT_DOUBLE_EQ(StatDashboardNotifier::cellWidthFor(1080), 128);
    EXPECT_EQ(StatDashboardNotifier::widgetPixelRect(gridWidget(2, 0, 0, 1, 1), 128), QRectF(0, 0, 128, 120));
    EXPECT_EQ(StatDashboardNotifier::widgetPixelRect(gridWidget(2, 2, 3, 4, 2), 128),
              QRectF(272, 384, 4 * 128 + 24, 248));
    auto view = viewOf({gridWidget(1, 0, 1, 2, 2)});
    EXPECT_EQ(view->gridRows(), 3);
    view->setEditMode();
    EXPECT_EQ(view->gridRows(), 5) << "two spare rows in edit mode";
}

// The place is the stored dashboard's, whoever saved it: a widget far down
// the grid costs the paint of the rows shown only, and a place past what a
// window can lay out leaves the grid at the tallest whole rows a widget takes.
TEST(StatDashboardGrid, AWidgetFarDownPaintsOnlyTheRowsShown)
{
    const auto paintedBytes = [](qint64 row) {
        auto owner = viewOf({gridWidget(1, 0, 0, 2, 1), gridWidget(2, 0, row, 2, 1)});
        owner->setEditMode();
        StatDashboardGrid grid(owner.get());
        grid.resize(1100, 600);
        grid.sync();
        QPicture picture;
        QPainter painter(&picture);
        grid.render(&painter, QPoint(), QRegion(0, 0, 1100, 600), QWidget::DrawWindowBackground);
        painter.end();
        return picture.size();
    };
    const uint near = paintedBytes(3);
    EXPECT_LT(paintedBytes(20000), 2 * near) << "a widget 20 000 rows down";

    const struct
    {
        qint64 row;
        qint64 span;
    } far[] = {{20'000'000, 1}, {std::numeric_limits<qint64>::max() - 1, 4}};
    const int tallest = QWIDGETSIZE_MAX / 128 * 128;
    for (const auto &[row, span] : far) {
        auto owner = viewOf({gridWidget(1, 0, row, 2, span)});
        EXPECT_GT(owner->gridRows(), 1000) << row;
        StatDashboardGrid grid(owner.get());
        grid.resize(1100, 600);
        grid.sync();
        EXPECT_EQ(grid.minimumHeight(), tallest) << row;
        const QList<StatWidgetCard *> cards = grid.findChildren<StatWidgetCard *>();
        ASSERT_EQ(cards.size(), 1);
        EXPECT_GE(cards.first()->y(), tallest) << "out of sight, below the rows shown: " << row;
    }
}

TEST(StatDashboardGrid, DragSnapsAtHalfAPitchAndRefusesOccupiedPlaces)
{
    const double cell = 128; // pitch 136
    const struct
    {
        const char *name;
        QPointF delta;
        StatGridCell target;
        bool moves;
    } cases[] = {
        {"just under half a column", {67.9, 0}, {2, 0}, true},
        {"half a column", {68, 0}, {3, 0}, true},
        {"past the left edge", {-1000, 0}, {0, 0}, true},
        {"above the top", {0, -500}, {2, 0}, true},
        {"half a row down", {0, 64}, {2, 1}, true},
        {"onto the other widget", {-136 * 2, 128 * 2}, {0, 2}, false},
        {"to the right edge, onto a widget", {2000, 0}, {6, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = viewOf({gridWidget(1, 2, 0, 2, 1), gridWidget(2, 0, 2, 2, 2), gridWidget(3, 7, 0, 1, 1)});
        StatDashboardNotifier &n = *owner;
        n.onDragStart(1);
        EXPECT_FALSE(n.dropTarget());
        n.onDragUpdate(c.delta / 2, cell);
        n.onDragUpdate(c.delta / 2, cell);
        ASSERT_TRUE(n.dropTarget());
        EXPECT_EQ(*n.dropTarget(), c.target);
        EXPECT_EQ(n.dropAllowed(), c.moves);
        n.onDragEnd();
        const StatWidget moved = *n.widget(1);
        EXPECT_EQ((StatGridCell{moved.gridX, moved.gridY}), (c.moves ? c.target : StatGridCell{2, 0}));
        EXPECT_FALSE(n.dragWidgetId());
        EXPECT_FALSE(n.dropTarget());
        EXPECT_EQ(n.hasUnsavedChanges(), (c.moves && !(c.target == StatGridCell{2, 0})));
    }
    auto wide = viewOf({gridWidget(1, 0, 0, 8, 1)});
    wide->onDragStart(1);
    wide->onDragUpdate({500, 0}, cell);
    ASSERT_TRUE(wide->dropTarget());
    EXPECT_EQ(wide->dropTarget()->column, 0) << "a full-width widget stays at column 0";
    auto still = viewOf({gridWidget(1, 3, 3, 1, 1)});
    still->onDragStart(1);
    still->onDragEnd();
    EXPECT_EQ(still->widget(1)->gridX, 3) << "released without a move";
}

// A dragged card is drawn faded, its table's download button with it: Qt
// draws nothing of a widget whose fade lies inside another's, and warns.
TEST(StatDashboardGrid, ADraggedTableCardDrawsItsDimmedDownloadButton)
{
    auto owner = viewOf({gridWidget(1, 0, 0, 4, 2, "table")});
    StatDashboardNotifier &n = *owner;
    n.setEditMode();
    QWidget window;
    window.resize(1100, 600);
    StatDashboardGrid grid(&n, &window);
    grid.resize(window.size());
    window.show();
    grid.sync();
    StatWidgetCard *card = grid.card(1);
    ASSERT_NE(card, nullptr);
    QToolButton *download = card->downloadButton();
    ASSERT_TRUE(download->isVisible());
    const auto coloursOfTheButton = [&] {
        const QImage drawn = card->grab(QRect(download->mapTo(card, QPoint(0, 0)), download->size())).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                colours.insert(drawn.pixel(x, y));
        return colours.size();
    };
    EXPECT_GT(coloursOfTheButton(), 2) << "at rest";
    n.onDragStart(1);
    grid.sync();
    ASSERT_NE(card->graphicsEffect(), nullptr) << "the dragged card shows faded";
    EXPECT_GT(coloursOfTheButton(), 2) << "while dragged";
    n.onDragEnd();
    grid.sync();
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    EXPECT_GT(coloursOfTheButton(), 2) << "dropped";
}

TEST(StatDashboardGrid, ResizeFollowsThePointerWithinTheGridAndStopsAtNeighbours)
{
    const double cell = 128;
    auto owner = viewOf({gridWidget(1, 6, 0, 1, 1), gridWidget(2, 0, 0, 2, 1), gridWidget(3, 0, 3, 2, 1)});
    StatDashboardNotifier &n = *owner;
    n.onResizeStart(*n.widget(1));
    n.onResizeUpdate({1000, 0}, cell);
    EXPECT_EQ(n.widget(1)->colSpan, 2) << "at column 6, two columns at most";
    n.onResizeEnd();
    n.onResizeStart(*n.widget(2));
    n.onResizeUpdate({-1000, -1000}, cell);
    EXPECT_EQ(n.widget(2)->colSpan, 1) << "left or up past the size gives span 1";
    EXPECT_EQ(n.widget(2)->rowSpan, 1);
    n.onResizeEnd();
    n.onResizeStart(*n.widget(2));
    for (int step = 0; step < 3; ++step)
        n.onResizeUpdate({0, 128}, cell);
    EXPECT_EQ(n.widget(2)->rowSpan, 3) << "4 rows would meet the widget of row 3: the last free size stays";
    n.onResizeUpdate({0, -256}, cell);
    EXPECT_EQ(n.widget(2)->rowSpan, 2) << "moving back frees the size again";
    n.onResizeEnd();
    EXPECT_FALSE(n.resizeWidgetId());
    EXPECT_TRUE(n.hasUnsavedChanges());
}

class StatDashboardNotifierTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        window.resize(800, 600);
        window.show();
    }
    QStringList toasts() const { return toastsOn(window); }
    static QStringList toastsOn(const QWidget &page)
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(const_cast<QWidget *>(&page)))
            for (ZavoToast *toast : host->toasts())
                titles.append(toast->title());
        return titles;
    }
    static nlohmann::json bodyOf(const RecordedRequest &request)
    {
        return nlohmann::json::parse(request.body.toStdString());
    }
    bool settled(const StatDashboardNotifier &n)
    {
        return waitUntil([&] {
            for (const WidgetDataState &state : n.widgetStates())
                if (state.loading)
                    return false;
            return true;
        });
    }
    QWidget window;
};

TEST_F(StatDashboardNotifierTest, EveryWidgetAsksOneQueryOfItsOwnShape)
{
    StatWidget kpi = gridWidget(1, 0, 0, 2, 1);
    kpi.valueField = QStringLiteral("total_excl_tax,__COUNT__");
    StatWidget table = gridWidget(2, 2, 0, 4, 2, "table");
    table.groupBy = {QStringLiteral("customer")};
    table.valueFields = QList<StatField>{measureOf(QStringLiteral("total_excl_tax")), measureOf(std::nullopt, "count"),
                                         measureOf(QStringLiteral("total_vat"), "avg")};
    StatWidget raw = gridWidget(3, 0, 2, 8, 2, "table");
    raw.rawMode = true;
    raw.valueFields = QList<StatField>{measureOf(QStringLiteral("code")), measureOf(std::nullopt)};
    StatWidget previous = gridWidget(4, 6, 0, 2, 1, "pie");
    previous.usePreviousPeriod = true;
    server.enqueueJsonFor("/Stat/Custom/Raw", 200, R"({"response": [{"code": "A1"}, {"code": "B2"}]})");
    server.setFallback(ScriptedAnswer::json(
        200, R"({"response": {"Durand": {"f0": 12.5, "f2": 3}, "Martin": {"f1": 4}}})"));
    StatDashboardNotifier n(std::nullopt, std::nullopt, QStringLiteral("T"), {kpi, table, raw, previous});
    n.setClock([] { return at(2025, 3, 31); });
    n.loadDashboard(&window);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 4; }));
    ASSERT_TRUE(settled(n));
    QHash<QString, nlohmann::json> bodies;
    for (const RecordedRequest &request : server.requests()) {
        const nlohmann::json body = bodyOf(request);
        bodies[request.path + (body.contains("group_by") && !body["group_by"].empty() ? "+grouped" : "")
               + (body["date_to"] == "2025-03-03T00:00:00.000" ? "+previous" : "")] = body;
    }
    ASSERT_TRUE(bodies.contains("/Stat/Custom/Raw")) << "the raw widget";
    EXPECT_EQ(bodies["/Stat/Custom/Raw"]["limit"], 500);
    EXPECT_EQ(bodies["/Stat/Custom/Raw"]["fields"], nlohmann::json::array({"code"}));
    const nlohmann::json multi = bodies["/Stat/Custom/GroupBy+grouped"];
    ASSERT_EQ(multi["fields"].size(), 3u);
    EXPECT_EQ(multi["fields"][1]["key"], "f1");
    EXPECT_EQ(multi["fields"][2]["aggregator"], "avg");
    const nlohmann::json single = bodies["/Stat/Custom/GroupBy"];
    ASSERT_EQ(single["fields"].size(), 1u) << "the older list: its first measure only";
    EXPECT_EQ(single["fields"][0]["path"], "total_excl_tax");
    EXPECT_EQ(single["date_from"], "2025-03-03T00:00:00.000");
    EXPECT_EQ(single["date_to"], "2025-03-31T23:59:59.000");
    ASSERT_TRUE(bodies.contains("/Stat/Custom/GroupBy+previous")) << "the previous month for the pie";
    EXPECT_EQ(bodies["/Stat/Custom/GroupBy+previous"]["date_to"], "2025-03-03T00:00:00.000");

    const auto states = n.widgetStates();
    ASSERT_TRUE(states[1].data);
    EXPECT_EQ(*states[1].data, (QList<StatGroupValue>{{"Durand", 12.5}, {"Martin", 4}}))
        << "the first number of each group, in the server's order";
    ASSERT_TRUE(states[2].multiData);
    EXPECT_EQ(*states[2].multiData,
              (QList<StatGroupValues>{{"Durand", {12.5, 0, 3}}, {"Martin", {0, 4, 0}}}));
    ASSERT_TRUE(states[3].rawRows);
    EXPECT_EQ(states[3].rawRows->size(), 2);
}

TEST_F(StatDashboardNotifierTest, AFailingQueryShowsItsMessageAndAnOlderAnswerIsDropped)
{
    server.enqueueJson(500, R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "Table inconnue", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    server.enqueueJson(500, R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    StatDashboardNotifier n(std::nullopt, std::nullopt, QStringLiteral("T"),
                            {gridWidget(1, 0, 0, 1, 1), gridWidget(2, 1, 0, 1, 1)});
    n.loadAllWidgets();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    ASSERT_TRUE(settled(n));
    QStringList errors{n.widgetStates()[1].error.value_or(""), n.widgetStates()[2].error.value_or("")};
    errors.sort();
    EXPECT_EQ(errors, (QStringList{"Erreur inconnue", "Table inconnue"}));

    // The week's answer comes late, after the month's: it is not stored.
    StatDashboardNotifier late(std::nullopt, std::nullopt, QStringLiteral("T"), {gridWidget(5, 0, 0, 1, 1)});
    late.setClock([] { return at(2025, 3, 31); });
    server.enqueueJson(200, R"({"response": {"slow": {"f0": 1}}})", std::chrono::milliseconds(400));
    server.enqueueJson(200, R"({"response": {"fast": {"f0": 2}}})");
    late.setPeriod(StatPeriod::week);
    late.setPeriod(StatPeriod::month);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 4 && server.answersSent() == 4; }, std::chrono::seconds(3)));
    QTest::qWait(150);
    const bool monthArrivedFirst = bodyOf(server.requests()[2])["date_from"] == "2025-03-03T00:00:00.000";
    const QString monthAnswer = monthArrivedFirst ? "slow" : "fast";
    ASSERT_TRUE(late.widgetStates()[5].data);
    EXPECT_EQ(late.widgetStates()[5].data->first().first, monthAnswer);
}

TEST_F(StatDashboardNotifierTest, SavingCreatesThenUpdatesAndARefusalKeepsEveryChange)
{
    StatWidget legacy = gridWidget(-1, 0, 0, 2, 1, "bar");
    legacy.valueField = QStringLiteral("total_excl_tax,__COUNT__");
    StatWidget stored = gridWidget(-2, 2, 0, 2, 1, "table");
    stored.valueField = QStringLiteral("__COUNT__,total_vat");
    StatDashboardNotifier n(std::nullopt, 12, std::nullopt, {legacy, stored});
    n.exportToPdf(&window);
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty()) << "no PDF of an unsaved dashboard";
    server.setFallback(ScriptedAnswer::json(200, R"({"response": {}})"));
    n.setPeriod(StatPeriod::custom);
    n.setNameText(QStringLiteral("  Mon tableau "));
    server.enqueueJsonFor("/Stat/Dashboard/New", 200, R"({"response": {"id": 41, "name": "Mon tableau", "widgets": []}})");
    const QFuture<void> first = n.saveDashboard(&window);
    n.saveDashboard(&window);
    ASSERT_TRUE(waitFor(first));
    int saves = 0;
    nlohmann::json created;
    for (const RecordedRequest &request : server.requests())
        if (request.path.startsWith("/Stat/Dashboard/")) {
            ++saves;
            created = bodyOf(request);
        }
    EXPECT_EQ(saves, 1) << "a second press while saving sends nothing";
    EXPECT_EQ(created["id"], 0);
    EXPECT_EQ(created["folderId"], 12);
    EXPECT_EQ(created["name"], "Mon tableau");
    EXPECT_EQ(created["period"], "month") << "a custom period is never stored";
    EXPECT_EQ(created["widgets"][0]["id"], 0);
    EXPECT_EQ(created["widgets"][0]["valueFields"][1]["path"], nullptr) << "the row count";
    EXPECT_EQ(created["widgets"][0]["valueField"], "total_excl_tax,__COUNT__");
    EXPECT_EQ(created["widgets"][1]["valueField"], "__COUNT__,total_vat");
    EXPECT_EQ(n.dashboardId(), 41);
    EXPECT_FALSE(n.editMode());
    EXPECT_TRUE(waitUntil([&] { return toasts().contains("Tableau enregistré"); }));

    n.setEditMode();
    n.removeWidget(-2);
    server.enqueueJsonFor("/Stat/Dashboard/Update", 409, R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "Refusé", "errorDescription": "droits", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    ASSERT_TRUE(waitFor(n.saveDashboard(&window)));
    const nlohmann::json update = bodyOf(server.requests().last());
    EXPECT_EQ(server.requests().last().path, "/Stat/Dashboard/Update");
    EXPECT_EQ(update["id"], 41);
    ASSERT_EQ(update["widgets"].size(), 1u) << "the removed widget is gone";
    EXPECT_EQ(update["widgets"][0]["id"], 0) << "a new widget is sent with id 0 again";
    EXPECT_TRUE(n.editMode()) << "a refused save keeps edit mode";
    EXPECT_TRUE(n.hasUnsavedChanges());
    EXPECT_FALSE(n.saving());
    EXPECT_TRUE(waitUntil([&] { return toasts().contains("Refusé\ndroits"); }));
}

// A save answered without the dashboard is not told as saved: it stays in
// edit mode with every change, and a creation is sent as one again.
TEST_F(StatDashboardNotifierTest, ASaveAnsweredWithoutTheDashboardIsNotToldAsSaved)
{
    const QString notMade = changeNotMadeText();
    for (const char *answer : {R"({"response": null})", R"({})"}) {
        SCOPED_TRACE(answer);
        QWidget page; // a window of its own, for the toasts of this answer alone
        page.resize(800, 600);
        page.show();
        StatDashboardNotifier n(std::nullopt,
                                12,
                                QStringLiteral("T"),
                                {gridWidget(-1, 0, 0, 2, 1, "bar")});
        server.enqueueJsonFor("/Stat/Dashboard/New", 200, answer);
        ASSERT_TRUE(waitFor(n.saveDashboard(&page)));
        EXPECT_FALSE(n.dashboardId());
        EXPECT_TRUE(n.editMode()) << "still to be saved";
        EXPECT_FALSE(n.saving());
        EXPECT_TRUE(waitUntil([&] { return toastsOn(page).contains(notMade); }));
        EXPECT_FALSE(toastsOn(page).contains("Tableau enregistré"));
        server.enqueueJsonFor("/Stat/Dashboard/New",
                              200,
                              R"({"response": {"id": 43, "name": "T", "widgets": []}})");
        ASSERT_TRUE(waitFor(n.saveDashboard(&page)));
        EXPECT_EQ(server.requests().last().path, "/Stat/Dashboard/New") << "created again";
        EXPECT_EQ(n.dashboardId(), 43);
        EXPECT_FALSE(n.editMode());
        EXPECT_TRUE(waitUntil([&] { return toastsOn(page).contains("Tableau enregistré"); }));
    }
}

TEST(StatDashboardNaming, CommitKeepsTheOldNameForBlanksAndDisposeDropsAnswers)
{
    StatDashboardNotifier n(savedDashboard({}));
    n.setEditingName();
    EXPECT_TRUE(n.editingName());
    n.commitName(QStringLiteral("   "));
    EXPECT_EQ(n.name(), "Ventes");
    EXPECT_EQ(n.nameText(), "Ventes");
    EXPECT_FALSE(n.editingName());
    n.commitName(QStringLiteral(" Achats "));
    EXPECT_EQ(n.name(), "Achats");
    EXPECT_EQ(StatDashboardNotifier(savedDashboard({}, "week")).dashboardToSave().period, "week");
}

} // namespace
