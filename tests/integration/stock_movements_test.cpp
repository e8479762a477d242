// Stock movements against the local server: through the client service (a
// confirmed move of 5 boxes lands in both warehouses' stock rows and a cancel
// brings it back; two movements of one lot sent at once lose no update and
// never overdraw it), then through the movement editor as a user works it.
//
// With ZAVO_SCREENSHOT_DIR set, the list and the editor are saved in both themes.
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_warehouse_selector.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "models/product/product_quantity_helper.h"
#include "models/stock/lot_filter.h"
#include "l10n/ui_language.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_lines_card.h"
#include "pages/stock/stock_movement_list_page.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Ids of the two demo warehouses. The tests use them both in request bodies and to build
// warehouses by hand, and the draft filter further down writes the first one as the text "1".
constexpr qint64 kMain = 1;
constexpr qint64 kCold = 2;
constexpr qint64 kLot = 50; // 8 boxes in MAIN, 35 in COLD in the demo folder

// The lot's total boxes in a warehouse, read back from the server.
double boxesIn(qint64 lotId, qint64 warehouseId)
{
    // The lot is read from the server at each call, so two values taken around a movement differ
    // by what the server stored and not by what a page shows.
    const auto lot = awaited(StockService::getLotById(lotId));
    EXPECT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    // A failed read, a lot without stock rows and a warehouse without a row all end at 0. An
    // emptied warehouse therefore reads 0 whether or not its row is kept, while a failed read is
    // also recorded by the check above.
    if (lot.response && lot.response->stocks)
        for (const Stock &row : *lot.response->stocks)
            if (row.warehouseId == warehouseId)
                return row.totalBox;
    return 0;
}

// One line of kLot from MAIN to COLD, where callers vary only the number of boxes and the status.
// With the default status the stock moves at creation, without a second request to confirm it.
MovementHeaderCreate moveBoxes(double boxes, const QString &status = QStringLiteral("CONFIRMED"))
{
    MovementHeaderCreate body;
    body.warehouseSrcId = kMain;
    body.warehouseDstId = kCold;
    body.date = ZavoDateTime::currentLocal();
    body.status = status;
    // The line's fourth value follows the boxes at four each: 5 boxes give 20. The third and fifth
    // stay 0.
    body.lines = {{kLot, boxes, 0, boxes * 4, 0}};
    return body;
}

// These tests build no page: they call StockService directly and read the result back with
// boxesIn.
class StockMovementServiceTest : public SignedInServerTest
{};

TEST_F(StockMovementServiceTest, ConfirmingMovesTheLotAndCancellingMovesItBack)
{
    // Both stocks are noted first and the checks below are differences from them, so the test does
    // not depend on the lot still holding exactly 8 and 35 boxes.
    const double main = boxesIn(kLot, kMain);
    const double cold = boxesIn(kLot, kCold);
    const auto created = awaited(StockService::createMovement(moveBoxes(5)));
    // Has to be an ASSERT, because the lines below dereference the response.
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->status, "CONFIRMED");
    EXPECT_TRUE(created.response->confirmedAt);
    // From 8 and 35 boxes, a move of 5 gives 3 and 40. Checking both sides catches boxes that
    // leave one warehouse without reaching the other.
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), main - 5);
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kCold), cold + 5);

    // The cancellation is an update of the same movement with only its id, its date and the new
    // status. No lines are sent, so the boxes to bring back have to come from what the server
    // stored.
    MovementHeaderUpdate cancel;
    cancel.movementId = created.response->id;
    cancel.date = created.response->movementDate;
    cancel.status = QStringLiteral("CANCELLED");
    const auto cancelled = awaited(StockService::updateMovement(cancel));
    ASSERT_TRUE(cancelled.response) << cancelled.getErrorMessage().toStdString();
    EXPECT_TRUE(cancelled.response->cancelledAt);
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), main);
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kCold), cold);

    // One box more than MAIN holds, 9 against 8. It comes after the cancellation because `main` is
    // the true stock again only then. The stock is read once more to show that the refusal moved
    // nothing.
    const auto tooMuch = awaited(StockService::createMovement(moveBoxes(main + 1)));
    EXPECT_FALSE(tooMuch.response);
    EXPECT_EQ(causeCode(tooMuch), "NOT_ENOUGH_STOCK");
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), main);
}

// Both requests are in flight together; the server serialises the two
// transactions, so each sees the other's stock. A folder of its own: the lot
// ends with nothing left in MAIN.
class StockMovementRaceTest : public SignedInServerTest
{};

