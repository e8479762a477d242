// A record's list choice named once its list is read, against the local
// server's demo folder: the B2B portal's settings opened while the tariffs
// come late, clicked into before the default tariff is named, then left by
// Escape with nothing typed. The name that came is what the settings hold:
// nothing is asked and the dialog closes.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "marketplace_walk_fixture.h"
#include "pages/module/module_b2b_view.h"

#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

TEST_F(MarketplaceWalk, AChoiceNamedAfterTheFirstClickIsNoEdit)
{
    signInWithModule("B2B");
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "/ValueList/GetListByCode", "delayMs": 900, "count": 20})");
    QPointer<ModuleB2bView> view = openSettings<ModuleB2bView>("B2B");
    ASSERT_TRUE(view);
    ZavoTextFormSelector *tariff = view->defaultTariffField();
    ASSERT_TRUE(tariff->codeText().isEmpty()) << "the tariffs came before the click";
    click(view->welcomeTitleField()->lineEdit());
    ASSERT_TRUE(waitUntil([tariff] { return !tariff->codeText().isEmpty(); }, 10s))
        << "the default tariff was never named";
    deleteFaults();
    QTest::keyClick(view->welcomeTitleField()->lineEdit(), Qt::Key_Escape);
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving with nothing typed";
    EXPECT_TRUE(waitUntil([&] { return view.isNull() || !view->isVisible(); }, 10s))
        << "the settings stay after Escape";
}

} // namespace
} // namespace zavo::testing
