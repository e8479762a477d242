// The record-bound fields: what a typed code asks of the server, which answer
// is kept, what the selection dialog is given and what its outcome does.
#include "components/selectors/warehouse_selection_view.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "core/shown_text.h"
#include "helpers/dialog_helper.h"
#include "selectors_fixture.h"

namespace zavo::test {
namespace {

Product productNamed(qint64 id,
                     const QString &code,
                     const QString &label1,
                     const QString &label2 = {})
{
    Product product;
    product.id = id;
    product.code = code;
    product.label1 = label1;
    product.label2 = label2;
    return product;
}

Supplier supplierNamed(qint64 id, const QString &code, const QString &company)
{
    Supplier supplier;
    supplier.id = id;
    supplier.code = code;
    supplier.companyName = company;
    return supplier;
}

// The document's number is carried by header, which is the text a sale field shows once the sale
// is taken.
SaleHeader saleNumbered(qint64 id, const QString &number)
{
    SaleHeader sale;
    sale.id = id;
    sale.header = number;
    return sale;
}

// The warehouse id is set both on the stock and on the nested warehouse, so the two agree
// whichever of them a selector reads.
Stock stockIn(qint64 warehouseId, const QString &code)
{
    Stock stock;
    stock.warehouseId = warehouseId;
    Warehouse warehouse;
    warehouse.id = warehouseId;
    warehouse.code = code;
    warehouse.name = "Warehouse " + code;
    stock.warehouse = warehouse;
    return stock;
}

// The id is fixed at 40 and the product at 3, so two lots made here count as the same lot even
// with different codes. A test that needs two distinct lots has to change the id itself.
Lot lotIn(const QString &code, QList<Stock> stocks)
{
    Lot lot;
    lot.id = 40;
    lot.lotCode = code;
    lot.productId = 3;
    lot.stocks = std::move(stocks);
    return lot;
}

class SelectorsTest : public SelectorFixture
{
protected:
    // Each report of the selector is appended to products, an empty optional included. The tests
    // can thus tell "nothing reported" (size 0) from "reported no product" (size 1 without a
    // value).
    ZavoProductSelector *productSelector(ProductSelectorOptions options = {.showLabel = true})
    {
        auto *selector = new ZavoProductSelector(options, [this](const std::optional<Product> &p) {
            products.append(p);
        });
        return place(selector);
    }
    QList<std::optional<Product>> products;
};

// ---- product ---------------------------------------------------------------

TEST_F(SelectorsTest, EnterOnAKnownProductCodeFillsCodeAndNameWithOneRequest)
{
    auto *selector = productSelector();
    int resolved = 0;
    // Moving the focus inside the handler makes the field lose it right after Enter, which is a
    // second occasion to submit the same code. The test holds that this does not lead to a second
    // request.
    selector->setOnCodeResolved([&] {
        ++resolved;
        next->setFocus(); // as pages do: on to the next input
    });
    server.enqueueJson(200, envelopeOf(productNamed(3, "APL01", "Apples", "Golden")));

    typeInto(selector->field()->lineEdit(), "apl01");
    press(selector->field()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return resolved == 1; }));
    // The wait for resolved ends as soon as the handler has run; this pause gives a second request
    // the time to reach the server before the requests are counted.
    settle();

    ASSERT_EQ(requestsTo("GET", "/Product/GetByCode").size(), 1) << "Enter, then the focus move";
    // The code was typed as "apl01" and is sent as "APL01": the field turns it to upper case
    // before the look-up, not after the answer.
    EXPECT_EQ(requestsTo("GET", "/Product/GetByCode")[0].queryValue("code"), "APL01");
    EXPECT_EQ(selector->text(), "APL01");
    // The tool tip holds both labels in full, one per line. For the label's own text only the
    // first letters are checked, so the test does not depend on the room the name has.
    EXPECT_EQ(selector->nameLabel()->toolTip(), "Apples\nGolden");
    EXPECT_TRUE(selector->nameLabel()->text().startsWith("App"));
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0]->id, 3);
    EXPECT_TRUE(next->hasFocus());
}

