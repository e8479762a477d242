/*
 * Drives the trade pages of the application through keys, clicks and typed text, for integration
 * tests that walk a trading cycle: purchase lines, crate returns, credit notes and lot sheets. The
 * steps lean on one another: a route is opened, its list is awaited and searched, a row is
 * highlighted and entered, and the editor found that way is handed to the steps that fill it in.
 * What the screens then show comes back as plain values for the caller to compare. Steps wait on
 * visible state such as focus, loading flags, open dialogs and row counts before sending further
 * input, because a key sent too early would land in another widget. Missed expectations are mostly
 * recorded while the walk goes on, so results can be empty, null or short, and callers check them.
 */
#include "trading_cycle_trade_pages.h"

#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/selectors/entity_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_warehouse_selector.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_fish_module_page.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/deposit/views/deposit_return_line_edit_view.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "theme/components/zavo_chip.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

namespace zavo::testing::trading_cycle {

using zavo::test::waitUntil;
using namespace std::chrono_literals;
namespace keys = arrival_line_keys;

namespace {

// The first list inside `root` once it shows rows.
ZavoDataListBase *settledList(QWidget *root)
{
    // Looked up again on every poll, so a list built late or replaced while the page loads is
    // still found. A list without rows does not count as settled. On a timeout the failure is
    // recorded and the last lookup is returned, which may be null.
    ZavoDataListBase *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = root ? root->findChild<ZavoDataListBase *>() : nullptr;
            return list && list->isVisible() && list->isInitialized() && !list->isLoading()
                   && list->model()->rowCount() > 0;
        },
        10s))
        << "not so within 10 s";
    return list;
}

// The text the list shows in `column` of its row `row`.
QString cellText(ZavoDataListBase *list, int row, int column)
{
    // The column asked for counts page columns alone, not model columns. With kinds other, page,
    // page, a request for column 1 steps page from -1 to 0 at c = 1 and to 1 at c = 2, so the text
    // comes from model column 2. Past the last page column the result is an empty string.
    ZavoDataListModel *model = list->model();
    for (int c = 0, page = -1; c < model->columnCount(); ++c)
        if (model->column(c).kind == ZavoDataListModel::ColumnKind::page && ++page == column)
            return model->data(model->index(row, c), Qt::DisplayRole).toString();
    return QString();
}

// The first row of the list showing `text` in one of its columns; -1 when none does.
int rowReading(ZavoDataListBase *list, const QString &text)
{
    // The match is on the whole displayed text, case included, not on a part of it. The inner loop
    // may run past the page columns, where cellText gives an empty string, so the text searched
    // for must not be empty.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        for (int column = 0; column < list->model()->columnCount(); ++column)
            if (cellText(list, row, column) == text)
                return row;
    return -1;
}

// The rows the list shows, for a failure message.
std::string listedRows(ZavoDataListBase *list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            cells << cellText(list, row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QStringLiteral("; ")).toStdString();
}

// A search typed into the list's box, then Enter; waits for the rows it finds.
void searchList(ZavoDataListBase *list, const QString &text)
{
    ASSERT_NE(list, nullptr);
    // The list can be destroyed by its own search when a picker closes on a single hit. The
    // QPointer turns null then, and the wait below treats that as an answer instead of touching a
    // dead list.
    QPointer<ZavoDataListBase> shown(list);
    QLineEdit *box = list->searchBox()->lineEdit();
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    // Read before the first key, so that a request started by the typing itself is counted as
    // newer. The comparison of the query with the text then rules out an answer to a half-typed
    // word.
    const int requests = list->requestCounter();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // Typing pauses load too: the rows shown are the answer to the whole text.
    // A picker takes a single hit at once, and goes with its dialog.
    ASSERT_TRUE(waitUntil(
        [&] {
            return !shown
                   || (shown->requestCounter() > requests && !shown->isLoading() && !shown->awaitRows()
                       && shown->searchQuery() == text);
        },
        10s))
        << text.toStdString();
}

