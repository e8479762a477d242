// The sale service: each operation's verb, path, query, body and answer kind.
#include "services/sale/sale_service.h"

#include "../models/sale_fixtures.h"
#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Served alone, in a page and in an array, depending on what the operation answers.
const QByteArray kHeader = sales::kMinimalHeaderText;
const QByteArray kLine = sales::kMinimalLineText;
const QByteArray kSynthesis
    = R"({"productNumber": 3, "lineNumber": 3.0, "totalBox": 4, "totalUnit": 0,
    "totalWeight": 12.5, "vatDetails": [{"vatRate": 5.5, "vatBase": 100, "vatAmount": 5.5,
    "productVatAppliance": "N"}], "totalGrossAmount": 105, "totalDiscountAmount": 5, "totalNetAmount": 100,
    "totalFeesAmount": 0, "totalTaxesAmount": 0, "totalDepositAmount": 0, "totalAmountExcludingTax": 100,
    "totalVatAmount": 5.5, "totalAmount": 105.5})";
// A history entry is its own flat shape, not a full sale line. The failure test later shows that
// an entry with only its header is refused.
const QByteArray kHistory
    = R"({"supplierCode": "F004", "header": "BL-12", "deliveryDate": "2026-02-01",
    "box": 1, "unit": 0, "weight": 5, "priceExcludingTax": 13})";
// What invoicing answers for each invoice made: a summary of six keys, much shorter than the
// object invoiceJson builds for the search.
const QByteArray kInvoiceInformation = R"({"id": 900, "invoice": 1207, "invoiceReference": "FA-1207",
    "invoiceDate": "2026-02-28T00:00:00", "dueDate": "2026-03-30T00:00:00", "amount": 1520.4})";
// The page of statements is nested beside the totals instead of being the payload itself. Of the
// totals only totalAmount is given, which lets a later test check what the others become.
const QByteArray kStatements
    = R"({"statements": {"totalListCount": 1, "dataList": [{"customerId": 12}]},
    "totalAmount": 10})";

// A compact invoice: every required key, no delivery address.
QByteArray invoiceJson()
{
    // Bank keys are left out as well as the address, so that the last test can add them to one
    // invoice and not to the other. The amounts add up: 100 plus 5.5 of VAT is 105.5. headers and
    // details use array() because a default json value would be null, not an empty list.
    nlohmann::json j = {{"id", 900},
                        {"invoice", 1207},
                        {"invoiceReference", "FA-1207"},
                        {"invoiceDate", "2026-02-28"},
                        {"type", "INVOICE"},
                        {"paymentConditionId", 1},
                        {"paymentConditionCode", "30D"},
                        {"paymentConditionName", "30 days"},
                        {"dueDate", "2026-03-30"},
                        {"customerInvoice", "C012"},
                        {"journalCode", "VE"},
                        {"customerId", 12},
                        {"customerCode", "C012"},
                        {"customerCompanyName", "Bistro"},
                        {"customerCommercialName", "Le Port"},
                        {"customerSiret", "123"},
                        {"customerVatIntracom", "FR1"},
                        {"customerTaxProfileId", 1},
                        {"customerTaxProfileCode", "STD"},
                        {"customerTaxProfileName", "Standard"},
                        {"customerVatApplianceId", 1},
                        {"customerVatApplianceCode", "N"},
                        {"customerVatApplianceName", "National"},
                        {"customerAccountingChargeId", 1},
                        {"customerAccountingChargeCode", "411"},
                        {"customerAccountingChargeName", "Clients"},
                        {"customerCountryId", 1},
                        {"customerCountryCode", "FR"},
                        {"customerCountryName", "France"},
                        {"amountDeposit", 0},
                        {"amountExcludingTax", 100},
                        {"vatAmount", 5.5},
                        {"amount", 105.5},
                        {"headers", nlohmann::json::array()},
                        {"details", nlohmann::json::array()}};
    return QByteArray::fromStdString(j.dump());
}

// The tests split the service by subject: documents, lines, invoices with credit notes and copies,
// then how answers are decoded. The request tests compare what is sent; the later ones look at the
// values and errors that come back.
class SaleServiceTest : public ApiTestFixture
{
public:
    // Public so that runRequestCases, which gets *this, has a way to wait on a bool future.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