// A product whose labels another server sent a megabyte long is named by
// their first characters, the name and its tool tip cut as a long text is.
TEST_F(SelectorsTest, AProductOfMegabyteLabelsIsNamedByTheirFirstCharacters)
{
    auto *selector = productSelector();
    // Seven characters repeated 150,000 times make 1,050,000, used for both labels.
    const QString label = QStringLiteral("Pommes ").repeated(150'000);
    server.enqueueJson(200, envelopeOf(productNamed(3, "APL01", label, label)));
    typeInto(selector->field()->lineEdit(), "apl01");
    press(selector->field()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return products.size() == 1; }));
    settle();
    const QLabel *name = selector->nameLabel();
    // A cut text has one character more than kLongestShownText. The tool tip must have exactly
    // that size although two long labels go into it, so the limit holds for the joined name and
    // not for each label.
    EXPECT_EQ(name->toolTip().size(), kLongestShownText + 1);
    EXPECT_TRUE(name->toolTip().startsWith("Pommes Pommes"))
        << name->toolTip().left(40).toStdString();
    EXPECT_TRUE(name->text().startsWith("Pom")) << name->text().left(40).toStdString();
    EXPECT_LE(name->text().size(), kLongestShownText + 1);
}

TEST_F(SelectorsTest, EnterOnTheShownCodeAsksNothingAndStillMovesOn)
{
    // The initial code counts as already resolved, so neither Enter nor leaving the field looks it
    // up. Enter still has to run the resolved handler, or a clerk would be stuck on a field that
    // is already right; the later focus move must not run it again.
    auto *selector = productSelector(
        {.initialCode = "APL01", .initialLabel = "Apples", .showLabel = true});
    int resolved = 0;
    selector->setOnCodeResolved([&] { ++resolved; });
    selector->field()->lineEdit()->setFocus();
    press(selector->field()->lineEdit(), Qt::Key_Return);
    next->setFocus();
    settle();

    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(products.isEmpty());
    EXPECT_EQ(selector->nameLabel()->toolTip(), "Apples");
}

// Escape in the field runs the page's handler, the latest one set, once.
TEST_F(SelectorsTest, EscapeInTheProductFieldRunsTheLatestHandlerOnce)
{
    auto *selector = productSelector();
    int first = 0;
    int second = 0;
    selector->setOnEscape([&] { ++first; });
    selector->field()->lineEdit()->setFocus();
    press(selector->field()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(first, 1);
    // Setting a handler replaces the earlier one instead of adding to it, which is why first stays
    // at 1 after the second Escape.
    selector->setOnEscape([&] { ++second; });
    press(selector->field()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SelectorsTest, AnUnknownProductCodeEmptiesTheFieldThenSearchesTheListForIt)
{
    auto *selector = productSelector();
    // An unknown code comes as a 404 with an error body. Unlike a failed read, this is an answer:
    // it empties the field and reports no product.
    server.enqueueJson(404, errorEnvelope("PRODUCT_NOT_FOUND", "Unknown product"));

    typeInto(selector->field()->lineEdit(), "ZZ9");
    press(selector->field()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));

    EXPECT_EQ(selector->text(), "");
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].has_value());
    EXPECT_EQ(spy.notifications.size(), 1) << "the answer's error as a red toast";
    EXPECT_EQ(opened[0].kind, PickerKind::product);
    // The field is already empty when the list opens, so the code has to be kept aside before the
    // clearing to be handed on as the search text.
    EXPECT_EQ(opened[0].request.initialSearch, "ZZ9");
    EXPECT_FALSE(opened[0].request.multipleSelection);
}