// A figure as a field shows it, with a decimal comma or point.
double shownNumber(QString text)
{
    text.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

// Starts from a table with no highlighted row: the first Down is expected to reach row 0, so row 2
// takes three keys. The wait after each key also checks that no row is skipped.
void TradePagesWalk::highlightWithDown(ZavoDataListBase *list, int row)
{
    list->focusTable();
    // The list moves its highlight a frame after the key: Enter waits for it.
    for (int i = 0; i <= row; ++i) {
        key(Qt::Key_Down);
        EXPECT_TRUE(waitUntil([&] { return list->highlightedIndex() == i; }, 5s))
            << "Down reaches row " << i << "; " << focusName();
    }
}

// Returns true once the dialog on top is no longer the one the search started in. That can happen
// in two ways: the Enter of the search takes a single hit at once, or the row is highlighted and
// entered here. A false result means the list, the row or the closing was missing.
bool TradePagesWalk::pickInDialogList(const QString &code)
{
    EXPECT_TRUE(waitDialog());
    ZavoDataListBase *list = settledList(topDialog());
    EXPECT_NE(list, nullptr) << "the dialog shows its list";
    if (!list)
        return false;
    // Remembered so that closing is judged by this very dialog. Another dialog opening in its
    // place counts as closed too, which a plain check for no dialog would miss.
    ModalLayer *layer = topDialog();
    QPointer<ZavoDataListBase> shown(list);
    searchList(list, code);
    // Enter on the code typed takes it when it is the only row found.
    zavo::test::processEventsFor(200ms);
    // From here on the list pointer is used directly, which holds only because a vanished list or
    // a changed dialog has returned already.
    if (!shown || topDialog() != layer)
        return true;
    // A picker that loads its records itself shows them again once the server
    // answered: the row is picked once that has settled.
    EXPECT_TRUE(waitUntil([&] { return !list->isLoading() && !list->awaitRows(); }, 10s));
    const int row = rowReading(list, code);
    EXPECT_GE(row, 0) << code.toStdString() << " is listed: " << listedRows(list);
    if (row < 0)
        return false;
    highlightWithDown(list, row);
    key(Qt::Key_Return);
    const bool closed = waitUntil([&] { return topDialog() != layer; }, 10s);
    EXPECT_TRUE(closed) << "picking " << code.toStdString() << " closes the list; " << focusName()
                        << ", highlight " << list->highlightedIndex().value_or(-1) << ", rows "
                        << listedRows(list);
    return closed;
}

// Both the settled list and the router's location are required, since the previous page could
// still be the one on display just after the route is asked for.
ZavoDataListBase *TradePagesWalk::shownList(const QString &route)
{
    router()->go(route);
    ZavoDataListBase *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = settledList(router()->currentShellPage());
            return list && router()->location() == route;
        },
        10s))
        << route.toStdString();
    return list;
}

// Opens the new-document dialog from a list page and picks the partner in it, which creates the
// document. The editor that follows is not awaited here; shownArrivalEditor and shownSaleEditor do
// that.
void TradePagesWalk::startDocumentFromList(const QString &listRoute,
                                           Qt::Key functionKey,
                                           const QString &partnerCode)
{
    ZavoDataListBase *list = shownList(listRoute);
    ASSERT_NE(list, nullptr);
    // The function key is sent to whatever has the focus, so the focus is put inside the list page
    // first.
    list->searchBox()->lineEdit()->setFocus(Qt::TabFocusReason);
    key(functionKey);
    ASSERT_TRUE(waitDialog()) << "the function key opens the new-document dialog";
    ZavoDataListBase *partners = settledList(topDialog());
    ASSERT_NE(partners, nullptr);
    EXPECT_TRUE(waitUntil([&] { return hasFocusIn(partners->searchBox()); }, 5s))
        << "the dialog opens with the cursor in its search box; " << focusName();
    ASSERT_TRUE(pickInDialogList(partnerCode));
    ASSERT_TRUE(waitNoDialog()) << "picking the partner creates the document";
}

// Needs a search that finds a single document. Finding none stops the step, while finding several
// is recorded as a failure and the first row is opened all the same.
void TradePagesWalk::openFirstFound(const QString &route, const QString &search)
{
    ZavoDataListBase *list = shownList(route);
    ASSERT_NE(list, nullptr);
    searchList(list, search);
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() >= 1; }, 10s))
        << "something answers to " << search.toStdString();
    EXPECT_EQ(list->model()->rowCount(), 1) << search.toStdString();
    highlightWithDown(list, 0);
    key(Qt::Key_Return);
}

