// The customer's own price list: tariff line prices, the customer's
// conditional prices, and the printed document that shows them.
#include "paris_stored_days.h"
#include "print_test_support.h"
#include "printing/customer_prices.h"
#include "time_zone_guard.h"

namespace zavo::server::testing {
namespace {

using printing::conditionApplies;
using printing::customerPrice;
using printing::PriceContext;
using printing::tariffLinePrice;

const json kPricedCustomer{{"id", 7},
                           {"groupId", 15},
                           {"familyId", 18},
                           {"subFamilyId", nullptr},
                           {"tariffSegmentId", 26}};
const json kPricedProduct{{"id", 1},
                          {"familyId", 56},
                          {"categoryId", 65},
                          {"subFamilyId", nullptr},
                          {"tariffSegmentId", 76}};

json priceCondition(json fields)
{
    json c{{"type", "ADDITIONAL"},
           {"customerApplicationType", "ALL"},
           {"customerApplicationExcluding", false},
           {"productApplicationType", "ALL"},
           {"productApplicationExcluding", false},
           {"validFrom", nullptr},
           {"validTo", nullptr},
           {"minQuantity", nullptr},
           {"maxQuantity", nullptr}};
    if (fields.is_object())
        c.update(fields);
    return c;
}

TEST(CustomerPrices, TheTariffLineGivesThePrice)
{
    const json tariff{{"coefficient", 1.1}};
    EXPECT_DOUBLE_EQ(tariffLinePrice(tariff, {{"specificType", "FIX"}, {"fixedTariff", 15.5}}, 10),
                     15.5);
    EXPECT_DOUBLE_EQ(tariffLinePrice(tariff,
                                     {{"specificType", "COEF"}, {"specificCoefficient", 1.5}},
                                     10),
                     15);
    EXPECT_DOUBLE_EQ(tariffLinePrice(tariff, {{"specificType", nullptr}, {"addedAmount", 2}}, 10),
                     12);
    EXPECT_DOUBLE_EQ(tariffLinePrice(tariff,
                                     {{"specificType", nullptr}, {"addedAmount", nullptr}},
                                     10),
                     11);
}

TEST(CustomerPrices, AConditionAppliesToItsCustomersAndProductsOnItsDays)
{
    const std::string day = "2026-12-16";
    struct Case
    {
        const char *what;
        json fields;
        bool applies;
    };
    const Case cases[] = {
        {"everyone", {}, true},
        {"this customer", {{"customerApplicationType", "CUSTOMER"}, {"customerId", 7}}, true},
        {"another customer", {{"customerApplicationType", "CUSTOMER"}, {"customerId", 8}}, false},
        {"all but this customer",
         {{"customerApplicationType", "CUSTOMER"},
          {"customerId", 7},
          {"customerApplicationExcluding", true}},
         false},
        {"its group",
         {{"customerApplicationType", "CUSTOMER_GROUP"}, {"customerGroupId", 15}},
         true},
        {"its family",
         {{"customerApplicationType", "CUSTOMER_FAMILY"}, {"customerFamilyId", 17}},
         false},
        {"its segment",
         {{"customerApplicationType", "CUSTOMER_TARIFF_SEGMENT"}, {"customerTariffSegmentId", 26}},
         true},
        {"all but its product family",
         {{"productApplicationType", "PRODUCT_FAMILY"},
          {"productFamilyId", 56},
          {"productApplicationExcluding", true}},
         false},
        {"another product family",
         {{"productApplicationType", "PRODUCT_FAMILY"},
          {"productFamilyId", 58},
          {"productApplicationExcluding", true}},
         true},
        {"its category",
         {{"productApplicationType", "PRODUCT_CATEGORY"}, {"productCategoryId", 65}},
         true},
        {"ended", {{"validFrom", "2025-12-01T00:00:00"}, {"validTo", "2025-12-31T00:00:00"}}, false},
        {"to come", {{"validFrom", "2099-03-01T00:00:00"}}, false},
        {"today's last day", {{"validTo", "2026-12-16T00:00:00"}}, true},
        {"by quantity", {{"minQuantity", 10}}, false},
        {"up to a quantity", {{"maxQuantity", 50}}, false},
        {"an unknown kind", {{"customerApplicationType", "CUSTOMER_ZONE"}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(conditionApplies(priceCondition(c.fields), kPricedCustomer, kPricedProduct, day),
                  c.applies)
            << c.what;
}

// A validity written as a UTC moment begins and ends on its day in Paris,
// where the prices are read.
TEST(CustomerPrices, AConditionIsValidOnTheLocalDaysOfItsBounds)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    for (const auto &form : zavo::test::kParisStoredDays) {
        const std::string day = form.localDay;
        const auto appliesOn = [&](const char *bound, const std::string &on) {
            return conditionApplies(priceCondition({{bound, form.stored}}),
                                    kPricedCustomer,
                                    kPricedProduct,
                                    on);
        };
        EXPECT_TRUE(appliesOn("validFrom", day)) << form.stored << " starts on " << day;
        EXPECT_FALSE(appliesOn("validFrom", zavo::test::neighbourOf(day, -1))) << form.stored;
        EXPECT_TRUE(appliesOn("validTo", day)) << form.stored << " ends on " << day;
        EXPECT_FALSE(appliesOn("validTo", zavo::test::neighbourOf(day, 1))) << form.stored;
    }
}

TEST(CustomerPrices, ABaseConditionReplacesThePriceAndAdditionalOnesLowerItInPriorityOrder)
{
    PriceContext context{kPricedCustomer, json::object(), {}, "2026-12-16"};
    EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 20, 10), 20);
    context.conditions = {
        priceCondition({{"type", "ADDITIONAL"},
                        {"priority", 2},
                        {"priceType", "DISCOUNT_AMOUNT"},
                        {"discountAmount", 1}}),
        priceCondition({{"type", "BASE"}, {"priceType", "COEFFICIENT"}, {"coefficient", 1.5}}),
        priceCondition({{"type", "ADDITIONAL"},
                        {"priority", 1},
                        {"priceType", "DISCOUNT_PERCENT"},
                        {"discountPercent", 10}}),
    };
    // 10 × 1.5 = 15, less 10 % = 13.5, less 1 = 12.5.
    EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 20, 10), 12.5);
    context.conditions.push_back(
        priceCondition({{"priceType", "DISCOUNT_AMOUNT"}, {"discountAmount", 100}}));
    EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 20, 10), 0) << "never below nothing";
}

