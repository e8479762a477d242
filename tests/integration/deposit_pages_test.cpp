// The deposit pages against the local server, as a user works them: the item
// list and its form (a new keg, then its supplier reference, sent again after
// a refusal the dialog stays open for), and the return
// list with its editor (a customer return created with two lines, confirmed
// with the server's amounts, then cancelled; the invoiced demo return refused).
//
// With ZAVO_SCREENSHOT_DIR set, every page and dialog is saved in both themes.
#include "components/data_list/zavo_data_list_base.h"
#include "components/loading_overlay.h"
#include "components/selectors/entity_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_date_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/deposit/views/deposit_return_line_edit_view.h"
#include "pages/deposit/views/deposit_supplier_reference_view.h"
#include "services/deposit/deposit_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Fixture of the deposit suites: each test runs on the demo folder with the default login and a
// French interface. The helpers look for dialogs inside `window` and poll for up to 10 s. They
// report through EXPECT, so after a timeout the test carries on and has to check the pointer
// itself before using it.
class DepositPagesTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the state is asked
        // again here before going further.
        if (IsSkipped())
            return;
        // The tests rely on this language: they compare the button text "Créer" and type
        // 05/03/2026 to mean 5 March.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // Reached after a skipped or failed SetUp too, since GoogleTest still runs TearDown then.
        // Resetting the locale here keeps the French setting from reaching the next test.
        applyUiLocale(std::nullopt);
        DemoFolderTest::TearDown();
    }

    // The first picture is taken in whatever theme is in force, so "_light" is only true if the
    // light theme is on at the call. Applying light again at the end keeps that so for the next
    // call and for the steps that follow.
    void bothThemes(const QString &name)
    {
        screenshot(name + "_light.png");
        ZavoTheme::apply(ThemeMode::dark);
        screenshot(name + "_dark.png");
        ZavoTheme::apply(ThemeMode::light);
    }

    // Waits for the first T below `window` and returns it, or null after a timeout. The widget
    // tree keeps ownership: the pointer dangles once the dialog is closed and destroyed, so it is
    // fetched again after each reopening.
    template<class T>
    T *shown()
    {
        T *found = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (found = window->findChild<T *>()) != nullptr; }, 10s));
        return found;
    }

    // Waits until no T is left in the widget tree, which asks for more than a hidden dialog.
    // Without this wait, a following shown<T>() could find the dialog that is still closing
    // instead of the new one.
    template<class T>
    void gone()
    {
        EXPECT_TRUE(waitUntil([&] { return window->findChild<T *>() == nullptr; }, 10s));
    }

    // The deposit items' list on its own window, the demo's items read.
    void showProductList(DepositProductListPage *&page)
    {
        // The page goes back through a reference because ASSERT_TRUE needs a function returning
        // void. A fatal failure here leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        makeWindow(QSize(1920, 1080));
        page = new DepositProductListPage;
        hostPage(page);
        ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() >= 3; }, 10s));
    }
};

