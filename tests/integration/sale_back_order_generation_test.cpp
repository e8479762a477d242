// The back-order generation page against the local server, as a user works
// it: orders delivered short for two customers, the page opened from its
// route, one card per customer ticked by its box and by Space, a line
// unticked, cards closed and opened by mouse and keys, narrowed by search and
// delivery dates, generated; then a run that would generate again, and lines
// abandoned. Each undelivered line gets exactly one back-order line.
//
// With ZAVO_SCREENSHOT_DIR set, the page, the back-order dialog and the
// failure report are saved in both themes.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/sale/sale_detail_bodies.h"
#include "pages/sale/remainder_generation/remainder_generation_failures_view.h"
#include "pages/sale/remainder_generation/remainder_group_model.h"
#include "pages/sale/remainder_generation/remainder_group_view.h"
#include "pages/sale/sale_detail_view/remainder/sale_remainder_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_remainder_generation_page.h"
#include "sale_document_context.h"
#include "services/sale/sale_remainder_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace back_order_generation {

using zavo::test::waitUntil;
using namespace std::chrono_literals;
using Model = RemainderGroupModel;

// Customers without back-orders in the demo folder, one test each but the
// first, which takes two.
constexpr qint64 kHotel = 8;       // C0008
constexpr qint64 kSuperette = 9;   // C0009
constexpr qint64 kCaterer = 10;    // C0010
constexpr qint64 kRestaurant = 12; // C0012
constexpr qint64 kCanteen = 13;    // C0013

class SaleBackOrderGeneration : public SignedInShellTest
{
protected:
    // The demo's day: the back-orders below fall due yesterday, today and
    // tomorrow, whatever day the suite runs.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }, 10s); }
    bool waitNoDialog() { return waitUntil([this] { return topDialog() == nullptr; }, 20s); }
    // The report of a run's failures, once it shows; null when it does not.
    RemainderGenerationFailuresView *waitReport()
    {
        RemainderGenerationFailuresView *report = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                report = topDialog() ? topDialog()->findChild<RemainderGenerationFailuresView *>()
                                     : nullptr;
                return report != nullptr;
            },
            15s))
            << "not so within 15 s";
        return report;
    }
    void confirmDialog()
    {
        ASSERT_TRUE(waitDialog());
        auto *yes = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(yes, nullptr);
        click(yes);
    }

    // An order for `customer` delivered on `day` of December 2026, of
    // `count` lines of boxes, each delivered one box short, the missing box
    // kept on back-order.
    static QList<qint64> partlyDeliveredOrder(qint64 customer, int day, int count)
    {
        SaleHeaderCreate create = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        create.customerId = customer;
        create.desiredDeliveryDate = ZavoDateTime::local(2026, 12, day);
        const qint64 order = answerOf(awaited(SaleService::createSale(create))).id;
        QList<qint64> ids;
        for (int i = 0; i < count; ++i) {
            NewSaleDetail body;
            body.headerId = order;
            body.productId = i % 2 ? 2 : 1;
            body.status = QStringLiteral("N");
            body.box = 2 + i;
            body.unit = 2 + i;
            body.weight = 5;
            body.priceEntry = 10;
            const SaleDetail line = answerOf(awaited(SaleService::createSaleDetail(body)));
            UpdateSaleDetail update = UpdateSaleDetail::fromDetail(line, QStringLiteral("C"),
                                                                   QStringLiteral("UNIT"));
            update.box = 1 + i;
            SaleRemainder remainder;
            remainder.action = QStringLiteral("CREATE");
            remainder.detailId = line.id;
            remainder.remainderTypeId = 1;
            remainder.motif = QStringLiteral("Rupture de stock");
            remainder.box = 1;
            remainder.unit = 1;
            remainder.weight = 2.5;
            remainder.isTotal = false;
            update.remainder = remainder;
            answerOf(awaited(SaleService::updateSaleDetail(update)));
            ids.append(line.id);
        }
        return ids;
    }

    SaleRemainderGenerationPage *openPage()
    {
        router()->push(QStringLiteral("/sale/remainder-generation"));
        SaleRemainderGenerationPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleRemainderGenerationPage *>();
                return page && page->isVisible() && !page->isLoading()
                       && !page->customers().isEmpty();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // The page with the canteen's waiting lines ticked, among them the line of
    // an order delivered but for it; none when it does not show so.
    SaleRemainderGenerationPage *canteenLinesTicked(QList<qint64> &ticked)
    {
        const QList<qint64> made = partlyDeliveredOrder(kCanteen, 21, 1);
        SaleRemainderGenerationPage *page = HasFatalFailure() ? nullptr : openPage();
        if (!page)
            return nullptr;
        typeInto(page->searchField(), QStringLiteral("c0013"));
        clickAt(page->groups(), page->groups()->groupCheckboxRect(0).center());
        ticked = page->selectedIds();
        EXPECT_TRUE(ticked.contains(made.value(0)));
        return ticked.contains(made.value(0)) ? page : nullptr;
    }

    static bool waitLoaded(SaleRemainderGenerationPage *page)
    {
        return waitUntil([page] { return !page->isLoading(); }, 10s);
    }

    // The card of `customer` on the page, -1 when none shows.
    static int cardOf(SaleRemainderGenerationPage *page, qint64 customer)
    {
        const Model *model = page->groups()->groupModel();
        for (int g = 0; g < model->groupCount(); ++g)
            if (model->group(g).customer.customerId == customer)
                return g;
        return -1;
    }
    static Qt::CheckState boxOf(SaleRemainderGenerationPage *page, int card)
    {
        const Model *model = page->groups()->groupModel();
        return Qt::CheckState(model->data(model->groupIndex(card), Qt::CheckStateRole).toInt());
    }
    static void clickAt(RemainderGroupView *view, const QPoint &point)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    }
    // A line clicked on its product, away from its order reference.
    static void clickLine(RemainderGroupView *view, int card, int line)
    {
        const QModelIndex cell = view->groupModel()->lineIndex(card, line, Model::productColumn);
        ASSERT_TRUE(view->visualRect(cell).isValid());
        clickAt(view, view->visualRect(cell).center());
    }
    static void key(RemainderGroupView *view, Qt::Key key) { QTest::keyClick(view, key); }
    static QModelIndex current(RemainderGroupView *view)
    {
        return view->currentIndex().siblingAtColumn(0);
    }

    static QList<SaleDetail> backOrderLinesFor(qint64 lineId)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.parentId = lineId;
        return answerOf(awaited(SaleService::getSaleDetails(filter))).dataList;
    }
    static int backOrderLinesOf(qint64 lineId) { return int(backOrderLinesFor(lineId).size()); }

    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("%1_light.png").arg(name));
        click(window->findChild<TopBarWidget *>()->themeToggler());
        screenshot(QStringLiteral("%1_dark.png").arg(name), 800);
        click(window->findChild<TopBarWidget *>()->themeToggler());
    }
};

