// The lot pages against the local server, as a user reaches them: the
// balance page's bulk settling; the traceability of a demo lot from its
// receipt to the sales that used it, each line opening its own document, the
// lot clicked last shown whatever the order of the answers, and the
// traceability document; a lot's origin and label that cannot be read.
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "answered_reads.h"
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "lot_pages_walk.h"
#include "pages/lot/lot_balance_page.h"
#include "pages/lot/lot_traceability_document_view.h"
#include "pages/lot/lot_traceability_page.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "recording_client.h"
#include "services/arrival/arrival_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Looks through the unfiltered list for a page with three active rows and a settled one, ticks
// those four, and checks that each button counts the rows of its own state. After settling, the
// states are read back from the server, not from the list.
TEST_F(LotPagesWalk, TheBalancePageSettlesExactlyTheRowsEachButtonCounts)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    screenshots("lot_balance", [] {});

    // "Tous": rows of both states; a page with three active rows and a settled one.
    ASSERT_TRUE(page->stateChoice()->choose(0));
    // Choice 0 leaves the filter without a state; the search below needs that, since it wants
    // active and settled rows on one page.
    ASSERT_TRUE(waitUntil([&] { return !page->filter().state; }));
    EXPECT_EQ(page->stateChoice()->shownText(), tx("All", "Tous")) << "the choice stays shown";
    QList<int> active;
    int settled = -1;
    // Eight pages at most are looked at. The loop breaks before moving on, so the indexes kept in
    // `active` and `settled` belong to the page still shown.
    for (int turn = 0; turn < 8; ++turn) {
        // The state change and each page move start their load at once.
        ASSERT_TRUE(waitUntil([&] { return !page->list()->isLoading(); }, std::chrono::seconds(10)));
        const auto rows = page->list()->getPageItems();
        // Row indexes mean nothing on another page, so what the former page gave is dropped before
        // this one is read.
        active.clear();
        settled = -1;
        for (int i = 0; i < rows.size(); ++i) {
            // A list of one row asks about that row alone: targets with `true` mean it can be
            // settled, targets with `false` that it can be reactivated. The first three active
            // rows are enough: with rows 0, 2, 3 and 5 active, `active` ends as 0, 2, 3.
            if (!LotBalancePage::settleTargets({rows[i]}, true).isEmpty() && active.size() < 3)
                active.append(i);
            if (!LotBalancePage::settleTargets({rows[i]}, false).isEmpty() && settled < 0)
                settled = i;
        }
        if (active.size() == 3 && settled >= 0)
            break;
        page->controller().goToNextPage();
    }
    // Without a suitable page the test ends here: `settled` would still be -1 and the clicks below
    // would aim at no row.
    ASSERT_EQ(active.size(), 3);
    ASSERT_GE(settled, 0);

    click(page->selectionModeButton());
    ASSERT_TRUE(page->settleButton()->isVisible());
    // Selection mode shows the button before anything is ticked; with nothing to settle it must
    // stay disabled.
    EXPECT_FALSE(page->settleButton()->isEnabled());
    // A copy taken before settling: the checks at the end find their lots in it by index, whatever
    // the list shows by then.
    const auto rows = page->list()->getPageItems();
    auto *view = page->list()->table();
    // The column is found by its kind, so the clicks still reach the boxes if columns are added or
    // moved.
    const int box = page->list()->model()->columnOf(ZavoDataListModel::ColumnKind::checkbox);
    QList<int> toTick = active;
    toTick.append(settled);
    for (int row : toTick) {
        const QPoint at = view->visualRect(page->list()->model()->index(row, box)).center();
        // `visualRect` answers in the viewport's coordinates, so the click goes to the viewport
        // and not to the table itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // Apart enough not to count as a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    // Four rows are ticked, but each label counts its own share: 3 to settle and 1 to reactivate,
    // not 4 on both.
    EXPECT_EQ(page->settleButton()->text(), tx("Settle the 3 selected", "Solder les 3 sélections"));
    EXPECT_EQ(page->reactivateButton()->text(),
              tx("Unsettle the 1 selected", "Désolder les 1 sélections"));
    EXPECT_TRUE(page->reactivateButton()->isEnabled());

    click(page->settleButton());
    QPushButton *confirm = nullptr;
    // The dialog comes some time after the click, so the layer and its button are looked up at
    // each try, and no layer yet means trying again.
    ASSERT_TRUE(waitUntil([&] {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        confirm = layer ? layer->findChild<QPushButton *>("zavoDialogFilledButton") : nullptr;
        return confirm != nullptr;
    }));
    click(confirm);
    // Both conditions are needed: an attempt that settled nothing also stops applying, but stays
    // in selection mode, as the next test shows.
    ASSERT_TRUE(waitUntil([&] { return !page->selectionMode() && !page->isApplying(); },
                          std::chrono::seconds(10)));
    // The row's state as the server now holds it. A lot can have stock in several warehouses, so
    // the one of the row's first stock is picked; the row must therefore carry at least one. No
    // match gives an empty text, which fails the comparisons with "0" below.
    const auto stateIn = [](const Lot &row) {
        const auto lot = awaited(StockService::getLotById(row.id));
        for (const Stock &stock : lot.response->stocks.value_or(QList<Stock>()))
            if (stock.warehouseId == row.stocks->first().warehouseId)
                return stock.state;
        return QString();
    };
    for (int row : active)
        EXPECT_EQ(stateIn(rows[row]), "0") << rows[row].lotCode.toStdString();
    // This row was ticked along with the others when "settle" was confirmed, so it shows that
    // settling leaves an already settled row as it was.
    EXPECT_EQ(stateIn(rows[settled]), "0") << "the settled row was not sent back to active";
    EXPECT_TRUE(page->controller().getSelectedItems()->isEmpty());
}

