// A PDF whose page takes long to draw: the interface goes on while it is
// drawn, past its bound the preview says it cannot be shown, and the file can
// still be saved and printed.
#include "../integration/live_objects.h"
#include "extensions/scale.h"
#include "fresh_process.h"
#include "pdf_fixture.h"
#include "printing/pdf_module.h"
#include "printing/qt_printer_backend.h"
#include "theme/components/pdf/pdf_page_column.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "wait_for.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using namespace std::chrono_literals;
using zavo::ZavoPdfPreview;

// A page of 3 kB that takes seconds to draw here (12^5 drawings): long
// enough to be seen drawing by the probe below however loaded the machine.
QByteArray slowPdf()
{
    return zavo::test::makeNestedFormsPdf(5, 12);
}

// The interface thread's turns of its event loop (one a millisecond at most),
// counted while QtPdf's one lock is held elsewhere: a probe thread reads a
// small document, which waits for the lock as long as a page is being drawn.
class QtPdfLockWatch
{
public:
    QtPdfLockWatch()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] { ++m_turns; });
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.start(1);
    }
    ~QtPdfLockWatch()
    {
        if (m_probe)
            m_probe->wait();
    }

    // True once a probe has waited 50 turns of the interface for the lock: a
    // page is being drawn now (the small document reads in a few turns).
    bool waitUntilDrawing()
    {
        return zavo::test::waitUntil(
            [&] {
                if (!m_probe || m_probe->isFinished())
                    startProbe();
                return m_asking && !m_answered && m_turns - m_askedAt >= 50;
            },
            20s);
    }
    int turns() const { return m_turns; }
    int probes() const { return m_probes; }
    // The turn at which the probe had its answer, once it has.
    bool waitForAnswer()
    {
        return zavo::test::waitUntil([&] { return m_answered.load(); }, 120s);
    }
    int answeredAtTurn() const { return m_answeredAt; }

private:
    void startProbe()
    {
        if (m_probe)
            m_probe->wait();
        m_asking = false;
        m_answered = false;
        ++m_probes;
        m_probe.reset(QThread::create([this] {
            const zavo::PdfModule *module = zavo::PdfModule::instance();
            QBuffer content;
            content.setData(m_small);
            content.open(QIODevice::ReadOnly);
            m_askedAt = m_turns.load();
            m_asking = true;
            const std::unique_ptr<QObject> document(
                module->object(module->newDocument(&content, nullptr)));
            m_answeredAt = m_turns.load();
            m_answered = true;
        }));
        m_probe->start();
    }

    const QByteArray m_small = zavo::test::makePdf(1);
    QTimer m_tick;
    std::atomic<int> m_turns = 0;
    std::atomic<int> m_askedAt = 0;
    std::atomic<int> m_answeredAt = 0;
    std::atomic<bool> m_asking = false;
    std::atomic<bool> m_answered = false;
    std::unique_ptr<QThread> m_probe;
    int m_probes = 0;
};

// True while a page or a document holds the turn at QtPdf.
bool turnIsHeld()
{
    if (!zavo::PdfModule::turn().tryLock())
        return true;
    zavo::PdfModule::turn().unlock();
    return false;
}

// What a finished print job failed with: "printed" when it did not fail.
std::string failureOf(QFuture<void> &printed)
{
    try {
        printed.waitForFinished();
        return "printed";
    } catch (const std::runtime_error &error) {
        return error.what();
    }
}

// The program's PDF module, each question asked of QtPdf outside the turn
// written down: the program's end takes the turn and tears QtPdf down.
class TurnCheckingModule : public zavo::PdfModule
{
public:
    explicit TurnCheckingModule(const zavo::PdfModule *module)
        : m_module(module)
    {}

