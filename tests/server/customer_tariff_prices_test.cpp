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

// Every test here prices for this one customer, so the conditions below match against these ids.
// The ids differ from one another and from the product's, as with the segments 26 and 76, so a
// condition compared with the wrong field shows up as a wrong answer. The null sub-family stands
// for a record that has none.
const json kPricedCustomer{{"id", 7},
                           {"groupId", 15},
                           {"familyId", 18},
                           {"subFamilyId", nullptr},
                           {"tariffSegmentId", 26}};
// Without a `priceDecimal` here, a price computed for this product keeps more than two decimals;
// the rounding test adds the field to a copy.
const json kPricedProduct{{"id", 1},
                          {"familyId", 56},
                          {"categoryId", 65},
                          {"subFamilyId", nullptr},
                          {"tariffSegmentId", 76}};

// Gives a condition that holds for everyone, on every product, at any date, then lays `fields`
// over it. A case therefore names just what it narrows, and a refusal comes from that field.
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
    // A case written with `{}` arrives as a JSON null, not as an empty object, and `update` throws
    // on anything but an object.
    if (fields.is_object())
        c.update(fields);
    return c;
}

// A product of base price 10 sold by weight, costing 7 (purchase), 8 (stock)
// and 9 (cost price) a kilogram.
printing::PricingProduct pricedByWeight()
{
    // The base price and the three costs all differ, so a result tells which figure it started
    // from: with a coefficient of 1.5, 15 comes from the base price, 12 from the stock price, 10.5
    // from the purchase price and 13.5 from the cost price.
    return {kPricedProduct, 10, "W", 7, 8, 9};
}

// Each case goes from the tariff and its line to one price. The line's own rule comes first, the
// tariff's rule fills in where the line gives none, and the fees come last, never multiplied:
// without a line, 10 x 1.1 + 0.20 = 11.20.
TEST(CustomerPrices, TheTariffLineGivesThePriceAndTheTariffsFeesAreAddedInItsUnit)
{
    // Transport and brokerage add up to 0.20. They count when the tariff's unit is the product's,
    // here "W"; with "U" the same fixed line stays at 15.50 instead of 15.70.
    const json coefficientTariff{{"type", "COEF"},
                                 {"reference", "BASE"},
                                 {"coefficient", 1.1},
                                 {"transportValue", 0.15},
                                 {"brokerageValue", 0.05}};
    const json dynamicTariff{{"type", "COEF"}, {"reference", "DYNAMIC"}, {"coefficient", 1.5}};
    // Under a tariff of type FIX the line can add an amount, even with its type left null, but its
    // coefficient is ignored: 10 + 2 + 0.30 = 12.30, yet 10 + 0.30 = 10.30 with a coefficient of
    // 2. A COEF tariff does the reverse with an untyped amount and leaves it out.
    const json fixedTariff{{"type", "FIX"}, {"transportValue", 0.3}};
    struct Case
    {
        const char *what;
        json tariff;
        std::optional<std::string> unitBase;
        json line;
        // Names the cost a DYNAMIC tariff multiplies. Left empty, the base price takes its place.
        std::optional<std::string> costBase;
        double price;
    };
    const Case cases[] = {
        {"fixed line, fees of its unit",
         coefficientTariff,
         "W",
         {{"specificType", "FIX"}, {"fixedTariff", 15.5}},
         {},
         15.7},
        {"fixed line, another unit",
         coefficientTariff,
         "U",
         {{"specificType", "FIX"}, {"fixedTariff", 15.5}},
         {},
         15.5},
        {"line coefficient",
         coefficientTariff,
         "U",
         {{"specificType", "COEF"}, {"specificCoefficient", 1.5}},
         {},
         15},
        {"line coefficient left empty: the tariff's",
         coefficientTariff,
         "U",
         {{"specificType", "COEF"}},
         {},
         11},
        {"added amount",
         coefficientTariff,
         "U",
         {{"specificType", "AMOUNT"}, {"addedAmount", 2}},
         {},
         12},
        {"an amount without its type: the tariff's rule",
         coefficientTariff,
         "U",
         {{"specificType", nullptr}, {"addedAmount", 2}},
         {},
         11},
        {"no line", coefficientTariff, "W", json::object(), {}, 11.2},
        {"dynamic on the stock price", dynamicTariff, {}, json::object(), "pmps", 12},
        {"dynamic on the purchase price", dynamicTariff, {}, json::object(), "pmpa", 10.5},
        {"dynamic on the cost price", dynamicTariff, {}, json::object(), "prix_revient", 13.5},
        {"dynamic without a cost base: the base price", dynamicTariff, {}, json::object(), {}, 15},
        {"fixed tariff adds the amount",
         fixedTariff,
         "W",
         {{"specificType", nullptr}, {"addedAmount", 2}},
         {},
         12.3},
        {"fixed tariff multiplies nothing",
         fixedTariff,
         "W",
         {{"specificType", "COEF"}, {"specificCoefficient", 2}},
         {},
         10.3},
    };
    // Compared within a tolerance because amounts such as 0.15 and 0.05 have no exact binary form,
    // so their sums may miss the decimal figure by a last digit.
    for (const Case &c : cases)
        EXPECT_NEAR(tariffLinePrice({c.tariff, c.unitBase}, c.line, pricedByWeight(), c.costBase),
                    c.price,
                    1e-9)
            << c.what;
}

