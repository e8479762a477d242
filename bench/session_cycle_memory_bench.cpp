// The client's resident memory over a day of sessions: the application as the
// host starts it (offscreen, 1920x1080) against the local server program on
// a demo folder of its own, and N cycles of one session: sign-in on the form,
// every page of the route table opened, sign-out from the avatar's menu.
// After each sign-out it prints the resident set as it stands and once
// malloc_trim has handed the allocator's free pages back (what remains then
// is kept blocks and the room between them), its anonymous part (the same
// without the pages of the program and its libraries, which the system takes
// back and reads again as the machine's other work goes), the allocator's
// blocks in use and the live QObjects of the main thread, then the slope
// of each series over the cycles after the first (least squares, kB per
// cycle; the first cycle fills what the process keeps for its life) and the
// classes whose objects grew from the first cycle to the last.
//
//   session_cycle_memory_bench [--cycles 8] [--no-trim] [--exit-in-place] [--arenas]
//
// --no-trim leaves the allocator alone (both columns then show the resident
// set as a day without the benchmark's trims leaves it); --exit-in-place ends
// the process after the figures without tearing anything down, so that under
// heaptrack what the cycles kept shows as never freed (compare a run of 3
// cycles with one of 5: heaptrack_print -f five.zst -d three.zst -l 1);
// --arenas adds, after each sign-out, the allocator's arenas (the pages each
// holds and the free room inside them) and, at the end, the mappings whose
// anonymous pages grew most from the second sign-out to the last.
//
// The server is <build>/local_server/zavo_local_server, or the program
// ZAVO_LOCAL_SERVER names. The run ends with status 1 when a cycle could not
// sign in, open its pages or sign out: a figure without its work is no figure.
#include "../tests/support/allocator_census.h"
#include "../tests/integration/live_objects.h"
#include "../tests/integration/session_cycle_walk.h"
#include "helpers/connection_pools.h"
#include "app.h"
#include "main_app.h"
#include "models/app_config_file.h"
#include "models/core/folder.h"
#include "platform/native_services.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zavo {
namespace {

using testing::LiveObjects;
using testing::SessionCycleWalk;

// A figure of /proc/self/status, in kB: "VmRSS" (the resident set) or
// "RssAnon" (its anonymous part: what the process made, without the pages of
// its program and libraries, which come and go with the machine's other work).
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    return 0;
}

long residentKb()
{
    return statusKb("VmRSS");
}

long heapInUseKb()
{
    return long(zavo::testing::blocksInUse() / 1024);
}

// Least-squares slope of `values` against their index.
double slope(const std::vector<double> &values)
{
    const double n = double(values.size());
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sx += double(i);
        sy += values[i];
        sxx += double(i) * double(i);
        sxy += double(i) * values[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// The local server program on a demo folder in memory, stopped with the object.
class ServerProgram
{
public:
    bool start()
    {
        QString program = qEnvironmentVariable("ZAVO_LOCAL_SERVER");
        if (program.isEmpty())
            program = QCoreApplication::applicationDirPath()
                      + QStringLiteral("/../local_server/zavo_local_server");
        m_process.setProgram(program);
        m_process.setArguments(
            {"--port", "0", "--db", ":memory:", "--seed", "demo", "--demo-day", "2026-12-23"});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine())
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(60000))
                return false;
        const QString first = QString::fromUtf8(m_process.readLine()).trimmed();
        m_port = first.mid(first.lastIndexOf(QLatin1Char(':')) + 1).toInt();
        return m_port > 0;
    }
    ~ServerProgram() { stop(); }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};

struct Options
{
    int cycles = 8;
    bool trim = true;
    bool exitInPlace = false;
    bool arenas = false;
};

struct CycleFigures
{
    long rss = 0;
    long trimmedRss = 0;
    long anonKb = 0;
    long heapKb = 0;
    int objects = 0;
    int pages = 0;
};

// The slopes of each series over cycles `from` to the last (counted from 1).
void printSlopes(const std::vector<CycleFigures> &figures, std::size_t from)
{
    std::vector<double> rss, trimmed, anon, heap, objects;
    for (std::size_t i = from - 1; i < figures.size(); ++i) {
        rss.push_back(double(figures[i].rss));
        trimmed.push_back(double(figures[i].trimmedRss));
        anon.push_back(double(figures[i].anonKb));
        heap.push_back(double(figures[i].heapKb));
        objects.push_back(double(figures[i].objects));
    }
    std::printf("slope over cycles %zu-%zu: rss %+.1f kB/cycle, trimmed %+.1f kB/cycle, "
                "anon %+.1f kB/cycle, heap %+.1f kB/cycle, qobjects %+.1f/cycle\n",
                from,
                figures.size(),
                slope(rss),
                slope(trimmed),
                slope(anon),
                slope(heap),
                slope(objects));
}

