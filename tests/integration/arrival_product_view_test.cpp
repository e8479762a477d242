// The lines tab of the arrival editor against the local server: a product
// line entered by keys with its packaging arithmetic and saved with F10,
// lines confirmed and deleted together, the keys through the rows and the
// form, and the origin and use-by date a line keeps.
#include "arrival_product_view_fixture.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "helpers/change_answer.h"
#include "hosted_app_fixture.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

namespace zavo::testing {
namespace arrival_lines {

// Takes one line through both of its states: added with status N, then reopened from the list and
// received with status C, a smaller quantity and a lot.
TEST_F(ArrivalProductViewTest, AProductLineEnteredByKeysIsSavedWithItsPackagingArithmetic)
{
    enterCode("FROM01"); // camembert: 6 pieces and 1.5 kg a box
    ASSERT_TRUE(view->entry().line());
    EXPECT_TRUE(view->isEditing());
    // Id 0 marks a line that is in the form but not yet stored on the server.
    EXPECT_EQ(view->entry().line()->id, 0);
    type(keys::box, "3");
    // Only the boxes were typed. Leaving the field works out the rest: 3 x 6 = 18 pieces and 3 x
    // 1.5 = 4.5 kg.
    EXPECT_EQ(view->entry().text(keys::unit), "18");
    EXPECT_EQ(view->entry().text(keys::weight), "4.5");
    type(keys::unitPrice, "4");
    // The type helper leaves the focus on the view; this puts it back in a form field, so that F10
    // is pressed from inside the form.
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);

    const QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString() << " editing " << view->isEditing();
    EXPECT_EQ(lines[0].productCode, "FROM01");
    EXPECT_EQ(lines[0].status, "N");
    EXPECT_DOUBLE_EQ(lines[0].box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(lines[0].unit.value_or(0), 18);
    EXPECT_DOUBLE_EQ(lines[0].priceEntry.value_or(0), 4);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(view->entry().line()) << "an added line leaves the form empty";

    // The listed line opens with Enter and is received in confirmation mode.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    view->toggleConfirmationMode();
    // Switching the mode has already put the listed line in the form; Enter is still needed to
    // open it for entry.
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Return);
    ASSERT_TRUE(view->isEditing());
    // Two boxes arrive out of three ordered. The same line is updated, so the server must still
    // list one line, now with 2 boxes.
    type(keys::box, "2");
    press(Qt::Key_F10);
    const QList<ArrivalDetail> received = serverLines();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].status, "C");
    EXPECT_DOUBLE_EQ(received[0].box.value_or(0), 2);
    EXPECT_TRUE(received[0].lotCode && !received[0].lotCode->isEmpty());
}