// A condition must match the customer, the product and the day together. Excluding turns a match
// round, so leaving out family 56 refuses this product and leaving out 58 accepts it, while
// excluding ALL leaves nobody. An unknown kind applies to no one. A condition with a quantity
// bound is refused too, since a price list is read without a quantity.
TEST(CustomerPrices, AConditionAppliesToItsCustomersAndProductsOnItsDays)
{
    // Falls on the very day of the "today's last day" case, whose bound is stored as midnight.
    // That condition must still hold, so bounds are compared as days and not as moments.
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
        {"every customer but none", {{"customerApplicationExcluding", true}}, false},
        {"every product but none", {{"productApplicationExcluding", true}}, false},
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
    // Set before any bound is read, because the local day of a UTC moment depends on the zone in
    // force.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    for (const auto &form : zavo::test::kParisStoredDays) {
        const std::string day = form.localDay;
        // Sets one bound and leaves the other null, thus open, so that each answer depends on the
        // bound under test alone.
        const auto appliesOn = [&](const char *bound, const std::string &on) {
            return conditionApplies(priceCondition({{bound, form.stored}}),
                                    kPricedCustomer,
                                    kPricedProduct,
                                    on);
        };
        EXPECT_TRUE(appliesOn("validFrom", day)) << form.stored << " starts on " << day;
        // Both bounds are inclusive: a condition holds on its first and last day, and the
        // neighbouring day outside is the first one refused.
        EXPECT_FALSE(appliesOn("validFrom", zavo::test::neighbourOf(day, -1))) << form.stored;
        EXPECT_TRUE(appliesOn("validTo", day)) << form.stored << " ends on " << day;
        EXPECT_FALSE(appliesOn("validTo", zavo::test::neighbourOf(day, 1))) << form.stored;
    }
}

