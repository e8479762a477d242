// The PDF preview: the document shown, copies, printing through the backend,
// errors, the modal preview and saving.
#include "../integration/live_objects.h"
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "helpers/utils.h"
#include "log_capture.h"
#include "pdf_fixture.h"
#include "printing/pdf_module.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "wait_for.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QSignalSpy>

namespace {

using namespace std::chrono_literals;
using zavo::ZavoPdfPreview;
using zavo::ZavoPrintConfiguration;

// Builds a picker that answers at once with a finished future, so a print run goes on without a
// dialog. An empty printer stands for a cancelled choice. The counter is captured as a pointer and
// must outlive the picker.
zavo::PrinterPicker choose(std::optional<QString> printer, int *asked = nullptr)
{
    return [printer, asked](QWidget *, const QString &title) {
        EXPECT_EQ(title, "Sélection de l'imprimante");
        if (asked)
            ++*asked;
        return QtFuture::makeReadyFuture(printer);
    };
}

// Looks for a case-sensitive piece of text in the labels at any depth under the layer. A null
// layer gives false, so top() can be passed directly and a missing dialog fails the expectation
// instead of crashing.
bool layerShows(zavo::ModalLayer *layer, const QString &text)
{
    if (!layer)
        return false;
    for (auto *label : layer->findChildren<QLabel *>())
        if (label->text().contains(text))
            return true;
    return false;
}

class PdfPreviewTest : public zavo::test::PdfWindowTest
{
protected:
    // The two-page document goes through Base64 first, as a server record would. The window is the
    // parent, so a preview the test does not delete goes with it, and several previews made in one
    // test share the window's layout.
    ZavoPdfPreview *makePreview(ZavoPrintConfiguration configuration = {},
                                ZavoPdfPreview::AfterCopiesSent afterCopiesSent = {})
    {
        auto *preview = new ZavoPdfPreview(zavo::test::fromServer(zavo::test::makePdf(2)),
                                           "bl_1042.pdf",
                                           configuration,
                                           std::move(afterCopiesSent),
                                           window.get());
        window->layout()->addWidget(preview);
        preview->show();
        return preview;
    }
};

TEST(PdfCopies, CountFromTheCopiesText)
{
    // The count is held between 1 and 99: "150" comes down to 99, "0" and "-3" go up to 1. Text
    // that is no number, empty text included, counts as 1, and blanks around a number are ignored,
    // so " 7 " gives 7.
    const std::pair<const char *, int> cases[] = {{"", 1},
                                                  {"0", 1},
                                                  {"1", 1},
                                                  {"12", 12},
                                                  {"99", 99},
                                                  {"150", 99},
                                                  {"-3", 1},
                                                  {"x", 1},
                                                  {" 7 ", 7}};
    for (const auto &[text, copies] : cases)
        EXPECT_EQ(ZavoPdfPreview::copiesFromText(text), copies) << text;
}

TEST_F(PdfPreviewTest, ShowsTheServerDocumentAndTheInitialCopies)
{
    auto *preview = makePreview();
    EXPECT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 2; }));
    EXPECT_EQ(preview->copiesField()->text(), "1");

    ZavoPrintConfiguration three;
    three.initialCopies = 3;
    three.initialPageFormat = zavo::ZavoPageFormat::labelRoll();
    auto *labels = makePreview(three);
    EXPECT_EQ(labels->copiesField()->text(), "3");
    EXPECT_TRUE(labels->configuration().initialPageFormat.isRoll());
    // The copies field holds two digits at most.
    labels->copiesField()->lineEdit()->setFocus();
    // Selecting the "3" first makes the typed digits replace it. Of the three keys "1", "2" and
    // "3", the last finds the field full, which leaves "12".
    labels->copiesField()->lineEdit()->selectAll();
    QTest::keyClicks(labels->copiesField()->lineEdit(), "123");
    EXPECT_EQ(labels->copiesField()->text(), "12");
}

// The pages are drawn on a thread of their own, which ends, and is deleted,
// once the preview has gone.
TEST_F(PdfPreviewTest, AClosedPreviewLeavesNoThreadBehind)
{
    // The census and the log capture start before the first preview, so that they cover all three
    // rounds.
    zavo::testing::LiveObjects census;
    zavo::test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        auto *preview = makePreview();
        // Each preview is deleted after its document has loaded, so the drawing thread has had
        // work to do before it must end.
        ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 2; }));
        QTest::qWait(50); // the pages are drawn
        delete preview;
    }
    // The thread may still be winding down when the delete returns, so the count is polled rather
    // than read once.
    EXPECT_TRUE(zavo::test::waitUntil([&] { return census.threads() == 0; }))
        << "not so within 5 s";
    EXPECT_EQ(census.threads(), 0);
    // Qt logs a warning with this beginning when an object is moved from a thread other than the
    // one it lives in.
    EXPECT_TRUE(log.linesStartingWith("QObject::moveToThread").isEmpty());
}