// Settling that the server answers with false, without an error, settled
// nothing: a red notice says so, the selection and its ticks stay for another
// try, and the lot is still active.
TEST_F(LotPagesWalk, SettlingAnsweredFalseIsToldAndTheTicksStay)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    const auto rows = page->list()->getPageItems();
    int active = -1;
    // The loop's condition stops it at the first active row: with rows 0 and 1 settled and row 2
    // active, `active` becomes 2 and row 3 is not looked at.
    for (int i = 0; i < rows.size() && active < 0; ++i)
        if (!LotBalancePage::settleTargets({rows[i]}, true).isEmpty())
            active = i;
    ASSERT_GE(active, 0);
    click(page->selectionModeButton());
    page->list()->toggleSelection(active, true);
    ASSERT_TRUE(waitUntil([&] { return page->settleButton()->isEnabled(); }));
    const auto keep = keepToastsUp();
    // Set before the click, so that the answer is already in place when the confirmed request
    // leaves.
    answerUnmadeOnce("/Stock/Lot/Settle");
    click(page->settleButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    // The selection is checked once the attempt has ended; earlier, it could still be there merely
    // because nothing had cleared it yet.
    ASSERT_TRUE(waitUntil([&] { return !page->isApplying(); }));
    EXPECT_TRUE(page->selectionMode());
    EXPECT_EQ(page->controller().getSelectedItems()->size(), 1);
    // The ticks tell what the page believes; this read tells that the stock itself did not change
    // on the server.
    const auto lot = awaited(StockService::getLotById(rows[active].id));
    ASSERT_TRUE(lot.response);
    for (const Stock &stock : lot.response->stocks.value_or(QList<Stock>()))
        if (stock.warehouseId == rows[active].stocks->first().warehouseId)
            EXPECT_NE(stock.state, "0") << "still active";
}

