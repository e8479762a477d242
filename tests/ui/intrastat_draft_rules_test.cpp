// What the declaration page decides apart from its widgets: the nine change
// rules, the quantity moves with their wrap-around, the product a quantity
// link goes to, a line's quantity, the update body and the export file name.
#include "extensions/num_extensions.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_draft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace zavo;

namespace {

// A quantity left at 0 counts as one still to be filled in, which the quantity link relies on.
IntrastatLineProduct product(qint64 id, const QString &code, double quantity = 0)
{
    IntrastatLineProduct p;
    p.id = id;
    p.productCode = code;
    p.declarationQuantity = quantity;
    return p;
}

IntrastatLine line(qint64 id, const QString &unit, QList<IntrastatLineProduct> products)
{
    IntrastatLine l;
    l.id = id;
    l.supplementaryUnit = unit;
    l.products = std::move(products);
    return l;
}

// Eggs (p/st) with two products, beef without unit, wine (l) with one.
IntrastatEntity declaration()
{
    IntrastatEntity d;
    d.id = 7;
    d.periodYear = 2026;
    d.periodMonth = 3;
    d.flow = "D";
    d.status = "DRAFT";
    d.notes = "n";
    d.declarationTypeCode = "1";
    d.statisticalProcedureCode = 21;
    d.transactionNatureCode = "11";
    d.modeOfTransportCode = "3";
    d.regionCode = "44";
    d.lines = {line(1, "p/st", {product(10, "OEUF01", 180), product(11, "OEUF02")}),
               line(2, "", {product(20, "BOEU03")}),
               line(3, "l", {product(30, "VIN01", 5), product(31, "OEUF01")})};
    return d;
}

// Gives a fresh draft without edits, so that a change made by one case cannot reach the next.
IntrastatDraft loaded(const IntrastatEntity &d = declaration())
{
    IntrastatDraft draft;
    draft.load(d);
    return draft;
}

} // namespace

TEST(IntrastatDraftRules, EachOfTheNineRulesCountsAsAChange)
{
    // Every entry changes one thing on its own draft. The quantity has two entries: NaN must count
    // as a change as well, although it cannot be compared in the usual way, being unequal even to
    // itself.
    const std::vector<std::pair<const char *, std::function<void(IntrastatDraft &)>>> cases = {
        {"notes", [](IntrastatDraft &d) { d.edits().notes = "other"; }},
        {"declaration type", [](IntrastatDraft &d) { d.edits().declarationTypeCode.reset(); }},
        {"procedure", [](IntrastatDraft &d) { d.edits().statisticalProcedureCode = 29; }},
        {"nature", [](IntrastatDraft &d) { d.edits().transactionNatureCode = "12"; }},
        {"transport", [](IntrastatDraft &d) { d.edits().modeOfTransportCode.reset(); }},
        {"region", [](IntrastatDraft &d) { d.edits().regionCode = ""; }},
        {"PSI number", [](IntrastatDraft &d) { d.edits().psiId = "FR01"; }},
        {"envelope", [](IntrastatDraft &d) { d.edits().envelopeId = "E1"; }},
        {"quantity", [](IntrastatDraft &d) { d.commitQuantity(11, 2.5); }},
        {"unreadable quantity", [](IntrastatDraft &d) { d.commitQuantity(10, std::numeric_limits<double>::quiet_NaN()); }},
    };
    EXPECT_FALSE(IntrastatDraft().hasChanged()) << "nothing loaded";
    EXPECT_FALSE(loaded().hasChanged());
    for (const auto &[name, change] : cases) {
        IntrastatDraft draft = loaded();
        change(draft);
        EXPECT_TRUE(draft.hasChanged()) << name;
    }
    // Back to the loaded value, or a product not in the declaration: no change.
    IntrastatDraft draft = loaded();
    // 180 is the loaded quantity of product 10 and no product has the id 999. Neither counts as a
    // change, yet both remain among the updates to send.
    draft.commitQuantity(10, 180);
    draft.commitQuantity(999, 3);
    EXPECT_FALSE(draft.hasChanged());
    EXPECT_EQ(draft.quantityUpdates().size(), 2) << "unchanged quantities are still sent";
}

TEST(IntrastatDraftRules, QuantityMovesWrapAroundTheEditableProducts)
{
    // The products that take a quantity are 10, 11, 30 and 31, in the order of the lines. Product
    // 20 has no unit and is stepped over, so 11 leads to 30; from 31 the move goes round to 10,
    // and back from 10 to 31.
    const IntrastatDraft draft = loaded();
    const struct
    {
        qint64 from;
        int step;
        qint64 to;
    } cases[] = {{10, +1, 11}, {11, +1, 30}, {31, +1, 10}, {10, -1, 31}, {30, -1, 11}};
    for (const auto &c : cases) {
        const auto target = draft.siblingOf(c.from, c.step);
        ASSERT_TRUE(target) << c.from;
        EXPECT_EQ(target->id, c.to) << c.from << " by " << c.step;
    }
    EXPECT_FALSE(draft.siblingOf(20, +1)) << "a product without unit takes no quantity";
    // With a single editable product, moving either way comes back to that same product.
    IntrastatEntity single = declaration();
    single.lines = {line(1, "p/st", {product(10, "OEUF01")})};
    const IntrastatDraft one = loaded(single);
    EXPECT_EQ(one.siblingOf(10, +1)->id, 10);
    EXPECT_EQ(one.siblingOf(10, -1)->id, 10);
}

