// Forms done without the mouse against the local server's demo folder: the
// supplier-invoice control ticked with Tab and Space (one receipt, then all,
// then none), its rows unlocked, dropped, recomputed, typed into and posted
// by a clerk's keys, the deposit returns (Enter on a row opens it; a new return and
// its "Ajouter une ligne" open with a field focused; Tab leaves the remark;
// status and save reached by Tab), the stock take's set-up (warehouse typed,
// "Créer l'inventaire", products added, "Préparer"), products ticked in its
// picker and taken by "Ok", the goods-trade
// creation form (its drop-downs and "Ajouter") and the credit-note dialog
// ("Avoir sur retour", "Valider").
//
// With ZAVO_SCREENSHOT_DIR set, the ticked control, a return's line dialog and
// the credit note ready to confirm are saved in both themes.
#include "clerk_typist.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "goods_receipts.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/deposit/views/deposit_return_line_edit_view.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/inventory_list_page.h"
#include "pages/inventory/inventory_new_view.h"
#include "pages/inventory/views/inventory_selection_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "services/arrival/arrival_service.h"
#include "services/deposit/deposit_service.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class KeyboardFormsWalk : public SignedInShellTest
{
protected:
    // The folder's modules as sign-in reads them: the forms show what they add.
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadFolderModules();
    }

    static bool holdsFocus(const QWidget *target)
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused && (focused == target || target->isAncestorOf(focused));
    }

    // Presses Tab from wherever the focus is until `target` (or a widget in
    // it) has it; the chain walked is in the failure message.
    ::testing::AssertionResult tabTo(const QWidget *target, int limit = 60)
    {
        QStringList walked;
        for (int press = 0; press <= limit; ++press) {
            if (holdsFocus(target))
                return ::testing::AssertionSuccess();
            QWidget *from = QApplication::focusWidget();
            if (!from)
                return ::testing::AssertionFailure() << "the focus is nowhere";
            walked << from->metaObject()->className() + QStringLiteral(" ") + from->objectName();
            QTest::keyClick(from, Qt::Key_Tab);
            QApplication::processEvents();
        }
        return ::testing::AssertionFailure()
               << target->objectName().toStdString() << " never reached; Tab went through "
               << walked.join(QStringLiteral(", ")).toStdString();
    }

    static void press(int key)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key));
        QApplication::processEvents();
    }

    // The supplier-invoice control of the fruit supplier, once it lists at
    // least `notes` receipts; none when it does not.
    ArrivalInvoiceControlPage *invoiceControlOf(int notes)
    {
        router()->push(QStringLiteral("/arrival/invoice-control"));
        auto *page = shownPage<ArrivalInvoiceControlPage>();
        auto *supplier = page ? page->findChild<ZavoSupplierSelector *>("invoiceControlSupplier")
                              : nullptr;
        if (!supplier)
            return nullptr;
        typeAndEnter(supplier->field(), QStringLiteral("F0009"));
        const ArrivalInvoiceControlModel &model = page->model();
        const bool listed
            = waitUntil([&] { return !model.loadingNotes() && model.notes().size() >= notes; }, 10s);
        return listed ? page : nullptr;
    }

    // A stock take of MAIN made from its list by the keys, shown on its selection.
    InventoryDetailPage *newStockTake()
    {
        router()->push(QStringLiteral("/inventory/list"));
        auto *list = shownPage<InventoryListPage>();
        if (!list)
            return nullptr;
        list->addButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        InventoryNewView *form = nullptr;
        if (!waitUntil([&] { return (form = dialog<InventoryNewView>()) != nullptr; })
            || !tabTo(form->warehouseSelector()))
            return nullptr;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("MAIN"));
        press(Qt::Key_Return);
        if (!waitUntil([&] { return form->createButton()->isEnabled(); }, 10s)
            || !tabTo(form->createButton()))
            return nullptr;
        press(Qt::Key_Return);
        InventoryDetailPage *page = nullptr;
        const bool shown = waitUntil(
            [&] {
                page = window->findChild<InventoryDetailPage *>();
                return page && !page->isLoading() && page->inventory().status == "S";
            },
            15s);
        return shown ? page : nullptr;
    }

    template<class Page>
    Page *shownPage(const std::function<bool(Page *)> &ready = {})
    {
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<Page *>();
                return page && page->isVisible() && (!ready || ready(page));
            },
            10s))
            << "not so within 10 s";
        return page;
    }
};