    QPdfDocument *newDocument(QIODevice *content, QObject *parent) const override
    {
        check("newDocument");
        return m_module->newDocument(content, parent);
    }
    QObject *object(QPdfDocument *document) const override
    {
        check("object");
        return m_module->object(document);
    }
    bool isReady(const QPdfDocument *document) const override
    {
        check("isReady");
        return m_module->isReady(document);
    }
    int pageCount(const QPdfDocument *document) const override
    {
        check("pageCount");
        return m_module->pageCount(document);
    }
    QSizeF pagePointSize(const QPdfDocument *document, int page) const override
    {
        check("pagePointSize");
        return m_module->pagePointSize(document, page);
    }
    QImage render(QPdfDocument *document, int page, QSize size) const override
    {
        check("render");
        return m_module->render(document, page, size);
    }

    QStringList askedOutsideTheTurn() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_outside;
    }

private:
    void check(const char *question) const
    {
        if (turnIsHeld())
            return;
        const QMutexLocker lock(&m_mutex);
        m_outside << QString::fromLatin1(question);
    }

    const zavo::PdfModule *m_module;
    mutable QMutex m_mutex;
    mutable QStringList m_outside;
};

// The whole text of the preview's bar beside its buttons: the file's name and its pages.
QString barText(ZavoPdfPreview *preview)
{
    for (const QLabel *label : preview->findChildren<QLabel *>())
        if (label->text().startsWith(preview->fileName()))
            return label->text();
    return {};
}

class PdfDrawingTest : public zavo::test::PdfWindowTest
{
protected:
    ZavoPdfPreview *makePreview(const QByteArray &pdf, const QString &fileName)
    {
        auto *preview = new ZavoPdfPreview(pdf, fileName, {}, {}, window.get());
        window->layout()->addWidget(preview);
        preview->show();
        return preview;
    }
    // A printer writing its jobs into `file` of the test's folder.
    std::shared_ptr<QPrinter> printerTo(const QString &file)
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::ScreenResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath(file));
        return printer;
    }
    // No thread of a closed preview is left drawing into the next test.
    void TearDown() override
    {
        window.reset();
        EXPECT_TRUE(zavo::test::waitUntil([&] { return census.threads() == 0; }, 120s))
            << census.threads() << " threads left";
        PdfWindowTest::TearDown();
    }

    zavo::testing::LiveObjects census;
};

TEST_F(PdfDrawingTest, ClosingAPreviewWhileItsPageIsDrawnGoesOnAtOnce)
{
    QtPdfLockWatch watch;
    auto *preview = makePreview(slowPdf(), "facture.pdf");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 1; }, 20s));
    ASSERT_TRUE(watch.waitUntilDrawing()) << watch.probes() << " probes, " << watch.turns()
                                          << " turns, pages " << preview->pageCount() << " view "
        << child<QAbstractScrollArea>(preview, "pdfView")->viewport()->width() << "x"
        << child<QAbstractScrollArea>(preview, "pdfView")->viewport()->height() << " visible "
        << preview->isVisible() << " window " << window->isVisible();
    delete preview;
    const int closedAt = watch.turns();
    ASSERT_TRUE(watch.waitForAnswer());
    EXPECT_GE(watch.answeredAtTurn() - closedAt, 20)
        << "the interface waited for the page's drawing to end";
}

// The other PDF's bound counts its own reading and drawing, not the slow
// page it waits for: a bound far shorter than that page still shows it.
TEST_F(PdfDrawingTest, AnotherPdfOpenedWhileAPageIsDrawnDoesNotWaitForIt)
{
    ZavoPdfPreview::setDrawingBound(1s);
    const auto restore = qScopeGuard([] { ZavoPdfPreview::setDrawingBound(15s); });
    QtPdfLockWatch watch;
    makePreview(slowPdf(), "facture.pdf");
    ASSERT_TRUE(watch.waitUntilDrawing());
    // The other PDF keeps the usual bound, which a loaded machine's own work
    // stays within: that the wait is not counted is read from its bound's
    // timer, stopped all the while the waiting text shows.
    ZavoPdfPreview::setDrawingBound(15s);
    auto *other = makePreview(zavo::test::makePdf(1), "bl_1042.pdf");
    const int openedAt = watch.turns();
    auto *waiting = child<QLabel>(other, "pdfWaiting");
    ASSERT_NE(waiting, nullptr);
    auto *bound = child<QTimer>(other, "pdfDrawingBound");
    ASSERT_NE(bound, nullptr);
    bool boundRanWhileWaiting = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        boundRanWhileWaiting = boundRanWhileWaiting || (waiting->isVisible() && bound->isActive());
    });
    look.start(1);
    EXPECT_TRUE(zavo::test::waitUntil([&] { return waiting->isVisible(); }, 5s))
        << "the preview waits for the other page without a word";
    EXPECT_EQ(waiting->text().toStdString(),
              "Another PDF is being drawn: this one is shown once it is done.");
    ASSERT_TRUE(watch.waitForAnswer());
    EXPECT_GE(watch.answeredAtTurn() - openedAt, 20)
        << "the interface waited for the other page's drawing to end";
    EXPECT_TRUE(zavo::test::waitUntil([&] { return other->pageCount() == 1; }, 60s))
        << "the PDF " << (other->showsPages() ? "is not read" : "cannot be shown");
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_FALSE(boundRanWhileWaiting) << "the other PDF's page was counted in this one's bound";
}

