// The supply-input walks of the sale editor: keyboard entry, lot lock,
// confirmation and quote letters, the multi-line move and deletion and the
// read-only invoiced order (the fixture is in sale_supply_input_walk.h).
#include "sale_supply_input_walk.h"

#include <QNetworkReply>

namespace zavo::testing {
namespace {

// One line is followed through its whole life: priced while typed, stored, then reopened from the
// grid with the keyboard. The later stages rely on the weight of 12 and the prices checked in the
// earlier ones.
TEST_F(SaleSupplyInputWalk, AKeyboardEntryIsPricedFromTheSupplierAndTheCustomersMargin)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    QStringList codes;
    for (const SaleDetail &line : grid->listController().getPageItems().value_or(QList<SaleDetail>()))
        codes << line.productCode;
    EXPECT_EQ(codes, (QStringList{"CABI01", "FRUI01", "SAUM01"})) << "lines by code";
    EXPECT_EQ(grid->button("add")->text(), tx("Add a product (F2)", "Ajouter un article (F2)"));
    bothThemes(QStringLiteral("sale_supply_input_grid"));
    // The demo order already has lines, so the new one is recognised by the count growing by one,
    // not by a fixed total.
    const int before = int(serverLines(demo.id).size());

    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isNew());
    takeProductByCode(QStringLiteral("SAUM01"));
    EXPECT_EQ(text("unitPrice"), "10,73") << "the default supplier's reference price, two price decimals";
    EXPECT_EQ(text("margin"), "12,50") << "the customer's buy margin";
    // The margin is a share of the sale price, not a mark-up on the purchase: 10.73 / (1 - 0.125)
    // = 12.263, shown as 12,26. Adding 12.5 % to 10.73 would give 12,07.
    EXPECT_EQ(text("saleUnitPrice"), "12,26") << "10.73 / 87.5 %";
    walkToAdd(QStringLiteral("12"));
    EXPECT_EQ(text("totalPrice"), "147,12") << "12 x 12.26";
    bothThemes(QStringLiteral("sale_supply_input_editor_new"));
    // The entry loop replaces this editor with another of the same type. The QPointer turns null
    // when the old one is destroyed, which lets the wait below tell the next dialog from the one
    // just used.
    QPointer<SaleSupplyInputView> first(view);
    key(Qt::Key_Return);

    // Stored with the computed prices; the next add dialog opens at once.
    ASSERT_TRUE(waitUntil([&] { return int(serverLines(demo.id).size()) == before + 1; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !first && editor(); }, 10s));
    SaleDetail added;
    // The order had a SAUM01 line before the test, so the code alone is not enough: the weight of
    // 12 picks out the new one. If nothing matches, the id stays 0 and the ASSERT below stops the
    // test.
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"SAUM01" && line.weight == 12.0)
            added = line;
    ASSERT_NE(added.id, 0);
    EXPECT_NEAR(added.priceEntry.value_or(0), 12.26, 1e-9) << "rounded to the price decimals";
    EXPECT_NEAR(added.purchasePrice.value_or(0), 10.73, 1e-9);
    EXPECT_EQ(added.status, "N");

    // Escape closes the picker, then the empty dialog.
    ASSERT_NE(waitEditor(), nullptr);
    // The next dialog opens with its product picker on top. The picker has to go and the code
    // field has to get the focus back before Escape can reach the empty dialog itself.
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; })) << "Escape in the empty code closes";

    // The stored line reopens in purchase mode with its margin.
    const auto rows = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    // The row is looked up by id because the grid sorts its lines by code, so the new line need
    // not be the last. The -1 remains when the line is not in the page.
    int index = -1;
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].id == added.id)
            index = row;
    ASSERT_GE(index, 0);
    grid->setFocus();
    // The first Down highlights row 0, so reaching a row takes one press more than its index:
    // three presses for index 2.
    for (int step = 0; step <= index; ++step)
        key(Qt::Key_Down);
    EXPECT_EQ(grid->highlightedIndex(), index);
    key(Qt::Key_Return);
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isNew());
    EXPECT_TRUE(view->engine().purchaseMode);
    // The customer's 12,50 is not stored as such. The sale price was rounded to 12.26, so the
    // margin worked back from it is 1.53 / 12.26 = 12.48 %.
    EXPECT_EQ(text("margin"), "12,48") << "the margin its stored prices make: (12.26 - 10.73) / 12.26";
    EXPECT_EQ(text("unitPrice"), "10,73");
    EXPECT_EQ(view->footerButton("add")->text(), tx("Update", "Modifier"));
    bothThemes(QStringLiteral("sale_supply_input_editor_stored"));

    // "Stock details" opens the product's stock over the editor, which stays.
    click(view->footerButton("stock"));
    ProductStockDetailPage *stock = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (stock = window->findChild<ProductStockDetailPage *>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return stock->isLoaded(); }));
    EXPECT_EQ(stock->detail().sellUnitCode.isEmpty(), false);
    // The key goes to the widget holding the focus, as a real key press would, and to the stock
    // page itself when nothing has it.
    QTest::keyClick(focused() ? focused() : stock, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<ProductStockDetailPage *>(); }));
    // The same pointer is expected, so the editor was kept under the stock page and not closed and
    // opened again.
    EXPECT_EQ(editor(), view);
    closePage();
}