// Follows one item through the whole chain: created in the form, found again in the list to get
// its id, given a supplier reference, then linked to a product and sold. Each stage needs the
// record left by the one before.
TEST_F(DepositPagesTest, ANewKegIsListedAndGetsASupplierReference)
{
    makeWindow(QSize(1920, 1080));
    auto *page = new DepositProductListPage;
    hostPage(page);
    // Exactly three, not at least three: the check for four rows after the creation counts on this
    // start.
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() == 3; }, 10s));
    QStringList prices;
    // Text 2 of a row is the price. It is expected with a point and two decimals, even under the
    // French locale.
    for (const auto &item : page->list()->items())
        prices << DepositProductListPage::rowTexts(item.item).at(2);
    EXPECT_EQ(prices, (QStringList{"1.50", "20.00", "12.00"}));
    bothThemes("deposit_product_list");

    // Without an item the editor opens blank to create one; further down it is given the stored
    // keg to edit it.
    page->openEditor(std::nullopt);
    auto *form = shown<DepositProductView>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->referencesPanel(), nullptr) << "a new item has no references yet";
    // Saved while still empty, to see the required code flagged. The form has to stay open, as the
    // same pointer is filled in next.
    click(form->saveButton());
    EXPECT_TRUE(form->codeField()->hasError()) << "the code is required";
    typeInto(form->codeField(), "fut 30");
    // The field itself normalises what is typed: "fut 30" loses its space and turns to capitals.
    EXPECT_EQ(form->codeField()->text(), "FUT30");
    typeInto(form->nameField(), "Fut 30 L");
    typeInto(form->priceField(), "30");
    pick(form->unitField(), "U");
    pick(form->vatField(), "NORMAL");
    bothThemes("deposit_product_form");
    click(form->saveButton());
    gone<DepositProductView>();
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() == 4; }, 10s));
    std::optional<DepositProduct> keg;
    // Looked up by code, as the place of the new row in the list is not something this test
    // settles.
    for (const auto &item : page->list()->items())
        if (item.item.code == "FUT30")
            keg = item.item;
    ASSERT_TRUE(keg);
    EXPECT_EQ(keg->unitPrice, 30.0);

    page->openEditor(keg);
    form = shown<DepositProductView>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->codeField()->isEnabled()) << "the code is set once";
    ASSERT_NE(form->referencesPanel(), nullptr);
    ASSERT_TRUE(waitUntil([form] { return form->findChild<QLabel *>("depositReferencesHint"); }, 5s));
    form->addSupplierReference();
    auto *reference = shown<DepositSupplierReferenceView>();
    ASSERT_NE(reference, nullptr);
    typeInto(reference->referenceField(), "k-30");
    // confirmed() holds a value only once the dialog is complete; a reference text alone is not
    // enough.
    EXPECT_FALSE(reference->confirmed()) << "no supplier chosen yet";
    typeAndEnter(reference->supplierField()->field(), "F0002");
    // The supplier is looked up after Enter, so the choice is waited for rather than read at once.
    ASSERT_TRUE(waitUntil([reference] { return reference->confirmed().has_value(); }, 10s));
    bothThemes("deposit_supplier_reference");
    // A refused reference leaves the dialog open with what was entered.
    admin("/_Test/Fault", R"({"path": "/Deposit/Product/Reference/Set", "status": 500, "count": 1})");
    // A QPointer turns null when the dialog is destroyed, so the wait below can test it without
    // touching a deleted widget.
    const QPointer<DepositSupplierReferenceView> kept(reference);
    click(reference->addButton());
    // Ends on either outcome: the dialog is gone, or its button is usable again with no loading
    // overlay left. A dialog wrongly closed thus fails on the next check instead of using up the
    // whole timeout.
    ASSERT_TRUE(waitUntil(
        [kept] { return !kept || (kept->addButton()->isEnabled() && !LoadingOverlay::isShown()); },
        10s));
    // A live widget is not proof enough, since a closing layer may still hold it; the layer itself
    // must not be closed.
    ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed())
        << "the refused reference keeps its dialog";
    EXPECT_EQ(reference->referenceField()->text(), "K-30");
    EXPECT_TRUE(reference->confirmed().has_value()) << "the supplier stays chosen";
    EXPECT_TRUE(form->supplierReferences().isEmpty());
    // The fault was set for one request (count 1), so the same click, with nothing typed again,
    // now goes through.
    click(reference->addButton());
    gone<DepositSupplierReferenceView>();
    ASSERT_TRUE(waitUntil([form] { return form->supplierReferences().size() == 1; }, 10s));
    EXPECT_EQ(form->supplierReferences().at(0).supplierReference, "K-30");
    EXPECT_EQ(form->supplierReferences().at(0).supplierCode, "F0002");
    bothThemes("deposit_product_references");

    // Linked on a product, the keg is charged on that product's sales at its price.
    Product product = *awaited(ProductService::getProduct(QStringLiteral("FRUI01"))).response;
    DepositProductLink link;
    link.depositProductId = keg->id;
    link.quantity = 1;
    // Replaces the product's whole list of links, so the sale line below can carry one deposit and
    // no other.
    product.depositProductLinks = QList<DepositProductLink>{link};
    ASSERT_TRUE(awaited(ProductService::updateProduct(*ProductUpdate::fromProduct(product, false)))
                    .response);
    SaleHeaderCreate order = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    order.customerId = 1;
    order.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
    const auto sale = awaited(SaleService::createSale(order));
    ASSERT_TRUE(sale.response) << sale.getErrorMessage().toStdString();
    NewSaleDetail sold;
    sold.headerId = sale.response->id;
    sold.productId = product.id;
    sold.status = QStringLiteral("N");
    sold.box = 2;
    sold.priceEntry = 3;
    const auto line = awaited(SaleService::createSaleDetail(sold));
    ASSERT_TRUE(line.response) << line.getErrorMessage().toStdString();
    // A line answered without deposits becomes an empty list, which fails the size check cleanly
    // instead of reading an empty optional.
    const QList<SaleDetailDeposit> deposits = line.response->deposits.value_or(QList<SaleDetailDeposit>{});
    ASSERT_EQ(deposits.size(), 1);
    EXPECT_EQ(deposits.at(0).depositProductId, keg->id);
    // The deposit takes the keg's own price of 30, not the 3 entered as the price of the sale
    // line.
    EXPECT_EQ(deposits.at(0).unitPrice, 30.0);
    // 2 boxes sold x 1 keg per link = 2.
    EXPECT_EQ(deposits.at(0).quantity, 2.0);
}

