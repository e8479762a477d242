// What the writes of a busy folder (a new sale, a new line, a setting) write
// and ask of SQLite while they hold the writers' turn, which they take one
// at a time: each document once, with its audit event, and no read of a
// document they have just numbered.
#include "sales_test_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

struct WriteCounts
{
    std::size_t headers = 0, lines = 0, settings = 0, events = 0;
    long long statements = 0;
};

std::ostream &operator<<(std::ostream &out, const WriteCounts &counts)
{
    return out << "headers " << counts.headers << ", lines " << counts.lines << ", settings "
               << counts.settings << ", audit events " << counts.events << ", statements "
               << counts.statements;
}

class SaleWriteCountsTest : public SalesTest
{
protected:
    WriteCounts countsOf(const std::function<void()> &request)
    {
        DocumentStore::ReadTally documents;
        Database::StatementTally statements;
        request();
        return {documents.writesOf("Sale"),
                documents.writesOf("SaleDetail"),
                documents.writesOf("Configuration"),
                documents.writesOf("AuditEvent"),
                statements.count()};
    }

    json history(long long headerId)
    {
        return ok("POST", "/Audit/Sale/Search", {{"entity_id", headerId}, {"_Take", -1}})["dataList"];
    }
};

// The statements each write may run: BEGIN and COMMIT, the ids it takes,
// the documents with their side tables and text indexes, and what the
// write reads (the customer's costs, the lines and the numbering).
TEST_F(SaleWriteCountsTest, EachWriteStoresItsDocumentsOnceWithTheirAuditEvent)
{
    const long long saleId = order(5)["id"];
    ok("POST", "/Sale/Detail/New", newLine(saleId, 1, "N", 2, 2, 11, 14.90));
    int settingValue = 1;
    ok("PUT", "/Configuration/Update", nullptr, {{"key", "test.counted"}, {"value", "1"}});
    struct Case
    {
        const char *write;
        std::function<void()> request;
        WriteCounts expected; // its statements at most
    };
    const std::vector<Case> cases{
        {"a new sale", [&] { order(5); }, {1, 0, 0, 1, 19}},
        {"a new line",
         [&] { ok("POST", "/Sale/Detail/New", newLine(saleId, 1, "N", 2, 2, 11, 14.90)); },
         {1, 1, 0, 1, 34}},
        {"a setting written again",
         [&] {
             ok("PUT",
                "/Configuration/Update",
                nullptr,
                {{"key", "test.counted"}, {"value", std::to_string(++settingValue)}});
         },
         {0, 0, 1, 1, 8}},
    };
    for (const auto &[write, request, expected] : cases) {
        SCOPED_TRACE(write);
        countsOf(request); // the first of its kind may fill the caches
        const WriteCounts counts = countsOf(request);
        EXPECT_EQ(counts.headers, expected.headers) << counts;
        EXPECT_EQ(counts.lines, expected.lines) << counts;
        EXPECT_EQ(counts.settings, expected.settings) << counts;
        EXPECT_EQ(counts.events, expected.events) << counts;
        EXPECT_LE(counts.statements, expected.statements) << counts;
    }
}

// Written once, with its totals worked out before, a new sale's creation
// event records the header as stored: every field it lists, the totals too.
TEST_F(SaleWriteCountsTest, ANewSalesCreationEventRecordsTheHeaderAsStored)
{
    const long long id = order(5)["id"];
    const json stored = header(id);
    const json events = history(id);
    ASSERT_EQ(events.size(), 1u) << events.dump();
    const json &table = events[0]["tables"][0];
    EXPECT_EQ(table["action"], "CREATE");
    std::set<std::string> recorded;
    for (const auto &field : table["fields"]) {
        const std::string label = field["label"];
        recorded.insert(label);
        EXPECT_EQ(field["after"], stored[label]) << label;
    }
    for (const char *key :
         {"header", "customerCode", "totalAmount", "totalAmountLines", "marginGrossPercent"})
        EXPECT_TRUE(recorded.count(key)) << key << " recorded";
}

} // namespace
} // namespace zavo::server::testing
