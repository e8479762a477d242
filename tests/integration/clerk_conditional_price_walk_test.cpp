// A conditional price typed by a clerk with the keys only, never waiting for
// the screen: the specific conditions reached from the tariffs dashboard's
// tile, "Ajouter" one Shift+Tab before the list, then the code and the name,
// the additional type and the discount amount chosen in their menus (Space,
// Down, Enter), the priority, the amount, the start and end dates, every
// customer, a product category (its field made as it is chosen, Tab goes
// on into it) whose code is typed before its list has come, Tab on to
// "Ajouter" and Enter. The record is read back from the server: every field
// as typed, stored once.
#include "clerk_pages_walk.h"
#include "l10n/tx.h"
#include "services/tariff/tariff_service.h"
#include "services/value_list/value_list_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

QList<TariffConditionalPrice> storedConditions(const QString &code)
{
    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.search = code;
    const auto found = awaited(TariffService::getConditionalPrices(filter));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    QList<TariffConditionalPrice> out;
    for (const TariffConditionalPrice &each : found.response ? found.response->dataList
                                                             : QList<TariffConditionalPrice>())
        if (each.code == code)
            out << each;
    return out;
}

// The menu of the focused choice opened on its first entry, the entry `place` (from 1) picked.
void pickEntry(ClerkTypist &clerk, int place)
{
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, place - 1).key(Qt::Key_Return);
}

class ClerkConditionalPriceWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkConditionalPriceWalk, AConditionTypedAtAClerksSpeedIsStoredAsTyped)
{
    const auto categories = awaited(ValueListService::getValueList(QStringLiteral("PRODUCT_CATEGORY")));
    ASSERT_TRUE(categories.response && !categories.response->isEmpty());
    const ValueItem category = categories.response->last();
    const QString code = QStringLiteral("QUAI-K1");
    ASSERT_TRUE(storedConditions(code).isEmpty());
    focusTile(QStringLiteral("/tariff/dashboard"), tx("Specific conditions", "Conditions spécifiques"));
    ASSERT_FALSE(HasFatalFailure());
    // The value lists answer late: the category is typed and left before its list has come.
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.type(code).key(Qt::Key_Tab).type(QStringLiteral("Remise quai")).key(Qt::Key_Tab).pause();
    pickEntry(clerk, 2); // additional
    clerk.key(Qt::Key_Tab).type(QStringLiteral("3")).keys(Qt::Key_Tab, 2).pause();
    pickEntry(clerk, 3); // of the additional's three, the discount amount
    clerk.key(Qt::Key_Tab).type(QStringLiteral("0,45")).key(Qt::Key_Tab).pause();
    clerk.type(QStringLiteral("01/03/2027")).key(Qt::Key_Tab).type(QStringLiteral("31/03/2027"));
    clerk.key(Qt::Key_Tab).pause();
    pickEntry(clerk, 1); // every customer
    clerk.key(Qt::Key_Tab).pause();
    pickEntry(clerk, 3); // a product category
    clerk.key(Qt::Key_Tab).type(category.code).pause();
    clerk.key(Qt::Key_Tab).pause().key(Qt::Key_Return).pause(); // "Ajouter"
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const QList<TariffConditionalPrice> made = storedConditions(code);
    ASSERT_EQ(made.size(), 1) << "stored once; on top: " << dialogText().toStdString() << "\n"
                              << story(clerk);
    const TariffConditionalPrice &stored = made.first();
    EXPECT_EQ(stored.name, QStringLiteral("Remise quai"));
    EXPECT_EQ(stored.type, QStringLiteral("ADDITIONAL"));
    EXPECT_EQ(stored.priority, 3);
    EXPECT_EQ(stored.priceType, QStringLiteral("DISCOUNT_AMOUNT"));
    EXPECT_EQ(stored.discountAmount, 0.45);
    ASSERT_TRUE(stored.validFrom && stored.validTo);
    EXPECT_EQ(stored.validFrom->toQDateTime().date(), QDate(2027, 3, 1));
    EXPECT_EQ(stored.validTo->toQDateTime().date(), QDate(2027, 3, 31));
    EXPECT_EQ(stored.customerApplicationType, QStringLiteral("ALL"));
    EXPECT_EQ(stored.productApplicationType, QStringLiteral("PRODUCT_CATEGORY"));
    EXPECT_EQ(stored.productCategoryId, category.id) << category.code.toStdString();
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
