// What the back-order generation page shows of its loaded list: the search
// narrowing, how ticks follow a customer's box and a line's, the quantity in
// the line's unit and the due-date colour state.
#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

namespace rules = remainder_generation;

// Builds a line with only the fields the search, the ticks and the failure checks read; everything
// else keeps its default, so such a line has no unit. The status defaults to PLANNED, the one
// value in these tests that lets a line be ticked, so a test that needs a line left out must pass
// another status.
RemainderGenerationLine remainderLine(qint64 id,
                                      const QString &code,
                                      std::optional<QString> label,
                                      const QString &status = QStringLiteral("PLANNED"))
{
    RemainderGenerationLine line;
    line.detailId = id;
    line.productCode = code;
    line.label1 = std::move(label);
    line.remainder.generated = status;
    return line;
}

// The ids carry the expectations of several tests: 11 and 12 are planned in the first order, 13 is
// cancelled and alone in the second, 21 and 22 belong to the other customer. SAU01 is sold to both
// customers so that one search can match across them. Changing an id, a label or a status here
// shifts the expected lists below.
QList<RemainderGenerationCustomer> twoCustomers()
{
    RemainderGenerationCustomer bistro;
    bistro.customerCode = QStringLiteral("C0003");
    bistro.customerName = QStringLiteral("Bistrot du Quai");
    bistro.orders = {{1, QStringLiteral("VE000001"), {},
                      {remainderLine(11, QStringLiteral("SAU01"), QStringLiteral("Saumon fumé")),
                       remainderLine(12, QStringLiteral("HUI02"), std::nullopt)}},
                     {2, QStringLiteral("VE000002"), {},
                      {remainderLine(13, QStringLiteral("BEU03"), QStringLiteral("Beurre"),
                                     QStringLiteral("CANCELLED"))}}};
    RemainderGenerationCustomer canteen;
    canteen.customerCode = QStringLiteral("C0009");
    canteen.customerName = QStringLiteral("Cantine Élémentaire");
    canteen.orders = {{3, QStringLiteral("VE000003"), {},
                       {remainderLine(21, QStringLiteral("SAU01"), QStringLiteral("Saumon")),
                        remainderLine(22, QStringLiteral("POM04"), QStringLiteral("Pommes"))}}};
    return {bistro, canteen};
}

// Flattens through entriesOf, so a comparison with an expected list checks the order of the lines
// as well as which ones remain.
QList<qint64> idsOf(const QList<RemainderGenerationCustomer> &customers)
{
    QList<qint64> ids;
    for (const auto &customer : customers)
        for (const auto &entry : rules::entriesOf(customer))
            ids.append(entry.id);
    return ids;
}

TEST(RemainderGenerationRules, SearchNarrowsByCustomerOrByLine)
{
    const struct
    {
        const char *search;
        QList<qint64> ids;
    } cases[] = {
        {"", {11, 12, 13, 21, 22}},
        {"c0009", {21, 22}},              // customer code: all its lines
        {"elementaire", {21, 22}},        // customer name, accents folded
        {"FUME", {11}},                   // a label, accents folded
        {"sau01", {11, 21}},              // a product code in both customers
        {"ve000001", {}},                 // the order reference is not searched
        {"pommes", {22}},
    };
    // Each case filters a freshly built list, so no result depends on the case before it. The
    // search text is streamed so that a failure names its case.
    for (const auto &c : cases)
        EXPECT_EQ(idsOf(rules::filteredCustomers(twoCustomers(), QString::fromUtf8(c.search))),
                  c.ids)
            << c.search;
    const auto narrowed = rules::filteredCustomers(twoCustomers(), QStringLiteral("fume"));
    ASSERT_EQ(narrowed.size(), 1);
    EXPECT_EQ(narrowed[0].orders.size(), 1) << "the order left without lines is dropped";
    EXPECT_EQ(rules::lineCount(narrowed), 1);
}

TEST(RemainderGenerationRules, ACustomersBoxTicksItsPlannedLinesAndShowsWhenPartlyTicked)
{
    // Kept in a named list because `bistro` is a reference into it and is used to the end of the
    // test.
    const QList<RemainderGenerationCustomer> customers = twoCustomers();
    const RemainderGenerationCustomer &bistro = customers[0];
    const auto entries = rules::entriesOf(bistro);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2].header, "VE000002") << "orders and lines in the order received";
    // The parentheses round the expected list are needed: the macro would otherwise split its
    // arguments at the comma inside the braces.
    ASSERT_EQ(rules::plannedIds(bistro), (QList<qint64>{11, 12}))
        << "the abandoned line is left out";
    EXPECT_EQ(rules::plannedIds(customers), (QList<qint64>{11, 12, 21, 22}));

    rules::RemainderSelection selection;
    // Captures the selection by reference, so each call gives the state after the latest toggle.
    const auto state = [&] { return rules::customerCheckState(bistro, selection); };
    EXPECT_EQ(state(), Qt::Unchecked);
    selection.toggleAll(rules::plannedIds(bistro));
    EXPECT_EQ(selection.ids(), (QList<qint64>{11, 12}));
    EXPECT_EQ(state(), Qt::Checked);
    selection.toggleLine(entries[1].line);
    EXPECT_EQ(selection.ids(), QList<qint64>{11});
    EXPECT_EQ(state(), Qt::PartiallyChecked);
    // Partly ticked: the box ticks the rest, then a second press unticks all.
    selection.toggleAll(rules::plannedIds(bistro));
    EXPECT_EQ(selection.ids(), (QList<qint64>{11, 12}));
    selection.toggleAll(rules::plannedIds(bistro));
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(state(), Qt::Unchecked);

    // Lines that are not planned never change the ticks.
    selection.toggleLine(entries[2].line);
    RemainderGenerationLine generated = entries[0].line;
    generated.remainder.generated = QStringLiteral("GENERATED");
    selection.toggleLine(generated);
    EXPECT_TRUE(selection.isEmpty());
    // Keeps only the second order, whose single line is cancelled, to get a customer with nothing
    // planned.
    RemainderGenerationCustomer abandoned = bistro;
    abandoned.orders = {bistro.orders[1]};
    EXPECT_TRUE(rules::allCancelled(abandoned)) << "a customer without a box";
    EXPECT_FALSE(rules::allCancelled(bistro));
    // With no planned line, "all of them ticked" would hold trivially; the state must still be
    // unchecked.
    EXPECT_EQ(rules::customerCheckState(abandoned, selection), Qt::Unchecked);
}

