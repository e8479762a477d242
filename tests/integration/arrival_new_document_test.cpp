// The new purchase document and the new supplier credit note, created from
// their dialogs against the local server and opened in the arrival editor; a
// refused creation keeps its dialog.
#include "components/data_list/zavo_data_list.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/supplier/supplier_list_modal.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Each test asks ArrivalFunctionHelper for a dialog on the router's current page, works the view
// found inside the top modal layer, then waits for that layer to go and for an ArrivalDetailPage
// to hold its document. The waits carry the order: dialog, view, loaded list or filled form, no
// dialog, editor. Views and pages are looked up afresh under the shared window, so a test that
// opens a second editor first lets the previous one leave.
class ArrivalNewDocument : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it is asked for
        // again here; otherwise the sign-in would still run for a skipped test.
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }, 10s); }
    // Called right after a pick or a confirmation as well as after Escape, so the time allowed
    // also has to cover the creation request.
    bool waitNoDialog() { return waitUntil([this] { return topDialog() == nullptr; }, 20s); }
    // Returns what the last poll found, null if there was no page. A timeout records a failure but
    // does not stop the caller, which therefore asserts on the pointer itself.
    ArrivalDetailPage *waitEditor()
    {
        ArrivalDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ArrivalDetailPage *>();
                // Callers read the document straight from the notifier, so a page that merely
                // exists is not enough: it must have finished loading and hold an object.
                return page && !page->isLoading() && page->notifier().object();
            },
            10s))
            << "not so within 10 s";
        return page;
    }
    static QString themeName() { return ZavoTheme::isDark() ? QStringLiteral("dark") : QStringLiteral("light"); }
    void toggleTheme() { click(window->findChild<TopBarWidget *>()->themeToggler()); }

    // Expects newCreditNote to have been called already and waits for its view, returning null if
    // none appears. Supplier, reason and date are then entered, and the note is handed back with
    // its confirm button awaited as enabled.
    ArrivalNewCreditNoteView *filledCreditNote()
    {
        ArrivalNewCreditNoteView *note = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The layer is tested before it is searched, because callers come here without waiting
            // for the dialog first.
            return topDialog() && (note = topDialog()->findChild<ArrivalNewCreditNoteView *>());
        })) << "not so within 5 s";
        if (!note)
            return nullptr;
        // Checked while the form is empty, so that the enabled button awaited at the end is known
        // to come from the entries.
        EXPECT_FALSE(note->confirmButton()->isEnabled());
        typeAndEnter(note->supplierSelector()->field(), QStringLiteral("F0009"));
        // The typed code becomes a supplier only some time after Enter, so the selector is polled
        // until it holds one.
        EXPECT_TRUE(waitUntil([&] { return note->supplierSelector()->supplier().has_value(); }, 10s))
            << "not so within 10 s";
        pick(note->reasonField(), QStringLiteral("QUALITY"));
        ZavoLineEdit *dateEdit = note->dateField()->lineEdit();
        dateEdit->setFocus();
        // The date is typed as six digits without separators, so 5 March 2031 would be 050331. The
        // day comes from ClientClock, not from a fixed value.
        QTest::keyClicks(dateEdit, ClientClock::today().toString("ddMMyy"));
        QTest::keyClick(dateEdit, Qt::Key_Tab);
        EXPECT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }))
            << "not so within 5 s";
        return note;
    }
};

TEST_F(ArrivalNewDocument, NewArrivalIsCreatedForThePickedSupplierAndOpensInTheEditor)
{
    // Kept apart from the result, since an empty result is also a valid answer: it is what a
    // dialog closed without creating gives.
    bool finished = false;
    std::optional<ArrivalHeader> result;
    ArrivalFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::confirmed)
        .then([&](std::optional<ArrivalHeader> header) {
            result = header;
            finished = true;
        });
    ASSERT_TRUE(waitDialog());
    ArrivalNewView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = topDialog()->findChild<ArrivalNewView *>()); }));
    // The view exists before its rows do: the data list may still be null, then empty, and first()
    // below needs an item.
    ASSERT_TRUE(waitUntil([&] {
        return view->supplierList()->dataList() && !view->supplierList()->dataList()->items().isEmpty();
    }, 10s));
    // Taken by value, because it is compared again after the dialog holding the list has closed.
    const Supplier first = view->supplierList()->dataList()->items().first().item;
    view->onSupplierPressed(first);
    view->onSupplierPressed(first); // a second pick creates nothing more
    // The state follows the status given to newOrder: confirmed gives "C" here, quote gives "Q" in
    // the closing test. It is read before the wait that sees the dialog go.
    EXPECT_EQ(view->arrivalDocument().state, "C");
    ASSERT_TRUE(waitNoDialog());
    ArrivalDetailPage *page = waitEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->notifier().object()->supplierId, first.id);
    EXPECT_FALSE(finished) << "the opener hears of the document once its editor is left";
    // Leaving the editor is what completes the opener's future, so the result can only be awaited
    // after this.
    router()->pop();
    ASSERT_TRUE(waitUntil([&] { return finished; }, 10s));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->supplierId, first.id);
}

