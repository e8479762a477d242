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

using TeamMemberRemoving = DialogSaveWaysOut<MarketplaceWalk, WayAndAnswer>;

// A user put on the first purchasing team, then taken off it from the team's
// dialog by its red bin.
TEST_P(TeamMemberRemoving, TheWayOutWaitsForTheRemoval)
{
    static constexpr qint64 kClaire = 3;
    signInWithModule("SUPPLY_INPUT");
    ASSERT_FALSE(HasFatalFailure());
    const auto teams = awaited(ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM")));
    ASSERT_TRUE(teams.response && !teams.response->isEmpty());
    const qint64 teamId = teams.response->first().id;
    ASSERT_TRUE(awaited(ProvisioningService::assignUserTeam({kClaire, teamId})).response);
    const auto storedTeam = [] {
        const auto users = awaited(ProvisioningService::getTeamUsers());
        for (const ProvisioningTeamUser &user : users.response.value_or(QList<ProvisioningTeamUser>()))
            if (user.userId == kClaire)
                return user.teamId;
        return std::optional<qint64>();
    };
    auto *supply = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(supply, nullptr);
    ASSERT_FALSE(supply->teamChips().isEmpty());
    click(supply->teamChips().first());
    QPointer<TeamDetailPage> team;
    ASSERT_TRUE(waitUntil([&] {
        team = window->findChild<TeamDetailPage *>();
        return team && !team->isLoading();
    }));
    const QList<ProvisioningTeamUser> members = team->teamUsers();
    const auto claire = std::find_if(members.cbegin(), members.cend(),
                                     [](const ProvisioningTeamUser &u) { return u.userId == kClaire; });
    ASSERT_NE(claire, members.cend()) << "the first chip is not the first team";
    const QList<QToolButton *> bins = team->usersPane()->findChildren<QToolButton *>(
        QStringLiteral("teamMemberRemove"));
    ASSERT_EQ(bins.size(), members.size());
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/Provisioning/Team/AssignUser"), refused());
    click(bins[claire - members.cbegin()]);
    leaveWhileRowWriteTravels(team.data(), GetParam().way == WayOut::closingTheWindow);
    EXPECT_EQ(storedTeam(), refused() ? std::optional<qint64>(teamId) : std::nullopt);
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
