#include "database.h"

#include "private_temporary_folder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace zavo::server {

namespace {

constexpr std::size_t kMaxCachedStatements = 256;
// SQLite's own default moment for copying the log into the file.
constexpr int kCheckpointFrames = 1000;

std::atomic<std::uint64_t> nextSerial{1};

// A database file this server creates is for its user alone: it holds the
// whole folder, users' credential digests included. SQLite gives its log and
// shared-memory files the database file's permissions.
void createPrivately(const std::string &path)
{
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0)
        ::close(file);
}

// Passive: it copies what no reader still needs, beside readers and writers.
void copyLogPassively(sqlite3 *db)
{
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

thread_local TurnLender *threadTurnLender = nullptr;
thread_local Database::StatementTally *threadStatementTally = nullptr;

long long threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

struct Database::Connection
{
    Database *owner = nullptr;
    sqlite3 *db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt *> statements;
    int leases = 0;       // nesting of operations on the thread holding it
    bool writing = false; // inside transaction()
    bool reading = false; // inside snapshot()
    std::vector<std::function<void(bool)>> endHooks;
    bool checkpointDue = false; // the log grew past kCheckpointFrames
    std::chrono::steady_clock::time_point idleSince; // back in the pool

    ~Connection()
    {
        for (auto &[sql, statement] : statements)
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

// The calling thread's connection for the length of one operation; nested
// operations on the same thread share it.
class Database::Lease
{
public:
    explicit Lease(Database &database)
        : database_(database)
        , connection_(database.acquire())
    {}
    ~Lease() { database_.release(connection_); }
    Lease(const Lease &) = delete;
    Lease &operator=(const Lease &) = delete;
    Connection &connection() { return *connection_; }

private:
    Database &database_;
    Connection *connection_;
};

// The writers' turn for the length of one write, counted: a thread that must
// wait for it lends its request slot meanwhile and takes it back once the
// turn is over, so that the holder never waits for a slot.
class Database::WriterTurn
{
public:
    // A write asked at `asked` (a queued one: it lent its slot already).
    WriterTurn(Database &database, long long asked)
        : database_(database)
        , lock_(database.writer_)
    {
        start(asked);
    }
    explicit WriterTurn(Database &database)
        : database_(database)
        , lock_(database.writer_, std::defer_lock)
    {
        const long long asked = wallNs();
        if (!lock_.try_lock()) {
            lender_ = threadTurnLender;
            if (lender_)
                lender_->lend();
            lock_.lock();
        }
        start(asked);
    }
    ~WriterTurn()
    {
        database_.heldCpuNs_ += threadCpuNs() - takenCpu_;
        database_.heldNs_ += wallNs() - taken_;
        ++database_.transactions_;
        lock_.unlock();
        if (lender_)
            lender_->takeBack();
    }
    WriterTurn(const WriterTurn &) = delete;
    WriterTurn &operator=(const WriterTurn &) = delete;

private:
    void start(long long asked)
    {
        taken_ = wallNs();
        takenCpu_ = threadCpuNs();
        database_.waitedNs_ += taken_ - asked;
    }

    Database &database_;
    std::unique_lock<std::mutex> lock_;
    TurnLender *lender_ = nullptr;
    long long taken_ = 0;
    long long takenCpu_ = 0;
};

void Database::setThreadTurnLender(TurnLender *lender)
{
    threadTurnLender = lender;
}

WriterTally Database::writerTally() const
{
    WriterTally tally;
    tally.transactions = transactions_;
    tally.commits = commits_;
    tally.waitedMs = double(waitedNs_) / 1e6;
    tally.heldMs = double(heldNs_) / 1e6;
    tally.heldCpuMs = double(heldCpuNs_) / 1e6;
    tally.logFrames = logFrames_;
    return tally;
}

Database::StatementTally::StatementTally()
    : outer_(std::exchange(threadStatementTally, this))
{}

Database::StatementTally::~StatementTally()
{
    threadStatementTally = outer_;
}

namespace {

// The connections this thread holds, by database serial.
std::vector<std::pair<std::uint64_t, void *>> &heldByThread()
{
    thread_local std::vector<std::pair<std::uint64_t, void *>> held;
    return held;
}

} // namespace

long long Row::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double Row::real(int column) const
{
    return sqlite3_column_double(statement_, column);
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
    : serial_(nextSerial++)
    , path_(path)
{
    // Memory statistics would take one mutex around every allocation of
    // every connection. Only possible before SQLite starts; later calls fail
    // harmlessly.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    if (path == ":memory:") {
        temporary_ = true;
        temporaryFolder_ = std::make_unique<PrivateTemporaryFolder>("zavo-memory-");
        path_ = (temporaryFolder_->path() / "memory.db").string();
    }
    createPrivately(path_);
    auto first = open();
    idle_.push_back(first.get());
    connections_.push_back(std::move(first));
}

Database::~Database()
{
    writerConnection_.reset();
    idle_.clear();
    connections_.clear();
}

std::unique_ptr<Database::Connection> Database::open()
{
    auto connection = std::make_unique<Connection>();
    connection->owner = this;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
        const std::string message = connection->db ? sqlite3_errmsg(connection->db)
                                                   : "out of memory";
        throw std::runtime_error("cannot open database " + path_ + ": " + message);
    }
    sqlite3_busy_timeout(connection->db, 5000);
    // A plan never depends on the values bound: without it, SQLite compiles a
    // statement holding "LIKE ?" again each time it runs with its text bound
    // (the texts searched all start with "%", which no index narrows).
    sqlite3_db_config(connection->db, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    // WAL lets readers go on while one writer commits, and keeps every
    // committed write across a crash of the process; a temporary database
    // need not survive one. Each connection keeps the pages it reads most
    // (the side tables and indexes of a large folder) in a 16 MiB cache; a
    // memory map of the file would be remapped by every connection each time
    // a write makes the file grow.
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=")
                              + (temporary_ ? "OFF" : "NORMAL")
                              + "; PRAGMA cache_size=-16384; PRAGMA temp_store=MEMORY";
    char *error = nullptr;
    if (sqlite3_exec(connection->db, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("cannot set up database " + path_ + ": " + message);
    }
    // The log is copied into the file by the writer that made it long, once
    // it no longer holds back the other writers (see checkpointIfDue).
    sqlite3_wal_hook(
        connection->db,
        [](void *context, sqlite3 *, const char *, int frames) {
            auto *connection = static_cast<Connection *>(context);
            if (frames >= kCheckpointFrames)
                connection->checkpointDue = true;
            // A log shorter than after the last commit started again from its beginning.
            Database &owner = *connection->owner;
            const long long before = owner.logLength_.exchange(frames);
            owner.logFrames_ += frames > before ? frames - before : frames;
            return SQLITE_OK;
        },
        connection.get());
    return connection;
}

void Database::checkpointIfDue(Connection &connection)
{
    if (!connection.checkpointDue || connection.writing || connection.reading)
        return;
    connection.checkpointDue = false;
    copyLogPassively(connection.db);
}

Database::Connection *Database::heldConnection() const
{
    for (auto &[serial, connection] : heldByThread())
        if (serial == serial_)
            return static_cast<Connection *>(connection);
    return nullptr;
}

bool Database::inTransaction() const
{
    const Connection *held = heldConnection();
    return held && held->writing;
}

bool Database::inSnapshot() const
{
    const Connection *held = heldConnection();
    return held && held->reading;
}

void Database::whenTransactionEnds(std::function<void(bool committed)> fn)
{
    Connection *held = heldConnection();
    if (!held || !held->writing)
        throw std::logic_error("whenTransactionEnds outside a transaction");
    held->endHooks.push_back(std::move(fn));
}

namespace {

void runEndHooks(std::vector<std::function<void(bool)>> &hooks, bool committed)
{
    auto running = std::move(hooks);
    hooks.clear();
    for (auto &hook : running)
        hook(committed);
}

} // namespace

Database::Connection *Database::acquire()
{
    auto &held = heldByThread();
    for (auto &[serial, connection] : held)
        if (serial == serial_) {
            auto *mine = static_cast<Connection *>(connection);
            ++mine->leases;
            return mine;
        }
    Connection *connection = nullptr;
    {
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            connection = idle_.back();
            idle_.pop_back();
        }
    }
    if (!connection) {
        auto opened = open();
        connection = opened.get();
        std::lock_guard lock(poolMutex_);
        connections_.push_back(std::move(opened));
    }
    connection->leases = 1;
    held.emplace_back(serial_, connection);
    return connection;
}

void Database::release(Connection *connection)
{
    if (--connection->leases > 0)
        return;
    auto &held = heldByThread();
    held.erase(std::remove_if(held.begin(),
                              held.end(),
                              [&](const auto &entry) { return entry.second == connection; }),
               held.end());
    connection->idleSince = std::chrono::steady_clock::now();
    std::lock_guard lock(poolMutex_);
    idle_.push_back(connection);
}

// The pool hands out the connection released last, so the front of the
// idle list holds those unused longest.
std::size_t Database::closeIdleConnections(std::chrono::steady_clock::duration idleFor,
                                           std::size_t kept)
{
    const auto before = std::chrono::steady_clock::now() - idleFor;
    std::vector<std::unique_ptr<Connection>> closing;
    {
        std::lock_guard lock(poolMutex_);

        while (idle_.size() > kept && idle_.front()->idleSince <= before) {
            Connection *oldest = idle_.front();
            idle_.erase(idle_.begin());
            const auto owned = std::find_if(connections_.begin(),
                                            connections_.end(),
                                            [&](const auto &held) { return held.get() == oldest; });
            closing.push_back(std::move(*owned));
            connections_.erase(owned);
        }
    }
    return closing.size(); // closed here, outside the pool's lock
}

std::size_t Database::readConnectionCount()
{
    std::lock_guard lock(poolMutex_);
    return connections_.size();
}

void Database::step(Connection &connection,
                    const std::string &sql,
                    const std::vector<SqlValue> &params,
                    const std::function<void(const Row &)> &onRow)
{
    sqlite3 *db = connection.db;
    sqlite3_stmt *statement = nullptr;
    bool cached = false;
    bool prepared = false;
    if (auto it = connection.statements.find(sql);
        it != connection.statements.end() && !sqlite3_stmt_busy(it->second)) {
        statement = it->second;
        cached = true;
    } else {
        if (sqlite3_prepare_v3(db,
                               sql.c_str(),
                               static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT,
                               &statement,
                               nullptr)
            != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
        prepared = true;
        if (it == connection.statements.end()) {
            if (connection.statements.size() >= kMaxCachedStatements) {
                for (auto old = connection.statements.begin(); old != connection.statements.end();) {
                    if (sqlite3_stmt_busy(old->second)) {
                        ++old;
                        continue;
                    }
                    sqlite3_finalize(old->second);
                    old = connection.statements.erase(old);
                }
            }
            connection.statements.emplace(sql, statement);
            cached = true;
        }
    }
    struct Done
    {
        sqlite3_stmt *statement;
        bool cached;
        ~Done()
        {
            if (cached) {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            } else {
                sqlite3_finalize(statement);
            }
        }
    } done{statement, cached};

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
                    rc = sqlite3_bind_text(statement,
                                           index,
                                           value.data(),
                                           static_cast<int>(value.size()),
                                           SQLITE_TRANSIENT);
            },
            params[i]);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("SQL bind failed: ") + sqlite3_errmsg(db));
    }

    // Destroyed before `done` resets the statement.
    struct Compilations
    {
        sqlite3_stmt *statement;
        int before;
        bool prepared;
        ~Compilations()
        {
            if (threadStatementTally)
                threadStatementTally->compiled_
                    += (prepared ? 1 : 0)
                       + sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) - before;
        }
    } compilations{statement, sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0), prepared};
    if (threadStatementTally)
        ++threadStatementTally->count_;
    // A write outside a transaction takes its turn among the writers.
    std::optional<WriterTurn> turn;
    if (!connection.writing && !sqlite3_stmt_readonly(statement)) {
        turn.emplace(*this);
        ++commits_;
    }

    Row row(statement);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            onRow(row);
            continue;
        }
        if (rc == SQLITE_DONE)
            return;
        throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db));
    }
}

