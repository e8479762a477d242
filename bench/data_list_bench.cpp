// A data list filled and painted: the bytes of a 1,000-row page of a
// 12-column entity decoded, applied through the loader and painted; a scroll
// step; the same with a single page of 10,000 and of 100,000 rows. Offscreen,
// 1920x1080.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "models/common/zavo_list_json.h"
#include "models/json/codec.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace zavo {

struct BenchLine
{
    qint64 id = 0;
    QString code;
    QString label;
    QString family;
    QString brand;
    QString unit;
    std::optional<double> price;
    std::optional<double> stock;
    QString status;
    QString supplier;
    QString city;
    std::optional<QString> comment;
    bool operator==(const BenchLine &) const = default;
};
QString toString(const BenchLine &value);

ZAVO_DESCRIBE_STRUCT(
    BenchLine,
    (),
    (id, code, label, family, brand, unit, price, stock, status, supplier, city, comment))

} // namespace zavo

ZAVO_JSON_CODEC(zavo::BenchLine, all(zavo::json::Default))

namespace zavo {
namespace {

QByteArray pageBytes(int rows)
{
    nlohmann::ordered_json page;
    page["totalListCount"] = rows * 7;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = 0; i < rows; ++i) {
        BenchLine line;
        line.id = i + 1;
        line.code = QStringLiteral("PRD-%1").arg(i, 6, 10, QLatin1Char('0'));
        line.label = QStringLiteral("Article de démonstration numéro %1").arg(i);
        line.family = QStringLiteral("Famille %1").arg(i % 17);
        line.brand = QStringLiteral("Marque %1").arg(i % 9);
        line.unit = QStringLiteral("PCE");
        line.price = 12.5 + i;
        line.stock = i % 40;
        line.status = i % 3 ? QStringLiteral("ACTIVE") : QStringLiteral("BLOCKED");
        line.supplier = QStringLiteral("Fournisseur %1").arg(i % 23);
        line.city = QStringLiteral("Lyon");
        if (i % 2)
            line.comment = QStringLiteral("Remarque");
        list.push_back(json::encode(line));
    }
    page["dataList"] = list;
    return QByteArray::fromStdString(page.dump());
}

QList<ZavoDataColumn> benchColumns()
{
    QList<ZavoDataColumn> columns;
    for (const char *label : {"Id",
                              "Code",
                              "Libellé",
                              "Famille",
                              "Marque",
                              "Unité",
                              "Prix",
                              "Stock",
                              "Statut",
                              "Fournisseur",
                              "Ville",
                              "Commentaire"})
        columns.append(ZavoDataColumn{QString::fromUtf8(label)});
    columns[0].fixedWidth = 60;
    columns[2].size = ZavoColumnSize::large;
    return columns;
}

ZavoDataRow benchRow(const SelectionItem<BenchLine> &item, int)
{
    const BenchLine &l = item.item;
    ZavoDataRow row;
    row.row.cells.reserve(12);
    row.row.cells = {QString::number(l.id),
                     l.code,
                     l.label,
                     l.family,
                     l.brand,
                     l.unit,
                     QString::number(l.price.value_or(0), 'f', 2),
                     QString::number(l.stock.value_or(0), 'f', 0),
                     ZavoDataCell(),
                     l.supplier,
                     l.city,
                     l.comment.value_or(QString())};
    row.row.cells[8].chip = ZavoCellChip{l.status,
                                         l.status == QLatin1String("ACTIVE") ? QColor(0xFF16A34A)
                                                                             : QColor(0xFFDC2626)};
    row.row.cells[6].alignment = Qt::AlignRight | Qt::AlignVCenter;
    return row;
}

// A shown list whose loader decodes `bytes` on every request.
struct BenchList
{
    BenchList(int take, QByteArray page)
        : bytes(std::move(page))
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        ZavoDataListConfig<BenchLine> config;
        config.filters = makeFilterMap(take);
        config.columns = benchColumns();
        config.rowBuilder = benchRow;
        config.showCheckbox = true;
        config.showActions = true;
        config.showSearch = true;
        config.loadItems = [this](ZavoFilterMap) {
            const nlohmann::json page = nlohmann::json::parse(bytes.constData(),
                                                              bytes.constData() + bytes.size());
            return QtFuture::makeReadyFuture(
                std::optional<ZavoList<BenchLine>>(json::readZavoList<BenchLine>(page)));
        };
        list = new ZavoDataList<BenchLine>(config, &window);
        layout->addWidget(list);
        window.show();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void paint() { list->table()->viewport()->repaint(); }

    QByteArray bytes;
    QWidget window;
    ZavoDataList<BenchLine> *list = nullptr;
};

// Arg: rows of the page (1,000 by pages of 1,000; 10,000 and 100,000 as one page of everything).
void BM_PageBytesToPaintedFrame(benchmark::State &state)
{
    const int rows = int(state.range(0));
    BenchList bench(rows >= 10000 ? -1 : rows, pageBytes(rows));
    for (auto _ : state) {
        QFuture<bool> applied = bench.list->loadItems();
        bench.paint();
        benchmark::DoNotOptimize(applied.result());
    }
    state.counters["rows"] = bench.list->model()->rowCount();
    state.counters["bytes"] = double(bench.bytes.size());
}
BENCHMARK(BM_PageBytesToPaintedFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One wheel step (three rows) down the loaded page, painted.
void BM_ScrollStep(benchmark::State &state)
{
    const int rows = int(state.range(0));
    BenchList bench(rows >= 10000 ? -1 : rows, pageBytes(rows));
    bench.list->loadItems();
    bench.paint();
    QScrollBar *bar = bench.list->table()->verticalScrollBar();
    const int step = bench.list->rowHeight() * 3;
    for (auto _ : state) {
        int next = bar->value() + step;
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        bench.paint();
    }
}
BENCHMARK(BM_ScrollStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Moving the keyboard highlight one row down on the 10,000-row page.
void BM_HighlightStep(benchmark::State &state)
{
    BenchList bench(-1, pageBytes(10000));
    bench.list->loadItems();
    bench.paint();
    int index = 0;
    for (auto _ : state) {
        index = (index + 1) % 10000;
        bench.list->setHighlight(index);
        bench.paint();
    }
}
BENCHMARK(BM_HighlightStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zavo

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
