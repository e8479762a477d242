// Remote volumes and the import tasks that read them: the password never
// comes back, paths stay under the volume root, a task imports the files of
// its folder (a simulation keeps nothing), partner files become sales orders
// file by file, and an SFTP volume is kept but never opened.
#include "domains/volume_folders.h"
#include "server_fixture.h"
#include "xlsx_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace zavo::server::testing {
namespace {

// Drives remote volumes and import tasks through the server's HTTP routes, over a temporary folder
// that stands as the volume root, and checks both the answers and what the store then holds. The
// folder has to exist before the engine is built, because its path goes into the engine's options.
// A typical test drops files under the root, creates a volume, creates a task on it and executes
// that task, often first as a simulation and then for real. The order matters, since a real run
// changes which files later runs take. The last test leaves the routes aside and calls the bounded
// file reader directly.
std::filesystem::path freshFolder()
{
    // The process id keeps test programs running side by side apart, and the random number
    // separates the folders made within one of them: process 4242 drawing 77 gets
    // zavo-volume-test-4242-77.
    const auto path = std::filesystem::temp_directory_path()
                      / ("zavo-volume-test-" + std::to_string(::getpid()) + "-"
                         + std::to_string(std::rand()));
    std::filesystem::create_directories(path);
    return path;
}

// Starts from the usual in-memory options and changes the volume root alone, so these tests
// otherwise run on the same settings as any fixture built from memoryOptions.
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

// The order of the bases is essential. C++ constructs them as listed, so root_ exists when
// optionsWithRoot(root_) is evaluated for EngineTest; swapped, the engine would be given a path
// not yet constructed. Destruction runs the other way: this class's destructor body removes the
// folder while both bases are still alive.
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
        // The overload taking an error code reports a failed removal through it instead of
        // throwing; an exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void SetUp() override
    {
        signInAdmin();
        // "partners" is the folder that createVolume points its volume at, and "inbox" is the
        // folder below it that tasks name in their filepath.
        std::filesystem::create_directories(root_ / "partners" / "inbox");
    }