// The supplier is compared so that an editor still showing another purchase is not taken for the
// new one. The object is tested first because the page may be there before its record.
ArrivalDetailPage *TradePagesWalk::shownArrivalEditor(qint64 supplierId)
{
    return shownEditor<ArrivalDetailPage>(
        [supplierId](ArrivalDetailPage *page) {
            return page->notifier().object() && page->notifier().object()->supplierId == supplierId;
        },
        "the new purchase opens in its editor");
}

SaleDetailPage *TradePagesWalk::shownSaleEditor(qint64 customerId)
{
    return shownEditor<SaleDetailPage>(
        [customerId](SaleDetailPage *page) {
            return page->provider().object() && page->provider().object()->customerId == customerId;
        },
        "the new sale opens in its editor");
}

// Types the lines one after another and reads each back from the screen once it is saved. It stops
// at the first line that cannot be typed or saved, so a result shorter than the input tells the
// caller where it broke off. The document must have no lines yet, because the counts and row
// numbers start from zero.
QList<ReceivedLine> TradePagesWalk::typePurchaseLines(ArrivalDetailPage *page,
                                                      const QList<TypedPurchaseLine> &typed)
{
    QList<ReceivedLine> received;
    // F6 has to arrive inside the page to switch its tab, so the focus is brought there unless it
    // already is within it.
    if (!page->isAncestorOf(focused()))
        page->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_F6);
    EXPECT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }));
    auto *lines = qobject_cast<ArrivalProductView *>(page->linesView());
    EXPECT_NE(lines, nullptr) << "the lines tab is the product view";
    if (!lines)
        return received;
    for (const TypedPurchaseLine &line : typed) {
        SCOPED_TRACE(line.productCode.toStdString());
        // The number of lines expected after the save is one more than those received so far: 1
        // for the first line, 3 for the third.
        if (!typePurchaseLine(lines->form(), line) || !saveReceivedLine(lines, received.size() + 1))
            return received;
        // The count before the append is the row of the line just saved, so a new line is expected
        // at the end of the list. After two lines the third is read from row 2.
        received << receivedRow(lines, int(received.size()));
        received.last().productCode = line.productCode;
        // Escape leaves the row; F2 then starts the next line in the code input.
        key(Qt::Key_Escape);
        // The code input takes a new line only once the saved one has left the entry; typing
        // sooner would go into the line just received.
        EXPECT_TRUE(waitUntil([&] { return !lines->entry().line(); }, 5s)) << focusName();
        if (!hasFocusIn(lines->form()->textField(keys::code)))
            key(Qt::Key_F2);
    }
    return received;
}

// Fills the form in its own focus order: code, use-by date where asked, warehouse, boxes, price.
// It leaves the line unsaved for saveReceivedLine. The result is false when the warehouse cannot
// be picked or the running test has a fatal failure; a missed EXPECT is reported without stopping
// the typing.
bool TradePagesWalk::typePurchaseLine(ArrivalLineForm *form, const TypedPurchaseLine &line)
{
    // A new document's lines tab waits in the code input.
    EXPECT_TRUE(waitUntil([&] { return hasFocusIn(form->textField(keys::code)); }, 5s))
        << focusName();
    typeText(line.productCode);
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return hasFocusIn(form->textField(keys::label1)); }, 10s))
        << "the product is found: " << focusName();
    // Enter down to the warehouse, F4 there for the list; fresh fish is not
    // received without its use-by date, typed on the way.
    // The warehouse takes the focus once the folder's warehouses have come
    // (one alone is not asked for); each Enter waits, as a user's eyes do,
    // for the focus to move on: a field may take its value from the server.
    EXPECT_TRUE(waitUntil([&] { return form->warehouseSelector()->isSelectorEnabled(); }, 10s))
        << "the warehouse can be chosen";
    QStringList trail;
    // At most four Enters, so a focus that goes round in circles ends in a failure instead of an
    // endless loop. The trail collects where each Enter led, for the message.
    for (int i = 0; i < 4 && !hasFocusIn(form->warehouseSelector()); ++i) {
        if (hasFocusIn(form->durationField())) {
            form->durationField()->lineEdit()->selectAll();
            // Seven days ahead, typed as day, month and two-digit year without separators. The old
            // content is selected first, so the typing replaces it.
            typeText(ClientClock::today().addDays(7).toString(QStringLiteral("ddMMyy")));
        }
        // Held by a QPointer because the field left behind may be deleted as the form changes.
        const QPointer<QWidget> from = QApplication::focusWidget();
        key(Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() != from; }, 5s))
            << "not so within 5 s";
        trail << QString::fromStdString(focusName());
    }
    EXPECT_TRUE(hasFocusIn(form->warehouseSelector()))
        << "the focus went " << trail.join(QStringLiteral(" > ")).toStdString();
    key(Qt::Key_F4);
    if (!pickInDialogList(line.warehouseCode))
        return false;
    EXPECT_TRUE(waitUntil([&] { return hasFocusIn(form->warehouseSelector()); }, 10s))
        << "the focus comes back to the warehouse; " << focusName();
    key(Qt::Key_Return);
    enterUntil(form->textField(keys::box));
    typeText(line.boxes);
    key(Qt::Key_Return);
    // The kilos follow from the boxes, the product's weight a box.
    ZavoTextForm *weight = form->textField(keys::weight);
    // The comparison is exact, so the expected weight must equal the number as the field displays
    // it, after any rounding there. "12,5" is read as 12.5 and matches a line weight of 12.5.
    EXPECT_TRUE(waitUntil([&] { return shownNumber(weight->text()) == line.weight; }, 10s))
        << weight->text().toStdString();
    enterUntil(form->textField(keys::unitPrice));
    form->textField(keys::unitPrice)->lineEdit()->selectAll();
    typeText(line.price);
    key(Qt::Key_Return);
    return !HasFatalFailure();
}