    // Queues one answer, makes the call and waits for its result. The parameter is a plain
    // function pointer, so the lambda passed can't capture anything. R has to be written at the
    // call, as in answered<double>, because it can't be deduced from a lambda.
    template<class R>
    ZavoResponseDTO<R> answered(const QByteArray &answer, QFuture<ZavoResponseDTO<R>> (*call)())
    {
        // Before the call, so the answer is ready when the request arrives.
        server.enqueueJson(200, answer);
        return finished(call());
    }
};

// Where a row expects jsonBody of the same object, it proves that the service sends that object
// unchanged, but not how its keys are spelled. The rows with a literal body pin the key names too.
TEST_F(SaleServiceTest, DocumentRequestsMatchTheirTable)
{
    // Several members are set away from a plain filter, so that a service sending a default filter
    // instead of the caller's would fail the "search" row.
    SaleFilter filter;
    filter.page = 1;
    filter.take = 14;
    filter.sortBy = {{"code", "DESC"}};
    filter.status = QList<QString>{"C"};
    const SaleHeaderCreate create = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    // Built from a decoded document, the way an edit starts from a sale that was read, rather than
    // member by member.
    const SaleHeaderUpdate update = SaleHeaderUpdate::fromDocument(
        json::decode<SaleHeader>(sales::headerJson()));
    // The nullopt is desiredDeliveryDate, sent as null; true is keepDeliveryAddress. 501 is the
    // sale and 13 the new customer, two numbers that can't be confused if the members are swapped.
    const SaleChangeCustomerParameters change{501, 13, std::nullopt, true};

    // The id travels in different ways, so check the row before copying one. Reads put it in the
    // query, confirm and delete repeat it as the body, the quote row names it documentId and the
    // invoice row invoice_id. getSalesWithoutDestination still sends its request for an empty
    // list, with [] as the body.
    runRequestCases(
        *this,
        server,
        {
            {"search",
             [filter] { return hasPayload(SaleService::getSales(filter)); },
             page(kHeader),
             "POST",
             "/Sale/Search",
             "",
             jsonBody(filter)},
            {"by id",
             [] { return hasPayload(SaleService::getSale(42)); },
             envelope(kHeader),
             "GET",
             "/Sale/GetById",
             "id=42",
             ""},
            {"synthesis",
             [] { return hasPayload(SaleService::getSaleSynthesis(42)); },
             envelope(kSynthesis),
             "GET",
             "/Sale/GetSynthesisById",
             "id=42",
             ""},
            {"by invoice",
             [] { return hasPayload(SaleService::getSalesByInvoiceId(900)); },
             envelope("[" + kHeader + "]"),
             "GET",
             "/Sale/GetByInvoiceId",
             "invoice_id=900",
             ""},
            {"create",
             [create] { return hasPayload(SaleService::createSale(create)); },
             envelope(kHeader),
             "POST",
             "/Sale/New",
             "",
             jsonBody(create)},
            {"update",
             [update] { return hasPayload(SaleService::updateSale(update)); },
             envelope(kHeader),
             "PUT",
             "/Sale/Update",
             "",
             jsonBody(update)},
            {"costs",
             [] { return hasPayload(SaleService::updateSaleCosts(42, {}, {})); },
             envelope(kHeader),
             "PUT",
             "/Sale/UpdateCosts",
             "",
             R"({"headerId":42,"totalCosts":[],"unitCosts":[]})"},
            {"packagings",
             [] {
                 // The sale is named by the outer headerId, 42. The packaging's own headerId stays
                 // 0 and is sent as it is, along with its id 0, packaging 61 and quantity 4.
                 return hasPayload(SaleService::updateSalePackagings(
                     42, {SaleHeaderPackaging{0, {}, {}, 0, 61, "", {}, 4}}));
             },
             envelope(kHeader),
             "PUT",
             "/Sale/UpdatePackagings",
             "",
             R"({"headerId":42,"packagings":[{"id":0,"createDate":null,"createUser":null,"headerId":0,)"
             R"("packagingId":61,"packagingCode":"","packagingName":null,"quantity":4}]})"},
            {"change customer",
             [change] { return hasPayload(SaleService::changeCustomer(change)); },
             envelope(kHeader),
             "PUT",
             "/Sale/Update/Customer",
             "",
             R"({"headerId":501,"newCustomerId":13,"desiredDeliveryDate":null,"keepDeliveryAddress":true})"},
            {"quote to order",
             [] { return hasPayload(SaleService::transformQuoteToSaleOrder(42)); },
             envelope(kHeader),
             "POST",
             "/Sale/QuoteToSaleOrder",
             "documentId=42",
             ""},
            {"confirm",
             [] { return hasPayload(SaleService::confirmSale(42)); },
             envelope("true"),
             "POST",
             "/Sale/Confirm",
             "id=42",
             "42"},
            {"delete",
             [] { return hasPayload(SaleService::deleteSale(42)); },
             envelope("true"),
             "DELETE",
             "/Sale/Delete",
             "id=42",
             "42"},
            {"default rounds",
             [] { return hasPayload(SaleService::assignDefaultDeliveryRoundToOpenOrders()); },
             envelope("4"),
             "POST",
             "/Sale/DeliveryRound/AssignDefaultToOpenOrders",
             "",
             ""},
            {"without destination",
             [] { return hasPayload(SaleService::getSalesWithoutDestination({})); },
             envelope("[]"),
             "POST",
             "/Sale/GetIdWithoutMailDestination",
             "",
             "[]"},
        });
}