// A state choice makes a new filter, and the typed search must be carried into it.
TEST_F(LotPagesWalk, AStateChoiceOnTheBalancePageKeepsTheTypedSearch)
{
    auto *page = openWithRows<LotBalancePage>("/lot/balance");
    ASSERT_NE(page, nullptr);
    auto *search = page->list()->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    typeAndEnter(search, "SAUM");
    // The search has to be taken by the controller before the state changes, otherwise the choice
    // would be made with no search to keep.
    ASSERT_TRUE(waitUntil([&] { return page->controller().getSearchQuery() == "SAUM"; }));
    ASSERT_TRUE(page->stateChoice()->choose(0));
    ASSERT_TRUE(waitUntil([&] { return page->filter().search == QStringLiteral("SAUM"); }));
    QTest::qWait(500);
    // A row may match by its product code or by its lot code, so either is accepted.
    for (const Lot &row : page->list()->getPageItems())
        EXPECT_TRUE(row.productCode.startsWith("SAUM") || row.lotCode.contains("SAUM"))
            << row.lotCode.toStdString();
}

TEST_F(LotPagesWalk, TraceabilityListsTheReceiptAndTheSalesEachOpeningItsOwnDocument)
{
    // The lot comes with a history holding at least one sale, since `editableSoldLot` picks it on
    // that condition; the history can be read below without checking for it again.
    const Lot sold = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    auto *page = openWithRows<LotTraceabilityPage>("/lot/traceability");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->selectedLot());

    // The user types the code in the "Lot" field.
    typeAndEnter(page->field("lot")->lineEdit(), sold.lotCode);
    ASSERT_TRUE(waitUntil([&] { return page->selectedLot().has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(page->field("productCode")->text(), sold.productCode);
    // One line is expected for each entry of the history: a lot received once and sold twice shows
    // one entry line and two exit lines. These are assertions that stop the test, because
    // `first()` is called on both lists further down.
    ASSERT_EQ(page->entryLines().size(), sold.lotHistory->arrivalsEntries.size());
    ASSERT_EQ(page->exitLines().size(), sold.lotHistory->salesEntries.size());
    screenshots("lot_traceability", [] {});

    // An unknown code keeps the lot on show.
    typeAndEnter(page->field("lot")->lineEdit(), "NOPE & ?=1");
    // Nothing is expected to change, so there is no condition to wait for: a fixed time lets a
    // wrong change show itself.
    QTest::qWait(500);
    EXPECT_EQ(page->selectedLot()->lotCode, sold.lotCode);

    // Copied before the click, so that it can still be checked once other pages have come and
    // gone.
    const LotHistoryEntry firstSale = page->exitLines().first()->entry();
    click(page->exitLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/sale/detail"; },
                          std::chrono::seconds(5)));
    router()->pop();
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/traceability"; }));
    // The page is fetched again after the return instead of going on with the pointer held before
    // the sale opened.
    page = current<LotTraceabilityPage>();
    ASSERT_NE(page, nullptr);
    click(page->entryLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; },
                          std::chrono::seconds(5)));
    EXPECT_GT(firstSale.headerId, 0);
}

