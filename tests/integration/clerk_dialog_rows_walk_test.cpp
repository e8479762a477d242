// The buttons on the rows of an editor's dialogs, typed by a clerk at 40 ms a
// key without waiting for the screen (tests/support/clerk_typist.h): a
// sale's deposit lines added through their form, which opens with the keys
// in the item's code (in the count for a line edited), the first one corrected
// with its pencil and the second one dropped with its bin, both reached by
// Tab; its fees picked by the keys, one given its amount and the other
// dropped with its bin, reached by Shift+Tab back from "Ajouter un frais";
// its packagings counted with the "−" and "+" of their cards, pressed again
// and again; "Enregistrer" by Tab and Enter. What the server stored is read back.
#include "clerk_walk.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"
#include "theme/components/action_menu.h"

#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

constexpr qint64 kOrder = 3; // VE000253, an order of C0002 with no deposit

class ClerkDialogRowsWalk : public OperatorClerkWalkTest
{
protected:
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
    SaleHeaderPackagingsView *packagingsShown() const
    {
        return topDialog() ? topDialog()->findChild<SaleHeaderPackagingsView *>() : nullptr;
    }
    // The packagings' place in the editor's "Actions" menu, and the presses
    // of Tab from where the dialog opens to the first kind's "+": learnt on
    // the dialog opened once by the keys and closed by Escape.
    struct Learnt
    {
        int entry = -1;
        int tabsToFirstPlus = -1;
    };
    Learnt learnPackagings(SaleDetailPage *page)
    {
        Learnt learnt;
        learnt.entry = int(openMenu(page).indexOf(QStringLiteral("Déclarer les emballages")));
        QTest::keyClick(focused(), Qt::Key_Escape);
        zavo::test::waitUntil([&] { return !window->findChild<ZavoActionMenu *>() && atRest(); });
        page->actionsButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->actionsButton(), Qt::Key_Return);
        zavo::test::waitUntil([&] { return window->findChild<ZavoActionMenu *>() && atRest(); });
        for (int down = 0; down < learnt.entry; ++down)
            QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Return);
        SaleHeaderPackagingsView *view = nullptr;
        zavo::test::waitUntil([&] { return (view = packagingsShown()) && !view->isLoading() && atRest(); },
                              10s);
        if (!view)
            return learnt;
        auto *plus = view->findChild<QToolButton *>(QStringLiteral("saleHeaderPackagingPlus"));
        learnt.tabsToFirstPlus = plus ? zavo::test::tabStopsTo(plus) : -1;
        QTest::keyClick(focused(), Qt::Key_Escape);
        if (!waitNoDialog())
            learnt.tabsToFirstPlus = -1;
        page->actionsButton()->setFocus(Qt::TabFocusReason);
        zavo::test::waitUntil([&] { return page->actionsButton()->hasFocus() && atRest(); });
        return learnt;
    }
};

TEST_F(ClerkDialogRowsWalk, ADepositLineIsCorrectedAndAnotherDroppedByTheKeys)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(stored(kOrder).deposits.value_or(QList<SaleDeposit>()).isEmpty());
    QFuture<void> done;
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("the deposits of the header"),
              [&] { done = page->manageHeaderDeposits(); });
    clerk.pause();
    // Two lines through "Ajouter une consigne", which the dialog opens on and
    // which has the keys back after each line: the item's code and Enter, the
    // count, Tab past the price offered to "Ajouter".
    for (const char *item : {"CRATE", "PALLET"})
        clerk.key(Qt::Key_Return)
            .pause()
            .type(QLatin1String(item))
            .key(Qt::Key_Return)
            .pause()
            .type(QStringLiteral("2"))
            .keys(Qt::Key_Tab, 2)
            .key(Qt::Key_Return)
            .pause();
    // The first card's pencil: its form opens on the count, typed over, then "Modifier".
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("6"))
        .keys(Qt::Key_Tab, 2)
        .key(Qt::Key_Return)
        .pause();
    // Back on the pencil it left: the first bin, the second pencil, the second bin, Space.
    clerk.keys(Qt::Key_Tab, 3).key(Qt::Key_Space).pause();
    // The keys stay on the card left, its bin: "Enregistrer" is the next stop.
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    ASSERT_TRUE(played(clerk)) << story(clerk);
    ASSERT_TRUE(zavo::test::waitFor(done, 20s)) << story(clerk);
    ASSERT_TRUE(waitNoDialog()) << story(clerk);

    const QList<SaleDeposit> deposits = stored(kOrder).deposits.value_or(QList<SaleDeposit>());
    ASSERT_EQ(deposits.size(), 1) << story(clerk);
    EXPECT_EQ(deposits.first().depositProductCode, QStringLiteral("CRATE"));
    EXPECT_DOUBLE_EQ(deposits.first().quantity, 6);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// Deposit lines given with the sale typed on a server 400 ms late: each
