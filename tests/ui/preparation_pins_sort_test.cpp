// The preparation-label sort: its text form read back whatever was stored,
// the sort map of the line search, level changes that keep one criterion per
// group, and the selector that offers only the groups not used before.
#include "components/dropdown/preparation_pins_sort_selector.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "models/sale/preparation_pins_sort.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using C = PreparationPinsSortCriterion;
using Levels = PreparationPinsSort::Levels;

// The arguments are the levels in order of weight, the first sorting first; std::nullopt leaves
// its level empty, even between two used ones.
PreparationPinsSort sortOf(std::optional<C> a, std::optional<C> b, std::optional<C> c)
{
    return PreparationPinsSort(Levels{a, b, c});
}

// The name goes into the failure trace. The text is optional because a sort that was never stored
// differs from an empty one, though both must read as three empty levels.
struct ParseCase
{
    const char *name;
    std::optional<QString> text;
    Levels expected;
};

TEST(PreparationPinsSortTest, ParseSkipsUnknownRepeatedAndExtraWords)
{
    const std::optional<C> none;
    // With "product_code,product_label,customer_id", the first word takes the product group, the
    // second is skipped as the same group, and the customer moves up to the second level. In the
    // last case the empty piece takes no level, so three codes fill the levels and product_code is
    // left out.
    const QList<ParseCase> cases{
        {"nothing", std::nullopt, {none, none, none}},
        {"empty text", QString(), {none, none, none}},
        {"lone comma", QStringLiteral(","), {none, none, none}},
        {"spaces around", QStringLiteral(" customer_id "), {C::customer, none, none}},
        {"same code twice", QStringLiteral("delivery_date,delivery_date"), {C::deliveryDate, none, none}},
        {"unknown words first", QStringLiteral("foo,bar,delivery_round_code"), {C::deliveryRound, none, none}},
        {"space after comma", QStringLiteral("product_label, delivery_date"), {C::productLabel, C::deliveryDate, none}},
        {"second product variant skipped",
         QStringLiteral("product_code,product_label,customer_id"),
         {C::productCode, C::customer, none}},
        {"codes are case-sensitive", QStringLiteral("DELIVERY_DATE"), {none, none, none}},
        {"empty piece and a fourth code",
         QStringLiteral("workshop_code,,customer_id,delivery_date,product_code"),
         {C::workshop, C::customer, C::deliveryDate}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreparationPinsSort::parse(c.text).levels(), c.expected);
    }
}

TEST(PreparationPinsSortTest, TextAndSortMapFollowTheLevelsAllAscending)
{
    EXPECT_EQ(PreparationPinsSort::empty().serialize(), QString());
    EXPECT_TRUE(PreparationPinsSort::empty().toSortBy().isEmpty());

    const auto sort = sortOf(C::deliveryDate, C::productCode, C::customer);
    EXPECT_EQ(sort.serialize(), "delivery_date,product_code,customer_id");
    EXPECT_EQ(sort.toSortBy(),
              SortBy({{"delivery_date", "ASC"}, {"product_code", "ASC"}, {"customer_id", "ASC"}}));
    // An empty level in the middle leaves no empty piece between the commas.
    EXPECT_EQ(sortOf(C::deliveryRound, std::nullopt, C::productLabel).serialize(),
              "delivery_round_code,product_label");
    EXPECT_EQ(sortOf(C::workshop, std::nullopt, std::nullopt).toSortBy(),
              SortBy({{"workshop_code", "ASC"}}));
}

