#pragma once

#include "collection.h"
#include "envelope.h"

#include <optional>
#include <string>

namespace zavo::server {

struct ServerState;

// The change history: one event per create, update or delete, with the
// changed fields. Secrets (hidden and credential fields) are never recorded.
namespace audit {

// The collection the events are kept in.
inline constexpr const char *kCollection = "AuditEvent";
CollectionSchema eventSchema();

// `before` is null for a creation, `after` for a deletion.
void recordChange(ServerState &state,
                  const CollectionSchema &schema,
                  const json &before,
                  const json &after,
                  std::optional<long long> userId);

// While a Pause lives, changes go unrecorded: for what the server writes on
// nobody's behalf, such as the demo folder's past.
class Pause
{
public:
    explicit Pause(ServerState &state);
    ~Pause();
    Pause(const Pause &) = delete;
    Pause &operator=(const Pause &) = delete;

private:
    ServerState &state_;
    bool wasPaused_;
};

} // namespace audit
} // namespace zavo::server