// Lots of the list clicked one after the other at a clerk's pace, the first
// answered last: the traceability shows the lot clicked last, whether it is
// another lot or the one already on show.
TEST_F(LotPagesWalk, TraceabilityShowsTheLotClickedLastWhateverTheOrderOfTheAnswers)
{
    using namespace std::chrono_literals;
    auto *page = openWithRows<LotTraceabilityPage>("/lot/traceability");
    ASSERT_NE(page, nullptr);
    const QList<Lot> lots = page->list()->getPageItems();
    // The second lot is of another product, so that the product field, too, tells which lot is
    // shown. `lots` is const and outlives the iterator, which stays valid through both rounds.
    const auto other = std::find_if(lots.begin(), lots.end(), [&](const Lot &lot) {
        return lot.productCode != lots.first().productCode;
    });
    // Checked before the iterator is used: at the end of the list it points to no lot.
    ASSERT_NE(other, lots.end()) << "two lots of two products";
    const int slow = 0;
    // The iterator's distance from the start is the row to click: products A, A, B give row 2.
    const int fast = int(other - lots.begin());
    // The first round starts with no lot on show; the second with the lot
    // clicked last on show already, which clicking again reads nothing for.
    for (const char *round : {"another lot", "back to the lot shown"}) {
        SCOPED_TRACE(round);
        // Holds back one read by 1.5 seconds, the first lot's; the second lot's is answered
        // without delay and so overtakes it. The count is used up by that read, hence a new fault
        // in each round.
        admin("/_Test/Fault", R"({"path": "/Stock/Lot/GetByCode", "delayMs": 1500, "count": 1})");
        // Both recorders are made anew before the clicks, so that the counts compared below are
        // those of this round.
        const RecordingClient sent;
        const AnsweredReads answered;
        zavo::test::ClerkTypist clerk(*window);
        clerk.act("the first lot", [&] { clickRow(page->list(), slow); })
            .pause()
            .act("another lot", [&] { clickRow(page->list(), fast); });
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
        // In the second round this can be true from the start, the lot being on show already; the
        // wait for the late answer is what gives the checks below their meaning.
        ASSERT_TRUE(waitUntil(
            [&] { return page->selectedLot() && page->selectedLot()->lotCode == other->lotCode; },
            10s));
        const QString lots = QStringLiteral("/Stock/Lot/GetByCode");
        // As many answers as requests: two of each in the first round, one of each in the second,
        // where the lot on show is not read again. The check for emptiness keeps 0 answers to 0
        // requests from ending the wait.
        ASSERT_TRUE(waitUntil(
            [&] { return !sent.to(lots).isEmpty() && answered.to(lots) == sent.to(lots).size(); },
            10s))
            << "the first lot's late answer came";
        zavo::test::processEventsFor(300ms); // and what waited on it ran
        deleteFaults();
        ASSERT_TRUE(page->selectedLot());
        // Checked again now that the late answer has come: a page that took answers in their order
        // of arrival would show the first lot here.
        EXPECT_EQ(page->selectedLot()->lotCode.toStdString(), other->lotCode.toStdString());
        EXPECT_EQ(page->field("lot")->text().toStdString(), other->lotCode.toStdString());
        EXPECT_EQ(page->field("productCode")->text().toStdString(),
                  other->productCode.toStdString());
    }
}

// A lot made by production: the lot sheet's "View" and the traceability's
// entry line open the order that made it. The demo folder's finished
// smoked-salmon order made such a lot.
TEST_F(LotPagesWalk, AProducedLotOpensTheOrderThatMadeIt)
{
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto orders = awaited(ManufacturingService::getProductions(filter));
    ASSERT_TRUE(orders.response) << orders.getErrorMessage().toStdString();
    std::optional<ManufacturingProduction> finished;
    // The loop does not stop at a match, so the last finished order of the answer is the one kept.
    for (const auto &order : orders.response->dataList)
        if (order.status == ManufacturingStatus::finished)
            finished = order;
    // Read from left to right, each condition makes the next one possible: an order, then its
    // outputs, then the lot of the first.
    ASSERT_TRUE(finished && !finished->outputs.isEmpty() && finished->outputs[0].lot);
    const Lot produced = *finished->outputs[0].lot;
    ASSERT_EQ(produced.lotOrigin, "PRODUCTION");
    // The order on show. The shell page may be the detail page itself or hold it as a child, so
    // both are tried; with neither, the empty text fails the comparison with the order's name.
    const auto openedOrder = [this] {
        QWidget *shown = router()->currentShellPage();
        auto *page = qobject_cast<ManufacturingProductionDetailPage *>(shown);
        if (!page && shown)
            page = shown->findChild<ManufacturingProductionDetailPage *>();
        return page ? page->openedProduction().production : QString();
    };

    LotDetailPage *sheet = openLotFromTheList(produced.lotCode, produced.id);
    ASSERT_NE(sheet, nullptr);
    // The order that made the lot may come after the lot itself, so the sheet being open is not
    // enough to read its origin field.
    ASSERT_TRUE(waitUntil([&] { return sheet->production().has_value(); }, std::chrono::seconds(5)));
    EXPECT_EQ(sheet->field("origin")->text(), finished->production);
    auto *view = sheet->findChild<QAbstractButton *>("lotOriginView");
    ASSERT_NE(view, nullptr);
    click(view);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/manufacturing/detail"; }));
    EXPECT_EQ(openedOrder(), finished->production);

    router()->go("/lot/traceability");
    LotTraceabilityPage *page = nullptr;
    // No rows are waited for, unlike in `openWithRows`: the lot is typed in the field, not clicked
    // in the list.
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<LotTraceabilityPage>();
            return page != nullptr;
        },
        std::chrono::seconds(10)));
    typeAndEnter(page->field("lot")->lineEdit(), produced.lotCode);
    ASSERT_TRUE(waitUntil([&] { return page->selectedLot().has_value(); }, std::chrono::seconds(5)));
    ASSERT_FALSE(page->entryLines().isEmpty()) << "the order is the lot's entry";
    click(page->entryLines().first()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/manufacturing/detail"; },
                          std::chrono::seconds(5)));
    EXPECT_EQ(openedOrder(), finished->production);
}

