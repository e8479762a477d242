// The reference table of the tariff price engine (its rows in
// tariff_engine_*_cases.cpp), and the engine's other rules: no tariff, the
// steps it reports, the day it prices on, the cost basis, the rounding.
#include "tariff_engine_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace zavo::tariff_engine_test {

namespace {

// Joins both tables into one list. The rows' positions become the indexes in the generated test
// names, so a row inserted in the middle renumbers those after it.
std::vector<EngineCase> allCases()
{
    std::vector<EngineCase> cases = tariffCases();
    // Kept in a named vector because `begin` and `end` must belong to the same object. Calling
    // `conditionCases()` twice would give iterators into two different copies.
    const std::vector<EngineCase> conditioned = conditionCases();
    cases.insert(cases.end(), conditioned.begin(), conditioned.end());
    return cases;
}

// The fixture holds no state. Each row is a separate test with its own inputs, so one failing row
// does not stop the others.
class TariffEngineTable : public ::testing::TestWithParam<EngineCase>
{};

TEST_P(TariffEngineTable, PricesAsWorkedOutByHand)
{
    const EngineCase &c = GetParam();
    Inputs in;
    // The set-up changes fresh default inputs, which means that rows cannot affect each other.
    c.setUp(in);
    const ComputedTariff result = run(in);
    // Stops the row here if a price is absent, because the next lines dereference all three.
    ASSERT_TRUE(result.grossPrice && result.priceAfterBase && result.finalPrice);
    // Plain equality on doubles is intended: the engine must return the nearest double to the
    // decimal worked out by hand, so a last-digit error fails.
    EXPECT_EQ(*result.grossPrice, c.gross);
    EXPECT_EQ(*result.priceAfterBase, c.afterBase);
    EXPECT_EQ(*result.finalPrice, c.final);
    // -0.0 == 0 is true, so the comparison above cannot see a negative zero. The sign bit has to
    // be tested separately.
    EXPECT_FALSE(std::signbit(*result.finalPrice) && *result.finalPrice == 0) << "negative zero";
    // Checks presence in both directions, so a base step that no row expects fails too. The id is
    // compared only when both sides have one.
    EXPECT_EQ(result.baseStep.has_value(), c.baseId.has_value());
    if (result.baseStep && c.baseId) {
        EXPECT_EQ(result.baseStep->conditionId, *c.baseId);
        // The step's price and the price after base must agree, since they describe the same
        // moment in the calculation.
        EXPECT_EQ(result.baseStep->priceAfter, c.afterBase);
    }
    // Ids and prices are gathered in the order reported, so comparing whole vectors checks the
    // count, the order and the running price together.
    std::vector<qint64> ids;
    std::vector<double> prices;
    for (const TariffConditionStep &step : result.steps) {
        ids.push_back(step.conditionId);
        prices.push_back(step.priceAfter);
    }
    EXPECT_EQ(ids, c.stepIds);
    EXPECT_EQ(prices, c.stepPrices);
}

// GoogleTest calls the generator when it registers parameterised tests, after static
// initialisation. The row tables in the other source files are therefore already built when
// `allCases` reads them.
INSTANTIATE_TEST_SUITE_P(Rules, TariffEngineTable, ::testing::ValuesIn(allCases()));

TEST(TariffEngine, WithoutTariffNothingIsPriced)
{
    Inputs in;
    in.tariff.reset();
    // Both conditions would set a price if there were anything to price. Without a tariff not even
    // a fixed price applies, and the result equals a default one.
    in.conditions = {base(1, "FIX", 9), additional(2, "FIX", 8)};
    const ComputedTariff result = run(in);
    EXPECT_EQ(result, ComputedTariff{});
    EXPECT_TRUE(result.steps.isEmpty());
    // Calls the engine directly and passes no time. With no tariff the outcome does not depend on
    // the current day.
    EXPECT_EQ(ZavoTariffHelper::computeTariff(in.conditions,
                                              in.customer,
                                              in.lot,
                                              in.marginCostBase,
                                              in.product,
                                              std::nullopt),
              ComputedTariff{});
}

TEST(TariffEngine, StepsCarryTheConditionCodeAndItsOwnValue)
{
    Inputs in;
    // The fixed price is filled in on purpose although the price type is unknown. The step must
    // report no value, which shows that the value is chosen by price type and not by which field
    // happens to be set.
    auto odd = additional(4, "MARKUP", 0, 4);
    odd.fixedPrice = 3;
    in.conditions = {base(1, "FIX", 9.9),
                     additional(2, "DISCOUNT_PERCENT", 10, 1),
                     additional(3, "COEFFICIENT", 2, 2),
                     odd};
    const ComputedTariff result = run(in);
    ASSERT_TRUE(result.baseStep);
    // The members are the condition id, its code, its own value and the price after it. For a
    // fixed price the last two are equal.
    EXPECT_EQ(*result.baseStep, (TariffConditionStep{1, QStringLiteral("C1"), 9.9, 9.9}));
    ASSERT_EQ(result.steps.size(), 3);
    // The value is the condition's own 10 per cent, not the amount taken off: 9.9 becomes 8.91,
    // and the coefficient of 2 then gives 17.82.
    EXPECT_EQ(result.steps[0], (TariffConditionStep{2, QStringLiteral("C2"), 10.0, 8.91}));
    EXPECT_EQ(result.steps[1], (TariffConditionStep{3, QStringLiteral("C3"), 2.0, 17.82}));
    // The unknown type has no value and repeats the price before it.
    EXPECT_EQ(result.steps[2], (TariffConditionStep{4, QStringLiteral("C4"), std::nullopt, 17.82}));
}

TEST(TariffEngine, TodayIsTheLocalDayOfNow)
{
    auto c = additional(1, "FIX", 1);
    c.validFrom = ZavoDateTime::local(2026, 3, 15);
    // The end is at 8 in the morning, yet 23:59:59 that day must still be valid, because only the
    // calendar day counts.
    c.validTo = ZavoDateTime::local(2026, 3, 15, 8);
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 15, 0, 0)));
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 15, 23, 59, 59)));
    EXPECT_FALSE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 16)));
    EXPECT_FALSE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 14, 23, 59)));
    // The same moment written in UTC must give the same local day. In a zone 13 hours ahead, local
    // noon is 23:00 on the 14th in UTC, so reading the UTC day directly would call the condition
    // not yet valid.
    const ZavoDateTime utcNow = ZavoDateTime::local(2026, 3, 15, 12).toUtc();
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, utcNow));
}

