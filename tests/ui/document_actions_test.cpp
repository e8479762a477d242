// A status change of an open document as the editors run it: asked first
// when it has a question, the request under the overlay, the document read
// again (also after a refusal when the move asks for it), then the message.
#include "dialog_fixture.h"
#include "pages/document_editor/document_actions.h"
#include "wait_for.h"

#include <QLabel>
#include <QStringList>

namespace zavo::test {
namespace {

// Builds moves whose callbacks finish at once and write their names into steps, so a test can
// compare the exact order in which run() called them.
class DocumentStatusMoveTest : public DialogWindowTest
{
protected:
    // The reply is captured by value because request runs after this function has returned. No
    // question is set here; tests that want one add it.
    DocumentActions::StatusMove move(ZavoResponseDTO<bool> reply)
    {
        DocumentActions::StatusMove m;
        m.request = [this, reply] {
            steps << "request";
            return QtFuture::makeReadyFuture(reply);
        };
        m.reload = [this] {
            steps << "reload";
            return QtFuture::makeReadyFuture();
        };
        m.afterDone = [this] { steps << "after"; };
        m.success = DocumentActions::Message{"Done.", "Title"};
        return m;
    }
    static ZavoResponseDTO<bool> yes()
    {
        ZavoResponseDTO<bool> reply;
        reply.response = true;
        return reply;
    }
    // A refusal is a reply that carries an error and leaves response unset, not a failed future.
    static ZavoResponseDTO<bool> refused()
    {
        ZavoResponseDTO<bool> reply;
        ZavoError cause{"ARRIVAL_NOT_RECEIVED", "Only a received document can be validated.", "", ""};
        reply.error = ZavoResponseError{cause, cause, QString()};
        return reply;
    }
    // Gives an empty string when no layer is open, so it can be polled while dialogs come and go.
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = top())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    QStringList steps;
};

TEST_F(DocumentStatusMoveTest, ADeclinedQuestionSendsNothing)
{
    DocumentActions::StatusMove m = move(yes());
    m.question = DocumentActions::Message{"Go back?", "Devalidate"};
    auto reply = DocumentActions::run(first, m);
    ASSERT_NE(top(), nullptr);
    EXPECT_TRUE(dialogText().contains("Go back?"));
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogTextButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor(reply));
    // An empty result means the user declined; a refusal by the server still yields a reply, with
    // its error set.
    EXPECT_FALSE(reply.result().has_value());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(top(), nullptr);
}

TEST_F(DocumentStatusMoveTest, AnAcceptedMoveIsSentReadAgainThenTold)
{
    DocumentActions::StatusMove m = move(yes());
    m.question = DocumentActions::Message{"Go back?", "Devalidate"};
    auto reply = DocumentActions::run(first, m);
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor(reply));
    EXPECT_TRUE(DocumentActions::done(reply.result()));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(steps, (QStringList{"request", "reload", "after"}));
    // The overlay is gone: only the message is left, and closing it leaves nothing.
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("Done."); }));
    // The question's accept button has the same object name, so the wait for "Done." is what
    // ensures this click lands on the message.
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return top() == nullptr; }));
}

// Neither pass may reach "after", which belongs to success; reloadAfterFailure decides only
// whether "reload" follows "request".
TEST_F(DocumentStatusMoveTest, ARefusalIsReadAgainOnlyWhenAskedAndNeverTold)
{
    for (bool reloadAfterFailure : {false, true}) {
        SCOPED_TRACE(reloadAfterFailure ? "read again" : "left as it is");
        // Both passes share one fixture; without this the second would start with the first one's
        // "request" still listed.
        steps.clear();
        DocumentActions::StatusMove m = move(refused());
        m.reloadAfterFailure = reloadAfterFailure;
        // With silent set no dialog may remain, and the caller finds the reason in the reply.
        m.silent = true;
        auto reply = DocumentActions::run(first, m);
        ASSERT_TRUE(waitFor(reply));
        ASSERT_TRUE(reply.result().has_value());
        EXPECT_FALSE(DocumentActions::done(reply.result()));
        EXPECT_EQ(reply.result()->error->error->errorCode, "ARRIVAL_NOT_RECEIVED")
            << "the caller words its own warning from the reply";
        EXPECT_EQ(steps, (reloadAfterFailure ? QStringList{"request", "reload"} : QStringList{"request"}));
        // Streams the text of whatever dialog stayed open, so a failure shows which one it was.
        EXPECT_TRUE(waitUntil([&] { return top() == nullptr; })) << dialogText().toStdString();
    }
}

} // namespace
} // namespace zavo::test