TEST_F(LotPagesWalk, TheTraceabilityDocumentIsARealPdfOfThePeriod)
{
    router()->go("/lot/traceability");
    LotTraceabilityPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<LotTraceabilityPage>();
            return page && page->documentButton()->isVisible()
                   && !page->list()->getPageItems().isEmpty();
        },
        std::chrono::seconds(10)));
    click(page->documentButton());
    LotTraceabilityDocumentView *view = nullptr;
    // The single equals sign is meant: each try stores the view it finds, and the wait ends once
    // that is not null.
    ASSERT_TRUE(
        waitUntil([&] { return (view = window->findChild<LotTraceabilityDocumentView *>()); }));
    click(view->okButton());
    // Leaves a request the time to start, so that "not generating" below means that none was sent.
    QTest::qWait(300);
    EXPECT_FALSE(view->isGenerating()) << "no date: nothing sent";
    view->setStart(QDateTime(QDate(2026, 11, 1), QTime()));
    // One month before the start of 1 November: the view must keep no end at all. 31 December, set
    // next, is after the start and lets the document be made.
    view->setEnd(QDateTime(QDate(2026, 10, 1), QTime()));
    EXPECT_FALSE(view->end()) << "an end before the start is refused";
    view->setEnd(QDateTime(QDate(2026, 12, 31), QTime()));
    click(view->okButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>("pdfPreview") != nullptr; },
                          std::chrono::seconds(20)));
}

TEST_F(LotPagesWalk, ALabelAnsweredWithoutAPdfIsToldWhereTheLabelStands)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const QString noDocument = tx("The server sent no readable document.",
                                  "Le serveur n'a renvoyé aucun document lisible.");
    // What stands in the label's place, in words. The preview is looked for first, so "nothing"
    // means neither a preview nor the notice. It does not wait: the outcome must be on show by the
    // time the page reports that it has read the lot.
    const auto shownInPlace = [](QWidget *page) -> std::string {
        if (page->findChild<QWidget *>("lotLabelPreview"))
            return "a label preview";
        const auto *notice = page->findChild<QLabel *>("lotLabelNoDocument");
        return notice ? notice->text().toStdString() : "nothing";
    };
    const struct
    {
        const char *name;
        const char *content;
    } answers[] = {{"empty file", ""}, {"a proxy's page", "PGh0bWw+UHJveHkgZXJyb3I8L2h0bWw+"}};
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.name);
        // The status is 200, so the request itself succeeds and only the content is at fault. No
        // count is given: the same answer has to serve the sheet and then the information, until
        // `deleteFaults`.
        admin("/_Test/Fault",
              QStringLiteral(
                  R"({"path": "/Print/Arrival/Label", "status": 200, "body": "{\"response\":{\"filename\":\"lot.pdf\",\"contentType\":\"application/pdf\",\"content\":\"%1\"}}"})")
                  .arg(QLatin1String(answer.content))
                  .toUtf8());
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(shownInPlace(sheet), noDocument.toStdString());
        router()->pop();
        LotInfoView *view = openLotInfo(wanted.id, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shownInPlace(view), noDocument.toStdString());
        DialogHelper::close(view);
        // `openLotInfo` takes the first view it finds in the window, so one still closing would be
        // mistaken for the next round's.
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<LotInfoView *>(); }));
        deleteFaults();
    }
    // The same lot once more with the faults lifted: the label must come, so an earlier failure
    // was not kept for it.
    LotDetailPage *sheet = openLotSheet(wanted.id);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownInPlace(sheet), "a label preview");
}