// Runs both group actions on the same two lines. Confirming asks nothing, while deleting waits for
// a yes on its question.
TEST_F(ArrivalProductViewTest, SelectedLinesAreConfirmedTogetherThenDeletedTogether)
{
    // Each round has to end with a saved line, because that empties the form for the next code.
    for (const char *code : {"FROM01", "EPIC01"}) {
        enterCode(code);
        type(keys::box, "2");
        view->form()->focusKey(keys::label1);
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    EXPECT_FALSE(view->actionButton("confirmLines")->isVisible());
    view->toggleSelectionMode();
    ASSERT_TRUE(view->isSelectionMode());
    // Outside selection mode the button is hidden; inside it, the button is disabled while nothing
    // is selected.
    EXPECT_FALSE(view->actionButton("confirmLines")->isEnabled()) << "no line selected yet";
    // Both lines are on the current page, so taking the page's items selects all of them.
    view->listController().setSelectedItems(view->listController().getPageItems().value());
    EXPECT_FALSE(view->actionButton("print")->isVisible()) << "no printing in selection mode";

    // Adding the lines may already have raised the counter, so only the difference counts: two
    // lines confirmed together cause one reload, not two.
    const int reloadsBefore = reloads;
    QFuture<void> confirmed = view->confirmSelectedLines();
    ASSERT_TRUE(zavo::test::waitFor(confirmed, 20s));
    // Confirming leaves selection mode, which is why the mode and the selection are set again
    // before the deletion.
    EXPECT_FALSE(view->isSelectionMode());
    EXPECT_EQ(reloads, reloadsBefore + 1);
    for (const ArrivalDetail &line : serverLines()) {
        EXPECT_EQ(line.status, "C") << line.productCode.toStdString();
        EXPECT_DOUBLE_EQ(line.box.value_or(0), 2);
    }

    view->toggleSelectionMode();
    view->listController().setSelectedItems(view->listController().getPageItems().value());
    // The future finishes only after the question is answered. Waiting for it before answerYes
    // would use up the 20 seconds and fail.
    QFuture<void> deleted = view->deleteSelectedLines();
    ASSERT_TRUE(answerYes());
    ASSERT_TRUE(zavo::test::waitFor(deleted, 20s));
    EXPECT_TRUE(serverLines().isEmpty());
}

// Row indexes start at 0. Moving with the arrows only shows a line; Enter opens it, and Escape
// empties both the form and the selection.
TEST_F(ArrivalProductViewTest, TheKeysWalkTheRowsAndEscapeLeavesThem)
{
    for (const char *code : {"FROM01", "EPIC01"}) {
        enterCode(code);
        type(keys::box, "1");
        view->form()->focusKey(keys::label1);
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 2; }, 10s));
    // The focus goes to the view itself, so that the arrow keys move through the rows and not
    // inside a field.
    view->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 0);
    EXPECT_FALSE(view->isEditing()) << "a shown row is not open for entry";
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 1) << "nothing past the last row";
    // The form follows the selected row: row 1 holds EPIC01, entered second, and Up brings back
    // FROM01 from row 0.
    EXPECT_EQ(view->entry().line()->productCode, "EPIC01");
    press(Qt::Key_Up);
    EXPECT_EQ(view->entry().line()->productCode, "FROM01");
    press(Qt::Key_Return);
    EXPECT_TRUE(view->isEditing());
    EXPECT_FALSE(view->keyboardSelectOrderDetail(5)) << "no such row";
    // The refused index 5 must leave the earlier selection in place, not clear it.
    EXPECT_EQ(view->selectedIndex(), 0);
    // Closes the line opened by Enter, so that F12 is pressed with no line in the form.
    view->resetCurrentOrderDetailSelection();
    view->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_F12);
    EXPECT_EQ(prints, 1);
    press(Qt::Key_Down);
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Escape);
    EXPECT_FALSE(view->entry().line());
    // The index is an optional, so false here means no row at all; row 0 would still test as true.
    EXPECT_FALSE(view->selectedIndex());
}

