// The dashboards home left while one of its changes travels, against the
// local server's demo folders: a folder of its own deleted from its card's
// menu and confirmed, a folder made by "Nouveau dossier", or a dashboard of
// its own dropped on a folder of its own; then at once the top bar's back
// arrow, signing out or closing the window, the server answering 900 ms
// later. The way out waits for the answer: stored, it goes on; refused, the
// refusal is told and the home stays as the server holds it.
#include "late_save_walk.h"
#include "notifier/stat/stat_list_notifier.h"
#include "services/stat/stat_dashboard_service.h"
#include "stat_walk_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <optional>

namespace zavo::testing {
namespace stat_list_changes_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// A case combines one change of the home, one way out and one answer. sendChange prepares the
// data, arms the late answer for the route about to be called, triggers the change in the page and
// fills `stored`; the test body then takes the way out, checks that nothing has moved yet and
// follows the accepted or the refused branch. `stored` links the two halves: it asks the server
// again, so the verdict doesn't rest on what the page shows. caseName indexes its labels by the
// order of these enumerators.
enum class HomeChange { folderDeletion, folderCreation, dashboardMove };

using ChangeWayAndAnswer = std::tuple<HomeChange, ShellWay, SaveAnswer>;

class StatHomeChanging
    : public LateSaveWalk<SignedInStatWalkTest>
    , public ::testing::WithParamInterface<ChangeWayAndAnswer>
{
protected:
    static std::optional<StatFolder> folderOfItsOwn(const QString &name)
    {
        StatFolder body;
        body.name = name;
        return awaited(StatDashboardService::createFolder(body)).response;
    }
    // An answer without a response counts as an empty list.
    static QList<StatFolder> storedFolders()
    {
        return awaited(StatDashboardService::listFolders()).response.value_or(QList<StatFolder>());
    }
    static bool folderStored(qint64 id)
    {
        const auto folders = storedFolders();
        return std::any_of(folders.cbegin(), folders.cend(), [id](const StatFolder &f) {
            return f.id == id;
        });
    }
    // Counts instead of looking for one, since several folders may carry the same name;
    // makeNewFolder compares the count before and after.
    static qsizetype foldersNamed(const QString &name)
    {
        const auto folders = storedFolders();
        return std::count_if(folders.cbegin(), folders.cend(), [&](const StatFolder &f) {
            return f.name == name;
        });
    }

    // The home shown on the root, `title`'s card on it.
    QPointer<StatListPage> homeShowing(const QString &title)
    {
        // A missing card is recorded with EXPECT, as gtest's ASSERT macros need a void function.
        // The page may therefore come back null, and callers assert on it.
        router()->go("/stat");
        QPointer<StatListPage> page = home();
        EXPECT_TRUE(page && waitUntil([&] { return card(page, title) != nullptr; }, 10s));
        return page;
    }

    void confirmShownQuestion()
    {
        // Guarded because the button may be destroyed along with its question after the click; the
        // last wait accepts a null pointer as well as a hidden button.
        QPointer<QPushButton> yes;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *found = top->findChild<QPushButton *>("zavoConfirmYes");
                    found && found->isVisible())
                    yes = found;
            return !yes.isNull();
        }));
        click(yes);
        ASSERT_TRUE(waitUntil([&] { return yes.isNull() || !yes->isVisible(); }));
    }

    // The change of the row sent from the home, answered late; `stored`
    // then tells whether the server holds it.
    void sendChange(HomeChange change, bool refused, std::function<bool()> &stored)
    {
        // Shared by the cases run in one process, so the names built from it don't collide: a
        // deletion as first case makes "Dossier à supprimer 1", and a move as third makes "Tableau
        // à déplacer 3".
        static int runs = 0;
        ++runs;
        if (change == HomeChange::folderDeletion)
            deleteFolderOfItsOwn(runs, refused, stored);
        else if (change == HomeChange::folderCreation)
            makeNewFolder(refused, stored);
        else
            dropDashboardOfItsOwn(runs, refused, stored);
    }

    void deleteFolderOfItsOwn(int run, bool refused, std::function<bool()> &stored)
    {
        const auto made = folderOfItsOwn(QStringLiteral("Dossier à supprimer %1").arg(run));
        ASSERT_TRUE(made && made->id > 0);
        QPointer<StatListPage> page = homeShowing(made->name);
        ASSERT_TRUE(page);
        // Armed before the question is confirmed, because the confirmation is what sends the
        // request.
        answerLate(QStringLiteral("/Stat/Dashboard/Folder/Delete"), refused);
        page->askDeleteFolder(*made);
        confirmShownQuestion();
        // Captured by value: the closure is called from the test body, after `made` is gone.
        stored = [id = made->id] { return !folderStored(id); };
    }

    void makeNewFolder(bool refused, std::function<bool()> &stored)
    {
        const QString name = QStringLiteral("Nouveau dossier");
        QPointer<StatListPage> page = homeShowing(QStringLiteral("Ventes"));
        ASSERT_TRUE(page);
        // Taken before the click. With two such folders already there, a stored creation gives
        // three and a refused one leaves two; a folder created twice would fail as well.
        const qsizetype before = foldersNamed(name);
        answerLate(QStringLiteral("/Stat/Dashboard/Folder/New"), refused);
        click(page->newFolderButton());
        stored = [name, before] { return foldersNamed(name) == before + 1; };
    }

    void dropDashboardOfItsOwn(int run, bool refused, std::function<bool()> &stored)
    {
        // Folder and dashboard both exist before the home opens, so one loading brings both cards:
        // the dashboard's is waited for, the folder's is then just asserted.
        const auto target = folderOfItsOwn(QStringLiteral("Dossier d'arrivée %1").arg(run));
        ASSERT_TRUE(target && target->id > 0);
        StatDashboard body;
        body.name = QStringLiteral("Tableau à déplacer %1").arg(run);
        const auto made = awaited(StatDashboardService::createDashboard(body)).response;
        ASSERT_TRUE(made && made->id > 0);
        QPointer<StatListPage> page = homeShowing(made->name);
        ASSERT_TRUE(page && card(page, target->name));
        answerLate(QStringLiteral("/Stat/Dashboard/Update"), refused);
        dropDashboardOn(card(page, target->name), made->id);
        stored = [id = made->id, folder = target->id] {
            // A dashboard that can't be read back counts as not moved.
            const auto read = awaited(StatDashboardService::getDashboardById(id)).response;
            return read && read->folderId == folder;
        };
    }
};

