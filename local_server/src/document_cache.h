#pragma once

#include "database.h"
#include "envelope.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zavo::server {

// The documents read and written most recently, parsed, by collection, and
// each collection's number of documents once known. It only ever holds
// committed states: the store gives it a transaction's writes after the
// commit (while writes are still held back), and takes what a read found
// only when no commit touched the collection since the read began.
class DocumentCache
{
public:
    using Document = std::shared_ptr<const json>;

    // What a committed write changed, as the text searches see it.
    struct WriteTrace
    {
        bool existedBefore = false;
        bool existsAfter = false;
        // The indexed texts before and after, lower-cased and one per line;
        // when not known, the write may have changed any text search.
        bool textsKnown = false;
        std::string textBefore, textAfter;
        // Whether a field the side table holds changed.
        bool indexedFieldsChanged = true;
    };

    // The answer of a text search: every match holds each of `texts`
    // (lower-cased); `indexedOnly` when its clauses and order read only the
    // side table, so that only a change of its fields moves a document in
    // or out of the answer or within it.
    struct QueryAnswer
    {
        long long total = 0;
        std::vector<long long> ids;
    };

    // How to tell whether a new document falls after a full first page of
    // a search: the search's own clauses and order over the page's last
    // document and the new one (bound first, in that order).
    struct AfterPageCheck
    {
        std::string sql;
        std::vector<SqlValue> params; // after the two ids
    };
    // A search a new document may change, with what tells whether it does.
    struct PendingCheck
    {
        std::string key;
        std::uint64_t version = 0;
        long long lastId = 0;
        AfterPageCheck check;
    };
    // What the checks found: the searches to keep, each with its change of total.
    using CheckedSearches = std::map<std::string, std::pair<std::uint64_t, int>>;

    explicit DocumentCache(std::size_t capacityPerCollection);

    std::size_t capacity() const { return m_capacity; }

    // Counts the commits that touched the collection: take it before a read
    // of the database whose result may be offered.
    std::uint64_t generation(const std::string &collection) const;
    Document find(const std::string &collection, long long id) const;
    // Keeps what a read found, unless a commit touched the collection since
    // `readAt` (the generation taken before the read).
    void offer(const std::string &collection, long long id, Document document, std::uint64_t readAt);

    // A committed write: the document as written, or its removal (null).
    // `countChange` is +1 for a new document, -1 for a removed one. The
    // text searches it may have changed are forgotten (all of them without
    // a trace).
    void committed(const std::string &collection,
                   long long id,
                   Document document,
                   int countChange,
                   const WriteTrace *trace,
                   const CheckedSearches &checked = {});
    // The remembered searches that a new document with this trace may
    // change and that can be checked (see AfterPageCheck).
    std::vector<PendingCheck> checksFor(const std::string &collection,
                                        const WriteTrace &trace) const;

    std::optional<QueryAnswer> findQuery(const std::string &collection,
                                         const std::string &key) const;
    // Keeps a text search's answer unless a commit since `readAt` may have changed it.
    void offerQuery(const std::string &collection,
                    const std::string &key,
                    std::vector<std::string> texts,
                    bool indexedOnly,
                    QueryAnswer answer,
                    std::uint64_t readAt,
                    std::optional<AfterPageCheck> afterPage = std::nullopt);

    // A committed write too large to hand over document by document: the
    // collection is read again from the database.
    void forget(const std::string &collection);

    std::optional<long long> count(const std::string &collection) const;
    void offerCount(const std::string &collection, long long count, std::uint64_t readAt);

private:
    struct CachedQuery
    {
        std::vector<std::string> texts;
        bool indexedOnly = false;
        QueryAnswer answer;
        std::optional<AfterPageCheck> afterPage;
        std::uint64_t version = 0;
    };
    struct Shelf
    {
        mutable std::shared_mutex mutex;
        std::unordered_map<long long, Document> documents;
        std::uint64_t generation = 0;
        std::optional<long long> count;
        std::unordered_map<std::string, CachedQuery> queries;
        std::uint64_t queryVersions = 0;
        // The traces of the latest commits, by generation; null: unknown.
        std::deque<std::pair<std::uint64_t, std::optional<WriteTrace>>> traces;
    };
    static bool mayChange(const CachedQuery &query, const std::optional<WriteTrace> &trace);
    Shelf &shelf(const std::string &collection) const;
    void makeRoom(Shelf &shelf);

    const std::size_t m_capacity;
    mutable std::shared_mutex m_shelvesMutex;
    mutable std::map<std::string, std::unique_ptr<Shelf>, std::less<>> m_shelves;
};

} // namespace zavo::server
