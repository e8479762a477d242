#include "server_state.h"

#include <zavo_shared/access_key.h>

#include <stdexcept>

namespace zavo::server {

ServerState::ServerState(const ServerOptions &serverOptions)
    : options(serverOptions)
    , database(serverOptions.db)
    , store(database)
    , sessions(database, clock, serverOptions.tokenTtlSeconds.value_or(kDefaultTokenTtlSeconds))
    , deviceCookies(database, clock)
    , signInBrake(clock, serverOptions.signInBrake)
    , accessKeyModulus(zavo::shared::accessKeyModulus())
{
    if (serverOptions.startAt)
        clock.setNow(*serverOptions.startAt);
}

const CollectionSchema &ServerState::schema(const std::string &collection) const
{
    auto it = schemas.find(collection);
    if (it == schemas.end())
        throw std::logic_error("no collection " + collection);
    return it->second;
}

} // namespace zavo::server