// A VAT rate that cannot be read is not a supplier and product without one:
// entering the price including tax is refused saying the rate was not read,
// never "No VAT rate between this supplier and this product", and is taken
// once the rate is read.
TEST_F(SaleSupplyInputWalk, AVatRateThatCannotBeReadIsNotToldAsNone)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    takeProductByCode(QStringLiteral("SAUM01"));
    // Both starting states are asserted because the loop reads the flag after a refused toggle: it
    // proves nothing unless the price was entered without tax to begin with.
    ASSERT_TRUE(view->engine().purchaseMode);
    ASSERT_FALSE(view->engine().buyPriceTaxIncluded);
    const auto keep = keepToastsUp();
    const QString none = tx("No VAT rate between this supplier and this product: the price cannot "
                            "be entered including tax.",
                            "Aucun taux de TVA entre ce fournisseur et cet article : impossible de "
                            "saisir le prix en TTC.");
    const QString unread
        = tx("The VAT rate could not be read: the price cannot be entered including tax.",
             "Le taux de TVA n'a pas pu être lu : impossible de saisir le prix en TTC.");
    // The rounds share one editor and one line. Each of them has to leave the tax flag off, or the
    // next toggle would switch it back instead of trying to switch it on.
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Vat/Rate/Search", failure);
        // Toasts from earlier rounds may still be up. Those present before the toggle are left
        // out, so each round is judged on its own message.
        const QList<ZavoToast *> before = toasts();
        ASSERT_TRUE(zavo::test::waitFor(view->onTaxIncludedToggled(), 10s));
        QStringList told;
        for (ZavoToast *toast : toasts())
            if (!before.contains(toast))
                told << toast->title();
        EXPECT_FALSE(told.contains(none)) << told.join(" / ").toStdString();
        EXPECT_TRUE(told.contains(unread)) << told.join(" / ").toStdString();
        EXPECT_FALSE(view->engine().buyPriceTaxIncluded);
        // The fault is removed before the next one is set, and after the last round the same
        // toggle meets a server that answers.
        deleteFaults();
    }
    ASSERT_TRUE(zavo::test::waitFor(view->onTaxIncludedToggled(), 10s));
    EXPECT_TRUE(view->engine().buyPriceTaxIncluded) << "read, the price is entered including tax";
    closePage();
}