// Base conditions compete and just one is kept, while additional ones all apply, each on the
// result of the one before. The order matters: 20 less 10 % less 1 is 17, but 20 less 1 less 10 %
// would be 17.10.
TEST(CustomerPrices, TheLowestBaseConditionReplacesThePriceAndAdditionalOnesFollowInPriorityOrder)
{
    PriceContext context{kPricedCustomer, {}, "2026-12-16", std::nullopt};
    // With no condition the tariff's price comes back unchanged.
    EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 20), 20);
    const json lessOne = priceCondition(
        {{"id", 1}, {"priority", 2}, {"priceType", "DISCOUNT_AMOUNT"}, {"discountAmount", 1}});
    const json lessTenPercent = priceCondition(
        {{"id", 2}, {"priority", 1}, {"priceType", "DISCOUNT_PERCENT"}, {"discountPercent", 10}});
    // Base conditions carry no priority here: the lowest resulting price decides, so 17 beats 20 x
    // 0.9 = 18 even when listed second.
    const json timesPointNine = priceCondition(
        {{"id", 3}, {"type", "BASE"}, {"priceType", "COEFFICIENT"}, {"coefficient", 0.9}});
    const json fixedAtSeventeen = priceCondition(
        {{"id", 4}, {"type", "BASE"}, {"priceType", "FIX"}, {"fixedPrice", 17}});
    // Has no priority at all, and is listed first in its case to show that it still goes last: 20
    // less 10 % less 1 less 0.50 is 16.50, where taking it first would give 16.55.
    const json lessHalfUnprioritised = priceCondition(
        {{"id", 5}, {"priceType", "DISCOUNT_AMOUNT"}, {"discountAmount", 0.5}});
    struct Case
    {
        const char *what;
        std::vector<json> conditions;
        double price;
    };
    const Case cases[] = {
        {"priority 1 before 2: 20 less 10 % less 1", {lessOne, lessTenPercent}, 17},
        {"the base on the tariff price: 20 x 0.9", {timesPointNine}, 18},
        {"the lower base wins, whatever its place", {timesPointNine, fixedAtSeventeen}, 17},
        {"then the additional ones: 18 less 10 % less 1",
         {lessOne, timesPointNine, lessTenPercent},
         15.2},
        {"without priority last: 20 less 10 % less 1 less 0.50",
         {lessHalfUnprioritised, lessOne, lessTenPercent},
         16.5},
        {"never below nothing",
         {priceCondition({{"priceType", "DISCOUNT_AMOUNT"}, {"discountAmount", 100}})},
         0},
    };
    for (const Case &c : cases) {
        // Replaces the whole list, so no condition carries over from the case before.
        context.conditions = c.conditions;
        EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 20), c.price) << c.what;
    }
}

// The price rounds once, at the end, to the product's price decimals.
TEST(CustomerPrices, ThePriceRoundsOnceToTheProductsDecimals)
{
    PriceContext context{kPricedCustomer,
                         {priceCondition(
                             {{"priceType", "DISCOUNT_PERCENT"}, {"discountPercent", 2}})},
                         "2026-12-16",
                         std::nullopt};
    json twoDecimals = kPricedProduct;
    // The last check below tells one rounding from two: 2.3928571 rounded early to 2.39 would give
    // 2.3422 and print as 2.34, not 2.35.
    twoDecimals["priceDecimal"] = 2;
    // 14.815 less 2 % = 14.5187.
    EXPECT_DOUBLE_EQ(customerPrice(context, twoDecimals, 14.815), 14.52);
    EXPECT_DOUBLE_EQ(customerPrice(context, kPricedProduct, 14.815), 14.5187);
    // 2.3928571 less 2 % = 2.34500; half away from zero.
    EXPECT_DOUBLE_EQ(customerPrice(context, twoDecimals, 2.345 / 0.98), 2.35);
}

// Adds nothing to the print fixture; it gives these tests a suite name of their own.
class CustomerTariffPrintTest : public PrintTest
{};