    // Binary mode keeps the workbook bytes unchanged. The temporary stream closes at the end of
    // the statement, so the file is complete before the next request is sent. The parent folder
    // must already exist, as a file stream creates none.
    void writeFile(const std::filesystem::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A complete LOCAL volume whose path is relative to the volume root. Tests copy it and
    // overwrite single fields. The password contains a distinctive piece of text that tests then
    // look for in answers, stored digests and audit events.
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

    // Usable once per test, since the code is fixed and a code already taken is answered with 409.
    // The status is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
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
    // Searching the whole serialised answer also catches the password turning up in some other
    // field, which the null check above would miss.
    EXPECT_EQ(created.body.dump().find("s3cret"), std::string::npos);
    const long long id = created.response()["id"].get<long long>();
    // Taken straight from the store, as the routes do not show the digest. It is a copy, so the
    // comparison after the update is made against the earlier value.
    const json digest = (*engine.state().store.find("RemoteVolume", id))["passwordDigest"];
    ASSERT_TRUE(digest.is_string());
    EXPECT_EQ(digest.get<std::string>().find("s3cret"), std::string::npos);

    // The path changes while the password is null, so this is a real update in which null has to
    // mean "keep the stored password" rather than "clear it".
    json change = volumeBody("partners/inbox");
    change["id"] = id;
    change["password"] = nullptr;
    const Answer updated = send("PUT", "/RemoteVolume/Update", change, {{"check", "true"}});
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ((*engine.state().store.find("RemoteVolume", id))["passwordDigest"], digest);

    const Answer found = send("POST", "/RemoteVolume/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_EQ(found.response()["dataList"].size(), 3u) << "the two demo volumes and this one";
    for (const json &volume : found.response()["dataList"])
        EXPECT_TRUE(volume["password"].is_null());
    // Not even the name of the stored field may appear, whatever its value.
    EXPECT_EQ(found.body.dump().find("passwordDigest"), std::string::npos);
}

TEST_F(ImportTasksTest, PathsThatLeaveTheVolumeRootAreRefused)
{
    // Four ways out of the root: climbing at once, an absolute path, going down one level and up
    // two, and the same with backslashes. "partners/../../x" enters partners, returns to the root,
    // then ends one level above it, so looking at the first component alone would not be enough.
    for (const char *path : {"../outside", "/etc", "partners/../../x", "partners\\..\\..\\x"}) {
        const Answer answer
            = send("POST", "/RemoteVolume/New", volumeBody(path), {{"check", "false"}});
        EXPECT_EQ(answer.status, 400) << path;
    }
    const long long volume = createVolume();
    // A task's filepath starts from its volume's folder: from partners, the first ".." reaches the
    // root and the second leaves it.
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", volume}, {"filepath", "../../etc"}});
    EXPECT_EQ(task.status, 400);

    // A link inside the volume that points outside the root.
    const auto outside = freshFolder();
    // The name "escape" contains nothing suspicious as text, so creating the task succeeds. Where
    // it leads is known only once the link is resolved, which is why the refusal is expected at
    // execution, and for a simulation too.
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
    // Here the task's folder itself is out of bounds, so the whole run is refused, unlike a single
    // linked file, which fails alone within a successful run.
    EXPECT_EQ(run.status, 400);
    EXPECT_EQ(run.cause(), "INVALID_PATH");
    // This folder lies beside the volume root, so the fixture's destructor does not reach it.
    std::filesystem::remove_all(outside);
}

// A file of the folder that is a link is read only when what it leads to
// lies under the volume root: a link to any other file of the machine is
// reported and never read, so no row of it is imported nor quoted back.
TEST_F(ImportTasksTest, AFileLinkedFromOutsideTheVolumeRootIsNeverRead)
{
    const long long volume = createVolume();
    const auto inbox = root_ / "partners" / "inbox";
    const auto outside = freshFolder();
    // Each workbook has a header and one product row. The label differs per file, so a product
    // found in the store tells which file it was read from.
    const auto rows = [](const char *label) {
        return workbook("Articles", {{textCell("Libellé")}, {textCell(label)}});
    };
    writeFile(outside / "secret.xlsx", rows("Read from outside"));
    writeFile(root_ / "partners" / "kept.xlsx", rows("Read through a link inside"));
    writeFile(inbox / "a_products.xlsx", rows("Read from the folder"));
    // The outside link is named to sort between two readable files, which shows that a refused
    // file does not stop the ones after it.
    std::filesystem::create_symlink(outside / "secret.xlsx", inbox / "b_products.xlsx");
    std::filesystem::create_symlink(root_ / "partners" / "kept.xlsx", inbox / "c_products.xlsx");
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", volume},
                              {"filepath", "inbox"},
                              {"filePattern", "*_products.xlsx"},
                              {"fileFormat", "Products"}});
    ASSERT_EQ(task.status, 200) << task.body.dump();
    const std::string id = std::to_string(task.response()["id"].get<long long>());

    // The simulation must come first: a real run marks the files it imported, and they would then
    // be left out of the next run, giving fewer than three here.
    for (const char *simulate : {"true", "false"}) {
        SCOPED_TRACE(std::string("simulate ") + simulate);
        const Answer run = send("POST",
                                "/DataManagement/ImportTask/Execute",
                                nullptr,
                                {{"id", id}, {"simulate", simulate}});
        ASSERT_EQ(run.status, 200) << run.body.dump();
        const json &files = run.response()["processedFiles"];
        ASSERT_EQ(files.size(), 3u) << run.body.dump();
        EXPECT_TRUE(files[0]["success"]);
        EXPECT_EQ(files[1]["fileName"], "b_products.xlsx");
        EXPECT_FALSE(files[1]["success"]);
        const json &error = files[1]["error"];
        // Accepts the error as an object or as a bare value. Indexing a constant non-object by key
        // would throw, where this gives a readable assertion failure.
        EXPECT_EQ(error.is_object() ? error["errorCode"] : error, json("INVALID_PATH"));
        EXPECT_TRUE(files[2]["success"]) << "a link that stays under the root is read";
    }
    std::set<std::string> labels;
    for (const json &product : engine.state().store.all("Product"))
        labels.insert(product.value("label1", std::string()));
    // The two positive checks give the negative one its meaning: they prove that labels do arrive
    // in the set when a file is imported.
    EXPECT_TRUE(labels.count("Read from the folder"));
    EXPECT_TRUE(labels.count("Read through a link inside"));
    EXPECT_FALSE(labels.count("Read from outside"));
    std::filesystem::remove_all(outside);
}