TEST_F(KeyboardFormsWalk, TheInvoiceControlIsTickedWithTabAndSpace)
{
    const qint64 first = goods_receipts::receivedApples(180);
    const qint64 second = goods_receipts::receivedApples(100);
    ASSERT_TRUE(first && second);
    auto *page = invoiceControlOf(2);
    ASSERT_NE(page, nullptr);
    auto *supplier = page->findChild<ZavoSupplierSelector *>("invoiceControlSupplier");
    ArrivalInvoiceControlModel &model = page->model();
    const auto tick = [page](qint64 id) {
        return page->findChild<QWidget *>(QStringLiteral("invoiceControlTick_%1").arg(id));
    };
    ASSERT_NE(tick(first), nullptr);

    // Tab follows the page's layout: the delivery notes (1) before the
    // breakdown, the VAT and the invoice (2 to 4), whatever order the rows
    // were made in.
    {
        auto *invoiceNumber = page->findChild<QWidget *>("invoiceControlNumber");
        ASSERT_NE(invoiceNumber, nullptr);
        supplier->field()->lineEdit()->setFocus(Qt::TabFocusReason);
        QStringList walked;
        bool notesFirst = false;
        for (int i = 0; i < 40; ++i) {
            QWidget *at = QApplication::focusWidget();
            if (holdsFocus(invoiceNumber))
                break;
            if (at && at->objectName().startsWith(QLatin1String("invoiceControlTick_"))) {
                notesFirst = true;
                break;
            }
            walked << (at ? at->objectName() : QStringLiteral("nothing"));
            press(Qt::Key_Tab);
        }
        EXPECT_TRUE(notesFirst) << "Tab went " << walked.join(QStringLiteral(", ")).toStdString();
    }

    ASSERT_TRUE(tabTo(tick(first)));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return model.selectedIds() == QList<qint64>{first}; }));
    EXPECT_TRUE(waitUntil([&] { return tick(first) && tick(first)->hasFocus(); }))
        << "the ticked row's box keeps the focus; " << focusName();
    ASSERT_TRUE(tabTo(tick(second)));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return model.selectedIds().size() == 2; }));
    bothThemes(QStringLiteral("arrival_invoice_control_ticked_by_keyboard"));

    auto *none = page->findChild<QWidget *>("invoiceControlUnselectAll");
    auto *all = page->findChild<QWidget *>("invoiceControlSelectAll");
    ASSERT_TRUE(none && all);
    ASSERT_TRUE(tabTo(none));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return model.selectedIds().isEmpty(); }));
    ASSERT_TRUE(tabTo(all));
    press(Qt::Key_Space);
    EXPECT_TRUE(
        waitUntil([&] { return model.selectedIds().size() == model.filteredNotes().size(); }));
}

