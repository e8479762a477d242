#pragma once

#include "clock.h"
#include "database.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct Session
{
    long long id = 0;
    long long userId = 0;
    std::string applicationCode;
    std::string deviceIdentifier;
    std::string firstConnectionDate;
    std::string lastConnectionDate;
    std::string expirationDate;
    std::string tokenDigest;
};

// Which sessions of one user a listing shows; bounds are UTC ISO 8601 text
// compared with the opening time.
struct SessionQuery
{
    long long userId = 0;
    std::optional<std::string> openedFrom;
    std::optional<std::string> openedTo;
    std::string orderBy = "last_connection DESC"; // one of sortColumn()'s results
    long long limit = -1;
    long long offset = 0;
};

struct SessionPage
{
    long long total = 0;
    std::vector<Session> sessions;
};

// Sessions opened by sign-in. Only the SHA-256 of each token is stored, so a
// copy of the database does not hand out live sessions.
class SessionStore
{
public:
    SessionStore(Database &database, const Clock &clock, long long ttlSeconds);

    // Returns the new token (64 hex characters from OpenSSL's generator).
    // The session lasts `ttlSeconds` without use, the store's default when unset.
    std::string open(long long userId,
                     const std::string &applicationCode,
                     const std::string &deviceIdentifier,
                     std::optional<long long> ttlSeconds = std::nullopt);
    // The live session of the token, its expiry moved forward; nothing when
    // the token is unknown or expired.
    std::optional<Session> validate(const std::string &token);
    bool closeToken(const std::string &token);

    std::optional<Session> find(long long id);
    SessionPage list(const SessionQuery &query);
    bool close(long long id);
    // Ends every session of the user (an account that is removed, a password
    // changed) but `kept`, the one that changed it.
    void closeAllOf(long long userId, std::optional<long long> kept = std::nullopt);

    // The column a record field sorts by, or nothing for a field that cannot.
    static std::optional<std::string> sortColumn(const std::string &field);

private:
    Database &db_;
    const Clock &clock_;
    long long ttlSeconds_;
};

} // namespace zavo::server