// A sale VAT rate that cannot be read is not a line without VAT: its blank
// "TVA %" cell says it could not be read, and the line stored once the rate
// is read carries the server's rate.
TEST_F(SaleSupplyInputWalk, ASaleVatRateThatCannotBeReadIsToldUnread)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    const int before = int(serverLines(demo.id).size());
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    const auto keep = keepToastsUp();
    const QString unread = tx("Could not be read", "Lecture impossible");
    const auto vatCell = [&] { return view->field(QStringLiteral("vatRate")); };
    // The product picker covers a newly opened editor, so the first round takes the product
    // through it. Cancelling a line leaves the editor open with the focus in the code, so the
    // later rounds type the code there.
    bool picker = true;
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Vat/Rate/Search", failure);
        if (picker)
            takeProductByCode(QStringLiteral("SAUM01"));
        else {
            typeText(QStringLiteral("SAUM01"));
            key(Qt::Key_Return);
            // The line being there is not enough: the focus reaching the label shows that the
            // entry has moved on from the code.
            ASSERT_TRUE(waitUntil([&] { return view->currentLine() && hasFocus("label1"); }, 10s));
        }
        picker = false;
        // A blank cell looks the same for a line without VAT and for a failed reading. The mark
        // tells them apart, so both the text and the mark are checked.
        EXPECT_EQ(text("vatRate"), QString());
        EXPECT_EQ(vatCell()->markText(), unread);
        deleteFaults();
        // With a line in the editor, cancel clears the line and keeps the dialog open, which lets
        // the next round reuse it. The fault is gone by then, so it does not touch what follows.
        click(view->footerButton("cancel"));
        ASSERT_TRUE(waitUntil([&] { return !view->currentLine() && hasFocus("code"); }));
        EXPECT_EQ(vatCell()->markText(), QString()) << "no line, no mark";
    }
    typeText(QStringLiteral("SAUM01"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return view->currentLine() && hasFocus("label1"); }, 10s));
    const QString shown = text("vatRate");
    EXPECT_FALSE(shown.isEmpty()) << "read, the rate is shown";
    EXPECT_EQ(vatCell()->markText(), QString());
    walkToAdd(QStringLiteral("4"));
    QPointer<SaleSupplyInputView> first(view);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return int(serverLines(demo.id).size()) == before + 1; }, 10s));
    // The optional stays empty both when no stored line matches and when the matching line has no
    // rate; the ASSERT below catches either.
    std::optional<double> stored;
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"SAUM01" && line.weight == 4.0)
            stored = line.vatRate;
    ASSERT_TRUE(stored.has_value());
    EXPECT_GT(*stored, 0) << "the line carries the server's rate";
    // The stored number is written as the field shows it, with two decimals and a comma: a rate of
    // 5.5 would become "5,50".
    EXPECT_EQ(QString::number(*stored, 'f', 2).replace(u'.', u','), shown);
    // The next add dialog, once open, is left empty.
    ASSERT_TRUE(waitUntil([&] { return !first && editor(); }, 10s));
    ASSERT_NE(waitEditor(), nullptr);
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    closePage();
}

// The add dialog that the entry loop opens next is left by "Annuler" while
// it is empty (Escape closes it too: see the keyboard entry above).
TEST_F(SaleSupplyInputWalk, TheNextEmptyAddDialogClosesOnCancel)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    takeProductByCode(QStringLiteral("SAUM01"));
    walkToAdd(QStringLiteral("3"));
    // Both dialogs answer to editor(), so the wait needs the first one destroyed as well as
    // another one present. Without the first condition it could end on the dialog being closed.
    QPointer<SaleSupplyInputView> first(view);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !first && editor(); }, 10s));

    // The old pointer refers to a destroyed editor by now, so it is taken again before any button
    // is looked up.
    view = waitEditor();
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    // The same button clears a line when there is one. Here the dialog is empty, so it has to be
    // visible and enabled, and pressing it closes the dialog.
    ZavoElevatedButton *cancel = view->footerButton("cancel");
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    bothThemes(QStringLiteral("sale_supply_input_editor_empty"));
    click(cancel);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; })) << "\"Annuler\" closes the empty dialog";
}

