#include "session_store.h"

#include "credential.h"

namespace zavo::server {

namespace {
// A session's last use is written at most this often, not on every request.
constexpr long long kTouchIntervalSeconds = 30;

constexpr const char *kColumns
    = "id, user_id, application_code, device_identifier, first_connection,"
      " last_connection, expiration, token_digest";

Session sessionOf(const Row &row)
{
    return Session{row.integer(0),
                   row.integer(1),
                   row.text(2),
                   row.text(3),
                   row.text(4),
                   row.text(5),
                   row.text(6),
                   row.text(7)};
}
} // namespace

SessionStore::SessionStore(Database &database, const Clock &clock, long long ttlSeconds)
    : db_(database)
    , clock_(clock)
    , ttlSeconds_(ttlSeconds)
{
    db_.execute("CREATE TABLE IF NOT EXISTS sessions ("
                " id INTEGER PRIMARY KEY AUTOINCREMENT, token_digest TEXT NOT NULL UNIQUE,"
                " user_id INTEGER NOT NULL, application_code TEXT NOT NULL, device_identifier TEXT "
                "NOT NULL,"
                " first_connection TEXT NOT NULL, last_connection TEXT NOT NULL, last_seconds "
                "INTEGER NOT NULL,"
                " expiration TEXT NOT NULL, expiration_seconds INTEGER NOT NULL)");
}

std::string SessionStore::open(long long userId,
                               const std::string &applicationCode,
                               const std::string &deviceIdentifier,
                               std::optional<long long> ttlSeconds)
{
    const long long ttl = ttlSeconds.value_or(ttlSeconds_);
    const std::string token = randomHex(32);
    const auto now = clock_.now();
    const long long nowSeconds = clock_.nowSeconds();
    const std::string nowText = Clock::iso(now);
    const std::string expiry = Clock::iso(now + std::chrono::seconds(ttl));
    db_.execute("INSERT INTO sessions (token_digest, user_id, application_code, device_identifier,"
                " first_connection, last_connection, last_seconds, expiration, expiration_seconds)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {sha256Hex(token),
                 userId,
                 applicationCode,
                 deviceIdentifier,
                 nowText,
                 nowText,
                 nowSeconds,
                 expiry,
                 nowSeconds + ttl});
    return token;
}

std::optional<Session> SessionStore::validate(const std::string &token)
{
    if (token.empty())
        return std::nullopt;
    const std::string digest = sha256Hex(token);
    const long long nowSeconds = clock_.nowSeconds();
    std::optional<Session> session;
    long long expirationSeconds = 0;
    long long lastSeconds = 0;
    db_.query("SELECT " + std::string(kColumns)
                  + ", expiration_seconds, last_seconds FROM sessions"
                    " WHERE token_digest = ?",
              {digest},
              [&](const Row &row) {
                  session = sessionOf(row);
                  expirationSeconds = row.integer(8);
                  lastSeconds = row.integer(9);
              });
    if (!session)
        return std::nullopt;
    if (nowSeconds >= expirationSeconds) {
        db_.execute("DELETE FROM sessions WHERE id = ?", {session->id});
        return std::nullopt;
    }
    if (nowSeconds - lastSeconds >= kTouchIntervalSeconds) {
        // Each session keeps the length it was opened with.
        const long long ttl = expirationSeconds - lastSeconds;
        const auto now = clock_.now();
        session->lastConnectionDate = Clock::iso(now);
        session->expirationDate = Clock::iso(now + std::chrono::seconds(ttl));
        db_.execute("UPDATE sessions SET last_connection = ?, last_seconds = ?, expiration = ?,"
                    " expiration_seconds = ? WHERE id = ?",
                    {session->lastConnectionDate,
                     nowSeconds,
                     session->expirationDate,
                     nowSeconds + ttl,
                     session->id});
    }
    return session;
}

bool SessionStore::closeToken(const std::string &token)
{
    return db_.execute("DELETE FROM sessions WHERE token_digest = ?", {sha256Hex(token)}) > 0;
}

std::optional<Session> SessionStore::find(long long id)
{
    std::optional<Session> session;
    db_.query("SELECT " + std::string(kColumns)
                  + " FROM sessions WHERE id = ? AND expiration_seconds > ?",
              {id, clock_.nowSeconds()},
              [&](const Row &row) { session = sessionOf(row); });
    return session;
}

SessionPage SessionStore::list(const SessionQuery &query)
{
    std::string where = "user_id = ? AND expiration_seconds > ?";
    std::vector<SqlValue> params{query.userId, clock_.nowSeconds()};
    if (query.openedFrom) {
        where += " AND first_connection >= ?";
        params.emplace_back(*query.openedFrom);
    }
    if (query.openedTo) {
        where += " AND first_connection <= ?";
        params.emplace_back(*query.openedTo);
    }
    SessionPage page;
    db_.snapshot([&] {
        db_.query("SELECT COUNT(*) FROM sessions WHERE " + where, params, [&](const Row &row) {
            page.total = row.integer(0);
        });
        // orderBy is one of the fixed texts of sortColumn(), never request text.
        std::vector<SqlValue> pageParams = params;
        pageParams.emplace_back(query.limit);
        pageParams.emplace_back(query.offset);
        db_.query("SELECT " + std::string(kColumns) + " FROM sessions WHERE " + where + " ORDER BY "
                      + query.orderBy + ", id LIMIT ? OFFSET ?",
                  pageParams,
                  [&](const Row &row) { page.sessions.push_back(sessionOf(row)); });
    });
    return page;
}

bool SessionStore::close(long long id)
{
    return db_.execute("DELETE FROM sessions WHERE id = ?", {id}) > 0;
}

void SessionStore::closeAllOf(long long userId, std::optional<long long> kept)
{
    db_.execute("DELETE FROM sessions WHERE user_id = ? AND id IS NOT ?",
                {userId, kept ? SqlValue(*kept) : SqlValue()});
}

std::optional<std::string> SessionStore::sortColumn(const std::string &field)
{
    static const std::vector<std::pair<std::string, std::string>> columns{
        {"id", "id"},
        {"createDate", "first_connection"},
        {"firstConnectionDate", "first_connection"},
        {"lastConnectionDate", "last_connection"},
        {"expirationDate", "expiration"},
        {"applicationCode", "application_code"},
        {"deviceIdentifier", "device_identifier"},
    };
    for (const auto &[name, column] : columns)
        if (name == field)
            return column;
    return std::nullopt;
}

} // namespace zavo::server