// The slopes over the cycles after the first and, over a long run, over its
// second half (the allocator's and Qt's tables reach their size in the first
// sessions: whether a day's memory levels off shows in the later ones), the
// growth from the first cycle to the last, and the classes whose objects grew.
void printSummary(const std::vector<CycleFigures> &figures, const QStringList &grown)
{
    printSlopes(figures, 2);
    if (figures.size() >= 8)
        printSlopes(figures, figures.size() / 2 + 1);
    const CycleFigures &one = figures.front();
    const CycleFigures &last = figures.back();
    std::printf("from cycle 1 to %zu: rss %+ld kB, trimmed %+ld kB, anon %+ld kB, heap %+ld kB, "
                "qobjects %+d\n",
                figures.size(),
                last.rss - one.rss,
                last.trimmedRss - one.trimmedRss,
                last.anonKb - one.anonKb,
                last.heapKb - one.heapKb,
                last.objects - one.objects);
    std::printf("classes grown since cycle 1: %s\n",
                grown.isEmpty() ? "none" : qPrintable(grown.mid(0, 20).join(QStringLiteral(", "))));
}

int run(const Options &options)
{
    const int cycles = options.cycles;
    ServerProgram server;
    if (!server.start()) {
        std::fprintf(stderr, "the local server did not start\n");
        return 1;
    }
    QTemporaryDir home;
    PreferencesStore::useFile(home.filePath(QStringLiteral("preferences.ini")));
    AppConfig::resetState();
    MyApp::setUpdateCheckDelayMs(-1);
    AppConfigFile file;
    file.folders = {Folder{server.baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
    SettingsService::saveAppConfig(file, AppConfig::kProduction);

    LiveObjects census;
    auto window = std::make_unique<QWidget>();
    window->resize(1920, 1080);
    QWidget *root = app::startApplication(EngineProject{}, nullptr, window.get());
    if (!root) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    SessionCycleWalk::waitFor([&window] { return window->isVisible(); });
    QApplication::setActiveWindow(window.get());
    SessionCycleWalk walk(window.get(), static_cast<RootView *>(root));

    // The network connections each cycle opened (each a TLS handshake with a
    // real server).
    std::printf("cycle  pages  rss_kB  trimmed_kB  anon_kB  heap_kB  qobjects  threads  "
                "connections\n");
    qint64 connectionsBefore = connection_pools::connectionsOpened();
    std::vector<CycleFigures> figures;
    LiveObjects::Counts first;
    LiveObjects::Counts last;
    testing::MappingAnon secondMappings;
    testing::MappingAnon lastMappings;
    int status = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        CycleFigures seen;
        if (!walk.signIn(QStringLiteral("admin"), QStringLiteral("admin"))) {
            std::fprintf(stderr, "cycle %d: the sign-in did not reach the home page\n", cycle);
            status = 1;
            break;
        }
        seen.pages = walk.visitEveryPage();
        if (!walk.signOut()) {
            std::fprintf(stderr, "cycle %d: the sign-out did not reach the sign-in page\n", cycle);
            status = 1;
            break;
        }
        seen.rss = residentKb();
        if (options.trim)
            malloc_trim(0);
        seen.trimmedRss = residentKb();
        seen.anonKb = statusKb("RssAnon");
        seen.heapKb = heapInUseKb();
        LiveObjects::Counts &counts = cycle == 1 ? first : last;
        counts = census.byClass();
        seen.objects = LiveObjects::total(counts);
        // Thread objects are counted apart: the pool's come and go with their
        // idle time, any other left after a sign-out stays for the day.
        const qint64 connections = connection_pools::connectionsOpened();
        std::printf("%5d  %5d  %6ld  %10ld  %7ld  %7ld  %8d  %7d  %11lld\n",
                    cycle,
                    seen.pages,
                    seen.rss,
                    seen.trimmedRss,
                    seen.anonKb,
                    seen.heapKb,
                    seen.objects,
                    census.threads(),
                    static_cast<long long>(connections - connectionsBefore));
        connectionsBefore = connections;
        if (options.arenas) {
            testing::printArenas(testing::mallocArenas());
            (cycle == 2 ? secondMappings : lastMappings) = testing::anonymousByMapping();
        }
        std::fflush(stdout);
        if (seen.pages < 60 || seen.rss <= 0) {
            std::fprintf(stderr, "cycle %d: %d pages opened\n", cycle, seen.pages);
            status = 1;
        }
        figures.push_back(seen);
    }
    if (figures.size() >= 3)
        printSummary(figures, LiveObjects::grown(first, last));
    else if (status == 0) {
        std::fprintf(stderr, "at least 3 cycles are needed for a slope\n");
        status = 1;
    }
    if (options.arenas && figures.size() >= 3) {
        std::printf("from cycle 2 to %zu, ", figures.size());
        testing::printMappingGrowth(secondMappings, lastMappings, 12);
    }
    if (options.exitInPlace) {
        server.stop(); // _exit runs no destructor: the server would outlive the run
        std::fflush(stdout);
        QThread::msleep(500); // heaptrack's last records reach its file
        ::_exit(status);
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    NativeServices::install(EngineProject{}, nullptr, nullptr);
    return status;
}

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zavo::Options options;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        const QByteArray word(argv[i]);
        if (word == "--cycles" && i + 1 < argc)
            options.cycles = QByteArray(argv[++i]).toInt();
        else if (word == "--no-trim")
            options.trim = false;
        else if (word == "--exit-in-place")
            options.exitInPlace = true;
        else if (word == "--arenas")
            options.arenas = true;
        else
            understood = false;
    }
    if (!understood || options.cycles < 3) {
        std::fprintf(stderr,
                     "usage: session_cycle_memory_bench [--cycles N (>= 3)] [--no-trim] "
                     "[--exit-in-place] [--arenas]\n");
        return 2;
    }
    QApplication app(argc, argv);
    return zavo::run(options);
}
