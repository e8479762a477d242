// The sending accounts of the document-template settings: a reload replaces
// them, a failed one keeps them, and both tell the screen.
#include "api_test_fixture.h"
#include "notifier/document_setting_change_notifier.h"

#include <QSignalSpy>

namespace zavo::test {
namespace {

class DocumentSettingNotifierTest : public ApiTestFixture
{};

// Both reloads go through the same notifier, so the failing one starts from the two accounts the
// first one listed.
TEST_F(DocumentSettingNotifierTest, AFailedReloadKeepsTheAccountsAndStillNotifies)
{
    QWidget screen;
    DocumentSettingChangeNotifier notifier;
    // The spy is attached before any reload and its count is cumulative: the first wait ends at 1,
    // the second at 2.
    QSignalSpy changed(&notifier, &DocumentSettingChangeNotifier::changed);
    EXPECT_TRUE(notifier.mails().isEmpty());

    server.enqueueJson(200, R"({"response": {"totalListCount": 2, "dataList": [
        {"id": 1, "mailType": "SMTP", "mail": "ventes@example.org"},
        {"id": 2, "mailType": "OAUTH2", "mail": "compta@example.org",
         "oAuth2MailData": {"id": 1, "provider": "MICROSOFT"}}]}})");
    notifier.reloadMails(&screen);
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    // This has to be an ASSERT: the next line reads index 1, which a shorter list would not have.
    ASSERT_EQ(notifier.mails().size(), 2);
    EXPECT_EQ(notifier.mails()[1].oAuth2MailData->provider, "MICROSOFT");
    // Other pages' late loads may reach the test server too: look for this one.
    EXPECT_TRUE(
        std::any_of(server.requests().begin(), server.requests().end(), [](const auto &request) {
            return request.path == "/Mail/Settings/GetAll";
        }));

    // The 500 answer is queued only once the first reload has signalled, so that reload cannot
    // pick it up by mistake.
    server.enqueueJson(500, R"({"error": {"error": {"errorCode": "E", "errorMessage": "Down",
        "errorDescription": "", "errorDebugMessage": ""}, "errorCause": {"errorCode": "E",
        "errorMessage": "Down", "errorDescription": "", "errorDebugMessage": ""}}})");
    notifier.reloadMails(&screen);
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 2; }));
    EXPECT_EQ(notifier.mails().size(), 2) << "the accounts already listed stay";
    // Filtering on the context counts just the notifications raised for this screen, so one raised
    // for another widget cannot change the result.
    const auto onScreen = std::count_if(spy.notifications.begin(),
                                        spy.notifications.end(),
                                        [&](const auto &n) { return n.context == &screen; });
    EXPECT_EQ(onScreen, 1) << "the failure shown as a notification";
    EXPECT_TRUE(spy.dialogs.isEmpty());
}

} // namespace
} // namespace zavo::test