TEST_P(StatHomeChanging, TheWayOutWaitsForTheChange)
{
    const auto [change, way, answer] = GetParam();
    const auto keep = keepToastsUp();
    std::function<bool()> stored;
    sendChange(change, answer.refused, stored);
    // An ASSERT failing in a helper leaves that helper alone, so the test has to stop here itself;
    // going on could call an empty `stored`.
    ASSERT_FALSE(HasFatalFailure());
    // Read after the change is sent and before the way out is taken, as the reference for the
    // comparisons below.
    const QString location = router()->location();
    takeShellWay(*window, way);
    ASSERT_FALSE(HasFatalFailure());
    // Well under the 900 ms the server takes, so the change is still unanswered when the location
    // is compared.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the home went before the change was answered";
    EXPECT_TRUE(window->isVisible());

    if (!answer.refused) {
        expectWentOn(way, location);
        // These two ways end the session that `stored` needs for its requests; the back arrow
        // leaves it open.
        if (way == ShellWay::signingOut || way == ShellWay::closingTheWindow)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_TRUE(stored());
        return;
    }
    EXPECT_TRUE(refusalTold()) << "the refusal was not told";
    // Time for a way out that was merely delayed to show itself after the refusal.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the home went with its refused change";
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(stored());
}

std::string caseName(const ::testing::TestParamInfo<ChangeWayAndAnswer> &info)
{
    // Same order as HomeChange: dashboardMove is 2 and takes the third label. A new change needs
    // its label at the matching index.
    static const char *const kChanges[] = {"folderDeletion_", "folderCreation_", "dashboardMove_"};
    const auto [change, way, answer] = info.param;
    return kChanges[static_cast<int>(change)] + std::string(shellWayName(way)) + "_" + answer.what;
}

// Combine crosses the three lists: nine pairs of change and way, each run with every entry of
// kSaveAnswers.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         StatHomeChanging,
                         ::testing::Combine(::testing::Values(HomeChange::folderDeletion,
                                                              HomeChange::folderCreation,
                                                              HomeChange::dashboardMove),
                                            ::testing::Values(ShellWay::backArrow,
                                                              ShellWay::signingOut,
                                                              ShellWay::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace stat_list_changes_walk
} // namespace zavo::testing