// A print job whose bound runs out while another preview's page holds QtPdf
// says it waited for that page, not that a page of its own took too long.
TEST_F(PdfDrawingTest, APrintWaitingForAnotherPdfsPageSaysSoWhenItsBoundRunsOut)
{
    auto *preview = makePreview(slowPdf(), "facture.pdf");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 1; }, 20s));
    ASSERT_TRUE(zavo::test::waitUntil(turnIsHeld, 20s)) << "no page is drawn";
    const auto printer = printerTo("waited.pdf");
    const zavo::PrintJob job{"PDF",
                             "bl_1042.pdf",
                             zavo::test::makePdf(1),
                             zavo::PrinterBackend::a4Layout()};
    QFuture<void> printed = zavo::QtPrinterBackend::printOn(printer, job, 100ms);
    ASSERT_TRUE(zavo::test::waitFor(printed, 60s));
    EXPECT_EQ(failureOf(printed), "another document's page was still being drawn");
}

// A preview whose later page waits for another document's page keeps the
// pages it shows and its count until its turn comes; before its pages are
// read it counts none.
TEST_F(PdfDrawingTest, APreviewWaitingForALaterPageKeepsThePagesItShows)
{
    auto *preview = makePreview(zavo::test::makePdf(12), "journal.pdf");
    EXPECT_EQ(barText(preview).toStdString(), "journal.pdf") << "a count before the pages are read";
    auto *column = child<zavo::PdfPageColumn>(preview, "pdfView");
    ASSERT_NE(column, nullptr);
    auto *waiting = child<QLabel>(preview, "pdfWaiting");
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return preview->pageCount() == 12 && !column->wantedPage(); },
                              20s))
        << "the first pages are not drawn";

    // Another document's page holds QtPdf while the clerk goes to the last pages.
    zavo::PdfModule::turn().lock();
    auto release = qScopeGuard([] { zavo::PdfModule::turn().unlock(); });
    column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    bool waitingShown = false;
    int fewestPages = 12;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        waitingShown = waitingShown || waiting->isVisible() || !column->isVisible();
        fewestPages = std::min(fewestPages, preview->pageCount());
    });
    look.start(1);
    QTest::qWait(500);
    ASSERT_TRUE(column->wantedPage()) << "no later page waits to be drawn";
    EXPECT_FALSE(waitingShown) << "the waiting text took the place of the pages shown";
    EXPECT_EQ(fewestPages, 12);
    EXPECT_TRUE(preview->showsPages());
    EXPECT_EQ(barText(preview).toStdString(), "journal.pdf  ·  12 page(s)");

    release.dismiss();
    zavo::PdfModule::turn().unlock();
    EXPECT_TRUE(zavo::test::waitUntil([&] { return !column->wantedPage(); }, 20s))
        << "the last pages are not drawn once the turn is free";
    EXPECT_FALSE(waitingShown);
    EXPECT_EQ(fewestPages, 12);
}

