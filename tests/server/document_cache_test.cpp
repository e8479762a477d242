// The store's memory of documents, counts and text searches never answers
// what the database would not: a store that remembers nothing, reading the
// same database, is the oracle.
#include "database.h"
#include "document_store.h"
#include "reply_texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <thread>

namespace zavo::server::testing {
namespace {

// "price" is left out of the indexed fields on purpose of the tests: changing it alters a document
// without touching what searches filter or sort on. "rank" is indexed because the searches order
// by it.
CollectionSchema itemSchema()
{
    CollectionSchema schema;
    schema.name = "Item";
    schema.fields = {"id", "code", "name", "rank", "price"};
    schema.indexedFields = {"name", "rank"};
    schema.textIndexed = {"code", "name"};
    return schema;
}

// "name" contains `text`, by rank then id, as the sales lists search.
SearchQuery nameSearch(const std::string &text, long long limit, long long offset)
{
    // The same condition is given in two forms: SQL for the database, and lower-case contained
    // text that can be compared with a written document's text. They must agree, and they do for
    // ASCII because SQLite's LIKE ignores ASCII case, so "APP" finds "apple".
    SearchQuery query;
    const std::string name = indexColumn("name");
    query.where = "(typeof(" + name + ") = 'text' AND " + name + " LIKE ? ESCAPE '\\')";
    query.whereParams = {"%" + text + "%"};
    query.readsBody = false;
    query.textMatch = "(" + textMatch(text).value() + ")";
    query.textsContained = {lowerAscii(text)};
    query.orderBy = indexColumn("rank") + " DESC";
    query.limit = limit;
    query.offset = offset;
    return query;
}

// Flattens a page into one string, so a comparison covers the total, the order and the exact text
// of the documents. Dumping also tells 1 from 1.0, which comparing JSON values would treat as
// equal.
std::string answerOf(DocumentStore &store, const SearchQuery &query)
{
    const SearchPage page = store.search("Item", query);
    std::string text = std::to_string(page.total) + ":";
    for (const auto &document : page.documents)
        text += document->dump() + ";";
    return text;
}

// Two stores share one database. Writes go through the remembering store, while the other is built
// with a cache size of 0 and reads what the database holds. Both need the same schema, or their
// answers could differ for reasons other than the cache.
class DocumentCacheTest : public ::testing::Test
{
protected:
    DocumentCacheTest()
    {
        remembering.declare(itemSchema());
        oracle.declare(itemSchema());
    }

    json item(long long id, const std::string &name, long long rank, double price = 1.0)
    {
        return {{"id", id},
                {"code", "I" + std::to_string(id)},
                {"name", name},
                {"rank", rank},
                {"price", price}};
    }

    // Compares searches, count and single documents after a step. It also fills the cache for the
    // next step, so the following write meets remembered answers that it may have to drop.
    void expectSameAnswers(const std::string &step)
    {
        for (const char *text : {"apple", "APP", "pear"})
            for (const auto &[limit, offset] : {std::pair{5LL, 0LL}, {5LL, 5LL}, {-1LL, 0LL}}) {
                const SearchQuery query = nameSearch(text, limit, offset);
                // Asked twice: the second answer may come from memory.
                answerOf(remembering, query);
                EXPECT_EQ(answerOf(remembering, query), answerOf(oracle, query))
                    << step << ", search " << text << " " << limit << "/" << offset;
            }
        SearchQuery everything;
        everything.readsBody = false;
        everything.limit = 3;
        EXPECT_EQ(answerOf(remembering, everything), answerOf(oracle, everything)) << step;
        EXPECT_EQ(remembering.count("Item"), oracle.count("Item")) << step;
        // Goes past 17, the highest id the steps write by number, so absent documents are compared
        // as well as present ones.
        for (long long id = 1; id <= 19; ++id) {
            const auto mine = remembering.find("Item", id);
            const auto truth = oracle.find("Item", id);
            EXPECT_EQ(mine.has_value(), truth.has_value()) << step << ", item " << id;
            if (mine && truth)
                EXPECT_EQ(mine->dump(), truth->dump()) << step << ", item " << id;
        }
    }

