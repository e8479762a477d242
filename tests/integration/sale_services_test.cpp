// The sale and back-order services against the local server: an order from
// creation to invoice and credit note, and a partly delivered order whose
// back-order becomes a new order. Totals are checked against a hand
// computation. The products and lots lines carry are those their sheets read.
#include "components/audit/audit_value_names.h"
#include "integration_fixture.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"
#include "services/arrival/arrival_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_remainder_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"

#include <map>
#include <set>

namespace zavo::testing {
namespace {

// The id and the code "C0013" name the same customer. The tests create sales with the id and
// search with the code, so changing one means changing the other wherever it is spelled out.
constexpr qint64 kCanteen = 13; // "C0013", French VAT, 30-day payment, notes grouped on invoices

// Helpers that turn the services' asynchronous answers into plain values, so a test reads as the
// steps of a sale: create the order, add its lines, confirm it, then read it again from the
// server.
class SaleServicesTest : public SignedInServerTest
{
protected:
    // Unwraps an answer. A refused call records a non-fatal failure with the server's message and
    // yields a default T, so the test goes on with zeros, empty lists or false. This is why the
    // tests assert a list's size before indexing it. ASSERT_TRUE could not be used here, since it
    // needs a function returning void.
    template<class T>
    static T must(const ZavoResponseDTO<T> &answer)
    {
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }

    // The date becomes the desired delivery date. The header returned is the server's state at
    // creation: lines added and confirmations made later do not show in it, so the tests call
    // getSale again before checking totals or status.
    static SaleHeader newOrder(qint64 customerId, const ZavoDateTime &date)
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        body.desiredDeliveryDate = date;
        return must(awaited(SaleService::createSale(body)));
    }

    // Box, unit and weight are totals for the line, not per box: two boxes of salmon are passed
    // with 11 kg in all. The price applies to the quantity the product is sold by, 11 kg x 14.90
    // for salmon but 20 pieces x 2.90 for steaks. The discount is a percentage, so 10 brings 2.90
    // down to 2.61.
    static SaleDetail addLine(qint64 headerId,
                              qint64 productId,
                              double box,
                              double unit,
                              double weight,
                              double price,
                              double discount = 0)
    {
        NewSaleDetail body;
        body.headerId = headerId;
        body.productId = productId;
        body.status = "N";
        body.box = box;
        body.unit = unit;
        body.weight = weight;
        body.priceEntry = price;
        body.discount = discount;
        return must(awaited(SaleService::createSaleDetail(body)));
    }

    // Salmon by weight with a crate deposit, steaks by the piece at 10 % off,
    // olive oil at the normal VAT rate.
    static QList<SaleDetail> threeLines(qint64 headerId)
    {
        // A braced list is evaluated from left to right, so the lines are created and returned in
        // this order. The tests rely on it: lines[0] is the salmon that is partly delivered and
        // lines[1] the steaks that are credited.
        return {addLine(headerId, 1, 2, 2, 11, 14.90),
                addLine(headerId, 2, 1, 20, 3, 2.90, 10),
                addLine(headerId, 33, 1, 4, 18.4, 8.50)};
    }

