#pragma once

#include "collection.h"
#include "database.h"
#include "document_cache.h"
#include "envelope.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

// A WHERE / ORDER BY built from a search body. The SQL text only ever holds
// fixed fragments; every value and JSON path is a bound parameter.
struct SearchQuery
{
    std::string where;
    std::vector<SqlValue> whereParams;
    std::string orderBy;
    std::vector<SqlValue> orderParams;
    long long limit = -1;
    long long offset = 0;
    // Whether the clauses read the document body; when they do not, an
    // indexed collection counts its matches from its side table alone.
    bool readsBody = true;
    // A query of the collection's text index (see textMatch()) that every
    // match satisfies; the clauses still decide, the index only narrows
    // the documents they look at. Empty: no narrowing.
    std::string textMatch;
    // The texts, lower-cased as the index holds them, that the index query
    // asks every match to hold.
    std::vector<std::string> textsContained;
    // Whether the page's total is wanted; without it the matches are read in
    // one statement (SearchPage::total is then 0).
    bool counted = true;
};

struct SearchPage
{
    long long total = 0;
    // Shared with the store's cache: copy a document before changing it.
    std::vector<DocumentCache::Document> documents;
};

// Whether two documents are the same as stored: same keys in the same order,
// values of the same JSON types (12 and 12.0 differ).
bool sameDocument(const json &a, const json &b);

// The column of an indexed field in its collection's side table.
std::string indexColumn(const std::string &field);
// The value a document field takes in SQL (as json_extract gives it).
SqlValue sqlValueOf(const json &value);
// The query of a text index matching at least the documents in which one of
// the indexed fields holds `text`, ignoring ASCII case as LIKE does;
// std::nullopt when the index cannot answer it (a text shorter than three
// characters, or one holding a NUL or invalid UTF-8).
std::optional<std::string> textMatch(const std::string &text);
// The text with its ASCII letters in lower case, as LIKE and the text index compare.
std::string lowerAscii(std::string text);

// JSON documents per collection, with ids assigned per collection. A
// collection whose schema names indexed fields also keeps those fields in a
// side table of columns ("doc_id" and one column per field, see
// indexColumn), written with every document, so that its filters, sorts and
// numbering use SQLite indexes instead of reading every document. Searches of
// such a collection may name the columns and "doc_id" in their clauses. The
// side table also keeps the highest entry id of each of the schema's
// `entryLists`. A collection with `textIndexed` fields keeps them, as LIKE
// sees them, in lower case and one after the other, in a trigram FTS5 table
// "text_<collection>", which narrows text searches.
class DocumentStore
{
public:
    // Keeps up to `cachedPerCollection` parsed documents of each collection
    // in memory (0: none).
    explicit DocumentStore(Database &database, std::size_t cachedPerCollection = 8192);

    Database &database() { return db_; }

    // Creates (or rebuilds, when its fields changed) the side table and the
    // indexes the schema declares. Call for every collection before serving.
    void declare(const CollectionSchema &schema);

    // The SQL naming a field in a search of the collection: its column when
    // indexed, otherwise json_extract on the body with the path bound.
    std::string fieldSql(const std::string &collection,
                         const std::string &field,
                         std::vector<SqlValue> &params,
                         bool &readsBody) const;

    // The quoted name of the collection's side table, for a statement of its
    // own that reads the columns of its indexed fields (indexColumn) beside
    // "doc_id"; empty when the collection has none.
    std::string sideTableSql(const std::string &collection) const;
    // Runs such a statement over the collection's side table (and those it
    // joins), its plan told to the plan observer as a search's is.
    void querySides(const std::string &collection,
                    const std::string &sql,
                    const std::vector<SqlValue> &params,
                    const std::function<void(const Row &)> &onRow);

    // The documents whose field equals value, by orderField (when given) then id.
    std::vector<json> findBy(const std::string &collection,
                             const std::string &field,
                             const SqlValue &value,
                             const std::string &orderField = {});
    // The same without copies: shared with the cache, never to be changed.
    std::vector<DocumentCache::Document> findSharedBy(const std::string &collection,
                                                      const std::string &field,
                                                      const SqlValue &value,
                                                      const std::string &orderField = {});
    bool exists(const std::string &collection, const std::string &field, const SqlValue &value);
    // The sum of `field` over the documents the clauses of `where` match
    // (its order, page and text match unused), as SQLite's TOTAL sums them:
    // numbers only, 0 for none. Through the side table's indexes when every
    // field named is indexed.
    double total(const std::string &collection, const std::string &field, const SearchQuery &where);
    // The highest whole number in field among the documents whose whereField
    // equals whereValue (all documents when whereField is empty); 0 when
    // there is none.
    long long highest(const std::string &collection,
                      const std::string &field,
                      const std::string &whereField = {},
                      const SqlValue &whereValue = nullptr);
    // The first id free for a new entry of the sub-list `list` across every
    // document: one more than the highest, 1 when there is none. The list
    // must be one of the schema's entryLists.
    long long nextEntryId(const std::string &collection, const std::string &list);
    // The text values of field that start with prefix.
    std::vector<std::string> textsStartingWith(const std::string &collection,
                                               const std::string &field,
                                               const std::string &prefix);

