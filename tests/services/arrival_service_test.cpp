// The arrival service: every operation's verb, path, query and body as its
// table gives them, the answers each decodes, and the waits of the long jobs.
#include "services/arrival/arrival_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "timeout_recorder.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace std::chrono_literals;

namespace {

const QByteArray kHeader
    = R"({"id": 301, "header": "RE-2026-0301", "type": "ORDER", "statusOrigin": "O",
    "status": "C", "supplierId": 3, "supplierVatApplianceId": 1})";
const QByteArray kLine = R"({"id": 9001, "headerId": 301, "lineType": "P", "productCode": "SAUM01",
    "fiscalStatus": "STANDARD", "statusOrigin": "N", "status": "C", "entryMode": "UNIT", "lotCode": "L2026-0031"})";
const QByteArray kSynthesis = R"({"productNumber": 1, "lineNumber": 1, "totalBox": 3, "totalUnit": 3,
    "totalWeight": 16.2, "vatDetails": [{"vatRate": 5.5, "vatBase": 145.8, "vatAmount": 8.02,
    "productVatAppliance": "N"}], "totalGrossAmount": 145.8, "totalDiscountAmount": 0, "totalNetAmount": 145.8,
    "totalFeesAmount": 0, "totalTaxesAmount": 0, "totalDepositAmount": 0, "totalAmountExcludingTax": 145.8,
    "totalVatAmount": 8.02, "totalAmount": 153.82})";
const QByteArray kCandidate
    = R"({"id": 301, "header": "RE-2026-0301", "headerChrono": 301, "type": "ORDER",
    "status": "C", "deliveryDate": "2026-03-04", "dueDate": "2026-04-30", "amountExcludingTax": 145.8})";
const QByteArray kPreview
    = R"({"deliveryNotesCount": 1, "amountExcludingTax": 145.8, "vatAmount": 8.02,
    "amountDeposit": 0, "amount": 153.82, "dueDate": "2026-04-30", "nextInvoiceNumber": "FF-1041",
    "accountingBreakdowns": [], "vatBreakdowns": []})";
const QByteArray kInvoice = R"({"id": 40, "invoice": 1040, "invoiceReference": "FF-1040",
    "invoiceDate": "2026-03-31", "paymentConditionId": 2, "paymentConditionCode": "30J",
    "paymentConditionName": "30 jours", "dueDate": "2026-04-30", "supplierInvoice": "PDN-9981", "journalCode": "HA",
    "supplierId": 3, "supplierCode": "F0003", "supplierCompanyName": "PDN", "supplierCommercialName": "PDN",
    "supplierSiret": "", "supplierVatIntracom": "", "supplierTaxProfileId": 2, "supplierTaxProfileCode": "STD",
    "supplierTaxProfileName": "Standard", "supplierVatApplianceId": 1, "supplierVatApplianceCode": "N",
    "supplierVatApplianceName": "National", "supplierAccountingChargeId": 7, "supplierAccountingChargeCode": "401",
    "supplierAccountingChargeName": "Fournisseurs", "supplierAddress1": "", "supplierAddress2": "",
    "supplierAddress3": "", "supplierZipCode": "", "supplierCity": "", "supplierCountryId": 1,
    "supplierCountryCode": "FR", "supplierCountryName": "France", "bank": "", "bankCounter": "", "bankAccount": "",
    "bankKey": "", "bankIban": "", "bankBic": "", "bankDomiciliation1": "", "bankDomiciliation2": "",
    "amountDeposit": 0, "amountExcludingTax": 145.8, "vatAmount": 8.02, "amount": 153.82, "headers": [],
    "details": []})";

class ArrivalServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

QByteArray list(const QByteArray &item)
{
    return envelope("[" + item + "]");
}

