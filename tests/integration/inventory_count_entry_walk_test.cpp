// The count entry of the in-progress demo inventory as the office types it,
// by keyboard: a product without lots and a number of boxes whose pieces and
// weight follow from its packaging, validated into the head of the list; a
// lot-managed product that waits for its lot; a product outside the
// inventory; the zero entries, a deletion and the control dialog. Then the
// post under faults (the entry kept, nothing stored twice, a retry stores
// it) and a count sent after another user finished the inventory.
//
// With ZAVO_SCREENSHOT_DIR set, the entry, the control dialog and the
// finished view are saved in both themes.
#include "components/data_list/paginator/zavo_expansion_row.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_line_edit.h"
#include "helpers/api_helpers.h"
#include "hosted_app_fixture.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/inventory_list_page.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "pages/inventory/views/inventory_movements_view.h"
#include "pages/inventory/views/inventory_summary_modal.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_elevated_button.h"
#include "pdf_text.h"
#include "shell_ways_out.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Ids of two seeded inventories: the tests open 2 expecting status "P" and 1 expecting "F".
// storedMovements and lineOf are fixed to 2, so a test on the finished inventory cannot use them
// to read its data.
constexpr qint64 kCountingInventory = 2;
constexpr qint64 kFinishedInventory = 1;

// The helpers build on one another: openCounting calls openInventory, which calls waitDetail. They
// record a failure with EXPECT and still return, sometimes null, because a gtest ASSERT cannot
// leave a function that returns a value; the tests therefore check the pointers themselves before
// going on.
class CountEntryWalk : public HostedAppTest
{
protected:
    // Each walk counts in the demo's counting inventory and reads its counts
    // back, and one finishes it: each starts on a server of its own.
    static void SetUpTestSuite() {}
    // The server comes up before the base set-up and the sign-in. A skip raised inside the base
    // set-up only leaves that function, hence the IsSkipped check before a shell is started.
    void SetUp() override
    {
        startServer();
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("admin"), QStringLiteral("admin"));
        // The tests compare French texts such as "Erreur Cet article n'est pas dans l'inventaire."
        // and type decimals with a comma ("3,5"), so the locale is fixed here rather than taken
        // from the machine.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // Faults live on the server, so they are removed only when there is one and the test ran.
        // The resets that follow are static calls outside the fixture: they run here because a
        // test that stops on an ASSERT never reaches its own restoring lines, and the next test
        // would inherit a time-out scale of 0.02.
        if (m_server && !IsSkipped())
            deleteFaults();
        ApiHelpers::setTimeoutScale(1.0);
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
        HostedAppTest::TearDown();
    }

    // Waits until the current page is a visible, idle detail page whose inventory has this status.
    // The page is looked up again on each poll, since navigation can replace it. On a time-out the
    // last page seen is still returned, so a non-null result does not by itself prove the status:
    // the recorded failure does.
    InventoryDetailPage *waitDetail(const QString &status)
    {
        InventoryDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = current<InventoryDetailPage>();
                return page && page->isVisible() && !page->isLoading() && !page->isBusy()
                       && page->inventory().status == status;
            },
            15s))
            << status.toStdString();
        return page;
    }

    // The detail page of inventory `id`, opened from the list, once in `status`.
    InventoryDetailPage *openInventory(qint64 id, const QString &status)
    {
        router()->push(QStringLiteral("/inventory/list"));
        InventoryListPage *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Rows are read only after the first load is over; before that the search below
                // would run over an empty or partial list. An id missing from the rows opens
                // nothing, and the test then fails in waitDetail after its 15 seconds.
                list = current<InventoryListPage>();
                return list && list->list()->isInitialized() && !list->list()->isLoading();
            },
            10s));
        if (!list)
            return nullptr;
        for (const auto &item : list->list()->items())
            if (item.item.id == id)
                list->openInventory(item.item);
        return waitDetail(status);
    }

    InventoryMovementsView *openCounting()
    {
        InventoryDetailPage *page = openInventory(kCountingInventory, QStringLiteral("P"));
        if (!page)
            return nullptr;
        // The body depends on the inventory's status: a movements view while it is counting, a
        // details view once it is finished. The cast gives null for the wrong one, which is
        // reported here and handed on to the caller.
        auto *view = qobject_cast<InventoryMovementsView *>(page->body());
        EXPECT_NE(view, nullptr);
        // The expected total is asked from the server once, before the polling starts, so the list
        // is compared with what is stored and not with its own figure.
        if (view)
            EXPECT_TRUE(waitListed(view, storedMovements()))
                << view->list()->totalItems() << " listed";
        return view;
    }

    // Checks the total and the idle state in the same poll, so that a total read during a reload
    // does not count. It returns a bool and records nothing, which leaves the caller free to
    // choose ASSERT or EXPECT.
    static bool waitListed(InventoryMovementsView *view, int total)
    {
        return waitUntil(
            [&] {
                return view->list()->isInitialized() && !view->list()->isLoading()
                       && view->list()->totalItems() == total;
            },
            10s);
    }

    // The field widgets are composites: the keyboard focus may sit on a line edit inside them, so
    // a focused descendant counts as well as the field itself. With no focused widget the answer
    // is false.
    static bool hasFocus(QWidget *field)
    {
        QWidget *focused = QApplication::focusWidget();
        return focused && (focused == field || field->isAncestorOf(focused));
    }

    static double shown(ZavoNumberForm *field)
    {
        return QString(field->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    // The product id is compared as well, so a line left from an earlier product is not taken for
    // the one just typed.
    static bool resolved(InventoryMovementsView *view, qint64 productId)
    {
        return view->resolvedLine() && view->resolvedLine()->productId == productId;
    }

    // Joins title and subtitle of an error toast with a space, as in "Erreur Cet article n'est pas
    // dans l'inventaire.". The loop does not stop at the first match, so the last error in the
    // host's order wins. An empty result means that no error toast is up, which the waits rely on.
    static QString lastError(QWidget *window)
    {
        ToastHost *host = ToastHost::existing(window);
        QString text;
        if (host)
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == ToastKind::error)
                    text = toast->title() + QLatin1Char(' ') + toast->subtitle().value_or(QString());
        return text;
    }

    // Counts through the service and not through the view, which lets a test notice a list that
    // disagrees with the server. A failed search gives -1, a value no real total can equal.
    static int storedMovements()
    {
        InventoryMovementFilter filter;
        filter.inventoryId = kCountingInventory;
        const auto found = awaited(InventoryService::searchInventoryMovements(filter));
        EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
        return found.response ? int(found.response->totalListCount) : -1;
    }

    // Reads the product's line from the server and takes the first one found. An empty answer is
    // recorded as a failure and replaced by a default line, because calling first() on an empty
    // list is not allowed.
    static InventoryDetail lineOf(qint64 productId)
    {
        InventoryDetailFilter filter;
        filter.inventoryId = kCountingInventory;
        filter.productId = productId;
        const auto found = awaited(InventoryService::getInventoryDetails(filter));
        EXPECT_TRUE(found.response && !found.response->dataList.isEmpty());
        return found.response && !found.response->dataList.isEmpty()
                   ? found.response->dataList.first()
                   : InventoryDetail{};
    }

    // EPIC01 (no lots, 4 pieces and 18.4 kg a box) resolved with `boxes` typed.
    void enterOilBoxes(InventoryMovementsView *view, const QString &boxes)
    {
        typeAndEnter(view->productField()->field()->lineEdit(), QStringLiteral("EPIC01"));
        ASSERT_TRUE(waitUntil([&] { return resolved(view, 33) && hasFocus(view->boxField()); }, 10s))
            << view->resolvedLine().has_value() << " resolved, focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : std::string("nothing"));
        typeAndEnter(view->boxField()->lineEdit(), boxes);
        // The focus reaching the unit field shows that Enter was handled in the box field, so
        // callers can read the derived pieces and weight or submit.
        ASSERT_TRUE(waitUntil([&] { return hasFocus(view->unitField()); }));
    }
};