TEST(TariffEngine, ApplicableConditionOfAnyTypeNeverLooksAtALot)
{
    const TariffCalcProduct p = product();
    // 900 is the family of the test lot, not of the product. The check receives no lot, so this
    // condition can never match here.
    auto onLotFamily = base(1, "FIX", 1);
    onLotFamily.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
    onLotFamily.productFamilyId = 900;
    auto expired = additional(2, "FIX", 1);
    // Ended the day before the pricing day, so it fails on validity alone.
    expired.validTo = ZavoDateTime::local(2026, 3, 14);
    auto forCustomer = additional(3, "FIX", 1);
    forCustomer.customerApplicationType = QStringLiteral("CUSTOMER");
    forCustomer.customerId = 5;
    auto oddType = condition(4, "EXTRA", "FIX", 1);

    // This local type hides the table's `EngineCase` inside this test only.
    struct EngineCase
    {
        QList<TariffCalcCondition> conditions;
        std::optional<TariffCalcCustomer> customer;
        bool expected;
    };
    // One applicable condition is enough, wherever it stands in the list: the third row is true
    // although its first two conditions fail. An empty list gives false.
    const EngineCase cases[] = {
        {{}, customer(), false},
        {{onLotFamily, expired}, customer(), false},
        {{onLotFamily, expired, forCustomer}, customer(), true},
        {{forCustomer}, std::nullopt, false},
        {{base(5, "FIX", 1)}, std::nullopt, true},
        {{additional(6, "DISCOUNT_PERCENT", 1)}, customer(), true},
        {{oddType}, customer(), true}, // whatever its type
    };
    for (const EngineCase &c : cases)
        EXPECT_EQ(ZavoTariffHelper::hasApplicableCondition(c.conditions, c.customer, p, kNow),
                  c.expected);
}