TEST_F(ArrivalServiceTest, DocumentRequestsMatchTheirTable)
{
    ArrivalFilter filter;
    filter.page = 1;
    filter.take = 9;
    ArrivalHeaderCreate create = ArrivalHeaderCreate::create("C");
    create.supplierId = 3;
    create.desiredDeliveryDate = ZavoDateTime::local(2026, 3, 4);
    ArrivalDuplicateParameters duplicate{301, 3, ZavoDateTime::local(2026, 3, 9), std::nullopt};
    const auto dupList
        = ArrivalDuplicateListParameters::create({301}, ZavoDateTime::local(2026, 3, 9), "", false);
    const ArrivalCreditNoteCreate credit{3,
                                         ZavoDateTime::local(2026, 3, 5),
                                         std::nullopt,
                                         "PRICE",
                                         5,
                                         "O"};
    const ArrivalNewCreditNoteFromInvoice fromInvoice{40,
                                                      "RETURN",
                                                      5,
                                                      ZavoDateTime::local(2026, 3, 5)};
    ArrivalUnitCost unitCost;
    unitCost.costId = 3;
    unitCost.costType = "CHARGE";
    unitCost.costValue = 0.5;

    runRequestCases(
        *this,
        server,
        {
            {"getArrivals",
             [filter] { return hasPayload(ArrivalService::getArrivals(filter)); },
             page(kHeader),
             "POST",
             "/Arrival/Purchase/Search",
             "",
             QByteArray::fromStdString(json::encode(filter).dump())},
            {"getArrival",
             [] { return hasPayload(ArrivalService::getArrival(301)); },
             envelope(kHeader),
             "GET",
             "/Arrival/GetById",
             "id=301",
             ""},
            {"getArrival negative",
             [] { return hasPayload(ArrivalService::getArrival(-4)); },
             envelope(kHeader),
             "GET",
             "/Arrival/GetById",
             "id=-4",
             ""},
            {"getArrivalSynthesis",
             [] { return hasPayload(ArrivalService::getArrivalSynthesis(301)); },
             envelope(kSynthesis),
             "GET",
             "/Arrival/GetSynthesisById",
             "id=301",
             ""},
            {"getArrivalByLotId",
             [] { return hasPayload(ArrivalService::getArrivalByLotId(31)); },
             envelope(kHeader),
             "GET",
             "/Arrival/GetByLotId",
             "lot_id=31",
             ""},
            {"createArrival",
             [create] { return hasPayload(ArrivalService::createArrival(create)); },
             envelope(kHeader),
             "POST",
             "/Arrival/New",
             "",
             R"({"supplierId":3,"desiredDeliveryDate":"2026-03-04T00:00:00.000","state":"C",)"
             R"("documentLanguageIdentifier":null})"},
            {"confirmArrival",
             [] { return hasPayload(ArrivalService::confirmArrival(42)); },
             envelope("true"),
             "POST",
             "/Arrival/Confirm",
             "id=42",
             "42"},
            {"validateArrival",
             [] { return hasPayload(ArrivalService::validateArrival(42)); },
             envelope("true"),
             "POST",
             "/Arrival/Validate",
             "id=42",
             "42"},
            {"devalidateArrival",
             [] { return hasPayload(ArrivalService::devalidateArrival(42)); },
             envelope("true"),
             "POST",
             "/Arrival/Devalidate",
             "id=42",
             "42"},
            {"transformQuoteToArrivalOrder",
             [] { return hasPayload(ArrivalService::transformQuoteToArrivalOrder(42)); },
             envelope(kHeader),
             "POST",
             "/Arrival/QuoteToArrivalOrder",
             "documentId=42",
             ""},
            {"deleteArrival",
             [] { return hasPayload(ArrivalService::deleteArrival(42)); },
             envelope("true"),
             "DELETE",
             "/Arrival/Delete",
             "id=42",
             "42"},
            {"updateArrivalCosts",
             [unitCost] {
                 return hasPayload(ArrivalService::updateArrivalCosts(301, {}, {unitCost}));
             },
             envelope(kHeader),
             "PUT",
             "/Arrival/UpdateCosts",
             "",
             R"({"headerId":301,"totalCosts":[],"unitCosts":[{"id":0,"createDate":null,"createUser":null,)"
             R"("costId":3,"code":"","name":null,"unit":"","costType":"CHARGE","costValue":0.5,"costAmount":0.0,)"
             R"("vatApplianceId":null,"accountingNumberId":null,"waiverThreshold":null}]})"},
            {"duplicateArrival",
             [duplicate] { return hasPayload(ArrivalService::duplicateArrival(duplicate)); },
             envelope(kHeader),
             "POST",
             "/Arrival/Duplicate",
             "",
             R"({"headerId":301,"supplierId":3,"deliveryDate":"2026-03-09T00:00:00.000","targetStatus":null})"},
            {"duplicateArrivalsList",
             [dupList] { return hasPayload(ArrivalService::duplicateArrivalsList(dupList)); },
             list(kHeader),
             "POST",
             "/Arrival/DuplicateList",
             "",
             R"({"headerIds":[301],"deliveryDate":"2026-03-09T00:00:00.000","comment":null,"targetStatus":"O"})"},
            {"newCreditNote",
             [credit] { return hasPayload(ArrivalService::newCreditNote(credit)); },
             envelope(kHeader),
             "POST",
             "/Arrival/NewCreditNote",
             "",
             R"({"supplierId":3,"deliveryDate":"2026-03-05T00:00:00.000","documentLanguageIdentifier":null,)"
             R"("creditNoteType":"PRICE","creditNoteReasonId":5,"state":"O"})"},
            {"newCreditNoteFromArrival",
             [] {
                 return hasPayload(ArrivalService::newCreditNoteFromArrival(
                     {301, "RETURN", 5, ZavoDateTime::local(2026, 3, 5), QList<qint64>{9001}}));
             },
             envelope(kHeader),
             "POST",
             "/Arrival/NewCreditNoteFromArrival",
             "",
             R"({"headerId":301,"creditNoteType":"RETURN","creditNoteReason":5,)"
             R"("creditNoteDate":"2026-03-05T00:00:00.000","detailIds":[9001]})"},
            {"newCreditNoteFromInvoice",
             [fromInvoice] {
                 return hasPayload(ArrivalService::newCreditNoteFromInvoice(fromInvoice));
             },
             envelope(kHeader),
             "POST",
             "/Arrival/NewCreditNoteFromInvoice",
             "",
             R"({"invoiceId":40,"creditNoteType":"RETURN","creditNoteReason":5,)"
             R"("creditNoteDate":"2026-03-05T00:00:00.000"})"},
            {"getArrivalsWithoutDestination",
             [] { return hasPayload(ArrivalService::getArrivalsWithoutDestination({})); },
             envelope("[301]"),
             "POST",
             "/Arrival/GetIdWithoutMailDestination",
             "",
             "[]"},
        });
}

