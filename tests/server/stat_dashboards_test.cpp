// Dashboard folders and dashboards as the dashboards home and the dashboard
// page store them: two levels of folders, folders refused for deletion while
// they hold anything, and saves that replace the whole widget set.
#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

// Drives the dashboard and folder routes through the request helpers of SalesTest, with JSON
// bodies put together by the two helpers here. Tests use ok() where the answer's content matters
// and send() where a refusal's status does. One test reads the demo data by its fixed folder ids;
// the others create what they need and carry the returned ids from request to request, so their
// steps depend on order. The last test sends a valid dashboard with one member spoiled at a time,
// then a fully filled one that must be accepted.
class StatDashboardsTest : public SalesTest
{
protected:
    // The dashboardId of 0 is a placeholder: a saved widget is expected to carry its dashboard's
    // real id. The optional members are sent as explicit nulls, so a test can overwrite one
    // without changing the rest of the shape.
    json widget(long long id, const std::string &title)
    {
        return {{"id", id},
                {"dashboardId", 0},
                {"widgetType", "kpi"},
                {"title", title},
                {"tableSlug", "sal_invoice"},
                {"groupBy", json::array()},
                {"rawMode", false},
                {"valueField", nullptr},
                {"valueFields", nullptr},
                {"normalize", nullptr},
                {"usePreviousPeriod", nullptr},
                {"filters", nullptr},
                {"gridX", 0},
                {"gridY", 0},
                {"colSpan", 2},
                {"rowSpan", 2}};
    }
    // A null parent makes a top-level folder. The id sent is 0 and the stored one comes back in
    // the answer, which callers need for sub-folders, renames and deletes.
    json folder(const std::string &name, const json &parent = nullptr)
    {
        return ok("POST", "/Stat/Dashboard/Folder/New",
                  {{"id", 0}, {"name", name}, {"parentId", parent}, {"createDate", nullptr}});
    }
};

TEST_F(StatDashboardsTest, TheDemoFolderHoldsASubFolderAndDashboardsWithWidgets)
{
    const json folders = ok("GET", "/Stat/Dashboard/Folder/List");
    ASSERT_GE(folders.size(), 2u);
    // Without a folder every dashboard comes, each with its widgets.
    const json all = ok("GET", "/Stat/Dashboard/List");
    // Three here against two under folder 1 below means at least one demo dashboard lies outside
    // that folder.
    ASSERT_GE(all.size(), 3u);
    for (const json &dashboard : all)
        EXPECT_TRUE(dashboard["widgets"].is_array());
    // A folder lists its own dashboards and those of its sub-folders.
    const json inFolder = ok("GET", "/Stat/Dashboard/List", nullptr, {{"folder_id", "1"}});
    // An assertion rather than an expectation, because indexing a const json array past its end is
    // undefined behaviour.
    ASSERT_EQ(inFolder.size(), 2u) << inFolder.dump();
    EXPECT_EQ(inFolder[0]["folderId"], 1);
    EXPECT_EQ(inFolder[0]["widgets"].size(), 2u);
    EXPECT_EQ(inFolder[1]["folderId"], 2);
    // Folder 1's two are therefore one of its own, listed first, and this one from sub-folder 2.
    EXPECT_EQ(ok("GET", "/Stat/Dashboard/List", nullptr, {{"folder_id", "2"}}).size(), 1u);
}

