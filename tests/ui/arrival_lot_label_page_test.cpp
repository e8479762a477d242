// The lot label of a received line: one label per box started, sent job by
// job to the label printer; a run of many labels asks for the count first.
#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"
#include "pdf_fixture.h"
#include "wait_for.h"

#include "components/toast.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QDir>
#include <QPushButton>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

TEST(ArrivalLotLabelCount, OneLabelPerBoxStarted)
{
    // A box that is begun counts as a whole one, so 2.5 boxes need 3 labels. A negative count
    // gives 0, not a negative number of labels.
    for (const auto &[boxes, labels] : {std::pair{3.0, 3}, std::pair{2.5, 3}, std::pair{1.0, 1},
                                        std::pair{0.0, 0}, std::pair{-2.0, 0}})
        EXPECT_EQ(ArrivalPrintLotLabelPage::labelsFor(boxes), labels) << boxes;
}

// Replaces the source of the label with a ready one-page PDF, so the tests run the page itself,
// from loading to the print jobs, without a server.
class ArrivalLotLabelPageTest : public PdfWindowTest
{
protected:
    void SetUp() override
    {
        PdfWindowTest::SetUp();
        // The source is set on the class and not on a page, so it has to be in place before a
        // dialog opens, and it stays until it is replaced. The lambda keeps a pointer to this
        // fixture.
        ArrivalPrintLotLabelPage::setLabelSource(
            [this](QWidget *, qint64 lotId, std::optional<double>, std::optional<double>) {
                askedLot = lotId;
                return QtFuture::makeReadyFuture(std::optional<FileResponse>(
                    FileResponse{QStringLiteral("lot.pdf"), QStringLiteral("application/pdf"),
                                 makePdf(1, QStringLiteral("LOT-0001"))}));
            });
    }
    void TearDown() override
    {
        // Cleared first, while the fixture still exists; left in place, the source would hold a
        // dangling pointer once this test is over.
        ArrivalPrintLotLabelPage::setLabelSource({});
        PdfWindowTest::TearDown();
    }

    ArrivalPrintLotLabelPage *openPage(double boxes)
    {
        ArrivalPrintLotLabelPage::showDialog(window.get(), 41, boxes);
        ArrivalPrintLotLabelPage *page = nullptr;
        // The page is looked up in the window and polled until its label is loaded, as printing
        // needs a loaded label. A time-out records a failure but does not stop the test, so
        // callers check the pointer before they use it.
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<ArrivalPrintLotLabelPage *>();
            return page && page->isLoaded();
        }, 5s));
        return page;
    }

    QPushButton *answer(const char *name)
    {
        QPushButton *button = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The topmost dialog is looked up again at each try, because the question may not be
            // open yet when the wait begins. The button is found by its object name, which does
            // not depend on the language shown.
            button = top() ? top()->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
            return button != nullptr;
        }, 5s));
        return button;
    }

    qint64 askedLot = 0;
};