// Unlocked by "Modifier", the breakdown's and the VAT's rows are tabbed in
// their sections, each with its ✕: a clerk drops the VAT row by its ✕ and
// gets it back by "Recalculer" one Shift+Tab before, types the VAT amount
// over the computed one, the invoice number after "+ Ajouter un compte de
// TVA", and posts by Ctrl+Enter; the invoice is read back from the server.
TEST_F(KeyboardFormsWalk, TheInvoiceControlsRowsAreWorkedByTheKeys)
{
    const qint64 receipt = goods_receipts::receivedApples(180); // 198.00, 10.89 of VAT
    ASSERT_TRUE(receipt);
    auto *page = invoiceControlOf(1);
    ASSERT_NE(page, nullptr);
    ArrivalInvoiceControlModel &model = page->model();
    // The receipt's tick, found again as the rows are made again.
    const auto tick = [page, receipt] {
        return page->findChild<QWidget *>(QStringLiteral("invoiceControlTick_%1").arg(receipt));
    };
    ASSERT_NE(tick(), nullptr);
    ASSERT_TRUE(tabTo(tick()));
    press(Qt::Key_Space);
    ASSERT_TRUE(
        waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    ASSERT_EQ(model.vatRows().size(), 1);
    ASSERT_EQ(model.vatRows()[0].amount, "10,89");
    ASSERT_TRUE(tabTo(page->findChild<QWidget *>("invoiceControlModify")));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Return); // "Oui"
    ASSERT_TRUE(waitUntil([&] { return model.editMode() && topLayer() == nullptr; }));
    ASSERT_NE(tick(), nullptr);
    ASSERT_TRUE(tabTo(tick()));

    zavo::test::ClerkTypist clerk(*window);
    // The receipt's open button, the breakdown's account, amount and ✕, its
    // "+ Ajouter une ligne", the VAT row's account, base, amount and ✕: Space.
    clerk.keys(Qt::Key_Tab, 9).key(Qt::Key_Space).pause();
    clerk.act(QStringLiteral("the VAT row dropped"), [&] {
        EXPECT_TRUE(model.vatRows().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), page->findChild<QWidget *>("invoiceControlAddVat"));
    });
    // "Recalculer", before the rows: the VAT row again, the keys on its account.
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Space).pause();
    clerk.keys(Qt::Key_Tab, 2)
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("11,00"))
        .pause();
    // Its ✕, "+ Ajouter un compte de TVA", the number; Ctrl+Enter posts, "Oui".
    clerk.keys(Qt::Key_Tab, 3).type(QStringLiteral("VF-2701-05")).pause();
    clerk.key(Qt::Key_Return, Qt::ControlModifier).pause().keys(Qt::Key_Tab, 2).key(Qt::Key_Return);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !model.posting() && model.selectedIds().isEmpty(); }, 10s))
        << clerk.journal().join('\n').toStdString();

    ArrivalInvoiceFilter search;
    search.search = QStringLiteral("VF-2701-05");
    const auto invoices = awaited(ArrivalService::searchArrivalInvoices(search)).response;
    ASSERT_TRUE(invoices && invoices->dataList.size() == 1)
        << clerk.journal().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amountExcludingTax, 198.0);
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amount, 209.0)
        << "the VAT amount typed over the computed one";
    if (HasFailure())
        ADD_FAILURE() << clerk.journal().join('\n').toStdString();
}

