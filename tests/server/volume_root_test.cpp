// The volumes' default folder lies in the machine's shared temporary folder,
// where another user could have made it first: the server reads it, and
// copies the demo's partner files into it, only while it is this user's
// alone.
#include "scoped_environment_variable.h"
#include "server_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace zavo::server::testing {
namespace {

namespace fs = std::filesystem;

// A file another user of the machine put in the demo volume's folder.
constexpr const char *kPlantedFile = "edi/marvelin/MARVELIN_20250306_999.xlsx";

// How the default folder stands before the server starts.
enum class Before { Missing, OwnedAndShut, WritableByOthers, ALink };

struct Case
{
    const char *what;
    Before before;
    bool read;
};

std::ostream &operator<<(std::ostream &out, const Case &c)
{
    return out << c.what;
}

// The system's temporary folder (TMPDIR) of the test's own, and the
// default folder in it as the case lays it out, with a file planted in it
// when another could write there: made before the engine.
struct DefaultRootLaidOut
{
    explicit DefaultRootLaidOut(const Case &c)
    {
        fs::create_directories(temporary);
        if (c.before == Before::Missing)
            return;
        if (c.before == Before::ALink) {
            fs::create_directories(temporary / "elsewhere");
            fs::create_directory_symlink(temporary / "elsewhere", volumes);
        } else {
            fs::create_directories(volumes);
        }
        ::chmod(volumes.c_str(), c.before == Before::WritableByOthers ? 0777 : 0755);
        if (c.before != Before::OwnedAndShut) {
            fs::create_directories(fs::path(volumes / kPlantedFile).parent_path());
            std::ofstream(volumes / kPlantedFile) << "orders of someone else";
        }
    }
    ~DefaultRootLaidOut()
    {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
    }

    const fs::path temporary = fs::temp_directory_path()
                               / ("zavo-volume-root-test-" + std::to_string(::getpid()) + "-"
                                  + std::to_string(std::rand()));
    const fs::path volumes = temporary / "zavo-volumes";
    zavo::test::ScopedEnvironmentVariable tmpdir{"TMPDIR", QByteArray::fromStdString(temporary.string())};
};

class DefaultVolumeRootTest
    : public ::testing::WithParamInterface<Case>
    , public DefaultRootLaidOut
    , public EngineTest
{
protected:
    DefaultVolumeRootTest()
        : DefaultRootLaidOut(GetParam())
    {}
    void SetUp() override { signInAdmin(); }
};

TEST_P(DefaultVolumeRootTest, IsReadAndFilledOnlyWhileItIsThisUsersAlone)
{
    const Case &c = GetParam();
    const Answer listing = send("GET", "/RemoteVolume/ListDirectory", nullptr, {{"id", "1"}});
    if (!c.read) {
        ASSERT_EQ(listing.status, 400) << listing.body.dump();
        EXPECT_EQ(listing.body["error"]["errorCause"]["errorCode"], "VOLUME_ROOT_NOT_PRIVATE")
            << listing.body.dump();
        EXPECT_FALSE(fs::exists(volumes / "edi/marvelin/MARVELIN_20250305_001.xlsx"))
            << "the demo's files were copied where another user reads and changes them";
        return;
    }
    ASSERT_EQ(listing.status, 200) << listing.body.dump();
    std::set<std::string> names;
    for (const json &entry : listing.response())
        names.insert(entry["name"].get<std::string>());
    EXPECT_EQ(names.count("MARVELIN_20250305_001.xlsx"), 1u) << listing.body.dump();
    struct stat status{};
    ASSERT_EQ(::lstat(volumes.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, c.before == Before::Missing ? 0u : 055u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts,
    DefaultVolumeRootTest,
    ::testing::Values(Case{"missing: made for this user alone", Before::Missing, true},
                      Case{"this user's, shut to others", Before::OwnedAndShut, true},
                      Case{"writable by others", Before::WritableByOthers, false},
                      Case{"a link to another folder", Before::ALink, false}),
    [](const auto &info) { return std::to_string(info.index); });

} // namespace
} // namespace zavo::server::testing