long long Database::execute(const std::string &sql, const std::vector<SqlValue> &params)
{
    Lease lease(*this);
    step(lease.connection(), sql, params, [](const Row &) {});
    const long long changes = sqlite3_changes64(lease.connection().db);
    checkpointIfDue(lease.connection());
    return changes;
}

void Database::query(const std::string &sql,
                     const std::vector<SqlValue> &params,
                     const std::function<void(const Row &)> &onRow)
{
    Lease lease(*this);
    step(lease.connection(), sql, params, onRow);
}

void Database::runTransaction(Connection &connection, const std::function<void()> &fn)
{
    connection.writing = true;
    try {
        step(connection, "BEGIN IMMEDIATE", {}, [](const Row &) {});
        fn();
        step(connection, "COMMIT", {}, [](const Row &) {});
        ++commits_;
        connection.writing = false;
    } catch (...) {
        if (!sqlite3_get_autocommit(connection.db))
            sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
        connection.writing = false;
        runEndHooks(connection.endHooks, false);
        throw;
    }
    runEndHooks(connection.endHooks, true);
}

// A transaction waiting in the writers' queue, on its thread's stack.
struct Database::QueuedWrite
{
    const std::function<void()> *fn;
    long long askedNs;
    std::exception_ptr error;
    bool done = false; // run, by the thread that led the queue
    bool lead = false; // to run by its own thread, which then leads the queue
    std::condition_variable wake{};
};