// Saves with F10 and answers the catch page when the product brings it up. Either that page or a
// finished save ends the first wait, so products without a catch page pass straight through.
bool TradePagesWalk::saveReceivedLine(ArrivalProductView *lines, qsizetype linesAfter)
{
    // All of these must hold together. The form may be idle while a dialog still waits for an
    // answer, and the line count shows that the line really reached the list.
    const auto saved = [&] {
        return !lines->isBusy() && !lines->isSaving() && !lines->isEditing()
               && topDialog() == nullptr && lines->list()->items().size() == linesAfter;
    };
    key(Qt::Key_F10);
    // Wild fish is received with its catch: zone, sub-zone and mode by code.
    ArrivalFishModulePage *fish = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            fish = window->findChild<ArrivalFishModulePage *>();
            return (fish && fish->isVisible() && fish->isLoaded()) || saved();
        },
        10s))
        << "not so within 10 s";
    if (fish && fish->isVisible()) {
        // The zone goes first because the sub-zone field is enabled, and its choices reloaded, by
        // that pick. The mode follows, and then the OK button is focused so that Enter presses it.
        pick(fish->selector("FISHING_ZONE"), QStringLiteral("27"));
        EXPECT_TRUE(waitUntil([&] { return fish->selector("SUBFISHING_ZONE")->isFieldEnabled(); }));
        // The sub-zones reload a frame after the zone changed.
        QTest::qWait(100);
        pick(fish->selector("SUBFISHING_ZONE"), QStringLiteral("27.8"));
        pick(fish->selector("FISHING_MODE"), QStringLiteral("LINE"));
        fish->okButton()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
    }
    const bool done = waitUntil(saved, 20s);
    EXPECT_TRUE(done) << "the line is saved; " << dialogText().toStdString();
    return done;
}

// Gathers the figures from three places: the entry holds lot id, boxes and weight, the form shows
// the lot code, and the list shows the row. Values missing from the entry become 0.
ReceivedLine TradePagesWalk::receivedRow(ArrivalProductView *lines, int row)
{
    ReceivedLine shown;
    EXPECT_TRUE(lines->keyboardSelectOrderDetail(row));
    EXPECT_TRUE(waitUntil([&] { return lines->entry().line().has_value(); }, 5s));
    if (!lines->entry().line())
        return shown;
    shown.lotId = lines->entry().line()->lotId.value_or(0);
    shown.box = lines->entry().line()->box.value_or(0);
    shown.weight = lines->entry().line()->weight.value_or(0);
    shown.lotCode = lines->form()->textField(keys::lot)->text();
    // The row's lot is filled in only when the first row showing that lot code is the one
    // selected. Otherwise it stays at its default, and the caller can see that form and list
    // disagree.
    if (rowReading(lines->list(), shown.lotCode) == row)
        shown.rowLot = shown.lotCode;
    return shown;
}