// Line ids are 7 throughout, distinct from sale 42 and from the target sale 43, so a mix-up of
// line and sale shows in the comparison.
TEST_F(SaleServiceTest, LineRequestsMatchTheirTable)
{
    // Sale 42 is part of the filter and so goes in the body; the search has no query.
    SaleDetailFilter filter;
    filter.page = 1;
    filter.headerId = 42;
    const SaleDetail line = json::decode<SaleDetail>(sales::lineJson());
    // Both requests derive from the one decoded line, so the create and the update start from the
    // same values and differ by their conversion and its extra arguments.
    const NewSaleDetail created = NewSaleDetail::fromDetail(line, "N");
    const UpdateSaleDetail updated = UpdateSaleDetail::fromDetail(line, "C", "UNIT");

    // Some query values come from the service and not from the caller: resetDetail(7) adds
    // all_lots=true and getHistoric(3, 9) adds take=50. Customer 3 precedes product 9 in
    // getHistoric and getLastPrice, and the unequal numbers would reveal a swap.
    runRequestCases(*this,
                    server,
                    {
                        {"search",
                         [filter] { return hasPayload(SaleService::getSaleDetails(filter)); },
                         page(kLine),
                         "POST",
                         "/Sale/Detail/Search",
                         "",
                         jsonBody(filter)},
                        {"by id",
                         [] { return hasPayload(SaleService::getSaleDetail(7)); },
                         envelope(kLine),
                         "GET",
                         "/Sale/Detail/GetById",
                         "id=7",
                         ""},
                        {"create",
                         [created] { return hasPayload(SaleService::createSaleDetail(created)); },
                         envelope(kLine),
                         "POST",
                         "/Sale/Detail/New",
                         "",
                         jsonBody(created)},
                        {"update",
                         [updated] { return hasPayload(SaleService::updateSaleDetail(updated)); },
                         envelope(kLine),
                         "PUT",
                         "/Sale/Detail/Update",
                         "",
                         jsonBody(updated)},
                        {"move",
                         [] {
                             // The braces fill detailId with 7 and destinationHeaderId with 43, in
                             // that order.
                             return hasPayload(SaleService::moveSaleDetail({7, 43}));
                         },
                         envelope(kLine),
                         "POST",
                         "/Sale/Detail/Move",
                         "",
                         R"({"detailId":7,"destinationHeaderId":43})"},
                        {"position",
                         [] { return hasPayload(SaleService::updateSaleDetailPosition(7, 3)); },
                         envelope(kLine),
                         "PUT",
                         "/Sale/Detail/UpdatePosition",
                         "",
                         R"({"detailId":7,"position":3})"},
                        {"reset",
                         [] { return hasPayload(SaleService::resetDetail(7)); },
                         envelope(kLine),
                         "POST",
                         "/Sale/Detail/Reset",
                         "detail_id=7&all_lots=true",
                         ""},
                        {"delete",
                         [] { return hasPayload(SaleService::deleteSaleDetail(7)); },
                         envelope("true"),
                         "DELETE",
                         "/Sale/Detail/Delete",
                         "id=7",
                         "7"},
                        {"history",
                         [] { return hasPayload(SaleService::getHistoric(3, 9)); },
                         envelope("[" + kHistory + "]"),
                         "GET",
                         "/Sale/Detail/Historic",
                         "customerId=3&productId=9&take=50",
                         ""},
                        {"last price",
                         [] { return hasPayload(SaleService::getLastPrice(3, 9)); },
                         envelope("12"),
                         "GET",
                         "/Sale/Detail/LastPrice",
                         "customerId=3&productId=9",
                         ""},
                    });
}