TEST_F(SelectorsTest, AnAnswerForAnOlderTextIsDropped)
{
    auto *selector = productSelector();
    // The first answer is held back for two seconds so that it arrives after the second one, which
    // is sent at once.
    server.enqueueJson(200,
                       envelopeOf(productNamed(1, "A1", "Old")),
                       std::chrono::milliseconds(2000));
    server.enqueueJson(200, envelopeOf(productNamed(2, "A12", "New")));
    QLineEdit *edit = selector->field()->lineEdit();

    typeInto(edit, "A1");
    next->setFocus(); // submits "A1": its answer comes long after "A12"
    // The second text may be typed only once the first request has reached the server: the
    // scripted answers go out in the order they were queued, and the slow one has to belong to
    // "A1".
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    typeInto(edit, "2");
    next->setFocus(); // submits "A12"
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 2; }, std::chrono::seconds(15)));
    // answersSent() counts what the server has sent, not what the field has read. The pause lets
    // the late "A1" answer arrive, so a selector that wrongly applied it would be caught below.
    settle();

    EXPECT_EQ(selector->text(), "A12");
    ASSERT_EQ(products.size(), 1) << "the answer for \"A1\" came after the text changed";
    EXPECT_EQ(products[0]->code, "A12");
}

TEST_F(SelectorsTest, ClosingTheProductListWithoutAChoiceEmptiesTheField)
{
    auto *selector = productSelector();
    selector->setText("APL");
    selector->field()->lineEdit()->setFocus();
    // F4 opens the list with the partial code as its search and moves the focus to the dialog.
    // That loss of focus must not look "APL" up.
    press(selector->field()->lineEdit(), Qt::Key_F4);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].request.initialSearch, "APL");
    EXPECT_TRUE(server.requests().isEmpty()) << "opening the list resolves nothing";

    // The test plays the list here and closes it without a choice. For a product this empties the
    // field and reports none; a sale field keeps its partial number in the same case.
    opened[0].callbacks.onCancel();
    ASSERT_TRUE(waitUntil([&] { return !dialogOpen(); }));
    QApplication::processEvents();
    EXPECT_EQ(selector->text(), "");
    ASSERT_EQ(products.size(), 1);
    EXPECT_FALSE(products[0].has_value());
}

TEST_F(SelectorsTest, APickedProductFillsTheFieldAndGetsTheFocusBack)
{
    auto *selector = productSelector();
    selector->field()->lineEdit()->setFocus();
    QTest::mouseDClick(selector->field()->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    if (opened.isEmpty()) // the double click needs two presses close together
        selector->openSelection();
    ASSERT_EQ(opened.size(), 1);
    // A pick hands over the whole record, so no look-up follows. The picked code also becomes the
    // resolved one, which is why leaving the field further down sends no request.
    opened[0].callbacks.onPick(productNamed(5, "PEA02", "Pears"));
    ASSERT_TRUE(waitUntil([&] { return !dialogOpen(); }));
    QApplication::processEvents();

    EXPECT_EQ(selector->text(), "PEA02");
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0]->id, 5);
    EXPECT_TRUE(selector->field()->lineEdit()->hasFocus());
    next->setFocus();
    settle();
    EXPECT_TRUE(server.requests().isEmpty()) << "leaving with the picked code asks nothing";
}

TEST_F(SelectorsTest, MultipleSelectionHandsTheTickedProductsAndLeavesTheField)
{
    auto *selector = productSelector({.multipleSelection = true});
    QList<Product> chosen;
    // Set apart from chosen so that the wait ends when the handler has run, whatever list it was
    // given.
    bool called = false;
    selector->setOnMultipleSelect([&](const QList<Product> &list) {
        chosen = list;
        called = true;
    });
    selector->setText("AP");
    selector->openSelection();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].request.multipleSelection);
    opened[0].callbacks.onConfirm(
        {productNamed(1, "A", "a"), productNamed(2, "B", "b"), productNamed(3, "C", "c")});
    ASSERT_TRUE(waitUntil([&] { return called; }));

    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[2].code, "C");
    // Ticked products go to the multiple handler alone: the typed "AP" stays in the field and the
    // single-product callback is not run.
    EXPECT_EQ(selector->text(), "AP");
    EXPECT_TRUE(products.isEmpty());
}