    // Gives the server's yes or no, and false as well when the call itself is refused, after must
    // has recorded why. The new status is seen only by reading the sale again.
    static bool confirm(qint64 headerId)
    {
        return must(awaited(SaleService::confirmSale(headerId)));
    }
};

// A missing amount turns into -1e9 and fails the comparison, so expecting 0.0 still requires the
// amount to be there. The tolerance is a tenth of a cent, so a rounding that is one cent off
// fails. The first argument must be an optional; a plain double has to be wrapped in one.
#define EXPECT_MONEY(value, expected) EXPECT_NEAR((value).value_or(-1e9), (expected), 0.001)

// Hand computation:
//   salmon 11 kg x 14.90 = 163.90 (5.5 %), crates 2 x 1.50 = 3.00 deposit (20 %)
//   steaks 20 x 2.61 (2.90 less 10 %) = 52.20 (5.5 %); oil 4 x 8.50 = 34.00 (20 %)
//   lines 250.10; VAT 11.89 on 216.10 and 7.40 on 37.00 = 19.29
//   excluding VAT 253.10; total 272.39
//   credit note on the steaks: 52.20 + 2.87 = 55.07
TEST_F(SaleServicesTest, OrderToInvoiceAndCreditNoteMatchesTheHandComputation)
{
    const SaleHeader created = newOrder(kCanteen, ZavoDateTime::local(2026, 12, 16));
    EXPECT_EQ(created.status, "O");
    EXPECT_EQ(created.customerCode, QString("C0013"));
    const QList<SaleDetail> lines = threeLines(created.id);
    for (const SaleDetail &line : lines) {
        EXPECT_EQ(line.status, "N");
        ASSERT_TRUE(line.orderDetail);
        EXPECT_EQ(line.clone(), line) << "a freshly loaded line equals its copy";
    }

    EXPECT_TRUE(confirm(created.id));
    // Read again because `created` dates from before the lines and the confirmation, and so holds
    // neither the totals nor the status "C".
    const SaleHeader confirmed = must(awaited(SaleService::getSale(created.id)));
    EXPECT_EQ(confirmed.status, "C");
    EXPECT_EQ(confirmed.clone(), confirmed);
    EXPECT_MONEY(confirmed.totalAmountLines, 250.10);
    EXPECT_MONEY(confirmed.totalAmountDeposit, 3.00);
    EXPECT_MONEY(confirmed.totalAmountVat, 19.29);
    EXPECT_MONEY(confirmed.totalAmount, 272.39);

    const SaleSynthesis synthesis = must(awaited(SaleService::getSaleSynthesis(created.id)));
    EXPECT_EQ(synthesis.productNumber, 3);
    EXPECT_EQ(synthesis.lineNumber, 3);
    // The quantities add up over the three lines: boxes 2 + 1 + 1 = 4, units 2 + 20 + 4 = 26,
    // weight 11 + 3 + 18.4 = 32.4.
    EXPECT_DOUBLE_EQ(synthesis.totalBox, 4);
    EXPECT_DOUBLE_EQ(synthesis.totalUnit, 26);
    EXPECT_NEAR(synthesis.totalWeight, 32.4, 1e-9);
    EXPECT_NEAR(synthesis.totalGrossAmount, 250.10, 0.001);
    EXPECT_NEAR(synthesis.totalNetAmount, 250.10, 0.001);
    EXPECT_NEAR(synthesis.totalDepositAmount, 3.00, 0.001);
    EXPECT_NEAR(synthesis.totalAmountExcludingTax, 253.10, 0.001);
    EXPECT_NEAR(synthesis.totalVatAmount, 19.29, 0.001);
    EXPECT_NEAR(synthesis.totalAmount, 272.39, 0.001);
    // Two rows for three products and a deposit: salmon and steaks share the 5.5 % rate, while the
    // crate deposit joins the oil at 20 %. The sum below would miss a wrong split between the rows
    // but not a wrong total.
    ASSERT_EQ(synthesis.vatDetails.size(), 2);
    double vat = 0;
    for (const SaleVatInfo &row : synthesis.vatDetails)
        vat += row.vatAmount;
    EXPECT_NEAR(vat, 19.29, 0.001);

    SaleInvoiceParameters parameters = SaleInvoiceParameters::create();
    parameters.deliveryNotesIds = {created.id};
    parameters.invoiceDate = ZavoDateTime::local(2026, 12, 16);
    parameters.customerCode = "C0013";
    const QList<InvoiceInformation> issued = must(
        awaited(SaleService::createSaleInvoice(parameters)));
    ASSERT_EQ(issued.size(), 1);
    EXPECT_NEAR(issued[0].amount, 272.39, 0.001);
    // From 16 December, 15 days lead to the 31st and 15 more to 15 January, so the due date also
    // crosses the year.
    EXPECT_EQ(issued[0].dueDate, ZavoDateTime::local(2027, 1, 15)) << "30 days after the invoice";

    // Issuing the invoice links it to the sale on the server. The headers read earlier do not have
    // that link, hence another read.
    const SaleHeader invoicedHeader = must(awaited(SaleService::getSale(created.id)));
    EXPECT_EQ(invoicedHeader.invoiceId, issued[0].id);
    ASSERT_TRUE(invoicedHeader.invoice);
    EXPECT_EQ(invoicedHeader.invoice->invoiceReference, issued[0].invoiceReference);

    // The customer and the lower date bound narrow the search to the invoice just issued, which
    // the size of one below depends on. The same filter object is used again further down for the
    // credit note.
    SaleInvoiceFilters filters;
    filters.page = 1;
    filters.take = 10;
    filters.sortBy = {{"invoice", "DESC"}};
    filters.customerCode = "C0013";
    filters.invoiceDateFrom = ZavoDateTime::local(2026, 12, 16); // the day's invoice, not the past's
    const auto invoices = must(awaited(SaleService::searchSaleInvoices(filters)));
    ASSERT_EQ(invoices.dataList.size(), 1);
    const SaleInvoice &invoice = invoices.dataList[0];
    EXPECT_EQ(invoice.invoiceReference, issued[0].invoiceReference);
    EXPECT_NEAR(invoice.amountExcludingTax, 253.10, 0.001);
    EXPECT_NEAR(invoice.vatAmount, 19.29, 0.001);
    EXPECT_NEAR(invoice.amountDeposit, 3.00, 0.001);
    EXPECT_NEAR(invoice.amount, 272.39, 0.001);
    EXPECT_EQ(invoice.headers.size(), 1);
    EXPECT_EQ(invoice.details.size(), 3);
    const QList<SaleHeader> billed = must(awaited(SaleService::getSalesByInvoiceId(invoice.id)));
    ASSERT_EQ(billed.size(), 1);
    EXPECT_EQ(billed[0].id, created.id);
    // The order's history names its invoice by the number the editor shows.
    auto named = AuditValueNames::standardReader()(
        AuditReference{AuditReference::Source::saleInvoice, {}, invoice.id});
    ASSERT_TRUE(zavo::test::waitFor(named, std::chrono::seconds(10)));
    ASSERT_TRUE(named.result());
    EXPECT_EQ(named.result()->value(invoice.id), issued[0].invoiceReference);
    // Keeps the check above meaningful: if the reference were the id written as text, a reader
    // that merely echoed the id would pass as well.
    EXPECT_NE(issued[0].invoiceReference, QString::number(invoice.id));

    SaleNewCreditNoteFromSale credit;
    credit.headerId = created.id;
    credit.creditNoteType = "RETURN";
    credit.creditNoteReason = 46;
    credit.creditNoteDate = ZavoDateTime::local(2026, 12, 17);
    // Only the steaks are credited, named by the id of their line on the order. The note's lines
    // therefore come to 20 x 2.61 = 52.20, with no crate deposit.
    credit.detailIds = QList<qint64>{lines[1].id};
    const SaleHeader note = must(awaited(SaleService::newCreditNoteFromSale(credit)));
    EXPECT_EQ(note.type, "CREDIT_NOTE");
    EXPECT_EQ(note.creditNoteType, QString("RETURN"));
    ASSERT_TRUE(note.parentDocument);
    EXPECT_MONEY(note.totalAmountLines, 52.20);
    EXPECT_MONEY(note.totalAmount, 55.07);
    EXPECT_TRUE(confirm(note.id));
    // No invoice date is set here, so the one from create() stands. The search that follows still
    // has its lower bound of 16 December, and finds the credit invoice only if it is dated that
    // day or later.
    SaleInvoiceParameters noteInvoice = SaleInvoiceParameters::create();
    noteInvoice.deliveryNotesIds = {note.id};
    noteInvoice.customerCode = "C0013";
    ASSERT_EQ(must(awaited(SaleService::createSaleInvoice(noteInvoice))).size(), 1);
    // The type is the one thing added to the earlier filter. It leaves out the order's own
    // invoice, which matches the customer and the date too.
    filters.type = "CREDIT_NOTE";
    const auto credits = must(awaited(SaleService::searchSaleInvoices(filters)));
    ASSERT_EQ(credits.dataList.size(), 1);
    EXPECT_TRUE(credits.dataList[0].isCreditNote());
    // A credit invoice carries a positive amount, so whoever totals invoices has to subtract it
    // according to its type.
    EXPECT_NEAR(credits.dataList[0].amount, 55.07, 0.001);

    SaleInvoiceStatementFilters statementFilters;
    statementFilters.page = 1;
    statementFilters.take = 9;
    statementFilters.sortBy = {{"code", "ASC"}};
    statementFilters.search = "C0013";
    statementFilters.invoiceDateFrom = ZavoDateTime::local(2026,
                                                           12,
                                                           16); // the day's, not the past's
    const SaleInvoiceStatementList statements = must(
        awaited(SaleService::searchSaleInvoiceStatements(statementFilters)));
    // One statement for the customer although two invoices were issued. Its total nets them:
    // 272.39 - 55.07 = 217.32.
    ASSERT_EQ(statements.statements.dataList.size(), 1);
    EXPECT_NEAR(statements.totalAmount, 272.39 - 55.07, 0.001);
}

// A server of its own: its invoices move the last invoice date.
class SaleIssuingFooterTest : public SaleServicesTest
{};

// The issuing footer tells what the invoices made from the ticked documents
// come to: the order less deposits (253.10 - 3.00 = 250.10) less the credit
// note for its steaks (52.20, no deposit), 197.90; its reissue footer, over
// the two invoices with their deposits, 253.10 - 52.20 = 200.90.
TEST_F(SaleIssuingFooterTest, DeductsATickedCreditNoteAsItsInvoiceDoes)
{
    // The empty derived class makes this a GoogleTest suite apart from SaleServicesTest, so
    // suite-level set-up runs again for it.
    const SaleHeader created = newOrder(kCanteen, ZavoDateTime::local(2026, 12, 16));
    const QList<SaleDetail> lines = threeLines(created.id);
    ASSERT_TRUE(confirm(created.id));
    SaleNewCreditNoteFromSale credit;
    credit.headerId = created.id;
    credit.creditNoteType = "RETURN";
    credit.creditNoteReason = 46;
    credit.creditNoteDate = ZavoDateTime::local(2026, 12, 16);
    credit.detailIds = QList<qint64>{lines[1].id};
    const SaleHeader returned = must(awaited(SaleService::newCreditNoteFromSale(credit)));
    ASSERT_TRUE(confirm(returned.id));
    // Both documents are read after their confirmation, so the footer computes from the totals and
    // types the server holds. The order matters below: ticked[1] has to be the credit note.
    const QList<SaleHeader> ticked{must(awaited(SaleService::getSale(created.id))),
                                   must(awaited(SaleService::getSale(returned.id)))};
    ASSERT_EQ(ticked[1].type, "CREDIT_NOTE");
    // The note covers the steaks alone, which carry no crate. This zero is what lets the expected
    // footer subtract 52.20 with no deposit correction.
    EXPECT_MONEY(ticked[1].totalAmountDeposit, 0.0);
    EXPECT_NEAR(SaleInvoiceIssuing::totalExcludingTax(ticked), 250.10 - 52.20, 0.001);

    // The parameters are built from the mixed selection by the same class that computes the
    // footer, so the invoices checked next come from the very documents that were totalled.
    const QList<InvoiceInformation> issued = must(awaited(SaleService::createSaleInvoice(
        SaleInvoiceIssuing::invoiceParameters(ticked, InvoiceGenerationOption::deliveryDate, {}))));
    ASSERT_EQ(issued.size(), 2) << "an invoice and a credit invoice";
    QList<SaleInvoice> invoices;
    double billedLessDeposits = 0;
    // Each issued invoice is looked up by its reference because the amounts without tax and the
    // deposits are read from the invoice record. A fatal assertion in this loop ends the whole
    // test, so invoices[] is complete when the totals below are checked.
    for (const InvoiceInformation &information : issued) {
        SaleInvoiceFilters filters;
        filters.page = 1;
        filters.take = 10;
        filters.search = information.invoiceReference;
        const auto found = must(awaited(SaleService::searchSaleInvoices(filters)));
        ASSERT_EQ(found.dataList.size(), 1) << information.invoiceReference.toStdString();
        const SaleInvoice &invoice = found.dataList[0];
        invoices << invoice;
        // Deposits are taken out of each invoice before the sign is applied: the order gives
        // 253.10 - 3.00 = 250.10, the credit invoice 52.20 - 0 counted negatively, together
        // 197.90.
        const double net = invoice.amountExcludingTax - invoice.amountDeposit;
        billedLessDeposits += invoice.isCreditNote() ? -net : net;
    }
    EXPECT_NEAR(billedLessDeposits, 250.10 - 52.20, 0.001);
    // The overload for invoices keeps the deposits in, unlike the one for sale headers above, so
    // the same two documents give 200.90 here and 197.90 there.
    EXPECT_NEAR(SaleInvoiceIssuing::totalExcludingTax(invoices), 253.10 - 52.20, 0.001);
}

// The salmon leaves one box of two; the other waits as a back-order for the
// next day.
//   delivered: 81.95 + 52.20 + 34.00 = 168.15; deposit 1.50; VAT 7.38 + 7.10; total 184.13
//   back-order: 5.5 kg x 14.90 = 81.95; deposit 1.50; VAT 4.51 + 0.30; total 88.26
TEST_F(SaleServicesTest, PartlyDeliveredOrderBecomesABackOrderAndThenANewOrder)
{
    const SaleHeader created = newOrder(kCanteen, ZavoDateTime::local(2026, 12, 18));
    const QList<SaleDetail> lines = threeLines(created.id);

    // Starts from the line as ordered, with status "C" and its own entry mode, then overwrites the
    // quantities with what leaves. Delivered and remainder add up to the order: 1 + 1 boxes, 1 + 1
    // units, 5.5 + 5.5 = 11 kg.
    UpdateSaleDetail partial = UpdateSaleDetail::fromDetail(lines[0], "C", lines[0].entryMode);
    partial.box = 1;
    partial.unit = 1;
    partial.weight = 5.5;
    SaleRemainder remainder;
    remainder.action = "CREATE";
    remainder.detailId = lines[0].id;
    remainder.remainderTypeId = 1; // next day
    remainder.motif = "Rupture de stock";
    remainder.box = 1;
    remainder.unit = 1;
    remainder.weight = 5.5;
    partial.remainder = remainder;
    const SaleDetail delivered = must(awaited(SaleService::updateSaleDetail(partial)));
    EXPECT_EQ(delivered.status, "C");
    EXPECT_EQ(delivered.haveRemainder, std::optional<bool>(true));
    ASSERT_TRUE(delivered.remainderDetail);
    EXPECT_EQ(delivered.remainderDetail->generated, "PLANNED");
    ASSERT_TRUE(delivered.orderDetail);
    EXPECT_EQ(delivered.orderDetail->weight, std::optional<double>(11.0))
        << "the order snapshot keeps what was ordered";
    // One line of three is now confirmed, which puts the sale in status "P". Confirming the sale
    // afterwards brings it to "C".
    EXPECT_EQ(must(awaited(SaleService::getSale(created.id))).status, "P");

    EXPECT_TRUE(confirm(created.id));
    const SaleHeader confirmed = must(awaited(SaleService::getSale(created.id)));
    // The totals follow the delivered quantities, not the ordered ones: the salmon counts for 5.5
    // x 14.90 = 81.95 instead of 163.90.
    EXPECT_MONEY(confirmed.totalAmountLines, 168.15);
    EXPECT_MONEY(confirmed.totalAmountVat, 14.48);
    EXPECT_MONEY(confirmed.totalAmount, 184.13);

    RemainderGenerationFilter filter;
    const auto waiting = must(awaited(SaleRemainderService::getRemaindersForGeneration(filter)));
    // Points into waiting.dataList, so `waiting` must stay alive and unchanged while the pointer
    // and the line reference taken from it are in use. It stays null when the customer has nothing
    // waiting, which the assertion catches before it is dereferenced.
    const RemainderGenerationCustomer *canteen = nullptr;
    for (const auto &customer : waiting.dataList)
        if (customer.customerId == kCanteen)
            canteen = &customer;
    ASSERT_NE(canteen, nullptr);
    ASSERT_EQ(canteen->orders.size(), 1);
    ASSERT_EQ(canteen->orders[0].lines.size(), 1);
    const RemainderGenerationLine &line = canteen->orders[0].lines[0];
    // A waiting back-order is known by the id of the order line it came from, and that same id is
    // what generateRemainders takes.
    EXPECT_EQ(line.detailId, lines[0].id);
    EXPECT_EQ(line.effectiveDeliveryDate, ZavoDateTime::local(2026, 12, 19));

    // The call can be answered while a back-order in it fails: success and its message belong to
    // each result, so they are checked apart from the answer that must unwraps.
    const QList<RemainderGenerationResult> results = must(
        awaited(SaleRemainderService::generateRemainders({lines[0].id})));
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].success) << results[0].errorMessage.value_or("").toStdString();

    // The generated order is found by customer and delivery date, the day after the first
    // delivery, and its origin is checked afterwards. The search must match a single sale, so
    // another order for this customer on 19 December would break the test.
    SaleFilter later;
    later.page = 1;
    later.take = 10;
    later.customerCode = "C0013";
    later.deliveryDate = ZavoDateTime::local(2026, 12, 19);
    const auto generated = must(awaited(SaleService::getSales(later)));
    ASSERT_EQ(generated.dataList.size(), 1);
    const SaleHeader &backOrder = generated.dataList[0];
    EXPECT_EQ(backOrder.status, "O");
    EXPECT_EQ(backOrder.originId, created.id);
    EXPECT_MONEY(backOrder.totalAmountLines, 81.95);
    EXPECT_MONEY(backOrder.totalAmount, 88.26);
    EXPECT_TRUE(must(awaited(SaleRemainderService::generateRemainders({lines[0].id})))[0].success
                == false)
        << "a back-order is generated once";
}

