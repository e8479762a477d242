// Remote volumes and the import tasks that read them: the password never
// comes back, paths stay under the volume root, and a task imports the files
// of its folder (a simulation keeps nothing).
#include "server_fixture.h"
#include "xlsx_fixture.h"

#include <filesystem>
#include <fstream>

namespace zavo::server::testing {
namespace {

std::filesystem::path freshFolder()
{
    const auto path = std::filesystem::temp_directory_path()
                      / ("zavo-volume-test-" + std::to_string(::getpid()) + "-"
                         + std::to_string(std::rand()));
    std::filesystem::create_directories(path);
    return path;
}

ServerOptions optionsWithRoot(const std::filesystem::path &root)
{
    ServerOptions options = memoryOptions();
    options.volumeRoot = root.string();
    return options;
}

// Made before the engine, which is given the folder.
struct VolumeRoot
{
    std::filesystem::path root_ = freshFolder();
};

class ImportTasksTest
    : public VolumeRoot
    , public EngineTest
{
protected:
    ImportTasksTest()
        : EngineTest({}, optionsWithRoot(root_))
    {}
    ~ImportTasksTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void SetUp() override
    {
        signInAdmin();
        std::filesystem::create_directories(root_ / "partners" / "inbox");
    }

    void writeFile(const std::filesystem::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    json volumeBody(const std::string &path)
    {
        return {{"code", "PARTNERS"},
                {"name", "Partner drop"},
                {"complements", nullptr},
                {"actif", true},
                {"protocol", "LOCAL"},
                {"host", nullptr},
                {"port", nullptr},
                {"username", "drop"},
                {"password", "s3cret-pass"},
                {"path", path}};
    }

    long long createVolume()
    {
        const Answer answer
            = send("POST", "/RemoteVolume/New", volumeBody("partners"), {{"check", "false"}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response()["id"].get<long long>();
    }
};

TEST_F(ImportTasksTest, TheVolumePasswordIsNeverSentBackAndAnUpdateWithoutOneKeepsIt)
{
    const Answer created
        = send("POST", "/RemoteVolume/New", volumeBody("partners"), {{"check", "false"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    EXPECT_TRUE(created.response()["password"].is_null());
    EXPECT_EQ(created.body.dump().find("s3cret"), std::string::npos);
    const long long id = created.response()["id"].get<long long>();
    const json digest = (*engine.state().store.find("RemoteVolume", id))["passwordDigest"];
    ASSERT_TRUE(digest.is_string());
    EXPECT_EQ(digest.get<std::string>().find("s3cret"), std::string::npos);

    json change = volumeBody("partners/inbox");
    change["id"] = id;
    change["password"] = nullptr;
    const Answer updated = send("PUT", "/RemoteVolume/Update", change, {{"check", "true"}});
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ((*engine.state().store.find("RemoteVolume", id))["passwordDigest"], digest);

    const Answer found = send("POST", "/RemoteVolume/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_EQ(found.response()["dataList"].size(), 1u);
    EXPECT_TRUE(found.response()["dataList"][0]["password"].is_null());
    EXPECT_EQ(found.body.dump().find("passwordDigest"), std::string::npos);
}

TEST_F(ImportTasksTest, PathsThatLeaveTheVolumeRootAreRefused)
{
    for (const char *path : {"../outside", "/etc", "partners/../../x", "partners\\..\\..\\x"}) {
        const Answer answer
            = send("POST", "/RemoteVolume/New", volumeBody(path), {{"check", "false"}});
        EXPECT_EQ(answer.status, 400) << path;
    }
    const long long volume = createVolume();
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", volume}, {"filepath", "../../etc"}});
    EXPECT_EQ(task.status, 400);

    // A link inside the volume that points outside the root.
    const auto outside = freshFolder();
    std::filesystem::create_directory_symlink(outside, root_ / "partners" / "escape");
    const Answer linked
        = send("POST",
               "/DataManagement/ImportTask/Create",
               {{"remoteVolumeId", volume}, {"filepath", "escape"}, {"fileFormat", "Products"}});
    ASSERT_EQ(linked.status, 200);
    const Answer run = send("POST",
                            "/DataManagement/ImportTask/Execute",
                            nullptr,
                            {{"id", std::to_string(linked.response()["id"].get<long long>())},
                             {"simulate", "true"}});
    EXPECT_EQ(run.status, 400);
    EXPECT_EQ(run.cause(), "INVALID_PATH");
    std::filesystem::remove_all(outside);
}

TEST_F(ImportTasksTest, ATaskImportsTheMatchingFilesOfItsFolder)
{
    const long long volume = createVolume();
    const auto inbox = root_ / "partners" / "inbox";
    writeFile(inbox / "a_products.xlsx",
              workbook("Articles",
                       {{textCell("Libellé")},
                        {textCell("From task one")},
                        {textCell("From task two")}}));
    writeFile(inbox / "b_products.xlsx", "not a workbook");
    writeFile(inbox / "notes.txt", "ignored");
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", volume},
                              {"customerId", nullptr},
                              {"supplierId", nullptr},
                              {"segmentId", nullptr},
                              {"filepath", "inbox"},
                              {"filePattern", "*_products.xlsx"},
                              {"fileFormat", "Products"},
                              {"searchBySupplierReference", nullptr}});
    ASSERT_EQ(task.status, 200) << task.body.dump();
    EXPECT_EQ(task.response()["remoteVolume"]["code"], "PARTNERS");
    EXPECT_TRUE(task.response()["remoteVolume"]["password"].is_null());
    const std::string id = std::to_string(task.response()["id"].get<long long>());
    const long long before = engine.state().store.count("Product");

    const Answer simulated = send("POST",
                                  "/DataManagement/ImportTask/Execute",
                                  nullptr,
                                  {{"id", id}, {"simulate", "true"}});
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    EXPECT_EQ(simulated.response()["filesProcessed"], 2);
    EXPECT_EQ(engine.state().store.count("Product"), before);
    EXPECT_TRUE((*engine.state().store.find("ImportTask", std::stoll(id)))["lastRun"].is_null());

    const Answer run = send("POST",
                            "/DataManagement/ImportTask/Execute",
                            nullptr,
                            {{"id", id}, {"simulate", "false"}});
    ASSERT_EQ(run.status, 200);
    const json &files = run.response()["processedFiles"];
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]["fileName"], "a_products.xlsx");
    EXPECT_TRUE(files[0]["success"]);
    EXPECT_EQ(files[1]["fileName"], "b_products.xlsx");
    EXPECT_FALSE(files[1]["success"]);
    EXPECT_EQ(files[1]["error"]["errorCode"], "UNREADABLE_FILE");
    EXPECT_EQ(engine.state().store.count("Product"), before + 2);
    EXPECT_TRUE((*engine.state().store.find("ImportTask", std::stoll(id)))["lastRun"].is_string());

    const Answer listed
        = send("GET", "/RemoteVolume/ListDirectory", nullptr, {{"id", std::to_string(volume)}});
    ASSERT_EQ(listed.status, 200);
    ASSERT_EQ(listed.response().size(), 1u);
    EXPECT_EQ(listed.response()[0]["name"], "inbox");
    EXPECT_EQ(listed.response()[0]["type"], 1);

    const Answer removed
        = send("DELETE", "/DataManagement/ImportTask/Delete", json::object(), {{"id", id}});
    EXPECT_EQ(removed.status, 200);
    const Answer search = send("POST",
                               "/DataManagement/ImportTask/Search",
                               {{"search", nullptr},
                                {"remoteVolumeId", nullptr},
                                {"fileformat", nullptr},
                                {"createDateFrom", nullptr},
                                {"createDateTo", nullptr}});
    EXPECT_EQ(search.response()["totalListCount"], 0);
}

} // namespace
} // namespace zavo::server::testing