TEST_F(SelectorsTest, CodeFieldsTakeUpperCaseCodeCharactersOnly)
{
    auto *selector = productSelector();
    QLineEdit *edit = selector->field()->lineEdit();
    // What the field refuses is left out and the rest is kept: "a b" loses its space and becomes
    // "AB", "é1" becomes "1". Sixteen digits stop at fifteen, the last one being refused.
    struct Case
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"ab-c_d/1", "AB-C_D/1"},
                 {"a b", "AB"},
                 {"é1", "1"},
                 {"1234567890123456", "123456789012345"}};
    for (const Case &c : cases) {
        edit->clear();
        // The table is in UTF-8, where the accented letter takes two bytes; fromUtf8 makes it one
        // character, which typeInto() then sends as a key event with text.
        typeInto(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
    }
}

// ---- supplier and customer -------------------------------------------------

TEST_F(SelectorsTest, EnterThenTheFocusMoveAsksForASupplierOnce)
{
    QList<std::optional<Supplier>> seen;
    auto *selector = place(
        new ZavoSupplierSelector({.showLabel = true},
                                 [&](const std::optional<Supplier> &s) { seen.append(s); }));
    server.enqueueJson(200, envelopeOf(supplierNamed(8, "FRU", "Fruits SA")));

    typeInto(selector->field()->lineEdit(), "fru");
    // Enter and the loss of focus each submit the field. The second submit comes while the first
    // look-up may still be under way, and it must neither ask again nor report the supplier twice.
    press(selector->field()->lineEdit(), Qt::Key_Return); // submits, then moves to the next field
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    settle();

    EXPECT_EQ(requestsTo("GET", "/Supplier/GetByCode").size(), 1);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(selector->text(), "FRU");
    EXPECT_EQ(selector->nameLabel()->toolTip(), "Fruits SA");
}

TEST_F(SelectorsTest, ADisabledSupplierFieldOpensNothingAndAsksNothing)
{
    // No callback is given, as this field has nothing to report.
    auto *selector = place(new ZavoSupplierSelector({.enabled = false}, {}));
    selector->openSelection();
    // Both ways to the list are tried on the disabled field, the direct call and the key, and
    // neither may open it.
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_F4);
    settle();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(selector->searchAction()->isVisible());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SelectorsTest, ClosingTheCustomerListWithoutAChoiceEmptiesTheField)
{
    QList<std::optional<Customer>> seen;
    auto *selector = place(
        new ZavoCustomerSelector({}, [&](const std::optional<Customer> &c) { seen.append(c); }));
    typeInto(selector->field()->lineEdit(), "dup");
    // The list takes the focus, so the field is left with "DUP" still unresolved. Submitting it at
    // that moment could empty the field or report a customer behind the open dialog.
    press(selector->field()->lineEdit(), Qt::Key_F4);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, PickerKind::customer);
    EXPECT_EQ(opened[0].request.initialSearch, "DUP");
    settle();
    EXPECT_TRUE(server.requests().isEmpty()) << "the dialog's focus does not submit the text";

    opened[0].callbacks.onCancel();
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(selector->text(), "");
    EXPECT_FALSE(seen[0].has_value());
}

TEST_F(SelectorsTest, AnInitialCustomerIsFetchedAndApplied)
{
    Customer customer;
    customer.id = 12;
    customer.code = "DUPONT";
    // Queued before the selector exists, because the initial record is fetched without a key press
    // or a focus change. The id is all the field is given; the code it shows comes from the
    // answer.
    server.enqueueJson(200, envelopeOf(customer));
    QList<std::optional<Customer>> seen;
    auto *selector = place(
        new ZavoCustomerSelector({.initialCustomerId = 12},
                                 [&](const std::optional<Customer> &c) { seen.append(c); }));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(requestsTo("GET", "/Customer/GetById")[0].queryValue("id"), "12");
    EXPECT_EQ(selector->text(), "DUPONT");
}