// The in-progress inventory counts CABI01 as expected, EPIC01 above and
// LEGU03 below their stock, and MERL01 not yet: the documents Generate
// previews list what their edition and choices ask for, and nothing else.
// It reads the demo's counts as seeded.
TEST_F(CountEntryWalk, GenerateShowsTheCountedLinesOrTheGapsAsked)
{
    InventoryDetailPage *page = openInventory(kCountingInventory, QStringLiteral("P"));
    ASSERT_NE(page, nullptr);
    // Runs one full round: print menu, summary dialog, the caller's choices, generation, then the
    // text of the PDF. The preview is closed at the end so the next round starts from the page
    // again. A step that fails returns an empty string, in which no product code is found, so the
    // comparison after it fails too.
    const auto generated = [&](const std::function<void(InventorySummaryModal *)> &choose) {
        click(page->printButton());
        ZavoActionMenu *menu = nullptr;
        // The menu of an earlier opening may linger while it goes.
        EXPECT_TRUE(waitUntil([&] {
            // Only a visible menu is accepted, and the search is repeated until there is one;
            // taking the first child found could pick the closing menu of the previous round.
            for (ZavoActionMenu *shown : window->findChildren<ZavoActionMenu *>())
                if (shown->isVisible())
                    menu = shown;
            return menu != nullptr;
        }));
        if (!menu)
            return std::string();
        menu->choose(1); // "Récap d'inventaire", after the detail
        InventorySummaryModal *summary = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            summary = dialog<InventorySummaryModal>();
            return summary && !summary->isLoadingLists();
        }, 20s));
        if (!summary)
            return std::string();
        choose(summary);
        click(summary->generateButton());
        ZavoPdfPreview *preview = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (preview = window->findChild<ZavoPdfPreview *>("pdfPreview")) != nullptr; }, 20s));
        const std::string text = preview ? pdfText(preview->content().toStdString()) : std::string();
        closeTopDialog();
        return text;
    };
    // Gives the codes in the order of this array, not in that of the document, so the comparisons
    // say nothing about sorting. Only these four codes are looked for: another product in the
    // document would go unnoticed.
    const auto listed = [](const std::string &text) {
        QStringList codes;
        for (const char *code : {"CABI01", "EPIC01", "LEGU03", "MERL01"})
            if (text.find(code) != std::string::npos)
                codes << code;
        return codes;
    };

    // The valued edition covers what was counted, so MERL01, without a count, is left out, while
    // the three others appear whatever their gap.
    const std::string valued = generated([](InventorySummaryModal *summary) {
        click(summary->editionOption(InventorySummaryEdition::valued));
    });
    EXPECT_EQ(listed(valued), (QStringList{"CABI01", "EPIC01", "LEGU03"})) << valued;

    // Negative gaps are counts under the theory: LEGU03 is short, and MERL01 is listed too because
    // a missing count leaves its whole stock as a gap. CABI01 matches and EPIC01 is over, so
    // neither appears.
    const std::string below = generated([](InventorySummaryModal *summary) {
        click(summary->editionOption(InventorySummaryEdition::gap));
        click(summary->quantityOption(InventoryQuantityFilter::negative));
    });
    EXPECT_EQ(listed(below), (QStringList{"LEGU03", "MERL01"})) << below;
}

