// A module's settings dialog left while a write it sent from a row travels,
// against the local server's demo folder: a catalogue section or a custom
// theme of the B2B portal deleted, or a user taken off a purchasing team of
// the supply module, then the dialog left by Escape or by closing the window,
// the server answering 900 ms later. Nothing typed is at stake, so once the
// write is answered the way out goes on with nothing asked; a refusal is
// told before the dialog goes, and the server kept its own.
#include "dialog_save_ways_out_walk.h"

#include "marketplace_walk_fixture.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/team_detail_page.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/value_list/value_list_service.h"

#include <QToolButton>

#include <QPointer>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace zavo::testing {
namespace module_dialog_writes_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct PortalRow
{
    const char *what;
    const char *route;
    // Made or found before the settings open: the row's id, 0 when none.
    std::function<qint64(bool refused)> pick;
    std::function<QWidget *(ModuleB2bView *, qint64)> deleteButton;
    std::function<bool(qint64)> stored;
};

qint64 newSection()
{
    static int runs = 0;
    B2bCategorySet body;
    body.code = QStringLiteral("RDEL%1").arg(++runs);
    body.name = QStringLiteral("Rayon à supprimer %1").arg(runs);
    const auto made = awaited(B2bAdminService::setCategory(body));
    return made.response ? made.response->id : 0;
}

// The demo's custom themes: "MAREE" is a customer's, so only a refusal the
// test provokes answers its deletion; "SOLDES" is used by nobody.
qint64 customTheme(bool refused)
{
    const QString code = refused ? QStringLiteral("MAREE") : QStringLiteral("SOLDES");
    for (const B2bTheme &theme : awaited(B2bAdminService::listThemes()).response.value_or(
             QList<B2bTheme>()))
        if (theme.code == code)
            return theme.id;
    return 0;
}

const PortalRow kRows[] = {
    {"section",
     "/B2BAdmin/Category/Delete",
     [](bool) { return newSection(); },
     [](ModuleB2bView *view, qint64 id) { return view->sectionDeleteButton(id); },
     [](qint64 id) {
         const auto sections = awaited(B2bAdminService::listCategories()).response;
         return std::any_of(sections->cbegin(), sections->cend(),
                            [id](const B2bCategoryAdmin &section) { return section.id == id; });
     }},
    {"theme",
     "/B2BAdmin/Theme/Delete",
     customTheme,
     [](ModuleB2bView *view, qint64 id) { return view->themeDeleteButton(id); },
     [](qint64 id) {
         const auto themes = awaited(B2bAdminService::listThemes()).response;
         return std::any_of(themes->cbegin(), themes->cend(),
                            [id](const B2bTheme &theme) { return theme.id == id; });
     }},
};

using RowWayAnswer = std::tuple<PortalRow, WayOut, SaveAnswer>;

const SaveAnswer &answerOf(const RowWayAnswer &param)
{
    return std::get<2>(param);
}

using PortalRowDeleting = DialogSaveWaysOut<MarketplaceWalk, RowWayAnswer>;

TEST_P(PortalRowDeleting, TheWayOutWaitsForTheDeletion)
{
    const auto &[row, way, answer] = GetParam();
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    const qint64 id = row.pick(answer.refused);
    ASSERT_NE(id, 0) << "no " << row.what << " to delete";
    QPointer<ModuleB2bView> view = openSettings<ModuleB2bView>("B2B");
    ASSERT_TRUE(view);
    QWidget *remove = row.deleteButton(view, id);
    ASSERT_NE(remove, nullptr);
    const auto keep = keepToastsUp();
    answerLate(QString::fromLatin1(row.route), answer.refused);
    ModalLayer *settings = topLayer();
    click(remove);
    ASSERT_TRUE(waitUntil([&] { return topLayer() != settings; }));
    HostedAppTest::answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == settings; }));
    leaveWhileRowWriteTravels(view.data(), way == WayOut::closingTheWindow);
    EXPECT_EQ(row.stored(id), answer.refused);
}

std::string rowWayAnswerName(const ::testing::TestParamInfo<RowWayAnswer> &info)
{
    const auto &[row, way, answer] = info.param;
    return std::string(row.what) + (way == WayOut::escape ? "_Escape_" : "_closingTheWindow_")
           + answer.what;
}

// One server for each way out: each deletes the theme nobody uses once.
INSTANTIATE_TEST_SUITE_P(ByEscape,
                         PortalRowDeleting,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(WayOut::escape),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         rowWayAnswerName);
