#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zavo::server {

class PrivateTemporaryFolder;

// A value bound to a statement parameter. Every value from outside reaches
// SQLite this way; nothing from a request is ever written into SQL text.
using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;

class Row
{
public:
    explicit Row(sqlite3_stmt *statement)
        : statement_(statement)
    {}
    long long integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt *statement_;
};

// An SQLite database in WAL mode, used through a pool of connections: a
// thread takes one for the length of an operation (a statement, a snapshot
// or a transaction), so readers run side by side and never wait behind a
// writer. Write transactions are serialised among themselves by a mutex.
// Each connection keeps its prepared statements. ":memory:" is served from a
// temporary file removed with the database, so every connection sees it.
// What the writers' turn cost so far: how many transactions took it, how
// long they waited for it and held it, and the processor time of the holding.
struct WriterTally
{
    long long transactions = 0;
    long long commits = 0;
    double waitedMs = 0;
    double heldMs = 0;
    double heldCpuMs = 0;
    // Pages the commits appended to the write-ahead log.
    long long logFrames = 0;
};

// A request slot that a thread may lend while it waits for the writers'
// turn, and takes back once it has had its turn: a writer that waits does no
// work, so its slot serves a reader meanwhile.
class TurnLender
{
public:
    virtual ~TurnLender() = default;
    virtual void lend() = 0;
    virtual void takeBack() = 0;
};

class Database
{
public:
    // Counts the statements the calling thread runs on every database while
    // it lives (a write queued behind another thread's runs on that thread):
    // lets a test see what a request asks of SQLite. `compiled` counts those
    // SQLite compiled for them: prepared for the first time on a connection,
    // or prepared again by SQLite itself (a plan that depended on a bound value).
    class StatementTally
    {
    public:
        StatementTally();
        ~StatementTally();
        StatementTally(const StatementTally &) = delete;
        StatementTally &operator=(const StatementTally &) = delete;
        long long count() const { return count_; }
        long long compiled() const { return compiled_; }

    private:
        friend class Database;
        long long count_ = 0;
        long long compiled_ = 0;
        StatementTally *outer_;
    };

    // The calling thread's request slot, lent while it waits to write (null: none).
    static void setThreadTurnLender(TurnLender *lender);

    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Returns the number of rows the statement changed.
    long long execute(const std::string &sql, const std::vector<SqlValue> &params = {});
    void query(const std::string &sql,
               const std::vector<SqlValue> &params,
               const std::function<void(const Row &)> &onRow);

    // Runs fn inside BEGIN IMMEDIATE ... COMMIT; rolls back when fn throws.
    // Nested calls join the outer transaction. Writers queue for their
    // turn: the thread that holds it runs the queued transactions after its
    // own, each committed on its own, while their threads wait (no write
    // waits for a sleeping thread to wake to its turn).
    void transaction(const std::function<void()> &fn);
    // Runs fn's reads against one consistent state of the database (inside
    // a transaction, that transaction's state).
    void snapshot(const std::function<void()> &fn);
    // Whether the calling thread is inside transaction() or snapshot().
    bool inTransaction() const;
    bool inSnapshot() const;
    // Inside transaction(): fn runs once the outermost transaction ends,
    // with whether it committed, before the next writer may begin.
    void whenTransactionEnds(std::function<void(bool committed)> fn);
    // Copies the write-ahead log into the database file and empties it, so
    // that reads after a large write find their pages in the file again
    // rather than searching a long log.
    void checkpoint();
    WriterTally writerTally() const;
    // Closes the pooled read connections that have been idle for `idleFor`
    // or longer, beyond the `kept` used last (each holds its page cache and
    // prepared statements); how many it closed.
    std::size_t closeIdleConnections(std::chrono::steady_clock::duration idleFor,
                                     std::size_t kept);
    // The pool's connections open now (the writer keeps one of its own).
    std::size_t readConnectionCount();

    // Whether this is a ":memory:" database (a temporary file of its own, in
    // a private folder removed with it).
    bool isTemporary() const { return temporary_; }
    // Whether none of its tables holds a row: a new file, or one in which
    // only the tables were made.
    bool holdsNoRow();
    // Writes a compact copy of the whole database to `file`, which must not exist.
    void copyTo(const std::string &file);
    // Replaces the whole content of this database with that of the database
    // file `file`; nothing else may use this database meanwhile.
    void replaceWith(const std::string &file);

private:
    struct Connection;
    class Lease;
    class WriterTurn;
    struct QueuedWrite;

    std::unique_ptr<Connection> open();
    Connection *acquire();
    Connection *heldConnection() const;
    void checkpointIfDue(Connection &connection);
    void runTransaction(Connection &connection, const std::function<void()> &fn);
    bool runQueued(QueuedWrite &write);
    void leadWrites(QueuedWrite &own);
    void release(Connection *connection);
    void step(Connection &connection,
              const std::string &sql,
              const std::vector<SqlValue> &params,
              const std::function<void(const Row &)> &onRow);

    const std::uint64_t serial_;
    std::string path_;
    bool temporary_ = false;
    std::unique_ptr<PrivateTemporaryFolder> temporaryFolder_; // holds a temporary database's files
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::vector<Connection *> idle_;
    std::mutex writer_;
    std::unique_ptr<Connection> writerConnection_; // under writer_
    std::mutex queueMutex_;
    std::deque<QueuedWrite *> queue_; // under queueMutex_
    bool leading_ = false;            // under queueMutex_: a thread runs the queue
    std::atomic<long long> transactions_{0}, commits_{0}, waitedNs_{0}, heldNs_{0}, heldCpuNs_{0};
    // The log's length after the last commit (writers take turns) and the
    // pages all commits appended to it.
    std::atomic<long long> logLength_{0}, logFrames_{0};
};

} // namespace zavo::server
