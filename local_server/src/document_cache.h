#pragma once

#include "envelope.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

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

    explicit DocumentCache(std::size_t capacityPerCollection);

    // Counts the commits that touched the collection: take it before a read
    // of the database whose result may be offered.
    std::uint64_t generation(const std::string &collection) const;
    Document find(const std::string &collection, long long id) const;
    // Keeps what a read found, unless a commit touched the collection since
    // `readAt` (the generation taken before the read).
    void offer(const std::string &collection, long long id, Document document, std::uint64_t readAt);

    // A committed write: the document as written, or its removal (null).
    // `countChange` is +1 for a new document, -1 for a removed one.
    void committed(const std::string &collection, long long id, Document document, int countChange);

    // A committed write too large to hand over document by document: the
    // collection is read again from the database.
    void forget(const std::string &collection);

    std::optional<long long> count(const std::string &collection) const;
    void offerCount(const std::string &collection, long long count, std::uint64_t readAt);

private:
    struct Shelf
    {
        mutable std::shared_mutex mutex;
        std::unordered_map<long long, Document> documents;
        std::uint64_t generation = 0;
        std::optional<long long> count;
    };
    Shelf &shelf(const std::string &collection) const;
    void makeRoom(Shelf &shelf);

    const std::size_t m_capacity;
    mutable std::shared_mutex m_shelvesMutex;
    mutable std::map<std::string, std::unique_ptr<Shelf>, std::less<>> m_shelves;
};

} // namespace zavo::server
