#pragma once

// Short-lived addresses that hand one stored item (a file, an uploaded
// invoice) to whoever holds them, without a session: the address carries a
// random key, which is the right to read that item until it expires. Only
// the key's digest is kept, in a table of the kind's own.

#include "domain.h"

#include <chrono>
#include <optional>
#include <string>

namespace zavo::server {

class Database;
struct ServerState;

class DirectLinks
{
public:
    // `table` and `itemColumn` name where the kind keeps its keys; `route`
    // is the path that answers them ("/File/Direct").
    DirectLinks(std::string table,
                std::string itemColumn,
                std::string route,
                std::chrono::seconds lifetime);

    // A new address for the item, on the loopback origin the request came
    // to (its Host header must name it; 400 otherwise). Keys past their
    // expiry are dropped on the way.
    std::string issue(RequestContext &context, long long itemId) const;
    // The item whose live key the request's "key" names; nothing for a
    // missing, malformed, unknown or expired key.
    std::optional<long long> resolve(RequestContext &context) const;
    // Every address of the item stops answering (the item is deleted).
    void forget(Database &database, long long itemId) const;

    // Answers the request with the stored bytes as they are, not in an
    // envelope: as a download named `filename`, of a type a browser takes as
    // given, so a file a user stored never runs as a page of this server.
    static void answerWith(RequestContext &context,
                           std::string bytes,
                           std::string contentType,
                           const std::string &filename);
    // The origin the request reached this server at, from its Host header,
    // which must name the loopback interface the server listens on.
    static std::string ownOrigin(const RequestContext &context);

private:
    void declare(Database &database) const;

    std::string table_;
    std::string itemColumn_;
    std::string route_;
    std::chrono::seconds lifetime_;
};

} // namespace zavo::server