class CustomerTariffPrintTest : public PrintTest
{};

TEST_F(CustomerTariffPrintTest, TheDocumentShowsTheCustomersOwnPrices)
{
    auto &store = engine.state().store;
    json customer = store.find("Customer", 1).value();
    customer["groupId"] = nullptr;
    customer["familyId"] = nullptr;
    customer["subFamilyId"] = nullptr;
    customer["tariffSegmentId"] = nullptr;
    store.put("Customer", customer);
    for (const auto &stored : store.all("TariffConditionalPrice"))
        store.remove("TariffConditionalPrice", stored["id"].get<long long>());
    json own = priceCondition({{"id", 501},
                               {"type", "ADDITIONAL"},
                               {"customerApplicationType", "CUSTOMER"},
                               {"customerId", 1},
                               {"productApplicationType", "PRODUCT"},
                               {"productId", 1},
                               {"priceType", "DISCOUNT_PERCENT"},
                               {"discountPercent", 10}});
    store.put("TariffConditionalPrice", own);

    const PrintedAnswer pdf = fetch("GET", "/Print/Tariff/Customer/PDF", {{"customer_id", "1"}});
    ASSERT_EQ(pdf.status, 200) << pdf.body.dump();
    EXPECT_NE(pdf.text.find("C0001"), std::string::npos);
    EXPECT_NE(pdf.text.find("15.50"), std::string::npos) << "the tariff's fixed price";
    EXPECT_NE(pdf.text.find("13.95"), std::string::npos) << "the customer's price, 10 % off\n"
                                                         << pdf.text.substr(0, 1500);
}

} // namespace
} // namespace zavo::server::testing