// The page closed as the add dialog that "Ajouter" opens next is still
// loading: the dialog goes with the page, nothing of it runs meanwhile (it
// opens on the product picker once loaded) and the line added stays stored,
// once. The page closes, and goes at once, as the dialog's last load
// answers: between that answer's arrival and what waits on it.
TEST_F(SaleSupplyInputWalk, ClosingThePageWhileTheNextAddDialogLoadsLeavesNothingOfIt)
{
    // A new order has no lines of its own, so the checks at the end can ask for exactly one stored
    // line instead of comparing with an earlier count.
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    ASSERT_TRUE(openGrid(document.id));
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    takeProductByCode(QStringLiteral("SAUM01"));
    walkToAdd(QStringLiteral("4"));
    const QString teams = QStringLiteral("/ValueList/GetListByCode");
    // The delay is set after the first editor has loaded, because it holds for a single request:
    // set earlier, that editor would use it up. The 600 ms keep the next dialog loading long
    // enough to be caught on the way.
    admin("/_Test/Fault", R"({"path": "/ValueList/GetListByCode", "delayMs": 600, "count": 1})");
    QPointer<SaleSupplyInputView> first(view);
    QPointer<SaleSupplyInputView> next;
    QPointer<SaleDetailPage> closing(page);
    // The handler runs as the client reports the reply finished, which puts the closing inside the
    // event delivery itself. A wait followed by a close would come too late, after the dialog had
    // handled the answer.
    const auto answered = QObject::connect(ApiHelpers::client(),
                                           &QNetworkAccessManager::finished,
                                           window.get(),
                                           [&](QNetworkReply *reply) {
                                               // Other replies pass through here too, such as that
                                               // of the stored line. The handler acts once, on the
                                               // teams' answer, when the first editor is destroyed
                                               // and the next one exists.
                                               if (next || first || reply->url().path() != teams
                                                   || !editor())
                                                   return;
                                               // The dialog is noted before the page goes, since
                                               // afterwards there would be nothing left to look it
                                               // up by. The QPointer then shows whether it was
                                               // destroyed.
                                               next = editor();
                                               router()->pop();
                                               // The page is deleted on the spot and not left to
                                               // the event loop, so that nothing pending can find
                                               // it alive. If pop() has already destroyed it, the
                                               // QPointer is null and the delete does nothing.
                                               delete closing.data();
                                           });
    key(Qt::Key_Return);
    const bool closed = waitUntil([&] { return next != nullptr; }, 10s);
    // The handler holds references to local variables, so it is disconnected before the ASSERT
    // that may leave the function.
    QObject::disconnect(answered);
    ASSERT_TRUE(closed) << "the next add dialog's teams were never read";
    // Both pointed into the page just deleted, so they are cleared before anything can use them
    // again.
    page = nullptr;
    grid = nullptr;
    ASSERT_TRUE(waitUntil([&] { return !next && !window->findChild<SaleDetailPage *>(); }, 10s))
        << "the dialog stays over the page gone";
    // A picker opened by a late continuation would need a few turns of the event loop to appear.
    // They are given here, or the checks below could pass too early.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(window->findChild<ProductListModal *>("supplyInputProductPicker"), nullptr)
        << "the product picker opened for a page gone";
    EXPECT_EQ(topDialog(), nullptr);
    const QList<SaleDetail> stored = serverLines(document.id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().productCode, "SAUM01");
    EXPECT_EQ(stored.first().weight, 4.0);
}

