// A customer sheet left while its order-portal tab saves the portal access,
// against the local server's demo folder: "Show prices" changed and saved,
// then the sheet left by the top bar's back arrow, by Escape, by signing out
// or by closing the window, the server answering 900 ms later, stored or
// refused. The sheet stays until the answer, with nothing asked: stored, the
// way out goes on; refused, the refusal is told and the sheet stays.
#include "customer_b2b_tab_walk.h"
#include "late_save_walk.h"

#include <QPointer>

namespace zavo::testing {
namespace customer_b2b_ways_out_walk {

class PortalAccessSaving
    : public LateSaveWalk<CustomerB2bTabWalk>
    , public ::testing::WithParamInterface<std::tuple<ShellWay, SaveAnswer>>
{
protected:
    bool quitQuestionOnTop() const
    {
        if (ModalLayer *top = ModalLayer::topLayer(window.get()))
            for (QLabel *label : top->findChildren<QLabel *>())
                if (label->text() == quitWithoutSavingQuestion())
                    return true;
        return false;
    }
};

TEST_P(PortalAccessSaving, TheWayOutWaitsForTheSave)
{
    const auto [way, answer] = GetParam();
    const auto keep = keepToastsUp();
    QPointer<CustomerDetailPage> sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const QString location = router()->location();
    choose(view, "b2bShowPrices", "No");
    answerLate(QStringLiteral("/B2BAdmin/Access/Set"), answer.refused);
    click(view->saveButton());
    takeShellWay(*window, way);
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), location.toStdString())
        << "the sheet went before the save was answered";
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the save travels";
    if (answer.refused) {
        EXPECT_TRUE(refusalTold()) << "the refusal was not told";
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(sheet.isNull()) << "the sheet went with its refusal";
        zavo::test::processEventsFor(300ms);
        EXPECT_FALSE(quitQuestionOnTop()) << "asked after the refusal";
        if (way == ShellWay::signingOut)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_EQ(storedAccess(1).showPrices, std::optional<bool>(true));
        return;
    }
    expectWentOn(way, location);
    EXPECT_FALSE(quitQuestionOnTop());
    EXPECT_EQ(storedAccess(1).showPrices, std::optional<bool>(false));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ShellWay, SaveAnswer>> &info)
{
    return std::string(shellWayName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         PortalAccessSaving,
                         ::testing::Combine(::testing::Values(ShellWay::backArrow,
                                                              ShellWay::escape,
                                                              ShellWay::signingOut,
                                                              ShellWay::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace customer_b2b_ways_out_walk
} // namespace zavo::testing