TEST_F(ArrivalLotLabelPageTest, FourBoxesPrintFourLabelsAndCloseTheDialog)
{
    ArrivalPrintLotLabelPage *page = openPage(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(askedLot, 41);
    QFuture<bool> printed = page->printLabels(QStringLiteral("Zebra"));
    ASSERT_TRUE(waitFor(printed, 5s));
    EXPECT_TRUE(printed.result());
    // Four labels are four separate jobs, not one job with four copies.
    ASSERT_EQ(printers->jobs().size(), 4);
    EXPECT_EQ(printers->jobs().first().printerName, "Zebra");
    EXPECT_EQ(printers->jobs().first().jobName, "Document");
    // The page may go a little after the print future has finished, hence the wait. The page
    // pointer must not be used from here on.
    EXPECT_TRUE(waitUntil([&] { return !window->findChild<ArrivalPrintLotLabelPage *>(); }, 5s));
}

TEST_F(ArrivalLotLabelPageTest, AManyLabelRunAsksForTheCountFirst)
{
    // The count is built from the threshold, so the test still asks for a confirmation if that
    // constant changes.
    ArrivalPrintLotLabelPage *page = openPage(ArrivalPrintLotLabelPage::kConfirmAbove + 10);
    ASSERT_NE(page, nullptr);

    // The future stays open while the question is on screen, so the button has to be clicked
    // before waiting for the result.
    QFuture<bool> refused = page->printLabels(QStringLiteral("Zebra"));
    QPushButton *cancel = answer("zavoDialogTextButton");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(waitFor(refused, 5s));
    EXPECT_FALSE(refused.result());
    EXPECT_TRUE(printers->jobs().isEmpty()) << "nothing is spooled unasked";
    ASSERT_NE(window->findChild<ArrivalPrintLotLabelPage *>(), nullptr) << "the preview stays";

    // The same page prints again, so a refusal must leave it loaded and usable.
    QFuture<bool> accepted = page->printLabels(QStringLiteral("Zebra"));
    QPushButton *yes = answer("zavoDialogFilledButton");
    ASSERT_NE(yes, nullptr);
    yes->click();
    ASSERT_TRUE(waitFor(accepted, 10s));
    EXPECT_TRUE(accepted.result());
    // The total equals one run exactly, which also shows that the refused run added no job.
    EXPECT_EQ(printers->jobs().size(), ArrivalPrintLotLabelPage::kConfirmAbove + 10);
}

TEST_F(ArrivalLotLabelPageTest, ExactlyTheThresholdPrintsWithoutAQuestion)
{
    // The threshold itself is still below the question: it takes one more label to be asked.
    // Nobody answers a dialog here, so an unexpected question would leave the future open and fail
    // the wait.
    ArrivalPrintLotLabelPage *page = openPage(ArrivalPrintLotLabelPage::kConfirmAbove);
    ASSERT_NE(page, nullptr);
    QFuture<bool> printed = page->printLabels(QStringLiteral("Zebra"));
    ASSERT_TRUE(waitFor(printed, 10s));
    EXPECT_EQ(printers->jobs().size(), ArrivalPrintLotLabelPage::kConfirmAbove);
}

// A label answered without a PDF is no blank label: the dialog closes on a
// red notice saying no readable document came, and nothing is printed.
TEST_F(ArrivalLotLabelPageTest, ALabelAnsweredWithoutAPdfIsToldAndNeitherShownNorPrinted)
{
    // The notice is compared word for word, so this pair of texts has to match the one the page
    // uses.
    const QString noDocument = tx("The server sent no readable document.",
                                  "Le serveur n'a renvoyé aucun document lisible.");
    // Both answers are sent as "application/pdf" under a PDF name, so the page can tell them from
    // a label by their content alone.
    const struct
    {
        const char *name;
        QByteArray content;
    } answers[] = {{"empty file", QByteArray()},
                   {"a proxy's page", QByteArray("<html>Proxy error</html>")}};
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.name);
        ArrivalPrintLotLabelPage::setLabelSource([content = answer.content](QWidget *,
                                                                            qint64,
                                                                            std::optional<double>,
                                                                            std::optional<double>) {
            return QtFuture::makeReadyFuture(std::optional<FileResponse>(
                FileResponse{QStringLiteral("lot.pdf"), QStringLiteral("application/pdf"), content}));
        });
        // openPage is of no use here, since it waits for a loaded page and this one must close
        // without becoming one.
        ArrivalPrintLotLabelPage::showDialog(window.get(), 41, 4);
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<ArrivalPrintLotLabelPage *>(); }, 5s))
            << "the dialog closes without showing a label";
        ToastHost *host = ToastHost::existing(window.get());
        ASSERT_NE(host, nullptr);
        ASSERT_FALSE(host->toasts().isEmpty());
        EXPECT_EQ(host->toasts().last()->kind(), ToastKind::error);
        EXPECT_EQ(host->toasts().last()->subtitle(), noDocument);
        EXPECT_TRUE(printers->jobs().isEmpty());
    }
}

TEST_F(ArrivalLotLabelPageTest, ScreenshotsOfTheLabelPageInBothThemes)
{
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    // The test is skipped unless a folder is given, so an ordinary run writes no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "ZAVO_SCREENSHOT_DIR is not set";
    ASSERT_NE(openPage(3), nullptr);
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
        // Gives the window time to repaint in the new theme before it is captured.
        processEventsFor(400ms);
        const QString name = dark ? "arrival_lot_label_dark.png" : "arrival_lot_label_light.png";
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name), "PNG"));
    }
    // The theme applies to the whole application, so it is set back to light for the tests that
    // follow. The checks in the loop do not end the test, so a failed save still gets here.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
} // namespace zavo::test