// The summary's fee details list what the document bills: the lines' net of
// 250.10 waives the 15.00 delivery fee of franco 150, which shows 0.00 beside
// its threshold, and leaves the 4.00 one of franco 300 billed; the details'
// "Total frais" is the header's and the summary's 4.00.
TEST_F(SaleServicesTest, TheSummarysFeeDetailsAddUpToTheFeesTheDocumentBills)
{
    const SaleHeader created = newOrder(kCanteen, ZavoDateTime::local(2026, 12, 16));
    threeLines(created.id);
    // Builds a fee from its amount and its waiver threshold, in that order. Both fees share the
    // same cost id, so amount and threshold are what tells their rows apart.
    const auto fee = [](double amount, double threshold) {
        SaleTotalCost cost;
        cost.costId = 7; // LIV, "Livraison"
        cost.costType = QStringLiteral("FEE");
        cost.costAmount = amount;
        cost.waiverThreshold = threshold;
        return cost;
    };
    // The lines must exist before the fees are judged, since the thresholds are compared with
    // their net amount: 250.10 is over 150 but under 300.
    const SaleHeader costed = must(
        awaited(SaleService::updateSaleCosts(created.id, {fee(15, 150), fee(4, 300)}, {})));
    EXPECT_MONEY(costed.totalAmountFees, 4.00);

    const SaleHeader header = must(awaited(SaleService::getSale(created.id)));
    const SaleSynthesisDetails::CostRows details = SaleSynthesisDetails::costRows(header);
    // The waived fee keeps its row, so there are two rows although only one fee is billed.
    ASSERT_EQ(details.rows.size(), 2);
    // The franco and the amount, the row's last two cells.
    EXPECT_EQ(details.rows[0].mid(6).join(" | ").toStdString(), "150 € | 0.00 €") << "waived";
    // Joining everything from the seventh cell on also checks that exactly two cells are left: a
    // further column would lengthen the text and fail the comparison.
    EXPECT_EQ(details.rows[1].mid(6).join(" | ").toStdString(), "300 € | 4.00 €");
    // The details' total is a plain number, wrapped because EXPECT_MONEY calls value_or. A header
    // without a fee total becomes -1, which cannot equal the 4.00 expected.
    EXPECT_MONEY(std::optional(details.feesTotal), header.totalAmountFees.value_or(-1));
    const SaleSynthesis summary = must(awaited(SaleService::getSaleSynthesis(created.id)));
    EXPECT_MONEY(std::optional(details.feesTotal), summary.totalFeesAmount);
}

