#include "document_cache.h"

namespace zavo::server {

DocumentCache::DocumentCache(std::size_t capacityPerCollection)
    : m_capacity(capacityPerCollection)
{}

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
                              int countChange)
{
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    ++s.generation;
    if (s.count)
        *s.count += countChange;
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

void DocumentCache::forget(const std::string &collection)
{
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    ++s.generation;
    s.count.reset();
    s.documents.clear();
}

std::optional<long long> DocumentCache::count(const std::string &collection) const
{
    Shelf &s = shelf(collection);
    std::shared_lock lock(s.mutex);
    return s.count;
}

void DocumentCache::offerCount(const std::string &collection, long long count, std::uint64_t readAt)
{
    Shelf &s = shelf(collection);
    std::unique_lock lock(s.mutex);
    if (s.generation == readAt)
        s.count = count;
}

} // namespace zavo::server
