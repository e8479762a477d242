// A user dashboard of 12 widgets answering 200 groups each: from the answers
// to the painted page (target: at most 150 ms), and one drag step of a widget
// over the grid: snapped, highlighted, and the area it changed repainted
// (target: at most 8 ms).
// Offscreen, 1600 x 1000.
#include "bench_main.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_dashboard_page.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace zavo {
namespace {

constexpr int kWidgets = 12;
constexpr int kGroups = 200;

QList<StatWidget> benchWidgets()
{
    static const char *const types[] = {"kpi", "bar", "line", "pie", "table", "bar"};
    QList<StatWidget> widgets;
    for (int i = 0; i < kWidgets; ++i) {
        StatWidget widget;
        widget.id = -(i + 1);
        widget.widgetType = QString::fromLatin1(types[i % 6]);
        widget.title = QStringLiteral("Widget %1").arg(i + 1);
        widget.tableSlug = QStringLiteral("sal_invoice");
        widget.groupBy = {QStringLiteral("customer")};
        widget.valueFields = QList<StatField>{StatField{QStringLiteral("total_excl_tax"), "sum", std::nullopt, std::nullopt}};
        if (i % 6 == 5)
            widget.valueFields->append(StatField{std::nullopt, "count", std::nullopt, std::nullopt});
        widget.gridX = (i % 4) * 2;
        widget.gridY = (i / 4) * 2;
        widget.colSpan = 2;
        widget.rowSpan = 2;
        widgets.append(widget);
    }
    return widgets;
}

WidgetDataState benchState(const StatWidget &widget, int seed)
{
    WidgetDataState state;
    if (widget.valueFields->size() > 1) {
        QList<StatGroupValues> groups;
        for (int g = 0; g < kGroups; ++g)
            groups.append({QStringLiteral("Client %1").arg((g * 7919 + seed) % 1000), {double(g * 13 % 977), double(g % 17)}});
        state.multiData = groups;
    } else {
        QList<StatGroupValue> groups;
        for (int g = 0; g < kGroups; ++g)
            groups.append({QStringLiteral("Client %1").arg((g * 7919 + seed) % 1000), double(g * 31 % 1511)});
        state.data = groups;
    }
    return state;
}

struct BenchPage
{
    BenchPage()
        : page(std::nullopt, std::nullopt, QStringLiteral("Bench"), benchWidgets())
    {
        page.resize(1600, 1000);
        page.show();
        QApplication::processEvents();
        page.notifier()->setEditMode();
    }
    void paint()
    {
        page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    StatDashboardPage page;
    QImage image{QSize(1600, 1000), QImage::Format_ARGB32_Premultiplied};
};

void BM_AnswersToPaintedPage(benchmark::State &state)
{
    BenchPage bench;
    const QList<StatWidget> widgets = bench.page.notifier()->widgets();
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const StatWidget &widget : widgets)
            bench.page.notifier()->setWidgetState(widget.id, WidgetDataState::loadingState());
        QList<WidgetDataState> answers;
        for (const StatWidget &widget : widgets)
            answers.append(benchState(widget, ++seed));
        state.ResumeTiming();
        for (int i = 0; i < widgets.size(); ++i)
            bench.page.notifier()->setWidgetState(widgets[i].id, answers[i]);
        QApplication::processEvents();
        bench.paint();
    }
    state.SetLabel("12 answers of 200 groups, stored and painted");
}
BENCHMARK(BM_AnswersToPaintedPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_OneDragStep(benchmark::State &state)
{
    BenchPage bench;
    StatDashboardNotifier *n = bench.page.notifier();
    for (const StatWidget &widget : n->widgets())
        n->setWidgetState(widget.id, benchState(widget, 1));
    QApplication::processEvents();
    n->onDragStart(-1);
    const double cell = bench.page.grid()->cellWidth();
    double direction = 1;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 40 == 0)
            direction = -direction;
        n->onDragUpdate(QPointF(direction * 9, direction * 5), cell);
        // The window repaints what the step changed: the ghost's and the highlight's areas.
        bench.page.grid()->repaint(bench.page.grid()->ghost()->geometry().adjusted(-12, -12, 12, 12));
    }
    n->onDragEnd();
    state.SetLabel("snap, highlight, ghost and the grid painted");
}
BENCHMARK(BM_OneDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zavo::ZavoTheme::apply(zavo::ThemeMode::light);
    return zavo::bench::runBenchmarks(argc, argv);
}