// ---- documents -------------------------------------------------------------

class DocumentSelectorTest : public SelectorsTest
{
protected:
    // The two statuses and the partner limit both roads to a sale: they go into the body of the
    // search sent for a typed number, and into the chips of the list when it is opened.
    ZavoSaleSelector *saleSelector()
    {
        return place(
            new ZavoSaleSelector({.statuses = {"C", "L"}, .partnerCode = QString("DUPONT")},
                                 [this](const std::optional<SaleHeader> &s) { sales.append(s); }));
    }
    QList<std::optional<SaleHeader>> sales;
};

TEST_F(DocumentSelectorTest, ADocumentIsTakenOnlyWhenExactlyOneMatches)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        int status;
        // The number the field must show afterwards. Without a value the field has to be empty and
        // the report has to carry no sale, so one member drives both checks.
        std::optional<QString> shown;
    } cases[] = {
        {"one match, as the server writes it",
         pageOf<SaleHeader>({saleNumbered(1, "BL-0042")}),
         200,
         "BL-0042"},
        {"two matches",
         pageOf<SaleHeader>({saleNumbered(1, "BL-0042"), saleNumbered(2, "BL-0420")}),
         200,
         std::nullopt},
        {"none", pageOf<SaleHeader>({}), 200, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so the wait for one report below cannot be met by the row before.
        sales.clear();
        auto *selector = saleSelector();
        server.enqueueJson(c.status, c.answer);
        typeInto(selector->field()->lineEdit(), "bl-0042");
        next->setFocus();
        ASSERT_TRUE(waitUntil([&] { return sales.size() == 1; }));
        EXPECT_EQ(selector->text(), c.shown.value_or(QString()));
        EXPECT_EQ(sales[0].has_value(), c.shown.has_value());
        // The next row types the same number again. A selector kept from the first row would hold
        // BL-0042 as its current number and ask nothing.
        delete selector;
    }
    // The three rows send the same body, so the first is enough. The number goes out as typed,
    // "bl-0042", unlike a product code; the upper case shown in the field comes from the record
    // found.
    const nlohmann::json sent = body(requestsTo("POST", "/Sale/Search").first());
    EXPECT_EQ(sent["_Page"], 1);
    EXPECT_EQ(sent["_Take"], 5);
    EXPECT_EQ(sent["search"], "bl-0042");
    EXPECT_EQ(sent["status"], nlohmann::json::array({"C", "L"}));
    EXPECT_EQ(sent["customer_code"], "DUPONT");
}

TEST_F(DocumentSelectorTest, TheCurrentNumberInOtherCaseAsksNothing)
{
    auto *selector = saleSelector();
    server.enqueueJson(200, pageOf<SaleHeader>({saleNumbered(1, "BL-0042")}));
    typeInto(selector->field()->lineEdit(), "BL-0042");
    next->setFocus();
    ASSERT_TRUE(waitUntil([&] { return sales.size() == 1; }));

    // Selects the old number so that the lower-case one replaces it. The comparison with the
    // current number ignores case, so "bl-0042" is not a new number: no request and no second
    // report.
    selector->field()->lineEdit()->selectAll();
    typeInto(selector->field()->lineEdit(), "bl-0042");
    next->setFocus();
    settle();
    EXPECT_EQ(requestsTo("POST", "/Sale/Search").size(), 1);
    EXPECT_EQ(sales.size(), 1);
}

TEST_F(DocumentSelectorTest, AnEmptyFieldReportsNoneWithoutARequest)
{
    auto *selector = saleSelector();
    // Passing through tells nothing (nor typing and rubbing out); Enter, none.
    selector->field()->lineEdit()->setFocus();
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_B);
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Backspace);
    next->setFocus();
    settle(50);
    EXPECT_TRUE(sales.isEmpty());
    selector->field()->lineEdit()->setFocus();
    // Enter on an empty field is a plain statement that there is no document, so it reports none
    // straight away. Merely leaving the empty field, as above, reports nothing.
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Return);
    settle(50);
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(sales.size(), 1);
    EXPECT_FALSE(sales[0].has_value());
}