// Expects an editor with nothing left to save. Up to three Escapes are sent, with a pause of up to
// five seconds after each for the question to appear; Enter then accepts it, and the step ends
// when the window holds no arrival editor.
void TradePagesWalk::leaveArrivalEditor(ArrivalDetailPage *page)
{
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "nothing is left unsaved";
    // An Escape that only closes what the editor shows asks nothing yet: the next one asks.
    for (int i = 0; i < 3 && topDialog() == nullptr; ++i) {
        key(Qt::Key_Escape);
        if (waitUntil([&] { return topDialog() != nullptr; }, 5s))
            break;
    }
    ASSERT_TRUE(waitDialog()) << "leaving asks first";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ArrivalDetailPage *>() == nullptr; }, 10s));
}

// Creates a customer's crate return, finds its code and confirms it. The code is returned only if
// all three succeed; otherwise the string is empty.
QString TradePagesWalk::returnCrates(const QString &customerCode,
                                     const QString &depositCode,
                                     const QString &quantity)
{
    router()->go(QStringLiteral("/deposit/return/list"));
    auto *page = this->page<DepositReturnListPage>();
    EXPECT_NE(page, nullptr);
    if (!page)
        return {};
    ZavoDataList<DepositSaleReturn> *list = page->saleList();
    EXPECT_TRUE(waitUntil([&] { return list->isInitialized() && !list->isLoading(); }, 10s));
    const auto codes = [list] {
        QStringList shown;
        for (const auto &item : list->items())
            shown << item.item.code;
        return shown;
    };
    // The dialog does not tell the new code, so it is found by difference: with R1 and R2 listed
    // before and R3, R1, R2 after, R3 is the new one. The list must have loaded before this line,
    // or old returns would look new.
    const QStringList before = codes();
    if (!createCustomerReturn(page, customerCode, depositCode, quantity))
        return {};
    QString made;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const QString &code : codes())
                if (!before.contains(code))
                    made = code;
            return !list->isLoading() && !made.isEmpty();
        },
        10s))
        << "the list shows the new return";
    return !made.isEmpty() && confirmCustomerReturn(made) ? made : QString();
}

// The result tells whether the editor closed after saving. Customer, date and line are filled in
// that order, each awaited or checked for before the next, and the line has a dialog of its own on
// top of the editor.
bool TradePagesWalk::createCustomerReturn(DepositReturnListPage *page,
                                          const QString &customerCode,
                                          const QString &depositCode,
                                          const QString &quantity)
{
    // The page's buttons have no key of their own: "Ajouter" on the customers' card.
    click(page->findChild<QWidget *>(QStringLiteral("saleReturnAdd")));
    DepositReturnDetailView *editor = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (editor = dialog<DepositReturnDetailView>()); }, 10s));
    // The partner field is cast because the step needs a selector to type into; a null cast ends
    // the step, as does a missing editor.
    auto *partner = editor ? qobject_cast<EntitySelector *>(editor->partnerField()) : nullptr;
    EXPECT_NE(partner, nullptr) << "the new return asks for its customer";
    if (!partner)
        return false;
    typeAndEnter(partner->field(), customerCode);
    EXPECT_TRUE(waitUntil([&] { return editor->partnerId().has_value(); }, 10s));
    // The day the crates came back, which the return is stored with.
    QLineEdit *date = editor->dateField()->findChild<QLineEdit *>();
    EXPECT_NE(date, nullptr) << "the return asks for its date";
    if (!date)
        return false;
    typeAndEnter(date, ClientClock::today().toString(QStringLiteral("dd/MM/yyyy")));
    click(editor->findChild<QWidget *>(QStringLiteral("returnLineAdd")));
    DepositReturnLineEditView *line = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (line = dialog<DepositReturnLineEditView>()); }, 10s));
    if (!line)
        return false;
    pick(line->depositField(), depositCode);
    // The deposit picked has to be accepted by the line before its quantity is typed and the
    // button clicked.
    EXPECT_TRUE(waitUntil([&] { return line->confirmed().has_value(); }, 10s));
    typeInto(line->quantityField(), quantity);
    click(line->confirmButton());
    EXPECT_TRUE(waitUntil([&] { return dialog<DepositReturnLineEditView>() == nullptr; }, 10s));
    EXPECT_EQ(editor->lines().size(), 1);
    // Compared as numbers, so "5" typed and "5,00" shown agree. Column 1 is the second page column
    // of the line list.
    EXPECT_EQ(shownNumber(cellText(editor->lineList(), 0, 1)), shownNumber(quantity))
        << "the line shows its quantity";
    click(editor->saveButton());
    const bool created = waitUntil([&] { return dialog<DepositReturnDetailView>() == nullptr; },
                                   10s);
    EXPECT_TRUE(created) << "the return is created";
    return created;
}

