// A customer sheet left while its order-portal tab saves the portal access,
// against the local server's demo folder: "Show prices" changed and saved,
// then the sheet left by the top bar's back arrow, by Escape, by signing out
// or by closing the window, the server answering 900 ms later, stored or
// refused. The sheet stays until the answer, with nothing asked: stored, the
// way out goes on; refused, the refusal is told and the sheet stays.
#include "customer_b2b_tab_walk.h"
#include "late_save_walk.h"
#include "shell_ways_out.h"

#include <QPointer>

namespace zavo::testing {
namespace customer_b2b_ways_out_walk {

enum class Way { backArrow, escape, signingOut, closingTheWindow };

class PortalAccessSaving
    : public LateSaveWalk<CustomerB2bTabWalk>
    , public ::testing::WithParamInterface<std::tuple<Way, SaveAnswer>>
{
protected:
    void take(Way way)
    {
        if (way != Way::escape) {
            const QList<ShellWayOut> ways = shellWaysOut(*window);
            ways[way == Way::backArrow ? 0 : way == Way::signingOut ? 2 : 3].take();
            return;
        }
        ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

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
    take(way);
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
        if (way == Way::signingOut)
            keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
        EXPECT_EQ(storedAccess(1).showPrices, std::optional<bool>(true));
        return;
    }
    if (way == Way::signingOut) {
        EXPECT_TRUE(waitUntil([this] { return router()->location() == "/login"; }, 10s))
            << "still signed in after the save";
        keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    } else if (way == Way::closingTheWindow) {
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after the save was stored";
    } else {
        EXPECT_TRUE(waitUntil([&] { return router()->location() != location; }, 10s))
            << "the sheet stays after the save was stored";
    }
    EXPECT_FALSE(quitQuestionOnTop());
    EXPECT_EQ(storedAccess(1).showPrices, std::optional<bool>(false));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Way, SaveAnswer>> &info)
{
    static const char *const kWays[] = {"backArrow", "Escape", "signingOut", "closingTheWindow"};
    return std::string(kWays[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         PortalAccessSaving,
                         ::testing::Combine(::testing::Values(Way::backArrow,
                                                              Way::escape,
                                                              Way::signingOut,
                                                              Way::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace customer_b2b_ways_out_walk
} // namespace zavo::testing
