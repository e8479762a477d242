// One sale line priced as line entry prices it: the business records mapped
// onto the engine and computed, on a realistic tariff of 50 lines and 10
// conditional prices. The bar is 20 microseconds per call, the goal 5.
#include "helpers/tariff_helper.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace zavo;

Product product(qint64 id)
{
    Product p;
    p.id = id;
    p.code = QStringLiteral("P%1").arg(id);
    p.categoryId = 65;
    p.familyId = 56 + id % 3;
    p.subFamilyId = 60;
    p.tariffSegmentId = 75 + id % 2;
    p.priceDecimal = 2;
    p.weightedAveragePurchasePrice = 10.728;
    p.weightedAverageStockPrice = 10.877;
    p.weightedAverageCostPrice = 11.622;
    p.tariffBase = TariffBase{id, std::nullopt, std::nullopt, id, 14.9 + double(id) / 10, 15.35};
    Unit kilo;
    kilo.code = QStringLiteral("KG");
    kilo.baseUnit = QStringLiteral("W");
    p.defaultSellUnit = kilo;
    return p;
}

Tariff tariff()
{
    Tariff t;
    t.id = 88;
    t.code = QStringLiteral("BASE");
    t.type = QStringLiteral("COEF");
    t.reference = QStringLiteral("DYNAMIC");
    t.coefficient = 1.35;
    t.transportValue = 0.15;
    t.brokerageValue = 0.05;
    t.unitBase = QStringLiteral("W");
    QList<TariffProduct> lines;
    const char *kinds[] = {"FIX", "COEF", "AMOUNT", nullptr};
    for (qint64 i = 1; i <= 50; ++i) {
        TariffProduct line;
        line.id = i;
        line.tariffId = 88;
        line.productId = i;
        if (const char *kind = kinds[i % 4])
            line.specificType = QString::fromLatin1(kind);
        line.fixedTariff = 15.5 + double(i) / 100;
        line.specificCoefficient = 1.05;
        line.addedAmount = 1.5;
        lines.append(line);
    }
    t.productTariffs = lines;
    return t;
}

QList<TariffConditionalPrice> conditions()
{
    QList<TariffConditionalPrice> out;
    const char *customerTypes[]
        = {"ALL", "CUSTOMER_GROUP", "CUSTOMER", "CUSTOMER_TARIFF_SEGMENT", "CUSTOMER_FAMILY"};
    const char *productTypes[]
        = {"ALL", "PRODUCT_FAMILY", "PRODUCT", "PRODUCT_CATEGORY", "PRODUCT_TARIFF_SEGMENT"};
    const char *priceTypes[] = {"DISCOUNT_PERCENT", "COEFFICIENT", "DISCOUNT_AMOUNT", "FIX"};
    for (int i = 0; i < 10; ++i) {
        TariffConditionalPrice c;
        c.id = i + 1;
        c.code = QStringLiteral("PC%1").arg(i + 1);
        c.type = i % 3 == 0 ? QStringLiteral("BASE") : QStringLiteral("ADDITIONAL");
        if (i % 4 != 3)
            c.priority = i % 3;
        c.customerApplicationType = QString::fromLatin1(customerTypes[i % 5]);
        c.customerId = 5;
        c.customerGroupId = 15;
        c.customerFamilyId = 17;
        c.customerTariffSegmentId = 26;
        c.productApplicationType = QString::fromLatin1(productTypes[(i + 1) % 5]);
        c.productApplicationExcluding = i == 7;
        c.productId = 40;
        c.productFamilyId = 57;
        c.productCategoryId = 65;
        c.productTariffSegmentId = 75;
        c.priceType = QString::fromLatin1(priceTypes[i % 4]);
        c.discountPercent = 2.5;
        c.coefficient = 0.97;
        c.discountAmount = 0.1;
        c.fixedPrice = 14.2;
        c.validFrom = ZavoDateTime::local(2026, 1, 1);
        if (i == 9)
            c.validTo = ZavoDateTime::local(2026, 12, 31, 23, 59);
        out.append(c);
    }
    return out;
}

void ComputeTariff(benchmark::State &state)
{
    const Product priced = product(40);
    const Tariff list = tariff();
    const QList<TariffConditionalPrice> rules = conditions();
    Customer customer;
    customer.id = 5;
    customer.groupId = 15;
    customer.familyId = 17;
    customer.tariffSegmentId = 26;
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

class TargetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_micros = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_micros > 0)
            std::printf(
                "computeTariff, 50 lines and 10 conditions: %.2f us per call (bar 20, goal 5)\n",
                m_micros);
    }

private:
    double m_micros = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