TEST_F(StockMovementRaceTest, ConcurrentMovementsOfOneLotLoseNoUpdate)
{
    const double main = boxesIn(kLot, kMain);
    // At least 6 boxes make each part 2 or more, and two parts of at most a third leave something
    // for the second round. With 8 boxes the part is floor(8 / 3) = 2 and 4 boxes remain.
    ASSERT_GE(main, 6);
    const double part = std::floor(main / 3);
    // Both requests are started before either is waited for. Waiting for the first before creating
    // the second would run them one after the other and test no concurrency.
    auto first = StockService::createMovement(moveBoxes(part));
    auto second = StockService::createMovement(moveBoxes(part));
    ASSERT_TRUE(zavo::test::waitFor(first, 10s));
    ASSERT_TRUE(zavo::test::waitFor(second, 10s));
    EXPECT_TRUE(first.result().response && second.result().response);
    // If one transaction overwrote the other's stock, MAIN would lose a single part: 6 boxes would
    // remain of 8 instead of 4.
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), main - 2 * part) << "both moves are counted";

    const double left = boxesIn(kLot, kMain);
    const double cold = boxesIn(kLot, kCold);
    // Each request asks for the whole remainder, such as 4 and 4 out of 4, so the stock can serve
    // just one of them.
    auto one = StockService::createMovement(moveBoxes(left));
    auto other = StockService::createMovement(moveBoxes(left));
    ASSERT_TRUE(zavo::test::waitFor(one, 10s));
    ASSERT_TRUE(zavo::test::waitFor(other, 10s));
    // Which request wins is not fixed. Comparing the two outcomes for inequality accepts either
    // winner and rejects both the case where the two succeed and the case where the two are
    // refused.
    EXPECT_NE(bool(one.result().response), bool(other.result().response))
        << "only one of two moves of the whole stock goes through";
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), 0);
    // COLD gains the remainder once: from 39 boxes it goes to 43, where a second accepted move
    // would make it 47.
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kCold), cold + left);
}

// Common ground of the page tests: it sets the French interface and offers helpers that work the
// editor through clicks and keys, then wait for the outcome on the page.
class StockMovementPagesTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip in the base's SetUp returns from that function only, so this one has to look for
        // it and stop as well.
        if (IsSkipped())
            return;
        // The tests compare French texts such as "Brouillon", so the locale is set before a page
        // is built.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped SetUp too, so this line is also reached when
        // the French locale was never applied.
        applyUiLocale(std::nullopt);
        DemoFolderTest::TearDown();
    }

    // The status drop-down's entry of `status`, chosen as a click on it does.
    static void chooseStatus(StockMovementDetailPage *page, const QString &status)
    {
        // The entry is looked up by its value and not by a fixed position, since the entries
        // offered depend on the movement's status.
        const auto &entries = page->statusField()->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].value.toString() == status) {
                // An ASSERT or FAIL in a helper leaves the helper alone: the calling test goes on,
                // with the failure recorded. Both also require a function that returns void.
                ASSERT_TRUE(page->statusField()->choose(i)) << status.toStdString();
                return;
            }
        FAIL() << "no entry " << status.toStdString();
    }

    // A click on the quantity cell; its in-place field, or null when the
    // cell opens none.
    static ZavoNumberForm *openQuantity(StockMovementDetailPage *page,
                                        int line,
                                        MovementMeasure measure)
    {
        StockMovementLinesCard *card = page->linesCard();
        QTest::qWait(50); // a reload under way ends first
        const QRect cell = card->quantityCellRect(line, measure);
        // A cell without a valid rectangle has no point to click, so the answer is null before any
        // event is sent.
        if (!cell.isValid())
            return nullptr;
        // The click goes to the viewport because that is the widget of a Qt table that receives
        // the mouse events of its cells.
        QTest::mouseClick(card->table()->table()->viewport(), Qt::LeftButton, {}, cell.center());
        ZavoNumberForm *field = card->openQuantityField();
        // A field that exists but is hidden counts as none. The draft test relies on this null to
        // show that a confirmed movement's quantities cannot be edited.
        return field && field->isVisible() ? field : nullptr;
    }

    // Selecting everything first makes the typed text replace the old quantity: without it, typing
    // 5 in a field showing 18 would add a digit to it. Enter commits the value, and callers then
    // wait for it to appear in the page's lines.
    static void typeQuantity(ZavoNumberForm *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }

    // The lot dialog of "Ajouter des lots", once its first page is shown.
    LotListModal *openLotDialog(StockMovementDetailPage *page)
    {
        // The button has to be enabled already, which in the editor walk is the case once the
        // warehouses are chosen.
        click(page->linesCard()->addLotsButton());
        LotListModal *list = nullptr;
        // The layer and the list are looked up again at each poll, as the dialog may not exist
        // yet. Waiting for the end of loading lets callers read the rows at once. After a timeout
        // the last list found is returned, possibly null, so callers check it.
        EXPECT_TRUE(waitUntil(
            [&] {
                ModalLayer *layer = ModalLayer::topLayer(window.get());
                list = layer ? layer->findChild<LotListModal *>() : nullptr;
                return list && list->dataList()->isInitialized() && !list->dataList()->isLoading();
            },
            10s));
        return list;
    }

    // True when the window has no modal layer at all, whichever dialog was open before.
    bool dialogClosed() const { return ModalLayer::topLayer(window.get()) == nullptr; }
};