// The credit note requests look alike but don't share their keys: the blank one sends the reason
// as creditNoteReasonId, the two made from a document as creditNoteReason. Likewise the date is
// deliveryDate in the first and creditNoteDate in the others.
TEST_F(SaleServiceTest, InvoiceCreditNoteAndDuplicationRequestsMatchTheirTable)
{
    SaleInvoiceFilters invoices;
    invoices.page = 1;
    invoices.take = 20;
    invoices.sortBy = {{"invoice", "DESC"}};
    // invoiceDate isn't set, and the "invoicing" row expects it as null in the body and not left
    // out.
    SaleInvoiceParameters invoicing = SaleInvoiceParameters::create();
    invoicing.deliveryNotesIds = {42, 43};
    invoicing.customerCode = "C012";
    SaleInvoiceStatementFilters statements;
    statements.page = 1;
    statements.take = 9;
    // Local times are written without a zone suffix: January 1 becomes 2026-01-01T00:00:00.000.
    // The end is the midnight that opens January 31, and it is sent as given.
    const SaleReventilateByPeriodRequest period{ZavoDateTime::local(2026, 1, 1),
                                                ZavoDateTime::local(2026, 1, 31)};
    // The nullopt is the document language, sent as null. 12 is the customer and 5 the reason.
    const SaleCreditNoteCreate blank{12,
                                     ZavoDateTime::local(2026, 3, 3),
                                     std::nullopt,
                                     "PRICE",
                                     5,
                                     "O"};
    const SaleNewCreditNoteFromSale fromSale{42,
                                             "RETURN",
                                             5,
                                             ZavoDateTime::local(2026, 3, 3),
                                             QList<qint64>{12, 15}};
    const SaleNewCreditNoteFromInvoice fromInvoice{900, "PRICE", 5, ZavoDateTime::local(2026, 3, 3)};
    // No target status is chosen, so targetStatus goes as null; the list version below sends a
    // status instead.
    const SaleDuplicateParameters duplicate{42, 12, ZavoDateTime::local(2026, 3, 10), std::nullopt};
    // create does more than copy its arguments: "  again " is sent trimmed, as "again", and the
    // final true becomes "targetStatus":"C".
    const SaleDuplicateListParameters duplicates
        = SaleDuplicateListParameters::create({42, 43},
                                              ZavoDateTime::local(2026, 3, 10),
                                              "  again ",
                                              true);

    // Answer kinds vary here as much as the bodies: a page for the search, an array for invoicing
    // and the duplicated list, a date in quotes for the last invoice, and a count for the period.
    // Reventilating one invoice sends 900 both in the query and as the body.
    runRequestCases(
        *this,
        server,
        {
            {"invoice search",
             [invoices] { return hasPayload(SaleService::searchSaleInvoices(invoices)); },
             page(invoiceJson()),
             "POST",
             "/Sale/Invoice/Search",
             "",
             jsonBody(invoices)},
            {"invoicing",
             [invoicing] { return hasPayload(SaleService::createSaleInvoice(invoicing)); },
             envelope("[" + kInvoiceInformation + "]"),
             "POST",
             "/Sale/Invoice/Generate",
             "",
             R"({"deliveryNotesIds":[42,43],"invoiceDate":null,"customerCode":"C012"})"},
            {"last invoice date",
             [] { return hasPayload(SaleService::getLastInvoiceDate()); },
             envelope(R"("2026-02-28T00:00:00")"),
             "GET",
             "/Sale/Invoice/LastDate",
             "",
             ""},
            {"invoices without destination",
             [] {
                 // Two ids are sent and the answer names just 901, so the result may be shorter
                 // than the request.
                 return hasPayload(SaleService::getInvoicesWithoutDestination({900, 901}));
             },
             envelope("[901]"),
             "POST",
             "/Sale/Invoice/GetIdWithoutMailDestination",
             "",
             "[900,901]"},
            {"statements",
             [statements] {
                 // Answered by an object that holds the page and the totals, hence envelope and
                 // not page in this row.
                 return hasPayload(SaleService::searchSaleInvoiceStatements(statements));
             },
             envelope(kStatements),
             "POST",
             "/Sale/Invoice/Statement/Search",
             "",
             jsonBody(statements)},
            {"reventilate one",
             [] { return hasPayload(SaleService::reventilateSaleInvoiceById(900)); },
             envelope("true"),
             "POST",
             "/Sale/Invoice/Reventilate/ById",
             "invoice_id=900",
             "900"},
            {"reventilate period",
             [period] { return hasPayload(SaleService::reventilateSaleInvoiceByPeriod(period)); },
             envelope("3"),
             "POST",
             "/Sale/Invoice/Reventilate/ByPeriod",
             "",
             R"({"startDate":"2026-01-01T00:00:00.000","endDate":"2026-01-31T00:00:00.000"})"},
            {"blank credit note",
             [blank] { return hasPayload(SaleService::newCreditNote(blank)); },
             envelope(kHeader),
             "POST",
             "/Sale/NewCreditNote",
             "",
             R"({"customerId":12,"deliveryDate":"2026-03-03T00:00:00.000","documentLanguageIdentifier":null,)"
             R"("creditNoteType":"PRICE","creditNoteReasonId":5,"state":"O"})"},
            {"credit note from sale",
             [fromSale] { return hasPayload(SaleService::newCreditNoteFromSale(fromSale)); },
             envelope(kHeader),
             "POST",
             "/Sale/NewCreditNoteFromSale",
             "",
             R"({"headerId":42,"creditNoteType":"RETURN","creditNoteReason":5,)"
             R"("creditNoteDate":"2026-03-03T00:00:00.000","detailIds":[12,15]})"},
            {"credit note from invoice",
             [fromInvoice] {
                 return hasPayload(SaleService::newCreditNoteFromSaleInvoice(fromInvoice));
             },
             envelope(kHeader),
             "POST",
             "/Sale/NewCreditNoteFromInvoice",
             "",
             R"({"invoiceId":900,"creditNoteType":"PRICE","creditNoteReason":5,)"
             R"("creditNoteDate":"2026-03-03T00:00:00.000"})"},
            {"duplicate",
             [duplicate] { return hasPayload(SaleService::duplicateSale(duplicate)); },
             envelope(kHeader),
             "POST",
             "/Sale/Duplicate",
             "",
             R"({"headerId":42,"customerId":12,"deliveryDate":"2026-03-10T00:00:00.000","targetStatus":null})"},
            {"duplicate list",
             [duplicates] { return hasPayload(SaleService::duplicateSalesList(duplicates)); },
             envelope("[" + kHeader + "]"),
             "POST",
             "/Sale/DuplicateList",
             "",
             R"({"headerIds":[42,43],"deliveryDate":"2026-03-10T00:00:00.000","comment":"again",)"
             R"("targetStatus":"C"})"},
        });
}