TEST_F(StatDashboardsTest, FoldersNestTwoLevelsAndAreDeletedOnlyEmpty)
{
    const json top = folder("Achats");
    EXPECT_TRUE(top["parentId"].is_null());
    EXPECT_GT(top["id"].get<long long>(), 0);
    const json sub = folder("Fournisseurs", top["id"]);
    EXPECT_EQ(sub["parentId"], top["id"]);
    // The parent is itself a sub-folder, so this would be a third level.
    const Answer third = send("POST", "/Stat/Dashboard/Folder/New",
                              {{"id", 0}, {"name", "Trop profond"}, {"parentId", sub["id"]}});
    EXPECT_EQ(third.status, 400);

    // The body is the bare id, not an object. The folder holds no dashboard, so its sub-folder
    // alone is enough to refuse the deletion.
    const Answer full = send("POST", "/Stat/Dashboard/Folder/Delete", top["id"]);
    EXPECT_EQ(full.status, 409);
    EXPECT_EQ(full.cause(), "STAT_FOLDER_NOT_EMPTY");
    EXPECT_EQ(ok("POST", "/Stat/Dashboard/Folder/Rename", {{"id", sub["id"]}, {"newName", "Achats fournisseurs"}}),
              true);
    // A name made of blanks only counts as no name.
    EXPECT_EQ(send("POST", "/Stat/Dashboard/Folder/Rename", {{"id", sub["id"]}, {"newName", "  "}}).status, 400);
    // The sub-folder has to go first; the same request for its parent, refused above, then
    // succeeds.
    EXPECT_EQ(ok("POST", "/Stat/Dashboard/Folder/Delete", sub["id"]), true);
    EXPECT_EQ(ok("POST", "/Stat/Dashboard/Folder/Delete", top["id"]), true);
    EXPECT_EQ(send("POST", "/Stat/Dashboard/Folder/Delete", top["id"]).status, 404);
}

TEST_F(StatDashboardsTest, ASaveReplacesNameFolderPeriodAndTheWholeWidgetSet)
{
    const json target = folder("Suivi");
    // Neither 0 nor -2 is a stored widget id: both mark new widgets, and the save must give them
    // distinct ids of its own.
    json dashboard{{"id", 0},
                   {"folderId", nullptr},
                   {"name", "Essai"},
                   {"description", nullptr},
                   {"period", "month"},
                   {"widgets", {widget(0, "Un"), widget(-2, "Deux")}},
                   {"createDate", nullptr}};
    const json created = ok("POST", "/Stat/Dashboard/New", dashboard);
    const long long id = created["id"].get<long long>();
    ASSERT_GT(id, 0);
    ASSERT_EQ(created["widgets"].size(), 2u);
    const long long kept = created["widgets"][0]["id"].get<long long>();
    EXPECT_GT(kept, 0);
    EXPECT_NE(created["widgets"][1]["id"], created["widgets"][0]["id"]);
    EXPECT_EQ(created["widgets"][0]["dashboardId"], id);

    // Starting from the answer keeps the stored ids, so the update addresses this dashboard and
    // its first widget.
    json change = created;
    change["name"] = "Essai renommé";
    change["folderId"] = target["id"];
    change["period"] = "year";
    // "Un" goes back with its stored id, "Trois" is new and "Deux" is left out. The count stays at
    // two, so the id and title checks below are what show the replacement.
    change["widgets"] = {created["widgets"][0], widget(0, "Trois")};
    const json updated = ok("POST", "/Stat/Dashboard/Update", change);
    EXPECT_EQ(updated["name"], "Essai renommé");
    EXPECT_EQ(updated["folderId"], target["id"]);
    EXPECT_EQ(updated["period"], "year");
    ASSERT_EQ(updated["widgets"].size(), 2u) << "the widget left out is gone";
    EXPECT_EQ(updated["widgets"][0]["id"], kept);
    EXPECT_EQ(updated["widgets"][1]["title"], "Trois");
    // Compares the whole document, so the update's answer must match what a later read gives,
    // widget ids included.
    EXPECT_EQ(ok("GET", "/Stat/Dashboard/GetById", nullptr, {{"id", std::to_string(id)}}), updated);

    // Differs from the accepted update in one widget's table alone, so the refusal can only come
    // from that.
    json unknownSource = change;
    unknownSource["widgets"][0]["tableSlug"] = "usr_password";
    EXPECT_EQ(send("POST", "/Stat/Dashboard/Update", unknownSource).status, 400);

    // Unlike a folder's deletion, the id travels in the query and the body is null.
    EXPECT_EQ(ok("POST", "/Stat/Dashboard/Delete", nullptr, {{"id", std::to_string(id)}}), true);
    EXPECT_EQ(send("GET", "/Stat/Dashboard/GetById", nullptr, {{"id", std::to_string(id)}}).status, 404);
}