// One long walk whose steps depend on the totals left by the ones before: 3 seeded counts, 4 after
// EPIC01, 5 after the zero entries, 6 after the lot count, 5 again after the deletion. Adding or
// removing a step shifts the numbers that follow.
TEST_F(CountEntryWalk, CountsAreTypedByProductAndLotZeroedDeletedAndControlled)
{
    ASSERT_EQ(storedMovements(), 3) << "the demo counts";
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->validateButton()->isEnabled()) << "no line yet";
    EXPECT_EQ(view->productLabel()->text(), "—");
    screenshots("inventory_count_entry");

    // Boxes give pieces and weight from the packaging; Enter walks to validate.
    enterOilBoxes(view, QStringLiteral("2"));
    EXPECT_EQ(view->productLabel()->text(), "Huile d'olive vierge extra");
    // 2 boxes of 4 pieces make 8 pieces, and 2 times 18.4 kg makes 36.8 kg; neither field was
    // typed in.
    EXPECT_DOUBLE_EQ(shown(view->unitField()), 8.0);
    EXPECT_DOUBLE_EQ(shown(view->weightField()), 36.8);
    // The keys are sent one field at a time, with a wait for the focus between them, because this
    // part checks the path by Enter itself: units, weight, then the validate button, where Enter
    // stores the count.
    QTest::keyClick(view->unitField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hasFocus(view->weightField()); }));
    QTest::keyClick(view->weightField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return hasFocus(view->validateButton()); }));
    EXPECT_TRUE(view->validateButton()->isEnabled());
    QTest::keyClick(view->validateButton(), Qt::Key_Return);
    ASSERT_TRUE(waitListed(view, 4));
    // Taken by value, so the checks below do not depend on the list's rows staying in place. The
    // newest entry is expected at the head.
    const InventoryMovement head = view->list()->items().first().item;
    EXPECT_EQ(head.productCode, "EPIC01");
    EXPECT_DOUBLE_EQ(head.box, 2.0);
    EXPECT_DOUBLE_EQ(head.unit, 8.0);
    EXPECT_DOUBLE_EQ(head.weight, 36.8);
    EXPECT_DOUBLE_EQ(lineOf(33).box, 14.0) << "12 counted before, 2 now";
    EXPECT_TRUE(view->productField()->text().isEmpty()) << "stored: the entry starts again";
    EXPECT_TRUE(view->boxField()->text().isEmpty());

    // A product outside the inventory empties the entry.
    typeAndEnter(view->productField()->field()->lineEdit(), QStringLiteral("SAUM01"));
    // No error has been shown earlier in this test, so any non-empty text here belongs to SAUM01.
    ASSERT_TRUE(waitUntil([&] { return !lastError(window.get()).isEmpty(); }, 10s));
    EXPECT_EQ(lastError(window.get()), "Erreur Cet article n'est pas dans l'inventaire.");
    EXPECT_TRUE(waitUntil([&] { return view->productField()->text().isEmpty(); }));
    EXPECT_FALSE(view->resolvedLine());

    // MERL01 has no count yet: the zero entries give it one.
    view->addZeroMovements();
    // Of the four products only MERL01 has no count at this point, so confirming adds a single
    // entry and the total goes from 4 to 5.
    answerQuestion(true);
    ASSERT_TRUE(waitListed(view, 5));
    EXPECT_EQ(view->list()->items().first().item.productCode, "MERL01");
    EXPECT_EQ(lineOf(4).movements.size(), 1);

    // A lot-managed product waits for its lot.
    typeAndEnter(view->productField()->field()->lineEdit(), QStringLiteral("MERL01"));
    // For a lot-managed product the focus goes to the lot field and not to the box field, and the
    // resolved line alone is not enough to validate.
    ASSERT_TRUE(waitUntil([&] { return resolved(view, 4) && hasFocus(view->lotField()); }, 10s));
    EXPECT_TRUE(view->lotField()->isSelectorEnabled());
    EXPECT_FALSE(view->validateButton()->isEnabled()) << "no lot chosen";
    typeAndEnter(view->lotField()->field()->lineEdit(), QStringLiteral("L2601-MERL01"));
    // The lot makes the entry valid before any box is typed: quantities are not needed for
    // canSubmit to be true.
    ASSERT_TRUE(waitUntil([&] { return view->canSubmit(); }, 10s));
    EXPECT_TRUE(waitUntil([&] { return hasFocus(view->boxField()); }));
    typeAndEnter(view->boxField()->lineEdit(), QStringLiteral("3,5"));
    EXPECT_TRUE(view->weightField()->text().isEmpty())
        << "the lot carries no packaging: nothing follows, whatever the product's";
    view->submit();
    ASSERT_TRUE(waitListed(view, 6));
    EXPECT_EQ(view->list()->items().first().item.lotId, std::optional<qint64>(40));
    ASSERT_TRUE(view->list()->items().first().item.lot);
    EXPECT_EQ(view->list()->items().first().item.lot->lotCode, "L2601-MERL01");
    EXPECT_DOUBLE_EQ(view->list()->items().first().item.box, 3.5);

    // Deleting asks first; "Annuler" keeps the entry.
    const InventoryMovement last = view->list()->items().first().item;
    // The copy taken above serves both attempts, so the refused and the confirmed deletion concern
    // the same entry.
    view->deleteMovement(last);
    answerQuestion(false);
    // A refusal changes nothing that could be waited for. The pause gives a deletion sent by
    // mistake the time to reach the server before the total is read.
    QTest::qWait(300);
    EXPECT_EQ(storedMovements(), 6);
    view->deleteMovement(last);
    answerQuestion(true);
    ASSERT_TRUE(waitListed(view, 5));
    // With the lot count gone, the zero entry made earlier is at the head again, which shows that
    // the right one of MERL01's two entries was removed.
    EXPECT_EQ(view->list()->items().first().item.productCode, "MERL01");

    // The control compares each line's count with its theory.
    click(view->controlButton());
    InventoryDetailsView *control = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            control = dialog<InventoryDetailsView>();
            return control && !control->isLoading() && control->lines().size() == 4;
        },
        10s));
    const QRgb green = 0xFF22C55E, red = 0xFFEF4444, grey = 0xFF525252;
    // The colour follows the boxes counted against the theory: green above, grey equal, red below.
    // LEGU03 and MERL01 fall through to red, the second because its only entry left is the zero
    // one.
    for (const InventoryDetail &line : control->lines()) {
        const auto counted = InventoryDetailsView::countedOf(line);
        const QRgb colour
            = InventoryDetailsView::compareCell(line.theoreticalBox, counted.box).foreground->rgba();
        const QRgb wanted = line.productCode == "EPIC01"   ? green
                            : line.productCode == "CABI01" ? grey
                                                           : red;
        EXPECT_EQ(colour, wanted) << line.productCode.toStdString();
    }
    // A click opens a line on its count entries, MERL01 on the zero entry it was given.
    auto *rows = control->list();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const InventoryDetail &line = rows->items().at(i);
        if (line.productCode != "EPIC01" && line.productCode != "MERL01")
            continue;
        QWidget *title = rows->rowWidget(i)->titleWidget();
        QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
        // Both conditions are needed: the row has to be open and its body has to exist before the
        // body can be searched for cells.
        ASSERT_TRUE(waitUntil([&] { return rows->isExpanded(i) && rows->rowWidget(i)->body(); }));
        QWidget *body = rows->rowWidget(i)->body();
        ASSERT_FALSE(line.movements.isEmpty()) << line.productCode.toStdString();
        EXPECT_EQ(body->findChild<QLabel *>("inventoryNoMovement"), nullptr);
        QStringList cells;
        for (QLabel *cell : body->findChildren<QLabel *>("inventoryMovementCell"))
            cells << cell->text();
        // Each entry fills four labels, so a line with 3 entries has 12. In the first group,
        // mid(1, 3) skips the leading cell and takes boxes, pieces and weight. They are compared
        // with two decimals and a dot, as QString::number writes them whatever the interface
        // language: 2 boxes read "2.00".
        ASSERT_EQ(cells.size(), 4 * line.movements.size());
        const InventoryMovement &first = line.movements.first();
        EXPECT_EQ(cells.mid(1, 3), (QStringList{QString::number(first.box, 'f', 2), QString::number(first.unit, 'f', 2),
                                                QString::number(first.weight, 'f', 2)}));
    }
    EXPECT_EQ(rows->expandedIndexes().size(), 2) << "several lines stay open at once";
    screenshots("inventory_count_control");
    closeTopDialog();
}