// Takes one return through its states: refused without customer, line or date, then created,
// confirmed and cancelled. After a refusal the server is asked as well, so a return stored in
// spite of the message would be noticed.
TEST_F(DepositPagesTest, ACustomerReturnIsCreatedConfirmedWithServerAmountsAndCancelled)
{
    makeWindow(QSize(1920, 1080));
    auto *page = new DepositReturnListPage;
    hostPage(page);
    // The two lists load on their own, so each gets its own wait before the counts and pictures
    // are taken.
    ASSERT_TRUE(waitUntil([page] { return page->saleList()->items().size() >= 4; }, 10s));
    ASSERT_TRUE(waitUntil([page] { return page->arrivalList()->items().size() >= 3; }, 10s));
    const qint64 before = page->saleList()->totalCount();
    bothThemes("deposit_return_list");

    page->openSaleReturn(std::nullopt);
    auto *editor = shown<DepositReturnDetailView>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->statusField()->isVisible());
    EXPECT_EQ(editor->saveButton()->text(), "Créer");
    // saveFinished carries whether the save succeeded. Every check takes its entry out with
    // takeFirst(), so the next wait for a count of 1 starts from zero again.
    QSignalSpy saves(editor, &DepositReturnDetailView::saveFinished);
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 5s));
    EXPECT_FALSE(saves.takeFirst().at(0).toBool()) << "no customer: nothing is sent";

    auto *partner = qobject_cast<EntitySelector *>(editor->partnerField());
    // partnerField() is not typed as a selector; the cast gives null if another kind of widget
    // stands there.
    ASSERT_NE(partner, nullptr);
    typeAndEnter(partner->field(), "C0001");
    ASSERT_TRUE(waitUntil([editor] { return editor->partnerId() == 1; }, 10s));
    // Without a line the return returns nothing: "Créer" asks for one.
    {
        // Kept in a named variable so that it lasts to the end of the block, past the count of
        // notices; a temporary would end with this statement.
        const auto askedFor = keepToastsUp();
        // Counted before the click, so that only the notice added by this refusal is measured.
        const int notices = toastCount();
        click(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 5s));
        EXPECT_FALSE(saves.takeFirst().at(0).toBool()) << "no line: nothing is sent";
        EXPECT_EQ(toastCount(), notices + 1) << "the user is told why";
        // Read, the notices are closed: the screens after them show the return.
        for (ZavoToast *notice : toasts())
            notice->dismiss();
    }
    EXPECT_NE(window->findChild<DepositReturnDetailView *>(), nullptr) << "the form stays open";
    EXPECT_EQ(awaited(DepositService::searchSaleReturn({})).response->totalListCount, before);
    editor->addOrEditLine(std::nullopt);
    auto *lineDialog = shown<DepositReturnLineEditView>();
    ASSERT_NE(lineDialog, nullptr);
    pick(lineDialog->depositField(), "CRATE");
    ASSERT_TRUE(waitUntil([lineDialog] { return lineDialog->confirmed().has_value(); }, 10s));
    typeInto(lineDialog->quantityField(), "12");
    bothThemes("deposit_return_line");
    click(lineDialog->confirmButton());
    gone<DepositReturnLineEditView>();
    // The second line goes in without the dialog, which the crate has already exercised. An empty
    // first argument adds a line instead of replacing one; 2.5 is the quantity and 12.0 the price.
    editor->putLine(std::nullopt, {std::nullopt, 123, "PALLET", QString("Palette"), 2.5, 12.0});
    ASSERT_EQ(editor->lines().size(), 2);
    // Only the quantity was typed in the dialog: the 1.50 came with the chosen item.
    EXPECT_EQ(editor->lines().at(0).unitPrice, 1.5);
    // Without a date the return would fall out of every dated search: "Créer" asks for it.
    {
        const auto askedFor = keepToastsUp();
        const int notices = toastCount();
        click(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 5s));
        EXPECT_FALSE(saves.takeFirst().at(0).toBool()) << "no date: nothing is sent";
        EXPECT_EQ(toastCount(), notices + 1) << "the user is told why";
        // The focus may sit on the date field or on a widget inside it; both count.
        EXPECT_TRUE(editor->dateField()->isAncestorOf(QApplication::focusWidget())
                    || editor->dateField()->hasFocus())
            << "the keys are where the date is typed; " << focusName();
        for (ZavoToast *notice : toasts())
            notice->dismiss();
    }
    EXPECT_EQ(awaited(DepositService::searchSaleReturn({})).response->totalListCount, before);
    // The date field is a composite, so the typing goes to the line edit inside it.
    QLineEdit *date = editor->dateField()->findChild<QLineEdit *>();
    ASSERT_NE(date, nullptr);
    typeAndEnter(date, "05/03/2026");
    bothThemes("deposit_return_new");
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return saves.count() == 1; }, 10s));
    EXPECT_TRUE(saves.takeFirst().at(0).toBool());
    gone<DepositReturnDetailView>();
    ASSERT_TRUE(waitUntil([page, before] { return page->saleList()->totalCount() == before + 1; }, 10s));
    std::optional<DepositSaleReturn> made;
    // The new return is taken as the listed one with the highest chrono. The empty test comes
    // first, so `made` is not read before it holds a value.
    for (const auto &item : page->saleList()->items())
        if (!made || item.item.chrono > made->chrono)
            made = item.item;
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->code.startsWith("RC")) << made->code.toStdString();
    EXPECT_EQ(made->partnerCode, "C0001");
    ASSERT_TRUE(made->date);
    EXPECT_EQ(made->date->toQDateTime().date(), QDate(2026, 3, 5));

    page->openSaleReturn(made);
    editor = shown<DepositReturnDetailView>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitUntil([editor] { return editor->isLoaded(); }, 10s));
    EXPECT_FALSE(qobject_cast<EntitySelector *>(editor->partnerField())->isSelectorEnabled())
        << "a stored return keeps its customer";
    EXPECT_TRUE(editor->canModifyLines());
    // Changes the form only. The server learns of the status when the form is saved, which is why
    // the stored status can be compared after the failed save below.
    editor->chooseStatus("CONFIRMED");
    EXPECT_FALSE(editor->canModifyLines()) << "the lines lock at once";
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    bothThemes("deposit_return_confirming");
    // A new spy is needed, as the earlier one watched the editor that has since been destroyed.
    QSignalSpy confirms(editor, &DepositReturnDetailView::saveFinished);
    // Answered without the return, the confirmation confirmed nothing: told, the form stays.
    answerUnmadeOnce("/Deposit/Return/Sale/Update", "null");
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return confirms.count() == 1; }, 10s));
    EXPECT_FALSE(confirms.takeFirst().at(0).toBool());
    EXPECT_TRUE(toldNotMade());
    // The same pointer shows that the form stayed open, rather than being closed and opened anew.
    EXPECT_EQ(shown<DepositReturnDetailView>(), editor);
    EXPECT_EQ(awaited(DepositService::getSaleReturnById(made->id)).response->status, made->status);
    // The prepared answer served for one request only; this second save reaches the server and is
    // made.
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return confirms.count() == 1; }, 10s));
    EXPECT_TRUE(confirms.takeFirst().at(0).toBool());
    const auto stored = awaited(DepositService::getSaleReturnById(made->id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->status, "CONFIRMED");
    ASSERT_TRUE(stored.response->lines && stored.response->lines->size() == 2);
    EXPECT_EQ(stored.response->lines->at(0).amountExcludingTax, 18.0);  // 12 x 1.50
    EXPECT_EQ(stored.response->lines->at(1).amountExcludingTax, 30.0);  // 2.5 x 12.00
    // 18 + 30 = 48, and 20 % of 48 gives the 9.6 of VAT below.
    EXPECT_EQ(stored.response->totalAmountExcludingTax, 48.0);
    EXPECT_EQ(stored.response->totalAmountVat, 9.6);                    // 20 %

    page->openSaleReturn(*stored.response);
    editor = shown<DepositReturnDetailView>();
    ASSERT_TRUE(waitUntil([editor] { return editor->isLoaded(); }, 10s));
    editor->chooseStatus("CANCELLED");
    // Choosing the cancellation locks the status field at once, while the save button must still
    // work to send it.
    EXPECT_FALSE(editor->canModifyStatus());
    click(editor->saveButton());
    gone<DepositReturnDetailView>();
    // The record passed in still says CONFIRMED, as it was read before the cancellation. The
    // read-only state checked below must therefore come from what the editor loads itself.
    page->openSaleReturn(*stored.response);
    editor = shown<DepositReturnDetailView>();
    ASSERT_TRUE(waitUntil([editor] { return editor->isLoaded(); }, 10s));
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "a cancelled return opens read-only";
    EXPECT_FALSE(editor->statusField()->isEnabled());
    bothThemes("deposit_return_cancelled");
}