TEST_F(DocumentSelectorTest, OpeningTheListKeepsAPartialNumberAndItsChips)
{
    auto *selector = saleSelector();
    typeInto(selector->field()->lineEdit(), "BL-00");
    press(selector->field()->lineEdit(), Qt::Key_F4);
    ASSERT_EQ(opened.size(), 1);
    settle();
    EXPECT_TRUE(requestsTo("POST", "/Sale/Search").isEmpty())
        << "the partial number is not resolved (and emptied) behind the dialog";
    EXPECT_EQ(selector->text(), "BL-00");
    // Each status gets a chip of its own, in the order of the options, and the partner comes last.
    // The list thus starts with the same limits as the typed search.
    const QList<SearchFilter> expected = {{"status", "Status", "C", true},
                                          {"status", "Status", "L", true},
                                          {"customer_code", "Client", "DUPONT", true}};
    EXPECT_EQ(opened[0].request.initialFilters, expected);
    EXPECT_EQ(opened[0].request.initialSearch, "BL-00");

    opened[0].callbacks.onCancel();
    ASSERT_TRUE(waitUntil([&] { return !dialogOpen(); }));
    QApplication::processEvents();
    EXPECT_EQ(selector->text(), "BL-00") << "closing without a choice leaves the field";
    EXPECT_TRUE(sales.isEmpty());

    // The cancelled opening stays recorded, so the second one is opened[1]. Its pick is the first
    // thing the page hears of, since the cancel reported nothing.
    selector->openSelection();
    ASSERT_EQ(opened.size(), 2);
    opened[1].callbacks.onPick(saleNumbered(9, "BL-0099"));
    ASSERT_TRUE(waitUntil([&] { return sales.size() == 1; }));
    EXPECT_EQ(selector->text(), "BL-0099");
    EXPECT_TRUE(selector->field()->lineEdit()->hasFocus());
}

TEST_F(DocumentSelectorTest, InvoiceListsAreRestrictedToThePartner)
{
    auto *selector = place(new ZavoArrivalInvoiceSelector({.partnerCode = QString("FRU")}, {}));
    selector->openSelection();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, PickerKind::arrivalInvoice);
    // An invoice list is given the partner as a member of the request and gets no chips. The
    // arrival list below gets it as a supplier_code chip instead, after the status chip.
    EXPECT_EQ(opened[0].request.partnerCode, std::optional<QString>("FRU"));
    EXPECT_TRUE(opened[0].request.initialFilters.isEmpty());

    auto *arrivals = place(
        new ZavoArrivalSelector({.statuses = {"C"}, .partnerCode = QString("FRU")}, {}));
    arrivals->openSelection();
    ASSERT_EQ(opened.size(), 2);
    const QList<SearchFilter> expected = {{"status", "Status", "C", true},
                                          {"supplier_code", "Fournisseur", "FRU", false}};
    EXPECT_EQ(opened[1].request.initialFilters, expected);
}

// ---- lots ------------------------------------------------------------------

class LotSelectorTest : public SelectorsTest
{
protected:
    ZavoLotSelector *lotSelector(LotSelectorOptions options)
    {
        auto *selector = place(new ZavoLotSelector(options));
        // A lot can be reported by two roads, the lot alone or the lot with its warehouse. Each
        // has its own list here, so a test can check that one was taken and the other was not.
        selector->setOnLotChanged([this](const std::optional<Lot> &lot) { lots.append(lot); });
        selector->setOnLotAndWarehouseSelected(
            [this](const Lot &lot, qint64 warehouse, bool replace) {
                settled.append({lot.lotCode, warehouse, replace});
            });
        return selector;
    }
    // Leaving the field is what submits it, so no Enter is sent. A test that types over an earlier
    // code selects it first.
    void submit(ZavoLotSelector *selector, const QString &code)
    {
        typeInto(selector->field()->lineEdit(), code);
        next->setFocus();
    }
    QList<ZavoToast *> toasts() const
    {
        // existing() can give null when the window has no host; that counts as no toasts.
        ToastHost *host = ToastHost::existing(window.get());
        return host ? host->toasts() : QList<ZavoToast *>();
    }
    struct Settled
    {
        QString code;
        qint64 warehouse;
        bool replace;
    };
    QList<std::optional<Lot>> lots;
    QList<Settled> settled;
};