TEST(RemainderGenerationRules, SelectAllKeepsTheTicksTheSearchHides)
{
    const QList<RemainderGenerationCustomer> customers = twoCustomers();
    rules::RemainderSelection selection;
    selection.toggleLine(customers[1].orders[0].lines[0]); // 21, then hidden
    const auto shown = rules::filteredCustomers(customers, QStringLiteral("fume"));
    selection.toggleAll(rules::plannedIds(shown));
    // The ids keep the order of ticking, so 21 stays ahead of 11; a sorted list would fail here.
    EXPECT_EQ(selection.ids(), (QList<qint64>{21, 11})) << "sent in the order ticked";
    // The one id shown, 11, is ticked, so this press unticks it. The decision rests on the ids
    // passed in, not on the whole selection, and 21 survives.
    selection.toggleAll(rules::plannedIds(shown));
    EXPECT_EQ(selection.ids(), QList<qint64>{21});
}

TEST(RemainderGenerationRules, QuantityFollowsTheUnitsBase)
{
    // Base W shows the weight and base B the number of boxes; another base shows a dash even
    // though both values are set. An empty unit name must leave no space after the number, and a
    // weight prints without padding zeros.
    const struct
    {
        const char *base;
        const char *name;
        std::optional<double> weight;
        const char *expected;
    } cases[] = {
        {"W", "kg", 12, "12 kg"},
        {"W", "kg", 1.25, "1.25 kg"},
        {"W", "", 2.5, "2.5"},
        {"W", "kg", std::nullopt, "-"},
        {"B", "colis", 12, "3 colis"},
        {"X", "kg", 12, "-"},
    };
    for (const auto &c : cases) {
        RemainderGenerationLine line;
        Unit unit;
        unit.baseUnit = QString::fromLatin1(c.base);
        unit.name = QString::fromLatin1(c.name);
        line.unit = unit;
        line.remainder.weight = c.weight;
        // The same for every case, so "3 colis" beside a weight of 12 proves that the boxes were
        // read.
        line.remainder.box = 3;
        EXPECT_EQ(rules::quantityText(line), QString::fromLatin1(c.expected)) << c.base << c.name;
    }
    EXPECT_EQ(rules::quantityText(RemainderGenerationLine{}), "-") << "no unit";
}

TEST(RemainderGenerationRules, DueDatesBeforeTodayAreLateAndTodayIsDue)
{
    // The reference day is passed in, so the result does not depend on the clock of the machine
    // that runs the test.
    const QDate today(2026, 12, 17);
    EXPECT_EQ(rules::dueState(ZavoDateTime::local(2026, 12, 16), today), rules::DueState::past);
    // One minute before midnight still counts as today: days are compared, not times.
    EXPECT_EQ(rules::dueState(ZavoDateTime::local(2026, 12, 17, 23, 59), today),
              rules::DueState::today);
    EXPECT_EQ(rules::dueState(ZavoDateTime::local(2026, 12, 18), today), rules::DueState::later);
    // The flag puts the day first when true and the month first when false; 7 March reads
    // differently in the two forms.
    EXPECT_EQ(rules::dateText(ZavoDateTime::local(2026, 3, 7), true), "07/03/2026");
    EXPECT_EQ(rules::dateText(ZavoDateTime::local(2026, 3, 7), false), "03/07/2026");
}

TEST(RemainderGenerationRules, FailureTitleNamesDocumentProductAndLabel)
{
    RemainderGenerationResult result;
    result.header = QStringLiteral("VE000004");
    result.productCode = QStringLiteral("SAU01");
    // Without a label the title ends right after the product code, with no trailing space.
    EXPECT_EQ(rules::failureTitle(result), QStringLiteral("VE000004 \u2014 SAU01"));
    result.label1 = QStringLiteral("Saumon");
    EXPECT_EQ(rules::failureTitle(result), QStringLiteral("VE000004 \u2014 SAU01 Saumon"));
}

} // namespace
} // namespace zavo