TEST_F(SaleBackOrderGeneration, ACustomersBoxTicksItsLinesAndTwoCustomersAreGeneratedAtOnce)
{
    const QList<qint64> superette = partlyDeliveredOrder(kSuperette, 21, 3);
    // Two statements: the operands of + are evaluated in either order, and the
    // cards list the orders as they were created.
    QList<qint64> hotel = partlyDeliveredOrder(kHotel, 22, 2);
    hotel += partlyDeliveredOrder(kHotel, 23, 1);
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    RemainderGroupView *view = page->groups();
    const Model *model = view->groupModel();
    const int s = cardOf(page, kSuperette), h = cardOf(page, kHotel);
    ASSERT_GE(s, 0);
    ASSERT_GE(h, 0);
    // One card per customer, its lines' count on its chip, every card open.
    EXPECT_EQ(page->customersCount()->text(), QString::number(model->groupCount()));
    EXPECT_EQ(model->data(model->groupIndex(s), Qt::AccessibleDescriptionRole).toString(),
              "3 line(s)");
    EXPECT_EQ(model->data(model->groupIndex(h), Qt::AccessibleDescriptionRole).toString(),
              "3 line(s)");
    EXPECT_EQ(model->group(h).customer.orders.size(), 2);
    EXPECT_TRUE(view->isGroupExpanded(s));
    EXPECT_TRUE(view->isGroupExpanded(h));
    EXPECT_EQ(model->data(model->lineIndex(h, 2, Model::productColumn)).toString(), "SAUM01");

    // One click on the customer's box ticks all its lines.
    clickAt(view, view->groupCheckboxRect(s).center());
    EXPECT_EQ(page->selectedIds(), superette);
    EXPECT_EQ(page->selectionCount()->text(), "3");
    EXPECT_EQ(boxOf(page, s), Qt::Checked);
    EXPECT_EQ(page->generateButton()->text(), "Generate remainders (3)");
    // One line unticked: the box is partly ticked.
    clickLine(view, s, 1);
    EXPECT_EQ(page->selectedIds(), (QList<qint64>{superette[0], superette[2]}));
    EXPECT_EQ(boxOf(page, s), Qt::PartiallyChecked);
    EXPECT_EQ(page->selectionCount()->text(), "2");
    // A click on the order reference opens the order, it ticks nothing:
    // tried further down.

    // A click on the header closes the card and opens it again.
    const QPoint header = view->groupHeaderRect(h).center();
    clickAt(view, header);
    EXPECT_FALSE(view->isGroupExpanded(h));
    EXPECT_TRUE(view->visualRect(model->lineIndex(h, 0)).isEmpty()) << "its lines are hidden";
    clickAt(view, header);
    EXPECT_TRUE(view->isGroupExpanded(h));
    EXPECT_EQ(page->selectionCount()->text(), "2") << "opening a card ticks nothing";

    // By keys: the header holds the focus, Left and Right (and Enter) close
    // and open it, Space ticks the customer, Down and Tab reach its lines.
    ASSERT_TRUE(view->hasFocus()) << focusName();
    ASSERT_EQ(current(view), model->groupIndex(h));
    key(view, Qt::Key_Left);
    EXPECT_FALSE(view->isGroupExpanded(h));
    key(view, Qt::Key_Right);
    EXPECT_TRUE(view->isGroupExpanded(h));
    key(view, Qt::Key_Return);
    EXPECT_FALSE(view->isGroupExpanded(h));
    key(view, Qt::Key_Return);
    EXPECT_TRUE(view->isGroupExpanded(h));
    key(view, Qt::Key_Space);
    EXPECT_EQ(boxOf(page, h), Qt::Checked);
    EXPECT_EQ(page->selectionCount()->text(), "5");
    key(view, Qt::Key_Down);
    EXPECT_EQ(current(view), model->lineIndex(h, 0)) << "the headings are passed over";
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(current(view), model->lineIndex(h, 1));
    ASSERT_TRUE(view->hasFocus()) << focusName();
    key(view, Qt::Key_Space);
    EXPECT_EQ(boxOf(page, h), Qt::PartiallyChecked);
    key(view, Qt::Key_Space);
    EXPECT_EQ(boxOf(page, h), Qt::Checked);
    QTest::keyClick(view, Qt::Key_Backtab);
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_EQ(current(view), model->groupIndex(h)) << "Shift+Tab retraces Tab";
    key(view, Qt::Key_Left);
    EXPECT_FALSE(view->isGroupExpanded(h));
    key(view, Qt::Key_Right);

    // The search narrows the cards; the hidden ticks stay counted.
    typeInto(page->searchField(), QStringLiteral("c0008"));
    ASSERT_EQ(model->groupCount(), 1);
    EXPECT_EQ(page->linesCount()->text(), "3");
    EXPECT_EQ(page->selectionCount()->text(), "5");
    EXPECT_TRUE(view->isGroupExpanded(0));
    page->searchField()->lineEdit()->selectAll();
    QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Backspace);
    ASSERT_EQ(cardOf(page, kHotel), h);
    view->setFocus();
    bothThemes(QStringLiteral("sale_back_order_generation"));

    // The five ticked lines of both customers in one run.
    EXPECT_EQ(page->generateButton()->text(), "Generate remainders (5)");
    click(page->generateButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return cardOf(page, kHotel) < 0 && !page->isLoading(); }, 15s));
    EXPECT_TRUE(page->selectedIds().isEmpty()) << "a reload drops the ticks";
    for (qint64 line : hotel)
        EXPECT_EQ(backOrderLinesOf(line), 1) << line;
    const SaleDetail made = backOrderLinesFor(hotel[1]).value(0);
    EXPECT_EQ(made.box, 1.0) << "the missing box";
    EXPECT_EQ(made.status, "N");
    EXPECT_EQ(backOrderLinesOf(superette[0]), 1);
    EXPECT_EQ(backOrderLinesOf(superette[1]), 0) << "the unticked line stays planned";
    EXPECT_EQ(backOrderLinesOf(superette[2]), 1);
    const int left = cardOf(page, kSuperette);
    ASSERT_GE(left, 0);
    EXPECT_EQ(model->group(left).lines.size(), 1);
    EXPECT_EQ(boxOf(page, left), Qt::Unchecked);
}