// Reopens the draft from the list, moves its status to confirmed and saves. The choice in the
// drop-down changes the form alone, so the status is checked before the save button is clicked.
bool TradePagesWalk::confirmCustomerReturn(const QString &code)
{
    DepositReturnDetailView *editor = openedCustomerReturn(code);
    if (!editor)
        return false;
    // The status drop-down by keyboard: Enter opens it, Down to "Confirmé", Enter.
    ZavoDropdownButton *status = editor->statusField()->button();
    status->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    // The entry is found by its value, not by its label or a fixed place, so a new order of the
    // statuses does not break the step.
    int confirmed = -1;
    for (int i = 0; i < status->entries().size(); ++i)
        if (status->entries()[i].value == QStringLiteral("CONFIRMED"))
            confirmed = i;
    EXPECT_GE(confirmed, 0) << "a draft can be confirmed";
    // One Down for each entry between the current status and the wanted one: from index 0 to index
    // 2 that is two keys. When the value was not found, confirmed is -1 and no key is sent.
    for (int i = status->selectedIndex(); i < confirmed; ++i)
        key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(editor->currentStatus(), "CONFIRMED");
    click(editor->saveButton());
    const bool saved = waitUntil([&] { return dialog<DepositReturnDetailView>() == nullptr; }, 10s);
    EXPECT_TRUE(saved) << "the confirmed return is saved";
    return saved;
}

DepositReturnDetailView *TradePagesWalk::openedCustomerReturn(const QString &code)
{
    auto *page = current<DepositReturnListPage>();
    EXPECT_NE(page, nullptr);
    if (!page)
        return nullptr;
    ZavoDataList<DepositSaleReturn> *list = page->saleList();
    EXPECT_TRUE(waitUntil([&] { return !list->isLoading() && rowReading(list, code) >= 0; }, 10s))
        << code.toStdString() << " is listed";
    const int row = rowReading(list, code);
    if (row < 0)
        return nullptr;
    // A row opens with a double click, the list having no key for it.
    QTableView *table = list->table();
    // The 1 here is a model column, unlike the page columns counted by cellText. visualRect
    // answers in viewport coordinates, which is why the double click is sent to the viewport and
    // not to the table.
    const QRect cell = table->visualRect(list->model()->index(row, 1));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    DepositReturnDetailView *editor = nullptr;
    // Waits for the record as well as the dialog, because the status read by the caller comes with
    // the loaded return.
    EXPECT_TRUE(
        waitUntil([&] { return (editor = dialog<DepositReturnDetailView>()) && editor->isLoaded(); },
                  10s));
    return editor;
}

// Fills in the credit note dialog and submits it without waiting for the outcome, since success
// and refusal look different; the two callers each wait for their own. An assertion here leaves
// only this method, so they test HasFatalFailure afterwards.
void TradePagesWalk::askCreditNote(SaleDetailPage *sale, const QString &reasonCode, bool onReturn)
{
    choose(sale, QStringLiteral("Faire un avoir"));
    SaleNewCreditNoteView *note = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (note = dialog<SaleNewCreditNoteView>()); }, 10s));
    if (onReturn) {
        note->returnButton()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        EXPECT_TRUE(note->returnButton()->isChecked()) << "a return credit note";
    } else {
        // The price kind is not clicked: it relies on the dialog's initial choice, and this line
        // fails if that choice changes.
        EXPECT_FALSE(note->returnButton()->isChecked()) << "on price, as the dialog opens";
    }
    pick(note->reasonField(), reasonCode);
    ZavoLineEdit *date = note->dateField()->lineEdit();
    date->setFocus(Qt::TabFocusReason);
    date->selectAll();
    typeText(ClientClock::today().toString(QStringLiteral("ddMMyy")));
    // Tab leaves the date field, so that the typed date is taken over before the confirm button is
    // expected to be enabled.
    key(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }));
    click(note->confirmButton());
}

