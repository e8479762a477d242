// The client's transport alone, against the local server's demo folder on
// loopback: answers taken through ApiHelpers as every service takes them,
// without decoding. Twenty small reads one after another (a module list, as
// a page's value lists come), and the operator's page of every sales line
// (19 MB of text, gzip on the wire): wall time from the first request to the
// last answer taken, and the answer's bytes.
#include "bench_fixture.h"
#include "bench_main.h"
#include "bench_sign_in.h"
#include "demo_server_options.h"
#include "local_server.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

struct Loopback
{
    Loopback()
        : server(options())
    {
        baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.start());
        bench::signInOnLoopback(baseUrl,
                                QStringLiteral("bench:answer-transport"),
                                QStringLiteral("operator"),
                                QStringLiteral("operator"));
    }
    static server::ServerOptions options() { return bench::demoFolderInMemory(); }
    server::LocalServer server;
    QString baseUrl;
};

HttpAnswer taken(const QFuture<HttpAnswer> &future)
{
    bench::spinUntil([&future] { return future.isFinished(); });
    const HttpAnswer answer = future.result();
    if (answer.statusCode != 200) {
        std::fprintf(stderr, "the answer came with %d\n", answer.statusCode);
        std::abort();
    }
    return answer;
}

void BM_SmallReadsOneAfterAnother(benchmark::State &state)
{
    const Loopback &loopback = bench::sharedFixture<Loopback>();
    const QUrl modules(loopback.baseUrl + QStringLiteral("/Module/GetAll"));
    qint64 bytes = 0;
    for (auto _ : state)
        for (int read = 0; read < 20; ++read)
            bytes += taken(ApiHelpers::get(modules)).body.size();
    state.counters["bytes_a_read"] = double(bytes) / double(state.iterations() * 20);
}

void BM_PageOfEverySalesLine(benchmark::State &state)
{
    const Loopback &loopback = bench::sharedFixture<Loopback>();
    const QUrl lines(loopback.baseUrl + QStringLiteral("/Sale/Detail/Search"));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = taken(ApiHelpers::post(lines,
                                       QByteArray(R"({"_Page": 1, "_Take": -1})"),
                                       ApiHelpers::kDefaultTimeoutSeconds,
                                       true,
                                       ApiHelpers::Effect::Reads))
                    .body.size();
    state.counters["text_MB"] = double(bytes) / 1e6;
}

} // namespace
} // namespace zavo

BENCHMARK(zavo::BM_SmallReadsOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(zavo::BM_PageOfEverySalesLine)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