TEST_F(ArrivalServiceTest, LineRequestsMatchTheirTable)
{
    ArrivalDetailFilter filter;
    filter.page = 1;
    filter.take = 6;
    filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
    NewArrivalDetail created;
    created.headerId = 301;
    created.productId = 7;
    created.status = "C";
    created.warehouseId = 1;
    UpdateArrivalDetail updated;
    updated.detailId = 9001;
    updated.status = "C";
    updated.entryMode = "UNIT";
    runRequestCases(
        *this,
        server,
        {
            {"getArrivalDetails",
             [filter] { return hasPayload(ArrivalService::getArrivalDetails(301, filter)); },
             page(kLine),
             "POST",
             "/Arrival/Detail/Search",
             "header_id=301",
             R"({"_Page":1,"_Take":6,"_SortBy":{"position":"ASC","id":"ASC"},"search":null,)"
             R"("_create_date_from":null,"_create_date_to":null})"},
            {"getArrivalDetail",
             [] { return hasPayload(ArrivalService::getArrivalDetail(9001)); },
             envelope(kLine),
             "GET",
             "/Arrival/Detail/GetById",
             "id=9001",
             ""},
            {"createArrivalDetail",
             [created] { return hasPayload(ArrivalService::createArrivalDetail(created)); },
             envelope(kLine),
             "POST",
             "/Arrival/Detail/New",
             "",
             QByteArray::fromStdString(json::encode(created).dump())},
            {"updateArrivalDetail",
             [updated] { return hasPayload(ArrivalService::updateArrivalDetail(updated)); },
             envelope(kLine),
             "PUT",
             "/Arrival/Detail/Update",
             "",
             QByteArray::fromStdString(json::encode(updated).dump())},
            {"updateArrivalDetailPosition",
             [] { return hasPayload(ArrivalService::updateArrivalDetailPosition(9001, 1)); },
             envelope(kLine),
             "PUT",
             "/Arrival/Detail/UpdatePosition",
             "",
             R"({"detailId":9001,"position":1})"},
            {"deleteArrivalDetail",
             [] { return hasPayload(ArrivalService::deleteArrivalDetail(42)); },
             envelope("true"),
             "DELETE",
             "/Arrival/Detail/Delete",
             "id=42",
             "42"},
        });
}