// The supplier list of a new arrival follows what is typed: F0017 and Down
// then Enter, or Enter on its single hit, takes F0017, never a row of the
// list before the search.
TEST_F(ArrivalNewDocument, TheNewArrivalTakesTheSupplierTypedByDownAndEnterOrBySingleHit)
{
    const QList<Qt::Key> ways[] = {{Qt::Key_Down, Qt::Key_Return}, {Qt::Key_Return}};
    for (const QList<Qt::Key> &keys : ways) {
        SCOPED_TRACE(keys.size() == 2 ? "Down, Enter" : "Enter");
        ArrivalFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::confirmed);
        ASSERT_TRUE(waitDialog());
        ArrivalNewView *view = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            view = topDialog()->findChild<ArrivalNewView *>();
            // More than one row must be listed before anything is typed; with a single row, Enter
            // could take the right supplier without any search.
            return view && view->supplierList()->dataList()
                   && view->supplierList()->dataList()->items().size() > 1;
        }, 10s));
        // The keys below are sent to whichever widget has the focus, so it must already lie inside
        // the supplier list.
        ASSERT_TRUE(waitUntil([&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && view->supplierList()->isAncestorOf(focus);
        }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("F0017"));
        // No wait separates the typing from these keys, so they may arrive before the search has
        // been answered, and F0017 must still be the one taken. The focus widget is asked for at
        // each key, as the one before may have moved it.
        for (const Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(waitNoDialog());
        ArrivalDetailPage *page = waitEditor();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->notifier().object()->supplierCode.value_or(QString()), QStringLiteral("F0017"));
        QPointer<ArrivalDetailPage> left(page);
        router()->pop();
        // The page may be deleted or just hidden, and the QPointer turns null in the first case.
        // Without this wait the next round's waitEditor could find this editor instead of the new
        // one.
        ASSERT_TRUE(waitUntil([&] { return !left || !left->isVisible(); }, 10s));
    }
}

TEST_F(ArrivalNewDocument, ClosingTheDialogCreatesAndOpensNothing)
{
    bool finished = false;
    std::optional<ArrivalHeader> result;
    ArrivalFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::quote)
        .then([&](std::optional<ArrivalHeader> header) {
            result = header;
            finished = true;
        });
    ASSERT_TRUE(waitDialog());
    ArrivalNewView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = topDialog()->findChild<ArrivalNewView *>()); }));
    EXPECT_EQ(view->arrivalDocument().state, "Q");
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(waitNoDialog());
    // Closing also completes the future, with no header; waiting for it first means the checks
    // below judge the final outcome.
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(window->findChild<ArrivalDetailPage *>(), nullptr);
}

TEST_F(ArrivalNewDocument, NewCreditNoteIsCreatedAndOpensInTheEditor)
{
    ArrivalFunctionHelper::newCreditNote(router()->currentPage());
    ArrivalNewCreditNoteView *note = filledCreditNote();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->confirmButton()->isEnabled());
    note->returnButton()->click();
    // Read before confirming, while the view is still there, and kept to compare its supplier with
    // the opened document.
    const ArrivalCreditNoteCreate body = note->body();
    EXPECT_EQ(body.creditNoteType, "RETURN");
    EXPECT_EQ(body.state, "O");
    EXPECT_NE(body.creditNoteReasonId, 0);
    click(note->confirmButton());
    ASSERT_TRUE(waitNoDialog());
    ArrivalDetailPage *page = waitEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->notifier().object()->supplierId, body.supplierId);
}

