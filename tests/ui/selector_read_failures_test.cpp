// Record-bound fields whose look-up cannot be read: the typed text and the
// record the field had stay, the field says it could not read, nothing is
// reported to the page, and Enter or leaving the field asks again.
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "selectors_fixture.h"

namespace zavo::test {
namespace {

struct Failure
{
    const char *name;
    QList<ScriptedAnswer> answers; // a read whose connection closed is sent twice
};

QList<Failure> failures()
{
    return {
        {"a server error", {ScriptedAnswer::json(500, errorEnvelope("SERVER_ERROR", "Down"))}},
        {"a connection closed", {ScriptedAnswer::dropped(), ScriptedAnswer::dropped()}},
        {"an answer that is not JSON",
         {ScriptedAnswer::raw(200, "text/html", "<html>Proxy error</html>")}},
        {"a right refused", {ScriptedAnswer::json(401, errorEnvelope("ACCESS_DENIED", "No right"))}},
    };
}

const char *const kUnreadMark = "Could not be read: Enter to try again";

Product product(qint64 id, const QString &code)
{
    Product record;
    record.id = id;
    record.code = code;
    record.label1 = "Product " + code;
    return record;
}

class SelectorReadFailureTest : public SelectorFixture
{
protected:
    void fail(const Failure &failure)
    {
        for (const ScriptedAnswer &answer : failure.answers)
            server.enqueue(answer);
    }
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        typeInto(edit, text);
    }
    // Until the answer to the look-up of `typed` shows: the field says it
    // could not read it, or it no longer holds it.
    static bool answered(EntitySelector *selector, const QString &typed)
    {
        return waitUntil([&] {
            return selector->field()->errorText() == kUnreadMark || selector->text() != typed;
        });
    }
    // The field as the clerk sees it after a failed look-up of `typed`.
    static void expectUnread(EntitySelector *selector, const QString &typed)
    {
        EXPECT_EQ(selector->text(), typed);
        EXPECT_EQ(selector->field()->errorText(), kUnreadMark);
    }
};

// A product line keeps its product when the new code cannot be read; the
// clerk stays in the field (no list, no move on) and Enter asks again.
TEST_F(SelectorReadFailureTest, AProductCodeThatCannotBeReadKeepsTheCodeAndTheProduct)
{
    for (const Failure &failure : failures()) {
        SCOPED_TRACE(failure.name);
        QList<std::optional<Product>> seen;
        int movedOn = 0;
        auto *selector = place(new ZavoProductSelector(
            {.showLabel = true}, [&](const std::optional<Product> &p) { seen.append(p); }));
        selector->setOnCodeResolved([&] { ++movedOn; });
        QLineEdit *edit = selector->field()->lineEdit();
        server.enqueueJson(200, envelopeOf(product(3, "APL01")));
        typeInto(edit, "APL01");
        press(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return movedOn == 1; }));

        fail(failure);
        retype(edit, "pea02");
        press(edit, Qt::Key_Return);
        ASSERT_TRUE(answered(selector, "PEA02"));
        expectUnread(selector, "PEA02");
        ASSERT_TRUE(selector->product());
        EXPECT_EQ(selector->product()->code, "APL01");
        EXPECT_EQ(seen.size(), 1) << "the page is told nothing";
        EXPECT_EQ(movedOn, 1);
        EXPECT_TRUE(opened.isEmpty()) << "no product list for a code never read";
        EXPECT_TRUE(edit->hasFocus());

        server.enqueueJson(200, envelopeOf(product(4, "PEA02")));
        press(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
        EXPECT_EQ(seen[1]->code, "PEA02");
        EXPECT_EQ(selector->field()->errorText(), "");
        EXPECT_EQ(movedOn, 2);
        delete selector;
    }
}