// Printing reads the document, its pages' sizes and draws each page with
// QtPdf's turn held: a program ending meanwhile waits for what it asks.
TEST_F(PdfDrawingTest, APrintJobAsksQtPdfNothingOutsideTheTurn)
{
    const TurnCheckingModule module(zavo::PdfModule::instance());
    const auto printer = printerTo("journal.pdf");
    const zavo::PrintJob job{"PDF",
                             "journal.pdf",
                             zavo::test::makePdf(3),
                             zavo::PrinterBackend::a4Layout()};
    QFuture<void> printed = zavo::QtPrinterBackend::printOn(printer, job, 1min, &module);
    ASSERT_TRUE(zavo::test::waitFor(printed, 60s));
    EXPECT_EQ(failureOf(printed), "printed");
    EXPECT_EQ(module.askedOutsideTheTurn().join(", ").toStdString(), "");
    EXPECT_GT(QFileInfo(dir.filePath("journal.pdf")).size(), 0);
}

// The program ending while a closed preview's page is still drawn waits for
// that page, then ends: QtPdf is not torn down under it (neither its lock nor
// the turn is destroyed locked), and no other page begins.
TEST_F(PdfDrawingTest, EndingTheProgramWhileAPageIsDrawnWaitsForItQuietly)
{
    constexpr const char *kEnding = "the program ends while a page is drawn";
    if (zavo::test::isAloneInANewProcess()) {
        auto *preview = makePreview(slowPdf(), "facture.pdf");
        ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 1; }, 20s));
        ASSERT_TRUE(zavo::test::waitUntil(turnIsHeld, 20s)) << "no page is drawn";
        window.reset();
        std::printf("%s\n", kEnding);
        std::fflush(stdout);
        std::exit(0);
    }
    const zavo::test::NewProcessRun run = zavo::test::runAloneInANewProcess();
    const std::string output = run.output.toStdString();
    ASSERT_TRUE(run.output.contains(kEnding)) << output;
    EXPECT_TRUE(run.ended && run.exitCode == 0) << output;
    EXPECT_FALSE(run.output.contains("QMutex: destroying locked mutex")) << output;
}

// The document read, or a page drawn, past the bound: the preview says so,
// and the file is still saved and printed as it came.
TEST_F(PdfDrawingTest, APdfThatCannotBeShownInTimeIsStillSavedAndPrinted)
{
    struct Case
    {
        const char *what;
        QByteArray content;
    };
    const Case cases[] = {{"a page drawn past the bound", slowPdf()},
                          {"no PDF at all", "<html>proxy error</html>"}};
    ZavoPdfPreview::setDrawingBound(100ms);
    const auto restore = qScopeGuard([] { ZavoPdfPreview::setDrawingBound(15s); });
    for (const Case &c : cases) {
        auto *preview = makePreview(c.content, "facture.pdf");
        QLabel *unavailable = nullptr;
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] {
                unavailable = child<QLabel>(preview, "pdfUnavailable");
                return unavailable && unavailable->isVisible();
            },
            20s))
            << c.what;
        EXPECT_EQ(unavailable->text().toStdString(), "The PDF cannot be shown.") << c.what;
        EXPECT_FALSE(preview->showsPages()) << c.what;
        EXPECT_EQ(preview->pageCount(), 0) << c.what;

        preview->setPrinterPicker([](QWidget *, const QString &) {
            return QtFuture::makeReadyFuture(std::optional<QString>("HP"));
        });
        const auto before = printers->jobs().size();
        ASSERT_TRUE(zavo::test::waitFor(preview->printNormal(), 10s)) << c.what;
        ASSERT_EQ(printers->jobs().size(), before + 1) << c.what;
        QFile printed(printers->jobs().last().path);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(printed.readAll(), c.content) << c.what;
        EXPECT_TRUE(child<QToolButton>(preview, "pdfSave")->isEnabled()) << c.what;
        delete preview;
    }
}

// The first page's title, in black, somewhere in the upper half of the view.
bool hasDarkPixel(const QImage &shot)
{
    for (int y = 0; y < shot.height() / 2; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 60)
                return true;
    return false;
}

