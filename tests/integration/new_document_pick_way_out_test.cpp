// The new sale and new purchase pickers left while the document they create
// travels, the server answering 900 ms late: Escape, or a click beside the
// dialog, waits for the answer. A document created opens in its editor as
// after any pick; a refused one is told, then the picker goes as asked.
#include "components/data_list/zavo_data_list.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_view.h"
#include "pages/supplier/supplier_list_modal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <ostream>

namespace zavo::testing {
namespace new_document_pick_way_out {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// One of the twin pickers: how it opens, how its first partner is picked
// once its list is read (that partner's id), and the partner of the
// document its editor shows (0 while none is shown).
struct PartnerPicker
{
    const char *name;
    const char *creation;
    std::function<void(QWidget *)> open;
    std::function<qint64(ModalLayer *)> pickFirst;
    std::function<qint64(QWidget *)> editorPartner;
};

template<class View, class Partner>
qint64 pickFirstOf(ModalLayer *layer,
                   auto(View::*list)() const,
                   void (View::*press)(const Partner &))
{
    View *view = nullptr;
    const bool read = waitUntil(
        [&] {
            view = layer->findChild<View *>();
            return view && (view->*list)()->dataList()
                   && !(view->*list)()->dataList()->items().isEmpty();
        },
        10s);
    if (!read)
        return 0;
    const Partner first = (view->*list)()->dataList()->items().first().item;
    (view->*press)(first);
    return first.id;
}

const PartnerPicker kPickers[] = {
    {"sale",
     "/Sale/New",
     [](QWidget *page) { SaleFunctionHelper::newOrder(page, OrderStatusEnum::ordered); },
     [](ModalLayer *layer) {
         return pickFirstOf(layer, &SaleNewView::customerList, &SaleNewView::onCustomerPressed);
     },
     [](QWidget *window) -> qint64 {
         auto *page = window->findChild<SaleDetailPage *>();
         if (!page || !page->isVisible() || page->isLoading() || !page->provider().object())
             return 0;
         return page->provider().object()->customerId;
     }},
    {"arrival",
     "/Arrival/New",
     [](QWidget *page) { ArrivalFunctionHelper::newOrder(page, OrderStatusEnum::confirmed); },
     [](ModalLayer *layer) {
         return pickFirstOf(layer,
                            &ArrivalNewView::supplierList,
                            &ArrivalNewView::onSupplierPressed);
     },
     [](QWidget *window) -> qint64 {
         auto *page = window->findChild<ArrivalDetailPage *>();
         if (!page || !page->isVisible() || page->isLoading() || !page->notifier().object())
             return 0;
         return page->notifier().object()->supplierId;
     }},
};

enum class Leaving { escape, clickBeside };

struct PickWayOut
{
    const PartnerPicker *picker;
    Leaving leaving;
    SaveAnswer answer;
};

void PrintTo(const PickWayOut &param, std::ostream *out)
{
    *out << param.picker->name
         << (param.leaving == Leaving::escape ? ", Escape, " : ", click beside, ")
         << param.answer.what;
}

std::vector<PickWayOut> cases()
{
    std::vector<PickWayOut> all;
    for (const PartnerPicker &picker : kPickers)
        for (const Leaving leaving : {Leaving::escape, Leaving::clickBeside})
            for (const SaveAnswer &answer : kSaveAnswers)
                all.push_back({&picker, leaving, answer});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<PickWayOut> &info)
{
    return std::string(info.param.picker->name)
           + (info.param.leaving == Leaving::escape ? "_Escape_" : "_clickBeside_")
           + info.param.answer.what;
}

class NewDocumentPickWayOut
    : public LateSaveWalk<HostedAppTest>
    , public ::testing::WithParamInterface<PickWayOut>
{
protected:
    void SetUp() override
    {
        LateSaveWalk::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    void leave(ModalLayer *layer) const
    {
        if (GetParam().leaving == Leaving::clickBeside) {
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : layer, Qt::Key_Escape);
    }
};

TEST_P(NewDocumentPickWayOut, TheDocumentOnItsWayIsOpenedOrItsRefusalTold)
{
    const PartnerPicker &picker = *GetParam().picker;
    const bool refused = GetParam().answer.refused;
    picker.open(router()->currentPage());
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    const QPointer<ModalLayer> layer(topDialog());
    answerLate(QString::fromLatin1(picker.creation), refused);
    const qint64 partner = picker.pickFirst(layer);
    ASSERT_NE(partner, 0) << "the partner list was not read";
    leave(layer);
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(layer && !layer->isClosed())
        << "the picker went with its document still on its way";
    EXPECT_FALSE(quitQuestionOnTop());
    if (refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_TRUE(waitUntil([&] { return !layer || layer->isClosed(); }, 10s))
            << "the picker stayed after the refusal it was left behind";
        EXPECT_EQ(picker.editorPartner(window.get()), 0);
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return picker.editorPartner(window.get()) == partner; }, 10s))
        << "the document created is not opened";
    EXPECT_TRUE(!layer || layer->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Pickers, NewDocumentPickWayOut, ::testing::ValuesIn(cases()), caseName);

} // namespace new_document_pick_way_out
} // namespace zavo::testing