namespace {

// A thread that leads the queue answers its own request late by the
// transactions it runs for others: after this many it hands the lead on.
constexpr int kMostWritesLedAtOnce = 16;

} // namespace

void Database::transaction(const std::function<void()> &fn)
{
    if (Connection *held = heldConnection()) {
        if (held->writing) {
            fn(); // nested: the outer transaction commits or rolls back
            return;
        }
        if (held->reading)
            throw std::logic_error("a write transaction cannot start inside a snapshot");
        // A thread in the middle of another operation writes on its connection.
        {
            WriterTurn turn(*this);
            runTransaction(*held, fn);
        }
        checkpointIfDue(*held);
        return;
    }
    QueuedWrite own{&fn, wallNs(), nullptr};
    std::unique_lock queue(queueMutex_);
    if (!leading_) {
        leading_ = true;
        queue.unlock();
        leadWrites(own);
    } else {
        queue_.push_back(&own);
        TurnLender *lender = threadTurnLender;
        if (lender)
            lender->lend();
        own.wake.wait(queue, [&] { return own.done || own.lead; });
        const bool mustLead = !own.done;
        queue.unlock();
        if (mustLead)
            leadWrites(own);
        if (lender)
            lender->takeBack();
    }
    if (own.error)
        std::rethrow_exception(own.error);
}