// A label the server could not give is told as unread on both lot pages, never
// as a label nobody set up; an answer without any label still says so.
// The receipt a lot came from that cannot be read is not told as not found:
// the origin says it could not be read and "Voir" reads it again and opens it.
TEST_F(LotPagesWalk, AnOriginThatCannotBeReadIsToldSoAndReadAgainByView)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    // Read while the route still works: its header is what the origin must show once it is read
    // again.
    const auto receipt = awaited(ArrivalService::getArrivalByLotId(wanted.id));
    ASSERT_TRUE(receipt.response);
    const auto kept = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Arrival/GetByLotId", failure);
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->field("origin")->text().toStdString(),
                  tx("Could not be read", "Lecture impossible").toStdString());
        EXPECT_TRUE(toastTitled(tx("The origin document could not be read",
                                   "Le document d'origine n'a pas pu être lu")));
        EXPECT_FALSE(toastTitled(tx("Origin document not found", "Document d'origine introuvable")));
        // Lifted before the click, as "Voir" reads the receipt again and must succeed this time.
        deleteFaults();
        click(sheet->originButton());
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; }));
        // The sheet is still there beneath the receipt, and its field has gone from the failure to
        // the receipt's header.
        EXPECT_EQ(sheet->field("origin")->text(), receipt.response->header);
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/detail"; }));
        // The first return leads from the receipt to the sheet, this one leaves the sheet, so that
        // each failure starts from the same place.
        router()->pop();
        // A notice left from this failure would satisfy the next round's check without being told
        // again.
        dismissToasts();
    }
}

TEST_F(LotPagesWalk, ALabelThatCannotBeReadIsNotToldAsNoneConfigured)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto shownInPlace = [](QWidget *page) -> std::string {
        if (page->findChild<QWidget *>("lotLabelPreview"))
            return "a label preview";
        // The first notice found, in this order, gives the text; comparing the text then tells an
        // unread label from a missing one.
        for (const char *name : {"lotLabelUnread", "lotLabelMissing", "lotLabelNoDocument"})
            if (const auto *notice = page->findChild<QLabel *>(name))
                return notice->text().toStdString();
        return "nothing";
    };
    const std::string unread = tx("The lot label could not be read.",
                                  "L'étiquette de lot n'a pas pu être lue.")
                                   .toStdString();
    // Opens the lot on both pages in turn and compares what each shows. An assertion that fails in
    // here leaves this lambda alone, which is why the loop below checks for a fatal failure after
    // calling it.
    const auto expectShown = [&](const std::string &sheetShows, const std::string &viewShows) {
        LotDetailPage *sheet = openLotSheet(wanted.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(shownInPlace(sheet), sheetShows) << "lot sheet";
        router()->pop();
        LotInfoView *view = openLotInfo(wanted.id, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shownInPlace(view), viewShows) << "lot information";
        DialogHelper::close(view);
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<LotInfoView *>(); }));
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Print/Arrival/Label", failure);
        expectShown(unread, unread);
        ASSERT_FALSE(HasFatalFailure());
        deleteFaults();
    }
    // An answer that succeeds but holds no label, given twice: once for the sheet and once for the
    // information.
    admin("/_Test/Fault",
          R"({"path": "/Print/Arrival/Label", "status": 200, "count": 2, "body": "{\"response\":null}"})");
    // The two pages differ by the accent on the first letter, which is why `expectShown` takes a
    // text for each.
    expectShown("Etiquette de lot non configurée", "Étiquette de lot non configurée");
}

} // namespace
} // namespace zavo::testing