INSTANTIATE_TEST_SUITE_P(ByClosingTheWindow,
                         PortalRowDeleting,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(WayOut::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         rowWayAnswerName);

// The first purchasing team's dialog, opened from the supply module's
// settings once the users given are put on that team through the service.
class TeamMemberRemoving : public DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>
{
protected:
    static constexpr qint64 kClaire = 3;
    static constexpr qint64 kMarc = 4;

    void openTeamWith(const QList<qint64> &users)
    {
        signInWithModule("SUPPLY_INPUT");
        ASSERT_FALSE(HasFatalFailure());
        const auto teams = awaited(
            ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM")));
        ASSERT_TRUE(teams.response && !teams.response->isEmpty());
        teamId = teams.response->first().id;
        for (const qint64 user : users)
            ASSERT_TRUE(awaited(ProvisioningService::assignUserTeam({user, teamId})).response);
        auto *supply = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
        ASSERT_NE(supply, nullptr);
        ASSERT_FALSE(supply->teamChips().isEmpty());
        click(supply->teamChips().first());
        ASSERT_TRUE(waitUntil([&] {
            team = window->findChild<TeamDetailPage *>();
            return team && !team->isLoading();
        }));
    }

    // The red bin of `user`'s row in the team's dialog.
    QToolButton *binOf(qint64 user) const
    {
        const QList<ProvisioningTeamUser> members = team->teamUsers();
        const auto row = std::find_if(members.cbegin(), members.cend(),
                                      [user](const ProvisioningTeamUser &u) {
                                          return u.userId == user;
                                      });
        const QList<QToolButton *> bins = team->usersPane()->findChildren<QToolButton *>(
            QStringLiteral("teamMemberRemove"));
        EXPECT_EQ(bins.size(), members.size());
        if (row == members.cend() || bins.size() != members.size()) {
            ADD_FAILURE() << "user " << user << " is not on the first team";
            return nullptr;
        }
        return bins[row - members.cbegin()];
    }

    static std::optional<qint64> storedTeamOf(qint64 user)
    {
        const auto users = awaited(ProvisioningService::getTeamUsers());
        for (const ProvisioningTeamUser &stored :
             users.response.value_or(QList<ProvisioningTeamUser>()))
            if (stored.userId == user)
                return stored.teamId;
        return std::nullopt;
    }

    std::optional<qint64> teamWhenRefused() const
    {
        return refused() ? std::optional<qint64>(teamId) : std::nullopt;
    }

    qint64 teamId = 0;
    QPointer<TeamDetailPage> team;
};

// A user put on the first purchasing team, then taken off it from the team's
// dialog by its red bin.
TEST_P(TeamMemberRemoving, TheWayOutWaitsForTheRemoval)
{
    openTeamWith({kClaire});
    ASSERT_FALSE(HasFatalFailure());
    QToolButton *bin = binOf(kClaire);
    ASSERT_NE(bin, nullptr);
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/Provisioning/Team/AssignUser"), refused());
    click(bin);
    leaveWhileRowWriteTravels(team.data(), GetParam().way == WayOut::closingTheWindow);
    EXPECT_EQ(storedTeamOf(kClaire), teamWhenRefused());
}

// Two users taken off one after the other, the first answered late and the
// second at once: the way out waits for the first too.
TEST_P(TeamMemberRemoving, TheWayOutWaitsForEveryRemoval)
{
    openTeamWith({kClaire, kMarc});
    ASSERT_FALSE(HasFatalFailure());
    QPointer<QToolButton> claireBin = binOf(kClaire);
    QPointer<QToolButton> marcBin = binOf(kMarc);
    ASSERT_TRUE(claireBin && marcBin);
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/Provisioning/Team/AssignUser"), refused());
    click(claireBin);
    // The first removal is at the server, answering late, before the second goes.
    zavo::test::processEventsFor(std::chrono::milliseconds(150));
    click(marcBin);
    ASSERT_TRUE(waitUntil([&] { return storedTeamOf(kMarc) == std::nullopt; }))
        << "the second removal was not stored";
    leaveWhileRowWriteTravels(team.data(), GetParam().way == WayOut::closingTheWindow);
    EXPECT_EQ(storedTeamOf(kClaire), teamWhenRefused());
    EXPECT_EQ(storedTeamOf(kMarc), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         TeamMemberRemoving,
                         ::testing::Values(WayAndAnswer{WayOut::escape, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::escape, kSaveAnswers[1]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[0]},
                                           WayAndAnswer{WayOut::closingTheWindow, kSaveAnswers[1]}),
                         wayAndAnswerName);

} // namespace module_dialog_writes_walk
} // namespace zavo::testing