TEST_F(StockMovementPagesTest, ListShowsTheDemoMovementsWithTheirStatus)
{
    makeWindow(QSize(1600, 900));
    auto *page = new StockMovementListPage;
    hostPage(page);
    // A minimum rather than an exact number, so movements added by other tests do not break this
    // one.
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() >= 4; }, 10s));
    QStringList statuses;
    for (const auto &item : page->list()->items())
        statuses << item.item.status;
    EXPECT_TRUE(statuses.contains("DRAFT") && statuses.contains("CONFIRMED")
                && statuses.contains("CANCELLED"))
        << statuses.join(',').toStdString();
    // A status the page does not know gets an empty text, unlike the warehouse type chip, which
    // shows an unknown type as it stands.
    EXPECT_TRUE(StockMovementListPage::statusChip("OTHER").text.isEmpty());
    bothThemes("stock_movement_list");
}

// The demo draft MAIN -> COLD: the user types 5 boxes on its line, confirms
// it and saves; the stock moves. A refused save keeps the page and its entries.
// Servers of their own: the other walks find the demo's draft still a
// draft, and the demo's warehouses alone.
class DemoDraftMovementTest : public StockMovementPagesTest
{};
// A suite apart because this test adds a fifth warehouse, while the transfer rules test counts
// exactly two standard ones in the destination list.
class WarehouseCreationTest : public StockMovementPagesTest
{};