TEST_F(KeyboardFormsWalk, DepositReturnsOpenByEnterAndTheirFormsTakeTheKeys)
{
    DepositSaleReturnCreate draft;
    draft.partnerId = 3; // C0003, the newest return: the list's first row
    ASSERT_TRUE(awaited(DepositService::createSaleReturn(draft)).response);
    router()->push(QStringLiteral("/deposit/return/list"));
    auto *returns = shownPage<DepositReturnListPage>([](DepositReturnListPage *p) {
        return !p->saleList()->isLoading() && !p->saleList()->items().isEmpty();
    });
    ASSERT_NE(returns, nullptr);

    // Enter on a highlighted row opens that return.
    returns->saleList()->focusTable();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    DepositReturnDetailView *stored = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (stored = dialog<DepositReturnDetailView>()) && stored->isLoaded(); },
                  10s));
    EXPECT_FALSE(stored->isNew());
    EXPECT_TRUE(waitUntil([&] { return stored->isAncestorOf(QApplication::focusWidget()); }))
        << "a field of the return has the keys; " << focusName();
    // Its status by Tab, then Space opens the choice.
    ASSERT_TRUE(stored->statusField()->isEnabled()) << "a draft's status may change";
    ASSERT_TRUE(tabTo(stored->statusField()));
    press(Qt::Key_Space);
    EXPECT_TRUE(stored->statusField()->button()->isMenuOpen());
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !stored->statusField()->button()->isMenuOpen(); }));
    EXPECT_TRUE(tabTo(stored->saveButton())) << "\"Enregistrer\" by Tab";
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    // A new return: the customer's field has the keys, Tab leaves the remark.
    auto *add = returns->findChild<QWidget *>("saleReturnAdd");
    ASSERT_NE(add, nullptr);
    add->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    DepositReturnDetailView *fresh = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fresh = dialog<DepositReturnDetailView>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return holdsFocus(fresh->partnerField()); })) << focusName();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C0002"));
    ASSERT_TRUE(tabTo(fresh->remarkField()));
    QTest::keyClicks(fresh->remarkField(), QStringLiteral("Caisses rendues"));
    press(Qt::Key_Tab);
    EXPECT_FALSE(fresh->remarkField()->hasFocus()) << "Tab moves on";
    EXPECT_EQ(fresh->remarkField()->toPlainText(), QStringLiteral("Caisses rendues"));

    auto *addLine = fresh->findChild<QWidget *>("returnLineAdd");
    ASSERT_NE(addLine, nullptr);
    ASSERT_TRUE(tabTo(addLine));
    press(Qt::Key_Space);
    DepositReturnLineEditView *line = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (line = dialog<DepositReturnLineEditView>()) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return holdsFocus(line->depositField()); })) << focusName();
    bothThemes(QStringLiteral("deposit_return_line_opened_by_keyboard"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return dialog<DepositReturnLineEditView>() == nullptr; }));
    EXPECT_TRUE(tabTo(fresh->saveButton())) << "\"Créer\" by Tab";

    // With a line, Tab goes on from its row to "Créer", which asks the date
    // first, the keys in the date field; typed, Tab and Space create the return.
    fresh->putLine(std::nullopt, {std::nullopt, 123, "PALLET", QString("Palette"), 2.0, 12.0});
    auto *lines = fresh->findChild<ZavoDataListBase *>("returnLines");
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(waitUntil([lines] { return lines->pageRowCount() == 1; }));
    lines->focusTable();
    ASSERT_TRUE(tabTo(fresh->saveButton(), 8)) << "\"Créer\" by Tab from the lines";
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return holdsFocus(fresh->dateField()); })) << "the date is asked; " << focusName();
    EXPECT_NE(dialog<DepositReturnDetailView>(), nullptr) << "nothing is created without it";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05/03/2026"));
    ASSERT_TRUE(tabTo(fresh->saveButton()));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return dialog<DepositReturnDetailView>() == nullptr; }, 10s));
    const auto storedReturns = awaited(DepositService::searchSaleReturn({}));
    ASSERT_TRUE(storedReturns.response);
    std::optional<DepositSaleReturn> made;
    for (const DepositSaleReturn &item : storedReturns.response->dataList)
        if (item.remark.value_or(QString()) == QStringLiteral("Caisses rendues"))
            made = item;
    ASSERT_TRUE(made) << "the return typed is stored";
    ASSERT_TRUE(made->date);
    EXPECT_EQ(made->date->toQDateTime().date(), QDate(2026, 3, 5));
    EXPECT_EQ(made->partnerCode, QStringLiteral("C0002"));
}

TEST_F(KeyboardFormsWalk, AStockTakeIsSetUpWithoutTheMouse)
{
    InventoryDetailPage *page = newStockTake();
    ASSERT_NE(page, nullptr);

    // One product typed, then "Ajouter".
    auto *product = page->findChild<QWidget *>("selectionProduct");
    auto *add = page->findChild<QWidget *>("selectionAdd");
    ASSERT_TRUE(product && add);
    ASSERT_TRUE(tabTo(product));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LEGU03"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return add->isEnabled(); }, 10s)) << "the product is to add";
    ASSERT_TRUE(tabTo(add));
    press(Qt::Key_Space);
    auto *prepare = page->findChild<QWidget *>("inventoryPrepareButton");
    ASSERT_NE(prepare, nullptr);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr && prepare->isEnabled(); }, 10s));
    ASSERT_TRUE(tabTo(prepare));
    press(Qt::Key_Space);
    EXPECT_TRUE(
        waitUntil([&] { return topLayer() != nullptr || page->inventory().status != "S"; }, 10s));
}