TEST(TariffEngine, CostBasisByCode)
{
    TariffCalcProduct p = product();
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("pmpa")), 6.5);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("pmps")), 7.25);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("tarif_base")), 10.0);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("prix_revient")), 8.125);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("")), 7.25);
    // Here a missing base price stays absent. It becomes 0 only when the engine prices with it, as
    // the table row for `tarif_base` without a base price shows.
    p.basePrice.reset();
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("tarif_base")), std::nullopt);
}

TEST(TariffEngineRounding, RoundSignificantClampsTheDecimals)
{
    struct EngineCase
    {
        // An absent value is allowed and gives 0.
        std::optional<double> value;
        int maximum;
        int minimum;
        double expected;
    };
    // 1.005 is stored as a double slightly below 1.005, so rounding the binary value would give
    // 1.00. The expected 1.01 needs rounding on the decimal digits. 0.125 is exact in binary and
    // gives 0.13, which rules out rounding halves to even.
    const EngineCase cases[] = {
        {12.3456, 3, 3, 12.346},
        {12.3, 3, 3, 12.3},
        {2.345, 2, 2, 2.35},
        {-2.345, 2, 2, -2.35},
        {1.0049999, 5, 2, 1.005},
        {7, 5, 2, 7},
        {std::nullopt, 3, 3, 0},
        {0.125, 2, 0, 0.13},
        {1.005, 2, 2, 1.01},
        {123456.785, 2, 2, 123456.79},
        {-0.004, 2, 2, 0},
    };
    for (const EngineCase &c : cases) {
        // Names the failing value in the output. An absent value is shown as 0.
        SCOPED_TRACE(c.value.value_or(0));
        const double r = ZavoTariffHelper::roundSignificant(c.value, c.maximum, c.minimum);
        EXPECT_EQ(r, c.expected);
        // -0.004 rounds to zero, and the result must not keep the minus sign.
        EXPECT_FALSE(r == 0 && std::signbit(r));
    }
}

TEST(TariffEngineRounding, FormatSignificantKeepsBetweenMinimumAndMaximumDecimals)
{
    struct EngineCase
    {
        double value;
        int maximum;
        int minimum;
        const char *expected;
    };
    // The maximum rounds and the minimum pads with zeros: 12.5 becomes 12.50, while 0.1234 keeps
    // its four decimals because they lie between 2 and 5. With a minimum of 0, 7 has no decimal
    // point. 0.1 + 0.2 is slightly above 0.3, but five decimals hide the excess and the spare
    // zeros are cut back to 0.30. A value that rounds to zero loses its minus sign.
    const EngineCase cases[] = {
        {12.5, 5, 2, "12.50"},
        {3.141593, 5, 2, "3.14159"},
        {7, 5, 2, "7.00"},
        {0.1234, 5, 2, "0.1234"},
        {-0.001, 2, 2, "0.00"},
        {-0.0, 5, 2, "0.00"},
        {-0.000001, 5, 2, "0.00"},
        {-12.345, 2, 2, "-12.35"},
        {1.005, 2, 2, "1.01"},
        {7, 3, 0, "7"},
        {7.5, 3, 0, "7.5"},
        {1234567.125, 2, 2, "1234567.13"},
        {0.1 + 0.2, 5, 2, "0.30"},
    };
    for (const EngineCase &c : cases) {
        SCOPED_TRACE(c.value);
        // Compared as text, because trailing zeros and the sign of zero would be lost in a numeric
        // comparison.
        EXPECT_EQ(ZavoTariffHelper::formatSignificant(c.value, c.maximum, c.minimum),
                  QString::fromLatin1(c.expected));
    }
}

} // namespace
} // namespace zavo::tariff_engine_test