TEST_F(DemoDraftMovementTest, ConfirmingTheDemoDraftFromItsEditorMovesTheStock)
{
    MovementFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.status = QStringLiteral("DRAFT");
    filter.warehouseSrcId = QStringLiteral("1");
    const auto drafts = awaited(StockService::getMovements(filter));
    // The emptiness check guards the call to first() just below, which must not be made on an
    // empty list.
    ASSERT_TRUE(drafts.response && !drafts.response->dataList.isEmpty());
    const MovementHeader draft = drafts.response->dataList.first();
    const double main = boxesIn(kLot, kMain);
    const double cold = boxesIn(kLot, kCold);

    makeWindow(QSize(1600, 900));
    auto *page = new StockMovementDetailPage(draft);
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->isLoaded(); }, 10s));
    EXPECT_FALSE(page->sourceSelector()->isSelectorEnabled())
        << "a saved movement keeps its warehouses";
    EXPECT_FALSE(page->destinationSelector()->isSelectorEnabled());
    EXPECT_TRUE(page->sourceSelector()->text().startsWith("MAIN - "))
        << page->sourceSelector()->text().toStdString();
    ASSERT_EQ(page->lines().size(), 1);
    EXPECT_EQ(page->statusField()->entries().size(), 2) << "Brouillon and Confirmé";
    EXPECT_EQ(page->statusField()->shownText(), "Brouillon");

    ZavoNumberForm *boxes = openQuantity(page, 0, MovementMeasure::box);
    ASSERT_NE(boxes, nullptr);
    // With 8 boxes in MAIN this types 18. The editor takes the number as it is, and the refusal
    // comes only with the save.
    typeQuantity(boxes, QString::number(main + 10));
    // The quantity has to be in the line before the status changes, because choosing CONFIRMED
    // locks the lines.
    ASSERT_TRUE(waitUntil([page, main] { return page->lines()[0].box == main + 10; }, 5s));
    chooseStatus(page, "CONFIRMED");
    EXPECT_TRUE(page->statusNote()->text().startsWith("Attention : le mouvement confirmé"));
    bothThemes("stock_movement_detail");

    // The spy is created before the first click so that no signal is missed. Each takeFirst()
    // empties it again, which is why every later save can wait for a count of 1.
    QSignalSpy saves(page, &StockMovementDetailPage::saveFinished);
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    EXPECT_FALSE(saves.takeFirst().at(0).toBool()) << "more than the stock is refused";
    EXPECT_EQ(page->lines()[0].box, main + 10) << "the entries stay on the page";

    // A confirmed movement's lines are locked: back to the draft to change them.
    chooseStatus(page, "DRAFT");

    // A save answered without the movement saved nothing: it is told, and the
    // entries stay on the page, still to be saved.
    const auto keep = keepToastsUp();
    // The prepared answer serves one save only, so the last save of this test reaches the real
    // update.
    answerUnmadeOnce("/Stock/Movement/Update", "null");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    EXPECT_FALSE(saves.takeFirst().at(0).toBool());
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(page->isVisible()) << "the editor stays";
    EXPECT_EQ(page->lines()[0].box, main + 10);
    EXPECT_TRUE(page->hasChanges());
    dismissToasts();

    // The field is opened anew: the status went to confirmed and back since the first edit, and
    // the earlier pointer is not relied on.
    boxes = openQuantity(page, 0, MovementMeasure::box);
    ASSERT_NE(boxes, nullptr);
    typeQuantity(boxes, "5");
    ASSERT_TRUE(waitUntil([page] { return page->lines()[0].box == 5; }, 5s));
    chooseStatus(page, "CONFIRMED");
    // The same call opened a field a moment ago with the status at draft, so the null here comes
    // from the confirmed status and not from a missing line.
    EXPECT_EQ(openQuantity(page, 0, MovementMeasure::box), nullptr) << "the quantities are read-only";
    EXPECT_FALSE(page->linesCard()->table()->options().showCheckbox);
    EXPECT_FALSE(page->linesCard()->addLotsButton()->isEnabled());
    EXPECT_TRUE(page->referenceField()->isReadOnly());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    EXPECT_TRUE(saves.takeFirst().at(0).toBool());
    // Of the three saves only the last counts: 8 boxes become 3. Had the refused 18 boxes or the
    // unmade save moved anything, the two totals would not match.
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kMain), main - 5);
    EXPECT_DOUBLE_EQ(boxesIn(kLot, kCold), cold + 5);
}

// A deletion the server answers with false, without an error, kept the
// movement: a red notice says so as the editor closes.
TEST_F(StockMovementPagesTest, ADeletionAnsweredFalseIsTold)
{
    // No status is asked for: whichever stored movement comes first will do, since the answer to
    // its deletion is prepared below.
    MovementFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto stored = awaited(StockService::getMovements(filter));
    ASSERT_TRUE(stored.response && !stored.response->dataList.isEmpty());
    makeWindow(QSize(1600, 900));
    auto *page = new StockMovementDetailPage(stored.response->dataList.first());
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->isLoaded(); }, 10s));
    // The status is 200, so nothing fails at the HTTP level and the page has to look at the body.
    // The body is itself JSON inside a JSON string, hence the escaped quotes kept by the raw
    // literal.
    admin("/_Test/Fault",
          R"({"path": "/Stock/Movement/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    const auto keep = keepToastsUp();
    // The toasts already up are counted first, so an older one is not taken for the notice of this
    // deletion.
    const QList<ZavoToast *> before = toasts();
    // The deletion first asks for confirmation: the next line answers yes, and only then is the
    // request expected.
    page->deleteMovement();
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toasts().size() > before.size(); }, 10s));
    EXPECT_EQ(toasts().last()->kind(), ToastKind::error);
    EXPECT_EQ(toasts().last()->title(),
              tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
}