// The listing shows nothing of the files a link leads to outside the root:
// neither their kind, nor their size, nor their date.
TEST_F(ImportTasksTest, TheListingLeavesOutLinksToPlacesOutsideTheVolumeRoot)
{
    const long long volume = createVolume();
    const auto outside = freshFolder();
    // The size is chosen as a marker: 4321 is searched for in the listing's text below, to notice
    // the target's size being given away.
    writeFile(outside / "secret.txt", std::string(4321, 'x'));
    writeFile(root_ / "partners" / "kept.txt", "kept");
    std::filesystem::create_symlink(outside / "secret.txt", root_ / "partners" / "secret.txt");
    std::filesystem::create_directory_symlink(outside, root_ / "partners" / "elsewhere");
    // A link whose target stays under the root remains listed, so the rule concerns where a link
    // leads and not the fact of being a link.
    std::filesystem::create_symlink(root_ / "partners" / "kept.txt", root_ / "partners" / "same.txt");

    const Answer listed
        = send("GET", "/RemoteVolume/ListDirectory", nullptr, {{"id", std::to_string(volume)}});
    ASSERT_EQ(listed.status, 200) << listed.body.dump();
    std::vector<std::string> names;
    for (const json &entry : listed.response())
        names.push_back(entry["name"].get<std::string>());
    // Comparing vectors fixes the order as well as the names. The inbox folder comes from SetUp;
    // both links to the outside folder are absent.
    EXPECT_EQ(names, (std::vector<std::string>{"inbox", "kept.txt", "same.txt"}));
    EXPECT_EQ(listed.body.dump().find("4321"), std::string::npos);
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
    // The name matches the pattern but the bytes are no workbook, so the file is taken by the run
    // and fails there on its own.
    writeFile(inbox / "b_products.xlsx", "not a workbook");
    writeFile(inbox / "C_PRODUCTS.XLSX",
              workbook("Articles", {{textCell("Libellé")}, {textCell("From task three")}}));
    // This name also ends in "_products.xlsx" and fits the pattern, so leaving it out needs a rule
    // of its own; notes.txt below is excluded by the pattern itself.
    writeFile(inbox / "~$a_products.xlsx", "an office lock file");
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
    // Later counts are compared with this one, so the test does not depend on how many products
    // the store starts with.
    const long long before = engine.state().store.count("Product");

    const Answer simulated = send("POST",
                                  "/DataManagement/ImportTask/Execute",
                                  nullptr,
                                  {{"id", id}, {"simulate", "true"}});
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    // Files that fail count as processed: two good workbooks and the unreadable one make 3.
    EXPECT_EQ(simulated.response()["filesProcessed"], 3);
    EXPECT_EQ(engine.state().store.count("Product"), before);
    // A simulation leaves no trace on the task either; lastRun becomes a string only after the
    // real run below.
    EXPECT_TRUE((*engine.state().store.find("ImportTask", std::stoll(id)))["lastRun"].is_null());

    const Answer run = send("POST",
                            "/DataManagement/ImportTask/Execute",
                            nullptr,
                            {{"id", id}, {"simulate", "false"}});
    ASSERT_EQ(run.status, 200);
    const json &files = run.response()["processedFiles"];
    // The pattern takes names in any case; the office lock file is passed over.
    ASSERT_EQ(files.size(), 3u) << files.dump();
    // Names come in character-code order, not alphabetically regardless of case: "C" is 67 and "a"
    // is 97, so the upper-case file is first.
    EXPECT_EQ(files[0]["fileName"], "C_PRODUCTS.XLSX");
    EXPECT_TRUE(files[0]["success"]);
    EXPECT_EQ(files[1]["fileName"], "a_products.xlsx");
    EXPECT_TRUE(files[1]["success"]);
    EXPECT_EQ(files[2]["fileName"], "b_products.xlsx");
    EXPECT_FALSE(files[2]["success"]);
    EXPECT_EQ(files[2]["error"]["errorCode"], "UNREADABLE_FILE");
    // Two rows from a_products, one from C_PRODUCTS and none from the unreadable file.
    EXPECT_EQ(engine.state().store.count("Product"), before + 3);
    EXPECT_TRUE((*engine.state().store.find("ImportTask", std::stoll(id)))["lastRun"].is_string());

    const Answer listed
        = send("GET", "/RemoteVolume/ListDirectory", nullptr, {{"id", std::to_string(volume)}});
    ASSERT_EQ(listed.status, 200);
    // The volume's folder holds inbox alone. The files dropped inside inbox do not appear, so the
    // listing covers one level and does not descend.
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
    EXPECT_EQ(search.response()["totalListCount"], 1) << "the demo task stays";
}