// Every demo document and line decodes through the services, in every
// status, and equals its copy; each invoice decodes whole.
TEST_F(SaleServicesTest, DemoDocumentsDecodeInEveryStatusAndEqualTheirCopies)
{
    SaleFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.sortBy = {{"code", "ASC"}};
    const auto all = must(awaited(SaleService::getSales(filter)));
    std::set<QString> statuses;
    for (const SaleHeader &header : all.dataList) {
        SCOPED_TRACE(header.header.toStdString());
        statuses.insert(header.status);
        EXPECT_EQ(header.clone(), header);
        SaleDetailFilter lineFilter;
        lineFilter.page = 1;
        lineFilter.take = -1;
        lineFilter.headerId = header.id;
        const auto lines = must(awaited(SaleService::getSaleDetails(lineFilter)));
        // A document without lines would let the loop below pass having compared nothing.
        EXPECT_FALSE(lines.dataList.isEmpty());
        for (const SaleDetail &line : lines.dataList)
            EXPECT_EQ(line.clone(), line);
    }
    // Compared as whole sets, so a status missing from the demo fails, and so does one outside
    // these five.
    EXPECT_EQ(statuses, (std::set<QString>{"Q", "O", "P", "C", "F"}));

    SaleInvoiceFilters invoiceFilter;
    invoiceFilter.page = 1;
    invoiceFilter.take = -1;
    const auto invoices = must(awaited(SaleService::searchSaleInvoices(invoiceFilter)));
    // A minimum rather than an exact count, because other tests of this fixture issue invoices
    // too.
    EXPECT_GE(invoices.dataList.size(), 3);
    EXPECT_TRUE(awaited(SaleService::getLastInvoiceDate()).response.has_value());
}

