// Sale prices of demo customers and products: records fetched through the
// real services from the local server, priced through the tariff helper.
#include "helpers/tariff_helper.h"
#include "integration_fixture.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/tariff/tariff_service.h"

namespace zavo::testing {
namespace {

class TariffPricingTest : public SignedInServerTest
{
protected:
    // What the sale editor loads for a customer: its tariff and every
    // conditional price that concerns it.
    struct CustomerPricing
    {
        Customer customer;
        Tariff tariff;
        QList<TariffConditionalPrice> conditions;
    };

    static CustomerPricing load(qint64 customerId)
    {
        CustomerPricing out;
        const auto customer = awaited(CustomerService::getCustomerById(customerId));
        EXPECT_TRUE(customer.response) << customer.getErrorMessage().toStdString();
        out.customer = customer.response.value_or(Customer{});
        const auto tariff = awaited(TariffService::getTariff(out.customer.tariffId.value_or(0)));
        EXPECT_TRUE(tariff.response) << tariff.getErrorMessage().toStdString();
        out.tariff = tariff.response.value_or(Tariff{});
        TariffConditionalPriceFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.customerId = out.customer.id;
        filter.customerGroupId = out.customer.groupId;
        filter.customerFamilyId = out.customer.familyId;
        filter.customerSubFamilyId = out.customer.subFamilyId;
        filter.customerTariffSegmentId = out.customer.tariffSegmentId;
        const auto conditions = awaited(TariffService::getConditionalPrices(filter));
        EXPECT_TRUE(conditions.response) << conditions.getErrorMessage().toStdString();
        if (conditions.response)
            out.conditions = conditions.response->dataList;
        return out;
    }

    static Product product(qint64 id)
    {
        const auto read = awaited(ProductService::getProductById(id));
        EXPECT_TRUE(read.response) << read.getErrorMessage().toStdString();
        return read.response.value_or(Product{});
    }
};

// Tariff 88 ("BASE"): coefficient 1.1 on the base price, fees 0.15 + 0.05 for
// products sold by weight; lines: product 1 fixed 15.5, product 3 coefficient
// 1.05, product 8 base + 1.5, product 12 the tariff's rule; product 18 has none.
// Tariff 89 ("WHOLESALE"): coefficient 1.35 on the weighted average stock
// price, no unit; lines: product 3 coefficient 1.2, product 8 fixed 30,
// product 12 cost + 2.5.
// Conditions: CHR group -5 % (priority 1); GMS group -0.10 except meat
// (priority 2); oysters -3 % (priority 3, a quantity condition that pricing
// does not see); fresh products -2 % for every customer but C0002; wholesale
// family -0.50; segment VIP BASE x0.95 on fish; C0003 BASE 14.20 on salmon.
TEST_F(TariffPricingTest, FiveCustomersTimesFiveProductsGiveTheHandComputedPrices)
{
    struct Expected
    {
        qint64 customerId;
        double prices[5]; // products 1, 3, 8, 12, 18
    };
    const Expected table[] = {
        // GMS, retail: 15.7-0.1-2% = 15.288; 19.625-0.1-2% = 19.1345; 33.5-0.1-3%-2% = 31.75004;
        // 33.09-2% = 32.4282 (meat keeps its 0.10); 3.52-0.1-2% = 3.3516
        {1, {15.29, 19.13, 31.75, 32.43, 3.35}},
        // Excluded from the fresh discount: 15.6; 19.525 (half away from zero); 32.398; 33.09; 3.42
        {2, {15.60, 19.53, 32.40, 33.09, 3.42}},
        // CHR and its own salmon: 14.2-5%-2% = 13.2202; 19.625-5%-2% = 18.270875;
        // 33.5-5%-3%-2% = 30.252845; 33.09-5%-2% = 30.80679; 3.52-5%-2% = 3.27712
        {3, {13.22, 18.27, 30.25, 30.81, 3.28}},
        // VIP segment, fish x0.95 first: 14.915-0.1-2% = 14.5187; 18.64375-0.1-2% = 18.172875
        {7, {14.52, 18.17, 31.75, 32.43, 3.35}},
        // Wholesale tariff on the stock price its receipts give (10.73, 13.32, 21.53, 13.82 a
        // carton of 6): 14.4855-0.1-2%-0.5 = 13.59779; 15.984-0.1-2%-0.5 = 15.06632;
        // 30-0.1-3%-2%-0.5 = 27.92294; 24.03-2%-0.5 = 23.0494; 3.1095-0.1-2%-0.5 = 2.44931
        {16, {13.60, 15.07, 27.92, 23.05, 2.45}},
    };
    const qint64 productIds[5] = {1, 3, 8, 12, 18};
    Product products[5];
    for (int p = 0; p < 5; ++p)
        products[p] = product(productIds[p]);

    for (const Expected &row : table) {
        const CustomerPricing pricing = load(row.customerId);
        for (int p = 0; p < 5; ++p) {
            SCOPED_TRACE("customer " + std::to_string(row.customerId) + ", product "
                         + std::to_string(productIds[p]));
            TariffPricingOptions options;
            options.customer = &pricing.customer;
            options.marginCostBase = SaleMarginCostBase::pmps;
            const ComputedTariff price = TariffHelper::computeTariff(pricing.conditions,
                                                                     products[p],
                                                                     nullptr,
                                                                     &pricing.tariff,
                                                                     options);
            ASSERT_TRUE(price.finalPrice);
            EXPECT_EQ(*price.finalPrice, row.prices[p]);

            // The line the sale line entry fetches alone gives the same price.
            const auto line = awaited(
                TariffService::getTariffProductByProductId(pricing.tariff.id, productIds[p]));
            EXPECT_FALSE(line.error);
            const TariffProduct *fetched = line.response ? &*line.response : nullptr;
            Tariff withoutLines = pricing.tariff;
            withoutLines.productTariffs.reset();
            const ComputedTariff again = TariffHelper::computeTariff(pricing.conditions,
                                                                     products[p],
                                                                     fetched,
                                                                     &withoutLines,
                                                                     options);
            EXPECT_EQ(again, price);
        }
    }
}

// A line without a price in the tariff detail page: no customer, no conditions.
TEST_F(TariffPricingTest, TheTariffDetailPageShowsTheGrossPriceOfALine)
{
    const CustomerPricing pricing = load(1);
    const Product salmon = product(1);
    const ComputedTariff gross = TariffHelper::computeTariff({}, salmon, nullptr, &pricing.tariff);
    EXPECT_EQ(gross.grossPrice, 15.7);
    EXPECT_FALSE(gross.baseStep);
    EXPECT_TRUE(gross.steps.isEmpty());
}

} // namespace
} // namespace zavo::testing