// The delivery dates ask the server again; an order reference opens the
// order; a run meeting lines generated meanwhile reports them; a line is
// never generated twice.
TEST_F(SaleBackOrderGeneration, DatesAnOrderReferenceAndARunThatWouldGenerateTwice)
{
    const QList<qint64> lines = partlyDeliveredOrder(kCaterer, 16, 4);
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    RemainderGroupView *view = page->groups();
    typeInto(page->searchField(), QStringLiteral("c0010"));
    ASSERT_EQ(page->linesCount()->text(), "4");

    // A delivery date range before the back-orders are due leaves nothing;
    // widened again, the lines are back.
    ZavoLineEdit *to = page->toField()->lineEdit();
    to->setFocus();
    QTest::keyClicks(to, QStringLiteral("01/12/2026"));
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 10s));
    ASSERT_TRUE(page->filter().deliveryDateTo.has_value());
    EXPECT_EQ(page->linesCount()->text(), "0");
    EXPECT_EQ(page->emptyText()->text(), "No remainders to generate.");
    EXPECT_FALSE(page->selectAllButton()->isEnabled());
    to->setFocus();
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("31/12/2026"));
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->linesCount()->text() == "4"; }, 10s));
    ASSERT_TRUE(waitLoaded(page));

    // An order reference opens the order in the editor, where the line's
    // back-order dialog is, and ticks nothing; back on the page, the list is
    // read again.
    {
        int loads = 0;
        QObject::connect(page, &SaleRemainderGenerationPage::dataLoaded, page, [&] { ++loads; });
        clickAt(view, view->referenceRect(0, 0).center());
        EXPECT_TRUE(page->selectedIds().isEmpty());
        SaleDetailPage *editor = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                editor = window->findChild<SaleDetailPage *>();
                return editor && editor->isVisible() && !editor->isLoading();
            },
            10s));
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return loads == 1 && page->isVisible(); }, 10s));
        ASSERT_TRUE(waitLoaded(page));
        EXPECT_EQ(page->linesCount()->text(), "4");

        SaleRemainderViewInputs inputs;
        inputs.line = answerOf(awaited(SaleService::getSaleDetail(lines[1])));
        inputs.deliveryDate = ZavoDateTime::local(2026, 12, 16);
        // Opened in each theme, as a user who works in that theme sees it.
        for (const char *theme : {"light", "dark"}) {
            SaleRemainderView::show(page, QStringLiteral("Manage remainder"), inputs);
            QPointer<SaleRemainderView> dialog;
            ASSERT_TRUE(waitUntil(
                [&] {
                    dialog = topDialog() ? topDialog()->findChild<SaleRemainderView *>() : nullptr;
                    return dialog && !dialog->isLoading();
                },
                10s));
            EXPECT_TRUE(dialog->typeList()->isEnabled()) << "a planned back-order can change";
            // Closed once it has finished opening.
            QTest::qWait(400);
            screenshot(QStringLiteral("sale_back_order_dialog_%1.png").arg(theme), 600);
            ASSERT_FALSE(dialog.isNull());
            DialogHelper::close(dialog);
            ASSERT_TRUE(waitNoDialog());
            ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
            click(window->findChild<TopBarWidget *>()->themeToggler());
        }
    }

    // All at once; another workstation generates one of them meanwhile: the
    // run reports it and the list is read again once the report is closed.
    click(page->selectAllButton());
    ASSERT_EQ(page->selectedIds(), lines);
    EXPECT_TRUE(page->selectAllButton()->property("allTicked").toBool());
    ASSERT_TRUE(awaited(SaleRemainderService::generateRemainders({lines[1]})).response);
    click(page->generateButton());
    confirmDialog();
    QPointer<RemainderGenerationFailuresView> report = waitReport();
    ASSERT_FALSE(report.isNull());
    auto *count = report->findChild<QLabel *>("remainderGenerationFailureCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1 line(s) could not be generated:");
    const auto rows = report->findChildren<QLabel *>("remainderGenerationFailure");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0]->text().contains("SAUM02")) << rows[0]->text().toStdString();
    screenshot(QStringLiteral("sale_back_order_generation_result_light.png"), 600);
    EXPECT_EQ(page->linesCount()->text(), "4") << "read again once the report is closed";
    DialogHelper::close(report);
    ASSERT_TRUE(waitNoDialog());
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 15s));
    for (qint64 line : lines)
        EXPECT_EQ(backOrderLinesOf(line), 1) << line;
    const auto again = awaited(SaleRemainderService::generateRemainders(lines));
    ASSERT_TRUE(again.response);
    ASSERT_EQ(again.response->size(), lines.size());
    for (const RemainderGenerationResult &result : *again.response)
        EXPECT_FALSE(result.success) << result.detailId;
    for (qint64 line : lines)
        EXPECT_EQ(backOrderLinesOf(line), 1) << "never twice: " << line;
}

