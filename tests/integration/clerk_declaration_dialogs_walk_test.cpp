// The creation dialogs of the declarations typed into by a clerk, keys only,
// with the server answering late: the goods-trade declaration's month, flow,
// boxes and notes typed as its dialog opens and Enter on them; the excise
// declaration's "Ajouter" answered by Enter before its question has come.
// What the server stored is read back.
#include "clerk_pages_walk.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "drm_detail_shown.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/drm/drm_detail_page.h"
#include "pages/drm/drm_list_modal.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "services/drm/drm_service.h"
#include "services/intrastat/intrastat_service.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkDeclarationDialogsWalk : public AdminClerkWalkTest
{
protected:
    void SetUp() override
    {
        AdminClerkWalkTest::SetUp();
        if (IsSkipped())
            return;
        loadFolderModules();
        if (!app()->context().modules().isActive(ModuleCode::alcohol)) {
            ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
            loadFolderModules();
        }
    }

    // The list page at `location` shown with its rows, the keys on its `add`
    // button as the clerk leaves it.
    template<class Page>
    QWidget *focusAdd(const char *location, const std::function<QWidget *(Page &)> &add)
    {
        router()->push(QString::fromLatin1(location));
        Page *list = nullptr;
        if (!waitUntil(
                [&] {
                    return (list = current<Page>()) && list->isVisible()
                           && list->list()->isInitialized() && !list->list()->isLoading();
                },
                10s))
            return nullptr;
        QWidget *button = add(*list);
        const bool focused_ = waitUntil(
            [&] {
                button->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(200ms);
                return button->hasFocus() && atRest();
            },
            10s);
        return focused_ ? button : nullptr;
    }

    static int declarationsOf(int year, int month)
    {
        const auto stored = awaited(DRMService::searchDRMs(DRMFilter{}));
        EXPECT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
        int count = 0;
        for (const DRMEntity &declaration :
             stored.response ? stored.response->dataList : QList<DRMEntity>())
            count += declaration.periodYear == year && declaration.periodMonth == month;
        return count;
    }
};

// The month chosen by its drop-down's arrows, the flow by its own, the
// confirmed orders left out by Space, the notes typed and Enter, every key
// typed as the dialog opens: the declaration stored is the one typed.
TEST_F(ClerkDeclarationDialogsWalk, AGoodsTradeDeclarationTypedAsItsDialogOpensIsStoredAsTyped)
{
    QWidget *add = focusAdd<IntrastatListModal>("/intrastat/list",
                                                [](IntrastatListModal &list) -> QWidget * {
                                                    return list.addButton();
                                                });
    ASSERT_NE(add, nullptr);
    ASSERT_FALSE(awaited(IntrastatService::getByPeriod(2026, 12, QStringLiteral("A"))).response)
        << "December's arrivals are not declared yet";

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 600})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return);
    // The form proposes November: one step down is December.
    clerk.key(Qt::Key_Down).key(Qt::Key_Down).key(Qt::Key_Return).key(Qt::Key_Tab).key(Qt::Key_Tab);
    // Dispatches first: one step down is the arrivals.
    clerk.key(Qt::Key_Down).key(Qt::Key_Down).key(Qt::Key_Return).key(Qt::Key_Tab).key(Qt::Key_Space);
    clerk.key(Qt::Key_Tab)
        .key(Qt::Key_Tab)
        .type(QStringLiteral("Arrivages de décembre"))
        .key(Qt::Key_Return);
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const auto stored = awaited(IntrastatService::getByPeriod(2026, 12, QStringLiteral("A")));
    ASSERT_TRUE(stored.response) << "nothing stored for December's arrivals\n" << story(clerk);
    EXPECT_FALSE(stored.response->includeConfirmed) << story(clerk);
    EXPECT_TRUE(stored.response->includeInvoiced);
    EXPECT_EQ(stored.response->notes, QStringLiteral("Arrivages de décembre")) << story(clerk);
    EXPECT_FALSE(awaited(IntrastatService::getByPeriod(2026, 11, QStringLiteral("A"))).response
                 && awaited(IntrastatService::getByPeriod(2026, 12, QStringLiteral("D"))).response)
        << "another period or flow was declared";
    EXPECT_TRUE(waitUntil([this] { return current<IntrastatDetailPage>() != nullptr; }, 10s))
        << "the declaration made is opened";
}

// "Ajouter" on the excise declarations, then Enter at once, while the next
// month to declare is still being read: the Enter waits for the question and
// answers it, and December is declared once.
TEST_F(ClerkDeclarationDialogsWalk, EnterTypedBeforeTheExciseQuestionShowsDeclaresTheMonthOnce)
{
    QWidget *add = focusAdd<DRMListModal>("/drm/list", [](DRMListModal &list) -> QWidget * {
        return list.addButton();
    });
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(declarationsOf(2026, 12), 0) << "December is not declared yet";

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 700})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).key(Qt::Key_Return);
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    EXPECT_EQ(declarationsOf(2026, 12), 1) << story(clerk);
    EXPECT_TRUE(waitUntil([this] { return shownDrmDetail(router()) != nullptr; }, 10s))
        << "the month declared is opened\n"
        << story(clerk);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "the question is still open";
}

} // namespace
} // namespace zavo::testing
