// The arrival and stock services against the local server: goods received
// line by line into lots and stock, then the supplier invoice of the receipt
// controlled, previewed, posted and cancelled. Totals are checked against a
// hand computation.
#include "components/audit/audit_value_names.h"
#include "integration_fixture.h"
#include "services/arrival/arrival_service.h"
#include "services/stock/stock_service.h"

namespace zavo::testing {
namespace {

constexpr qint64 kFruitWholesaler = 9; // "F0009", French VAT, 30 days net
constexpr qint64 kMainWarehouse = 1;
constexpr qint64 kColdRoom = 2;

// Holds no state of its own: the helpers are static, and a test passes the id of its own receipt
// to them.
class ArrivalReceivingTest : public SignedInServerTest
{
protected:
    template<class T>
    static T must(const ZavoResponseDTO<T> &answer)
    {
        // A failed answer is reported without stopping the test, and the caller gets a default T.
        // Values that are dereferenced later therefore need their own ASSERT.
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }

    static ArrivalHeader newReceipt(qint64 supplierId)
    {
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("C"));
        // The argument is used only when create left the supplier at 0; a supplier already set
        // there is kept. The test therefore checks supplierId on the answer.
        if (body.supplierId == 0)
            body.supplierId = supplierId;
        return must(awaited(ArrivalService::createArrival(body)));
    }

    static NewArrivalDetail lineBody(qint64 headerId,
                                     qint64 productId,
                                     const QString &status,
                                     double box,
                                     double unit,
                                     double weight,
                                     double price,
                                     qint64 warehouseId)
    {
        NewArrivalDetail body;
        body.headerId = headerId;
        body.productId = productId;
        body.status = status;
        body.supplierLot = QStringLiteral("");
        body.supplierProductReference = QStringLiteral("");
        // The quantities are sent as given and nothing is derived from the boxes, so a caller
        // states all three, as in 6 boxes, 24 pieces and 110.4 kg for the oil.
        body.box = box;
        body.unit = unit;
        body.weight = weight;
        body.priceEntry = price;
        body.warehouseId = warehouseId;
        return body;
    }