// The page closed while the product picker a new line opens on is up: the
// picker goes with the editor, so nothing is left over the page below, which
// takes the keys again.
TEST_F(SaleSupplyInputWalk, ClosingThePageUnderTheProductPickerTakesThePickerAlong)
{
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    ASSERT_TRUE(openGrid(document.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    ProductListModal *picker = nullptr;
    // The picker opens after the editor, once that has loaded, so it is waited for until it is
    // visible and not merely created.
    ASSERT_TRUE(waitUntil(
        [&] {
            picker = window->findChild<ProductListModal *>("supplyInputProductPicker");
            return picker && picker->isVisible();
        },
        10s));
    ASSERT_EQ(dialogCount(), 2) << "the editor and its picker";
    // A hidden picker would still be a leftover. The QPointer becomes null when the picker is
    // destroyed, which is what the wait below asks for.
    QPointer<ProductListModal> shown(picker);

    closePage();
    // EXPECT lets the test go on after a failure, so the checks on the remaining dialog, the
    // editor and the stored lines still report what was left.
    EXPECT_TRUE(waitUntil([&] { return !shown; }, 5s))
        << "the product picker stays over the page below";
    EXPECT_EQ(topDialog(), nullptr) << dialogText().toStdString();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(serverLines(document.id).isEmpty());
}

// Boxes typed on a line give its pieces and weight from the product's
// packaging, as the line editor does, so the line is priced; the buy unit
// reads by its name.
TEST_F(SaleSupplyInputWalk, BoxesTypedGiveTheWeightThatPricesTheLine)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    takeProductByCode(QStringLiteral("SAUM01"));
    const auto &packaging = view->currentLine()->detailExtension;
    ASSERT_TRUE(packaging && packaging->weightPerBox.value_or(0) > 0) << "a product packed by weight";
    EXPECT_NE(text("buyUnit"), packaging->defaultBuyUnitBase) << "a unit is named, not its measure code";
    EXPECT_FALSE(text("buyUnit").isEmpty());
    view->field("box")->lineEdit()->setFocus();
    // The content is selected first so that the typed 2 replaces whatever the field holds. Added
    // to an existing 1 it would read 12 or 21.
    view->field("box")->lineEdit()->selectAll();
    typeText(QStringLiteral("2"));
    key(Qt::Key_Return);
    // The weight is the number of boxes times the weight of one: with 5 kg a box, 2 boxes would
    // give 10 kg. It is compared with a tolerance because it is a computed floating-point value.
    EXPECT_NEAR(view->currentLine()->weight.value_or(0), 2 * *packaging->weightPerBox, 1e-6);
    EXPECT_NE(text("weight"), QString());
    EXPECT_NE(text("totalPrice"), "0,00") << "the line is priced by its weight";
    bothThemes(QStringLiteral("sale_supply_input_editor_boxes"));
}

// The same field is used in both directions: a code followed by Enter takes the lot and fixes
// price, supplier and origin, and an empty field followed by Enter releases it.
TEST_F(SaleSupplyInputWalk, ALotFixesTheBuyPriceAndClearingItTakesItOffTheLine)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    SaleDetail lotLine;
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"CABI01")
            lotLine = line;
    // The optional is checked here because it is dereferenced to ask the service for the lot,
    // whose own price and id are the reference for the checks below.
    ASSERT_TRUE(lotLine.lotCode.has_value()) << "the demo line draws on a lot";
    const auto lot = awaited(StockService::getLotByCode(*lotLine.lotCode));
    ASSERT_TRUE(lot.response);

    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    takeProductByCode(QStringLiteral("CABI01"));
    EXPECT_EQ(text("unitPrice"), "13,32") << "the supplier's price before a lot is taken";
    editor()->field("lot")->lineEdit()->setFocus();
    typeText(*lotLine.lotCode);
    key(Qt::Key_Return);
    // Both conditions are waited for: the lock shows that the lot was taken, and the end of the
    // selection that nothing is still changing the line when its price is read.
    ASSERT_TRUE(waitUntil([&] { return editor()->lotLocked() && !editor()->selectionBusy(); }, 10s));
    // The fallback of -1 cannot pass for a price, so a line left without one fails the comparison
    // instead of matching a lot priced at 0.
    const double lotPrice = editor()->currentLine()->purchasePrice.value_or(-1);
    EXPECT_DOUBLE_EQ(lotPrice, lot.response->priceExcludingVatAndTax)
        << "the lot's price is not replaced by the supplier's reference";
    EXPECT_FALSE(editor()->field("supplierCode")->isEnabled());
    EXPECT_FALSE(editor()->field("unitPrice")->isEnabled());
    // The cast gives null when the target is another kind of widget, hence the ASSERT before it is
    // used.
    auto *origin = qobject_cast<ZavoTextFormSelector *>(editor()->focusTarget("originId"));
    ASSERT_NE(origin, nullptr);
    EXPECT_FALSE(origin->isFieldEnabled()) << "a lot names the origin";
    EXPECT_EQ(editor()->currentLine()->lotId, lot.response->id);

    // An emptied lot field takes the lot off the line.
    editor()->field("lot")->lineEdit()->setFocus();
    editor()->field("lot")->setText(QString());
    // Emptying the text does not take the lot off by itself. Enter submits the field, as it did
    // when the code was typed.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !editor()->lotLocked(); }));
    EXPECT_FALSE(editor()->currentLine()->lotId.has_value());
    EXPECT_FALSE(editor()->currentLine()->lotCode.has_value());
    // The body built from the line is checked as well, so a lot cleared on the editor's line
    // cannot live on in it.
    EXPECT_TRUE(editor()->newLineBody().lotId == std::nullopt);
    closePage();
}

// A lot whose look-up, or its product's tariff line, cannot be read is not
// taken nor emptied: the typed lot stays, the line keeps its price, and Enter
// takes the lot once the server answers.
TEST_F(SaleSupplyInputWalk, ALotThatCannotBeReadStaysTypedAndTheLineKeepsItsPrice)
{
    const auto keep = keepToastsUp();
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    QString lotCode;
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"CABI01")
            lotCode = line.lotCode.value_or(QString());
    ASSERT_FALSE(lotCode.isEmpty()) << "the demo line draws on a lot";
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    takeProductByCode(QStringLiteral("CABI01"));
    // The price is noted before any lot is tried. Every failed attempt has to leave exactly this
    // text.
    const QString price = text("unitPrice");
    editor()->field("lot")->lineEdit()->setFocus();
    typeText(lotCode);
    // Taking a lot needs both readings. The second route fails after the lot itself could be
    // found, which covers a lot left half taken.
    for (const char *route : {"/Stock/Lot/GetByCode", "/Tariff/TariffProduct/GetByProductId"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            ASSERT_TRUE(returnTellsAFailure("lot")) << "the failure is told";
            EXPECT_EQ(text("lot"), lotCode) << "the typed lot stays";
            EXPECT_FALSE(editor()->lotLocked()) << "no lot taken without its tariff line";
            EXPECT_FALSE(editor()->currentLine()->lotId.has_value());
            EXPECT_EQ(text("unitPrice"), price);
            deleteFaults();
        }
    }
    // The code is not typed again: Enter in the same field has to be enough, which proves that the
    // failures left both the text and the field usable.
    ASSERT_TRUE(waitUntil([&] { return hasFocus("lot"); }));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return editor()->lotLocked() && !editor()->selectionBusy(); }, 10s));
    EXPECT_TRUE(editor()->currentLine()->lotId.has_value());
    closePage();
}

