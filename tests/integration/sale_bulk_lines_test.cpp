// Batches over selected lines of a sales document against the local server:
// confirming twenty ordered lines keeps each line's free flag, net-weight
// pricing and stored weight; a line the server refuses is listed at the end
// and does not stop the others.
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "integration_fixture.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "sale_document_context.h"
#include "services/sale/sale_service.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;

// Both the document made in SetUp and the target of the move test are for this customer, so the
// move changes the document and not the customer.
constexpr qint64 kBulkCustomer = 3;

// A test starts with an empty window and one new ordered document on the server. addLine and lines
// both go through headerId, so a test that sets headerId to another document redirects both
// helpers at once.
class SaleBulkLinesTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        // A skip or a fatal failure inside the base SetUp leaves just that function, so it has to
        // be asked about here before a window is built or the server is called.
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The window owns this layout; the action bar test later puts its product view into it
        // through window->layout().
        new QVBoxLayout(window.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = kBulkCustomer;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
        const auto created = awaited(SaleService::createSale(body));
        // A fatal failure in SetUp keeps the test body from running, so a body can count on
        // headerId naming a real document.
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        headerId = created.response->id;
    }

    void TearDown() override
    {
        // The window and its child widgets go first and pending events are handled, then the base
        // fixture is taken down. After an early return from SetUp the pointer is null and reset
        // does nothing.
        window.reset();
        QApplication::processEvents();
        SignedInServerTest::TearDown();
    }

    // Adds one line to the document of headerId and returns the server's answer. Units follow from
    // the boxes, two to a box: 3 boxes are sent with 6 units. The status is "N" unless the caller
    // passes another, such as "C" for a line that is born confirmed.
    SaleDetail addLine(qint64 productId, double box, double weight, double tare, double price,
                       bool isFree = false, bool netWeightPrice = false, const char *status = "N")
    {
        NewSaleDetail body;
        body.headerId = headerId;
        body.productId = productId;
        body.status = QString::fromLatin1(status);
        body.box = box;
        body.unit = box * 2;
        body.weight = weight;
        body.tare = tare;
        body.priceEntry = price;
        body.isFree = isFree;
        body.isNetWeightPrice = netWeightPrice;
        const auto answer = awaited(SaleService::createSaleDetail(body));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        // A refused creation marks the test as failed but lets it run on with a default line; the
        // size checks on lines() then stop it where the number of lines matters.
        return answer.response.value_or(SaleDetail{});
    }

    // Asks the server anew at each call, so the result shows what a batch has really stored. The
    // lines come by ascending position, which is what lets the tests name a line by its index.
    QList<SaleDetail> lines() const
    {
        SaleDetailFilter filter;
        filter.page = 1;
        // The tests count on getting the whole document in one page with this value: the first one
        // expects 20 lines back from a single call.
        filter.take = -1;
        filter.headerId = headerId;
        filter.sortBy = {{QStringLiteral("position"), QStringLiteral("ASC")}};
        const auto answer = awaited(SaleService::getSaleDetails(filter));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        // A failed read returns an empty list, which would look like a document without lines; the
        // expectation above has already failed the test by then.
        return answer.response ? answer.response->dataList : QList<SaleDetail>();
    }

    // Looked up at each use, because the layer appears and goes while a batch runs. It can be
    // null, so the waits test it before they search inside it.
    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }

    std::unique_ptr<QWidget> window;
    qint64 headerId = 0;
};

