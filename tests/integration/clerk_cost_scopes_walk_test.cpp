// A cost's scopes reached by a clerk's keys: its form opened from the costs'
// list, Shift+Tab from its name up to the strip of its tabs, Right to the
// scopes, Tab to "Appliquer à tous les clients" and Space, then Tab on to
// "Modifier" and Enter. The cost is read back with its new scope.
#include "clerk_typist.h"
#include "hosted_app_fixture.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/cost/views/cost_details_tab.h"
#include "pages/cost/views/cost_scopes_tab.h"
#include "pages/cost/views/cost_view.h"
#include "services/accounting/cost_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkCostScopesWalk : public SignedInShellTest
{};

TEST_F(ClerkCostScopesWalk, ACostIsMadeEverybodysThroughItsScopesTabByTheKeys)
{
    CostCreate body;
    body.code = QStringLiteral("KEYS");
    body.name = QStringLiteral("Frais au clavier");
    body.costType = QStringLiteral("FEE");
    body.costScope = QStringLiteral("SALE");
    body.costMethod = QStringLiteral("UNIT");
    body.unitId = 9101;
    body.value = 0.05;
    const auto created = awaited(CostService::createCost(body));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    router()->go("/cost/list");
    CostListModal *list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = current<CostListModal>();
        return list && !list->list()->isLoading() && !list->list()->items().isEmpty();
    }, 10s));
    list->openEditor(*created.response);
    CostView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = dialog<CostView>();
        return form && form->scopes()->rowsLoaded() && !form->details()->units().isEmpty();
    }, 10s));
    QLineEdit *name = form->details()->nameField()->lineEdit();
    ASSERT_TRUE(waitUntil([&] {
        name->setFocus(Qt::TabFocusReason);
        return name->hasFocus();
    }));

    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Backtab).key(Qt::Key_Right).pause().key(Qt::Key_Tab).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    ASSERT_EQ(form->currentTab(), CostView::scopesTabName()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return form->scopes()->rowButtons().size() == 1; }))
        << clerk.journal().join('\n').toStdString();
    const int tabs = zavo::test::tabStopsTo(form->saveButton());
    ASSERT_GT(tabs, 0);
    ClerkTypist saving(*window);
    saving.keys(Qt::Key_Tab, tabs).key(Qt::Key_Return).pause();
    ASSERT_TRUE(saving.finish(30s)) << saving.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == nullptr; }, 10s))
        << saving.journal().join('\n').toStdString();

    const auto stored = awaited(CostService::getCost(costKeyOf(*created.response)));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    const QList<CostScope> scopes = stored.response->scopes.value_or(QList<CostScope>());
    ASSERT_EQ(scopes.size(), 1);
    EXPECT_EQ(scopes.first().scopeTo, QStringLiteral("*"));
}

} // namespace
} // namespace zavo::testing
