#pragma once

#include "clock.h"
#include "database.h"

#include <optional>
#include <string>

namespace zavo::server {

struct Session {
    long long id = 0;
    long long userId = 0;
    std::string applicationCode;
    std::string deviceIdentifier;
    std::string firstConnectionDate;
    std::string lastConnectionDate;
    std::string expirationDate;
};

// Sessions opened by sign-in. Only the SHA-256 of each token is stored, so a
// copy of the database does not hand out live sessions.
class SessionStore {
public:
    SessionStore(Database &database, const Clock &clock, long long ttlSeconds);

    // Returns the new token (64 hex characters from OpenSSL's generator).
    std::string open(long long userId, const std::string &applicationCode, const std::string &deviceIdentifier);
    // The live session of the token, its expiry moved forward; nothing when
    // the token is unknown or expired.
    std::optional<Session> validate(const std::string &token);
    bool closeToken(const std::string &token);

private:
    Database &db_;
    const Clock &clock_;
    long long ttlSeconds_;
};

} // namespace zavo::server