// Runs `own`, then the transactions queued meanwhile, one after the other,
// each in a transaction of its own, until the queue is empty or the lead
// passes to the next one's thread.
void Database::leadWrites(QueuedWrite &own)
{
    bool checkpointDue = false;
    QueuedWrite *write = &own;
    for (int led = 1;; ++led) {
        checkpointDue = runQueued(*write) || checkpointDue;
        std::lock_guard queue(queueMutex_);
        if (write != &own) {
            // Woken under the lock: its thread goes on, and its stack may go,
            // only once the lock is released.
            write->done = true;
            write->wake.notify_one();
        }
        if (queue_.empty()) {
            leading_ = false;
            break;
        }
        write = queue_.front();
        queue_.pop_front();
        if (led >= kMostWritesLedAtOnce) {
            write->lead = true;
            write->wake.notify_one();
            break;
        }
    }
    if (checkpointDue) {
        // On a pool connection: the next writer may already hold this one.
        Lease lease(*this);
        copyLogPassively(lease.connection().db);
    }
}

// One queued transaction on the writer's own connection, whose page cache
// no other connection's write empties: it stays warm. Its failure is kept
// for its thread. Returns whether the log is due to be copied.
bool Database::runQueued(QueuedWrite &write)
{
    try {
        WriterTurn turn(*this, write.askedNs);
        if (!writerConnection_) {
            writerConnection_ = open();
            sqlite3_exec(writerConnection_->db,
                         "PRAGMA cache_size=-65536",
                         nullptr,
                         nullptr,
                         nullptr);
        }
        Connection &connection = *writerConnection_;
        auto &held = heldByThread();
        held.emplace_back(serial_, &connection);
        // Held once more than its leases, so that it never joins the pool.
        connection.leases = 1;
        struct Unhold
        {
            std::vector<std::pair<std::uint64_t, void *>> &held;
            Connection *connection;
            ~Unhold()
            {
                held.erase(std::remove_if(held.begin(),
                                          held.end(),
                                          [&](const auto &entry) {
                                              return entry.second == connection;
                                          }),
                           held.end());
                connection->leases = 0;
            }
        } unhold{held, &connection};
        runTransaction(connection, *write.fn);
        return std::exchange(connection.checkpointDue, false);
    } catch (...) {
        write.error = std::current_exception();
        return false;
    }
}