TEST_F(LotSelectorTest, ALotStockedElsewhereIsRefusedWithAToastInTheUsersLanguage)
{
    // The field is bound to warehouse 2 while the only stock of the lot found is in warehouse 1.
    // One lot matches, yet it is refused: the field empties, no lot is reported and a toast tells
    // why.
    auto *selector = lotSelector({.productId = 3, .warehouseId = 2});
    server.enqueueJson(200, pageOf<Lot>({lotIn("L-7", {stockIn(1, "MAIN")})}));
    submit(selector, "l-7");
    ASSERT_TRUE(waitUntil([&] { return lots.size() == 1; }));

    EXPECT_FALSE(lots[0].has_value());
    EXPECT_EQ(selector->text(), "");
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0]->title(), "This lot is not in the selected warehouse.");
    const nlohmann::json sent = body(requestsTo("POST", "/Stock/Lot/Search").first());
    EXPECT_EQ(sent["_Take"], 5);
    EXPECT_EQ(sent["search"], "L-7");
    EXPECT_EQ(sent["product_id"], 3);
}

TEST_F(LotSelectorTest, TheCurrentCodeAsksNothingAndTwoMatchesEmptyTheField)
{
    auto *selector = lotSelector({.currentLotCode = QString("L-1")});
    // The code equals the one the selector was given at the start, so it counts as resolved and
    // leaving the field neither asks nor reports.
    submit(selector, "L-1");
    settle();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(lots.isEmpty());

    // Both rows have the same code and id and no stock. On this selector, which sets no warehouse
    // option, two rows are two matches, and the lot is not taken.
    server.enqueueJson(200, pageOf<Lot>({lotIn("L-12", {}), lotIn("L-12", {})}));
    selector->field()->lineEdit()->setFocus();
    typeInto(selector->field()->lineEdit(), "2");
    next->setFocus();
    ASSERT_TRUE(waitUntil([&] { return lots.size() == 1; }));
    EXPECT_FALSE(lots[0].has_value());
    EXPECT_EQ(selector->text(), "");
}

TEST_F(LotSelectorTest, TheWarehouseIsSettledFromTheLotsStocks)
{
    auto *selector = lotSelector({.withWarehouse = true});
    // A single stock leaves nothing to choose, so warehouse 4 is settled at once, without a dialog
    // and with replace false.
    server.enqueueJson(200, pageOf<Lot>({lotIn("L-1", {stockIn(4, "COLD")})}));
    submit(selector, "L-1");
    ASSERT_TRUE(waitUntil([&] { return settled.size() == 1; }));
    EXPECT_EQ(settled[0].warehouse, 4) << "one stock: no question";
    EXPECT_FALSE(settled[0].replace);
    EXPECT_TRUE(lots.isEmpty()) << "the lot-with-warehouse road does not report a lot alone";

    // With three stocks the warehouse has to be asked for, so the same road now stops at a dialog
    // before it reports.
    server.enqueueJson(200,
                       pageOf<Lot>(
                           {lotIn("L-3", {stockIn(1, "A"), stockIn(2, "B"), stockIn(3, "C")})}));
    selector->field()->lineEdit()->selectAll();
    submit(selector, "L-3");
    ASSERT_TRUE(waitUntil([&] { return dialogOpen(); }));
    auto *chooser = ModalLayer::topLayer(window.get())->findChild<WarehouseSelectionView *>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->warehouses().size(), 3);
    // Without a warehouse the lot cannot be settled: a toast asks for one, and settled still holds
    // just the earlier L-1.
    DialogHelper::close(chooser); // closed without a choice
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts()[0]->title(), "Please select a warehouse for this lot.");
    EXPECT_EQ(settled.size(), 1);
}