TEST_F(PdfPreviewTest, PrintsEachCopyAsOneJobNamedAfterTheFile)
{
    struct Case
    {
        const char *copies;
        int jobs;
    };
    // "0" and the empty text are set in the field as they are and still print one copy, the same
    // rule as copiesFromText.
    for (const Case &c : {Case{"12", 12}, Case{"0", 1}, Case{"", 1}, Case{"3", 3}}) {
        // The backend keeps the jobs of earlier rounds. In the second round this is 12, and
        // mid(12) leaves just the one new job.
        const auto before = printers->jobs().size();
        int printed = 0;
        // Counts the calls of the callback, which must come once for a whole run: twelve copies
        // still give 1.
        auto *preview = makePreview({}, [&printed] {
            ++printed;
            return QtFuture::makeReadyFuture();
        });
        preview->setPrinterPicker(choose(QStringLiteral("Zebra")));
        preview->copiesField()->setText(c.copies);
        ASSERT_TRUE(zavo::test::waitFor(preview->printNormal(), 10s)) << c.copies;
        const auto jobs = printers->jobs().mid(before);
        ASSERT_EQ(jobs.size(), c.jobs) << c.copies;
        for (const auto &job : jobs) {
            EXPECT_EQ(job.jobName, "bl_1042.pdf");
            EXPECT_EQ(job.printerName, "Zebra");
            QFile file(job.path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Every copy must carry the document byte for byte, not a redrawn version of it.
            EXPECT_EQ(file.readAll(), preview->content());
        }
        EXPECT_EQ(printed, 1) << c.copies;
        EXPECT_FALSE(zavo::LoadingOverlay::isShown());
        // The callback holds a reference to this round's counter, so the preview goes before the
        // counter leaves scope.
        delete preview;
    }
}

TEST_F(PdfPreviewTest, CancellingThePrinterChoicePrintsNothingAndShowsNothing)
{
    bool printed = false;
    auto *preview = makePreview({}, [&printed] {
        printed = true;
        return QtFuture::makeReadyFuture();
    });
    int asked = 0;
    preview->setPrinterPicker(choose(std::nullopt, &asked));
    // The timer fires inside the event loop while the test waits, so even an overlay that comes
    // and goes before the end is noticed. One look afterwards would miss it.
    bool overlaySeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        overlaySeen |= zavo::LoadingOverlay::isShown();
    });
    poll.start(1);
    ASSERT_TRUE(zavo::test::waitFor(preview->printNormal()));
    // Gives a late overlay, job or dialog time to appear before their absence is checked.
    zavo::test::processEventsFor(50ms);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(overlaySeen);
    EXPECT_TRUE(printers->jobs().isEmpty());
    EXPECT_FALSE(printed);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(PdfPreviewTest, AFailingCopyStopsTheRunWithAShortErrorAndTheDetailsInTheLog)
{
    zavo::test::LogCapture log;
    bool printed = false;
    auto *preview = makePreview({}, [&printed] {
        printed = true;
        return QtFuture::makeReadyFuture();
    });
    preview->setPrinterPicker(choose(QStringLiteral("HP")));
    preview->copiesField()->setText("3");
    // The second of three copies is refused: the first is recorded, the third is never sent, and
    // the backend ends with one job.
    printers->failJob(2);
    // A spy records just the signals emitted after it is made, so it must exist before printing
    // starts.
    QSignalSpy finished(preview, &ZavoPdfPreview::printFinished);
    ASSERT_TRUE(zavo::test::waitFor(preview->printNormal()));
    EXPECT_EQ(printers->jobs().size(), 1);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(zavo::LoadingOverlay::isShown());
    ASSERT_EQ(finished.count(), 1);
    // The signal carries the copies that got through, 1 of 3 here, and then true for this failed
    // run.
    EXPECT_EQ(finished[0][0].toInt(), 1);
    EXPECT_TRUE(finished[0][1].toBool());
    // The error dialog may open after the print future has finished. The assertion also guards the
    // lines below, which use top() as a pointer.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    EXPECT_TRUE(layerShows(top(), "Erreur"));
    EXPECT_TRUE(layerShows(top(), "refused the job"));
    // A blank line inside a label would mean that the long details had reached the dialog; they
    // belong in the log, under one line that begins with "Printing".
    for (auto *label : top()->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains("\n\n")) << label->text().toStdString();
    EXPECT_EQ(log.linesStartingWith("Printing").size(), 1);
}