TEST(IntrastatDraftRules, AQuantityLinkGoesToTheFirstProductStillLackingOne)
{
    IntrastatDraft draft = loaded();
    // Product 10 comes first but already has 180, so the link goes to 31, which has none. Once 31
    // holds 4, the choice returns to 10.
    EXPECT_EQ(draft.quantityTargetByCode("OEUF01")->id, 31);
    draft.commitQuantity(31, 4);
    EXPECT_EQ(draft.quantityTargetByCode("OEUF01")->id, 10) << "all filled: the first of them";
    // Its line has no unit, so there is no quantity to go to.
    EXPECT_FALSE(draft.quantityTargetByCode("BOEU03"));
    // The loaded 5 of product 30 plus the 4 typed for product 31: typed quantities take the place
    // of loaded ones in the sum.
    EXPECT_EQ(draft.lineQuantity(draft.declaration()->lines[2]), 9.0);
}

TEST(IntrastatDraftRules, ALinesQuantityReadsAsTheSumOfItsProductsQuantities)
{
    // Sums of doubles carry small errors, 1.1 + 2.2 being 3.3000000000000003, and these must not
    // appear in the text. At the same time the fifth decimal of 12.34568 has to be kept, so
    // rounding to two decimals would be wrong.
    const struct
    {
        double first, second;
        const char *shown;
    } cases[] = {
        {1.1, 2.2, "3.30"},
        {0.1, 0.2, "0.30"},
        {180.7, 0.1, "180.80"},
        {12.34567, 0.00001, "12.34568"},
        {5, 4, "9.00"},
    };
    for (const auto &c : cases) {
        IntrastatEntity d = declaration();
        // One quantity is loaded and the other typed, so the sum draws on both sources.
        d.lines = {line(1, "l", {product(10, "VIN01", c.first), product(11, "VIN02")})};
        IntrastatDraft draft = loaded(d);
        draft.commitQuantity(11, c.second);
        EXPECT_EQ(NumExtensions::formatToString(draft.lineQuantity(draft.declaration()->lines[0]), false),
                  QString::fromLatin1(c.shown))
            << c.first << " + " << c.second;
    }
}

TEST(IntrastatDraftRules, TheUpdateBodySendsNullsAndQuantitiesInFirstCommitOrder)
{
    IntrastatDraft draft = loaded();
    draft.edits().regionCode = "";
    // Product 30 is committed twice. It keeps its first place and takes the latest value, giving
    // 30 with 3 and then 11 with 2.
    draft.commitQuantity(30, 1);
    draft.commitQuantity(11, 2);
    draft.commitQuantity(30, 3);
    const IntrastatUpdate update = draft.buildUpdate();
    EXPECT_EQ(update.year, 2026);
    EXPECT_EQ(update.month, 3);
    EXPECT_EQ(update.flow, "D");
    // The emptied region is sent as null and not as an empty text, like the two identifiers that
    // were never filled in.
    EXPECT_FALSE(update.regionCode);
    EXPECT_FALSE(update.psiId);
    EXPECT_FALSE(update.envelopeId);
    EXPECT_EQ(update.lines, (QList<IntrastatLineQuantityUpdate>{{30, 3}, {11, 2}}));
    // The region is empty at this point, so it is not one of the required codes; the mode of
    // transport, cleared next, is.
    EXPECT_TRUE(draft.hasRequiredCodes());
    draft.edits().modeOfTransportCode.reset();
    EXPECT_FALSE(draft.hasRequiredCodes());
    // A load drops the typed quantities.
    draft.load(declaration());
    EXPECT_TRUE(draft.quantityUpdates().isEmpty());
}

TEST(IntrastatDraftRules, FileNamesAndPeriodsCarryTwoDigitMonths)
{
    // Slashes, dots and backslashes are dropped from the flow, so it cannot put the file in
    // another folder: D/..\x becomes Dx. The year is padded to four digits, 99 giving 0099.
    const struct
    {
        QString flow;
        int year;
        int month;
        const char *name;
    } cases[] = {{"D", 2026, 3, "INSTAT_D_2026-03.xml"},
                 {"A", 2026, 11, "INSTAT_A_2026-11.xml"},
                 {"../D", 2026, 1, "INSTAT_D_2026-01.xml"},
                 {"D/..\\x", 99, 12, "INSTAT_Dx_0099-12.xml"}};
    for (const auto &c : cases)
        EXPECT_EQ(intrastatExportFileName(c.flow, c.year, c.month), c.name);
    // The displayed period puts the month first, the reverse of the file name.
    EXPECT_EQ(intrastatPeriodText(3, 2026), "03/2026");
}

TEST(IntrastatDraftRules, TheCreationFormProposesThePreviousMonth)
{
    // January goes back to December of the year before. The result is the first of the month, so
    // starting from 31 December causes no trouble with the 30 days of November.
    EXPECT_EQ(IntrastatAddView::previousMonth(QDate(2026, 1, 15)), QDate(2025, 12, 1));
    EXPECT_EQ(IntrastatAddView::previousMonth(QDate(2026, 12, 31)), QDate(2026, 11, 1));
}
