// The "Documents" sub-tab of the mail settings against the local server on
// loopback: from the sub-view created to its first template shown, while the
// twenty template reads and the account read run side by side. Offscreen,
// 1920x1080, the demo folder.
#include "bench_main.h"
#include "bench_sign_in.h"
#include "demo_server_options.h"
#include "local_server.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/mail/document_generic_view.h"
#include "pages/settings/mail/document_settings_sub_view.h"
#include "pages/settings/mail/document_typed_view.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace zavo {
namespace {

struct MailLoopback
{
    MailLoopback()
        : server(options())
    {
        const int port = server.start();
        bench::signInOnLoopback(QStringLiteral("http://127.0.0.1:%1").arg(port),
                                QStringLiteral("bench:mail-documents"),
                                QStringLiteral("admin"),
                                QStringLiteral("admin"));
    }
    static server::ServerOptions options() { return bench::demoFolderInMemory(); }
    server::LocalServer server;
};

void BM_DocumentsSubTabToFirstTemplate(benchmark::State &state)
{
    static MailLoopback loopback;
    QWidget window;
    window.resize(1920, 1080);
    auto *layout = new QVBoxLayout(&window);
    window.show();
    SettingProvider provider;
    for (auto _ : state) {
        auto *view = new DocumentSettingsSubView(provider, &window);
        layout->addWidget(view);
        const bool shown = bench::spinUntil([view] {
            DocumentTypedView *first = view->currentTypedView();
            return first && first->templateView() && first->templateView()->isVisible();
        });
        if (!shown)
            state.SkipWithError("the first template was never shown");
        state.PauseTiming();
        // Let the other reads end before the next round.
        bench::spinUntil([view] {
            for (int i = 0; i < 20; ++i)
                if (view->typedView(i)->isLoading())
                    return false;
            return true;
        });
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocumentsSubTabToFirstTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zavo::bench::runBenchmarks(argc, argv);
}