// The filter of a search's single page of every record.
template<class Filter>
Filter everyRecord()
{
    Filter filter;
    // Page 1 with a take of -1 asks for everything at once. Fields left alone keep their defaults,
    // and a filter type needs only these two members to work here.
    filter.page = 1;
    filter.take = -1;
    return filter;
}

// The products and lots lines carry, each against the one its sheet reads:
// equal by the records' equality, and with the stock rows the editors read a
// line's last inventory from. Each sheet is read once.
class LineRecordSheets
{
public:
    // Reads the product's sheet the first time its id comes up and compares later lines with the
    // stored one. If that read fails, the default product is what gets stored, so other lines with
    // the same id fail too instead of asking again.
    void expectTheSheets(const Product &carried)
    {
        auto known = m_products.find(carried.id);
        if (known == m_products.end())
            known = m_products
                        .emplace(carried.id, sheet(ProductService::getProductById(carried.id)))
                        .first;
        // From here on the name `sheet` means this record and hides the static function used just
        // above to read it.
        const Product &sheet = known->second;
        EXPECT_EQ(carried, sheet);
        // Presence is compared first, because the name check below runs only when both sides have
        // a unit and would pass over a unit missing on one side.
        EXPECT_EQ(carried.defaultSellUnit.has_value(), sheet.defaultSellUnit.has_value());
        if (carried.defaultSellUnit && sheet.defaultSellUnit)
            EXPECT_EQ(carried.defaultSellUnit->name, sheet.defaultSellUnit->name);
        // A missing category and one with an empty name count as the same here.
        EXPECT_EQ(carried.category ? carried.category->name : QString(),
                  sheet.category ? sheet.category->name : QString());
        expectTheRows(carried.stocks, sheet.stocks);
        // Counts comparisons, not distinct products: a product on ten lines adds ten. The tests
        // use it to show that enough lines really carried a record.
        ++m_productsSeen;
    }

