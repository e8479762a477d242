// A conditional price typed by a clerk with the keys only, never waiting for
// the screen: the specific conditions reached from the tariffs dashboard's
// tile, "Ajouter" one Shift+Tab before the list, then the code and the name,
// the additional type and the discount amount chosen in their menus (Space,
// Down, Enter), the priority, the amount, the start and end dates, every
// customer, a product category (its field made as it is chosen, Tab goes
// on into it) whose code is typed before its list has come, Tab on to
// "Ajouter" and Enter. The record is read back from the server: every field
// as typed, stored once. The same with sides of chained choices: a product
// family under its category, a sub-family under its family and category, a
// customer sub-family under its family, each code typed as Tab reaches the
// field the choice before readies. A sub-family left empty refuses "Ajouter"
// and is marked until one is typed into it.
#include "clerk_pages_walk.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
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

// What the clerk types from the tile to the sides: "Ajouter", the code and the
// name, an additional rule with its priority and price type (its place among
// the additional's three), the value and the validity days, then Tab on to
// the customers' type.
struct TypedRule
{
    QString code, name, priority;
    int priceTypePlace;
    QString value, from, to;
};

void typeRule(ClerkTypist &clerk, const TypedRule &rule)
{
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.type(rule.code).key(Qt::Key_Tab).type(rule.name).key(Qt::Key_Tab).pause();
    pickEntry(clerk, 2); // additional
    clerk.key(Qt::Key_Tab).type(rule.priority).keys(Qt::Key_Tab, 2).pause();
    pickEntry(clerk, rule.priceTypePlace);
    clerk.key(Qt::Key_Tab).type(rule.value).key(Qt::Key_Tab).pause();
    clerk.type(rule.from).key(Qt::Key_Tab).type(rule.to);
    clerk.key(Qt::Key_Tab).pause();
}

class ClerkConditionalPriceWalk : public AdminClerkWalkTest
{
protected:
    // The conditions' tile focused, and the value lists made to answer late:
    // the codes are typed and left before their lists have come.
    void openConditionsSlowly()
    {
        focusTile(QStringLiteral("/tariff/dashboard"),
                  tx("Specific conditions", "Conditions spécifiques"));
        admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    }
    // "Ajouter" by Tab and Enter, the keys played, and the one condition
    // coded `code` the server then holds (none when it holds no single one).
    std::optional<TariffConditionalPrice> addedOnce(ClerkTypist &clerk, const QString &code)
    {
        clerk.key(Qt::Key_Tab).pause().key(Qt::Key_Return).pause();
        return storedOnce(clerk, code);
    }
    // The keys played, and the one condition coded `code` the server then holds.
    std::optional<TariffConditionalPrice> storedOnce(ClerkTypist &clerk, const QString &code)
    {
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        EXPECT_TRUE(played_) << story(clerk);
        const QList<TariffConditionalPrice> made = storedConditions(code);
        EXPECT_EQ(made.size(), 1) << "stored once; on top: " << dialogText().toStdString() << "\n"
                                  << story(clerk);
        if (!played_ || made.size() != 1)
            return std::nullopt;
        return made.first();
    }
};

