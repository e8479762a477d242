// One sale line priced as line entry prices it: the business records mapped
// onto the engine and computed, on a realistic tariff of 50 lines and 10
// conditional prices. The bar is 20 microseconds per call, the goal 5.
#include "bench_reporter.h"
#include "helpers/tariff_helper.h"
#include "tariff_bench_records.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zavo;

void ComputeTariff(benchmark::State &state)
{
    const Product priced = bench::pricedProduct(40);
    const Tariff list = bench::pricedTariff();
    const QList<TariffConditionalPrice> rules = bench::pricedConditions();
    const Customer customer = bench::pricedCustomer();
    TariffPricingOptions options;
    options.customer = &customer;
    options.marginCostBase = SaleMarginCostBase::pmps;
    for (auto _ : state) {
        const ComputedTariff price
            = TariffHelper::computeTariff(rules, priced, nullptr, &list, options);
        benchmark::DoNotOptimize(price);
    }
}
BENCHMARK(ComputeTariff)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    zavo::bench::FigureReporter reporter("computeTariff, 50 lines and 10 conditions: ",
                                         " us per call (bar 20, goal 5)");
    return zavo::bench::runCheckedBenchmarks(argc, argv, reporter);
}