// A grid shorter than its page: Down and Up keep the selected line in view.
TEST_F(ArrivalProductViewTest, UpAndDownKeepTheSelectedLineInView)
{
    // Comment lines need no quantity and no use-by date, so a code and F10 are enough for each.
    // Adding exactly kPageSize of them fills one page, and the walk never has to change page.
    for (int i = 1; i <= ArrivalProductView::kPageSize; ++i) {
        enterCode(QStringLiteral("*NOTE%1").arg(i));
        press(Qt::Key_F10);
    }
    ASSERT_TRUE(zavo::test::waitUntil(
        [this] { return view->list()->items().size() == ArrivalProductView::kPageSize; }, 10s));
    ZavoDataListView *grid = view->list()->table();
    // Shorter until the grid cannot show the whole page.
    for (int height = 560; height > 300 && grid->viewport()->height() >= ArrivalProductView::kPageSize * grid->rowHeight(0);
         height -= 40) {
        // Tries heights of 560, 520 and so on down to 320, and stops as soon as the rows no longer
        // fit. If 320 is still too tall, the assertion after the loop ends the test.
        window.resize(1600, height);
        // The layout must run before the loop condition reads the viewport height again, or it
        // would judge the former size.
        QApplication::processEvents();
    }
    ASSERT_LT(grid->viewport()->height(), ArrivalProductView::kPageSize * grid->rowHeight(0))
        << "the grid must be shorter than its page for the walk to mean something";
    // The selected index counts items and the grid counts displayed rows, so the model converts
    // one into the other. Both left corners are tested: a row cut at the bottom edge has its top
    // inside and its bottom outside, and counts as not in view. A row must be selected, since the
    // index is dereferenced.
    const auto selectedInView = [&] {
        const int row = view->list()->model()->displayRowOfItem(*view->selectedIndex());
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        return grid->viewport()->rect().contains(rect.topLeft())
               && grid->viewport()->rect().contains(rect.bottomLeft());
    };
    view->setFocus(Qt::OtherFocusReason);
    for (int step = 0; step < ArrivalProductView::kPageSize; ++step) {
        press(Qt::Key_Down);
        // Fatal on purpose: selectedInView dereferences the index, so it must hold a value first.
        ASSERT_EQ(view->selectedIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Down to line " << step + 1;
    }
    // The walk down ended on row kPageSize - 1, so the first Up lands on kPageSize - 2.
    for (int step = ArrivalProductView::kPageSize - 2; step >= 0; --step) {
        press(Qt::Key_Up);
        ASSERT_EQ(view->selectedIndex(), step);
        EXPECT_TRUE(selectedInView()) << "Up to line " << step + 1;
    }
}

TEST_F(ArrivalProductViewTest, ACommentLineIsAddedWithItsCode)
{
    enterCode("*QUAI3");
    EXPECT_TRUE(view->entry().isComment());
    type(keys::label1, "Livrer au quai 3");
    // No quantity or price was typed: the code and the label are enough for a comment line to be
    // saved.
    press(Qt::Key_F10);
    const QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString() << " editing " << view->isEditing();
    EXPECT_EQ(lines[0].productCode, "*QUAI3");
    EXPECT_EQ(lines[0].label1.value_or(QString()), "Livrer au quai 3");
}

TEST_F(ArrivalProductViewTest, AnUnknownCodeIsRefusedWithOneMessageAndTheFormStaysEmpty)
{
    // Clears what SetUp may have counted, so that the total below belongs to this look-up alone.
    reactions = {};
    // The & and = have to be escaped in the request. Sent raw, the query would hold a second
    // parameter, code=FROM01, which names an existing product.
    QFuture<bool> taken = view->onCodeSelection(QStringLiteral("NOPE&code=FROM01"));
    ASSERT_TRUE(zavo::test::waitFor(taken, 10s));
    EXPECT_FALSE(taken.result()) << "the code is one query value, not two parameters";
    EXPECT_FALSE(view->entry().line());
    EXPECT_EQ(reactions.total(), 1);
}

// A code whose look-up fails is not an unknown one: it stays typed, the
// failure is told, no product list opens, and Enter asks again.
TEST_F(ArrivalProductViewTest, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    QStringList pickedFor;
    // Stands in for the product list: it records the query it was opened with and answers at once
    // that nothing was picked.
    view->setProductPicker([&pickedFor](QWidget *, QString query) {
        pickedFor << query;
        return QtFuture::makeReadyFuture(std::optional<Product>());
    });
    ZavoTextForm *code = view->form()->textField(keys::code);
    ASSERT_NE(code, nullptr);
    code->lineEdit()->setFocus(Qt::OtherFocusReason);
    // Typed directly, because the type helper would move the focus to the view, and Enter must be
    // pressed in the code field.
    QTest::keyClicks(code->lineEdit(), QStringLiteral("FROM01"));
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Product/GetByCode", failure);
        // Cleared in each round, so that a reaction to one kind of failure cannot pass for a
        // reaction to the next.
        reactions = {};
        press(Qt::Key_Return);
        EXPECT_EQ(view->form()->textField(keys::code)->text().toStdString(), "FROM01")
            << "the typed code stays";
        EXPECT_FALSE(view->entry().line()) << "no line without its product";
        EXPECT_GE(reactions.total(), 1) << "the failure is told";
        EXPECT_TRUE(pickedFor.isEmpty()) << "a product list opened for " << pickedFor.join(", ").toStdString();
        // Removed at the end of each round, so that one fault is active at a time and the last
        // Enter below reaches a working look-up.
        deleteFaults();
    }
    view->form()->textField(keys::code)->lineEdit()->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    // The code was typed once, before the first failure; Enter alone is enough to take it now.
    ASSERT_TRUE(view->entry().line());
    EXPECT_EQ(view->entry().line()->productCode, "FROM01");
    EXPECT_TRUE(pickedFor.isEmpty());
}