TEST(PreparationPinsSortTest, WithLevelEmptiesOtherLevelsOfTheSameGroupAndGapsCompareEqual)
{
    // Product code sits at level 0; putting the product label at level 2 empties level 0, since
    // both belong to one group. The delivery round stays at level 1 and does not move up.
    const auto moved = sortOf(C::productCode, C::deliveryRound, std::nullopt).withLevel(2, C::productLabel);
    EXPECT_EQ(moved.levels(), (Levels{std::nullopt, C::deliveryRound, C::productLabel}));

    const auto original = sortOf(C::customer, C::workshop, std::nullopt);
    const auto cleared = original.withLevel(0, std::nullopt);
    EXPECT_EQ(cleared.levels(), (Levels{std::nullopt, C::workshop, std::nullopt}));
    EXPECT_EQ(original.level(0), C::customer) << "the sort it was called on is unchanged";
    // Equality looks at the used levels in order and not at their places, so a gap before the
    // workshop makes no difference. The hashes must agree too, or a hashed container would hold
    // equal sorts twice.
    EXPECT_EQ(cleared, sortOf(C::workshop, std::nullopt, std::nullopt));
    EXPECT_EQ(qHash(cleared), qHash(sortOf(C::workshop, std::nullopt, std::nullopt)));
    EXPECT_FALSE(cleared == original);
    // A gap closes once the sort has been stored and read back.
    EXPECT_EQ(PreparationPinsSort::parse(moved.serialize()).levels(),
              (Levels{C::deliveryRound, C::productLabel, std::nullopt}));

    // Nothing comes before level 0. Level 2 sees the groups of both levels above it, whatever it
    // holds itself.
    EXPECT_TRUE(original.groupsUsedBefore(0).isEmpty());
    EXPECT_EQ(original.groupsUsedBefore(2),
              (QSet<PreparationPinsSortGroup>{PreparationPinsSortGroup::customer,
                                              PreparationPinsSortGroup::workshop}));
}

class PreparationPinsSortSelectorTest : public ::testing::Test
{
protected:
    // The expected labels are English, so the default locale is fixed before each test instead of
    // being taken from the machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(PreparationPinsSortSelectorTest, LaterLevelsDisableTheGroupsAlreadyUsed)
{
    PreparationPinsSortSelector selector(sortOf(C::customer, C::workshop, std::nullopt), {});
    const QList<DropdownEntry> entries = selector.groupDropdown(2)->entries();
    // "None" and the five groups: a used group stays in the list, disabled, rather than being left
    // out.
    ASSERT_EQ(entries.size(), 6);
    QStringList enabled, disabled;
    for (const DropdownEntry &entry : entries)
        (entry.enabled ? enabled : disabled).append(entry.label);
    EXPECT_EQ(disabled, QStringList({"Customer", "Workshop"}));
    EXPECT_EQ(enabled, QStringList({"None", "Delivery date", "Delivery round", "Product"}));
    EXPECT_EQ(selector.groupDropdown(2)->shownText(), "None");
}

TEST_F(PreparationPinsSortSelectorTest, ChoicesReportNewSortsAndProductsShowTheirVariant)
{
    PreparationPinsSort reported;
    // The callback keeps a reference to the sort declared above, which therefore outlives the
    // selector.
    PreparationPinsSortSelector selector(sortOf(C::customer, C::productLabel, std::nullopt),
                                         [&](const PreparationPinsSort &sort) { reported = sort; });
    EXPECT_EQ(selector.groupDropdown(1)->shownText(), "Product");
    // The selector itself is never shown, so isVisible() would be false for every child.
    // isHidden() tells whether the dropdown was hidden on its own account.
    EXPECT_FALSE(selector.productDropdown(1)->isHidden());
    EXPECT_EQ(selector.productDropdown(1)->shownText(), "Designation");
    EXPECT_TRUE(selector.productDropdown(0)->isHidden());

    // Product chosen at level 1 starts with the code and empties level 2.
    ASSERT_TRUE(selector.groupDropdown(0)->choose(5));
    // The product label at the second level is emptied because the first now uses its group.
    EXPECT_EQ(reported.levels(), (Levels{C::productCode, std::nullopt, std::nullopt}));
    EXPECT_EQ(selector.sort(), sortOf(C::customer, C::productLabel, std::nullopt))
        << "the owner, not the selector, keeps the sort";
    // Hands the reported sort back as an owner would; until then the selector goes on working from
    // the old one.
    selector.setSort(reported);
    EXPECT_FALSE(selector.groupDropdown(1)->entries().at(5).enabled);
    // Entry 1 is the designation: the variant changes in place, and the level stays in the product
    // group.
    ASSERT_TRUE(selector.productDropdown(0)->choose(1));
    EXPECT_EQ(reported.levels(), (Levels{C::productLabel, std::nullopt, std::nullopt}));
    // The label choice was not handed back, so the selector still holds the product code here;
    // emptying its one used level gives the empty sort either way.
    ASSERT_TRUE(selector.groupDropdown(0)->choose(0));
    EXPECT_EQ(reported, PreparationPinsSort::empty()) << "\"None\" empties the level";
}

} // namespace
} // namespace zavo::test