// A PDF drawn in time shows its pages, each in the image drawn for it.
TEST_F(PdfDrawingTest, APdfDrawnInTimeShowsEveryPage)
{
    auto *preview = makePreview(zavo::test::makePdf(2), "bl_1042.pdf");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 2; }, 20s));
    EXPECT_TRUE(preview->showsPages());
    EXPECT_FALSE(child<QLabel>(preview, "pdfUnavailable")->isVisible());
    auto *pages = child<QWidget>(preview, "pdfView");
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return hasDarkPixel(pages->grab().toImage()); }, 20s));
}

// The sheet's width along a row of the view: from its first white pixel to its last.
int sheetWidthAt(const QImage &shot, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) == qRgb(255, 255, 255)) {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

// The pages read before the view has its size (the preview not shown yet, or
// squeezed to a few pixels or none while its window lays it out): once laid
// out, the page is fitted to the view's width and drawn at that size.
TEST_F(PdfDrawingTest, APageReadBeforeItsViewIsLaidOutIsDrawnAtTheViewsWidth)
{
    struct Case
    {
        const char *what;
        std::optional<int> height; // none: hidden while its pages are read
    };
    const Case cases[] = {{"hidden", std::nullopt}, {"3 px high", 3}, {"0 px high", 0}};
    for (const Case &c : cases) {
        auto *preview = new ZavoPdfPreview(zavo::test::makePdf(1), "bl.pdf", {}, {}, window.get());
        auto *pages = child<QAbstractScrollArea>(preview, "pdfView");
        if (c.height) {
            preview->setGeometry(0, 0, 400, *c.height);
            preview->show();
        }
        ASSERT_TRUE(zavo::test::waitUntil([&] { return preview->pageCount() == 1; }, 20s))
            << c.what;
        // Whatever the small view asked for is drawn before it is laid out.
        QTest::qWait(100);
        window->layout()->addWidget(preview);
        preview->show();
        ASSERT_TRUE(zavo::test::waitUntil([&] { return pages->viewport()->height() > 200; }, 5s))
            << c.what;
        const int widest = int(std::lround(zavo::Scale::of(preview).sw(700)));
        const int expected = std::min(widest, pages->viewport()->width() - 24);
        // Along the row of the page's first line, below its title.
        const auto sheetWidth = [&] { return sheetWidthAt(pages->grab().toImage(), 60); };
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] { return sheetWidth() == expected && hasDarkPixel(pages->grab().toImage()); }, 10s))
            << c.what << ": a sheet " << sheetWidth() << " px wide, not " << expected;
        delete preview;
    }
}

// A page a few points wide and thousands high, which a PDF of a few hundred
// bytes may hold, is drawn at a bounded number of pixels, its shape kept,
// where fitted to the view's width it was drawn whole in gigabytes; an A4
// page is drawn at the width it is shown.
TEST(PdfPageSizes, APageIsDrawnAtABoundedNumberOfPixelsItsShapeKept)
{
    const struct
    {
        const char *what;
        QSizeF points;
        bool shrunk;
    } cases[] = {{"A4", {595, 842}, false},
                 {"3 by 3000 points", {3, 3000}, true},
                 {"3 by 14400 points", {3, 14400}, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zavo::PdfPageColumn column(12, Qt::gray);
        column.resize(724, 500);
        column.show();
        column.setPageSizes({c.points});
        const auto wanted = column.wantedPage();
        ASSERT_TRUE(wanted.has_value());
        const QSize pixels = wanted->pixels;
        EXPECT_LE(qint64(pixels.width()) * pixels.height(), 4096 * 4096);
        const qreal shape = c.points.height() / c.points.width();
        EXPECT_NEAR(qreal(pixels.height()) / pixels.width(), shape, shape / 50);
        if (!c.shrunk) // drawn at the width it is shown
            EXPECT_EQ(pixels.width(), qRound(700 * column.devicePixelRatioF()));
    }
}

// The page the column shows at `top` of the content: painted white in the
// middle, on the column's fill at its side, and the one it asks for first.
void expectShowsPageAt(zavo::PdfPageColumn &column, int top, int page)
{
    SCOPED_TRACE(page);
    column.verticalScrollBar()->setValue(top);
    ASSERT_EQ(column.verticalScrollBar()->value(), top);
    const QImage shown = column.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), QColor(Qt::gray));
    const auto wanted = column.wantedPage();
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->page, page);
}

