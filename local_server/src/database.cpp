#include "database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zavo::server {

namespace {

struct StatementGuard {
    sqlite3_stmt *statement;
    ~StatementGuard() { sqlite3_finalize(statement); }
};

} // namespace

long long Row::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string Row::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

bool Row::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    if (path != ":memory:") {
        // WAL keeps every committed write across a crash of the process.
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
    }
}

Database::~Database()
{
    sqlite3_close(db_);
}

sqlite3_stmt *Database::prepare(const std::string &sql, const std::vector<SqlValue> &params)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db_));
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        std::visit(
            [&](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    rc = sqlite3_bind_null(statement, index);
                else if constexpr (std::is_same_v<T, long long>)
                    rc = sqlite3_bind_int64(statement, index, value);
                else if constexpr (std::is_same_v<T, double>)
                    rc = sqlite3_bind_double(statement, index, value);
                else
                    rc = sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                           SQLITE_TRANSIENT);
            },
            params[i]);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw std::runtime_error(std::string("SQL bind failed: ") + sqlite3_errmsg(db_));
        }
    }
    return statement;
}

void Database::execute(const std::string &sql, const std::vector<SqlValue> &params)
{
    query(sql, params, [](const Row &) {});
}

void Database::query(const std::string &sql, const std::vector<SqlValue> &params,
                     const std::function<void(const Row &)> &onRow)
{
    std::lock_guard lock(mutex_);
    StatementGuard guard{prepare(sql, params)};
    Row row(guard.statement);
    for (;;) {
        const int rc = sqlite3_step(guard.statement);
        if (rc == SQLITE_ROW) {
            onRow(row);
            continue;
        }
        if (rc == SQLITE_DONE)
            return;
        throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db_));
    }
}

long long Database::changes() const
{
    return sqlite3_changes64(db_);
}

void Database::transaction(const std::function<void()> &fn)
{
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        fn(); // nested: the outer transaction commits or rolls back
        return;
    }
    execute("BEGIN IMMEDIATE");
    ++transactionDepth_;
    try {
        fn();
        --transactionDepth_;
        execute("COMMIT");
    } catch (...) {
        --transactionDepth_;
        execute("ROLLBACK");
        throw;
    }
}

} // namespace zavo::server