// One way for the post of a count to fail. The fault text is the JSON handed to the test server,
// which names the path to disturb and what happens there.
struct PostFault
{
    const char *name;
    const char *fault;
    // True when the client has to give up first: the test then shortens the client's time-out and
    // later waits for the server's delay to pass.
    bool timeOut;
};

const PostFault kPostFaults[] = {
    {"time-out", R"({"path": "/Inventory/Movement/Add", "delayMs": 3000, "status": 503})", true},
    {"server error", R"({"path": "/Inventory/Movement/Add", "status": 500})", false},
    {"html body", R"({"path": "/Inventory/Movement/Add", "body": "<html><body>Bad gateway</body></html>"})", false},
    {"closed connection", R"({"path": "/Inventory/Movement/Add", "closeConnection": true})", false},
};

// "Repreparer l'inventaire" makes the lines and their counts again on the
// server: the count entry is built anew from the answer, the product typed
// before is gone, and the list shows the counts the server kept.
TEST_F(CountEntryWalk, ARepreparationRebuildsTheEntryFromTheServersAnswer)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    auto *page = current<InventoryDetailPage>();
    ASSERT_NE(page, nullptr);
    // A QPointer turns null when its object is destroyed, which is how the wait below tells a
    // rebuilt entry from one that was merely reloaded. The plain view pointer must not be used
    // once that has happened.
    QPointer<InventoryMovementsView> before(view);
    typeAndEnter(view->productField()->field()->lineEdit(), QStringLiteral("EPIC01"));
    ASSERT_TRUE(waitUntil([&] { return resolved(view, 33); }, 10s));
    click(page->reprepareButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return before.isNull() && !page->isLoading() && !page->isBusy(); }, 15s))
        << "the entry of the counts the re-preparation replaced is not kept";
    auto *fresh = qobject_cast<InventoryMovementsView *>(page->body());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(waitListed(fresh, storedMovements()));
    EXPECT_TRUE(fresh->productField()->text().isEmpty());
    EXPECT_FALSE(fresh->resolvedLine());
}

