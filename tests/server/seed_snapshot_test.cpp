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
