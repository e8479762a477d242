// The firm's own card in the settings typed by a clerk after a move: the
// settings opened on their first tab, Tab into the card, the second and
// third address lines, the postcode, the city, the phone and the mail each
// written over with Ctrl+A and Tab to the next at 40 ms a key, then Tab on
// to "Sauvegarder" and Enter, never waiting for the screen. The card is read
// back from the server: every field typed as typed, the name and the others
// as they were.
#include "clerk_pages_walk.h"
#include "services/company/company_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkSettingsCompanyWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkSettingsCompanyWalk, TheFirmsAddressTypedAtAClerksSpeedIsStoredAsTyped)
{
    const auto before = awaited(CompanyService::get());
    ASSERT_TRUE(before.response) << before.getErrorMessage().toStdString();
    router()->push(QStringLiteral("/settings/dashboard"));
    QWidget *tab = nullptr;
    ASSERT_TRUE(zavo::test::waitUntil(
        [&] {
            tab = window->findChild<QWidget *>(QStringLiteral("settingsTab0"));
            if (!tab || !tab->isVisible())
                return false;
            tab->setFocus(Qt::TabFocusReason);
            zavo::test::processEventsFor(200ms);
            return tab->hasFocus() && atRest();
        },
        10s));
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    // Through the tabs' headers, the card's history, its name and the lines
    // before, to the second address line.
    clerk.keys(Qt::Key_Tab, 21).pause();
    CompanyInfo typed = *before.response;
    typed.address2 = QStringLiteral("Bâtiment C, quai 2");
    typed.address3 = QStringLiteral("Porte 7");
    typed.zipcode = QStringLiteral("94550");
    typed.city = QStringLiteral("Chevilly-Larue");
    typed.email = QStringLiteral("accueil@primeurs-du-val.example");
    typed.phone = QStringLiteral("+33 1 46 86 00 00");
    // Each field written over, Tab to the next (the country between the
    // third line and the postcode passed by).
    const QList<std::pair<int, QString>> fields{{0, *typed.address2}, {1, *typed.address3},
                                                {2, *typed.zipcode},  {1, *typed.city},
                                                {1, *typed.email},    {1, *typed.phone}};
    for (const auto &[tabs, text] : fields)
        clerk.keys(Qt::Key_Tab, tabs).key(Qt::Key_A, Qt::ControlModifier).type(text).pause();
    // Back up the card to "Sauvegarder", just before the name, and Enter.
    for (int i = 0; i < 16; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    const auto after = awaited(CompanyService::get());
    ASSERT_TRUE(after.response) << after.getErrorMessage().toStdString();
    const CompanyInfo &stored = *after.response;
    EXPECT_EQ(stored.companyName, before.response->companyName);
    EXPECT_EQ(stored.address1, before.response->address1);
    EXPECT_EQ(stored.address2, typed.address2);
    EXPECT_EQ(stored.address3, typed.address3);
    EXPECT_EQ(stored.zipcode, typed.zipcode);
    EXPECT_EQ(stored.city, typed.city);
    EXPECT_EQ(stored.email, typed.email);
    EXPECT_EQ(stored.phone, typed.phone);
    EXPECT_EQ(stored.site, before.response->site);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