// Three ways into a selection other than typing and Enter are covered: leaving the code field,
// clicking the button at the end of a field, and F4 in the lot field.
TEST_F(SaleSupplyInputWalk, LeavingTheCodeLooksItUpAndTheMagnifiersOpenTheirPickers)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    // The picker is closed first, since the code has to be typed into the editor's own field for
    // the loss of focus to mean anything.
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    typeText(QStringLiteral("CABI01"));
    editor()->setFocus(Qt::OtherFocusReason); // the focus leaves the code without Enter
    ASSERT_TRUE(waitUntil([&] { return editor()->currentLine() && !editor()->selectionBusy(); }, 10s));
    EXPECT_EQ(editor()->currentLine()->productCode, "CABI01");
    // The line exists before the focus has settled on the label. Waiting for both keeps a late
    // change of focus from disturbing the magnifier checks.
    ASSERT_TRUE(waitUntil([&] { return hasFocus("label1"); }));
    bothThemes(QStringLiteral("sale_supply_input_editor_magnifiers"));

    // The magnifier at the end of the field, which never takes the focus.
    const auto magnifier = [&](const char *key) -> QToolButton * {
        QToolButton *end = nullptr;
        // A field may hold more than one tool button, so the visible one furthest to the right is
        // taken: of two at x 150 and x 180, the second. Null is returned when none is visible.
        for (QToolButton *button : editor()->field(QString::fromLatin1(key))->lineEdit()->findChildren<QToolButton *>())
            if (button->isVisible() && (!end || button->x() > end->x()))
                end = button;
        return end;
    };
    struct Case
    {
        const char *field;
        const char *picker;
    };
    for (const Case &c : {Case{"lot", "supplyInputLotPicker"}, Case{"supplierCode", "supplyInputSupplierPicker"}}) {
        SCOPED_TRACE(c.field);
        QToolButton *button = magnifier(c.field);
        ASSERT_NE(button, nullptr);
        const QLineEdit *edit = editor()->field(QString::fromLatin1(c.field))->lineEdit();
        EXPECT_GT(button->geometry().center().x(), edit->width() / 2) << "at the end of the field";
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(QString::fromLatin1(c.picker)); }, 10s));
        // The picker is the topmost dialog, so it is closed and not the editor. It is given no
        // choice, which leaves the line as it was for the next case.
        topDialog()->closeWith(std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>(QString::fromLatin1(c.picker)); }));
    }

    // F4 in the lot field of a batch-managed product opens the lot picker too.
    EXPECT_EQ(editor()->field("lot")->label(), "Lot (F4)");
    // The focus is set by hand because the key goes to the focused field, and the last picker
    // closed was the supplier's.
    editor()->field("lot")->lineEdit()->setFocus();
    key(Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>("supplyInputLotPicker"); }, 10s));
    topDialog()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>("supplyInputLotPicker"); }));
    closePage();
}

// A code whose look-up fails, or whose tariff line cannot be read, is not an
// unknown one nor one outside the tariff: it stays typed, the failure is
// told, no line is made, and Enter asks again once the server answers.
TEST_F(SaleSupplyInputWalk, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    const auto keep = keepToastsUp();
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    typeText(QStringLiteral("CABI01"));
    // The second route fails once the product has been found. No line may exist then either, so a
    // product without its tariff line counts as not taken.
    for (const char *route : {"/Product/GetByCode", "/Tariff/TariffProduct/GetByProductId"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            ASSERT_TRUE(returnTellsAFailure("code")) << "the failure is told";
            EXPECT_EQ(text("code").toStdString(), "CABI01") << "the typed code stays";
            EXPECT_FALSE(editor()->currentLine());
            // The fault is removed at the end of each round, so the Enter after the loops asks a
            // server that answers, with the code typed just once.
            deleteFaults();
        }
    }
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return editor()->currentLine() && hasFocus("label1"); }, 10s));
    EXPECT_EQ(editor()->currentLine()->productCode, "CABI01");
    closePage();
}