// Searched by warehouse, a lot comes once per warehouse that holds it: still one lot.
TEST_F(LotSelectorTest, TheRowsOfOneLotPerWarehouseAskWhichWarehouseTwoLotsEmptyTheField)
{
    auto *selector = lotSelector({.withWarehouse = true, .distinctWarehouse = true});
    // Two rows with id 40, one for warehouse 1 and one for warehouse 2. They are joined into one
    // lot held in two warehouses, so the field keeps L-5 and the chooser lists both, in the order
    // of the rows.
    server.enqueueJson(200, pageOf<Lot>({lotIn("L-5", {stockIn(1, "A")}), lotIn("L-5", {stockIn(2, "B")})}));
    submit(selector, "L-5");
    ASSERT_TRUE(waitUntil([&] { return dialogOpen(); }));
    EXPECT_EQ(selector->text(), "L-5");
    auto *chooser = ModalLayer::topLayer(window.get())->findChild<WarehouseSelectionView *>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->warehouses().size(), 2);
    EXPECT_EQ(chooser->warehouses()[1].id, 2);
    // The key goes to whatever has the focus, so this also checks that the chooser took it. Return
    // accepts the first entry, warehouse 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the first warehouse
    ASSERT_TRUE(waitUntil([&] { return settled.size() == 1; }));
    EXPECT_EQ(settled[0].code, "L-5");
    EXPECT_EQ(settled[0].warehouse, 1);

    Lot other = lotIn("L-50", {stockIn(2, "B")});
    // A different id is what makes this a second lot; left at 40, the two rows could pass for one
    // lot in two warehouses.
    other.id = 41;
    server.enqueueJson(200, pageOf<Lot>({lotIn("L-5", {stockIn(1, "A")}), other}));
    selector->field()->lineEdit()->setFocus();
    typeInto(selector->field()->lineEdit(), "0");
    next->setFocus();
    // The refusal comes through the plain lot handler even on a selector that settles warehouses:
    // there is no lot and so no warehouse to report.
    ASSERT_TRUE(waitUntil([&] { return lots.size() == 1; }));
    EXPECT_FALSE(lots[0].has_value()) << "two lots match: none is taken";
    EXPECT_EQ(selector->text(), "");
}

TEST_F(LotSelectorTest, ClosingThePlainLotListEmptiesTheFieldAndTheControllerFollowsTheField)
{
    // Declared before the selector and left on the stack, so it outlives the field that is deleted
    // below.
    ZavoLotSelectorController controller;
    auto *selector = lotSelector({.productId = 3, .selectorController = &controller});
    selector->setText("L-9");
    // The list is open when the call returns, while the future finishes only after the list is
    // closed. The page can thus wait for the outcome of the choice.
    QFuture<void> done = controller.openSelection();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].request.distinctWarehouse);
    EXPECT_EQ(opened[0].request.productId, std::optional<qint64>(3));
    EXPECT_EQ(opened[0].request.initialSearch, "L-9");
    opened[0].callbacks.onCancel();
    ASSERT_TRUE(waitFor(done));
    // The future must not finish before the cancel has taken effect: by now the report has been
    // made and the field is empty.
    ASSERT_EQ(lots.size(), 1);
    EXPECT_FALSE(lots[0].has_value());
    EXPECT_EQ(selector->text(), "");

    // Deleting the field has to detach it from the controller, or the next call would reach a
    // widget that is gone. That call returns a finished future instead, so a caller waiting on it
    // is not left hanging, and no second list opens.
    delete selector;
    EXPECT_FALSE(controller.isAttached());
    EXPECT_TRUE(controller.openSelection().isFinished())
        << "a controller whose field is gone does nothing";
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
} // namespace zavo::test
