// The dashboards home left while a folder's deletion travels, against the
// local server's demo folder: a folder of its own deleted from its card's
// menu and confirmed, then at once the top bar's back arrow, signing out or
// closing the window, the server answering 900 ms later. The way out waits
// for the answer: deleted, it goes on; refused, the refusal is told and the
// home stays with the folder.
#include "late_save_walk.h"
#include "notifier/stat/stat_list_notifier.h"
#include "services/stat/stat_dashboard_service.h"
#include "stat_walk_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace zavo::testing {
namespace stat_list_changes_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class StatFolderDeleting
    : public LateSaveWalk<SignedInStatWalkTest>
    , public ::testing::WithParamInterface<std::tuple<ShellWay, SaveAnswer>>
{
protected:
    static bool folderStored(qint64 id)
    {
        const auto folders = awaited(StatDashboardService::listFolders()).response;
        return folders
               && std::any_of(folders->cbegin(), folders->cend(), [id](const StatFolder &f) {
                      return f.id == id;
                  });
    }
};

TEST_P(StatFolderDeleting, TheWayOutWaitsForTheDeletion)
{
    const auto [way, answer] = GetParam();
    static int runs = 0;
    StatFolder body;
    body.name = QStringLiteral("Dossier à supprimer %1").arg(++runs);
    const auto made = awaited(StatDashboardService::createFolder(body)).response;
    ASSERT_TRUE(made && made->id > 0);
    router()->go("/stat");
    QPointer<StatListPage> page = home();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return card(page, made->name) != nullptr; }, 10s));
    const auto keep = keepToastsUp();
    const QString location = router()->location();

    answerLate(QStringLiteral("/Stat/Dashboard/Folder/Delete"), answer.refused);
    page->askDeleteFolder(*made);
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
    takeShellWay(*window, way);
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the home went before the deletion was answered";
    EXPECT_TRUE(window->isVisible());

    if (!answer.refused) {
        expectWentOn(way, location);
        if (way == ShellWay::signingOut || way == ShellWay::closingTheWindow)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_FALSE(folderStored(made->id));
        return;
    }
    EXPECT_TRUE(refusalTold()) << "the refusal was not told";
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the home went with its refused deletion";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(folderStored(made->id));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ShellWay, SaveAnswer>> &info)
{
    return std::string(shellWayName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         StatFolderDeleting,
                         ::testing::Combine(::testing::Values(ShellWay::backArrow,
                                                              ShellWay::signingOut,
                                                              ShellWay::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace stat_list_changes_walk
} // namespace zavo::testing