TEST_F(SaleSupplyInputWalk, ConfirmationModeSavesConfirmedAndAQuoteSavesQuoted)
{
    // Each case pairs a document state and a confirmation setting with the status letter the
    // stored line has to carry.
    struct Case
    {
        OrderStatusEnum state;
        bool confirmationMode;
        const char *expected;
    };
    for (const Case &c : {Case{OrderStatusEnum::ordered, true, "C"}, Case{OrderStatusEnum::quote, false, "Q"}}) {
        SCOPED_TRACE(c.expected);
        // Each case gets its own order, so one stored line is the expected total and first() can
        // mean no other line.
        const SaleHeader document = newDocument(c.state);
        ASSERT_TRUE(openGrid(document.id));
        // A quote has no confirmation to offer, so the button is hidden there and the mode stays
        // off.
        EXPECT_EQ(grid->button("confirmationMode")->isVisible(), c.state != OrderStatusEnum::quote);
        if (c.confirmationMode)
            click(grid->button("confirmationMode"));
        EXPECT_EQ(grid->confirmationMode(), c.confirmationMode);
        // The click may have left the focus on the button. It is given back to the grid so that F2
        // is sent there.
        grid->setFocus();
        key(Qt::Key_F2);
        ASSERT_NE(waitEditor(), nullptr);
        takeProductByCode(QStringLiteral("FRUI01"));
        walkToAdd(QStringLiteral("5"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 1; }, 10s));
        EXPECT_EQ(serverLines(document.id).first().status, QString::fromLatin1(c.expected));
        // Storing the line opens the next add dialog with its picker. Both have to be closed
        // before the page can be left.
        closePicker();
        ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
        key(Qt::Key_Escape); // the empty dialog closes
        ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
        closePage();
    }
}

TEST_F(SaleSupplyInputWalk, MovingTwoLinesMakesANewOrderAndDeletingTwoAsksFirst)
{
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    // Four lines are made so that two can be moved and two are left for the deletion that follows.
    for (const qint64 product : {25, 26, 27, 28}) {
        NewSaleDetail body;
        body.headerId = document.id;
        body.productId = product;
        body.status = QStringLiteral("N");
        body.weight = 3;
        body.priceEntry = 2;
        ASSERT_TRUE(awaited(SaleService::createSaleDetail(body)).response);
    }
    ASSERT_TRUE(openGrid(document.id));
    click(grid->button("selectionMode"));
    ASSERT_TRUE(grid->selectionMode());
    EXPECT_FALSE(grid->button("add")->isEnabled());
    auto lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    ASSERT_EQ(lines.size(), 4);
    grid->list()->toggleSelection(0, true);
    grid->list()->toggleSelection(1, true);
    // The label counts the selected lines, so waiting for its text makes sure that both selections
    // have been taken in before the move starts.
    ASSERT_TRUE(waitUntil([&] { return grid->button("move")->text() == tx("Move 2 lines", "Déplacer les 2 lignes"); }));
    click(grid->button("move"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() && topDialog()->findChild<QAbstractButton *>("moveToNewOrder"); }));
    click(topDialog()->findChild<QAbstractButton *>("moveToNewOrder"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 2; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 10s)) << "the success message";
    topDialog()->closeWith(std::nullopt);
    SaleHeader moved;
    SaleFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto sales = awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>());
    // The page does not tell which order it made. It is recognised by its customer, its status and
    // an id above that of the source; if several match, the last one in the list is kept.
    for (const SaleHeader &header : sales.dataList)
        if (header.customerId == kBakery && header.id > document.id && header.status == u"O")
            moved = header;
    ASSERT_NE(moved.id, 0) << "a new order for the same customer";

    EXPECT_EQ(serverLines(moved.id).size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return !grid->selectionMode(); }));

    click(grid->button("selectionMode"));
    lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    // The server may hold two lines while the grid still shows the four from before the move. The
    // selection below goes by row, so it waits for the refreshed list.
    ASSERT_TRUE(waitUntil([&] {
        lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
        return lines.size() == 2;
    }));
    grid->list()->toggleSelection(0, true);
    grid->list()->toggleSelection(1, true);
    click(grid->button("delete"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    // The lines are counted while the question is still open. A deletion started by the button
    // itself would show here.
    EXPECT_EQ(serverLines(document.id).size(), 2u) << "nothing is deleted before the answer";
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).isEmpty(); }, 15s));
    closePage();
}

