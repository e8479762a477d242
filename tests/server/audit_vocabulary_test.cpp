// The change history speaks the shared vocabulary: every collection files its
// changes under a region and a table name the client's history dialogs ask
// for, and a document's history holds the changes of its lines.
#include "audit_scopes.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_fixture.h"
#include "zavo_source_paths.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace zavo::server::testing {
namespace {

// Holds two kinds of test: some walk the server's schemas and compare them with the translation
// assets, others make a change through a request and look for it in a history. The two helpers
// serve the second kind: history fetches a page, lists looks for one row in it.
class AuditVocabularyTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // A status other than 200 is recorded as a failure but doesn't stop the test, as ASSERT needs
    // a function returning void. The caller then works on whatever the answer held.
    json history(const std::string &path, const json &filter)
    {
        const Answer answer = send("POST", path, filter);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }

    // Matches table and id on the same row, since ids of different tables can coincide. It sees no
    // further than the page it is given, so a check that a row is absent needs a page wide enough
    // to have shown it.
    static bool lists(const json &page, const std::string &table, const json &entityId)
    {
        for (const auto &event : page["dataList"])
            for (const auto &change : event["tables"])
                if (change["tableName"] == table && change["entityId"] == entityId)
                    return true;
        return false;
    }
};

TEST_F(AuditVocabularyTest, EveryCollectionThatUsersChangeIsFiledUnderTheSharedNames)
{
    // Collections that no request writes a user's change to: the history
    // itself, figures computed for the dashboards, logs and mail waiting to go.
    const std::set<std::string> unfiled{"AccountingExportFile", // export files waiting to be confirmed written
                                        "AuditEvent",
                                        "DashboardHome",
                                        "DashboardSupplier",
                                        "DepositBalance", // worked out from the returns
                                        "GouvFirm",
                                        "ImportTaskFile", // the log of the files a task imported
                                        "MailOutbox",
                                        "ProvisioningHistory",
                                        "StockAdjustment"}; // the moves behind stock rows' changes
    // Names are gathered and compared at the end, so that one run reports the whole list of gaps
    // instead of the first.
    std::vector<std::string> missing;
    for (const auto &[name, schema] : engine.state().schemas) {
        if (unfiled.count(name))
            continue;
        // A new collection fails here until it is given a scope or entered in the list above. A
        // scope with an empty region or table counts as missing too.
        const auto scope = audit::scopeOf(schema);
        if (!scope || scope->region.empty() || scope->table.empty())
            missing.push_back(name);
        else
            EXPECT_NE(scope->table, name) << "filed under its collection name";
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The client's readable names of tables and columns, one asset per language.
json translationAsset(const std::string &language)
{
    // If the file can't be opened, the parse below gives a discarded value, which is not an object
    // and in which no key is found.
    std::ifstream file(std::string(ZAVO_DB_TRANSLATIONS_DIR) + "/" + language + ".json");
    EXPECT_TRUE(file.good()) << language;
    // The false turns exceptions off, so a malformed asset ends as failed checks rather than as an
    // exception thrown out of the test.
    return json::parse(file, nullptr, false, /*ignore_comments=*/true);
}

// A text that merely repeats the raw name doesn't count: "table_name.cfg_language" translated as
// "cfg_language" gives false, as do an absent key, an empty text and a value that is not a string.
bool hasText(const json &asset, const std::string &key, const std::string &raw)
{
    const auto found = asset.find(key);
    return found != asset.end() && found->is_string() && !found->get<std::string>().empty()
           && found->get<std::string>() != raw;
}

// A scope names up to three tables: the collection's own and two for lines kept inside its
// records. Unused ones are empty and skipped.
TEST_F(AuditVocabularyTest, EveryTableAHistoryCanListHasAReadableNameInBothLanguages)
{
    for (const char *language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const json asset = translationAsset(language);
        ASSERT_TRUE(asset.is_object());
        // A set, because several collections may be filed under the same table, which is then
        // reported once.
        std::set<std::string> unnamed;
        for (const auto &[name, schema] : engine.state().schemas) {
            const auto scope = audit::scopeOf(schema);
            if (!scope)
                continue;
            for (const std::string &table : {scope->table, scope->linesTable, scope->otherLinesTable})
                if (!table.empty() && !hasText(asset, "table_name." + table, table))
                    unnamed.insert(table);
        }
        EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
    }
}

// A column of a history row: the path its label is read under (the table, or
// the table and the nested structure) and the column itself.
using Column = std::pair<std::string, std::string>;

// What the history dialog shows no row for.
bool isHiddenColumn(const std::string &key)
{
    // The suffix needs the underscore: "customer_id" is hidden while "customerId" is shown.
    return key == "id" || key.rfind('_', 0) == 0
           || (key.size() > 3 && key.compare(key.size() - 3, 3, "_id") == 0);
}

bool isPosition(const std::string &key)
{
    // The emptiness test is needed because all_of is true for an empty range. "12" is a position,
    // "12a" and "" are not.
    return !key.empty()
           && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The columns of a structure stored under `path`, as the dialog walks them:
// a named structure moves the path on, a list position keeps it.
void addNested(const std::string &path, const json &value, int depth, std::set<Column> &columns)
{
    // Callers start at depth 1, so keys are collected at depths 1 to 7. The limit ends the walk
    // down a deeply nested structure.
    if (depth >= 8)
        return;
    // Items keep both the path and the depth of their list: [{"a": 1}, {"b": 2}] under "t.f" adds
    // the columns a and b, both under "t.f".
    if (value.is_array()) {
        for (const auto &item : value)
            addNested(path, item, depth, columns);
        return;
    }
    if (!value.is_object())
        return;
    for (const auto &[key, member] : value.items()) {
        if (isHiddenColumn(key) || isPosition(key))
            continue;
        // Added before going down, so a structure is a column itself as well as a path. {"city":
        // {"zip": 1}} under "t.address" gives city under "t.address", then zip under
        // "t.address.city".
        columns.insert({path, key});
        if (member.is_object() || member.is_array())
            addNested(path + "." + key, member, depth + 1, columns);
    }
}

// Every column the server files for a collection: its own fields, the keys of
// the structures its records hold, and the fields of the lines it keeps inside.
void addColumns(ServerState &state,
                const CollectionSchema &schema,
                const audit::Scope &scope,
                std::set<Column> &columns)
{
    const auto isRowField = [](const std::string &field) {
        return field == "createDate" || field == "createUser";
    };
    // The schema gives the field names, but the keys inside a structure come from stored records
    // alone. A nested key that no record holds is not checked.
    std::vector<json> records = state.store.all(schema.name);
    for (const std::string &field : schema.fields) {
        if (isRowField(field) || isHiddenColumn(field) || schema.isHidden(field)
            || schema.isCredential(field))
            continue;
        const bool lines = field == scope.linesField || field == scope.otherLinesField;
        // For a field that holds no lines this is just the other lines table, and it goes unused:
        // it is read only below the check on lines.
        const std::string &linesTable = field == scope.linesField ? scope.linesTable
                                                                  : scope.otherLinesTable;
        // A field of lines is not a column of its owner. Its lines are rows of another table, so
        // their keys are collected under that table's name instead.
        if (!lines)
            columns.insert({scope.table, field});
        for (const json &record : records) {
            const json &value = memberOf(record, field);
            if (!lines) {
                // Plain values can be passed too, since addNested returns at once for anything but
                // a list or an object.
                addNested(scope.table + "." + field, value, 1, columns);
                continue;
            }
            if (!value.is_array())
                continue;
            for (const json &line : value)
                if (line.is_object())
                    for (const auto &[key, member] : line.items()) {
                        if (isRowField(key) || isHiddenColumn(key))
                            continue;
                        columns.insert({linesTable, key});
                        addNested(linesTable + "." + key, member, 1, columns);
                    }
        }
    }
}

// A column passes with a text under its full path or, failing that, under "generic.". For the
// column name of cfg_language, the keys tried are "cfg_language.name" and then "generic.name".
TEST_F(AuditVocabularyTest, EveryColumnAHistoryCanShowHasAReadableNameInBothLanguages)
{
    std::set<Column> columns;
    for (const auto &[name, schema] : engine.state().schemas)
        if (const auto scope = audit::scopeOf(schema))
            addColumns(engine.state(), schema, *scope, columns);
    // Without this floor, a walk that found nothing would let both languages pass with nothing
    // compared.
    ASSERT_GT(columns.size(), 500u) << "the walk found the columns";
    for (const char *language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const json asset = translationAsset(language);
        std::set<std::string> raw;
        for (const auto &[path, column] : columns)
            if (!hasText(asset, path + "." + column, column)
                && !hasText(asset, "generic." + column, column))
                raw.insert(path + "." + column);
        EXPECT_TRUE(raw.empty()) << raw.size()
                                 << " without a text: " << ::testing::PrintToString(raw);
    }
}

// Looks for the same new item in two histories: it must be missing from the region's and present
// in the list's own.
TEST_F(AuditVocabularyTest, AValueListItemIsInItsListsHistoryNotInTheSettingsOne)
{
    // The list is named in the query, not in the body, which describes the item alone.
    const Answer created = send("POST",
                                "/ValueList/New",
                                {{"code", "ZZ"}, {"name", "Zanzibar"}, {"actif", true}},
                                {{"list_identifier", "COUNTRY"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json id = created.response()["id"];
    // Asks with a _Take of -1 rather than for a page of some size, as a page could lack the item
    // for want of room and the check below would pass for the wrong reason.
    const json settings = history("/Audit/Search", {{"region", "configuration"}, {"_Take", -1}});
    EXPECT_FALSE(lists(settings, "cfg_value_item", id)) << "an item added from any selector";
    const Answer list = send("POST", "/Audit/ValueList/Search", {{"_Take", -1}}, {{"code", "COUNTRY"}});
    ASSERT_EQ(list.status, 200) << list.body.dump();
    EXPECT_TRUE(lists(list.response(), "cfg_value_item", id));
}

TEST_F(AuditVocabularyTest, ALineChangeIsInItsDocumentsHistoryOnly)
{
    // A line of the demo quote whose own id names no other document of it.
    json line;
    for (const auto &stored : engine.state().store.all("SaleDetail"))
        if (integerValue(stored["headerId"]) == 1 && integerValue(stored["id"]) != 1) {
            line = stored;
            break;
        }
    ASSERT_TRUE(line.is_object());
    // Copied before the deletion, after which the line can no longer be read from the store.
    const json lineId = line["id"];
    ASSERT_EQ(send("DELETE", "/Sale/Detail/Delete", nullptr, {{"id", lineId.dump()}}).status, 200);

    const json document = history("/Audit/Sale/Search", {{"entity_id", 1}, {"_Take", -1}});
    EXPECT_TRUE(lists(document, "sal_detail", lineId)) << document.dump();
    // The line's id is used here as if it were a document's. The deletion must not turn up, which
    // shows that a line's change is found through its owner and not through its own id.
    const json other = history("/Audit/Sale/Search", {{"entity_id", lineId}, {"_Take", -1}});
    EXPECT_FALSE(lists(other, "sal_detail", lineId)) << "the line's id is not its document's";
    // The free search of every region names the same table.
    const json all = history("/Audit/Search",
                             {{"region", "sale"}, {"tables", {"sal_detail"}}, {"action", "DELETE"}});
    EXPECT_TRUE(lists(all, "sal_detail", lineId));
    // The document's own id is never sent back.
    for (const auto &event : document["dataList"])
        EXPECT_FALSE(event.contains("ownerId")) << event.dump();
}

// Creates a movement with two lines, then sends it back with the first one changed and the second
// left out. That yields two events, and within the later one an UPDATE and a DELETE of line rows.
TEST_F(AuditVocabularyTest, AMovementsLinesAreFiledAsRowsOfTheirOwnTable)
{
    // The creation and the update share these header values, so that the lines are what differs
    // between them.
    const auto body = [](json lines) {
        return json{{"warehouseSrcId", 1},
                    {"warehouseDstId", 2},
                    {"date", "2026-12-17T00:00:00.000"},
                    {"status", "DRAFT"},
                    {"reason", "Chambre froide"},
                    {"referenceDoc", ""},
                    {"lines", std::move(lines)}};
    };
    // Two lots with boxes in the main warehouse.
    std::vector<json> lots;
    // Two boxes are required because the update raises the first line from 1 to 2. Rows with no
    // whole number as their lot are passed over, and a lot found in several stock rows is taken
    // once, so the two lines have different lots.
    for (const auto &row : engine.state().store.all("Stock"))
        if (integerValue(row["warehouseId"]) == 1 && row.value("totalBox", 0.0) >= 2
            && integerValue(row["lotId"])
            && std::find(lots.begin(), lots.end(), json(*integerValue(row["lotId"]))) == lots.end())
            lots.push_back(*integerValue(row["lotId"]));
    ASSERT_GE(lots.size(), 2u);
    const auto line = [](const json &lot, double boxes) {
        return json{{"lotId", lot}, {"box", boxes}, {"unit", 0.0}, {"weight", 0.0}, {"volume", 0.0}};
    };
    const Answer created
        = send("POST", "/Stock/Movement/New", body(json::array({line(lots[0], 1), line(lots[1], 1)})));
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json id = created.response()["id"];
    // Line ids are given by the server and read back in the order in which the lines were sent.
    const json kept = created.response()["lines"][0]["id"];
    const json dropped = created.response()["lines"][1]["id"];
    // Carrying the stored id makes this a change to that line. The second line is deleted simply
    // by being absent from the list.
    json kept2 = line(lots[0], 2);
    kept2["id"] = kept;
    json update = body(json::array({kept2}));
    update["movementId"] = id;
    ASSERT_EQ(send("PUT", "/Stock/Movement/Update", update).status, 200);

    // The newest event comes first: entry 0 is the update and entry 1 the creation.
    const json page = history("/Audit/Movement/Search", {{"entity_id", id}});
    ASSERT_EQ(page["totalListCount"], 2) << page.dump();
    const json &tables = page["dataList"][0]["tables"];
    // One row for the header and one for each of the two lines. The indexing below relies on this
    // count and on the header coming first.
    ASSERT_EQ(tables.size(), 3u) << tables.dump();
    EXPECT_EQ(tables[0]["tableName"], "mvt_header");
    EXPECT_EQ(tables[0]["entityId"], id);
    for (const auto &field : tables[0]["fields"])
        EXPECT_NE(field["label"], "lines") << "the lines are rows of their own";
    struct Row
    {
        json entityId;
        const char *action;
    };
    // Order matters here: the line still present is filed before the one removed.
    for (const auto &[index, row] : {std::pair{1, Row{kept, "UPDATE"}}, std::pair{2, Row{dropped, "DELETE"}}}) {
        EXPECT_EQ(tables[index]["tableName"], "mvt_detail");
        EXPECT_EQ(tables[index]["entityId"], row.entityId);
        EXPECT_EQ(tables[index]["action"], row.action);
    }
    EXPECT_TRUE(lists(history("/Audit/Movement/Search", {{"entity_id", id}, {"_Take", -1}}),
                      "mvt_detail",
                      kept));
    // Again a header and two lines, so index 1 is the first line's row.
    const json first = page["dataList"][1]["tables"];
    ASSERT_EQ(first.size(), 3u) << "the creation files both new lines";
    EXPECT_EQ(first[1]["action"], "CREATE");
}

} // namespace
} // namespace zavo::server::testing