// Abandoned lines leave the planned list for the cancelled one, where their
// customer has no box and they cannot be ticked, and are never generated.
TEST_F(SaleBackOrderGeneration, AbandonedLinesShowAmongTheCancelledAndCannotBeTicked)
{
    const QList<qint64> lines = partlyDeliveredOrder(kRestaurant, 22, 2);
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    RemainderGroupView *view = page->groups();
    typeInto(page->searchField(), QStringLiteral("c0012"));
    ASSERT_EQ(page->linesCount()->text(), "2");
    EXPECT_FALSE(page->abandonButton()->isEnabled());

    // Declining the question sends nothing.
    clickAt(view, view->groupCheckboxRect(0).center());
    ASSERT_EQ(page->selectedIds(), lines);
    click(page->abandonButton());
    ASSERT_TRUE(waitDialog());
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(page->selectedIds(), lines) << "the ticks stay";

    click(page->abandonButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 10s));
    EXPECT_TRUE(page->selectedIds().isEmpty());

    click(page->cancelledSwitch());
    ASSERT_TRUE(waitUntil([&] { return page->filter().showCancelled && !page->isLoading(); }));
    EXPECT_EQ(page->cancelledSwitch()->text(), "View planned");
    const Model *model = view->groupModel();
    ASSERT_EQ(model->groupCount(), 1);
    EXPECT_FALSE(model->group(0).hasCheckbox);
    EXPECT_FALSE(model->data(model->groupIndex(0), Qt::CheckStateRole).isValid())
        << "a customer whose lines are all abandoned has no box";
    EXPECT_FALSE(model->data(model->lineIndex(0, 0), Qt::CheckStateRole).isValid());
    view->setFocus();
    key(view, Qt::Key_Space);
    clickLine(view, 0, 0);
    EXPECT_TRUE(page->selectedIds().isEmpty()) << "an abandoned line cannot be ticked";
    EXPECT_FALSE(page->selectAllButton()->isEnabled());
    const auto again = awaited(SaleRemainderService::generateRemainders({lines[0]}));
    ASSERT_TRUE(again.response);
    ASSERT_EQ(again.response->size(), 1);
    EXPECT_FALSE(again.response->first().success);
    EXPECT_EQ(backOrderLinesOf(lines[0]), 0);
}