TEST_F(PdfPreviewTest, AFailingPrintedCallbackIsReportedAfterTheCopies)
{
    // The failure travels in the returned future and is not thrown by the callback itself. The
    // promise is started, given the exception and finished, so the future is already complete when
    // the preview receives it.
    auto *preview = makePreview({}, [] {
        QPromise<void> promise;
        promise.start();
        promise.setException(std::make_exception_ptr(std::runtime_error("cannot close")));
        promise.finish();
        return promise.future();
    });
    preview->setPrinterPicker(choose(QStringLiteral("HP")));
    preview->copiesField()->setText("2");
    ASSERT_TRUE(zavo::test::waitFor(preview->printNormal()));
    // Both copies are out before the callback fails, so its error takes nothing away from the
    // jobs.
    EXPECT_EQ(printers->jobs().size(), 2);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    EXPECT_TRUE(layerShows(top(), "cannot close"));
}

// The preview opened once the focus has gone nowhere (the print button takes
// none, the loading overlay came and went): closed by Escape, it gives the
// focus back to the control of the page that had it, so the page's keys work.
TEST_F(PdfPreviewTest, TheClosedPreviewGivesTheFocusBackToThePage)
{
    // Giving the focus and then clearing it leaves no widget focused, while this control is the
    // last one that had it.
    second->setFocus();
    second->clearFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(focus(), nullptr);
    auto closed = zavo::Utils::displayPdfView(window.get(),
                                              "Commande",
                                              zavo::test::fromServer(zavo::test::makePdf(1)),
                                              "commande.pdf");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    // The preview must have taken the focus by now, or the last check would not prove that it was
    // handed back.
    ASSERT_NE(focus(), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(zavo::test::waitFor(closed, 2s));
    EXPECT_TRUE(zavo::test::waitUntil([&] { return focus() == second; }));
}

TEST_F(PdfPreviewTest, TheModalPreviewClosesOnceEveryCopyIsPrinted)
{
    auto closed = zavo::Utils::displayPdfView(window.get(),
                                              "Journal des ventes",
                                              zavo::test::fromServer(zavo::test::makePdf(1)),
                                              "journal.pdf",
                                              12);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    // displayPdfView gives back a future and not the widget, so the preview is looked up inside
    // the open layer.
    auto *preview = top()->findChild<ZavoPdfPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->copiesField()->text(), "12");
    preview->setPrinterPicker(choose(QStringLiteral("HP")));
    preview->printNormal();
    // No key is pressed: the future finishes because the preview closes itself after the last
    // copy. The preview pointer is not used from here on, since the widget may be gone with its
    // layer.
    ASSERT_TRUE(zavo::test::waitFor(closed, 10s));
    EXPECT_EQ(printers->jobs().size(), 12);
    for (const auto &job : printers->jobs())
        EXPECT_EQ(job.jobName, "journal.pdf");
}

TEST_F(PdfPreviewTest, SavingWritesTheBytesToTheChosenPath)
{
    const QByteArray pdf = zavo::test::makePdf(1);
    struct Case
    {
        std::optional<QString> path;
        bool saved;
    };
    const QString good = dir.filePath("bl.pdf");
    // The parent folders do not exist, so opening the file fails whatever the user's rights are.
    const QString unwritable = dir.filePath("missing/folder/bl.pdf");
    for (const Case &c : {Case{good, true}, Case{std::nullopt, false}, Case{unwritable, false}}) {
        QString proposed, title;
        // The picker is shared by the whole program and holds references to this round's
        // variables, so each round installs its own.
        zavo::Utils::setSavePathPicker(
            [&](QWidget *, const QString &t, const QString &name, const QStringList &ext) {
                title = t;
                proposed = name;
                EXPECT_EQ(ext, QStringList{"pdf"});
                return QtFuture::makeReadyFuture(c.path);
            });
        zavo::test::LogCapture log;
        auto saved = zavo::Utils::saveFileOnDesktop(window.get(), pdf, "bl.pdf");
        ASSERT_TRUE(zavo::test::waitFor(saved));
        EXPECT_EQ(saved.result(), c.saved);
        EXPECT_EQ(title, "Enregistrer le PDF");
        EXPECT_EQ(proposed, "bl.pdf");
        // A cancelled choice holds no path and so never equals this one; the log line is expected
        // for the failed write alone.
        if (c.path == unwritable)
            EXPECT_EQ(log.linesStartingWith("Error writing file: ").size(), 1);
    }
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);
    // Drops the last picker, whose references end with the loop above, so that no later test can
    // call it.
    zavo::Utils::setSavePathPicker({});
}