TEST_F(StockMovementPagesTest, TransferRulesFollowTheWarehouseTypes)
{
    // The parentheses around the expected list are needed: the preprocessor would otherwise split
    // the macro's arguments at the comma inside the braces. A list of one element, as below, does
    // without them.
    EXPECT_EQ(StockMovementDetailPage::allowedDestinationTypes("E1"),
              (QStringList{"E1", "STANDARD"}));
    EXPECT_EQ(StockMovementDetailPage::allowedDestinationTypes("STANDARD"), QStringList{"STANDARD"});
    EXPECT_TRUE(StockMovementDetailPage::customsWarning("E2", "E1").contains("douanier"));
    EXPECT_TRUE(StockMovementDetailPage::customsWarning("STANDARD", "STANDARD").isEmpty());
    // No status stands for a new movement, which may be saved as a draft or confirmed at once. A
    // cancelled one is offered its own status alone, so it cannot be reopened.
    EXPECT_EQ(StockMovementDetailPage::offeredStatuses(std::nullopt),
              (QStringList{"DRAFT", "CONFIRMED"}));
    EXPECT_EQ(StockMovementDetailPage::offeredStatuses(QString("CANCELLED")),
              QStringList{"CANCELLED"});

    makeWindow(QSize(1600, 900));
    auto *page = new StockMovementDetailPage(std::nullopt);
    hostPage(page);
    EXPECT_FALSE(page->destinationSelector()->isSelectorEnabled()) << "no source yet";
    // Only the id, the code and the type are filled in by hand. `cold` starts as a copy of `main`,
    // so both share the standard type and a transfer between them is allowed.
    Warehouse main, cold;
    main.id = kMain;
    main.code = "MAIN";
    main.warehouseType = "STANDARD";
    cold = main;
    cold.id = kCold;
    cold.code = "COLD";
    page->chooseSource(main);
    ASSERT_TRUE(page->destinationSelector()->isSelectorEnabled());
    // The two spaces in the expected text surround the name, which is empty because the warehouse
    // was built without one.
    EXPECT_EQ(page->sourceSelector()->text(), "MAIN -  (STANDARD)");
    // The destination's list asks the server for the standard warehouses only.
    click(page->destinationSelector()->searchButton());
    ZavoDataListBase *list = nullptr;
    // Rows are required as well as the end of loading, so that the count below is not taken on a
    // list still empty.
    ASSERT_TRUE(waitUntil(
        [&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            list = layer ? layer->findChild<ZavoDataListBase *>() : nullptr;
            return list && list->isInitialized() && !list->isLoading() && list->pageRowCount() > 0;
        },
        10s));
    EXPECT_EQ(list->pageRowCount(), 2) << "MAIN and COLD, not the fiscal nor the customs one";
    // The list is closed without a choice. The destination is then set through chooseDestination,
    // which lets the test try the source itself, a warehouse with the same id.
    DialogHelper::close(list);
    page->chooseDestination(main);
    EXPECT_FALSE(page->destination()) << "the same warehouse twice is refused";
    page->chooseDestination(cold);
    EXPECT_EQ(page->destination()->id, kCold);
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "no line yet";
}

// A warehouse of the demo folder, as the server gives it.
Warehouse demoWarehouse(qint64 id)
{
    const auto answer = awaited(StockService::getWarehouseById(id));
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    // A failed read is recorded above and yields an empty warehouse, so the caller does not
    // dereference a missing response.
    return answer.response.value_or(Warehouse{});
}

// An active lot of MAIN whose product is packed 6 pieces a box.
std::optional<Lot> lotOfSixPiecesPerBox()
{
    LotFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.warehouseId = kMain;
    filter.state = QStringLiteral("1");
    filter.distinctWarehouse = true;
    const auto lots = awaited(StockService::getLots(filter));
    EXPECT_TRUE(lots.response) << lots.getErrorMessage().toStdString();
    // A lot is returned only when its extension is present, which the editor walk relies on when
    // it reads the weight per box. Nothing is returned both when the read fails and when no lot
    // matches.
    if (lots.response)
        for (const Lot &lot : lots.response->dataList)
            if (lot.lotExtension && lot.lotExtension->unitPerBox == 6.0)
                return lot;
    return std::nullopt;
}