TEST_F(SaleBulkLinesTest, ConfirmingTwentyLinesKeepsFlagsAndNetWeightsAndListsTheRefusedOne)
{
    // Three lines written out by hand and 17 from the loop (i from 3 to 19) make the 20. For i = 3
    // the loop sends product 1, 4 boxes, weight 5.5 and price 6.5; for i = 19 it sends product 2,
    // 4 boxes, weight 21.5 and price 22.5.
    const qint64 products[] = {1, 2, 33};
    addLine(1, 2, 11.5, 0, 0, true);           // free
    addLine(1, 3, 14.25, 0, 14.9, false, true); // priced on the net weight
    addLine(1, 2, 10, 2, 14.9);                // tare mode: 10 net for 12 gross
    for (int i = 3; i < 20; ++i)
        addLine(products[i % 3], 1 + i % 4, 2.5 + i, 0, 3.5 + i);
    // This snapshot serves twice: it is the input of the batch and the reference the confirmed
    // lines are compared with afterwards.
    const QList<SaleDetail> ordered = lines();
    ASSERT_EQ(ordered.size(), 20);

    // The server no longer knows this one when the batch reaches it.
    const SaleDetail refused = ordered.at(9);
    // The line is deleted on the server but stays in the snapshot, so the batch still tries it.
    // Index 9 lies behind the three special lines, which therefore keep indexes 0 to 2 after the
    // deletion.
    ASSERT_TRUE(awaited(SaleService::deleteSaleDetail(refused.id)).response.value_or(false));

    // The future is not waited for yet: the error list has to be seen and its button pressed
    // first, and the result is read after that.
    QFuture<bool> result = SaleFunctionHelper::confirmDetails(window.get(), ordered);
    ASSERT_TRUE(zavo::test::waitUntil(
        [&] { return top() && top()->findChild<QWidget *>("zavoLineErrorList"); }, 30s));
    QStringList texts;
    for (QLabel *label : top()->findChild<QWidget *>("zavoLineErrorList")->findChildren<QLabel *>())
        texts << label->text();
    // A refused line takes two labels, one with its id and product code and one, indented by a
    // tab, with the reason. Four labels would mean that a second line had been refused as well.
    ASSERT_EQ(texts.size(), 2) << "one block for the one refused line";
    EXPECT_TRUE(texts.at(0).startsWith(QString::number(refused.id) + " - " + refused.productCode))
        << texts.at(0).toStdString();
    EXPECT_TRUE(texts.at(1).startsWith('\t'));
    QTest::mouseClick(top()->findChild<QPushButton *>("zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(zavo::test::waitFor(result, 10s));
    // One refused line is enough to make the whole batch answer false, although the other 19 were
    // confirmed.
    EXPECT_FALSE(result.result());

    const QList<SaleDetail> confirmed = lines();
    ASSERT_EQ(confirmed.size(), 19);
    for (const SaleDetail &line : confirmed) {
        // Lines are paired by id, since the indexes no longer agree past the deleted line: index 9
        // of the confirmed list is index 10 of the snapshot.
        const auto before = std::find_if(ordered.begin(), ordered.end(), [&](const SaleDetail &o) {
            return o.id == line.id;
        });
        // Has to be fatal, because the iterator is dereferenced in the next step.
        ASSERT_NE(before, ordered.end());
        ASSERT_TRUE(before->orderDetail);
        // The expected values come from the order part of the line as it was before the batch, not
        // from the confirmed line itself.
        const SaleOrderDetail &layer = *before->orderDetail;
        SCOPED_TRACE("line " + std::to_string(line.id));
        EXPECT_EQ(line.status, "C");
        EXPECT_EQ(line.isFree, layer.isFree);
        EXPECT_EQ(line.isNetWeightPrice, layer.isNetWeightPrice);
        // The two fallbacks differ on purpose: a confirmed line without a weight gives -1 and
        // fails even where the order had none, while a missing weight on the order is matched by a
        // stored 0. Tare and boxes are compared in the same way.
        EXPECT_DOUBLE_EQ(line.weight.value_or(-1), layer.weight.value_or(0));
        EXPECT_DOUBLE_EQ(line.tare.value_or(-1), layer.tare.value_or(0));
        EXPECT_DOUBLE_EQ(line.box.value_or(-1), layer.box.value_or(0));
    }
    EXPECT_TRUE(confirmed.at(0).isFree);
    EXPECT_TRUE(confirmed.at(1).isNetWeightPrice);
    // The line was sent with weight 10 and tare 2. Taking the tare off once more while confirming
    // would give 8.
    EXPECT_DOUBLE_EQ(confirmed.at(2).weight.value_or(0), 10.0) << "the net weight is not reduced again";
    EXPECT_DOUBLE_EQ(confirmed.at(2).tare.value_or(0), 2.0);
}

TEST_F(SaleBulkLinesTest, DeconfirmDeleteAndMoveGoLineByLine)
{
    addLine(1, 2, 11, 0, 14.9);
    addLine(2, 1, 3, 0, 2.9);
    addLine(33, 1, 18.4, 0, 8.5);
    QFuture<bool> confirmedAll = SaleFunctionHelper::confirmDetails(window.get(), lines());
    ASSERT_TRUE(zavo::test::waitFor(confirmedAll, 30s));
    ASSERT_TRUE(confirmedAll.result());

    // The lines are read again before each batch, so it gets them in their present state and not
    // as they were before they were confirmed.
    QFuture<bool> reset = SaleFunctionHelper::resetDetails(window.get(), lines().mid(0, 1));
    ASSERT_TRUE(zavo::test::waitFor(reset, 30s));
    EXPECT_TRUE(reset.result());
    EXPECT_EQ(lines().at(0).status, "N");

    SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    body.customerId = kBulkCustomer;
    const auto other = awaited(SaleService::createSale(body));
    ASSERT_TRUE(other.response);
    // Takes the second of the three lines to the other document, which leaves two under headerId.
    QFuture<bool> moved = SaleFunctionHelper::moveDetails(window.get(), lines().mid(1, 1),
                                                          other.response->id);
    ASSERT_TRUE(zavo::test::waitFor(moved, 30s));
    EXPECT_TRUE(moved.result());
    EXPECT_EQ(lines().size(), 2);

    // The two lines left differ in state, the first set back to "N" and the other still confirmed,
    // so deletion is tried on both kinds in one batch.
    QFuture<bool> deleted = SaleFunctionHelper::deleteDetails(window.get(), lines());
    ASSERT_TRUE(zavo::test::waitFor(deleted, 30s));
    EXPECT_TRUE(deleted.result());
    EXPECT_TRUE(lines().isEmpty());
}

// A deletion the server answers with a plain false, without an error, left
// the line where it was: the batch lists it with words of its own and does
// not end as if every line went.
TEST_F(SaleBulkLinesTest, ALineDeletionAnsweredFalseIsListedAsNotDone)
{
    addLine(1, 2, 11, 0, 14.9);
    addLine(2, 1, 3, 0, 2.9);
    const QList<SaleDetail> before = lines();
    ASSERT_EQ(before.size(), 2);
    // One answer is replaced, the first deletion's: status 200 with a response of false. The
    // second deletion reaches the server as usual. The inner quotes are escaped because the body
    // is itself a string within the JSON.
    admin("/_Test/Fault",
          R"({"path": "/Sale/Detail/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");

    QFuture<bool> deleted = SaleFunctionHelper::deleteDetails(window.get(), before);
    const auto errorList = [this] { return top() ? top()->findChild<QWidget *>("zavoLineErrorList") : nullptr; };
    // Also ends when the batch finishes without showing a list, so that mistake fails at the next
    // check at once instead of after 30 seconds.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return deleted.isFinished() || errorList(); }, 30s));
    ASSERT_NE(errorList(), nullptr) << "the line not deleted is listed";
    QStringList texts;
    for (QLabel *label : errorList()->findChildren<QLabel *>())
        texts << label->text();
    ASSERT_EQ(texts.size(), 2) << "one block for the one line left";
    EXPECT_TRUE(texts.at(0).startsWith(QString::number(before.at(0).id) + " - "))
        << texts.at(0).toStdString();
    EXPECT_GT(texts.at(1).trimmed().size(), 10) << "the line says why: " << texts.at(1).toStdString();
    QTest::mouseClick(top()->findChild<QPushButton *>("zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(zavo::test::waitFor(deleted, 10s));
    EXPECT_FALSE(deleted.result());
    const QList<SaleDetail> left = lines();
    ASSERT_EQ(left.size(), 1);
    // The first line is still there and the second is gone, so the batch went on after the false
    // answer.
    EXPECT_EQ(left.at(0).id, before.at(0).id);
}

TEST_F(SaleBulkLinesTest, TheActionBarCountsTheTickedLinesThatCanBeDeconfirmed)
{
    SaleDetailChangeNotifier notifier;
    openSaleDocumentOf(notifier, kBistro);
    // From here addLine and lines work on the document the notifier holds, the same one the view
    // shows; the one made in SetUp is left unused.
    headerId = notifier.headerId();
    addLine(1, 2, 11, 0, 14.9);
    addLine(2, 1, 3, 0, 2.9, false, false, "C"); // created confirmed: undoing would delete it
    addLine(33, 1, 18.4, 0, 8.5);
    // Confirming the first line through the batch gives three kinds of line: ordered then
    // confirmed, created confirmed, and still ordered.
    QFuture<bool> first = SaleFunctionHelper::confirmDetails(window.get(), lines().mid(0, 1));
    ASSERT_TRUE(zavo::test::waitFor(first, 30s));

    SaleDocumentCallbacks callbacks;
    int reloads = 0;
    // Counts the reloads and returns a finished future, so whoever waits for the reload can go on
    // immediately.
    callbacks.reload = [&] {
        ++reloads;
        return QtFuture::makeReadyFuture();
    };
    auto *view = new SaleProductView(notifier, callbacks, window.get());
    window->layout()->addWidget(view);
    ASSERT_TRUE(zavo::test::waitUntil(
        [&] { return view->list()->isInitialized() && !view->list()->isLoading(); }, 10s));
    view->toggleSelectionMode();
    // Switching to selection mode can load the list again, so the rows are ticked after that load
    // has ended.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !view->list()->isLoading(); }, 10s));
    ASSERT_EQ(view->listController().getPageItems().value_or(QList<SaleDetail>()).size(), 3);
    for (int row = 0; row < 3; ++row)
        view->list()->toggleSelection(row, true);
    EXPECT_EQ(view->actionBar()->state().selectedCount, 3);
    EXPECT_EQ(view->actionBar()->state().deconfirmableCount, 1)
        << "neither the line created confirmed nor the ordered one";
    EXPECT_EQ(view->multiLineActions()->deconfirmableCount(), 1);

    // The three lines are still ticked, yet just the first may change. One reload is expected for
    // the whole batch, not one for a line.
    QFuture<void> undone = view->multiLineActions()->deconfirm(view);
    ASSERT_TRUE(zavo::test::waitFor(undone, 30s));
    const QList<SaleDetail> after = lines();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0).status, "N");
    EXPECT_EQ(after.at(1).status, "C") << "left alone";
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(view->actionBar()->state().selectedCount, 0) << "the selection is cleared";
}

} // namespace
} // namespace zavo::testing