// item's code and Enter while its list and its price are read, the count,
// Tab to the price offered, written over or kept, Tab to "Ajouter" and Enter;
// then "Enregistrer". Each line is stored with its item, count and price.
TEST_F(ClerkDialogRowsWalk, DepositLinesTypedWithTheirPricesOnALateServerAreStoredAsTyped)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    // The lines another walk of the suite left come first, as cards above.
    const QList<SaleDeposit> before = stored(kOrder).deposits.value_or(QList<SaleDeposit>());
    struct Given
    {
        const char *item;
        const char *count;
        const char *price; // empty: the item's price kept
        double storedCount, storedPrice;
    };
    const QList<Given> slip{{"CRATE", "4", "1,8", 4, 1.8},
                            {"FUT20", "2,5", "", 2.5, -1},
                            {"PALLET", "3", "12", 3, 12}};
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    QFuture<void> done;
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("the deposits of the header"),
              [&] { done = page->manageHeaderDeposits(); });
    clerk.pause();
    for (const Given &line : slip) {
        clerk.key(Qt::Key_Return).pause().type(QLatin1String(line.item)).key(Qt::Key_Return).pause();
        clerk.type(QLatin1String(line.count)).key(Qt::Key_Tab);
        if (*line.price)
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(line.price));
        clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    }
    // From "Ajouter une consigne", past every card's pencil and bin.
    clerk.keys(Qt::Key_Tab, int(2 * (before.size() + slip.size()) + 1)).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    const bool saved = played_ && zavo::test::waitFor(done, 20s);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    ASSERT_TRUE(saved) << story(clerk);
    ASSERT_TRUE(waitNoDialog()) << story(clerk);

    const QList<SaleDeposit> deposits = stored(kOrder).deposits.value_or(QList<SaleDeposit>());
    ASSERT_EQ(deposits.size(), before.size() + slip.size()) << story(clerk);
    for (qsizetype i = 0; i < slip.size(); ++i) {
        SCOPED_TRACE(slip[i].item);
        const SaleDeposit &given = deposits[before.size() + i];
        EXPECT_EQ(given.depositProductCode, QLatin1String(slip[i].item));
        EXPECT_DOUBLE_EQ(given.quantity, slip[i].storedCount);
        if (slip[i].storedPrice >= 0)
            EXPECT_DOUBLE_EQ(given.unitPrice, slip[i].storedPrice);
        else
            EXPECT_GT(given.unitPrice, 0) << "the item's price";
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

TEST_F(ClerkDialogRowsWalk, AFeeIsGivenItsAmountAndAnotherDroppedByTheKeys)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    QFuture<void> done = page->manageHeaderCosts();
    DocumentHeaderCostsView *view = nullptr;
    ASSERT_TRUE(zavo::test::waitUntil(
        [&] {
            view = topDialog() ? topDialog()->findChild<DocumentHeaderCostsView *>() : nullptr;
            return view && !view->isLoading();
        },
        10s));
    ASSERT_EQ(view->addableCosts().size(), 4) << "LIV, EMB, TRC, MAN";
    ClerkTypist clerk(*window);
    // "Ajouter un frais", which the dialog gives the keys to once read with no
    // fee yet, and its list, which Tab enters on its first row: TRC, a fee per
    // box with its threshold, then MAN, a charge, the third one left.
    for (int pick = 0; pick < 2; ++pick) {
        clerk.key(Qt::Key_Return)
            .pause()
            .key(Qt::Key_Tab)
            .keys(Qt::Key_Down, 2)
            .key(Qt::Key_Return)
            .pause();
    }
    // Back up the cards from "Ajouter un frais": MAN's bin, its amount typed over.
    clerk.keys(Qt::Key_Backtab, 2)
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("12,5"))
        .pause();
    // TRC's threshold, then its bin, Space: the keys stay on the bin now first.
    clerk.keys(Qt::Key_Backtab, 2).key(Qt::Key_Space).pause();
    // "Ajouter un frais", "Enregistrer".
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    ASSERT_TRUE(played(clerk)) << story(clerk);
    ASSERT_TRUE(zavo::test::waitFor(done, 20s)) << story(clerk);
    ASSERT_TRUE(waitNoDialog()) << story(clerk);

    const SaleHeader saved = stored(kOrder);
    const QList<SaleTotalCost> lumpSums = saved.totalCosts.value_or(QList<SaleTotalCost>());
    ASSERT_EQ(lumpSums.size(), 1) << story(clerk);
    EXPECT_EQ(lumpSums.first().code, QStringLiteral("MAN"));
    EXPECT_DOUBLE_EQ(lumpSums.first().costAmount, 12.5);
    EXPECT_TRUE(saved.unitCosts.value_or(QList<SaleUnitCost>()).isEmpty()) << "TRC dropped\n"
                                                                           << story(clerk);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// The packagings of a document counted by the keys as the dialog opens on
// its loader: the editor's "Actions" by Enter, Down to "Déclarer les
// emballages" and Enter, Tab to the first kind's "+", Space three times, Tab
// on to the second kind's "+" (its "−" has nothing to take off yet), Space
// twice, Shift+Tab back to its "−", Space twice (the keys go on to the "+"
// once nothing is left to take off), Space once more, "Enregistrer" by Tab
// and Enter. Each press counts once, on the kind the keys were on.
TEST_F(ClerkDialogRowsWalk, PackagingsCountedByTheKeysAreStoredAsCounted)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(stored(kOrder).packagings.value_or(QList<SaleHeaderPackaging>()).isEmpty());
    const Learnt learnt = learnPackagings(page);
    ASSERT_GE(learnt.entry, 0);
    ASSERT_GT(learnt.tabsToFirstPlus, 0);
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Down, learnt.entry).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, learnt.tabsToFirstPlus).keys(Qt::Key_Space, 3).pause();
    clerk.key(Qt::Key_Tab).keys(Qt::Key_Space, 2).pause();
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).keys(Qt::Key_Space, 2).pause().key(Qt::Key_Space).pause();
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    ASSERT_TRUE(waitNoDialog()) << story(clerk);

    QMap<QString, qint64> counted;
    for (const SaleHeaderPackaging &each : stored(kOrder).packagings.value_or(QList<SaleHeaderPackaging>()))
        counted[each.packagingCode] = each.quantity;
    EXPECT_EQ(counted, (QMap<QString, qint64>{{QStringLiteral("POLY"), 3}, {QStringLiteral("CRATE"), 1}}))
        << story(clerk);
}

} // namespace
} // namespace zavo::testing