// A count typed and not yet validated is an edit: each of the shell's ways
// out asks and "Annuler" keeps it; Escape from the page asks too, and "Oui"
// leaves with nothing stored. Once validated, the page goes without a question.
TEST_F(CountEntryWalk, ACountTypedAndNotValidatedAsksBeforeAWayOutDropsIt)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    auto *page = current<InventoryDetailPage>();
    ASSERT_NE(page, nullptr);
    const int stored = storedMovements();
    enterOilBoxes(view, QStringLiteral("2"));
    // The callback states what has to survive a refused way out: the product and the number of
    // boxes, both read from the fields and not from the server.
    everyShellWayOutKeeps(*window, *router(), page, [&] {
        EXPECT_EQ(view->productField()->text(), "EPIC01");
        EXPECT_DOUBLE_EQ(shown(view->boxField()), 2.0);
    });
    // A fatal failure inside a helper does not end the test. Without this check the Escape part
    // would run on a page in an unknown state.
    ASSERT_FALSE(HasFatalFailure());

    // The focus is taken off the entry's field first, so Escape is tried from the page itself.
    page->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, true);
    ASSERT_TRUE(waitUntil([&] { return current<InventoryListPage>() != nullptr; }, 10s));
    EXPECT_EQ(storedMovements(), stored);

    // The earlier page was left, so the view is fetched again rather than reused. Waiting for the
    // new total before pressing back matters: until the post is over, the entry still holds an
    // edit.
    view = openCounting();
    ASSERT_NE(view, nullptr);
    enterOilBoxes(view, QStringLiteral("1"));
    view->submit();
    ASSERT_TRUE(waitListed(view, stored + 1));
    click(window->findChild<TopBarWidget *>()->backButton());
    EXPECT_TRUE(waitUntil([&] { return current<InventoryListPage>() != nullptr; }, 10s))
        << "a validated count asked before leaving";
}

