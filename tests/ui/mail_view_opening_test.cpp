// How the compose-mail dialog starts: which account and message it shows
// for each way of opening it, and when it closes at once.
#include "api_test_fixture.h"
#include "components/mail/mail_recipients_field.h"
#include "components/mail/mail_view.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"

#include <QPlainTextEdit>

namespace zavo::test {
namespace {

// A refusal comes in the same envelope as a normal answer, with a null response and the error code
// beside it; the tests send it with status 400.
const QByteArray kRefusal
    = R"({"response": null, "error": {"error": {"errorCode": "MAIL_NOT_CONFIGURED",
    "errorMessage": "No mail account", "errorDescription": "", "errorDebugMessage": ""},
    "errorCause": {"errorCode": "MAIL_NOT_CONFIGURED", "errorMessage": "No mail account",
    "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})";
// Its id and addresses differ from those of the prepared message below, so the tests can tell
// which of the two filled a field.
const QByteArray kAccount
    = R"({"response": {"id": 7, "mailType": "SMTP", "mail": "ventes@example.org",
    "senderName": "Ventes", "replyTo": "retour@example.org"}})";
// The copy lists and the reply-to are null here, not empty, and the dialog must open with them all
// the same.
const QByteArray kPrepared = R"({"response": {"mailId": 2, "content": {
    "from": {"name": "Compta", "address": "compta@example.org"},
    "to": [{"name": "a@example.org", "address": "a@example.org"}], "cc": null, "bcc": null,
    "replyTo": null, "subject": "Facture 5", "body": "Bonjour", "attachments": []}}})";

class MailViewOpeningTest : public ApiTestFixture
{
protected:
    // The override replaces the fixture's own SetUp, so that one has to be called by name, and
    // first.
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        window.resize(1280, 900);
        window.show();
    }
    // Looks the dialog up again at each call, because it can appear or close while a test waits.
    // Gives null when the window has no modal layer or the top layer holds no mail view.
    MailView *shown()
    {
        ModalLayer *layer = ModalLayer::topLayer(&window);
        return layer ? layer->findChild<MailView *>() : nullptr;
    }
    // Waits until the dialog has either closed or finished loading. Without the first condition, a
    // dialog that closed at once would run into the time limit. An ASSERT in a helper returns only
    // from the helper, so callers still have to check shown() for null.
    void waitForEither(const QFuture<void> &closed)
    {
        ASSERT_TRUE(
            waitUntil([&] { return closed.isFinished() || (shown() && !shown()->isLoading()); }));
    }

    QWidget window;
};

TEST_F(MailViewOpeningTest, WithoutAnAccountInTheEndTheDialogClosesAtOnce)
{
    const QFuture<void> bare = MailView::display(&window, std::nullopt, std::nullopt);
    ASSERT_TRUE(waitFor(bare));
    // Also sets the base for the request count below, which covers both openings.
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing to ask without account or document";

    server.enqueueJson(400, kRefusal);
    const QFuture<void> refused = MailView::display(&window,
                                                    std::nullopt,
                                                    MailViewParameters{"SALE_INVOICE", 5});
    ASSERT_TRUE(waitFor(refused));
    // One request in all: after the refusal the dialog closes without asking for the document's
    // message. The ASSERT also covers the index read on the next line.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/Mail/GetMailDefault");
    ASSERT_EQ(spy.notifications.size(), 1);
    EXPECT_EQ(spy.notifications[0].error.errorCode, "MAIL_NOT_CONFIGURED");
}

TEST_F(MailViewOpeningTest, TheAccountAndThePreparedMessageEachFillTheirFields)
{
    // The answers stand in the order they are used, the account before the prepared message. When
    // an account is given, its id 7, address and reply-to stay even if a message with id 2
    // arrives; the message then adds only the subject and recipients. The placeholder depends on
    // the document having been given, not on its message having loaded, so the last row accepts it
    // despite the refusal.
    struct Case
    {
        const char *name;
        std::optional<qint64> account;
        std::optional<MailViewParameters> parameters;
        QList<QPair<int, QByteArray>> answers;
        qint64 mailId;
        const char *from;
        const char *replyTo;
        const char *subject;
        QStringList to;
        bool placeholderAccepted;
    } cases[] = {
        {"prepared message alone",
         std::nullopt,
         MailViewParameters{"SALE_INVOICE", 5},
         {{200, kPrepared}},
         2,
         "compta@example.org",
         "",
         "Facture 5",
         {"a@example.org"},
         true},
        {"account alone",
         7,
         std::nullopt,
         {{200, kAccount}},
         7,
         "ventes@example.org",
         "retour@example.org",
         "",
         {},
         false},
        {"the account wins over the prepared sender",
         7,
         MailViewParameters{"SALE_INVOICE", 5},
         {{200, kAccount}, {200, kPrepared}},
         7,
         "ventes@example.org",
         "retour@example.org",
         "Facture 5",
         {"a@example.org"},
         true},
        {"an unreadable message leaves the account's empty mail",
         7,
         MailViewParameters{"SALE_INVOICE", 5},
         {{200, kAccount}, {400, kRefusal}},
         7,
         "ventes@example.org",
         "retour@example.org",
         "",
         {},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[status, body] : c.answers)
            server.enqueueJson(status, body);
        const QFuture<void> closed = MailView::display(&window, c.account, c.parameters);
        waitForEither(closed);
        MailView *view = shown();
        ASSERT_NE(view, nullptr) << "the dialog stays open with an account";
        EXPECT_EQ(view->mailId(), c.mailId);
        EXPECT_EQ(view->fromField()->text(), c.from);
        EXPECT_EQ(view->replyToField()->text(), c.replyTo);
        EXPECT_EQ(view->subjectField()->text(), c.subject);
        EXPECT_EQ(view->toField()->addresses(), c.to);
        EXPECT_EQ(view->validateEmail("@representative"), c.placeholderAccepted)
            << "the placeholder stands for a document's representative only";
        EXPECT_EQ(view->composedMail().mailId, c.mailId);
        // Each row has to close its dialog and wait for the end, or shown() could find this one in
        // the next row.
        DialogHelper::close(view);
        ASSERT_TRUE(waitFor(closed));
    }
}

} // namespace
} // namespace zavo::test
