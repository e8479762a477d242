// A statistics dashboard's own period chosen by a clerk at the keys, at 40 ms
// a key: the period's list turned to "Personnalisé" by Down, Tab to the
// start's button, Space for its calendar, the arrows to the day and Enter,
// then Tab to the end's button and the same, never waiting for the screen.
// The dashboard reads its widgets over the days chosen, and the keys stay on
// the button of the bound last chosen.
#include "clerk_typist.h"
#include "stat_walk_fixture.h"
#include "typed_ahead_rest.h"

#include <QComboBox>
#include <QPushButton>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkDashboardPeriodWalk : public SignedInStatWalkTest
{};

TEST_F(ClerkDashboardPeriodWalk, ACustomPeriodChosenByTheKeysIsTheOneRead)
{
    StatDashboardPage *page = openDemoDashboard("Ventes", "Ventes de la semaine");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, int(page->notifier()->widgetStates().size())));
    StatDashboardNotifier *n = page->notifier();
    QComboBox *period = page->periodSelector();
    const int toCustom = period->count() - 1 - period->currentIndex();
    ASSERT_GT(toCustom, 0);
    ASSERT_TRUE(waitUntil([&] {
        period->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return period->hasFocus() && atRest();
    }));
    auto *start = page->findChild<QPushButton *>(QStringLiteral("statCustomStart"));
    auto *end = page->findChild<QPushButton *>(QStringLiteral("statCustomEnd"));
    ASSERT_TRUE(start && end);

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 300})");
    ClerkTypist turning(*window);
    turning.keys(Qt::Key_Down, toCustom).pause();
    ASSERT_TRUE(played(turning));
    ASSERT_EQ(n->period(), StatPeriod::custom);
    // The bounds the period offers as it turns custom: each calendar opens on its own.
    const std::optional<QDate> offeredStart = n->customStart();
    const std::optional<QDate> offeredEnd = n->customEnd();
    ASSERT_TRUE(offeredStart && offeredEnd);
    ClerkTypist clerk(*window);
    // A week before the start offered, three days before the end offered.
    clerk.key(Qt::Key_Tab).key(Qt::Key_Space).key(Qt::Key_Up).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Tab).key(Qt::Key_Space).keys(Qt::Key_Left, 3).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed);
    const std::string story = clerk.journal().join('\n').toStdString();
    EXPECT_EQ(n->customStart(), offeredStart->addDays(-7)) << story;
    EXPECT_EQ(n->customEnd(), offeredEnd->addDays(-3)) << story;
    EXPECT_EQ(QApplication::focusWidget(), end)
        << "the keys stay on the end's button, not on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing")
        << "\n"
        << story;
    EXPECT_TRUE(loaded(page, int(n->widgetStates().size())));
}

} // namespace
} // namespace zavo::testing
