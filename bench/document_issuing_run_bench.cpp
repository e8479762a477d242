// The document issuing run over 500 delivery notes: each one mailed, then
// each one's file fetched and printed to the file printer. The server's
// answers come back on the next turn of the event loop, so the time measured
// is the client's own (progress updates, dialogs, print jobs written). The
// bench also checks that the progress moved for every document. Each
// repetition prints into a folder of its own, in memory where the system has
// such a folder: on a disk's file system, with every file printed so far kept
// in one folder, each new file took longer to make than the last (the eighth
// repetition took twice the first), and the bench timed the disk.
// The time of a run is the processor time the process spent on it (all its
// threads): on a shared machine the wall time of the same work varied by a
// third from one repetition to the next while its instruction count stayed
// flat, so the wall time is reported beside it as a counter only.
#include "bench_main.h"
#include "components/loading_overlay.h"
#include "components/zavo_loader.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/common/issuing_run/document_issuing_run.h"
#include "printing/file_printer_backend.h"

#include <QApplication>
#include <QDir>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace zavo {
namespace {

// An answer the "server" gives on the next turn of the event loop.
template<class T>
QFuture<T> nextTurn(QObject *context, T value)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QTimer::singleShot(0, context, [promise, value] {
        promise->addResult(value);
        promise->finish();
    });
    return promise->future();
}

std::chrono::duration<double> processorTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

QString printFolderPattern()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QDir(memory).exists() ? memory + QStringLiteral("/document_issuing_run_bench-XXXXXX")
                                 : QString();
}

void BM_IssueDeliveryNotes(benchmark::State &state)
{
    const int n = int(state.range(0));
    QWidget window;
    window.resize(1920, 1080);
    window.show();
    std::unique_ptr<PrinterBackend> previous;
    bool replacedTheBackend = false;
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(20000, 'x');

    QList<IssuingDocument> documents;
    for (int i = 0; i < n; ++i)
        documents << IssuingDocument{i + 1, QStringLiteral("BL-%1").arg(i + 1, 6, 10, QLatin1Char('0'))};
    int progressSteps = 0;
    int progressWrong = 0;
    int fetches = 0;
    double wallSeconds = 0;
    IssuingRunMember member;
    member.texts = IssuingRunTexts::deliveryNotes();
    member.defaultFileName = QStringLiteral("bl.pdf");
    member.sendMail = [&window](const IssuingDocument &) {
        return nextTurn(&window, ZavoResponseDTO<bool>{true, {}, {}});
    };
    member.fetchFile = [&](const IssuingDocument &document) {
        // The bar shows the share already done when a document starts.
        const auto *loader = LoadingOverlay::loader();
        const double expected = double(fetches++) / n;
        if (loader && loader->progress() && qAbs(*loader->progress() - expected) < 1e-9)
            ++progressSteps;
        else
            ++progressWrong;
        ZavoResponseDTO<FileResponse> reply;
        reply.response = FileResponse{document.label + QStringLiteral(".pdf"),
                                      QStringLiteral("application/pdf"),
                                      pdf};
        return nextTurn(&window, reply);
    };
    IssuingRunOptions options;
    options.sendMail = true;
    options.print = IssuingRunOptions::Print::printAll;
    options.pdf = IssuingRunOptions::Pdf::noPdf;
    options.printer = QStringLiteral("Fichier A4");

    for (auto _ : state) {
        QTemporaryDir folder = printFolderPattern().isEmpty() ? QTemporaryDir()
                                                              : QTemporaryDir(printFolderPattern());
        auto backend = std::make_unique<FilePrinterBackend>(folder.path());
        FilePrinterBackend *printer = backend.get();
        auto replaced = PrinterBackend::setInstance(std::move(backend));
        if (!replacedTheBackend)
            previous = std::move(replaced);
        replacedTheBackend = true;
        fetches = 0;
        DocumentIssuingRun run;
        const auto started = std::chrono::steady_clock::now();
        const auto startedProcessor = processorTime();
        QFuture<IssuingRunResult> result = run.run(&window, member, documents, options);
        // The closing summary: measured up to its appearance, then acknowledged.
        std::optional<std::chrono::duration<double>> took;
        std::chrono::steady_clock::duration tookWall{};
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ModalLayer *top = ModalLayer::topLayer(&window);
            auto *ok = top ? top->findChild<QPushButton *>("zavoDialogFilledButton") : nullptr;
            if (!ok)
                return;
            if (!took) {
                took = processorTime() - startedProcessor;
                tookWall = std::chrono::steady_clock::now() - started;
            }
            ok->click();
        });
        poll.start();
        while (!result.isFinished())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        poll.stop();
        state.SetIterationTime(took.value_or(std::chrono::duration<double>{}).count());
        wallSeconds += std::chrono::duration<double>(tookWall).count();
        if (result.result().printFailures.size() || int(printer->jobs().size()) < n)
            state.SkipWithError("not every document was printed");
    }
    state.counters["progress_steps"] = progressSteps / double(state.iterations());
    state.counters["progress_wrong"] = progressWrong;
    state.counters["wall_ms"] = 1000 * wallSeconds / double(state.iterations());
    PrinterBackend::setInstance(std::move(previous));
}
BENCHMARK(BM_IssueDeliveryNotes)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
