// A settings form left while its save travels, against the local server's
// demo folder: the administrator changes a user's last name, presses
// "Modifier", and at once presses Escape or closes the window, the server
// answering 900 ms later. The way out waits for the answer: a stored change
// closes the form as any save does (and the window after it), with nothing
// asked; a refused one is told in the form, which then asks "Quitter sans
// sauvegarder ?", and "Annuler" keeps it, the name typed, for the save that
// stores it once.
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "late_save_walk.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/user_management_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace settings_form_saving_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The request whose answer the test holds back. It has to be the path the form's save goes to, or
// that save would be answered at once and the way out would have nothing to wait for.
constexpr char kSavePath[] = "/User/SuperUpdate";

// One way of leaving the form. `what` becomes the first half of a case's name, so it may hold
// nothing but letters, digits and underscores; `closesTheWindow` picks between closing the window
// and pressing Escape.
struct WayOut
{
    const char *what;
    bool closesTheWindow;
};

class SettingsFormSaving
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<WayOut, SaveAnswer>>
{
protected:
    // Goes to the settings by route and opens the tab at index 1. Without a settings page it
    // returns null, which the test asserts on before it goes further.
    UserSettingsSubView *usersList()
    {
        router()->push(QStringLiteral("/settings/dashboard"));
        auto *settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(1));
        UserSettingsSubView *users = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Looked up again on each poll, since the view need not exist when the first poll
                // runs. A load count above zero means its list has been read at least once.
                users = window->findChild<UserSettingsSubView *>();
                return users && users->isVisible() && users->loadCount() > 0;
            },
            10s))
            << "not so within 10 s";
        return users;
    }

    // Asks the server itself, past the form and the list, so it tells what was stored and not what
    // is shown. A failed read gives an empty string, which cannot equal a typed name.
    static QString storedLastname(const QString &login)
    {
        const auto answer = awaited(UserService::getUser(login));
        return answer.response ? answer.response->lastname : QString();
    }

    // Looks at the list's current page and wants the login and the last name on the same row, so
    // another user with that name does not count.
    static bool listShows(UserSettingsSubView *users, const QString &lastname)
    {
        const QList<User> rows = users->list()->getPageItems();
        return std::any_of(rows.cbegin(), rows.cend(), [&](const User &user) {
            return user.username == QLatin1String("claire") && user.lastname == lastname;
        });
    }
};

// Runs once for each pairing of a way out with a save answer. The first half is common to all:
// open the form, type, press save, leave at once. The test then splits on whether the save was
// refused.
TEST_P(SettingsFormSaving, TheWayOutWaitsForTheSaveThenClosesOrAsks)
{
    const auto [way, answer] = GetParam();
    UserSettingsSubView *users = usersList();
    ASSERT_NE(users, nullptr);
    const std::optional<User> claire = awaited(UserService::getUser(QStringLiteral("claire"))).response;
    ASSERT_TRUE(claire);
    users->openUserForm(*claire);
    UserManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<UserManagementView>()) != nullptr; }));
    // The counter outlives a single case, so the cases of one run type "Saved-1", "Saved-2" and so
    // on. A name stored by an earlier case is thus never typed again, which would leave the form
    // without a change to save.
    static int runs = 0;
    const QString typed = QStringLiteral("Saved-%1").arg(++runs);
    // Read before the save, as the reference that shows a refused save stored nothing.
    const QString before = storedLastname(QStringLiteral("claire"));
    type(form, "userLastname", typed);

    // Armed before the click: the save leaves with the click, and a delay set afterwards would
    // miss it.
    answerLate(QString::fromLatin1(kSavePath), answer.refused);
    click(form->saveButton());
    // `close()` returns false when the window turns the close event down, which is how it stays up
    // for the answer. Escape goes to the widget with the focus, as a real key would.
    if (way.closesTheWindow)
        EXPECT_FALSE(window->close()) << "closed with the save still travelling";
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // 300 of the 900 ms: long enough for a question raised by the way out to appear, short enough
    // for the save still to be travelling.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the save travels";

    // Stored: the form goes first, then either the window follows it or the list takes the new
    // name. The last check reads the server, so it works with the window closed too.
    if (!answer.refused) {
        EXPECT_TRUE(waitUntil([this] { return dialog<UserManagementView>() == nullptr; }, 10s));
        if (way.closesTheWindow)
            EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
                << "the window stays after its form was stored";
        else
            EXPECT_TRUE(waitUntil([&] { return listShows(users, typed); }, 10s))
                << "the list shows the name as it was before the save";
        EXPECT_FALSE(quitQuestionOnTop());
        EXPECT_EQ(storedLastname(QStringLiteral("claire")), typed);
        return;
    }
    // Refused: the question comes by itself once the answer is in, with no second Escape or close
    // from the test.
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s)) << "no question";
    EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
    click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
    EXPECT_TRUE(window->isVisible());
    // Compared with the pointer taken at the start: it must be the same form, not a new one opened
    // in its place.
    ASSERT_EQ(dialog<UserManagementView>(), form) << "the form went with what was typed";
    EXPECT_EQ(form->findChild<ZavoTextForm *>("userLastname")->text(), typed);
    EXPECT_EQ(storedLastname(QStringLiteral("claire")), before);

    // No late answer is armed again, so this save goes through and closes the form, and the name
    // refused before is now the stored one.
    click(form->saveButton());
    EXPECT_TRUE(waitUntil([this] { return dialog<UserManagementView>() == nullptr; }, 10s));
    EXPECT_EQ(storedLastname(QStringLiteral("claire")), typed);
}

// Joins the two names, giving "Escape_" or "closingTheWindow_" followed by the answer's name. The
// test framework needs the results to differ from one another.
std::string caseName(const ::testing::TestParamInfo<std::tuple<WayOut, SaveAnswer>> &info)
{
    return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
}

// Every way is crossed with every answer, so one more entry in `kSaveAnswers` adds two cases.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SettingsFormSaving,
                         ::testing::Combine(::testing::Values(WayOut{"Escape", false},
                                                              WayOut{"closingTheWindow", true}),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace settings_form_saving_walk
} // namespace zavo::testing
