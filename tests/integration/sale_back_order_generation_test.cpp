// The back-order generation page against the local server, as a user works
// it: an order of twelve lines delivered short, the page opened from its
// route, narrowed by search and delivery dates, lines ticked on both pages of
// the list, generated; then the rest, and a run that would generate again.
// Each undelivered line gets exactly one back-order line.
//
// With ZAVO_SCREENSHOT_DIR set, the page and the failure report are saved in
// both themes.
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/sale/sale_detail_bodies.h"
#include "pages/sale/remainder_generation/remainder_generation_failures_view.h"
#include "pages/sale/sale_detail_view/remainder/sale_remainder_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_remainder_generation_page.h"
#include "sale_document_context.h"
#include "services/sale/sale_remainder_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kCustomer = 9; // C0009, no back-order in the demo folder
constexpr int kLines = 12;      // more than one page of the list

class SaleBackOrderGeneration : public SignedInShellTest
{
protected:
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }, 10s); }
    bool waitNoDialog() { return waitUntil([this] { return topDialog() == nullptr; }, 20s); }
    void confirmDialog()
    {
        ASSERT_TRUE(waitDialog());
        auto *yes = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(yes, nullptr);
        click(yes);
    }

    // An order of `count` lines of boxes, each delivered one box short,
    // the missing box kept on back-order.
    QList<qint64> partlyDeliveredOrder(int count = kLines)
    {
        SaleHeaderCreate create = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        create.customerId = kCustomer;
        create.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 16);
        m_order = answerOf(awaited(SaleService::createSale(create))).id;
        QList<qint64> ids;
        for (int i = 0; i < count; ++i) {
            NewSaleDetail body;
            body.headerId = m_order;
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
        waitUntil(
            [&] {
                page = window->findChild<SaleRemainderGenerationPage *>();
                return page && page->isVisible() && !page->isLoading()
                       && !page->customers().isEmpty();
            },
            10s);
        return page;
    }

    static bool waitLoaded(SaleRemainderGenerationPage *page)
    {
        return waitUntil([page] { return !page->isLoading() && !page->list()->isLoading(); }, 10s);
    }

    // Ticks the `row`th row of the shown page by its check box.
    static void tick(SaleRemainderGenerationPage *page, int row)
    {
        ZavoDataListView *view = page->list()->table();
        const int column = page->list()->model()->columnOf(ZavoDataListModel::ColumnKind::checkbox);
        ASSERT_GE(column, 0);
        const QRect cell = view->visualRect(view->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static int backOrderLinesOf(qint64 lineId)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.parentId = lineId;
        return int(answerOf(awaited(SaleService::getSaleDetails(filter))).dataList.size());
    }

    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("%1_light.png").arg(name));
        click(window->findChild<TopBarWidget *>()->themeToggler());
        screenshot(QStringLiteral("%1_dark.png").arg(name), 800);
        click(window->findChild<TopBarWidget *>()->themeToggler());
    }

    qint64 m_order = 0;
};

