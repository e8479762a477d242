// A sale line's remainder dialog against the demo server whose read of the
// remainder reasons or types fails: the server errs, the connection closes,
// the answer is not JSON or the right is refused. The dialog says they could
// not be read and offers no form, where empty choices would drop the type of
// a remainder chosen earlier, and "Réessayer" reads them again.
#include "components/dropdown/zavo_dropdown_button.h"
#include "helpers/dialog_helper.h"
#include "hosted_app_fixture.h"
#include "pages/sale/sale_detail_view/remainder/sale_remainder_view.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QPointer>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

constexpr qint64 kStockOutType = 1;

class RemainderReadFailuresWalk : public SignedInShellTest
{
protected:
    // A remainder chosen earlier on a line not saved yet.
    static SaleRemainderViewInputs pendingRemainder()
    {
        SaleRemainderViewInputs inputs;
        SaleRemainder pending;
        pending.action = QStringLiteral("CREATE");
        pending.remainderTypeId = kStockOutType;
        pending.motif = QStringLiteral("Rupture de stock");
        pending.box = 1;
        inputs.pending = pending;
        inputs.deliveryDate = ZavoDateTime::local(2026, 12, 16);
        return inputs;
    }

    SaleRemainderView *opened()
    {
        SaleRemainderView::show(router()->currentShellPage(),
                                QStringLiteral("Manage remainder"),
                                pendingRemainder());
        SaleRemainderView *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = topLayer() ? topLayer()->findChild<SaleRemainderView *>() : nullptr;
                return view != nullptr;
            },
            10s))
            << "not so within 10 s";
        return view;
    }
};

TEST_F(RemainderReadFailuresWalk, UnreadTypesOrReasonsAreToldAndOfferNoForm)
{
    ASSERT_FALSE(HasFatalFailure());
    for (const char *route : {"/ValueList/GetListByCode", "/RemainderType/GetAll"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            QPointer<SaleRemainderView> view = opened();
            ASSERT_NE(view, nullptr);
            QAbstractButton *retry = nullptr;
            ASSERT_TRUE(waitUntil(
                [&] {
                    retry = view->findChild<QAbstractButton *>(QStringLiteral("remainderRetry"));
                    return (retry && retry->isVisible()) || view->typeList()->isVisible();
                },
                10s));
            EXPECT_FALSE(view->typeList()->isVisible())
                << "a form offering " << view->typeList()->entries().size() << " types";
            EXPECT_FALSE(view->saveButton()->isVisible());
            ASSERT_TRUE(retry && retry->isVisible());

            deleteFaults();
            click(retry);
            ASSERT_TRUE(waitUntil([&] { return view->typeList()->isVisible(); }, 10s));
            EXPECT_FALSE(view->typeList()->entries().isEmpty());
            EXPECT_EQ(view->form().selectedType() ? view->form().selectedType()->id : 0, kStockOutType)
                << "the type chosen earlier";
            DialogHelper::close(view);
            ASSERT_TRUE(waitUntil([&] { return view.isNull(); }, 10s));
        }
    }
}

} // namespace
} // namespace zavo::testing
