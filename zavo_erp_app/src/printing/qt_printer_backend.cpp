#include "printing/qt_printer_backend.h"

#include "printing/pdf_module.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace zavo {

QStringList QtPrinterBackend::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

std::optional<QString> QtPrinterBackend::defaultPrinterName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QSizeF> QtPrinterBackend::pageFormat(const QString &printerName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return std::nullopt;
    const QPageSize size = info.defaultPageSize();
    if (!size.isValid())
        return std::nullopt;
    return size.size(QPageSize::Point);
}

namespace {

QFuture<void> failedPrint(std::exception_ptr error)
{
    QPromise<void> promise;
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return promise.future();
}

// One job: what the printing thread and the bound's timer share. The first
// to end it, on the interface thread, decides its outcome.
struct PrintRun
{
    QPromise<void> promise;
    std::atomic<bool> ended = false;
    std::atomic<int> pagesDrawn = 0;
    // Another document's page holds QtPdf: the run waits for its turn.
    std::atomic<bool> waitsForTurn = false;
    // The bound's timer, on the interface thread; it goes as the run ends.
    QPointer<QTimer> watch;

    void end(std::exception_ptr error = {})
    {
        if (ended.exchange(true))
            return;
        if (watch) {
            watch->stop();
            watch->deleteLater();
        }
        if (error)
            promise.setException(error);
        promise.finish();
    }
};

// `work` done with QtPdf's turn, the run saying meanwhile whether it waits for it.
template<class Work>
auto underTurn(PrintRun &run, Work work)
{
    const PdfTurn turn([&run] { run.waitsForTurn = true; });
    run.waitsForTurn = false;
    return work();
}

// Draws every page onto the printer; when the run has ended first (its bound
// ran out) the printer's job is abandoned. QtPdf is asked nothing outside the
// turn, which the program's end takes for good: the pages' sizes are read
// with the document.
void drawPages(QPrinter &printer, const PrintJob &job, const PdfModule *reader, PrintRun &run)
{
    QBuffer buffer;
    buffer.setData(job.document);
    buffer.open(QIODevice::ReadOnly);
    if (!reader)
        throw std::runtime_error("the PDF reader cannot be loaded");
    const auto release = [reader](QPdfDocument *document) {
        const PdfTurn turn;
        delete reader->object(document);
    };
    std::unique_ptr<QPdfDocument, decltype(release)> pdf(nullptr, release);
    const QList<QSizeF> pageSizes = underTurn(run, [&] {
        pdf.reset(reader->newDocument(&buffer, nullptr));
        return reader->pageSizes(pdf.get());
    });
    if (pageSizes.isEmpty())
        throw std::runtime_error("the document is not a readable PDF");

    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer " + job.printerName.toStdString()
                                 + " cannot start a job");
    for (int page = 0; page < pageSizes.size(); ++page) {
        if (page > 0 && !printer.newPage())
            throw std::runtime_error("the printer refused a new page");
        // Dynamic layout: the page fits the printable area.
        const QSize size
            = pageSizes[page].scaled(painter.viewport().size(), Qt::KeepAspectRatio).toSize();
        const QImage image = underTurn(run, [&] { return reader->render(pdf.get(), page, size); });
        if (run.ended) {
            printer.abort();
            return;
        }
        ++run.pagesDrawn;
        if (image.isNull())
            throw std::runtime_error("page " + std::to_string(page + 1) + " cannot be rendered");
        painter.drawImage(QPointF(0, 0), image);
    }
    if (!painter.end())
        throw std::runtime_error("the job could not be handed to the printer");
}

// A run that draws no page for a whole bound fails, saying whether it was
// still waiting for another document's page; its thread ends once the page
// is drawn. The application owns the watch, so that a process ending
// before the run does not leave it behind.
void watchProgress(const std::shared_ptr<PrintRun> &run, std::chrono::milliseconds bound)
{
    auto *watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(bound);
    run->watch = watch;
    QObject::connect(watch, &QTimer::timeout, watch, [run, seen = -1]() mutable {
        const int drawn = run->pagesDrawn;
        if (!run->ended && drawn == seen)
            run->end(std::make_exception_ptr(std::runtime_error(
                run->waitsForTurn
                    ? std::string("another document's page was still being drawn")
                    : "page " + std::to_string(drawn + 1) + " could not be drawn in time")));
        seen = drawn;
    });
    watch->start();
}

} // namespace

QFuture<void> QtPrinterBackend::print(const PrintJob &job)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName);
    if (info.isNull())
        return failedPrint(std::make_exception_ptr(
            std::runtime_error("printer not found: " + job.printerName.toStdString())));
    auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(job.jobName);
    printer->setCopyCount(1);
    printer->setFullPage(false);
    // The printer's own paper stays in force; only the margins come from the layout.
    printer->setPageMargins(job.pageLayout.margins(QPageLayout::Point), QPageLayout::Point);
    return printOn(std::move(printer), job);
}

QFuture<void> QtPrinterBackend::printOn(std::shared_ptr<QPrinter> printer,
                                        PrintJob job,
                                        std::chrono::milliseconds pageBound,
                                        const PdfModule *reader)
{
    if (!reader)
        reader = PdfModule::instance();
    auto run = std::make_shared<PrintRun>();
    run->promise.start();
    QFuture<void> printed = run->promise.future();
    // The run ends on the interface thread, as a job printed at once did: the
    // callers' continuations without a context run there.
    QThread *thread = QThread::create([printer, job = std::move(job), reader, run] {
        std::exception_ptr error;
        try {
            drawPages(*printer, job, reader, *run);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [run, error] { run->end(error); }, Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("Printing"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    watchProgress(run, pageBound);
    thread->start();
    return printed;
}

} // namespace zavo
