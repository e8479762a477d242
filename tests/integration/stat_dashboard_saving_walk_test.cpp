// A user dashboard left while its save travels, against the local server's
// demo folder: a copy of a demo dashboard renamed in edit mode, "Enregistrer"
// pressed and at once left by the page's own back button, the top bar's
// back arrow, signing out or closing the window, the server answering
// 900 ms later. Nothing is asked over the save: stored, the way out goes on;
// refused, the refusal is told and the dashboard stays, still in edit mode
// with the name typed.
#include "components/zavo_text_form.h"
#include "late_save_walk.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "stat_walk_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace zavo::testing {
namespace stat_dashboard_saving_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct DashboardWay
{
    const char *what;
    std::optional<ShellWay> shell; // none: the page's own back button
};

class StatDashboardSaving
    : public LateSaveWalk<SignedInStatWalkTest>
    , public ::testing::WithParamInterface<std::tuple<DashboardWay, SaveAnswer>>
{
protected:
    static QString storedName(qint64 id)
    {
        const auto answer = awaited(StatDashboardService::getDashboardById(id));
        return answer.response ? answer.response->name : QString();
    }
    bool askedToDropTheEdits() const
    {
        return topLayerShows(QStringLiteral("Les modifications du tableau de bord ne sont pas "
                                            "enregistrées. Quitter sans enregistrer ?"));
    }
};

TEST_P(StatDashboardSaving, TheWayOutWaitsForTheSave)
{
    const auto [way, answer] = GetParam();
    static int runs = 0;
    const QString before = QStringLiteral("Avant %1").arg(++runs);
    qint64 id = 0;
    QPointer<StatDashboardPage> page = copyInEditMode(before, id);
    ASSERT_TRUE(page);
    const QString typed = QStringLiteral("Renommé %1").arg(runs);
    click(page->nameLabel());
    ASSERT_TRUE(waitUntil([&] { return page->nameField()->isVisible(); }));
    typeAndEnter(page->nameField(), typed);
    ASSERT_TRUE(page->notifier()->hasUnsavedChanges());
    const auto keep = keepToastsUp();
    const QString location = router()->location();

    answerLate(QStringLiteral("/Stat/Dashboard/Update"), answer.refused);
    click(page->saveButton());
    ASSERT_TRUE(page->notifier()->saving());
    if (way.shell)
        takeShellWay(*window, *way.shell);
    else
        click(page->backButton());
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(askedToDropTheEdits()) << "asked to drop the edits while they are being saved";
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the dashboard went before its save was answered";
    EXPECT_TRUE(window->isVisible());

    if (!answer.refused) {
        expectWentOn(way.shell.value_or(ShellWay::backArrow), location);
        EXPECT_FALSE(askedToDropTheEdits());
        EXPECT_EQ(storedName(id), typed);
        return;
    }
    EXPECT_TRUE(refusalTold()) << "the refusal was not told";
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(askedToDropTheEdits()) << "asked after the refusal";
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the dashboard went with its refused save";
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->notifier()->editMode());
    EXPECT_EQ(page->nameLabel()->text(), typed);
    if (way.shell == ShellWay::signingOut)
        keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
    EXPECT_EQ(storedName(id), before);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<DashboardWay, SaveAnswer>> &info)
{
    return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(
    WaysAndAnswers,
    StatDashboardSaving,
    ::testing::Combine(::testing::Values(DashboardWay{"ownBackButton", std::nullopt},
                                         DashboardWay{"backArrow", ShellWay::backArrow},
                                         DashboardWay{"signingOut", ShellWay::signingOut},
                                         DashboardWay{"closingTheWindow",
                                                      ShellWay::closingTheWindow}),
                       ::testing::ValuesIn(kSaveAnswers)),
    caseName);

} // namespace stat_dashboard_saving_walk
} // namespace zavo::testing
