#include "server_fixture.h"

#include <filesystem>
#include <fstream>

namespace zavo::server::testing {
namespace {

namespace fs = std::filesystem;

// A demo folder whose value items repeat an id: the seed must refuse it, as a
// second record of one id would silently replace the first.
TEST(DemoSeed, AFileThatRepeatsAnIdIsRefusedNamingTheId)
{
    const fs::path root = fs::temp_directory_path() / ("zavo-seed-" + std::to_string(::getpid()));
    fs::create_directories(root / "demo");
    {
        std::ofstream out(root / "demo" / "Unit.json");
        out << R"([{"id": 7, "code": "KG", "name": "Kilo"}, {"id": 7, "code": "L", "name": "Litre"}])";
    }
    ServerOptions options = memoryOptions();
    options.seedDir = root.string();
    try {
        Engine engine(options);
        ADD_FAILURE() << "the repeated id was accepted";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("Unit.json holds the id 7 twice"), std::string::npos)
            << error.what();
    }
    fs::remove_all(root);
}

// The shipped demo folder seeds without a repeated id in any collection.
TEST(DemoSeed, TheShippedDemoFolderSeeds)
{
    EXPECT_NO_THROW(Engine engine(memoryOptions()));
}

} // namespace
} // namespace zavo::server::testing