    // Declared before the stores because members are built in this order and destroyed in reverse:
    // the stores take the database when constructed, and it outlives them.
    Database database{":memory:"};
    DocumentStore remembering{database};
    DocumentStore oracle{database, 0};
};

TEST_F(DocumentCacheTest, AnswersAsTheDatabaseThroughEveryKindOfWrite)
{
    // Odd ids become apples and even ids pears, with the rank equal to the id. That gives four
    // matches for each word, one short of a full page of five.
    for (long long id = 1; id <= 8; ++id)
        remembering.put("Item", item(id, id % 2 ? "Apple " + std::to_string(id) : "Pear", id));
    expectSameAnswers("filled");

    // Steps run in order and build on each other's documents. Moving or removing one changes what
    // the later ones exercise, for example whether the first page is full.
    struct Step
    {
        const char *name;
        std::function<void()> write;
    };
    const std::vector<Step> steps{
        {"a new match", [&] { remembering.put("Item", item(9, "apple pie", 4)); }},
        {"a new document that matches nothing",
         [&] { remembering.put("Item", item(10, "Plum", 3)); }},
        {"a match moves in the order", [&] { remembering.put("Item", item(1, "Apple 1", 99)); }},
        {"a match changes outside the index",
         [&] { remembering.put("Item", item(3, "Apple 3", 3, 7.5)); }},
        {"a match stops matching", [&] { remembering.put("Item", item(5, "Quince", 5)); }},
        {"a document starts matching", [&] { remembering.put("Item", item(10, "Crab apple", 3)); }},
        {"a match is removed", [&] { remembering.remove("Item", 7); }},
        {"a document that matches nothing is removed", [&] { remembering.remove("Item", 2); }},
        {"the same document written twice in one transaction",
         [&] {
             // The first write does not match "apple" and the second does. After the commit the
             // last state must count, and the document must be counted once.
             database.transaction([&] {
                 remembering.put("Item", item(11, "Pear", 1));
                 remembering.put("Item", item(11, "apple tart", 50));
             });
         }},
        {"a rolled back transaction",
         [&] {
             // An insert, a rename and a removal are all undone by the exception. The comparison
             // after this step would show any of them that had stayed in the cache.
             EXPECT_THROW(database.transaction([&] {
                 remembering.put("Item", item(12, "apple crumble", 70));
                 remembering.put("Item", item(1, "Pear", 1));
                 remembering.remove("Item", 3);
                 // Inside, its own writes are what it reads.
                 EXPECT_EQ(remembering.find("Item", 12).value()["name"], "apple crumble");
                 EXPECT_EQ(remembering.find("Item", 1).value()["name"], "Pear");
                 EXPECT_FALSE(remembering.find("Item", 3).has_value());
                 throw std::runtime_error("undo");
             }),
                          std::runtime_error);
         }},
        {"a write that changes nothing", [&] { remembering.put("Item", item(9, "apple pie", 4)); }},
        {"new matches after a full first page",
         [&] {
             // Five apples exist here, with ranks 99, 50, 4, 3 and 3, so the first page is exactly
             // full. Ranks -5 and -6 sort behind it in descending order: the page stays as it is,
             // but its total goes from 5 to 7.
             remembering.put("Item", item(13, "apple sauce", -5));
             remembering.put("Item", item(14, "apple juice", -6));
         }},
        {"new matches after the page in one transaction, one before it",
         [&] {
             // Rank -7 falls behind the first page and rank 1000 goes to its head. The page shifts
             // by one and the total goes from 7 to 9, so the pair cannot be handled as if both
             // came after it.
             database.transaction([&] {
                 remembering.put("Item", item(15, "apple cider", -7));
                 remembering.put("Item", item(16, "apple strudel", 1000));
             });
         }},
        {"a new document after the page that matches nothing",
         [&] { remembering.put("Item", item(17, "apricot", -9)); }},
        {"a new document under the id handed out, written without a read",
         [&] { remembering.putNew("Item", item(remembering.nextId("Item"), "apple butter", 2)); }},
        {"a new document under a taken id, beside another write",
         [&] {
             // Id 1 exists, so putNew throws and the transaction takes the write of item 2 back
             // with it. Item 2 was removed earlier and must still be absent.
             EXPECT_THROW(database.transaction([&] {
                 remembering.put("Item", item(2, "apple", 2));
                 remembering.putNew("Item", item(1, "Pear", 1));
             }),
                          std::runtime_error);
         }},
        {"an integer price becomes a float of the same value",
         [&] {
             // The stored price is 1.0 and the new one is the integer 1. The two are equal as JSON
             // values but dump differently, so a write skipped as unchanged would show up in the
             // comparison.
             json changed = item(4, "Pear", 4);
             changed["price"] = 1;
             remembering.put("Item", changed);
         }},
    };
    for (const auto &step : steps) {
        step.write();
        expectSameAnswers(step.name);
    }
}

TEST_F(DocumentCacheTest, ManyWritesInOneTransactionAreReadBackAfterIt)
{
    // The ids run far past the 19 that are compared one by one. The unlimited search and the count
    // cover the rest.
    database.transaction([&] {
        for (long long id = 1; id <= 700; ++id)
            remembering.put("Item", item(id, "apple", id));
    });
    expectSameAnswers("after a large transaction");
    EXPECT_EQ(remembering.count("Item"), 700);
}

// Readers running beside a writer never see a document go back to an older
// state, nor a search answer older than a write acknowledged before it began.
TEST_F(DocumentCacheTest, ReadersBesideAWriterNeverGoBack)
{
    remembering.put("Item", item(1, "apple", 0));
    std::atomic<long long> acknowledged{0};
    std::atomic<bool> done{false};
    // Readers count faults in an atomic, and the main thread checks the sum once they have joined.
    std::atomic<int> faults{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            long long seen = 0;
            while (!done) {
                // Must be read before the find and the search. The writer may move on during them,
                // which can make their answers newer than this floor but not older. Read
                // afterwards, the floor could be ahead of a correct answer.
                const long long floor = acknowledged;
                const long long rank = remembering.find("Item", 1).value()["rank"].get<long long>();
                const SearchPage page = remembering.search("Item", nameSearch("apple", 1, 0));
                // An empty page becomes -1, below the lowest floor of 0, so a search that loses
                // the document counts as a fault.
                const long long searched = page.documents.empty()
                                               ? -1
                                               : (*page.documents.front())["rank"].get<long long>();
                if (rank < seen || rank < floor || searched < floor)
                    ++faults;
                seen = std::max(seen, rank);
            }
        });
    for (long long rank = 1; rank <= 400; ++rank) {
        remembering.put("Item", item(1, "apple", rank));
        // Set after put has returned, so a reader that sees this rank may demand it. Setting it
        // earlier would report faults for a write still under way.
        acknowledged = rank;
    }
    done = true;
    for (auto &reader : readers)
        reader.join();
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(remembering.find("Item", 1).value()["rank"], 400);
}

// The generation is taken before a commit and used for offers made after it. The commit concerns
// item 1, yet the offer for item 2 is refused too, so the generation covers the collection and not
// one document.
TEST(DocumentCacheUnit, KeepsNoReadThatACommitOvertook)
{
    DocumentCache cache(16);
    const auto readAt = cache.generation("Item");
    cache.committed("Item", 1, std::make_shared<const json>(json{{"v", 2}}), 1, nullptr);
    cache.offer("Item", 2, std::make_shared<const json>(json{{"v", 1}}), readAt);
    EXPECT_EQ(cache.find("Item", 2), nullptr);
    EXPECT_EQ((*cache.find("Item", 1))["v"], 2);
    cache.offerCount("Item", 5, readAt);
    EXPECT_FALSE(cache.count("Item").has_value());
    cache.offerQuery("Item", "k", {"apple"}, true, {1, {1}}, readAt);
    EXPECT_FALSE(cache.findQuery("Item", "k").has_value()); // the commit left no trace
}

// Three commits test what a write trace proves about a remembered search for "apple". The answer
// may stay when the text does not match before or after, or when it matches both times and the
// indexed fields are unchanged.
TEST(DocumentCacheUnit, KeepsASearchAnswerThroughCommitsThatCannotChangeIt)
{
    DocumentCache cache(16);
    const auto readAt = cache.generation("Item");
    DocumentCache::WriteTrace unrelated;
    unrelated.existsAfter = true;
    unrelated.textsKnown = true;
    unrelated.textAfter = "pear";
    cache.committed("Item", 5, std::make_shared<const json>(json::object()), 1, &unrelated);
    // The generation is older than the commit above, but the answer is accepted because that
    // commit's trace holds "pear" and not "apple".
    cache.offerQuery("Item", "k", {"apple"}, true, {1, {1}}, readAt);
    ASSERT_TRUE(cache.findQuery("Item", "k").has_value());

    DocumentCache::WriteTrace sameKeys = unrelated;
    sameKeys.existedBefore = true;
    sameKeys.textBefore = sameKeys.textAfter = "apple";
    sameKeys.indexedFieldsChanged = false;
    cache.committed("Item", 1, std::make_shared<const json>(json::object()), 0, &sameKeys);
    EXPECT_TRUE(cache.findQuery("Item", "k").has_value());

    // The text matches on both sides as before, but an indexed field changed. The document may
    // have moved in the order, so the answer is dropped.
    DocumentCache::WriteTrace moved = sameKeys;
    moved.indexedFieldsChanged = true;
    cache.committed("Item", 1, std::make_shared<const json>(json::object()), 0, &moved);
    EXPECT_FALSE(cache.findQuery("Item", "k").has_value());
}

} // namespace
} // namespace zavo::server::testing