// The editor inside the application, as a user reaches it: side bar ›
// Articles › Mouvements de stock › Ajouter; the warehouses are chosen in
// their lists, the lot in the lot choice.
class StockMovementEditorWalk : public StockMovementPagesTest
{
protected:
    void SetUp() override
    {
        StockMovementPagesTest::SetUp();
        // Checked again at this level, since the return in the parent's SetUp does not end this
        // function.
        if (IsSkipped())
            return;
        startSignedInShell();
        // French is set a second time, after the shell has started, so the texts compared below
        // are French whatever locale the start leaves behind.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }

    StockMovementListPage *openMovementList()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell && shell->sideBar()->activate(QStringLiteral("Articles")));
        ProductDashboardPage *dashboard = nullptr;
        // The lambda assigns and tests in one go: each poll looks the page up again, and the last
        // result stays in `dashboard` for the check that follows.
        EXPECT_TRUE(waitUntil([&] { return (dashboard = shownPage<ProductDashboardPage>()); }));
        if (!dashboard)
            return nullptr;
        // The tile is asked for by its English key although the interface is in French, so a
        // change of translation does not affect the lookup.
        click(dashboard->tile(QStringLiteral("Stock movements")));
        StockMovementListPage *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                list = shownPage<StockMovementListPage>();
                return list && list->list()->isInitialized() && !list->list()->isLoading();
            },
            10s));
        return list;
    }

    StockMovementDetailPage *addMovement(StockMovementListPage *list)
    {
        // Found by object name, which stays the same in every language, unlike the label
        // "Ajouter".
        click(list->findChild<ZavoElevatedButton *>(QStringLiteral("movementAddButton")));
        StockMovementDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = shownPage<StockMovementDetailPage>();
            return page && page->isLoaded();
        }));
        return page;
    }

    // The warehouse list of `selector`, its row `code` highlighted and Enter.
    void pickWarehouse(ZavoWarehouseSelector *selector, const QString &code)
    {
        click(selector->searchButton());
        ZavoDataList<Warehouse> *list = nullptr;
        int row = -1;
        ASSERT_TRUE(waitUntil(
            [&] {
                ModalLayer *layer = ModalLayer::topLayer(window.get());
                // By the base class: findChild cannot tell a template's instances apart.
                list = layer ? dynamic_cast<ZavoDataList<Warehouse> *>(
                                   layer->findChild<ZavoDataListBase *>())
                             : nullptr;
                if (!list || !list->isInitialized() || list->isLoading())
                    return false;
                // Rows are searched only once loading has ended, and `row` stays at -1 until the
                // code is found, so a list without this warehouse runs into the timeout.
                for (int i = 0; i < list->items().size(); ++i)
                    if (list->items()[i].item.code == code)
                        row = i;
                return row >= 0;
            },
            10s))
            << code.toStdString();
        // The order matters: Enter is sent to whichever widget has the focus, so the table takes
        // the focus before the row is highlighted and the key pressed.
        list->focusTable();
        list->setHighlight(row);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The selector's text is read only after the dialog has closed, when the choice has been
        // handed over.
        ASSERT_TRUE(waitUntil([this] { return dialogClosed(); }));
        EXPECT_TRUE(selector->text().startsWith(code + " - ")) << selector->text().toStdString();
    }
};

