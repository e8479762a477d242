/*
 * Runs batches of line steps through BulkLineRun::run and looks at the dialogs it opens on the
 * fixture's window. Each step hands back a future that stays open until the test answers it, so
 * the test holds the run at a chosen line and checks what is shown and what has not been called
 * yet. A last test checks the number and progress texts without any dialog.
 */
#include "helpers/bulk_line_run.h"

#include "components/zavo_loader.h"
#include "dialog_fixture.h"
#include "wait_for.h"

#include <QLabel>
#include <QPromise>

namespace zavo::test {
namespace {

// A step whose request answers when the test says so.
struct PendingStep
{
    std::shared_ptr<QPromise<std::optional<LineErrorResult>>> answer
        = std::make_shared<QPromise<std::optional<LineErrorResult>>>();
    int calls = 0;
};

class BulkLineRunTest : public DialogWindowTest
{
protected:
    // The lambda holds a reference to `pending`, so the PendingStep must outlive the run that
    // calls it.
    BulkLineStep step(const QString &text, PendingStep &pending)
    {
        return BulkLineStep{text, [&pending] {
                                ++pending.calls;
                                pending.answer->start();
                                return pending.answer->future();
                            }};
    }
    // Valid after the step has been called, since that call starts the promise; nullopt stands for
    // a line that went through, a value for a refused one. finish() comes last because a finished
    // promise takes no more results.
    static void answer(PendingStep &pending, std::optional<LineErrorResult> failure)
    {
        pending.answer->addResult(failure);
        pending.answer->finish();
    }
    QString progressShown() const
    {
        // Without a dialog, a loader or a message the text is empty, so a comparison fails instead
        // of reading a null pointer.
        auto *loader = top() ? top()->findChild<ZavoLoader *>("zavoBulkLineProgressLoader") : nullptr;
        return loader && loader->message() ? *loader->message() : QString();
    }
};

TEST_F(BulkLineRunTest, LinesRunOneAfterAnotherAndFailuresAreListedAtTheEnd)
{
    PendingStep a, b, c;
    auto result = BulkLineRun::run(first, {step("Confirmation A...", a), step("Confirmation B...", b),
                                          step("Confirmation C...", c)});
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(progressShown(), "Préparation...") << "nothing runs before the first frame";
    clickOutside();
    ASSERT_NE(top(), nullptr) << "the progress dialog cannot be closed by the user";

    ASSERT_TRUE(waitUntil([&] { return a.calls == 1; }));
    EXPECT_EQ(progressShown(), "Confirmation A...");
    EXPECT_EQ(b.calls, 0) << "the next line waits for the answer of the current one";
    answer(a, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return b.calls == 1; }));
    EXPECT_EQ(progressShown(), "Confirmation B...");
    answer(b, LineErrorResult{12, "FROM01", "Comté", "Stock insuffisant"});
    ASSERT_TRUE(waitUntil([&] { return c.calls == 1; })) << "a refused line does not stop the batch";
    answer(c, std::nullopt);

    ASSERT_TRUE(waitUntil([&] { return top() && top()->findChild<QWidget *>("zavoLineErrorList"); }));
    QStringList texts;
    for (QLabel *label : top()->findChild<QWidget *>("zavoLineErrorList")->findChildren<QLabel *>())
        texts << label->text();
    // Of the three lines B alone was refused: its first three fields fill one label and its
    // message, after a tab, the other.
    EXPECT_EQ(texts, (QStringList{"12 - FROM01 | Comté :", "\tStock insuffisant"}));
    EXPECT_FALSE(result.isFinished()) << "the result waits for the error list to close";
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor(result));
    // One refusal among three lines makes the whole result false.
    EXPECT_FALSE(result.result());
    EXPECT_EQ(top(), nullptr);
}

TEST_F(BulkLineRunTest, AnEmptyBatchOpensAndClosesItsDialogAndSucceeds)
{
    auto result = BulkLineRun::run(first, {});
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.result());
    EXPECT_EQ(top(), nullptr);
}

TEST_F(BulkLineRunTest, EverySucceedingLineGivesTrueWithoutErrorList)
{
    PendingStep a;
    auto result = BulkLineRun::run(first, {step("Suppression: A...", a)});
    ASSERT_TRUE(waitUntil([&] { return a.calls == 1; }));
    answer(a, std::nullopt);
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.result());
    EXPECT_EQ(top(), nullptr);
}

TEST(BulkLineRunText, ProgressTextsWriteTheirQuantityWithADecimalPart)
{
    struct Case
    {
        std::optional<double> quantity;
        const char *expected;
    };
    // A whole number keeps one decimal, thousands are not grouped and no quantity counts as 0.
    for (const Case &c : {Case{12.0, "12.0"}, Case{2.5, "2.5"}, Case{std::nullopt, "0.0"},
                          Case{0.1, "0.1"}, Case{1234.125, "1234.125"}, Case{30.0, "30.0"},
                          Case{1500.0, "1500.0"}, Case{19.2, "19.2"}})
        EXPECT_EQ(BulkLineRun::progressNumber(c.quantity), c.expected);
    // The missing third argument leaves its place empty between two bars.
    EXPECT_EQ(BulkLineRun::progressText("Confirmation ", "CABI01", std::nullopt, "Colis", 3.0),
              "Confirmation CABI01 |  | Colis | 3.0...");
}

} // namespace
} // namespace zavo::test
