/*
 * Checks what ApiHelpers::readResponse gives back for an envelope and what it shows the user. The
 * first fixture replaces the maintenance action with a recorder, so its tables can tell the
 * reactions apart by counting entries in spy and maintenanceCalls. The second installs no recorder
 * and lets a real waiting dialog poll the scripted server at short intervals. Its tests steer the
 * dialog by changing the server's answers, then watch for the dialog to close or for the session
 * callback.
 */
#include "api_test_fixture.h"
#include "components/maintenance_handler_view.h"
#include "components/zavo_dialog.h"
#include "helpers/api_helpers.h"

#include <QApplication>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

// Relies on fromMessage filling the cause record, because the code is written through it
// unchecked. errorEnvelope("OTHER", 7) has the cause code OTHER and the payload 7, which lets a
// test see whether an error withholds a payload that is present.
ZavoResponseDTO<int> errorEnvelope(const QString &causeCode,
                                   std::optional<int> payload = std::nullopt)
{
    auto envelope = ZavoResponseDTO<int>::fromMessage("SERVER_CODE", "shown text");
    envelope.error->errorCause->errorCode = causeCode;
    envelope.response = payload;
    return envelope;
}

// Searches all widgets, not just windows, so a view nested in a dialog is found too. Hidden views
// are left out: one that is closed but not yet deleted no longer counts.
int countMaintenanceViews()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        if (qobject_cast<MaintenanceHandlerView *>(widget) && widget->isVisible())
            ++count;
    return count;
}

class ReadResponseTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Installed after the base set-up, so that nothing done there can replace it. The ready
        // future lets readResponse finish at once, as read() expects.
        ApiHelpers::setMaintenanceAction([this](QWidget *context) {
            maintenanceCalls.append(context);
            return QtFuture::makeReadyFuture();
        });
    }

    // The check for a finished future comes before result(), which would block the test thread on
    // an unfinished one.
    std::optional<int> read(const ZavoResponseDTO<int> &envelope,
                            QWidget *context,
                            bool showError,
                            bool showNotification)
    {
        QFuture<std::optional<int>> future
            = ApiHelpers::readResponse(envelope, context, showError, showNotification);
        EXPECT_TRUE(future.isFinished()); // never waits for what it opens
        return future.result();
    }

    QWidget page;
    QList<QWidget *> maintenanceCalls;
};