    // Counts the documents the calling thread reads one at a time (find,
    // findShared), by collection, while it lives: lets a test see that an
    // answer reads each record its lines name once, not once per line. It
    // also counts the documents handed out as copies of their own (find,
    // findBy, all), which an answer over many rows pays for each of them,
    // and the documents it writes (put, putNew; a put that changes nothing
    // writes nothing).
    class ReadTally
    {
    public:
        ReadTally();
        ~ReadTally();
        ReadTally(const ReadTally &) = delete;
        ReadTally &operator=(const ReadTally &) = delete;
        std::size_t of(const std::string &collection) const;
        std::size_t copiesOf(const std::string &collection) const;
        std::size_t writesOf(const std::string &collection) const;

    private:
        friend class DocumentStore;
        std::map<std::string, std::size_t> reads_, copies_, writes_;
        ReadTally *outer_;
    };

    std::optional<json> find(const std::string &collection, long long id);
    // The same without a copy: shared with the cache, never to be changed.
    DocumentCache::Document findShared(const std::string &collection, long long id);
    std::vector<json> all(const std::string &collection);
    // The same without copies: shared with the cache, never to be changed.
    std::vector<DocumentCache::Document> allShared(const std::string &collection);
    // How many times all() read the collection since the store opened: lets
    // a test see that a computation reads a table once, not once per row.
    std::size_t wholeReads(const std::string &collection) const;
    SearchPage search(const std::string &collection, const SearchQuery &query);
    // Called with the plan SQLite chose (the lines of EXPLAIN QUERY PLAN) for
    // each statement a search runs over its collection's rows, before it
    // runs: lets a test see that a list's page is read through an index.
    // Set it while no request is served.
    using PlanObserver = std::function<void(const std::string &collection,
                                            const std::vector<std::string> &plan)>;
    void observePlans(PlanObserver observer) { planObserver_ = std::move(observer); }

    long long nextId(const std::string &collection);
    // A transaction hands what it wrote to the cache, up to a few hundred
    // documents; beyond, the collection is read back from the database until
    // it ends. A long run of writes that keeps reading them (the making of
    // the demo folder) keeps every one instead.
    void keepEveryWriteReadable(bool keep);
    // The last id handed out in each collection that has handed one out.
    std::map<std::string, long long> lastIds();
    // The next nextId(collection) answers lastId + 1.
    void setLastId(const std::string &collection, long long lastId);
    // Every collection's ids continue after the highest id it holds.
    void continueIdsAfterStored();
    // Writes the document under its "id", creating or replacing it.
    void put(const std::string &collection, const json &document);
    // Writes a new document under an "id" that nextId handed out: nothing
    // is read first, and an id already taken fails the write.
    void putNew(const std::string &collection, json document);
    bool remove(const std::string &collection, long long id);
    long long count(const std::string &collection);

    std::optional<std::string> meta(const std::string &key);
    void setMeta(const std::string &key, const std::string &value);

private:
    struct SideTable
    {
        std::string name; // quoted
        std::vector<std::string> fields;
        std::vector<std::string> entryLists;
        std::string upsertSql;
    };
    struct TextTable
    {
        std::string name; // quoted
        std::vector<std::string> fields;
        std::string insertSql;
        std::vector<SqlValue> paths; // json_extract paths of the fields, in order
    };
    // Counts `count` documents handed out as copies to the calling thread's tally.
    static void tallyCopies(const std::string &collection, std::size_t count);
    static void tallyWrite(const std::string &collection);
    void declareSide(const CollectionSchema &schema);
    void declareText(const CollectionSchema &schema);
    const SideTable *sideTable(const std::string &collection) const;
    const TextTable *textTable(const std::string &collection) const;
    void writeSide(const SideTable &side, const json &document);
    void writeText(const TextTable &text, const std::string &collection, long long id);
    static std::vector<SqlValue> textInsertParams(const TextTable &text,
                                                  const std::string &collection,
                                                  long long id);
    // What the cache knows of a document for the calling thread. Inside a
    // snapshot it knows nothing (it may be newer than the snapshot); inside
    // a transaction, a document the transaction wrote is as written.
    struct Answer
    {
        bool mayOffer = false; // a read from the database may be kept
        DocumentCache::Document document;
        bool final = false; // even a null document is the answer
    };
    Answer cachedAnswer(const std::string &collection, long long id) const;
    // Hands a write to the cache once its transaction commits.
    // `document` is null for a removal.
    void noteWrite(const std::string &collection,
                   long long id,
                   DocumentCache::Document document,
                   int countChange,
                   const DocumentCache::WriteTrace &trace);
    // The indexed texts of a document as its text index holds them; false
    // when one is neither a text nor null.
    bool indexedText(const TextTable &text, const json &document, std::string &out) const;
    DocumentCache::WriteTrace traceOf(const std::string &collection,
                                      const json *before,
                                      const json *after) const;
    static std::string queryKey(const SearchQuery &query);
    std::vector<std::string> queryPlan(const std::string &sql, const std::vector<SqlValue> &params);
    // Runs, after a commit, the checks of the remembered searches a new
    // document may change (see DocumentCache::AfterPageCheck).
    DocumentCache::CheckedSearches checkAfterPages(const std::string &collection,
                                                   long long id,
                                                   const DocumentCache::WriteTrace &trace);

    Database &db_;
    std::size_t handOverLimit_;
    DocumentCache cache_;
    // Filled before serving, read-only after.
    std::map<std::string, SideTable> sideTables_;
    std::map<std::string, TextTable> textTables_;
    mutable std::mutex wholeReadsMutex_;
    std::map<std::string, std::size_t> wholeReads_;
    PlanObserver planObserver_;
};

} // namespace zavo::server