// Remainders that cannot be read are not a folder without any: the list says
// so instead of "No remainders to generate.", the counts show no 0, and
// "Refresh" reads them again.
TEST_F(SaleBackOrderGeneration, RemaindersThatCannotBeReadAreNotShownAsNone)
{
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    const qsizetype customers = page->customers().size();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Sale/Remainder/GetForGeneration", failure);
        click(page->refreshButton());
        ASSERT_TRUE(waitLoaded(page));
        ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 10s));
        EXPECT_EQ(page->emptyText()->text().toStdString(),
                  "The remainders could not be read: \"Refresh\" reads them again.");
        EXPECT_EQ(page->customersCount()->text().toStdString(), "—");
        EXPECT_EQ(page->linesCount()->text().toStdString(), "—");
        deleteFaults();
        click(page->refreshButton());
        ASSERT_TRUE(
            waitUntil([&] { return !page->isLoading() && page->customers().size() == customers; },
                      10s));
        EXPECT_FALSE(page->emptyText()->isVisible());
        EXPECT_EQ(page->customersCount()->text(), QString::number(customers));
    }
}

// An abandon the server answers without an error but with false abandoned
// nothing: one red notice says so instead of the success notice, the ticks
// stay for another try and the lines are still waiting for generation.
TEST_F(SaleBackOrderGeneration, AnAbandonAnsweredFalseIsToldAndTheLinesStayTicked)
{
    QList<qint64> lines;
    SaleRemainderGenerationPage *page = canteenLinesTicked(lines);
    ASSERT_NE(page, nullptr);
    admin("/_Test/Fault",
          R"({"path": "/Sale/Remainder/Cancel", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    const auto keep = keepToastsUp();
    const QList<ZavoToast *> before = toasts();
    QSignalSpy finished(page, &SaleRemainderGenerationPage::runFinished);
    click(page->abandonButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 10s));
    zavo::test::processEventsFor(300ms);
    ASSERT_EQ(messagesSince(before, 0), 1);
    EXPECT_EQ(toasts().last()->kind(), ToastKind::error) << toasts().last()->title().toStdString();
    EXPECT_EQ(page->selectedIds(), lines) << "the ticks stay";
    EXPECT_TRUE(page->abandonButton()->isEnabled());
    deleteFaults();
    RemainderGenerationFilter filter;
    filter.showCancelled = true;
    const auto cancelled = awaited(SaleRemainderService::getRemaindersForGeneration(filter));
    ASSERT_TRUE(cancelled.response);
    for (const auto &customer : cancelled.response->dataList)
        EXPECT_NE(customer.customerId, kCanteen) << "nothing was abandoned";
}