QString TradePagesWalk::creditNoteFromSale(SaleDetailPage *sale, const QString &reasonCode)
{
    // Taken before the form is sent, and held until the method returns, so the notification is
    // still there when it is read.
    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    askCreditNote(sale, reasonCode, true);
    if (HasFatalFailure())
        return {};
    EXPECT_TRUE(waitNoDialog()) << "the dialog closes";
    // The number is the run of non-blank characters between the fixed words: "Avoir AV12 créé avec
    // succès" gives AV12. The French wording must match the application's message exactly.
    const QRegularExpression made(QStringLiteral("Avoir (\\S+) créé avec succès"));
    QString number;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (ZavoToast *toast : toasts()) {
                const auto found = made.match(toast->subtitle().value_or(QString()));
                if (found.hasMatch())
                    number = found.captured(1);
            }
            return !number.isEmpty();
        },
        10s))
        << toastCount() - toastsBefore << " new notifications";
    return number;
}

// Asks for a price credit note that the application is expected to refuse, and returns the title
// of the error notification. The string is empty when no refusal was seen.
QString TradePagesWalk::refusedPriceCreditNote(SaleDetailPage *sale, const QString &reasonCode)
{
    const auto keptToasts = keepToastsUp();
    // Kept to tell old notifications from new ones by identity, so an error left from an earlier
    // step is not read as this refusal.
    const QList<ZavoToast *> before = toasts();
    askCreditNote(sale, reasonCode, false);
    if (HasFatalFailure())
        return {};
    QString refusal;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (ZavoToast *toast : toasts())
                if (!before.contains(toast) && toast->kind() == ToastKind::error)
                    refusal = toast->title();
            return !refusal.isEmpty();
        },
        10s))
        << "a red notification says why";
    // The refused form stays as it was filled; "Annuler" lets it go.
    SaleNewCreditNoteView *note = dialog<SaleNewCreditNoteView>();
    EXPECT_NE(note, nullptr) << "the refused credit note keeps its form";
    if (note)
        click(note->cancelButton());
    // The form is gone before the method returns, so the next step's keys reach the page and not
    // this dialog.
    EXPECT_TRUE(waitNoDialog());
    return refusal;
}

// The row may open in an editor that is already there, so the wait compares the document number
// and not just the kind of page.
SaleDetailPage *TradePagesWalk::openFromSalesList(const QString &number)
{
    openFirstFound(QStringLiteral("/sale/list"), number);
    return shownEditor<SaleDetailPage>(
        [&number](SaleDetailPage *page) {
            return page->provider().object() && page->provider().object()->header == number;
        },
        "the document opens from its row");
}

// Finds the lot through its list and copies the stock figures as displayed, without converting
// them to numbers. If no sheet opens, the figures come back at their defaults.
LotSheetFigures TradePagesWalk::lotSheet(const QString &lotCode)
{
    LotSheetFigures figures;
    openFirstFound(QStringLiteral("/lot/list"), lotCode);
    LotDetailPage *sheet = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            sheet = current<LotDetailPage>();
            return sheet && sheet->isVisible() && sheet->isLoaded();
        },
        10s));
    if (!sheet)
        return figures;
    // Guards against reading another lot's sheet, for instance when the search found several rows
    // and the first was opened.
    EXPECT_EQ(sheet->lot()->lotCode, lotCode);
    auto *total = sheet->findChild<ZavoChip *>(QStringLiteral("lotStockTotal"));
    EXPECT_NE(total, nullptr) << "the sheet shows the lot's total";
    figures.total = total ? total->label() : QString();
    for (QWidget *line : sheet->findChildren<QWidget *>(QStringLiteral("lotWarehouseLine"))) {
        auto *name = line->findChild<QLabel *>(QStringLiteral("lotWarehouseName"));
        auto *quantity = line->findChild<QLabel *>(QStringLiteral("lotWarehouseQuantity"));
        EXPECT_TRUE(name && quantity) << "a warehouse line names its warehouse and quantity";
        // Each entry joins name and quantity with one space, so a label "Quai" and a label "12 kg"
        // become "Quai 12 kg". A line lacking either label is reported and left out.
        if (name && quantity)
            figures.warehouses << name->text() + QLatin1Char(' ') + quantity->text();
    }
    return figures;
}

} // namespace zavo::testing::trading_cycle