// The orders read from the demo partner's files (their references start "MRV-").
std::vector<json> importedOrders(ServerState &state)
{
    std::vector<json> orders;
    for (const auto &sale : state.store.all("Sale")) {
        // A sale without a reference yields null here, and the is_string test below must precede
        // the conversion, which would throw on null. Searching backwards from position 0 can match
        // only at the start, which makes rfind a prefix test.
        const json reference = sale.value("orderReference", json());
        if (sale.value("source", json()) == "IMPORT" && reference.is_string()
            && reference.get<std::string>().rfind("MRV-", 0) == 0)
            orders.push_back(sale);
    }
    return orders;
}

// Uses task 1 and its files from the demo data, so nothing is written here. The simulation comes
// first and must report the same refused file as the real run while leaving no order behind.
TEST_F(ImportTasksTest, TheDemoPartnerTaskImportsEachFileAsOrdersAndAFileWithABadRowKeepsNothing)
{
    const Answer simulated = send("POST",
                                  "/DataManagement/ImportTask/Execute",
                                  nullptr,
                                  {{"id", "1"}, {"simulate", "true"}});
    ASSERT_EQ(simulated.status, 200) << simulated.body.dump();
    EXPECT_EQ(simulated.response()["taskId"], 1);
    EXPECT_EQ(simulated.response()["filesProcessed"], 3);
    const json &files = simulated.response()["processedFiles"];
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0]["success"]);
    EXPECT_TRUE(files[1]["success"]);
    EXPECT_FALSE(files[2]["success"]);
    EXPECT_EQ(files[2]["fileName"], "MARVELIN_20250307_003.xlsx");
    EXPECT_EQ(files[2]["error"]["errorCode"], "UNKNOWN_PRODUCT");
    EXPECT_NE(files[2]["error"]["errorMessage"].get<std::string>().find("INCONNU99"),
              std::string::npos);
    // The message names the unknown article, and the description places it by row and column so
    // that the sender can find the cell.
    EXPECT_EQ(files[2]["error"]["errorDescription"], "Row 3, column Article.");
    EXPECT_TRUE(importedOrders(engine.state()).empty()) << "a simulation keeps nothing";

    const Answer run = send("POST",
                            "/DataManagement/ImportTask/Execute",
                            nullptr,
                            {{"id", "1"}, {"simulate", "false"}});
    ASSERT_EQ(run.status, 200) << run.body.dump();
    EXPECT_FALSE(run.response()["processedFiles"][2]["success"]);
    const std::vector<json> orders = importedOrders(engine.state());
    // Each file is kept or dropped as a whole: three files, one of them refused, leave two orders.
    // Were good rows kept separately, the refused file would add an order here.
    ASSERT_EQ(orders.size(), 2u) << "one order per good file; the bad file keeps not even its good row";
    std::set<std::string> references;
    for (const json &order : orders) {
        references.insert(order["orderReference"].get<std::string>());
        EXPECT_EQ(order["customerId"], 3) << "the task's customer";
        EXPECT_EQ(order["segmentId"], 118) << "the task's segment";
    }
    EXPECT_EQ(references, (std::set<std::string>{"MRV-25-0301", "MRV-25-0302"}));
    EXPECT_TRUE((*engine.state().store.find("ImportTask", 1))["lastRun"].is_string());
}