// One failing status change. Both actions use the path /Inventory/Terminate, so the same two
// faults serve for either, and the flag only decides which button is clicked.
struct StatusActionFault
{
    const char *name;
    bool reprepare; // else finish
    const char *fault;
};

const StatusActionFault kStatusActionFaults[] = {
    {"reprepare, server error", true, R"({"path": "/Inventory/Terminate", "status": 500})"},
    {"reprepare, closed connection", true, R"({"path": "/Inventory/Terminate", "closeConnection": true})"},
    {"finish, server error", false, R"({"path": "/Inventory/Terminate", "status": 500})"},
    {"finish, closed connection", false, R"({"path": "/Inventory/Terminate", "closeConnection": true})"},
};

// A re-preparation or a finish that fails leaves the inventory counting: the
// page reads it again, and the count being typed stays in the same entry,
// ready to be validated.
TEST_F(CountEntryWalk, AFailedStatusActionKeepsTheCountBeingTyped)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    auto *page = current<InventoryDetailPage>();
    ASSERT_NE(page, nullptr);
    int stored = storedMovements();
    // The failures are noticed by comparing toast counts, so a toast that disappears in between
    // would falsify them. The result is held in a variable so that it lasts until the test ends.
    const auto keptToasts = keepToastsUp();
    for (const StatusActionFault &fault : kStatusActionFaults) {
        SCOPED_TRACE(fault.name);
        // Taken anew from the page in each pass. The QPointer then shows, after the failed action,
        // whether this very widget survived and not just one with the same content.
        QPointer<InventoryMovementsView> entry(qobject_cast<InventoryMovementsView *>(page->body()));
        ASSERT_FALSE(entry.isNull());
        enterOilBoxes(entry, QStringLiteral("2"));
        admin("/_Test/Fault", fault.fault);
        const int toastsBefore = toastCount();
        // Being idle is not enough to wait for, as the page is also idle before the click takes
        // effect. Counting reloads, with the connection made before the click, proves that the
        // page has read the inventory again.
        int reloads = 0;
        const auto counted = QObject::connect(page, &InventoryDetailPage::reloaded, page, [&] { ++reloads; });
        click(fault.reprepare ? page->reprepareButton() : page->terminateButton());
        answerQuestion(true);
        ASSERT_TRUE(waitUntil([&] { return reloads > 0 && !page->isLoading() && !page->isBusy(); }, 15s));
        // The lambda refers to the local reloads counter, which is gone at the end of this pass; a
        // connection left in place would write to it on the next reload.
        QObject::disconnect(counted);
        deleteFaults();
        EXPECT_GT(toastCount(), toastsBefore) << "the failure is told";
        EXPECT_EQ(page->inventory().status, "P");
        ASSERT_FALSE(entry.isNull()) << "the entry holding the count was rebuilt";
        EXPECT_EQ(page->body(), entry.data());
        EXPECT_EQ(entry->productField()->text(), "EPIC01") << "the product typed is kept";
        EXPECT_DOUBLE_EQ(shown(entry->boxField()), 2.0) << "the boxes typed are kept";
        EXPECT_TRUE(entry->canSubmit());
        EXPECT_EQ(storedMovements(), stored);
        // Each pass stores 2 more boxes on the same line, so the expected figure is relative to
        // the one read just before, not a constant.
        const double boxesBefore = InventoryDetailsView::countedOf(lineOf(33)).box;
        entry->submit();
        ASSERT_TRUE(waitListed(entry, ++stored));
        EXPECT_DOUBLE_EQ(InventoryDetailsView::countedOf(lineOf(33)).box, boxesBefore + 2)
            << "the count kept is the one stored";
    }
}