// Leaving the field, even without typing again, asks again.
TEST_F(SelectorReadFailureTest, ACustomerCodeThatCannotBeReadIsAskedAgainOnLeavingTheField)
{
    for (const Failure &failure : failures()) {
        SCOPED_TRACE(failure.name);
        QList<std::optional<Customer>> seen;
        auto *selector = place(new ZavoCustomerSelector(
            {}, [&](const std::optional<Customer> &c) { seen.append(c); }));
        QLineEdit *edit = selector->field()->lineEdit();
        const int asked = requestsTo("GET", "/Customer/GetByCode").size();
        fail(failure);
        typeInto(edit, "dupont");
        next->setFocus();
        ASSERT_TRUE(answered(selector, "DUPONT"));
        expectUnread(selector, "DUPONT");
        EXPECT_TRUE(seen.isEmpty());

        Customer customer;
        customer.id = 12;
        customer.code = "DUPONT";
        server.enqueueJson(200, envelopeOf(customer));
        edit->setFocus();
        QApplication::processEvents();
        next->setFocus();
        ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
        EXPECT_EQ(seen[0]->id, 12);
        EXPECT_EQ(selector->text(), "DUPONT");
        EXPECT_EQ(selector->field()->errorText(), "");
        EXPECT_GE(requestsTo("GET", "/Customer/GetByCode").size(), asked + 2);
        delete selector;
    }
}

// An unknown code is still no customer: the field empties and says none.
TEST_F(SelectorReadFailureTest, AnUnknownCustomerCodeStillEmptiesTheField)
{
    QList<std::optional<Customer>> seen;
    auto *selector = place(
        new ZavoCustomerSelector({}, [&](const std::optional<Customer> &c) { seen.append(c); }));
    server.enqueueJson(404, errorEnvelope("NOT_FOUND", "The record does not exist."));
    typeInto(selector->field()->lineEdit(), "zz9");
    next->setFocus();
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(selector->text(), "");
    EXPECT_EQ(selector->field()->errorText(), "");
}

// The record given at start that could not be read is read again by its id,
// not looked up as an empty code that would report no record.
TEST_F(SelectorReadFailureTest, AnInitialCustomerThatCannotBeReadIsReadAgainByItsId)
{
    server.enqueueJson(500, errorEnvelope("SERVER_ERROR", "Down"));
    QList<std::optional<Customer>> seen;
    auto *selector = place(
        new ZavoCustomerSelector({.initialCustomerId = 12},
                                 [&](const std::optional<Customer> &c) { seen.append(c); }));
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return selector->field()->errorText() == kUnreadMark; }));
    EXPECT_EQ(selector->text(), "");

    Customer customer;
    customer.id = 12;
    customer.code = "DUPONT";
    server.enqueueJson(200, envelopeOf(customer));
    selector->field()->lineEdit()->setFocus();
    press(selector->field()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0]->id, 12);
    EXPECT_EQ(selector->text(), "DUPONT");
    EXPECT_TRUE(requestsTo("GET", "/Customer/GetByCode").isEmpty());
    EXPECT_EQ(requestsTo("GET", "/Customer/GetById").size(), 2);
}

// A lot or a document number searched for keeps its text when the search
// fails, where no match or two matches empty the field.
TEST_F(SelectorReadFailureTest, ALotOrDocumentSearchThatFailsKeepsTheTypedText)
{
    for (const Failure &failure : failures()) {
        SCOPED_TRACE(failure.name);
        QList<std::optional<Lot>> lots;
        auto *lot = place(new ZavoLotSelector({.currentLotCode = QString("L-1")}));
        lot->setOnLotChanged([&](const std::optional<Lot> &l) { lots.append(l); });
        fail(failure);
        typeInto(lot->field()->lineEdit(), "l-2");
        next->setFocus();
        ASSERT_TRUE(answered(lot, "L-2"));
        expectUnread(lot, "L-2");
        EXPECT_TRUE(lots.isEmpty());
        EXPECT_EQ(lot->lastResolvedCode(), "L-1");
        delete lot;

        QList<std::optional<SaleHeader>> sales;
        auto *sale = place(new ZavoSaleSelector(
            {}, [&](const std::optional<SaleHeader> &s) { sales.append(s); }));
        fail(failure);
        typeInto(sale->field()->lineEdit(), "BL-0042");
        next->setFocus();
        ASSERT_TRUE(answered(sale, "BL-0042"));
        expectUnread(sale, "BL-0042");
        EXPECT_TRUE(sales.isEmpty());
        delete sale;
    }
}

} // namespace
} // namespace zavo::test