void Database::checkpoint()
{
    Lease lease(*this);
    Connection &connection = lease.connection();
    if (connection.writing || connection.reading)
        throw std::logic_error("a checkpoint cannot run inside a transaction");
    std::lock_guard turn(writer_);
    if (sqlite3_wal_checkpoint_v2(connection.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(std::string("checkpoint failed: ") + sqlite3_errmsg(connection.db));
}

bool Database::holdsNoRow()
{
    std::vector<std::string> tables;
    query("SELECT name FROM sqlite_master WHERE type = 'table'", {}, [&tables](const Row &row) {
        tables.push_back(row.text(0));
    });
    bool any = false;
    for (std::string name : tables) {
        for (std::size_t quote = name.find('"'); quote != std::string::npos;
             quote = name.find('"', quote + 2))
            name.insert(quote, 1, '"');
        query("SELECT 1 FROM \"" + name + "\" LIMIT 1", {}, [&any](const Row &) { any = true; });
        if (any)
            return false;
    }
    return true;
}

void Database::copyTo(const std::string &file)
{
    execute("VACUUM INTO ?", {file});
}

void Database::replaceWith(const std::string &file)
{
    Lease lease(*this);
    Connection &connection = lease.connection();
    if (connection.writing || connection.reading)
        throw std::logic_error("a database cannot be replaced inside a transaction");
    std::lock_guard turn(writer_);
    sqlite3 *source = nullptr;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(source);
        throw std::runtime_error("cannot open database " + file);
    }
    sqlite3_backup *backup = sqlite3_backup_init(connection.db, "main", source, "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(connection.db);
    if (backup)
        sqlite3_backup_finish(backup);
    sqlite3_close(source);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("cannot copy database ") + file + ": "
                                 + sqlite3_errstr(rc));
    // The copy's header carries the journal mode of the file it came from.
    char *error = nullptr;
    sqlite3_exec(connection.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, &error);
    sqlite3_free(error);
}

void Database::snapshot(const std::function<void()> &fn)
{
    Lease lease(*this);
    Connection &connection = lease.connection();
    if (connection.writing || connection.reading) {
        fn();
        return;
    }
    connection.reading = true;
    try {
        step(connection, "BEGIN", {}, [](const Row &) {});
        fn();
        step(connection, "COMMIT", {}, [](const Row &) {});
        connection.reading = false;
    } catch (...) {
        if (!sqlite3_get_autocommit(connection.db))
            sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
        connection.reading = false;
        throw;
    }
}

} // namespace zavo::server
