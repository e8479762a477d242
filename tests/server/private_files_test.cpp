// The files the server writes are its user's alone: a database holds the
// whole folder, an export its customers and prices, and the machine's other
// users read what the shared temporary directory holds.
#include "database.h"
#include "printing/report.h"
#include "spreadsheet/xlsx_writer.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server::testing {
namespace {

namespace fs = std::filesystem;

// The permission bits of `path`, or nothing when there is no such file.
std::optional<mode_t> modeOf(const fs::path &path)
{
    struct stat status
    {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mode & 07777;
}

// The file SQLite keeps the database's main schema in.
std::string mainFileOf(Database &database)
{
    std::string file;
    database.query("PRAGMA database_list", {}, [&](const Row &row) {
        if (row.text(1) == "main")
            file = row.text(2);
    });
    return file;
}

void fill(Database &database)
{
    database.execute("CREATE TABLE users (login TEXT, digest TEXT)");
    database.transaction([&] {
        database.execute("INSERT INTO users VALUES (?, ?)",
                         {std::string("admin"), std::string("9f86d0")});
    });
}

// A folder of its own for the test, removed with what it holds.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string name = (fs::temp_directory_path() / "zavo-private-files-XXXXXX").string();
        path_ = ::mkdtemp(name.data()) ? fs::path(name) : fs::path();
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

TEST(PrivateFiles, ADatabaseAndItsLogAreReadableByTheServersUserAlone)
{
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const struct
    {
        const char *name;
        std::string path;
    } cases[] = {
        {"memory only", ":memory:"},
        {"named file", (scratch.path() / "folder.db").string()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Database database(c.path);
        fill(database);
        const std::string file = mainFileOf(database);
        ASSERT_FALSE(file.empty());
        for (const char *suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(file + suffix);
            const std::optional<mode_t> mode = modeOf(file + suffix);
            ASSERT_TRUE(mode.has_value());
            EXPECT_EQ(*mode & 077, 0u) << std::oct << *mode;
        }
    }
}

TEST(PrivateFiles, AMemoryDatabaseLeavesNothingBehind)
{
    std::string file;
    {
        Database database(":memory:");
        fill(database);
        file = mainFileOf(database);
    }
    ASSERT_FALSE(file.empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
}

// What `write` makes directly in the temporary directory, as the names of
// its files and of its folders; the temporary directory is a fresh one.
struct Made
{
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool leftBehind = false;
};

Made madeInTheTemporaryDirectory(const std::function<void()> &write)
{
    ScratchFolder scratch;
    const char *before = std::getenv("TMPDIR");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before)
                                                   : std::nullopt;
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE);
    write();
    Made made;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char *at = buffer; at < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            (event->mask & IN_ISDIR ? made.folders : made.files).push_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    made.leftBehind = !fs::is_empty(scratch.path());
    if (kept)
        ::setenv("TMPDIR", kept->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    return made;
}

TEST(PrivateFiles, AWorkbookIsWrittenInAFolderOfTheServersUserAlone)
{
    const std::string customer = "Roux & Fils";
    const struct
    {
        const char *name;
        std::function<void()> write;
    } cases[] = {
        {"export",
         [&] {
             spreadsheet::writeXlsx({{"Clients", {{{spreadsheet::Cell::Kind::Text, customer}}}}});
         }},
        {"report",
         [&] {
             printing::Report report;
             report.title = "Tarif " + customer;
             report.fileStem = "tarif";
             printing::reportXlsx(report);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Made made = madeInTheTemporaryDirectory(c.write);
        // mkdtemp makes a folder only its user may enter.
        EXPECT_TRUE(made.files.empty()) << made.files.front();
        EXPECT_EQ(made.folders.size(), 1u);
        EXPECT_FALSE(made.leftBehind);
    }
}

} // namespace
} // namespace zavo::server::testing