// Leaves the customer with a single condition, so that the printed price can be worked out by hand
// whatever conditions the demo data holds.
TEST_F(CustomerTariffPrintTest, TheDocumentShowsTheCustomersOwnPrices)
{
    auto &store = engine.state().store;
    json customer = store.find("Customer", 1).value();
    // Clears what ties the customer to a group, family or segment, so nothing defined for those
    // can change its price.
    customer["groupId"] = nullptr;
    customer["familyId"] = nullptr;
    customer["subFamilyId"] = nullptr;
    customer["tariffSegmentId"] = nullptr;
    store.put("Customer", customer);
    for (const auto &stored : store.all("TariffConditionalPrice"))
        store.remove("TariffConditionalPrice", stored["id"].get<long long>());
    // Aimed at both customer 1 and product 1, so other rows of the document keep their tariff
    // price.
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
    // The line's fixed price and the tariff's fees of products sold by weight.
    EXPECT_NE(pdf.text.find("15.70"), std::string::npos) << "the tariff's price";
    // The discount is taken on the price with its fees: 15.70 x 0.9 = 14.13. Taken before the fees
    // it would be 15.50 x 0.9 + 0.20 = 14.15.
    EXPECT_NE(pdf.text.find("14.13"), std::string::npos) << "the customer's price, 10 % off\n"
                                                         << pdf.text.substr(0, 1500);
}

// The row of `code` in a printed document's text; empty when there is none.
std::string printedRow(const std::string &text, const std::string &code)
{
    const std::size_t at = text.find(code);
    // The row starts at the code itself, so text printed before it on the line is left out. On a
    // last line without a line break, the huge length that results is cut by `substr` to the end
    // of the text.
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

// Demo customers' prices as their sale lines price them. C0007's salmon:
// 15.50 and fees of 0.20, x 0.95 (its segment's base condition), less 0.10,
// less 2 %. C0016's cod on the wholesale tariff: 1.2 x the stock price its
// receipts give (13.32), less 0.10, less 2 %, less 0.50. C0001's beef: 1.1 x
// 29.90 and the fees, less 2 % (meat keeps its 0.10).
TEST_F(CustomerTariffPrintTest, DemoCustomersArePrintedTheirSalePrices)
{
    struct Case
    {
        const char *customerId;
        const char *code;
        const char *tariffPrice;
        const char *ownPrice;
    };
    // The salmon goes 15.70 x 0.95 = 14.915, less 0.10 = 14.815, less 2 % = 14.5187. The cod shows
    // that the customer's price starts from the unrounded tariff price: 15.984 leads to 15.0663
    // and 15.07, where the printed 15.98 would lead to 15.06.
    const Case cases[] = {
        {"7", "SAUM01", "15.70", "14.52"},
        {"16", "CABI01", "15.98", "15.07"},
        {"1", "BOEU01", "33.09", "32.43"},
    };
    for (const Case &c : cases) {
        const PrintedAnswer pdf = fetch("GET",
                                        "/Print/Tariff/Customer/PDF",
                                        {{"customer_id", c.customerId}});
        ASSERT_EQ(pdf.status, 200) << pdf.body.dump();
        const std::string row = printedRow(pdf.text, c.code);
        // The space asks for a complete figure with something after it on the row. The customer's
        // own price is sought without one, as it may end the row.
        EXPECT_NE(row.find(std::string(c.tariffPrice) + " "), std::string::npos)
            << c.code << ": " << row;
        EXPECT_NE(row.find(c.ownPrice), std::string::npos) << c.code << ": " << row;
    }
}

// The tariff's own print shows each line's price as the tariff page does,
// the fees of products sold by weight included.
TEST_F(CustomerTariffPrintTest, TheTariffPrintShowsTheTariffPagesPrices)
{
    // No customer is given, so these are the tariff's prices, equal to the first figure of the
    // salmon and beef rows in the test above.
    const PrintedAnswer pdf = fetch("GET", "/Print/Tariff/PDF", {{"tariff_id", "88"}});
    ASSERT_EQ(pdf.status, 200) << pdf.body.dump();
    EXPECT_NE(printedRow(pdf.text, "SAUM01").find("15.70"), std::string::npos)
        << printedRow(pdf.text, "SAUM01");
    // 1.1 x 29.90 is 32.89, and the fees of 0.20 bring it to 33.09; a print that left them out
    // would fail here.
    EXPECT_NE(printedRow(pdf.text, "BOEU01").find("33.09"), std::string::npos)
        << printedRow(pdf.text, "BOEU01");
}

} // namespace
} // namespace zavo::server::testing