TEST_F(StockMovementEditorWalk, ThreeBoxesOfSixPiecesMakeEighteenPiecesAndEscapeAddsTheTickedLots)
{
    const std::optional<Lot> lot = lotOfSixPiecesPerBox();
    ASSERT_TRUE(lot) << "the demo folder holds such a lot in MAIN";
    StockMovementListPage *movements = openMovementList();
    ASSERT_NE(movements, nullptr);
    // Noted before anything is added: the end of the test expects exactly one movement more.
    const int listed = movements->list()->totalItems();
    StockMovementDetailPage *page = addMovement(movements);
    ASSERT_NE(page, nullptr) << "\"Ajouter\": a new movement";
    EXPECT_EQ(router()->location(), "/stock/movement/detail");
    EXPECT_EQ(page->statusField()->shownText(), "Brouillon");
    EXPECT_FALSE(page->linesCard()->addLotsButton()->isEnabled()) << "no source yet";
    EXPECT_EQ(page->linesCard()->titleLabel()->text(), "Lots sélectionnés (0)");
    EXPECT_TRUE(page->linesCard()->emptyText()->isVisible());
    const Warehouse main = demoWarehouse(kMain);
    const Warehouse cold = demoWarehouse(kCold);
    // The source comes first because the destination's selector is disabled until there is one.
    pickWarehouse(page->sourceSelector(), main.code);
    pickWarehouse(page->destinationSelector(), cold.code);
    ASSERT_TRUE(page->source() && page->destination());
    EXPECT_EQ(page->source()->id, kMain);
    EXPECT_EQ(page->destination()->id, kCold);
    ASSERT_TRUE(page->linesCard()->addLotsButton()->isEnabled());

    // Validating with nothing ticked adds nothing.
    LotListModal *list = openLotDialog(page);
    ASSERT_NE(list, nullptr);
    // The lot choice is limited to the source warehouse, so lots that could not be moved from it
    // are not offered.
    EXPECT_EQ(list->filter().warehouseId, kMain);
    EXPECT_TRUE(list->filter().distinctWarehouse);
    auto *confirm = ModalLayer::topLayer(window.get())
                        ->findChild<ZavoElevatedButton *>("movementLotConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Valider la sélection");
    bothThemes("stock_movement_lot_dialog");
    click(confirm);
    ASSERT_TRUE(waitUntil([this] { return dialogClosed(); }));
    EXPECT_TRUE(page->lines().isEmpty());

    // The lot found by its code, ticked, and Escape: the search goes first,
    // then the choice is validated.
    list = openLotDialog(page);
    ASSERT_NE(list, nullptr);
    // The keys go to the focused widget, so the search field needs the focus first; Enter then
    // starts the search.
    list->dataList()->focusSearch();
    QTest::keyClicks(QApplication::focusWidget(), lot->lotCode);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    int row = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            // While the search is loading, the rows may still be those from before it, and an
            // index taken from them could point to another lot afterwards. The id decides the
            // match, as the search may return several lots.
            if (list->dataList()->isLoading())
                return false;
            const auto &items = list->dataList()->items();
            for (int i = 0; i < items.size(); ++i)
                if (items[i].item.id == lot->id)
                    row = i;
            return row >= 0;
        },
        10s));
    list->dataList()->toggleSelection(row, true);
    list->dataList()->focusTable();
    // One Escape may only clear the search and a later one validate, so up to three are sent. The
    // loop stops as soon as the dialog is closed, which keeps a spare Escape from reaching the
    // editor, and the limit turns a dialog that stays open into a failure.
    for (int presses = 0; presses < 3 && !dialogClosed(); ++presses) {
        EXPECT_TRUE(page->lines().isEmpty()) << "nothing is added before the choice is validated";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(100);
    }
    ASSERT_TRUE(waitUntil([this] { return dialogClosed(); }));
    ASSERT_EQ(page->lines().size(), 1) << "Escape adds the ticked lot";
    EXPECT_EQ(page->lines()[0].lotId, lot->id);
    // A lot added from the dialog starts with no boxes: the quantity is entered in the table
    // afterwards.
    EXPECT_EQ(page->lines()[0].box, 0);
    EXPECT_EQ(page->linesCard()->titleLabel()->text(), "Lots sélectionnés (1)");

    ZavoNumberForm *boxes = openQuantity(page, 0, MovementMeasure::box);
    ASSERT_NE(boxes, nullptr);
    typeQuantity(boxes, "3");
    ASSERT_TRUE(waitUntil([page] { return page->lines()[0].box == 3; }, 5s));
    EXPECT_EQ(page->lines()[0].unit, 18) << "3 boxes of 6 pieces";
    // The weight per box is optional, and a lot without one skips this check. Otherwise three
    // boxes times that weight, rounded by the shared helper, has to match the line.
    if (const auto perBox = lot->lotExtension->weightPerBox)
        EXPECT_DOUBLE_EQ(page->lines()[0].weight, ProductQuantityHelper::round(3, 3 * *perBox));
    // Enter went on to the pieces, whose field shows them.
    ZavoNumberForm *pieces = nullptr;
    // The name carries the line and then the measure, so 0_1 is the pieces field of the first line
    // and proves that Enter left the boxes field.
    ASSERT_TRUE(waitUntil([&] {
        pieces = page->linesCard()->openQuantityField();
        return pieces && pieces->objectName() == "movementQuantity_0_1";
    }));
    EXPECT_EQ(pieces->text(), "18");
    ASSERT_TRUE(page->saveButton()->isEnabled());
    page->reasonField()->lineEdit()->setFocus();
    bothThemes("stock_movement_new");

    // The reason keeps at most 255 characters.
    page->reasonField()->lineEdit()->insert(QString(300, QLatin1Char('r')));
    EXPECT_EQ(page->reasonField()->text().size(), 255);

    QSignalSpy saves(page, &StockMovementDetailPage::saveFinished);
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    ASSERT_TRUE(saves.takeFirst().at(0).toBool());
    MovementFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.status = QStringLiteral("DRAFT");
    const auto drafts = awaited(StockService::getMovements(filter));
    ASSERT_TRUE(drafts.response);
    std::optional<MovementHeader> saved;
    // The new movement's id is not known here, so the draft is picked out by the length of its
    // reason.
    for (const MovementHeader &movement : drafts.response->dataList)
        if (movement.reason && movement.reason->size() == 255)
            saved = movement;
    ASSERT_TRUE(saved) << "the new draft";
    // Read again by its id to check the quantities the server stored: 3 boxes and the 18 pieces
    // worked out from them.
    const auto read = awaited(StockService::getMovementById(saved->id));
    ASSERT_TRUE(read.response && read.response->lines.size() == 1);
    EXPECT_EQ(read.response->lines[0].box, 3);
    EXPECT_EQ(read.response->lines[0].unit, 18);

    // The editor closes on the list, which shows the new draft.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The pointer comparison asks for the very list page the walk started from, not a new
            // one, and the total shows that it was refreshed with the saved draft.
            return shownPage<StockMovementListPage>() == movements
                   && !movements->list()->isLoading()
                   && movements->list()->totalItems() == listed + 1;
        },
        10s));
    EXPECT_EQ(router()->location(), "/stock/movement/list");
}