// The order starts with three lines: the first is confirmed and the two others are deleted, so the
// one line left at the end is the confirmed one.
TEST_F(SaleSupplyInputWalk, TheGridTellsItsConfirmationsAndDeletionsInItsOwnWords)
{
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    for (const qint64 product : {25, 26, 27}) {
        NewSaleDetail body;
        body.headerId = document.id;
        body.productId = product;
        body.status = QStringLiteral("N");
        // Weight, pieces and boxes are the same on purpose of the check below: whichever of them
        // the question shows, it has to read 12.0.
        body.weight = 12;
        body.unit = 12;
        body.box = 12;
        body.priceEntry = 2;
        ASSERT_TRUE(awaited(SaleService::createSaleDetail(body)).response);
    }
    ASSERT_TRUE(openGrid(document.id));

    // A confirmation ends in a success dialog, not a notification.
    click(grid->button("selectionMode"));
    grid->list()->toggleSelection(0, true);
    ASSERT_TRUE(waitUntil([&] { return grid->button("confirm")->isEnabled(); }));
    click(grid->button("confirm"));
    const QString confirmed
        = tx("Confirmations of 1 lines successful!", "Confirmations des 1 lignes réussies !");
    // The text is waited for, not just a dialog, because a progress dialog comes first and would
    // satisfy a weaker condition.
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains(confirmed); }, 15s))
        << "the success dialog after the progress one: " << dialogText().toStdString();
    EXPECT_TRUE(dialogText().contains(tx("Success", "Succès"))) << dialogText().toStdString();
    topDialog()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !topDialog(); }));
    EXPECT_EQ(serverLines(document.id).first().status, "C");

    // The deletion question writes each quantity with a decimal.
    ASSERT_TRUE(waitUntil([&] { return !grid->selectionMode(); }));
    click(grid->button("selectionMode"));
    grid->list()->toggleSelection(1, true);
    grid->list()->toggleSelection(2, true);
    click(grid->button("delete"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    auto *summary = topDialog()->findChild<QWidget *>("saleMultiLineDeleteSummary");
    ASSERT_NE(summary, nullptr);
    QStringList quantities;
    // The summary holds other labels too, and the quantities are told from them by their alignment
    // to the right. A change of layout there would empty this list.
    for (QLabel *label : summary->findChildren<QLabel *>())
        if (label->alignment() & Qt::AlignRight)
            quantities << label->text();
    EXPECT_EQ(quantities, (QStringList{"12.0", "12.0"}));
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 1; }, 15s));
    const QString deleted
        = tx("Suppressions of 2 lines successful!", "Suppressions des 2 lignes réussies !");
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains(deleted); }, 10s))
        << "the success dialog: " << dialogText().toStdString();
    topDialog()->closeWith(std::nullopt);
    closePage();
}

// Adding is closed on an invoiced order but looking is not: F2 opens nothing, while Enter on a
// line opens the editor with its fields locked.
TEST_F(SaleSupplyInputWalk, AnInvoicedOrderIsReadOnly)
{
    const SaleHeader invoiced = demoDocument(QString(), QStringLiteral("F"));
    ASSERT_TRUE(openGrid(invoiced.id));
    EXPECT_TRUE(grid->isInvoiced());
    for (const char *name : {"selectionMode", "confirmationMode", "add"})
        EXPECT_FALSE(grid->button(name)->isEnabled()) << name;
    key(Qt::Key_F2);
    // There is no event to wait for when nothing should happen, so the test lets 200 ms pass, time
    // enough for a dialog to show if F2 opened one.
    QTest::qWait(200);
    EXPECT_EQ(editor(), nullptr) << "F2 does nothing";
    grid->setFocus();
    // One Down highlights the first line, which Enter then opens.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isInvoiced());
    EXPECT_TRUE(view->footerButton("close")->isVisible());
    EXPECT_TRUE(view->footerButton("stock")->isVisible());
    // The buttons that would change the line are hidden in the editor, whereas those of the grid
    // are visible but disabled.
    for (const char *name : {"add", "cancel", "delete"})
        EXPECT_FALSE(view->footerButton(name)->isVisible()) << name;
    EXPECT_TRUE(view->field("label1")->isReadOnly());
    EXPECT_FALSE(view->statusCard()->tappable()) << "the follow-up cannot be opened";
    bothThemes(QStringLiteral("sale_supply_input_editor_read_only"));
    click(view->footerButton("close"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    closePage();
}

} // namespace
} // namespace zavo::testing