TEST_F(SaleServiceTest, ScalarAnswersAreReadStrictly)
{
    // The answer 12 has no decimal point and is still read as a double. A price in quotes is
    // refused in the failure test below.
    const auto price = answered<double>(envelope("12"),
                                        [] { return SaleService::getLastPrice(3, 9); });
    ASSERT_TRUE(price.response);
    EXPECT_EQ(*price.response, 12.0);
    // Whole-number counterpart of the price: 3 is accepted here, whereas 3.0 is listed among the
    // failures.
    const auto count = answered<qint64>(envelope("3"), [] {
        return SaleService::reventilateSaleInvoiceByPeriod(
            {ZavoDateTime::local(2026, 1, 1), ZavoDateTime::local(2026, 1, 2)});
    });
    EXPECT_EQ(count.response, 3);
    // The trailing Z makes this a UTC time, so it is compared with a UTC value of 10 o'clock,
    // whatever the zone of the machine.
    const auto date = answered<ZavoDateTime>(envelope(R"("2026-02-28T10:00:00Z")"),
                                             [] { return SaleService::getLastInvoiceDate(); });
    ASSERT_TRUE(date.response);
    EXPECT_EQ(*date.response, ZavoDateTime::utc(2026, 2, 28, 10));
    // Called with a default filter; only the decoding of the answer is under test.
    const auto statements = answered<SaleInvoiceStatementList>(envelope(kStatements), [] {
        return SaleService::searchSaleInvoiceStatements({});
    });
    ASSERT_TRUE(statements.response);
    EXPECT_EQ(statements.response->statements.dataList.size(), 1);
    EXPECT_EQ(statements.response->totalAmount, 10.0);
    // kStatements has no totalVatAmount, so a missing total reads as 0 and doesn't fail the
    // answer.
    EXPECT_EQ(statements.response->totalVatAmount, 0.0);

    // No payload is not an error, whatever the answer kind.
    for (int i = 0; i < 4; ++i)
        server.enqueueJson(200, R"({"response": null})");
    // The four calls use up the four answers queued above, one each, so the loop count must follow
    // the number of calls. They cover a boolean, a count, a list and a date.
    const auto nothing1 = finished(SaleService::confirmSale(1));
    const auto nothing2 = finished(SaleService::assignDefaultDeliveryRoundToOpenOrders());
    const auto nothing3 = finished(SaleService::getSalesWithoutDestination({1}));
    const auto nothing4 = finished(SaleService::getLastInvoiceDate());
    // True only when both members are empty: a null payload gives neither a value nor an error, so
    // a caller has to test for the response and can't infer it from the absence of an error.
    EXPECT_FALSE(nothing1.response || nothing1.error);
    EXPECT_FALSE(nothing2.response || nothing2.error);
    EXPECT_FALSE(nothing3.response || nothing3.error);
    EXPECT_FALSE(nothing4.response || nothing4.error);
}

