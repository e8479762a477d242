// The state holders of the EDI settings: when loads of the list overlap,
// the latest one's answer is the one kept, whatever order the answers come
// in; a failed load keeps the list held.
#include "api_test_fixture.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "notifier/remote_volume_settings_change_notifier.h"

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

class ImportTaskNotifierTest : public ApiTestFixture
{};

QByteArray taskPage(const char *filepath)
{
    // The path goes into the JSON unescaped, so it must not contain quotes or backslashes. The
    // task keeps the id 1 in every page, leaving the path to tell two answers apart.
    return QByteArray(R"({"response":{"totalListCount":1,"dataList":[{"id":1,"filepath":")")
           + filepath + "\"}]}}";
}

TEST_F(ImportTaskNotifierTest, OverlappingLoadsKeepTheLatestAnswerAndAFailureKeepsTheList)
{
    ImportTaskSettingsChangeNotifier notifier;
    EXPECT_FALSE(notifier.isLoading());
    EXPECT_FALSE(notifier.tasks().has_value());

    // The first answer is held back for 1.5 s and the second is not, so they arrive in reverse
    // order.
    server.enqueueJson(200, taskPage("first"), 1500ms);
    server.enqueueJson(200, taskPage("second"));
    notifier.loadImportTasks(nullptr);
    // The first request must have reached the server before the second is sent, otherwise it might
    // not be the one that gets the slow answer.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    notifier.loadImportTasks(nullptr);
    ASSERT_TRUE(waitUntil([&] { return notifier.tasks().has_value(); }, 5s));
    EXPECT_EQ(notifier.tasks()->dataList[0].filepath, "second");
    // Loading ends with the latest answer, even though the first one is still outstanding.
    EXPECT_FALSE(notifier.isLoading());
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 2; }, 10s)) << "the first, late answer";
    processEventsFor(300ms); // it reaches the client, which drops it
    EXPECT_EQ(notifier.tasks()->dataList[0].filepath, "second");

    server.enqueueJson(500, R"({"error":{"errorCode":"X","errorMessage":"down"}})");
    notifier.loadImportTasks(nullptr);
    // The list is expected not to change, so the end of loading is the only sign that the failure
    // was handled.
    ASSERT_TRUE(waitUntil([&] { return !notifier.isLoading(); }, 5s));
    EXPECT_EQ(notifier.tasks()->dataList[0].filepath, "second");
    EXPECT_TRUE(spy.dialogs.isEmpty() && spy.notifications.isEmpty()) << "silent";
}

TEST_F(ImportTaskNotifierTest, VolumesAreLoadedWholeAndKeptOnFailure)
{
    RemoteVolumeSettingsChangeNotifier notifier;
    server.enqueueJson(
        200,
        R"({"response":{"totalListCount":1,"dataList":[{"id":2,"code":"V","name":"V","protocol":"LOCAL"}]}})");
    notifier.loadVolumes(nullptr);
    ASSERT_TRUE(waitUntil([&] { return notifier.volumes().has_value(); }, 5s));
    // The body is compared as text from its start, so the order of the two keys matters as well as
    // their values.
    EXPECT_TRUE(server.requests().last().body.startsWith(R"({"_Page":1,"_Take":-1,)"));
    // This refusal carries no error object, and the volumes must survive it all the same.
    server.enqueueJson(500, "{}");
    notifier.loadVolumes(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !notifier.isLoading(); }, 5s));
    ASSERT_TRUE(notifier.volumes().has_value());
    EXPECT_EQ(notifier.volumes()->dataList[0].code, "V");
}

} // namespace