TEST_F(ReadResponseTest, DispatchTable)
{
    // Each row expects one of these; with None all four counters below must stay at zero.
    enum Reaction { None, Session, Maintenance, Dialog, Notification };
    struct Case
    {
        const char *name;
        std::optional<QString> cause; // nullopt: no error
        bool withContext, showError, showNotification;
        Reaction reaction;
        // Each envelope carries 7, so 7 here means the payload was passed on and nullopt that the
        // error withheld it.
        std::optional<int> result;
    } cases[] = {
        {"success", std::nullopt, true, true, true, None, 7},
        {"expired session with context", "TOKEN_INVALID", true, true, false, Session, 7},
        {"expired session without context",
         "TOKEN_INVALID",
         false,
         false,
         true,
         Notification,
         std::nullopt},
        {"maintenance with context", "SERVICE_MAINTENANCE", true, true, true, Maintenance, 7},
        {"maintenance without context",
         "SERVICE_MAINTENANCE",
         false,
         true,
         false,
         Dialog,
         std::nullopt},
        {"other error, dialog wins", "OTHER", true, true, true, Dialog, std::nullopt},
        {"other error, notification", "OTHER", true, false, true, Notification, std::nullopt},
        {"other error, silent keeps payload", "OTHER", true, false, false, None, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture; without this reset the counts of earlier rows would add up.
        spy = {};
        maintenanceCalls.clear();
        ZavoResponseDTO<int> envelope;
        if (c.cause)
            envelope = errorEnvelope(*c.cause, 7);
        else
            envelope.response = 7;
        QWidget *context = c.withContext ? &page : nullptr;
        EXPECT_EQ(read(envelope, context, c.showError, c.showNotification), c.result);
        EXPECT_EQ(spy.sessionExpired.size(), c.reaction == Session ? 1 : 0);
        EXPECT_EQ(maintenanceCalls.size(), c.reaction == Maintenance ? 1 : 0);
        EXPECT_EQ(spy.dialogs.size(), c.reaction == Dialog ? 1 : 0);
        EXPECT_EQ(spy.notifications.size(), c.reaction == Notification ? 1 : 0);
        // Empty for rows that expect neither a dialog nor a notification, so the success row,
        // which has no error, never reaches these dereferences.
        for (const auto &call : spy.dialogs + spy.notifications) {
            EXPECT_EQ(call.context, context);
            EXPECT_EQ(call.error, *envelope.error->error);
            EXPECT_EQ(call.cause, *envelope.error->errorCause);
        }
    }
}

TEST_F(ReadResponseTest, InformationalMessagesAreNotShown)
{
    // Both ways of showing a message are switched on in the read below, so silence can only come
    // from the note not being an error.
    ZavoResponseDTO<int> envelope;
    envelope.response = 3;
    envelope.informations = QList<ZavoResponseMessage>{{"note"}};
    EXPECT_EQ(read(envelope, &page, true, true), 3);
    EXPECT_TRUE(spy.dialogs.isEmpty());
    EXPECT_TRUE(spy.notifications.isEmpty());
}

TEST_F(ReadResponseTest, ErrorWithoutOneOfItsRecordsIsShownWithTheGenericText)
{
    // The same record fills whichever place is present. Either way its code must arrive as the
    // cause; with neither record the cause code is empty.
    const ZavoError server{"SERVER_CODE", "m", "d", "debug"};
    struct Case
    {
        const char *name;
        ZavoResponseError error;
        QString cause;
    } cases[] = {
        {"no error record", ZavoResponseError{std::nullopt, server, "x"}, "SERVER_CODE"},
        {"no cause record", ZavoResponseError{server, std::nullopt, "x"}, "SERVER_CODE"},
        {"neither", ZavoResponseError{std::nullopt, std::nullopt, "x"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        spy = {};
        ZavoResponseDTO<int> envelope;
        envelope.error = c.error;
        // One envelope is read twice, once per way of showing it, hence one dialog and one
        // notification per row.
        EXPECT_EQ(read(envelope, &page, true, false), std::nullopt);
        EXPECT_EQ(read(envelope, &page, false, true), std::nullopt);
        // Asserted, not just expected, because the lines below index into the lists.
        ASSERT_EQ(spy.dialogs.size(), 1);
        ASSERT_EQ(spy.notifications.size(), 1);
        EXPECT_EQ(spy.dialogs[0].error.getErrorMessage(),
                  "The server refused the request without giving its reason.\nTry again; if it "
                  "happens again, tell your administrator.");
        EXPECT_EQ(spy.dialogs[0].cause.errorCode, c.cause);
    }
}

class MaintenanceWaitTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Set before a test body can open a dialog, so that the waits in these tests fit deadlines
        // of a few seconds.
        MaintenanceHandlerView::setDefaultIntervals(40ms, 600ms);
        page.show();
    }
    // Runs before the base tear-down, while the server still answers. The first test ends with a
    // wait open and polls answering true, so the dialog has to end by itself here.
    void TearDown() override
    {
        // Leave no dialog for the next test.
        EXPECT_TRUE(waitUntil([] { return !isMaintenanceWaitOpen(); }, 3s)) << "not so within 3 s";
        ApiTestFixture::TearDown();
    }

    // Drops the returned future: these tests follow the dialog, not the result.
    void readMaintenanceError()
    {
        ApiHelpers::readResponse(errorEnvelope("SERVICE_MAINTENANCE"), &page, true, false);
    }

    QWidget page;
};

TEST_F(MaintenanceWaitTest, SeveralCausesOpenOneDialogThatClosesWhenThePollAnswersFalse)
{
    server.setFallback(ScriptedAnswer::json(200, R"({"response": true})"));
    readMaintenanceError();
    readMaintenanceError();
    readMaintenanceError();
    ASSERT_TRUE(waitUntil([] { return countMaintenanceViews() == 1; }, 2s));
    EXPECT_TRUE(isMaintenanceWaitOpen());
    EXPECT_TRUE(spy.dialogs.isEmpty());

    // Polls answering true keep it open; the first false closes it.
    // Polls come every 600 ms here: the deadline only bounds a busy machine.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() >= 3; }, 10s));
    EXPECT_EQ(countMaintenanceViews(), 1);
    for (const RecordedRequest &request : server.requests())
        EXPECT_EQ(request.path, "/_Maintenance/IsInMaintenance");
    server.setFallback(ScriptedAnswer::json(200, R"({"response": false})"));
    ASSERT_TRUE(waitUntil([] { return !isMaintenanceWaitOpen(); }, 10s));
    // The open state and the visible widget are checked separately, and the widget gets a second
    // of its own to disappear.
    EXPECT_TRUE(waitUntil([] { return countMaintenanceViews() == 0; }, 1s));
    EXPECT_TRUE(spy.sessionExpired.isEmpty());

    // A later maintenance error opens a new wait.
    server.setFallback(ScriptedAnswer::json(200, R"({"response": true})"));
    // The fallback must answer true again before this call, or the first poll would close the new
    // dialog straight away.
    readMaintenanceError();
    EXPECT_TRUE(isMaintenanceWaitOpen());
}

TEST_F(MaintenanceWaitTest, TheLimitEndsTheSessionThroughTheCallback)
{
    // Failing and null polls leave the dialog open, silently.
    server.enqueueJson(503,
                       R"({"error": {"error": null, "errorCause": {"errorCode": "SERVICE_MAINTENANCE",
        "errorMessage": "", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    // Queued answers go out in order before the fallback: first the 503, whose cause is
    // maintenance again, then this plain-text 502, then null for each later poll.
    server.enqueue(ScriptedAnswer::raw(502, "text/plain", "gateway"));
    server.setFallback(ScriptedAnswer::json(200, R"({"response": null})"));
    readMaintenanceError();
    ASSERT_TRUE(isMaintenanceWaitOpen());
    ASSERT_TRUE(waitUntil([&] { return !spy.sessionExpired.isEmpty(); }, 3s));
    EXPECT_EQ(spy.sessionExpired.size(), 1);
    // The callback receives the same widget that was given to readResponse as context.
    EXPECT_EQ(spy.sessionExpired.first(), &page);
    EXPECT_TRUE(waitUntil([] { return !isMaintenanceWaitOpen(); }, 1s));
    EXPECT_TRUE(spy.dialogs.isEmpty());
    EXPECT_TRUE(spy.notifications.isEmpty());
    // Three requests prove that each kind of answer was met: the 503, the 502 and at least one
    // null.
    EXPECT_GE(server.requests().size(), 3);
}

TEST_F(MaintenanceWaitTest, AnExpiredSessionDuringTheWaitEndsTheSession)
{
    server.setFallback(
        ScriptedAnswer::json(401, R"({"error": {"error": null, "errorCause": {"errorCode":
        "TOKEN_INVALID", "errorMessage": "", "errorDescription": "", "errorDebugMessage": ""},
        "errorDebugMessage": ""}})"));
    readMaintenanceError();
    ASSERT_TRUE(waitUntil([&] { return !spy.sessionExpired.isEmpty(); }, 2s));
    // The callback arrives while the dialog is still open; TearDown then waits for it to close.
    EXPECT_TRUE(isMaintenanceWaitOpen());
}

} // namespace