// A long PDF's pages are placed once a layout, where each page painted or
// looked at summed the heights of every page above it: painting and
// scrolling through 10 000 pages places none of them again.
TEST(PdfPageSizes, PaintingAndScrollingALongPdfPlacesNoPageAgain)
{
    constexpr int pages = 10000;
    zavo::PdfPageColumn column(12, Qt::gray);
    column.resize(800, 500);
    column.show();
    column.setPageSizes(QList<QSizeF>(pages, QSizeF(595, 842)));
    const qint64 laidOut = column.placedPages();
    EXPECT_GT(laidOut, 0);
    EXPECT_EQ(laidOut % pages, 0);
    // An A4 page 700 pixels wide is 991 high, 1003 with its spacing.
    for (const int page : {0, 1, 5000, pages - 1})
        expectShowsPageAt(column, 12 + page * 1003, page);
    EXPECT_EQ(column.placedPages(), laidOut);
}

// Pages 700 000 pixels high (3 by 3000 points at 700 wide), 4000 of them,
// are scrolled through as far as the scroll bar goes, where their heights
// summed past an int left the column without a scroll bar on its first page.
TEST(PdfPageSizes, APdfTallerThanAnIntOfPixelsIsScrolledThrough)
{
    zavo::PdfPageColumn column(12, Qt::gray);
    column.resize(800, 500);
    column.show();
    column.setPageSizes(QList<QSizeF>(4000, QSizeF(3, 3000)));
    constexpr int pitch = 700000 + 12;
    const int last = column.verticalScrollBar()->maximum();
    EXPECT_EQ(last, std::numeric_limits<int>::max() - column.viewport()->height());
    expectShowsPageAt(column, 12 + 3000 * pitch, 3000);
    expectShowsPageAt(column, last, (last - 12) / pitch);
}

// Printing draws each page at the printer's resolution: a page that takes long
// is drawn on a thread of its own, the interface going on meanwhile, and one
// that takes longer than the bound fails the job.
TEST_F(PdfDrawingTest, PrintingAPageThatTakesLongDoesNotHoldTheInterface)
{
    const zavo::PrintJob job{"PDF", "facture.pdf", slowPdf(), zavo::PrinterBackend::a4Layout()};
    QtPdfLockWatch watch;
    const auto timers = [&] {
        const auto counts = census.byClass();
        const auto found = counts.find(QStringLiteral("QTimer"));
        return found == counts.end() ? 0 : found->second;
    };
    const int timersBefore = timers();
    QFuture<void> printed = zavo::QtPrinterBackend::printOn(printerTo("printed.pdf"), job);
    const int calledAt = watch.turns();
    EXPECT_FALSE(printed.isFinished()) << "the page was drawn before printing returned";
    EXPECT_EQ(timers(), timersBefore + 1) << "the job runs with the watch of its bound";
    // The job ends on the interface thread, where the callers go on from it.
    QThread *endedOn = nullptr;
    int endedAt = 0;
    auto after = printed.then([&] {
        endedOn = QThread::currentThread();
        endedAt = watch.turns();
    });
    ASSERT_TRUE(zavo::test::waitFor(after, 60s));
    EXPECT_NO_THROW(printed.waitForFinished());
    EXPECT_EQ(endedOn, QCoreApplication::instance()->thread());
    EXPECT_GE(endedAt - calledAt, 20) << "the interface waited for the page's drawing";
    EXPECT_TRUE(QFileInfo(dir.filePath("printed.pdf")).size() > 0);
    // Its bound is a minute away: the watch goes with the job, not at its next tick.
    EXPECT_TRUE(zavo::test::waitUntil([&] { return timers() == timersBefore; }, 5s))
        << timers() - timersBefore << " timer(s) left after the job";

    QFuture<void> late = zavo::QtPrinterBackend::printOn(printerTo("late.pdf"), job, 100ms);
    ASSERT_TRUE(zavo::test::waitFor(late, 60s));
    EXPECT_EQ(failureOf(late), "page 1 could not be drawn in time");
}

} // namespace