    // Works as the product overload does, with its own store, and also compares the lot's
    // attributes.
    void expectTheSheets(const Lot &carried)
    {
        auto known = m_lots.find(carried.id);
        if (known == m_lots.end())
            known = m_lots.emplace(carried.id, sheet(StockService::getLotById(carried.id))).first;
        EXPECT_EQ(carried, known->second);
        expectTheRows(carried.stocks, known->second.stocks);
        EXPECT_EQ(carried.lotAttributes, known->second.lotAttributes);
        ++m_lotsSeen;
    }

    // The product and lot of a purchase or production line, or of its order layer.
    template<class Line>
    void expectTheLinesSheets(const Line &line)
    {
        // A line without a product, or whose lot is absent or has id 0, is skipped without a
        // failure. The minimum counts at the end of each test guard against lines that carry
        // nothing.
        if (line.product)
            expectTheSheets(*line.product);
        if (line.lot && line.lot->id != 0)
            expectTheSheets(*line.lot);
    }

    int productsSeen() const { return m_productsSeen; }
    int lotsSeen() const { return m_lotsSeen; }
    std::size_t productSheets() const { return m_products.size(); }

private:
    // Does the work of the fixture's must, which is protected there and out of reach for this
    // class, and waits for the read as well.
    template<class T>
    static T sheet(const QFuture<ZavoResponseDTO<T>> &read)
    {
        const ZavoResponseDTO<T> answer = awaited(read);
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }

    static void expectTheRows(const std::optional<QList<Stock>> &carried,
                              const std::optional<QList<Stock>> &read)
    {
        // No list and an empty list are treated alike, so a record without stocks matches a sheet
        // with none.
        const QList<Stock> rows = carried.value_or(QList<Stock>());
        const QList<Stock> sheetRows = read.value_or(QList<Stock>());
        // The fatal check leaves this function alone, which keeps the loop from indexing past the
        // shorter list; the caller then carries on with its remaining checks. Rows are compared by
        // position, so they must also come in the same order.
        ASSERT_EQ(rows.size(), sheetRows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], sheetRows[i]);
            EXPECT_EQ(rows[i].warehouseId, sheetRows[i].warehouseId);
            EXPECT_EQ(rows[i].lastInventoryDate, sheetRows[i].lastInventoryDate);
            EXPECT_EQ(rows[i].warehouse ? rows[i].warehouse->code : QString(),
                      sheetRows[i].warehouse ? sheetRows[i].warehouse->code : QString());
        }
    }

    std::map<qint64, Product> m_products;
    std::map<qint64, Lot> m_lots;
    int m_productsSeen = 0;
    int m_lotsSeen = 0;
};

// A line carries the records its product names without their lists: every
// demo line's product, and its order layer's, is still the product its
// sheet reads.
TEST_F(SaleServicesTest, EveryDemoLinesProductIsTheProductItsSheetReads)
{
    const auto filter = everyRecord<SaleDetailFilter>();
    const auto lines = must(awaited(SaleService::getSaleDetails(filter)));
    ASSERT_GT(lines.dataList.size(), 500);
    LineRecordSheets sheets;
    for (const SaleDetail &line : lines.dataList) {
        SCOPED_TRACE(line.productCode.toStdString());
        // The line and its order layer are compared separately, so one line can add two to the
        // count. Lots are not checked for sales lines.
        if (line.product)
            sheets.expectTheSheets(*line.product);
        if (line.orderDetail && line.orderDetail->product)
            sheets.expectTheSheets(*line.orderDetail->product);
    }
    EXPECT_GT(sheets.productsSeen(), 500);
    EXPECT_GT(sheets.productSheets(), 20u);
}