// Tab walks the line as it reads: from the use-by date at the foot of the
// left column to the boxes, pieces and weight, then the price.
TEST_F(ArrivalProductViewTest, TabFromTheUseByDateGoesThroughTheQuantitiesBeforeThePrice)
{
    // Without an active window there is no focus widget to send Tab to, so the test ends here if
    // activation fails.
    ASSERT_TRUE(zavo::test::activateWindow(window));
    // The date is left blank, because the helper that fills it would move the focus; the walk
    // starts from that field.
    enterCode("FROM01", false);
    ArrivalLineForm *form = view->form();
    ASSERT_TRUE(form->durationField()->isVisible());
    form->durationField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QString name;
        // The focus may be on an inner editor without a name, so this climbs the parents to the
        // first named widget, such as arrivalLine_box.
        for (QWidget *w = QApplication::focusWidget(); w && name.isEmpty(); w = w->parentWidget())
            name = w->objectName();
        walked << name;
    }
    EXPECT_EQ(walked, (QStringList{"arrivalLine_box", "arrivalLine_unit", "arrivalLine_weight",
                                   "arrivalLine_unitPrice"}));
}

// The origin and the use-by date are entered in the form and stored with the
// line; the sheet buttons follow what the line has.
TEST_F(ArrivalProductViewTest, TheOriginAndUseByDateAreSavedAndTheSheetButtonsFollowTheLine)
{
    // With no line in the form, the three sheet buttons are disabled and the use-by field is
    // hidden.
    ArrivalLineForm *form = view->form();
    EXPECT_FALSE(form->additionalInfoButton()->isEnabled());
    EXPECT_FALSE(form->lotInfoButton()->isEnabled());
    EXPECT_FALSE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->durationField()->isVisible());

    // The use-by date is left out on purpose, so that the first F10 below is refused.
    enterCode("FROM01", false);
    EXPECT_TRUE(form->durationField()->isVisible());
    EXPECT_FALSE(form->durationField()->isLocked());
    EXPECT_TRUE(form->additionalInfoButton()->isEnabled());
    EXPECT_TRUE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->lotInfoButton()->isEnabled()) << "a new line has no lot";
    EXPECT_TRUE(form->originSelector()->isFieldEnabled());

    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);
    EXPECT_TRUE(serverLines().isEmpty()) << "the required use-by date is missing";
    ASSERT_TRUE(view->entry().line()) << "the line stays in the form";

    ZavoTextForm *origin = form->originSelector()->codeField();
    origin->lineEdit()->setFocus(Qt::OtherFocusReason);
    origin->lineEdit()->selectAll();
    QTest::keyClicks(origin->lineEdit(), "SAUVAGE");
    QTest::keyClick(origin->lineEdit(), Qt::Key_Return);
    // Enter starts a look-up, and the line gets its origin id when the answer arrives, so the test
    // polls for the id. The line and its extension are checked on each poll, as either may be
    // absent.
    ASSERT_TRUE(zavo::test::waitUntil([this] {
        const auto &line = view->entry().line();
        return line && line->detailExtension && line->detailExtension->originId == 67;
    }, 10s));
    EXPECT_EQ(view->entry().line()->detailExtension->originCode, "SAUVAGE");
    useBy("15/01/2027");
    ASSERT_TRUE(view->entry().line()->detailExtension->durationDate);
    // Only the calendar day is compared, so the time of day stored with the date does not matter.
    EXPECT_EQ(view->entry().line()->detailExtension->durationDate->toQDateTime().date(), QDate(2027, 1, 15));
    type(keys::box, "2");
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);

    // The same origin and day are checked again on the server's copy, which shows that they were
    // sent with the line and not just held in the form.
    QList<ArrivalDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1) << reactions.lastMessage.toStdString();
    ASSERT_TRUE(lines[0].detailExtension);
    EXPECT_EQ(lines[0].detailExtension->originId, 67);
    EXPECT_EQ(lines[0].detailExtension->originCode, "SAUVAGE");
    ASSERT_TRUE(lines[0].detailExtension->durationDate);
    EXPECT_EQ(lines[0].detailExtension->durationDate->toQDateTime().date(), QDate(2027, 1, 15));

    // Received, the line has its lot, and its lot sheet can open.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    view->toggleConfirmationMode();
    ASSERT_TRUE(view->entry().line());
    press(Qt::Key_Return);
    // Nothing is retyped after Enter: in confirmation mode F10 alone receives the line with the
    // quantities it has.
    press(Qt::Key_F10);
    ASSERT_EQ(serverLines().value(0).status, "C") << reactions.lastMessage.toStdString();
    ASSERT_TRUE(view->keyboardSelectOrderDetail(0));
    // The lot may arrive after the row is selected, so the test waits for it before looking at the
    // lot button.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->entry().line() && view->entry().line()->lot; }, 10s));
    EXPECT_TRUE(form->lotInfoButton()->isEnabled());
    EXPECT_TRUE(form->durationField()->isLocked()) << "a shown line is not open for entry";
    // The shown line is put away first, so that the next code starts from an empty form.
    view->resetCurrentOrderDetailSelection();

    // A comment line has no product, so what the product line had enabled or shown must be off
    // again.
    enterCode("*QUAI3");
    EXPECT_FALSE(form->additionalInfoButton()->isEnabled());
    EXPECT_FALSE(form->stockDetailButton()->isEnabled());
    EXPECT_FALSE(form->durationField()->isVisible());
    EXPECT_FALSE(form->originSelector()->isFieldEnabled());
}