TEST_F(SaleServiceTest, AnswersThatDoNotFitBecomeLoggedFailures)
{
    // Each answer comes close to a good one. "12" is text, 3.0 is not a whole number, 28/02/2026
    // is not an ISO date, and 1 is not a boolean. In [1, "2"] one bad element fails the list.
    // getSaleDetails gets its line in an array instead of a page, and the statements answer has a
    // total but no statements.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getLastPrice",
         envelope(R"("12")"),
         [] { return failedAsInternet(SaleService::getLastPrice(3, 9)); }},
        {"reventilateSaleInvoiceByPeriod",
         envelope("3.0"),
         [] { return failedAsInternet(SaleService::reventilateSaleInvoiceByPeriod({})); }},
        {"getLastInvoiceDate",
         envelope(R"("28/02/2026")"),
         [] { return failedAsInternet(SaleService::getLastInvoiceDate()); }},
        {"getInvoicesWithoutDestination",
         envelope(R"([1, "2"])"),
         [] {
             // Two ids are sent to match the two elements of the answer, though the text "2" is
             // what makes it fail.
             return failedAsInternet(SaleService::getInvoicesWithoutDestination({1, 2}));
         }},
        {"confirmSale", envelope("1"), [] { return failedAsInternet(SaleService::confirmSale(1)); }},
        {"getSale",
         envelope(R"({"id": 1})"),
         [] { return failedAsInternet(SaleService::getSale(1)); }},
        {"getSaleDetails",
         envelope("[" + kLine + "]"),
         [] { return failedAsInternet(SaleService::getSaleDetails({})); }},
        {"getHistoric",
         envelope(R"([{"header": "BL-1"}])"),
         [] { return failedAsInternet(SaleService::getHistoric(1, 2)); }},
        {"searchSaleInvoiceStatements",
         envelope(R"({"totalAmount": 1})"),
         [] { return failedAsInternet(SaleService::searchSaleInvoiceStatements({})); }},
        {"createSaleInvoice",
         "not json",
         [] {
             // The answer isn't JSON at all, so this case fails before any invoice could be
             // decoded and must still be logged under the operation's name.
             return failedAsInternet(
                 SaleService::createSaleInvoice(SaleInvoiceParameters::create()));
         }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Renewed on each turn and opened before the call, so the log of one operation can't
        // satisfy or spoil the check of another.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Exactly one line: a failure that is logged twice is as wrong here as one that is not
        // logged. The check also guards first() below.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(
            lines.first().startsWith(QString("[APP] SaleService ") + operation + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

// Guards against one sparse invoice failing the search for the whole page. It sends a full and a
// sparse invoice together and expects both back.
TEST_F(SaleServiceTest, AnInvoiceWithoutBankDetailsOrAddressDoesNotEmptyThePage)
{
    // This variable hides the page helper used elsewhere, so the page is built by hand and wrapped
    // with envelope.
    nlohmann::json page = {{"totalListCount", 2}, {"dataList", nlohmann::json::array()}};
    nlohmann::json full = nlohmann::json::parse(invoiceJson().toStdString());
    // Adds the address and bank keys that invoiceJson leaves out. The value "x" is arbitrary and
    // shows later that present keys are really read.
    for (const char *key : {"customerAddress1",
                            "customerAddress2",
                            "customerAddress3",
                            "customerZipCode",
                            "customerCity",
                            "bank",
                            "bankCounter",
                            "bankAccount",
                            "bankKey",
                            "bankIban",
                            "bankBic",
                            "bankDomiciliation1",
                            "bankDomiciliation2"})
        full[key] = "x";
    // Parsed afresh, so none of the keys just added to full are in it.
    nlohmann::json bare = nlohmann::json::parse(invoiceJson().toStdString());
    // An explicit null beside keys that are missing altogether: the address stays absent, so both
    // forms are covered by the one invoice.
    bare["bankIban"] = nullptr;
    // The outer braces make a list of one object. In it the reason id and code are null, while
    // creditNoteReasonName is absent.
    bare["headers"] = nlohmann::json::array({{{"id", 1},
                                              {"headerId", 42},
                                              {"header", "BL-42"},
                                              {"headerChrono", 42},
                                              {"deliveryDate", "2026-02-27"},
                                              {"amount", 105.5},
                                              {"representativeId", 14},
                                              {"representativeCode", "R14"},
                                              {"representativeName", "Marc"},
                                              {"discount", 0},
                                              {"createdById", 3},
                                              {"createdByUsername", "alice"},
                                              {"orderReference", ""},
                                              {"customerFamilyId", 5},
                                              {"customerFamilyCode", "REST"},
                                              {"customerFamilyName", "Restaurant"},
                                              {"creditNoteReasonId", nullptr},
                                              {"creditNoteReasonCode", nullptr}}});
    // The order counts: the checks below take the full invoice at index 0 and the sparse one at
    // index 1.
    page["dataList"] = {full, bare};
    server.enqueueJson(200, envelope(QByteArray::fromStdString(page.dump())));
    const auto answer = finished(SaleService::searchSaleInvoices({}));
    // On failure the message prints the error's debug text, to help find the key that was refused.
    ASSERT_TRUE(answer.response) << (answer.error ? answer.error->errorDebugMessage.toStdString()
                                                  : "");
    ASSERT_EQ(answer.response->dataList.size(), 2);
    const SaleInvoice &read = answer.response->dataList[1];
    EXPECT_EQ(read.bankIban, "");
    EXPECT_EQ(read.customerAddress1, "");
    ASSERT_EQ(read.headers.size(), 1);
    // The null id stays empty and isn't turned into 0, so a header without a reason can be told
    // from one that has it.
    EXPECT_FALSE(read.headers[0].creditNoteReasonId);
    EXPECT_EQ(read.headers[0].creditNoteReasonName, "");
    // The full invoice keeps its own value, which shows that tolerance for the sparse one doesn't
    // drop bank data that was sent.
    EXPECT_EQ(answer.response->dataList[0].bankIban, "x");
}

} // namespace
