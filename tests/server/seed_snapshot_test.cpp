#include "database.h"
#include "fruit_domain.h"
#include "server_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zavo::server::testing {
namespace {

namespace fs = std::filesystem;

std::vector<json> everyDocument(Engine &engine)
{
    std::vector<json> documents;
    for (const auto &[name, schema] : engine.state().schemas)
        for (auto &document : engine.state().store.all(name))
            documents.push_back(json{{"collection", name}, {"document", std::move(document)}});
    return documents;
}

// A start after the first copies its seeded database: the same documents, and
// numbering goes on where the seed left it.
TEST(SeedSnapshot, ALaterStartHoldsWhatTheSeedWroteAndNumbersOn)
{
    if (const char *setting = std::getenv("ZAVO_SEED_SNAPSHOT"); setting && std::string(setting) == "off")
        GTEST_SKIP() << "snapshots are off";
    // A folder of this test's own: in the shared one, another test process may
    // leave its snapshot (seeded a moment earlier, other creation dates) between
    // the two starts below.
    const fs::path folder = fs::temp_directory_path()
                            / ("zavo-snapshot-own-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const char *shared = std::getenv("ZAVO_SEED_SNAPSHOT_DIR");
    const std::optional<std::string> sharedFolder = shared ? std::optional<std::string>(shared) : std::nullopt;
    ::setenv("ZAVO_SEED_SNAPSHOT_DIR", folder.c_str(), 1);
    {
        Engine seeded(memoryOptions());
        Engine copied(memoryOptions());
        const auto expected = everyDocument(seeded);
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(everyDocument(copied), expected);
        EXPECT_EQ(copied.state().store.nextId("Customer"), seeded.state().store.nextId("Customer"));
        EXPECT_EQ(copied.state().store.meta("seed").value_or(""), "demo");
    }
    if (sharedFolder)
        ::setenv("ZAVO_SEED_SNAPSHOT_DIR", sharedFolder->c_str(), 1);
    else
        ::unsetenv("ZAVO_SEED_SNAPSHOT_DIR");
    fs::remove_all(folder);
}

// A snapshot folder of the test's own for the scope of one test.
class OwnSnapshotFolder
{
public:
    OwnSnapshotFolder()
        : folder_(fs::temp_directory_path() / ("zavo-snapshot-extra-" + std::to_string(::getpid())))
    {
        if (const char *shared = std::getenv("ZAVO_SEED_SNAPSHOT_DIR"))
            shared_ = shared;
        fs::remove_all(folder_);
        ::setenv("ZAVO_SEED_SNAPSHOT_DIR", folder_.c_str(), 1);
    }
    ~OwnSnapshotFolder()
    {
        if (shared_)
            ::setenv("ZAVO_SEED_SNAPSHOT_DIR", shared_->c_str(), 1);
        else
            ::unsetenv("ZAVO_SEED_SNAPSHOT_DIR");
        fs::remove_all(folder_);
    }
    // The snapshots (a database being read also has its log files beside it).
    std::vector<fs::path> snapshots() const
    {
        std::vector<fs::path> found;
        for (const auto &entry : fs::directory_iterator(folder_))
            if (entry.path().extension() == ".db")
                found.push_back(entry.path());
        return found;
    }

private:
    fs::path folder_;
    std::optional<std::string> shared_;
};

// Domains a caller adds beside the built-in ones (the tests' collections)
// start from the snapshot when the seed does not reach them, and leave none
// of their own; a domain with a demo step of its own is seeded every time.
TEST(SeedSnapshot, ExtraDomainsOutsideTheSeedStartFromItAndLeaveNone)
{
    if (const char *setting = std::getenv("ZAVO_SEED_SNAPSHOT"); setting && std::string(setting) == "off")
        GTEST_SKIP() << "snapshots are off";
    const OwnSnapshotFolder folder;
    { Engine plain(memoryOptions()); }
    const auto kept = folder.snapshots();
    ASSERT_EQ(kept.size(), 1u);
    // A mark only a copy of this snapshot can hold.
    {
        Database snapshot(kept.front().string());
        snapshot.execute("INSERT INTO meta (key, value) VALUES ('mark', 'copied')");
    }
    struct Case
    {
        const char *name;
        Domain domain;
        const char *mark;
    };
    Domain stepped = fruitDomain();
    stepped.afterDemoSeed = [](ServerState &) {};
    const std::vector<Case> cases{
        {"a collection of its own", fruitDomain(FruitStorage::Both), "copied"},
        {"a demo step", stepped, ""},
    };
    for (const auto &c : cases) {
        Engine engine(memoryOptions(), {c.domain});
        EXPECT_EQ(engine.state().store.meta("mark").value_or(""), c.mark) << c.name;
        EXPECT_EQ(engine.state().store.meta("seed").value_or(""), "demo") << c.name;
        EXPECT_EQ(folder.snapshots(), kept) << c.name << ": only the plain start keeps a snapshot";
    }
    Engine withFruit(memoryOptions(), {fruitDomain(FruitStorage::Both)});
    EXPECT_EQ(withFruit.state().store.all("Fruit").size(), 0u);
    EXPECT_FALSE(withFruit.state().store.all("Customer").empty());
}

// A new folder file starts as a copy of the snapshot, kept in the file for
// the next starts on it; a folder file that already holds a row is never
// replaced, and is seeded as it stands.
TEST(SeedSnapshot, ANewFolderFileIsACopyOfItAndAFileHoldingDataIsKept)
{
    if (const char *setting = std::getenv("ZAVO_SEED_SNAPSHOT");
        setting && std::string(setting) == "off")
        GTEST_SKIP() << "snapshots are off";
    const OwnSnapshotFolder folder;
    {
        Engine plain(memoryOptions());
    }
    const auto kept = folder.snapshots();
    ASSERT_EQ(kept.size(), 1u);
    {
        Database snapshot(kept.front().string());
        snapshot.execute("INSERT INTO meta (key, value) VALUES ('mark', 'copied')");
    }
    const FolderFile fresh("snapshot-fresh");
    {
        Engine started(fresh.options());
        EXPECT_EQ(started.state().store.meta("mark").value_or(""), "copied");
        EXPECT_EQ(started.state().store.meta("seed").value_or(""), "demo");
    }
    Engine again(fresh.options());
    EXPECT_EQ(again.state().store.meta("mark").value_or(""), "copied") << "the copy is in the file";

    const FolderFile holding("snapshot-holding");
    {
        Database own(holding.options().db);
        own.execute("CREATE TABLE own (note TEXT)");
        own.execute("INSERT INTO own (note) VALUES ('kept')");
    }
    Engine seeded(holding.options());
    EXPECT_EQ(seeded.state().store.meta("mark").value_or(""), "");
    EXPECT_EQ(seeded.state().store.meta("seed").value_or(""), "demo");
    std::string note;
    seeded.state().database.query("SELECT note FROM own", {}, [&note](const Row &row) {
        note = row.text(0);
    });
    EXPECT_EQ(note, "kept");
    EXPECT_EQ(folder.snapshots(), kept) << "no start on a folder file kept a snapshot of its own";
}

// A start from the snapshot goes on from the moment the seed ended: the seed
// stamps what it writes with its clock (the demo day's orders carry the moment
// they were entered), and a clock begun anew would find them ahead of it, so
// that the figures of the last days rose by themselves as it passed them.
TEST(SeedSnapshot, AStartFromItFindsNothingDatedAheadOfItsClock)
{
    if (const char *setting = std::getenv("ZAVO_SEED_SNAPSHOT"); setting && std::string(setting) == "off")
        GTEST_SKIP() << "snapshots are off";
    const OwnSnapshotFolder folder;
    { Engine seeded(demoDayOptions()); }
    ASSERT_EQ(folder.snapshots().size(), 1u);
    Engine copied(demoDayOptions());
    const auto now = copied.state().clock.now();
    std::size_t dated = 0, ahead = 0;
    std::string firstAhead;
    for (const json &entry : everyDocument(copied)) {
        const json &document = entry["document"];
        const auto stamp = document.find("createDate");
        const auto created = stamp != document.end() && stamp->is_string() ? parseIsoTime(*stamp) : std::nullopt;
        if (!created)
            continue;
        ++dated;
        if (*created > now && ahead++ == 0)
            firstAhead = entry["collection"].get<std::string>() + " " + document["id"].dump() + " made at "
                         + stamp->get<std::string>();
    }
    EXPECT_EQ(ahead, 0u) << "the first: " << firstAhead << ", the clock at " << Clock::iso(now);
    EXPECT_GT(dated, 100u);
}

// Demo files changed since the snapshot: the new start seeds them.
TEST(SeedSnapshot, ChangedDemoFilesAreSeededAgain)
{
    const fs::path root = fs::temp_directory_path()
                          / ("zavo-snapshot-seed-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(defaultSeedDir()), root, fs::copy_options::recursive);
    ServerOptions options = memoryOptions();
    options.seedDir = root.string();
    const auto firstCompany = [&] {
        Engine engine(options);
        return engine.state().store.find("Customer", 1).value()["companyName"];
    };
    const json before = firstCompany();
    const fs::path customers = root / "demo" / "Customer.json";
    json list = json::parse(std::ifstream(customers));
    list[0]["companyName"] = "Renamed after the snapshot";
    std::ofstream(customers) << list.dump();
    EXPECT_NE(before, "Renamed after the snapshot");
    EXPECT_EQ(firstCompany(), "Renamed after the snapshot");
    fs::remove_all(root);
}

} // namespace
} // namespace zavo::server::testing