// A purchase line carries its product and its lot as a sales line carries
// its product: every demo purchase line's, and its order layer's, are the
// product and the lot their sheets read.
TEST_F(SaleServicesTest, EveryDemoPurchaseLinesProductAndLotAreThoseTheirSheetsRead)
{
    const auto filter = everyRecord<ArrivalFilter>();
    const auto documents = must(awaited(ArrivalService::getArrivals(filter)));
    ASSERT_GT(documents.dataList.size(), 100);
    // One filter serves every document, since the document's id is passed beside it. The lines are
    // read with one request per document.
    const auto everyLine = everyRecord<ArrivalDetailFilter>();
    LineRecordSheets sheets;
    for (const ArrivalHeader &document : documents.dataList) {
        const auto lines = must(awaited(ArrivalService::getArrivalDetails(document.id, everyLine)));
        for (const ArrivalDetail &line : lines.dataList) {
            SCOPED_TRACE(document.header.toStdString() + " " + line.productCode.toStdString());
            sheets.expectTheLinesSheets(line);
            if (line.orderDetail)
                sheets.expectTheLinesSheets(*line.orderDetail);
        }
    }
    // The first two minimums prove that products and lots were really compared, the last that they
    // were spread over more than 20 different products rather than a few repeated ones.
    EXPECT_GT(sheets.productsSeen(), 400);
    EXPECT_GT(sheets.lotsSeen(), 200);
    EXPECT_GT(sheets.productSheets(), 20u);
}

// A production line carries its product and lot by the same rule: every
// demo order's are those their sheets read.
TEST_F(SaleServicesTest, EveryDemoProductionLinesProductAndLotAreThoseTheirSheetsRead)
{
    const auto filter = everyRecord<ManufacturingProductionFilter>();
    const auto orders = must(awaited(ManufacturingService::getProductions(filter)));
    ASSERT_FALSE(orders.dataList.isEmpty());
    LineRecordSheets sheets;
    for (const ManufacturingProduction &order : orders.dataList) {
        SCOPED_TRACE(order.production.toStdString());
        // Inputs and outputs come with the order itself, so no second request is needed. Both line
        // types go through the same template, which asks only for a product and a lot.
        for (const ManufacturingProductionInput &line : order.inputs)
            sheets.expectTheLinesSheets(line);
        for (const ManufacturingProductionOutput &line : order.outputs)
            sheets.expectTheLinesSheets(line);
    }
    EXPECT_GT(sheets.productsSeen(), 5);
    EXPECT_GT(sheets.lotsSeen(), 2);
}

} // namespace
} // namespace zavo::testing