TEST_F(ArrivalServiceTest, InvoiceRequestsMatchTheirTable)
{
    ArrivalInvoiceFilter search;
    search.page = 1;
    search.take = 5;
    search.search = "FF-1040";
    ArrivalToInvoiceFilter candidates;
    candidates.supplierId = 3;
    const ArrivalInvoicePreviewParameters preview{{301}, ZavoDateTime::local(2026, 3, 14)};
    ArrivalInvoiceControlParameters posting;
    posting.deliveryNotesIds = {301};
    posting.invoiceDate = ZavoDateTime::local(2026, 3, 14);
    posting.supplierInvoice = "PDN-9981";
    const ArrivalReventilateByPeriodRequest period{ZavoDateTime::local(2026, 1, 1),
                                                   ZavoDateTime::local(2026, 3, 31)};
    runRequestCases(
        *this,
        server,
        {
            {"searchArrivalInvoices",
             [search] { return hasPayload(ArrivalService::searchArrivalInvoices(search)); },
             page(kInvoice),
             "POST",
             "/Arrival/Invoice/Search",
             "",
             QByteArray::fromStdString(json::encode(search).dump())},
            {"getDeliveryNotesToInvoice",
             [candidates] {
                 return hasPayload(ArrivalService::getDeliveryNotesToInvoice(candidates));
             },
             list(kCandidate),
             "POST",
             "/Arrival/Invoice/DeliveryNotesToInvoice",
             "",
             R"({"supplier_id":3,"delivery_date_from":null,"delivery_date_to":null})"},
            {"previewArrivalInvoice",
             [preview] { return hasPayload(ArrivalService::previewArrivalInvoice(preview)); },
             envelope(kPreview),
             "POST",
             "/Arrival/Invoice/Preview",
             "",
             R"({"deliveryNotesIds":[301],"invoiceDate":"2026-03-14T00:00:00.000"})"},
            {"computeArrivalInvoiceDueDate",
             [] {
                 return hasPayload(
                     ArrivalService::computeArrivalInvoiceDueDate(8,
                                                                  ZavoDateTime::local(2025, 3, 14)));
             },
             envelope(R"("2025-04-14T00:00:00.000")"),
             "GET",
             "/Arrival/Invoice/DueDate",
             // The date's colons are percent-encoded like every query value.
             "supplier_id=8&invoice_date=2025-03-14T00%3A00%3A00.000",
             ""},
            {"createArrivalInvoice",
             [posting] { return hasPayload(ArrivalService::createArrivalInvoice(posting)); },
             envelope("true"),
             "POST",
             "/Arrival/Invoice/Generate",
             "",
             QByteArray::fromStdString(json::encode(posting).dump())},
            {"deInvoiceArrival",
             [] { return hasPayload(ArrivalService::deInvoiceArrival(57)); },
             envelope("true"),
             "DELETE",
             "/Arrival/Invoice/Delete",
             "invoice_id=57",
             "57"},
            {"reventilateArrivalInvoiceByPeriod",
             [period] {
                 return hasPayload(ArrivalService::reventilateArrivalInvoiceByPeriod(period));
             },
             envelope("12"),
             "POST",
             "/Arrival/Invoice/Reventilate/ByPeriod",
             "",
             R"({"startDate":"2026-01-01T00:00:00.000","endDate":"2026-03-31T00:00:00.000"})"},
        });
}