    // The member pointer chooses the field to add up, so one helper measures apples by totalWeight
    // and oil by totalBox. A lot without stock rows gives 0.
    static double stockIn(const Lot &lot, qint64 warehouseId, double Stock::*measure)
    {
        double total = 0;
        for (const Stock &row : lot.stocks.value_or(QList<Stock>{}))
            if (row.warehouseId == warehouseId)
                total += row.*measure;
        return total;
    }
};

// Amounts are doubles, and a value like 35.49 has no exact binary form. The tolerance absorbs that
// and still fails on a difference of one cent.
#define EXPECT_MONEY(value, expected) EXPECT_NEAR((value), (expected), 0.001)

// Two lines ordered, then received: apples by weight into the main
// warehouse, olive oil by the box into the cold room.
//   apples 180 kg x 1.10 = 198.00 (5.5 %) -> VAT 10.89
//   oil 6 boxes x 20.50  = 123.00 (20 %)  -> VAT 24.60
//   excluding VAT 321.00, VAT 35.49, total 356.49; due 30 days after the invoice
TEST_F(ArrivalReceivingTest, ReceivedLinesGiveLotsAndStockThenTheSupplierInvoiceIsPosted)
{
    const ArrivalHeader receipt = newReceipt(kFruitWholesaler);
    EXPECT_EQ(receipt.status, "C");
    EXPECT_EQ(receipt.supplierId, kFruitWholesaler);

    // The 10 boxes must not count in the amount, which comes from the weight: 180 x 1.10. For the
    // oil it is the reverse: 6 x 20.50, whatever its 24 pieces and 110.4 kg.
    const ArrivalDetail apples = must(awaited(ArrivalService::createArrivalDetail(
        lineBody(receipt.id, 25, "N", 10, 0, 180, 1.10, kMainWarehouse))));
    const ArrivalDetail oil = must(awaited(ArrivalService::createArrivalDetail(
        lineBody(receipt.id, 33, "N", 6, 24, 110.4, 20.50, kColdRoom))));
    EXPECT_FALSE(apples.lotCode) << "an ordered line has no lot yet";
    EXPECT_EQ(apples.clone(), apples);

    // Ties each ordered line to the warehouse and the measure in which its quantity must turn up
    // once received.
    struct Expected
    {
        ArrivalDetail line;
        qint64 warehouseId;
        double Stock::*measure;
        double quantity;
    };
    for (const Expected &expected : {Expected{apples, kMainWarehouse, &Stock::totalWeight, 180},
                                     Expected{oil, kColdRoom, &Stock::totalBox, 6}}) {
        // Confirming an ordered line moves it from N to C, and the answer carries the new lot's
        // code and id, which the checks below follow.
        const ArrivalDetail received = must(awaited(ArrivalService::updateArrivalDetail(
            UpdateArrivalDetail::confirmAsOrdered(expected.line))));
        EXPECT_EQ(received.status, "C");
        ASSERT_TRUE(received.lotCode && !received.lotCode->isEmpty())
            << "a received line returns its lot code";
        // Fatal, because the id is dereferenced just below.
        ASSERT_TRUE(received.lotId);

        const Lot lot = must(awaited(StockService::getLotById(*received.lotId)));
        EXPECT_EQ(lot.lotCode, *received.lotCode);
        EXPECT_EQ(lot.productId, expected.line.productId.value_or(0));
        EXPECT_EQ(lot.supplierId, kFruitWholesaler);
        EXPECT_NEAR(stockIn(lot, expected.warehouseId, expected.measure), expected.quantity, 1e-9)
            << "the received quantity is in the line's warehouse";
        // Checks the opposite warehouse too, so that a quantity booked in both places would not go
        // unnoticed.
        const qint64 other = expected.warehouseId == kMainWarehouse ? kColdRoom : kMainWarehouse;
        EXPECT_EQ(stockIn(lot, other, expected.measure), 0.0);

        const Lot byCode = must(
            awaited(StockService::getLotByCode(lot.lotCode, true, expected.warehouseId)));
        EXPECT_EQ(byCode.id, lot.id);
        ASSERT_TRUE(byCode.lotHistory);
        // The size is asserted before front() is called, which is not allowed on an empty list.
        // One arrival entry is expected, since the lot came from this receipt alone.
        ASSERT_EQ(byCode.lotHistory->arrivalsEntries.size(), 1);
        EXPECT_EQ(byCode.lotHistory->arrivalsEntries.front().headerId, receipt.id);
        EXPECT_TRUE(byCode.lotHistory->arrivalsEntries.front().impactsStock);
        EXPECT_EQ(must(awaited(ArrivalService::getArrivalByLotId(lot.id))).id, receipt.id);
    }

    LotFilter lots;
    lots.page = 1;
    lots.take = 10;
    lots.supplierId = kFruitWholesaler;
    lots.warehouseId = kColdRoom;
    lots.distinctWarehouse = true;
    const ZavoList<Lot> inColdRoom = must(awaited(StockService::getLots(lots)));
    // Relies on the demo data holding no other lot of this supplier in the cold room; adding one
    // there would break this count.
    ASSERT_EQ(inColdRoom.dataList.size(), 1) << "only the oil went to the cold room";
    EXPECT_EQ(inColdRoom.dataList.front().productCode, "EPIC01");

    // Read again, because the receipt object above dates from before its lines existed and has
    // none of these totals.
    const ArrivalHeader totals = must(awaited(ArrivalService::getArrival(receipt.id)));
    EXPECT_MONEY(totals.totalAmountLines.value_or(0), 321.00);
    EXPECT_MONEY(totals.totalAmountVat.value_or(0), 35.49);
    EXPECT_MONEY(totals.totalAmount.value_or(0), 356.49);

    // Supplier invoice control: the receipt is offered, previewed and posted.
    ArrivalToInvoiceFilter toInvoice;
    toInvoice.supplierId = kFruitWholesaler;
    const QList<ArrivalDeliveryNoteToInvoice> candidates = must(
        awaited(ArrivalService::getDeliveryNotesToInvoice(toInvoice)));
    // The supplier may have other receipts waiting for an invoice, so this one is searched by id
    // and not expected at a given place.
    const auto offered = std::find_if(candidates.begin(),
                                      candidates.end(),
                                      [&](const ArrivalDeliveryNoteToInvoice &c) {
                                          return c.id == receipt.id;
                                      });
    // Must be fatal, as the end iterator cannot be dereferenced on the next line.
    ASSERT_NE(offered, candidates.end());
    EXPECT_MONEY(offered->amountExcludingTax, 321.00);

    const ZavoDateTime invoiceDate = ZavoDateTime::local(2026, 12, 20);
    ArrivalInvoicePreviewParameters previewBody;
    previewBody.deliveryNotesIds = {receipt.id};
    previewBody.invoiceDate = invoiceDate;
    const ArrivalInvoicePreview preview = must(
        awaited(ArrivalService::previewArrivalInvoice(previewBody)));
    EXPECT_EQ(preview.deliveryNotesCount, 1);
    EXPECT_MONEY(preview.amountExcludingTax, 321.00);
    EXPECT_MONEY(preview.vatAmount, 35.49);
    EXPECT_MONEY(preview.amount, 356.49);
    // Thirty days from 20 December 2026: 11 days reach 31 December, and the other 19 lead to 19
    // January 2027.
    EXPECT_EQ(preview.dueDate, ZavoDateTime::local(2027, 1, 19));
    EXPECT_FALSE(preview.nextInvoiceNumber.isEmpty());
    // One row for each VAT rate, 5.5 % for the apples and 20 % for the oil.
    ASSERT_EQ(preview.vatBreakdowns.size(), 2);
    // The due date can also be asked for without a preview, and both ways have to agree.
    const ZavoDateTime due = must(
        awaited(ArrivalService::computeArrivalInvoiceDueDate(kFruitWholesaler, invoiceDate)));
    EXPECT_EQ(due, preview.dueDate);

    ArrivalInvoiceControlParameters post;
    post.deliveryNotesIds = {receipt.id};
    post.invoiceDate = invoiceDate;
    // A number made only of spaces counts as missing. The refusal must leave the receipt free,
    // since the same parameters are posted again just below.
    post.supplierInvoice = QStringLiteral("   ");
    EXPECT_FALSE(awaited(ArrivalService::createArrivalInvoice(post)).response)
        << "an invoice needs the supplier's number";
    post.supplierInvoice = QStringLiteral("VF-2026-881");
    // The breakdowns are sent back as the preview gave them, so the posted invoice rests on the
    // amounts checked above.
    for (const ArrivalInvoicePreviewBreakdown &row : preview.accountingBreakdowns)
        post.accountingBreakdowns.append({row.accountingNumberId, row.amount});
    for (const ArrivalInvoicePreviewVat &row : preview.vatBreakdowns)
        post.vatBreakdowns.append({row.vatRateId,
                                   row.accountingNumberId >= 1
                                       ? std::optional<qint64>(row.accountingNumberId)
                                       : std::nullopt,
                                   row.vatBase,
                                   row.vatAmount});
    EXPECT_TRUE(must(awaited(ArrivalService::createArrivalInvoice(post))));
    EXPECT_FALSE(awaited(ArrivalService::createArrivalInvoice(post)).response)
        << "a document is invoiced once";

    const ArrivalHeader invoiced = must(awaited(ArrivalService::getArrival(receipt.id)));
    // Both are asserted, since the invoice and its id are dereferenced in the checks that follow.
    ASSERT_TRUE(invoiced.invoiceId);
    ASSERT_TRUE(invoiced.invoice);
    // The previewed number holds only if no other invoice is posted in between, so this test
    // cannot share its server with another that posts at the same time.
    EXPECT_EQ(invoiced.invoice->invoiceReference, preview.nextInvoiceNumber);
    EXPECT_MONEY(invoiced.invoice->amount, 356.49);
    // The receipt's history names its invoice by the number the editor shows.
    auto named = AuditValueNames::standardReader()(
        AuditReference{AuditReference::Source::arrivalInvoice, {}});
    // The names arrive asynchronously, and result() would block without a time limit, so the wait
    // comes first.
    ASSERT_TRUE(zavo::test::waitFor(named, std::chrono::seconds(10)));
    ASSERT_TRUE(named.result());
    EXPECT_EQ(named.result()->value(*invoiced.invoiceId), preview.nextInvoiceNumber);
    // Keeps the check above meaningful: if number and id were the same text, a history showing the
    // bare id would pass too.
    EXPECT_NE(preview.nextInvoiceNumber, QString::number(*invoiced.invoiceId));

    ArrivalInvoiceFilter search;
    search.page = 1;
    search.take = 5;
    search.search = QStringLiteral("VF-2026-881");
    search.supplierCode = QStringLiteral("F0009");
    const ZavoList<ArrivalInvoice> found = must(
        awaited(ArrivalService::searchArrivalInvoices(search)));
    // The supplier's own number together with the supplier code must lead to this one invoice.
    ASSERT_EQ(found.dataList.size(), 1);
    const ArrivalInvoice &invoice = found.dataList.front();
    EXPECT_EQ(invoice.id, *invoiced.invoiceId);
    EXPECT_EQ(invoice.headers.size(), 1);
    // The invoice groups one receipt, and its details are that receipt's two lines.
    EXPECT_EQ(invoice.details.size(), 2);
    EXPECT_MONEY(invoice.amountExcludingTax, 321.00);

    // Cancelling goes by the invoice id, not the receipt id; afterwards the receipt is read again
    // and must have lost its link to the invoice.
    EXPECT_TRUE(must(awaited(ArrivalService::deInvoiceArrival(invoice.id))));
    EXPECT_FALSE(must(awaited(ArrivalService::getArrival(receipt.id))).invoiceId) << "de-invoiced";
}

} // namespace
} // namespace zavo::testing