// A generation answered without its results generated nothing the page can
// show: told, and the lines stay ticked for another run.
TEST_F(SaleBackOrderGeneration, AGenerationAnsweredWithoutItsResultsIsToldAndTheLinesStayTicked)
{
    QList<qint64> lines;
    SaleRemainderGenerationPage *page = canteenLinesTicked(lines);
    ASSERT_NE(page, nullptr);
    answerUnmadeOnce("/Sale/Remainder/Generate", "null");
    const auto keep = keepToastsUp();
    QSignalSpy finished(page, &SaleRemainderGenerationPage::runFinished);
    click(page->generateButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }, 10s));
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(page->selectedIds(), lines) << "the ticks stay";
    EXPECT_TRUE(page->generateButton()->isEnabled());
    EXPECT_EQ(backOrderLinesOf(lines[0]), 0) << "nothing was generated";
}

// A generation answered with the result of only some of the lines sent is no
// success: the lines left without a result are reported as not generated,
// and the list is read again once the report is closed.
TEST_F(SaleBackOrderGeneration, LinesTheGenerationAnswerLeavesOutAreReportedAsNotGenerated)
{
    const QList<qint64> lines = partlyDeliveredOrder(kCanteen, 21, 2);
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    typeInto(page->searchField(), QStringLiteral("c0013"));
    clickAt(page->groups(), page->groups()->groupCheckboxRect(0).center());
    const QList<qint64> ticked = page->selectedIds();
    ASSERT_TRUE(ticked.contains(lines[0]) && ticked.contains(lines[1]));
    const nlohmann::json first{{"detailId", ticked[0]},
                               {"header", "order"},
                               {"productCode", "P"},
                               {"label1", nullptr},
                               {"success", true},
                               {"errorMessage", nullptr}};
    answerOnceWith("/Sale/Remainder/Generate", nlohmann::json::array({first}));
    const auto keep = keepToastsUp();
    click(page->generateButton());
    confirmDialog();
    QPointer<RemainderGenerationFailuresView> report = waitReport();
    ASSERT_FALSE(report.isNull());
    auto *count = report->findChild<QLabel *>("remainderGenerationFailureCount");
    ASSERT_NE(count, nullptr);
    const qsizetype left = ticked.size() - 1;
    EXPECT_EQ(count->text(), QStringLiteral("%1 line(s) could not be generated:").arg(left));
    const auto rows = report->findChildren<QLabel *>("remainderGenerationFailure");
    ASSERT_EQ(rows.size(), left);
    for (const QLabel *row : rows)
        EXPECT_TRUE(row->text().contains("its remainder was not generated"))
            << row->text().toStdString();
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    DialogHelper::close(report);
    ASSERT_TRUE(waitNoDialog());
}

} // namespace back_order_generation
} // namespace zavo::testing