// Several products ticked in the product picker F4 opens on the selection's
// product field, at a clerk's pace: the search typed, Down and Enter on two
// rows, "Ok" three Shift+Tab back from the rows, then "Ajouter"; the stock
// take's selection is read back from the server.
TEST_F(KeyboardFormsWalk, ProductsTickedInThePickerAreTakenByTheKeys)
{
    InventoryDetailPage *page = newStockTake();
    ASSERT_NE(page, nullptr);
    auto *product = page->findChild<QWidget *>("selectionProduct");
    auto *add = page->findChild<QWidget *>("selectionAdd");
    auto *selection = page->findChild<InventorySelectionView *>();
    ASSERT_TRUE(product && add && selection);
    ASSERT_TRUE(tabTo(product));
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_F4).pause().type(QStringLiteral("LEGU")).pause(std::chrono::milliseconds(1500));
    clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause().key(Qt::Key_Down).key(Qt::Key_Return).pause();
    // From the rows: the search, its filters, "Ok".
    for (int i = 0; i < 3; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.key(Qt::Key_Return).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr && add->isEnabled(); }, 10s))
        << clerk.journal().join('\n').toStdString();
    QStringList ticked;
    for (const Product &each : selection->productsToAdd())
        ticked << each.code;
    ASSERT_EQ(ticked.size(), 2) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(tabTo(add));
    press(Qt::Key_Space);

    InventoryProductFilter filter;
    filter.inventoryId = page->inventory().id;
    filter.page = 1;
    filter.take = -1;
    QStringList stored;
    ASSERT_TRUE(waitUntil(
        [&] {
            stored.clear();
            const auto answer = awaited(InventoryService::getSelectedProducts(filter));
            for (const InventorySelectedProduct &each :
                 answer.response ? answer.response->dataList : QList<InventorySelectedProduct>())
                stored << (each.product ? each.product->code : QString());
            return stored.size() >= ticked.size();
        },
        10s));
    stored.sort();
    ticked.sort();
    EXPECT_EQ(stored, ticked);
}

TEST_F(KeyboardFormsWalk, AGoodsTradeDeclarationIsCreatedWithoutTheMouse)
{
    router()->push(QStringLiteral("/intrastat/list"));
    auto *list = shownPage<IntrastatListModal>();
    ASSERT_NE(list, nullptr);
    list->addButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    IntrastatAddView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<IntrastatAddView>()) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return holdsFocus(form->monthField()); })) << focusName();

    // Each drop-down opens on Space and takes the next entry on Down, Enter.
    const int year = form->year();
    ASSERT_TRUE(tabTo(form->yearField()));
    press(Qt::Key_Space);
    ASSERT_TRUE(form->yearField()->button()->isMenuOpen());
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !form->yearField()->button()->isMenuOpen(); }));
    EXPECT_NE(form->year(), year);
    const QString flow = form->flow();
    ASSERT_TRUE(tabTo(form->flowField()));
    press(Qt::Key_Space);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_NE(form->flow(), flow);

    ASSERT_TRUE(tabTo(form->addButton()));
    press(Qt::Key_Return);
    IntrastatDetailPage *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (detail = window->findChild<IntrastatDetailPage *>()) != nullptr; }, 10s))
        << "\"Ajouter\" by Enter creates the declaration";

    // On the declaration, Tab goes from "Remarque(s)" through the four EMEBI
    // drop-downs, in their order on the screen, then to "Région".
    ASSERT_TRUE(waitUntil([&] { return detail->draft().isLoaded() && detail->codeField(0)->isEnabled(); }, 10s));
    detail->notesField()->lineEdit()->setFocus(Qt::TabFocusReason);
    for (const QWidget *next : {static_cast<QWidget *>(detail->codeField(0)),
                                static_cast<QWidget *>(detail->codeField(1)),
                                static_cast<QWidget *>(detail->codeField(2)),
                                static_cast<QWidget *>(detail->codeField(3)),
                                static_cast<QWidget *>(detail->regionField())}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(holdsFocus(next)) << "Tab reached " << focusName() << " instead of " << next->objectName().toStdString();
    }
}