TEST_F(ClerkConditionalPriceWalk, AConditionTypedAtAClerksSpeedIsStoredAsTyped)
{
    const auto categories = awaited(ValueListService::getValueList(QStringLiteral("PRODUCT_CATEGORY")));
    ASSERT_TRUE(categories.response && !categories.response->isEmpty());
    const ValueItem category = categories.response->last();
    const QString code = QStringLiteral("QUAI-K1");
    ASSERT_TRUE(storedConditions(code).isEmpty());
    openConditionsSlowly();
    ASSERT_FALSE(HasFatalFailure());
    ClerkTypist clerk(*window);
    // Of the additional's three price types, the discount amount.
    typeRule(clerk, {code, QStringLiteral("Remise quai"), QStringLiteral("3"), 3, QStringLiteral("0,45"),
                     QStringLiteral("01/03/2027"), QStringLiteral("31/03/2027")});
    pickEntry(clerk, 1); // every customer
    clerk.key(Qt::Key_Tab).pause();
    pickEntry(clerk, 3); // a product category
    clerk.key(Qt::Key_Tab).type(category.code).pause();
    const std::optional<TariffConditionalPrice> added = addedOnce(clerk, code);
    ASSERT_TRUE(added);
    const TariffConditionalPrice &stored = *added;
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

// The item coded `code` of the list `kind` under `parent`, made if the folder lacks it.
ValueItem ensuredItem(const QString &kind, const QString &code, std::optional<qint64> parent)
{
    const auto listed = awaited(ValueListService::getValueList(kind, parent));
    for (const ValueItem &each : listed.response ? *listed.response : QList<ValueItem>())
        if (each.code == code)
            return each;
    ValueItemCreate item;
    item.code = code;
    item.name = code.toLower();
    item.dependanceId = parent;
    const auto made = awaited(ValueListService::createValueItem(item, kind));
    EXPECT_TRUE(made.response) << made.getErrorMessage().toStdString();
    return made.response ? *made.response : ValueItem();
}

// The demo's last product category, a family QUAIFAM under it and a
// sub-family QUAISUB under that family, made if the folder lacks them.
struct ProductChain
{
    ValueItem category, family, subFamily;
};

ProductChain productChain()
{
    const auto categories = awaited(ValueListService::getValueList(QStringLiteral("PRODUCT_CATEGORY")));
    EXPECT_TRUE(categories.response && !categories.response->isEmpty());
    if (!categories.response || categories.response->isEmpty())
        return {};
    ProductChain chain;
    chain.category = categories.response->last();
    chain.family = ensuredItem(QStringLiteral("PRODUCT_FAMILY"), QStringLiteral("QUAIFAM"), chain.category.id);
    chain.subFamily = ensuredItem(QStringLiteral("PRODUCT_SUB_FAMILY"), QStringLiteral("QUAISUB"),
                                  chain.family.id);
    return chain;
}

// A product side whose field is one of a chain (category, family,
// sub-family): each choice makes the field after it ready for its children,
// and Tab goes on into it as the choice is made.
struct ChainedSide
{
    const char *name;
    int place; // of the type in its menu
    QString type;
    bool subFamily;
    bool customerSubFamily; // the customers' side too: a family, then one of its sub-families
};

void PrintTo(const ChainedSide &side, std::ostream *out)
{
    *out << side.name;
}

class ClerkConditionalChainWalk : public ClerkConditionalPriceWalk,
                                  public ::testing::WithParamInterface<ChainedSide>
{};

TEST_P(ClerkConditionalChainWalk, AChainOfChoicesTypedAtAClerksSpeedIsStoredAsTyped)
{
    const ChainedSide side = GetParam();
    const ProductChain chain = productChain();
    ASSERT_FALSE(HasFailure());
    const ValueItem &category = chain.category, &family = chain.family, &subFamily = chain.subFamily;
    const QString code = QStringLiteral("QUAI-%1%2").arg(side.place).arg(int(side.customerSubFamily));
    ASSERT_TRUE(storedConditions(code).isEmpty());
    openConditionsSlowly();
    ASSERT_FALSE(HasFatalFailure());
    ClerkTypist clerk(*window);
    // Of the additional's three price types, the discount percentage.
    typeRule(clerk, {code, QStringLiteral("Remise famille"), QStringLiteral("2"), 2, QStringLiteral("7,5"),
                     QStringLiteral("01/04/2027"), QStringLiteral("30/04/2027")});
    if (side.customerSubFamily) {
        pickEntry(clerk, 5);
        clerk.key(Qt::Key_Tab).type(QStringLiteral("RETAIL")).key(Qt::Key_Tab);
        clerk.type(QStringLiteral("BUTCHER"));
    } else {
        pickEntry(clerk, 1); // every customer
    }
    clerk.key(Qt::Key_Tab).pause();
    pickEntry(clerk, side.place);
    clerk.key(Qt::Key_Tab).type(category.code).key(Qt::Key_Tab).type(family.code);
    if (side.subFamily)
        clerk.key(Qt::Key_Tab).type(subFamily.code);
    const std::optional<TariffConditionalPrice> added = addedOnce(clerk, code);
    ASSERT_TRUE(added);
    const TariffConditionalPrice &stored = *added;
    EXPECT_EQ(stored.name, QStringLiteral("Remise famille"));
    EXPECT_EQ(stored.priority, 2);
    EXPECT_EQ(stored.priceType, QStringLiteral("DISCOUNT_PERCENT"));
    EXPECT_EQ(stored.discountPercent, 7.5);
    EXPECT_EQ(stored.productApplicationType, side.type);
    if (side.customerSubFamily) {
        EXPECT_EQ(stored.customerApplicationType, QStringLiteral("CUSTOMER_SUB_FAMILY"));
        EXPECT_EQ(stored.customerSubFamilyId, 20) << "BUTCHER";
    }
    if (side.subFamily)
        EXPECT_EQ(stored.productSubFamilyId, subFamily.id) << subFamily.code.toStdString();
    else
        EXPECT_EQ(stored.productFamilyId, family.id) << family.code.toStdString();
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

INSTANTIATE_TEST_SUITE_P(
    Sides,
    ClerkConditionalChainWalk,
    ::testing::Values(ChainedSide{"Family", 4, QStringLiteral("PRODUCT_FAMILY"), false, false},
                      ChainedSide{"SubFamily", 5, QStringLiteral("PRODUCT_SUB_FAMILY"), true, false},
                      ChainedSide{"CustomerSubFamily", 4, QStringLiteral("PRODUCT_FAMILY"), false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The sub-family left empty refuses "Ajouter", whose button keeps the keys,
// and marks the field; back in it by Shift+Tab, the clerk types the code and
// Tab takes the keys to "Ajouter" again: the mark is gone with the gap it
// showed, and Enter stores the condition.
TEST_F(ClerkConditionalPriceWalk, ASubFamilyTypedAfterARefusalIsNoLongerMarked)
{
    const ProductChain chain = productChain();
    ASSERT_FALSE(HasFailure());
    const ValueItem &category = chain.category, &family = chain.family, &subFamily = chain.subFamily;
    const QString code = QStringLiteral("QUAI-MARK");
    ASSERT_TRUE(storedConditions(code).isEmpty());
    openConditionsSlowly();
    ASSERT_FALSE(HasFatalFailure());
    ClerkTypist clerk(*window);
    typeRule(clerk, {code, QStringLiteral("Remise marquée"), QStringLiteral("4"), 2, QStringLiteral("5"),
                     QStringLiteral("01/05/2027"), QStringLiteral("31/05/2027")});
    pickEntry(clerk, 1); // every customer
    clerk.key(Qt::Key_Tab).pause();
    pickEntry(clerk, 5); // a product sub-family
    clerk.key(Qt::Key_Tab).type(category.code).key(Qt::Key_Tab).type(family.code);
    clerk.keys(Qt::Key_Tab, 2).pause().key(Qt::Key_Return).pause(); // refused: no sub-family
    ASSERT_TRUE(played(clerk)) << story(clerk);
    EXPECT_TRUE(storedConditions(code).isEmpty()) << "stored without its sub-family";
    auto *form = window->findChild<TariffConditionalPriceView *>();
    ASSERT_NE(form, nullptr) << dialogText().toStdString();
    const auto side = form->findChild<QWidget *>(QStringLiteral("conditionalProductSide"))
                          ->findChildren<ZavoTextFormSelector *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(side.size(), 3);
    const QPointer<ZavoTextFormSelector> typed = side.last();
    const auto keysOnAdd = [] {
        QWidget *keys = focused();
        return keys ? keys->objectName() : QString();
    };
    EXPECT_TRUE(typed->codeField()->hasError()) << "not marked when refused";
    EXPECT_EQ(keysOnAdd(), QStringLiteral("conditionalSave"));

    ClerkTypist back(*window);
    back.key(Qt::Key_Backtab, Qt::ShiftModifier).type(subFamily.code).key(Qt::Key_Tab).pause();
    ASSERT_TRUE(played(back)) << story(back);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->codeText(), subFamily.code);
    EXPECT_FALSE(typed->codeField()->hasError()) << "still marked once typed\n" << story(back);
    EXPECT_EQ(keysOnAdd(), QStringLiteral("conditionalSave"));
    ClerkTypist add(*window);
    add.key(Qt::Key_Return);
    const std::optional<TariffConditionalPrice> added = storedOnce(add, code);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->productApplicationType, QStringLiteral("PRODUCT_SUB_FAMILY"));
    EXPECT_EQ(added->productSubFamilyId, subFamily.id);
    EXPECT_EQ(added->discountPercent, 5.0);
}

} // namespace
} // namespace zavo::testing
