#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zavo::server {

// A value bound to a statement parameter. Every value from outside reaches
// SQLite this way; nothing from a request is ever written into SQL text.
using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;

class Row {
public:
    explicit Row(sqlite3_stmt *statement) : statement_(statement) {}
    long long integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt *statement_;
};

// One SQLite connection shared by every request thread; calls are serialised
// by a recursive mutex so that a transaction can call the other members.
class Database {
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execute(const std::string &sql, const std::vector<SqlValue> &params = {});
    void query(const std::string &sql, const std::vector<SqlValue> &params,
               const std::function<void(const Row &)> &onRow);
    long long changes() const;

    // Runs fn inside BEGIN IMMEDIATE ... COMMIT; rolls back when fn throws.
    void transaction(const std::function<void()> &fn);

    std::recursive_mutex &mutex() { return mutex_; }

private:
    sqlite3_stmt *prepare(const std::string &sql, const std::vector<SqlValue> &params);

    sqlite3 *db_ = nullptr;
    std::recursive_mutex mutex_;
    int transactionDepth_ = 0;
};

} // namespace zavo::server