// The preview's save tells a file it could not write; a cancelled dialog
// says nothing.
TEST_F(PdfPreviewTest, ThePreviewTellsAPdfItCouldNotWrite)
{
    ZavoPdfPreview *preview = makePreview();
    // One preview serves both cases, and the cancelled one comes first: a toast left by the failed
    // write would spoil its expectation of none.
    const struct
    {
        std::optional<QString> path;
        QStringList told;
    } cases[] = {
        {std::nullopt, {}},
        {dir.filePath("missing/folder/bl.pdf"), {"The PDF could not be written."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.value_or("cancelled").toStdString());
        zavo::Utils::setSavePathPicker(
            [&](QWidget *, const QString &, const QString &, const QStringList &) {
                return QtFuture::makeReadyFuture(c.path);
            });
        auto saved = preview->save();
        const bool finished = zavo::test::waitFor(saved);
        // The picker is removed before the assertion, because a failed wait leaves the test at
        // once and would leave dangling references behind.
        zavo::Utils::setSavePathPicker({});
        ASSERT_TRUE(finished);
        EXPECT_FALSE(saved.result());
        QCoreApplication::processEvents();
        QStringList told;
        // There may be no toast host yet when nothing has been told; the list then stays empty, as
        // the cancelled case expects.
        if (zavo::ToastHost *host = zavo::ToastHost::existing(window.get()))
            for (const zavo::ZavoToast *toast : host->toasts()) {
                EXPECT_EQ(toast->kind(), zavo::ToastKind::error);
                told << toast->subtitle().value_or(toast->title());
            }
        EXPECT_EQ(told.join(" | ").toStdString(), c.told.join(" | ").toStdString());
    }
}

TEST_F(PdfPreviewTest, JobNamesNeverLeaveThePrinterFolder)
{
    zavo::PrintJob job{"HP", "../../etc/evil.pdf", "x", zavo::PrinterBackend::a4Layout()};
    ASSERT_TRUE(zavo::test::waitFor(printers->print(job)));
    ASSERT_EQ(printers->jobs().size(), 1);
    // The parent steps in the name must not move the file out of the folder, while the recorded
    // job name stays exactly as given.
    EXPECT_EQ(QFileInfo(printers->jobs()[0].path).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(printers->jobs()[0].jobName, "../../etc/evil.pdf");
}

// The program loads the module from beside its library, where the build puts it.
TEST(PdfModuleLibrary, TheModuleBesideTheApplicationLibraryReadsAndRendersPages)
{
    const QString data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../host/data"));
    if (!QFile::exists(data))
        GTEST_SKIP() << "host program not built: " << data.toStdString();
    const zavo::PdfModule *module = zavo::PdfModule::loadFrom(data);
    ASSERT_NE(module, nullptr);
    // Declared before the document's owner, so it is destroyed after it: the document reads from
    // this buffer as long as it lives.
    QBuffer content;
    content.setData(zavo::test::makePdf(2));
    content.open(QIODevice::ReadOnly);
    QPdfDocument *document = module->newDocument(&content, nullptr);
    // The document is made without a parent, so this pointer is what deletes it.
    const std::unique_ptr<QObject> owner(module->object(document));
    ASSERT_TRUE(module->isReady(document));
    EXPECT_EQ(module->pageCount(document), 2);
    // Pages count from 0, so this is the second one. A4 is 210 mm wide: 210 / 25.4 * 72 is about
    // 595.3 points, within the tolerance of 1.
    EXPECT_NEAR(module->pagePointSize(document, 1).width(), 595, 1) << "A4";
    // About a fifth of the page in points: 595 / 5 is 119 and 842 / 5 is 168.4.
    const QImage page = module->render(document, 0, QSize(119, 168));
    EXPECT_EQ(page.size(), QSize(119, 168));

    QBuffer garbage;
    garbage.setData("not a PDF");
    garbage.open(QIODevice::ReadOnly);
    const std::unique_ptr<QObject> refused(module->object(module->newDocument(&garbage, nullptr)));
    EXPECT_FALSE(module->isReady(qobject_cast<QPdfDocument *>(refused.get())));
}

TEST(PdfModuleLibrary, AFolderWithoutTheModuleGivesNoneAndSaysWhy)
{
    QTemporaryDir empty;
    zavo::test::LogCapture log;
    EXPECT_EQ(zavo::PdfModule::loadFrom(empty.path()), nullptr);
    EXPECT_EQ(log.linesStartingWith("PDF module:").size(), 1);
}

} // namespace
