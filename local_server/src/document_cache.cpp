/*
 * Keeps parsed documents, collection counts and text-search answers in memory, on one shelf per
 * collection with its own lock and generation number. A reader takes the generation, queries the
 * database, then offers its result; documents and counts are refused if the generation has moved,
 * while a search answer may still enter when the traces of the commits since show that none could
 * alter it. Each commit reported here raises the generation, adjusts or drops what it touched and
 * leaves a trace for later offers.
 */
#include "document_cache.h"

#include <algorithm>

namespace zavo::server {

namespace {

constexpr std::size_t kMostQueries = 64;
// A search answer offered more than this many commits late is refused, since the oldest traces are
// gone by then.
constexpr std::size_t kMostTraces = 256;

bool holdsAll(const std::string &text, const std::vector<std::string> &parts)
{
    return std::all_of(parts.begin(), parts.end(), [&](const std::string &part) {
        return text.find(part) != std::string::npos;
    });
}

} // namespace

// False lets a search stay, so doubt counts as true: no trace, or texts not known. For the text
// "lamp", a document going from "red lamp" to "red chair" gives true; one that holds "lamp" both
// times gives true unless the search reads the side table only and none of its fields changed.
bool DocumentCache::mayChange(const CachedQuery &query, const std::optional<WriteTrace> &trace)
{
    if (!trace || !trace->textsKnown)
        return true;
    const bool before = trace->existedBefore && holdsAll(trace->textBefore, query.texts);
    const bool after = trace->existsAfter && holdsAll(trace->textAfter, query.texts);
    if (!before && !after)
        return false; // a match holds the texts: it was no match and is none
    if (before != after)
        return true;
    return !query.indexedOnly || trace->indexedFieldsChanged;
}

DocumentCache::DocumentCache(std::size_t capacityPerCollection)
    : m_capacity(capacityPerCollection)
{}

// The reference outlives both locks because a shelf is held by pointer and never taken out of the
// map. The name is looked up again under the exclusive lock, as another thread may have made the
// shelf in between.
DocumentCache::Shelf &DocumentCache::shelf(const std::string &collection) const
{
    {
        std::shared_lock lock(m_shelvesMutex);
        if (auto it = m_shelves.find(collection); it != m_shelves.end())
            return *it->second;
    }
    std::unique_lock lock(m_shelvesMutex);
    auto &slot = m_shelves[collection];
    if (!slot)
        slot = std::make_unique<Shelf>();
    return *slot;
}

std::uint64_t DocumentCache::generation(const std::string &collection) const
{
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    return s.generation;
}

DocumentCache::Document DocumentCache::find(const std::string &collection, long long id) const
{
    if (m_capacity == 0)
        return nullptr;
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    auto it = s.documents.find(id);
    return it == s.documents.end() ? nullptr : it->second;
}

void DocumentCache::makeRoom(Shelf &s)
{
    // Any eighth goes: which one matters little next to never scanning.
    if (s.documents.size() < m_capacity)
        return;
    // A capacity of 256 frees 32 places at once; below 8 the division gives 0, so one document
    // still goes. The caller holds the shelf's exclusive lock.
    std::size_t drop = std::max<std::size_t>(1, m_capacity / 8);
    for (auto it = s.documents.begin(); it != s.documents.end() && drop > 0; --drop)
        it = s.documents.erase(it);
}

void DocumentCache::offer(const std::string &collection,
                          long long id,
                          Document document,
                          std::uint64_t readAt)
{
    if (m_capacity == 0 || !document)
        return;
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    if (s.generation != readAt || s.documents.count(id))
        return;
    makeRoom(s);
    s.documents.emplace(id, std::move(document));
}

void DocumentCache::committed(const std::string &collection,
                              long long id,
                              Document document,
                              int countChange,
                              const WriteTrace *trace,
                              const CheckedSearches &checked)
{
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    // Raised under the same lock as the changes below, so a reader whose query began earlier can't
    // put an older state back.
    ++s.generation;
    if (s.count)
        *s.count += countChange;
    const std::optional<WriteTrace> kept = trace ? std::optional<WriteTrace>(*trace) : std::nullopt;
    for (auto it = s.queries.begin(); it != s.queries.end();) {
        if (!mayChange(it->second, kept)) {
            ++it;
            continue;
        }
        // Checked against this very version: a new document after the page.
        const auto found = checked.find(it->first);
        // If another answer took this key after the check was prepared, its version differs and
        // the search is dropped. The ids stay as they are, for the new document comes after the
        // page; only the total moves.
        if (found != checked.end() && found->second.first == it->second.version) {
            it->second.answer.total += found->second.second;
            ++it;
            continue;
        }
        it = s.queries.erase(it);
    }
    s.traces.emplace_back(s.generation, kept);
    if (s.traces.size() > kMostTraces)
        s.traces.pop_front();
    if (!document || m_capacity == 0) {
        s.documents.erase(id);
        return;
    }
    if (auto it = s.documents.find(id); it != s.documents.end()) {
        it->second = std::move(document);
        return;
    }
    makeRoom(s);
    s.documents.emplace(id, std::move(document));
}

std::optional<DocumentCache::QueryAnswer> DocumentCache::findQuery(const std::string &collection,
                                                                   const std::string &key) const
{
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    auto it = s.queries.find(key);
    if (it == s.queries.end())
        return std::nullopt;
    return it->second.answer;
}

void DocumentCache::offerQuery(const std::string &collection,
                               const std::string &key,
                               std::vector<std::string> texts,
                               bool indexedOnly,
                               QueryAnswer answer,
                               std::uint64_t readAt,
                               std::optional<AfterPageCheck> afterPage)
{
    if (m_capacity == 0)
        return;
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    CachedQuery query{std::move(texts), indexedOnly, std::move(answer), std::move(afterPage), 0};
    // Every commit since the read must be traced, and none may change the answer.
    const std::uint64_t since = s.generation - readAt;
    // Traces are walked from the newest back. Read at generation 10 and now at 13, the commits 13,
    // 12 and 11 must all be there, so traced has to reach 3; if 11 was pushed out, it stops at 2
    // and the answer is refused.
    std::uint64_t traced = 0;
    for (auto it = s.traces.rbegin(); it != s.traces.rend() && it->first > readAt; ++it, ++traced)
        if (mayChange(query, it->second))
            return;
    if (traced != since)
        return;
    if (s.queries.size() >= kMostQueries)
        s.queries.erase(s.queries.begin());
    query.version = ++s.queryVersions;
    s.queries.insert_or_assign(key, std::move(query));
}

std::vector<DocumentCache::PendingCheck> DocumentCache::checksFor(const std::string &collection,
                                                                  const WriteTrace &trace) const
{
    std::vector<PendingCheck> checks;
    if (trace.existedBefore || !trace.existsAfter)
        return checks;
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    for (const auto &[key, query] : s.queries)
        if (query.afterPage && !query.answer.ids.empty() && mayChange(query, trace))
            checks.push_back({key, query.version, query.answer.ids.back(), *query.afterPage});
    return checks;
}

void DocumentCache::forget(const std::string &collection)
{
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    ++s.generation;
    s.count.reset();
    s.documents.clear();
    s.queries.clear();
    // The null trace makes mayChange true, so a search read before this point is refused when it
    // is offered later.
    s.traces.emplace_back(s.generation, std::nullopt);
    if (s.traces.size() > kMostTraces)
        s.traces.pop_front();
}

std::optional<long long> DocumentCache::count(const std::string &collection) const
{
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    return s.count;
}

void DocumentCache::offerCount(const std::string &collection, long long count, std::uint64_t readAt)
{
    if (m_capacity == 0)
        return;
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    if (s.generation == readAt)
        s.count = count;
}

} // namespace zavo::server
