// One keystroke of sale line entry as the editor serves it: a box count
// committed (pieces, weight and tare from the packaging, net price, amount,
// every field rewritten) and the line's tariff price computed and applied, on
// a realistic tariff of 50 lines and 10 conditional prices. Target: 100 us.
#include "bench_reporter.h"
#include "helpers/tariff_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "tariff_bench_records.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zavo;

// The priced product with its packaging: a box of 4 pieces of 1.25 kg.
Product product(qint64 id)
{
    Product p = bench::pricedProduct(id);
    p.defaultBuyUnit = p.defaultSellUnit;
    Unit box;
    box.code = QStringLiteral("COL");
    box.baseUnit = QStringLiteral("B");
    p.defaultOrderUnit = box;
    p.splitable = true;
    p.unitPerBox = 4;
    p.weightPerBox = 5;
    p.weightPerUnit = 1.25;
    p.tarePerBox = 0.5;
    p.weightDecimal = 3;
    p.boxDecimal = 0;
    p.unitDecimal = 0;
    return p;
}

void BoxEntryWithTariffPrice(benchmark::State &state)
{
    SaleDetailChangeNotifier notifier;
    SaleHeader header;
    header.id = 3;
    header.status = QStringLiteral("O");
    header.customerId = 5;
    notifier.updateBaseObject(header);
    notifier.customer = bench::pricedCustomer();
    notifier.tariff = bench::pricedTariff();
    notifier.conditionalPrices = bench::pricedConditions();
    SaleLineFields fields;
    auto editor = SaleLineEditor::forNew(false, fields, notifier, true);
    editor->attachProduct(product(40), std::nullopt);
    const QString counts[] = {QStringLiteral("2"), QStringLiteral("3")};
    int turn = 0;
    for (auto _ : state) {
        editor->onBoxSubmitted(counts[turn ^= 1]);
        editor->applyGrossUnitPrice(editor->computeTariffPrice().value_or(0.0));
        benchmark::DoNotOptimize(editor->lineAmount());
    }
}
BENCHMARK(BoxEntryWithTariffPrice)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    zavo::bench::FigureReporter reporter("box entry with tariff price: ",
                                         " us per entry (target <= 100)");
    return zavo::bench::runCheckedBenchmarks(argc, argv, reporter);
}