TEST_F(ArrivalServiceTest, AnswersDecodeIntoTheirRecords)
{
    server.enqueueJson(200, envelope(R"("2025-04-14T00:00:00.000")"));
    const auto due = finished(
        ArrivalService::computeArrivalInvoiceDueDate(8, ZavoDateTime::local(2025, 3, 14)));
    ASSERT_TRUE(due.response);
    EXPECT_EQ(*due.response, ZavoDateTime::local(2025, 4, 14));

    server.enqueueJson(200, list(kHeader + "," + kHeader));
    const auto copies = finished(ArrivalService::duplicateArrivalsList({}));
    ASSERT_TRUE(copies.response);
    EXPECT_EQ(copies.response->size(), 2);

    server.enqueueJson(200, envelope("[301, 305]"));
    const auto ids = finished(ArrivalService::getArrivalsWithoutDestination({301, 305, 306}));
    ASSERT_TRUE(ids.response);
    EXPECT_EQ(*ids.response, (QList<qint64>{301, 305}));

    server.enqueueJson(200, envelope(kLine));
    const auto line = finished(ArrivalService::getArrivalDetail(9001));
    ASSERT_TRUE(line.response);
    EXPECT_EQ(line.response->lotCode, "L2026-0031");

    server.enqueueJson(200, "{\"response\": null}");
    const auto none = finished(ArrivalService::getArrival(1));
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);

    // A refusal passes unchanged.
    const QByteArray notFound = R"({"errorCode": "NOT_FOUND", "errorMessage": "No document",
        "errorDescription": "", "errorDebugMessage": "Arrival 99"})";
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notFound + R"(, "errorCause": )"
                           + notFound + R"(, "errorDebugMessage": "Arrival 99"}})");
    LogCapture log;
    const auto refused = finished(ArrivalService::updateArrival(ArrivalHeaderUpdate{}));
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "NOT_FOUND");
    EXPECT_TRUE(log.linesStartingWith("[APP] ").isEmpty());
}

TEST_F(ArrivalServiceTest, BadAnswersBecomeInternetEnvelopesWithOneLogLine)
{
    QByteArray withoutDetails = kInvoice;
    withoutDetails.replace(R"("details": [])", R"("other": [])");
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getArrival",
         envelope(R"({"id": 301})"),
         [] { return failedAsInternet(ArrivalService::getArrival(301)); }},
        {"confirmArrival",
         envelope("1"),
         [] { return failedAsInternet(ArrivalService::confirmArrival(301)); }},
        {"searchArrivalInvoices",
         page(withoutDetails),
         [] { return failedAsInternet(ArrivalService::searchArrivalInvoices({})); }},
        {"getDeliveryNotesToInvoice",
         list(R"({"id": 301})"),
         [] { return failedAsInternet(ArrivalService::getDeliveryNotesToInvoice({})); }},
        {"computeArrivalInvoiceDueDate",
         envelope(R"("fin avril")"),
         [] { return failedAsInternet(ArrivalService::computeArrivalInvoiceDueDate(8, {})); }},
        {"getArrivalSynthesis",
         envelope(R"({"productNumber": 1})"),
         [] { return failedAsInternet(ArrivalService::getArrivalSynthesis(301)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] ArrivalService ") + operation
                                             + " exception:\n\t"));
    }
}

TEST_F(ArrivalServiceTest, LongJobsWaitLongerThanTheDefault)
{
    TimeoutRecorder timeouts;
    const std::tuple<const char *, QByteArray, int, std::function<QFuture<bool>()>> waiting[] = {
        {"confirmArrival",
         envelope("true"),
         60,
         [] { return hasPayload(ArrivalService::confirmArrival(42)); }},
        {"duplicateArrival",
         envelope(kHeader),
         3600,
         [] { return hasPayload(ArrivalService::duplicateArrival({})); }},
    };
    for (const auto &[operation, answer, seconds, call] : waiting) {
        SCOPED_TRACE(operation);
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        EXPECT_EQ(timeouts.lastSeconds(), seconds);
    }
}

// Purchases are re-posted within the standard wait; only the sales
// re-posting waits longer.
TEST_F(ArrivalServiceTest, RepostingAPeriodWaitsTheStandardTime)
{
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope("7"));
    const auto answer = finished(ArrivalService::reventilateArrivalInvoiceByPeriod({}));
    EXPECT_EQ(answer.response, 7);
    EXPECT_EQ(timeouts.lastSeconds(), 15);
}

TEST_F(ArrivalServiceTest, OrdinaryCallsGiveUpAfterTheDefaultWait)
{
    TimeoutRecorder timeouts;
    ApiHelpers::setTimeoutScale(0.01); // 15 s -> 150 ms
    server.enqueueJson(200, envelope("true"), 1500ms);
    const auto late = finished(ArrivalService::validateArrival(42));
    EXPECT_EQ(timeouts.lastSeconds(), 15);
    EXPECT_FALSE(late.response);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");
}

} // namespace