TEST_F(CountEntryWalk, AFailedPostKeepsTheEntryAndStoresNothingUntilTheRetry)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    int stored = storedMovements();
    const auto keptToasts = keepToastsUp();
    for (const PostFault &fault : kPostFaults) {
        SCOPED_TRACE(fault.name);
        enterOilBoxes(view, QStringLiteral("1"));
        admin("/_Test/Fault", fault.fault);
        // The scale shortens the client's time-out so that it runs out well within the server's
        // 3000 ms delay. It is set after the entry is typed, so the product lookup keeps its
        // normal time.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toastsBefore = toastCount();
        view->submit();
        // The toast tells that the failure arrived, and canSubmit being true again that the entry
        // has left its sending state. Reading the fields or retrying before both would be too
        // early.
        ASSERT_TRUE(waitUntil([&] { return toastCount() > toastsBefore && view->canSubmit(); }, 15s));
        ApiHelpers::setTimeoutScale(1.0);
        // 3200 ms outlasts the 3000 ms delay, so the abandoned request is finished on the server
        // before the faults are removed and the stored counts are read. A late store would show up
        // in that total.
        if (fault.timeOut)
            QTest::qWait(3200);
        deleteFaults();
        EXPECT_EQ(toastCount(), toastsBefore + 1) << "one message";
        EXPECT_EQ(view->productField()->text(), "EPIC01") << "the entry is kept";
        EXPECT_DOUBLE_EQ(shown(view->boxField()), 1.0);
        EXPECT_EQ(storedMovements(), stored);
        // The page has to be idle and still counting before the retry, in case the failure made it
        // load again.
        ASSERT_NE(waitDetail(QStringLiteral("P")), nullptr);
        view->submit();
        // The increment is evaluated once and carries the new total into the next pass. The list
        // and the server are both checked, since a count posted twice would make the total one too
        // high.
        ASSERT_TRUE(waitListed(view, ++stored));
        EXPECT_EQ(storedMovements(), stored) << "stored once";
        EXPECT_TRUE(view->productField()->text().isEmpty());
    }
}

// A count, the zero counts or a deletion the server answers without an error
// but with no movement or false was not made: a red notice says so, the count
// typed stays in the entry, and the server holds the movements it held.
TEST_F(CountEntryWalk, AChangeTheServerDidNotMakeIsToldAndTheEntryStays)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    const int stored = storedMovements();
    const auto keptToasts = keepToastsUp();
    {
        SCOPED_TRACE("count");
        enterOilBoxes(view, QStringLiteral("1"));
        // The answer is set after the product is resolved and just before the submit, so that it
        // meets this post. Here it is the JSON null in place of a movement; the two other blocks
        // use the default answer.
        answerUnmadeOnce("/Inventory/Movement/Add", "null");
        view->submit();
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([&] { return view->canSubmit(); }, 10s));
        EXPECT_EQ(view->productField()->text(), "EPIC01") << "the entry is kept";
        EXPECT_DOUBLE_EQ(shown(view->boxField()), 1.0);
        // Without this, the notice of this block could satisfy the check of the next one.
        dismissToasts();
    }
    {
        SCOPED_TRACE("zero counts");
        answerUnmadeOnce("/Inventory/Movement/AddToDetailWithoutMovement");
        view->addZeroMovements();
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        dismissToasts();
    }
    {
        SCOPED_TRACE("deletion");
        // The list may be reloading after the previous block, so it has to settle before its head
        // is taken as the entry to delete.
        ASSERT_TRUE(waitListed(view, stored));
        answerUnmadeOnce("/Inventory/Movement/Remove");
        view->deleteMovement(view->list()->items().first().item);
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitListed(view, stored));
    }
    EXPECT_EQ(storedMovements(), stored);
}

// A line lookup that fails is no "not in the inventory": its own message, the
// product kept, and the next try finds the line.
TEST_F(CountEntryWalk, AFailedLineLookupSaysSoAndKeepsTheProduct)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    admin("/_Test/Fault", R"({"path": "/Inventory/Detail/Search", "status": 500})");
    QLineEdit *product = view->productField()->field()->lineEdit();
    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    typeAndEnter(product, QStringLiteral("EPIC01"));
    // The toast alone could come before the lookup is over; isResolving has to be false before the
    // entry's state is read.
    ASSERT_TRUE(waitUntil([&] { return toastCount() > toastsBefore && !view->isResolving(); }, 10s));
    deleteFaults();
    const QString message = lastError(window.get());
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("n'est pas dans l'inventaire")) << message.toStdString();
    EXPECT_EQ(product->text(), "EPIC01") << "the entry is kept";
    EXPECT_FALSE(view->resolvedLine());
    EXPECT_FALSE(view->canSubmit());

    // The text is the same as before, so this also shows that Enter starts a new lookup for an
    // unchanged product.
    typeAndEnter(product, QStringLiteral("EPIC01"));
    EXPECT_TRUE(waitUntil([&] { return resolved(view, 33); }, 10s));
}