TEST_F(KeyboardFormsWalk, AReturnCreditNoteIsMadeWithoutTheMouse)
{
    SaleHeader order;
    order.id = 6; // a confirmed delivery note of C0010: only a confirmed sale is credited
    router()->push(QStringLiteral("/sale/detail"), order);
    auto *sale = shownPage<SaleDetailPage>([](SaleDetailPage *p) { return !p->isLoading(); });
    ASSERT_NE(sale, nullptr);
    SaleNewCreditNoteView::showFromSale(sale, order.id);
    SaleNewCreditNoteView *note = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (note = dialog<SaleNewCreditNoteView>()) != nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return note->isAncestorOf(QApplication::focusWidget()); }))
        << "the form has the keys; " << focusName();

    // The kind by the arrow keys, as radio buttons go.
    auto *price = note->findChild<QRadioButton *>("creditNotePrice");
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(tabTo(price));
    press(Qt::Key_Right);
    EXPECT_TRUE(note->returnButton()->isChecked()) << "\"Avoir sur retour\"";

    ASSERT_TRUE(tabTo(note->reasonField()));
    pick(note->reasonField(), QStringLiteral("QUALITY"));
    ASSERT_TRUE(tabTo(note->dateField()));
    note->dateField()->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(),
                     ClientClock::today().toString(QStringLiteral("ddMMyy")));
    press(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }, 10s));
    ASSERT_TRUE(tabTo(note->confirmButton())) << "\"Valider\" by Tab";
    bothThemes(QStringLiteral("sale_credit_note_by_keyboard"));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; }, 10s))
        << "the credit note is made";
}

// A settings form saved by the keys: Tab to "Sauvegarder", Space; once the
// save is in, the keys are still in the form, on what comes before the
// button (which has nothing left to save), never back on the first tab.
TEST_F(KeyboardFormsWalk, AfterASettingsSaveTheKeysStayInTheForm)
{
    using namespace std::chrono_literals;
    router()->go(QStringLiteral("/settings/dashboard"));
    auto *settings = shownPage<GeneralSettingsPage>();
    ASSERT_NE(settings, nullptr);
    settings->tabs()->changeTab(3); // "Document"
    DocumentSettingsView *notices = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notices = settings->findChild<DocumentSettingsView *>();
        return notices && notices->record().has_value() && !notices->isLoading();
    }, 10s));
    QPlainTextEdit *notice = notices->noticeField(1);
    notice->setFocus(Qt::TabFocusReason);
    notice->selectAll();
    QTest::keyClicks(notice, QStringLiteral("RCS Lille 987 654 321"));
    // "Sauvegarder" heads the card, before the notices: back to it from the second one.
    press(Qt::Key_Tab);
    ASSERT_TRUE(holdsFocus(notices->noticeField(2))) << focusName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(holdsFocus(notices->saveButton())) << focusName();
    const int loads = notices->loadCount();
    press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return notices->loadCount() > loads && !notices->isLoading(); }, 10s));
    QApplication::processEvents();
    EXPECT_TRUE(holdsFocus(notices)) << "the keys left the form for " << focusName();
    EXPECT_FALSE(notices->saveButton()->isEnabled());
}

} // namespace
} // namespace zavo::testing