// A task runs each file once: the files a run imported are left out of the
// next runs (and of their simulations), a refused file is read again, and
// a file dropped again under the same name with other contents is new.
TEST_F(ImportTasksTest, TheDemoPartnerTaskImportsEachFileOnce)
{
    // Returns the response for either mode. The status is checked with EXPECT since a lambda
    // returning a value cannot use ASSERT.
    const auto execute = [this](const char *simulate) {
        const Answer answer = send("POST", "/DataManagement/ImportTask/Execute", nullptr,
                                   {{"id", "1"}, {"simulate", simulate}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    };
    // Takes entries that are objects with a fileName as well as plain strings, so one helper
    // serves both the processed and the skipped list.
    const auto names = [](const json &list) {
        std::vector<std::string> found;
        for (const json &entry : list)
            found.push_back(entry.is_object() ? entry["fileName"].get<std::string>() : entry.get<std::string>());
        return found;
    };
    // The first real run handles three files but imports two; the refused one is not marked as
    // done, which is what the next runs rely on.
    ASSERT_EQ(execute("false")["filesProcessed"], 3);
    ASSERT_EQ(importedOrders(engine.state()).size(), 2u);

    // Both modes can be repeated on the same state, because the one file still read is refused
    // again and adds nothing.
    for (const char *simulate : {"false", "true"}) {
        SCOPED_TRACE(std::string("simulate ") + simulate);
        const json again = execute(simulate);
        EXPECT_EQ(again["filesProcessed"], 1) << "only the refused file is read again";
        EXPECT_EQ(names(again["processedFiles"]), std::vector<std::string>{"MARVELIN_20250307_003.xlsx"});
        // The empty default turns an absent list into a failed comparison instead of an exception.
        EXPECT_EQ(names(again.value("skippedFiles", json::array())),
                  (std::vector<std::string>{"MARVELIN_20250305_001.xlsx", "MARVELIN_20250306_002.xlsx"}));
        EXPECT_EQ(importedOrders(engine.state()).size(), 2u) << "no order twice";
    }

    // Other contents dropped under a name already imported make a new file.
    const auto folder = root_ / "edi" / "marvelin";
    // Checked beforehand because opening in append mode would create a missing file, and the test
    // would then pass on a brand-new file instead of a changed one.
    ASSERT_TRUE(std::filesystem::exists(folder / "MARVELIN_20250305_001.xlsx"));
    // One added byte keeps the name and changes the contents. The file must come back among those
    // processed while the untouched second file stays out. Only names are compared, so nothing
    // here depends on whether the altered workbook can still be read.
    std::ofstream(folder / "MARVELIN_20250305_001.xlsx", std::ios::binary | std::ios::app) << ' ';
    EXPECT_EQ(names(execute("true")["processedFiles"]),
              (std::vector<std::string>{"MARVELIN_20250305_001.xlsx", "MARVELIN_20250307_003.xlsx"}));
}

TEST_F(ImportTasksTest, AnSftpVolumeIsStoredButItsListingAndItsRunsAreRefusedClearly)
{
    json body = volumeBody("commandes");
    body["code"] = "SFTP-NEW";
    body["protocol"] = "SFTP";
    body["host"] = "sftp.example.org";
    body["port"] = 22;
    // A copy that differs only in its code, so the 409 can be put down to the duplicate; the same
    // body with a free code is accepted just after.
    json taken = body;
    taken["code"] = "EDI-MARVELIN";
    EXPECT_EQ(send("POST", "/RemoteVolume/New", taken, {{"check", "false"}}).status, 409)
        << "the demo volume's code is taken";
    const Answer created = send("POST", "/RemoteVolume/New", body, {{"check", "false"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const std::string volume = std::to_string(created.response()["id"].get<long long>());
    EXPECT_EQ(created.response()["port"], 22);

    const Answer listed = send("GET", "/RemoteVolume/ListDirectory", nullptr, {{"id", volume}});
    EXPECT_EQ(listed.status, 400);
    EXPECT_EQ(listed.cause(), "PROTOCOL_NOT_SUPPORTED");
    EXPECT_NE(listed.body.dump().find("no outside connection"), std::string::npos);

    // A task may be created on such a volume. The protocol is refused when the task is executed,
    // and a simulation is refused as well, since it would also have to read the files.
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", std::stoll(volume)}, {"fileFormat", "QTR-MARVELIN"}});
    ASSERT_EQ(task.status, 200);
    const Answer run = send("POST",
                            "/DataManagement/ImportTask/Execute",
                            nullptr,
                            {{"id", std::to_string(task.response()["id"].get<long long>())},
                             {"simulate", "true"}});
    EXPECT_EQ(run.status, 400);
    EXPECT_EQ(run.cause(), "PROTOCOL_NOT_SUPPORTED");
}

TEST_F(ImportTasksTest, UpdatesThatLeaveTheVolumeRootAreRefusedAndKeepTheStoredPath)
{
    const long long volume = createVolume();
    json change = volumeBody("../../etc");
    change["id"] = volume;
    const Answer moved = send("PUT", "/RemoteVolume/Update", change, {{"check", "true"}});
    EXPECT_EQ(moved.status, 400);
    EXPECT_EQ(moved.cause(), "INVALID_PATH");
    // Looks at the store and not just the answer: an update that wrote first and validated
    // afterwards would return 400 yet leave the new path behind.
    EXPECT_EQ((*engine.state().store.find("RemoteVolume", volume))["path"], "partners");

    // The last path goes down into inbox and up twice, ending above the folder it started from, so
    // a path that begins harmlessly must be followed to its end.
    for (const char *path : {"/etc", "../x", "inbox/../../x"}) {
        const Answer updated = send("PUT",
                                    "/DataManagement/ImportTask/Update",
                                    {{"id", 1}, {"remoteVolumeId", 1}, {"filepath", path}});
        EXPECT_EQ(updated.status, 400) << path;
    }
    // The demo task has no filepath to begin with, so null shows that none of the three refused
    // updates was stored.
    EXPECT_TRUE((*engine.state().store.find("ImportTask", 1))["filepath"].is_null());
}

TEST_F(ImportTasksTest, TheRemoteVolumeListAnswersTheVolumesThemselves)
{
    const Answer list = send("GET",
                             "/ValueList/GetListByCode",
                             nullptr,
                             {{"list_identifier", "REMOTE_VOLUME"}});
    ASSERT_EQ(list.status, 200) << list.body.dump();
    std::set<std::pair<long long, std::string>> items;
    // Reads the rows whether the route answers a bare array or an object holding dataList.
    const json &rows = list.response().is_array() ? list.response() : list.response()["dataList"];
    for (const json &item : rows)
        items.insert({item["id"].get<long long>(), item["code"].get<std::string>()});
    // The pairs carry the volumes' own ids, which a client can therefore send as remoteVolumeId.
    // Equality of sets also rules out extra entries, whatever the order.
    EXPECT_EQ(items,
              (std::set<std::pair<long long, std::string>>{{1, "EDI-MARVELIN"}, {2, "SFTP-VORSETTE"}}));
    EXPECT_EQ(list.body.dump().find("password"), std::string::npos);
    // The list is a view of the volumes, so creating an entry through the general value list route
    // is refused with a conflict.
    const Answer write = send("POST",
                              "/ValueList/New",
                              {{"code", "X"}, {"name", "X"}},
                              {{"list_identifier", "REMOTE_VOLUME"}});
    EXPECT_EQ(write.status, 409);
}

TEST_F(ImportTasksTest, TasksAndVolumesAreAuditedUnderTheConfiguration)
{
    const long long volume = createVolume();
    const Answer task = send("POST",
                             "/DataManagement/ImportTask/Create",
                             {{"remoteVolumeId", volume}, {"filePattern", "*.xlsx"}});
    ASSERT_EQ(task.status, 200);
    std::set<std::string> tables;
    for (const auto &event : engine.state().store.all("AuditEvent")) {
        // Events of other regions are passed over, so a table counts below only if it was audited
        // under "configuration".
        if (event["region"] != "configuration")
            continue;
        for (const auto &table : event["tables"])
            tables.insert(table["tableName"].get<std::string>());
        // Creating the volume sent a password, and the audit trail must not have recorded it in
        // these events.
        EXPECT_EQ(event.dump().find("s3cret"), std::string::npos);
    }
    EXPECT_TRUE(tables.count("cfg_remote_volume"));
    EXPECT_TRUE(tables.count("cfg_import_task"));
}

// A task's file is read through a bound that holds whatever the file does
// after its size was taken: a file grown past it, even an endless one, is
// refused after the bound and one byte, never read whole.
TEST(VolumeFileRead, ReadsAtMostTheBoundAndOneByte)
{
    // 200 * 1024 is 204800 bytes: a file of exactly that size is still read whole, and one of
    // 204801 is refused.
    constexpr std::size_t kBound = 200 * 1024;
    const std::filesystem::path folder = freshFolder();
    const auto fileOf = [&](const char *name, std::size_t size) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    };
    const struct
    {
        const char *what;
        std::filesystem::path path;
        // The size expected back, where no value means refused. This keeps an empty file, which
        // reads successfully as 0 bytes, distinct from a missing one, which gives nothing.
        std::optional<std::size_t> read;
    } cases[] = {
        {"an empty file", fileOf("vide.csv", 0), 0},
        {"a file of the bound", fileOf("plein.csv", kBound), kBound},
        {"a file one byte beyond", fileOf("trop.csv", kBound + 1), std::nullopt},
        {"an endless file", "/dev/zero", std::nullopt},
        {"a missing file", folder / "absent.csv", std::nullopt},
    };
    for (const auto &[what, path, read] : cases) {
        const std::optional<std::string> bytes = volumes::readAtMost(path, kBound);
        EXPECT_EQ(bytes ? std::optional(bytes->size()) : std::nullopt, read) << what;
    }
    // This test does not use the fixture, so no destructor removes its folder.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zavo::server::testing