TEST_F(CountEntryWalk, ACountAfterAnotherUserFinishedIsRefusedAndTheFinishedViewShows)
{
    InventoryMovementsView *view = openCounting();
    ASSERT_NE(view, nullptr);
    const int stored = storedMovements();
    enterOilBoxes(view, QStringLiteral("1"));
    // The inventory is finished through the service, behind the page's back: the page still
    // believes it is counting and lets the count be sent.
    const auto finished = awaited(InventoryService::terminateInventory(kCountingInventory, false));
    ASSERT_TRUE(finished.response) << finished.getErrorMessage().toStdString();
    view->submit();
    QString message;
    // The text is stored while polling, because the toast may be gone by the time the finished
    // view has loaded.
    ASSERT_TRUE(waitUntil([&] { return !(message = lastError(window.get())).isEmpty(); }, 10s));
    InventoryDetailPage *page = waitDetail(QStringLiteral("F"));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(qobject_cast<InventoryDetailsView *>(page->body()), nullptr);
    // The same kind of count is sent directly to learn the server's own refusal text. The toast is
    // then compared with it, so no wording is fixed in the test, and the total below covers both
    // refused attempts.
    InventoryMovementCreate again;
    again.inventoryId = kCountingInventory;
    again.productId = 33;
    again.unitId = 1;
    const auto refused = awaited(InventoryService::addMovement(again));
    ASSERT_TRUE(refused.error && refused.error->error);
    EXPECT_TRUE(message.contains(refused.error->error->errorMessage)) << message.toStdString();
    EXPECT_EQ(storedMovements(), stored);
    screenshots("inventory_count_finished");
}

TEST_F(CountEntryWalk, TheSummaryDialogsChoicesFollowTheEditionAndGenerateShowsTheDocument)
{
    // The demo's finished inventory, whose print menu holds the summary alone.
    InventoryDetailPage *page = openInventory(kFinishedInventory, QStringLiteral("F"));
    ASSERT_NE(page, nullptr);
    click(page->printButton());
    ZavoActionMenu *menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }));
    menu->choose(0); // "Récap d'inventaire"
    InventorySummaryModal *summary = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        summary = dialog<InventorySummaryModal>();
        return summary && !summary->isLoadingLists();
    }, 10s));
    EXPECT_TRUE(summary->generateButton()->isEnabled());
    // A default filter with only the inventory id set stands for the dialog's untouched state, so
    // a new default in either of them makes this comparison fail.
    InventorySummaryFilter initial;
    initial.inventoryId = kFinishedInventory;
    EXPECT_EQ(summary->filter(), initial) << "standard, all entries, all gaps, no flag, nothing chosen";
    EXPECT_FALSE(summary->listItems(3).isEmpty()) << "the product families are offered ";

    // The valued inventory lists what was counted: only "Entered", no gap choice.
    click(summary->editionOption(InventorySummaryEdition::valued));
    // Choosing this edition changes the filter itself and does not just disable the other options,
    // so the generated document agrees with what the dialog shows.
    EXPECT_EQ(summary->filter().entry, InventoryEntryFilter::entered);
    EXPECT_TRUE(summary->entryOption(InventoryEntryFilter::entered)->isChecked());
    EXPECT_FALSE(summary->entryOption(InventoryEntryFilter::all)->isEnabled());
    EXPECT_FALSE(summary->entryOption(InventoryEntryFilter::notEntered)->isEnabled());
    EXPECT_FALSE(summary->quantityCard()->isEnabled());
    EXPECT_FALSE(summary->movementDetailBox()->isEnabled());
    screenshots("inventory_summary_valued");

    // Gaps: their amounts can be asked, "Zéro" and "Différent de 0" cannot.
    click(summary->editionOption(InventorySummaryEdition::gap));
    // Leaving the valued edition releases the forced choice: the entry filter returns to all
    // instead of staying on entered.
    EXPECT_EQ(summary->filter().entry, InventoryEntryFilter::all);
    EXPECT_FALSE(summary->quantityOption(InventoryQuantityFilter::zero)->isEnabled());
    EXPECT_FALSE(summary->quantityOption(InventoryQuantityFilter::nonZero)->isEnabled());
    click(summary->amountsBox());
    EXPECT_TRUE(summary->filter().showAmounts);
    click(summary->editionOption(InventorySummaryEdition::standard));
    EXPECT_FALSE(summary->filter().showAmounts) << "another edition clears the flags";
    // Zero is allowed in the standard edition but not for gaps. Choosing it and then switching
    // shows that a choice the new edition forbids is not carried over in the filter: it falls back
    // to all.
    click(summary->quantityOption(InventoryQuantityFilter::zero));
    click(summary->editionOption(InventorySummaryEdition::gap));
    EXPECT_EQ(summary->filter().quantity, InventoryQuantityFilter::all) << "the gap choice starts again";
    click(summary->quantityOption(InventoryQuantityFilter::negative));
    screenshots("inventory_summary_gaps");

    click(summary->generateButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>("pdfPreview") != nullptr; }, 20s));
    // Checked only after the preview exists, so the summary dialog had to stay until its document
    // was there and then go. The preview is the one left for closeTopDialog.
    EXPECT_EQ(dialog<InventorySummaryModal>(), nullptr) << "the dialog closes with its document";
    closeTopDialog();
}

} // namespace
} // namespace zavo::testing