// The dark theme's disabled "Ajouter des lots" stays readable.
TEST_F(StockMovementPagesTest, TheDisabledAddButtonIsReadableInBothThemes)
{
    makeWindow(QSize(1600, 900));
    auto *page = new StockMovementDetailPage(std::nullopt);
    hostPage(page);
    ZavoElevatedButton *add = page->linesCard()->addLotsButton();
    ASSERT_FALSE(add->isEnabled());
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Applied before the colours are read, because foreground() and background() are asked
        // anew for each theme.
        ZavoTheme::apply(mode);
        QColor ink = add->foreground();
        const QColor back = add->background();
        // What the eye sees: the label's alpha over its box.
        const double a = ink.alphaF();
        // Each channel is a mix weighted by the alpha: black ink at 0.5 over white gives a mid
        // grey. Comparing the raw ink would report more contrast than is visible.
        ink = QColor::fromRgbF(ink.redF() * a + back.redF() * (1 - a),
                               ink.greenF() * a + back.greenF() * (1 - a),
                               ink.blueF() * a + back.blueF() * (1 - a));
        EXPECT_GE(contrastRatio(ink, back), 3.0) << (mode == ThemeMode::dark ? "dark" : "light");
    }
    // The loop ends on the dark theme, so the light one is put back for the tests that follow. The
    // contrast check is an EXPECT, so a failure there does not skip this line.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
} // namespace zavo::testing

namespace zavo::testing {
namespace {

// The warehouse list as the route shows it, and the creation form it opens.
TEST_F(WarehouseCreationTest, WarehouseListSearchesLocallyAndTheFormCreatesAWarehouse)
{
    makeWindow(QSize(1600, 900));
    ListPageArguments arguments;
    arguments.showAddButton = true;
    arguments.showDeleteAction = true;
    auto *page = new WarehouseListPage(arguments, true);
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() >= 4; }, 10s));
    bothThemes("warehouse_list");
    QList<Warehouse> loaded;
    for (const auto &item : page->list()->items())
        loaded << item.item;
    // The code "FISC" contains neither spelling, so the match comes from another field than the
    // code, and it ignores case.
    for (const char *search : {"e1", "E1"}) {
        const auto found = WarehouseListPage::matching(loaded, search);
        ASSERT_EQ(found.size(), 1) << search;
        EXPECT_EQ(found[0].code, "FISC");
    }
    EXPECT_EQ(WarehouseListPage::typeChip("E2").text, "Douanier");
    EXPECT_EQ(WarehouseListPage::typeChip("XX").text, "XX");

    // The form is created without a parent and shown as a window of its own, which is why it is
    // deleted by hand at the end.
    auto *form = new WarehouseAddOrUpdatePage(std::nullopt, true);
    form->show();
    EXPECT_EQ(form->typeBox()->count(), 3);
    form->codeField()->setFocus();
    QTest::keyClicks(form->codeField(), "quai 2");
    EXPECT_EQ(form->codeField()->text(), "QUAI2") << "upper case, no space";
    QTest::keyClicks(form->nameField(), "Quai de chargement");
    QSignalSpy saved(form, &WarehouseAddOrUpdatePage::saved);
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
    // The test opened the form itself, not through the list page, so it asks for the reload that
    // shows the fifth warehouse.
    page->reload();
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() >= 5; }, 10s));
    delete form;
}

} // namespace
} // namespace zavo::testing