// A refused creation is told and gives the dialog back: the new arrival's
// supplier list to pick again, the credit note's form as it was filled.
TEST_F(ArrivalNewDocument, ARefusedCreationKeepsItsDialog)
{
    ArrivalFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::confirmed);
    ASSERT_TRUE(waitDialog());
    ArrivalNewView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        view = topDialog()->findChild<ArrivalNewView *>();
        return view && view->supplierList()->dataList()
               && !view->supplierList()->dataList()->items().isEmpty();
    }, 10s));
    // Turns null if the view is destroyed, so the check after the refusal can fail cleanly instead
    // of reading a dead pointer.
    const QPointer<ArrivalNewView> pick(view);
    const Supplier first = view->supplierList()->dataList()->items().first().item;
    // With a count of 1 only the first creation is refused: the second press of the same supplier
    // below goes through without disarming anything.
    admin("/_Test/Fault", R"({"path": "/Arrival/New", "status": 500, "count": 1})");
    const int toastsBefore = int(toasts().size());
    view->onSupplierPressed(first);
    // The toast is awaited before the dialog is looked at, since the dialog is also open while the
    // request is still running. Counting from a baseline leaves out toasts already shown.
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
    ASSERT_TRUE(pick && !ModalLayer::enclosing(pick)->isClosed()) << "the refused arrival keeps its dialog";
    EXPECT_FALSE(pick->isCreating()) << "the supplier list is offered again";
    view->onSupplierPressed(first);
    ASSERT_TRUE(waitNoDialog());
    ArrivalDetailPage *page = waitEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->notifier().object()->supplierId, first.id);
    QPointer<ArrivalDetailPage> left(page);
    router()->pop();
    ASSERT_TRUE(waitUntil([&] { return !left || !left->isVisible(); }, 10s));

    ArrivalFunctionHelper::newCreditNote(router()->currentPage());
    const QPointer<ArrivalNewCreditNoteView> note(filledCreditNote());
    ASSERT_TRUE(note);
    // Snapshot of the filled form, compared whole after the refusal and used again for the
    // supplier of the document finally created.
    const ArrivalCreditNoteCreate body = note->body();
    admin("/_Test/Fault", R"({"path": "/Arrival/NewCreditNote", "status": 500, "count": 1})");
    const int toastsThen = int(toasts().size());
    click(note->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsThen; }, 10s));
    ASSERT_TRUE(note && !ModalLayer::enclosing(note)->isClosed()) << "the refused credit note keeps its form";
    // The toast may come before the form is usable again, so the button is polled rather than
    // checked once.
    ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }));
    EXPECT_TRUE(note->confirmButton()->isVisible()) << "the form, not the loader";
    EXPECT_EQ(note->body(), body) << "as it was filled";
    click(note->confirmButton());
    ASSERT_TRUE(waitNoDialog());
    page = waitEditor();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->notifier().object()->supplierId, body.supplierId);
}

// The two dialogs as the user sees them, in each theme.
TEST_F(ArrivalNewDocument, DialogsDrawInBothThemes)
{
    // The theme is toggled at the end of each pass, so a run starting in light writes the light
    // pictures, then the dark ones, and ends in light again.
    for (int pass = 0; pass < 2; ++pass) {
        ArrivalFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::confirmed);
        ASSERT_TRUE(waitDialog());
        ArrivalNewView *view = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (view = topDialog()->findChild<ArrivalNewView *>()); }));
        // The rows are awaited so that the picture shows a filled supplier list.
        ASSERT_TRUE(waitUntil([&] {
            return view->supplierList()->dataList() && !view->supplierList()->dataList()->items().isEmpty();
        }, 10s));
        screenshot(QStringLiteral("arrival_new_order_%1.png").arg(themeName()));
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_TRUE(waitNoDialog());

        ArrivalFunctionHelper::newCreditNote(router()->currentPage());
        ArrivalNewCreditNoteView *note = filledCreditNote();
        ASSERT_NE(note, nullptr);
        screenshot(QStringLiteral("arrival_new_credit_note_%1.png").arg(themeName()));
        click(note->cancelButton());
        ASSERT_TRUE(waitNoDialog());
        toggleTheme();
    }
}

} // namespace
} // namespace zavo::testing