TEST_F(SaleBackOrderGeneration, TicksOnTwoPagesGenerateOneBackOrderPerLineAndNeverTwice)
{
    const QList<qint64> lines = partlyDeliveredOrder();
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);

    // The search narrows the loaded list to the customer: twelve lines on two pages.
    typeInto(page->searchField(), QStringLiteral("c0009"));
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->customersCount()->text(), "1");
    EXPECT_EQ(page->linesCount()->text(), QString::number(kLines));
    EXPECT_EQ(page->list()->paginator()->isVisible(), true);
    ASSERT_EQ(page->list()->items().size(), SaleRemainderGenerationPage::kPageSize);

    // A delivery date range before the back-orders are due leaves nothing;
    // widened again, the lines are back.
    ZavoLineEdit *to = page->toField()->lineEdit();
    to->setFocus();
    QTest::keyClicks(to, QStringLiteral("01/12/2026"));
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 10s));
    ASSERT_TRUE(page->filter().deliveryDateTo.has_value());
    EXPECT_EQ(page->linesCount()->text(), "0");
    EXPECT_FALSE(page->selectAllButton()->isEnabled());
    to->setFocus();
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("31/12/2026"));
    QTest::keyClick(to, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->linesCount()->text() == QString::number(kLines); },
                          10s));
    ASSERT_TRUE(waitLoaded(page));

    // Two lines on the first page, one on the second: the ticks stay.
    tick(page, 0);
    tick(page, 3);
    ASSERT_EQ(page->selectedIds().size(), 2);
    click(page->list()->paginator()->nextButton());
    ASSERT_TRUE(waitUntil([&] { return page->list()->currentPage() == 2; }));
    ASSERT_TRUE(waitLoaded(page));
    ASSERT_EQ(page->list()->items().size(), kLines - SaleRemainderGenerationPage::kPageSize);
    tick(page, 1);
    const QList<qint64> chosen = page->selectedIds();
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen, (QList<qint64>{lines[0], lines[3], lines[11]}));
    EXPECT_EQ(page->selectionCount()->text(), "3");
    EXPECT_EQ(page->generateButton()->text(), "Generate remainders (3)");
    click(page->list()->paginator()->previousButton());
    ASSERT_TRUE(waitUntil([&] { return page->list()->currentPage() == 1; }));
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_TRUE(page->list()->items()[0].isSelected);
    EXPECT_TRUE(page->list()->items()[3].isSelected);
    EXPECT_FALSE(page->list()->items()[1].isSelected);
    bothThemes(QStringLiteral("sale_back_order_generation"));

    click(page->generateButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return page->linesCount()->text() == QString::number(kLines - 3); },
                          15s));
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_TRUE(page->selectedIds().isEmpty()) << "a reload drops the ticks";
    for (int i = 0; i < kLines; ++i)
        EXPECT_EQ(backOrderLinesOf(lines[i]), chosen.contains(lines[i]) ? 1 : 0) << i;
    const SaleDetail made = [&] {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.parentId = lines[3];
        return answerOf(awaited(SaleService::getSaleDetails(filter))).dataList.value(0);
    }();
    EXPECT_EQ(made.box, 1.0) << "the missing box";
    EXPECT_EQ(made.status, "N");

    // An order reference opens the order in the editor, where the line's
    // back-order dialog is; back on the page, the list is read again.
    {
        const int viewCount = page->list()->model()->rowCount();
        ASSERT_GT(viewCount, 0);
        int loads = 0;
        QObject::connect(page, &SaleRemainderGenerationPage::dataLoaded, page, [&] { ++loads; });
        const int column = page->list()->model()->columnOf(ZavoDataListModel::ColumnKind::page)
                           + SaleRemainderGenerationPage::orderColumn;
        ZavoDataListView *view = page->list()->table();
        QTest::mouseClick(view->viewport(),
                          Qt::LeftButton,
                          {},
                          view->visualRect(view->model()->index(0, column)).center());
        SaleDetailPage *editor = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                editor = window->findChild<SaleDetailPage *>();
                return editor && editor->isVisible() && !editor->isLoading();
            },
            10s));
        EXPECT_TRUE(page->selectedIds().isEmpty());
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return loads == 1 && page->isVisible(); }, 10s));
        ASSERT_TRUE(waitLoaded(page));
        EXPECT_EQ(page->linesCount()->text(), QString::number(kLines - 3));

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

    // The rest at once, then a run that would generate the first three again.
    // Another workstation generates one of them meanwhile: the run reports it.
    click(page->selectAllButton());
    ASSERT_EQ(page->selectedIds().size(), kLines - 3);
    ASSERT_TRUE(awaited(SaleRemainderService::generateRemainders({lines[1]})).response);
    click(page->generateButton());
    confirmDialog();
    QPointer<RemainderGenerationFailuresView> report;
    ASSERT_TRUE(waitUntil(
        [&] {
            report = topDialog() ? topDialog()->findChild<RemainderGenerationFailuresView *>()
                                 : nullptr;
            return !report.isNull();
        },
        15s));
    auto *count = report->findChild<QLabel *>("remainderGenerationFailureCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "1 line(s) could not be generated:");
    const auto rows = report->findChildren<QLabel *>("remainderGenerationFailure");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0]->text().contains("SAUM02")) << rows[0]->text().toStdString();
    screenshot(QStringLiteral("sale_back_order_generation_result_light.png"), 600);
    EXPECT_EQ(page->linesCount()->text(), QString::number(kLines - 3))
        << "the list is read again once the report is closed";
    DialogHelper::close(report);
    ASSERT_TRUE(waitNoDialog());
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->isVisible(); }, 15s));
    for (int i = 0; i < kLines; ++i)
        EXPECT_EQ(backOrderLinesOf(lines[i]), 1) << i;
    const auto again = awaited(SaleRemainderService::generateRemainders(lines));
    ASSERT_TRUE(again.response);
    ASSERT_EQ(again.response->size(), kLines);
    for (const RemainderGenerationResult &result : *again.response)
        EXPECT_FALSE(result.success) << result.detailId;
    for (int i = 0; i < kLines; ++i)
        EXPECT_EQ(backOrderLinesOf(lines[i]), 1) << "never twice: " << i;
}

// Abandoned lines leave the planned list for the cancelled one, where they
// cannot be ticked, and are never generated.
TEST_F(SaleBackOrderGeneration, AbandonedLinesShowAmongTheCancelledAndCannotBeTicked)
{
    const QList<qint64> lines = partlyDeliveredOrder(2);
    ASSERT_FALSE(HasFatalFailure());
    SaleRemainderGenerationPage *page = openPage();
    ASSERT_NE(page, nullptr);
    typeInto(page->searchField(), QStringLiteral("c0009"));
    ASSERT_TRUE(waitLoaded(page));
    ASSERT_EQ(page->list()->items().size(), 2);
    EXPECT_FALSE(page->abandonButton()->isEnabled());

    // Declining the question sends nothing.
    tick(page, 0);
    click(page->abandonButton());
    ASSERT_TRUE(waitDialog());
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(page->selectedIds(), QList<qint64>{lines[0]}) << "the tick stays";

    click(page->abandonButton());
    confirmDialog();
    ASSERT_TRUE(waitUntil([&] { return page->linesCount()->text() == "1"; }, 10s));
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_TRUE(page->selectedIds().isEmpty());

    click(page->cancelledSwitch());
    ASSERT_TRUE(waitUntil([&] { return page->filter().showCancelled && !page->isLoading(); }));
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->cancelledSwitch()->text(), "View planned");
    ASSERT_EQ(page->list()->items().size(), 1);
    EXPECT_EQ(page->list()->items()[0].item.id, lines[0]);
    tick(page, 0);
    EXPECT_TRUE(page->selectedIds().isEmpty()) << "an abandoned line cannot be ticked";
    EXPECT_FALSE(page->selectAllButton()->isEnabled());
    const auto again = awaited(SaleRemainderService::generateRemainders({lines[0]}));
    ASSERT_TRUE(again.response);
    ASSERT_EQ(again.response->size(), 1);
    EXPECT_FALSE(again.response->first().success);
    EXPECT_EQ(backOrderLinesOf(lines[0]), 0);
}

} // namespace
} // namespace zavo::testing
