// The write-ahead log is copied into the database file as it grows, though
// no write waits for it.
#include "database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace zavo::server::testing {
namespace {

TEST(DatabaseLog, StaysShortUnderManySmallWrites)
{
    const auto path = std::filesystem::temp_directory_path()
                      / ("zavo-log-test-" + std::to_string(getpid()) + ".db");
    {
        Database database(path.string());
        database.execute("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT)");
        const std::string body(3000, 'x');
        for (long long id = 1; id <= 3000; ++id)
            database.transaction([&] {
                database.execute("INSERT INTO rows (id, body) VALUES (?, ?)", {id, body});
            });
        // Every write made at least one page of the log: uncopied, it would
        // hold about 3,000 pages (12 MB).
        const auto logBytes = std::filesystem::file_size(path.string() + "-wal");
        EXPECT_LT(logBytes, 8u << 20);
        long long rows = 0;
        database.query("SELECT COUNT(*) FROM rows", {}, [&](const Row &row) {
            rows = row.integer(0);
        });
        EXPECT_EQ(rows, 3000);
    }
    for (const char *suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
}

} // namespace
} // namespace zavo::server::testing