// A deletion the server answers with false, without an error, deleted
// nothing: a red notice says so, and the row is still listed after the reload.
TEST_F(DepositPagesTest, AProductDeletionAnsweredFalseIsToldAndTheProductStays)
{
    const auto keep = keepToastsUp();
    DepositProductListPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(showProductList(page));
    const qsizetype listed = page->list()->items().size();
    answerUnmadeOnce("/Deposit/Product/Delete");
    page->deleteProduct(page->list()->items().first().item);
    // deleteProduct() returns with its question still open; accepting it is what sends the
    // deletion.
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    // The rows are compared only once the list has stopped loading.
    ASSERT_TRUE(waitUntil([page] { return !page->list()->isLoading(); }));
    EXPECT_EQ(page->list()->items().size(), listed);
    // The server's total can be compared with the number of rows because the few demo items all
    // fit in the list at once.
    EXPECT_EQ(awaited(DepositService::getDepositProducts({})).response->totalListCount, listed);
}

// A supplier reference removed, answered without the item: told as a change
// the server did not make, and the item keeps its references.
TEST_F(DepositPagesTest, AReferenceRemovalAnsweredWithoutTheItemIsToldAndTheReferenceStays)
{
    const auto keep = keepToastsUp();
    DepositProductListPage *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(showProductList(page));
    std::optional<DepositProduct> crate;
    for (const auto &item : page->list()->items())
        if (item.item.id == 124) // the crate the demo's two suppliers name
            crate = item.item;
    ASSERT_TRUE(crate);
    // The sheet reads its references again once shown and builds their rows
    // anew: opened without them, the two rows shown are those of that read.
    crate->supplierReferences.clear();
    page->openEditor(crate);
    auto *form = shown<DepositProductView>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([form] { return form->supplierReferences().size() == 2; }, 10s));
    // Finds the first button of that name. Which of the two references it belongs to does not
    // matter, since neither may disappear.
    auto *remove = form->findChild<QToolButton *>(QStringLiteral("depositReferenceDelete"));
    ASSERT_NE(remove, nullptr);
    // The answer is a success with "null" in place of the item, unlike the plain false used for
    // the deletions.
    answerUnmadeOnce("/Deposit/Product/Reference/Delete", "null");
    click(remove);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(form->supplierReferences().size(), 2);
}