// The state is checked before the pictures are taken, so that a failed entry shows up as a failed
// test and not just as an odd image.
TEST_F(ArrivalProductViewTest, ScreenshotsOfTheLinesTabInBothThemes)
{
    enterCode("FROM01");
    type(keys::box, "3");
    type(keys::unitPrice, "4");
    view->form()->focusKey(keys::label1);
    press(Qt::Key_F10);
    // What the screenshots show: the saved line in the list, on the server
    // with its packaging, and the next one still in the form.
    ASSERT_TRUE(zavo::test::waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
    const QList<ArrivalDetail> saved = serverLines();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].productCode, "FROM01");
    EXPECT_DOUBLE_EQ(saved[0].box.value_or(0), 3);
    EXPECT_DOUBLE_EQ(saved[0].unit.value_or(0), 18);
    EXPECT_DOUBLE_EQ(saved[0].priceEntry.value_or(0), 4);
    enterCode("EPIC01");
    type(keys::box, "2");
    type(keys::unitPrice, "20.5");
    ASSERT_TRUE(view->entry().line());
    EXPECT_EQ(view->entry().line()->id, 0) << "the second line is not saved yet";
    EXPECT_EQ(view->entry().line()->productCode, "EPIC01");
    EXPECT_EQ(view->entry().text(keys::box), "2");
    // The line being typed must not have reached the server: one line is stored, the other is only
    // in the form.
    EXPECT_EQ(serverLines().size(), 1);
    for (const bool dark : {false, true}) {
        ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
        window.update();
        saveScreenshot(window, dark ? "arrival_lines_tab_dark.png" : "arrival_lines_tab_light.png");
    }
    // The theme is shared by the whole application, so later tests would otherwise run in the dark
    // one.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace arrival_lines
} // namespace zavo::testing