namespace zavo::server::testing {
namespace {

TEST(ReplyTextsTest, KeepsATextOnlyWhileItsDocumentStateLives)
{
    ReplyTexts texts(4);
    // Both hold 0 and are told apart by address, since the address is what textOf receives as the
    // kind.
    const char kind = 0, otherKind = 0;
    int made = 0;
    // Counts its calls, which shows whether a text was made anew or taken from memory: one call
    // for two requests of the same kind, a second for the other kind.
    const auto make = [&](const json &stored) {
        ++made;
        return json{{"name", stored["name"]}};
    };
    auto first = std::make_shared<const json>(json{{"name", "Apple"}});
    EXPECT_EQ(texts.textOf(&kind, first, make), R"({"name":"Apple"})");
    EXPECT_EQ(texts.textOf(&kind, first, make), R"({"name":"Apple"})");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(texts.textOf(&otherKind, first, make), R"({"name":"Apple"})");
    EXPECT_EQ(made, 2);

    // A later state, even at the same address, is written again.
    const json *address = first.get();
    first.reset();
    DocumentCache::Document later;
    // Tries up to 64 allocations to get the freed address back, the case where a cache going by
    // address alone would return Apple. If the allocator does not reuse it, the check below still
    // holds.
    for (int i = 0; i < 64 && (!later || later.get() != address); ++i)
        later = std::make_shared<const json>(json{{"name", "Pear"}});
    EXPECT_EQ(texts.textOf(&kind, later, make), R"({"name":"Pear"})");
    // Invalid UTF-8 is written replaced, as every answer is.
    auto broken = std::make_shared<const json>(json{{"name", std::string("a\xff")}});
    // The byte 0xFF is not valid UTF-8, and a plain dump() in nlohmann::json throws on it. The
    // expected text has the three bytes of U+FFFD in its place.
    EXPECT_EQ(texts.textOf(&kind, broken, make), "{\"name\":\"a\xEF\xBF\xBD\"}");
    // Beyond its capacity it still answers.
    for (int i = 0; i < 10; ++i) {
        auto other = std::make_shared<const json>(json{{"name", std::to_string(i)}});
        EXPECT_EQ(texts.textOf(&kind, other, make), "{\"name\":\"" + std::to_string(i) + "\"}");
    }
}

// A reply joined from texts is the text the whole reply would have had,
// empty objects on either side included.
TEST(ReplyTextsTest, JoinedMembersReadAsTheWholeObject)
{
    // The cases differ in which side is empty, because that decides where commas go: none after
    // the opening brace when nothing comes before the header, none before the closing brace when
    // nothing follows it.
    const struct
    {
        json before;
        json after;
    } cases[] = {
        {json::object(), json::object()},
        {json{{"id", 1}}, json::object()},
        {json::object(), json{{"status", "PLANNED"}}},
        {json{{"id", 1}, {"name", "é\"x"}}, json{{"status", "PLANNED"}, {"count", 2}}},
    };
    const json header = {{"code", "V001"}, {"lines", json::array({1, 2})}};
    for (const auto &c : cases) {
        std::string text = replyText(c.before);
        appendMemberText(text, "header", replyText(header));
        appendMembersText(text, replyText(c.after));
        json whole = c.before;
        whole["header"] = header;
        for (const auto &[key, value] : c.after.items())
            whole[key] = value;
        // Compares parsed values and not texts, since the joined text keeps the order of joining
        // while the whole object may order its keys differently. Parsing also fails on a misplaced
        // comma.
        EXPECT_EQ(json::parse(text), whole) << text;
    }
}

} // namespace
} // namespace zavo::server::testing