// The same for a customer's and a supplier's return.
TEST_F(DepositPagesTest, AReturnDeletionAnsweredFalseIsToldAndTheReturnStays)
{
    makeWindow(QSize(1920, 1080));
    const auto keep = keepToastsUp();
    auto *page = new DepositReturnListPage;
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->saleList()->items().size() >= 4; }, 10s));
    ASSERT_TRUE(waitUntil([page] { return page->arrivalList()->items().size() >= 3; }, 10s));
    const qint64 sales = page->saleList()->totalCount();
    const qint64 arrivals = page->arrivalList()->totalCount();
    {
        // Names the half that failed, as both blocks run the same checks.
        SCOPED_TRACE("customer return");
        answerUnmadeOnce("/Deposit/Return/Sale/Delete");
        page->deleteSaleReturn(page->saleList()->items().first().item);
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([page] { return !page->saleList()->isLoading(); }));
        EXPECT_EQ(page->saleList()->totalCount(), sales);
        // Clears the first notice; otherwise the check in the next block could be met by the one
        // left from here.
        dismissToasts();
    }
    {
        SCOPED_TRACE("supplier return");
        answerUnmadeOnce("/Deposit/Return/Arrival/Delete");
        page->deleteArrivalReturn(page->arrivalList()->items().first().item);
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([page] { return !page->arrivalList()->isLoading(); }));
        EXPECT_EQ(page->arrivalList()->totalCount(), arrivals);
    }
    EXPECT_EQ(awaited(DepositService::searchSaleReturn({})).response->totalListCount, sales);
}