// Every reader decodes a dashboard's widgets whole, and each list carries
// every dashboard's: one member of another type is refused at the save, where
// it would make the dashboards of the folder unreadable to every user.
TEST_F(StatDashboardsTest, AWidgetOrDashboardNoReaderDecodesIsRefused)
{
    const json dashboard{{"id", 0},
                         {"folderId", nullptr},
                         {"name", "Forme"},
                         {"description", nullptr},
                         {"period", "month"},
                         {"widgets", {widget(0, "Un")}},
                         {"createDate", nullptr}};
    // Each case replaces one member of the valid dashboard. Brace depth matters in the values: {1}
    // is an array holding a number, and {{{"path", 3}}} an array holding one object, where one
    // pair fewer would give the object itself.
    const struct
    {
        const char *what;
        json::json_pointer where;
        json value;
    } cases[] = {
        {"a row as text", "/widgets/0/gridY"_json_pointer, "3"},
        {"no column", "/widgets/0/gridX"_json_pointer, nullptr},
        {"a span with a fraction", "/widgets/0/colSpan"_json_pointer, 1.5},
        {"a dimension that is a number", "/widgets/0/groupBy"_json_pointer, {1}},
        {"measures as text", "/widgets/0/valueFields"_json_pointer, "f0"},
        {"a measure path that is a number", "/widgets/0/valueFields"_json_pointer, {{{"path", 3}}}},
        {"a filter without its field", "/widgets/0/filters"_json_pointer, {{{"op", "in"}}}},
        {"a filter value that is a number",
         "/widgets/0/filters"_json_pointer,
         {{{"field", "customer.code"}, {"values", {7}}}}},
        {"the older measure list as a number", "/widgets/0/valueField"_json_pointer, 5},
        {"normalize as text", "/widgets/0/normalize"_json_pointer, "yes"},
        {"a description that is a list", "/description"_json_pointer, json::array()},
        {"a period that is a number", "/period"_json_pointer, 3},
    };
    const std::size_t before = ok("GET", "/Stat/Dashboard/List").size();
    for (const auto &[what, where, value] : cases) {
        // A fresh copy for each case, so that no earlier spoiled member can cause the refusal.
        json sent = dashboard;
        sent[where] = value;
        EXPECT_EQ(send("POST", "/Stat/Dashboard/New", sent).status, 400) << what;
    }
    // An unchanged count shows that no refused save left a dashboard behind.
    EXPECT_EQ(ok("GET", "/Stat/Dashboard/List").size(), before);

    // The counterpart of the refusals: the same members filled with well-formed values are
    // accepted, including a count measure whose path is null.
    json full = dashboard;
    full["widgets"][0]["gridY"] = 100000;
    full["widgets"][0]["groupBy"] = {"customer.code"};
    full["widgets"][0]["valueFields"] = {
        {{"path", nullptr}, {"aggregator", "count"}, {"name", nullptr}, {"key", "f0"}}};
    full["widgets"][0]["filters"] = {
        {{"field", "customer.code"}, {"op", "not_in"}, {"values", {"C1"}}}};
    full["widgets"][0]["normalize"] = true;
    const json stored = ok("POST", "/Stat/Dashboard/New", full);
    EXPECT_EQ(stored["widgets"][0]["gridY"], 100000) << "rows have no bound";
    EXPECT_EQ(stored["widgets"][0]["filters"], full["widgets"][0]["filters"]);
}

} // namespace
} // namespace zavo::server::testing