// Checks the rule on both sides: first by calling the service directly, where no disabled button
// can stand in the way, then in the editor. The refused cancellation and deletion must leave the
// return in place, as the page opens it afterwards.
TEST_F(DepositPagesTest, TheInvoicedReturnOpensReadOnlyAndTheServerRefusesItsChanges)
{
    const auto all = awaited(DepositService::searchSaleReturn({}));
    ASSERT_TRUE(all.response);
    std::optional<DepositSaleReturn> invoiced;
    // Picks any return that carries an invoice; with several, the last one is used.
    for (const auto &stored : all.response->dataList)
        if (stored.invoiceId)
            invoiced = stored;
    ASSERT_TRUE(invoiced);
    DepositSaleReturnUpdate update;
    update.returnId = invoiced->id;
    update.status = DepositReturnStatus::cancelled;
    const auto refused = awaited(DepositService::updateSaleReturn(update));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->error->errorMessage, "Le retour est facturé et ne peut plus être modifié.");
    EXPECT_TRUE(awaited(DepositService::deleteSaleReturn(invoiced->id)).error);

    makeWindow(QSize(1920, 1080));
    auto *page = new DepositReturnListPage;
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->saleList()->items().size() >= 4; }, 10s));
    page->openSaleReturn(invoiced);
    auto *editor = shown<DepositReturnDetailView>();
    ASSERT_TRUE(waitUntil([editor] { return editor->isLoaded(); }, 10s));
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_FALSE(editor->canModifyLines());
    EXPECT_TRUE(editor->note()->isVisible());
    bothThemes("deposit_return_invoiced");
}

// Fills the list up to twelve returns whatever the demo starts with: from 4, for example, the loop
// creates 8. The page size of ten then leaves 12 - 10 = 2 for the second page.
TEST_F(DepositPagesTest, TwelveCustomerReturnsShowTenThenTwo)
{
    const auto all = awaited(DepositService::searchSaleReturn({}));
    ASSERT_TRUE(all.response);
    // With more than twelve the loop would create nothing and the counts below could not hold, so
    // the test stops here.
    ASSERT_LE(all.response->totalListCount, 12);
    for (qint64 i = all.response->totalListCount; i < 12; ++i) {
        // Neither date nor lines are given: the service accepts such a return, although the form
        // refuses to send one.
        DepositSaleReturnCreate body;
        body.partnerId = 3;
        ASSERT_TRUE(awaited(DepositService::createSaleReturn(body)).response);
    }
    makeWindow(QSize(1920, 1080));
    auto *page = new DepositReturnListPage;
    hostPage(page);
    ASSERT_TRUE(waitUntil([page] { return page->saleList()->items().size() == 10; }, 10s));
    EXPECT_EQ(page->saleList()->totalCount(), 12);
    // Pages are numbered from 1, so this is the last one.
    page->saleList()->goToPage(2);
    ASSERT_TRUE(waitUntil([page] { return page->saleList()->items().size() == 2; }, 10s));
}

// Hosts the editor directly, without the list, on an id expected to match no supplier return. A
// failed read must not look like an empty return ready to be saved.
TEST_F(DepositPagesTest, AReturnThatCannotBeReadLeavesNothingToSave)
{
    makeWindow(QSize(1400, 900));
    auto *editor = new DepositReturnDetailView(DepositReturnType::arrival, 999999);
    hostPage(editor);
    // Waits for either outcome, so that a return loaded against expectation fails on the next line
    // rather than by timeout.
    ASSERT_TRUE(waitUntil([editor] { return editor->isLoaded() || editor->note()->isVisible(); }, 10s));
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_FALSE(editor->canSave());
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(editor->note()->text().contains("rien ne peut être enregistré"));
}

} // namespace
} // namespace zavo::testing
