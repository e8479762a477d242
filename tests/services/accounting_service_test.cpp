// The accounting breakdown service: each operation's request, its failures,
// and the waits of the two re-postings by period.
#include "services/accounting/accounting_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "timeout_recorder.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// A VAT-line record as the server answers it. Its purchase and sales account ids are both set, but
// only the sales account comes with a nested record; the decoding test depends on that difference,
// so adding an "arrivalsAccounting" object here would break it.
const QByteArray kVatLine = R"({"id": 4, "thirdPartyApplianceId": 83, "productApplianceId": 87,
    "thirdPartyAccountingChargeId": null, "productAccountingChargeId": 71,
    "arrivalsAccountingId": 4487, "salesAccountingId": 4482,
    "arrivalsDiscountAccountingId": null, "salesDiscountAccountingId": 4485,
    "thirdPartyAppliance": {"id": 83, "code": "FR", "name": "France", "vatSelfLiquidation": false},
    "productAppliance": {"id": 87, "code": "NORMAL", "name": "Taux normal"},
    "salesAccounting": {"id": 4482, "code": "707200", "name": "Ventes", "actif": true}})";
// The tax-rate counterpart: "taxEntryId" and the id of the nested "taxEntry" are both 2, and the
// value 4.2 inside it is what the decoding test reads back.
const QByteArray kTaxExtended = R"({"id": 1, "taxEntryId": 2, "thirdPartyAccountingChargeId": null,
    "productAccountingChargeId": 71, "arrivalsAccountingId": 4486, "salesAccountingId": null,
    "taxEntry": {"id": 2, "thirdPartyApplianceId": 1, "productApplianceId": 1, "unitId": 1,
                 "value": 4.2, "startDate": "2026-01-01T00:00:00"}})";

class AccountingServiceTest : public ApiTestFixture
{
public:
    // Public, unlike a helper that only the test bodies could reach, so that code handed the
    // fixture from outside, as runRequestCases is, can wait for a call's bool result.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(AccountingServiceTest, RequestsMatchTheirTable)
{
    // Only the page and the sort are set, so the other keys of the expected search body come from
    // the filter's defaults: "_Take" is -1 and both creation dates are written as null rather than
    // left out.
    VatLineAccountingBreakdownFilter vatFilter;
    vatFilter.page = 1;
    vatFilter.sortBy = SortBy{};
    // Four of the eight fields are set. The expected body still names all eight, with null for the
    // other four, so a field dropped when empty would fail the row.
    VatLineAccountingBreakdownCreate vatCreate = VatLineAccountingBreakdownCreate::create();
    vatCreate.thirdPartyApplianceId = 83;
    vatCreate.productApplianceId = 86;
    vatCreate.productAccountingChargeId = 71;
    vatCreate.salesAccountingId = 4481;
    // An update carries the breakdown's id and its four accounts, and no regime or charge. With
    // one account set, the other three are sent as null.
    VatLineAccountingBreakdownUpdate vatUpdate = VatLineAccountingBreakdownUpdate::create();
    vatUpdate.vatLineAccountingBreakdownId = 3;
    vatUpdate.arrivalsAccountingId = 4486;
    TaxExtendedAccountingBreakdownFilter taxFilter;
    taxFilter.page = 1;
    taxFilter.sortBy = SortBy{};
    // This key is written without the leading underscore that the paging keys have, and this
    // search sends no creation dates, unlike the VAT-line one.
    taxFilter.taxEntryId = 2;
    TaxExtendedAccountingBreakdownCreate taxCreate = TaxExtendedAccountingBreakdownCreate::create();
    taxCreate.taxEntryId = 2;
    taxCreate.salesAccountingId = 4481;
    // Just the id is set, so the expected body shows both accounts going out as null.
    TaxExtendedAccountingBreakdownUpdate taxUpdate = TaxExtendedAccountingBreakdownUpdate::create();
    taxUpdate.taxExtendedAccountingBreakdownId = 1;

    // Each row gives a name, the call, the server's answer, then the expected verb, path, query
    // and body. The deletions name their id twice, in the query ("id=42") and as a bare number in
    // the body ("42"). The lambdas capture their request by value, so each row holds its own copy.
    runRequestCases(
        *this,
        server,
        {
            {"VAT-line search",
             [vatFilter] {
                 return hasPayload(AccountingService::getVatLineAccountingBreakdowns(vatFilter));
             },
             page(kVatLine),
             "POST",
             "/Accounting/VatLineAccountingBreakdown/Search",
             "",
             R"({"_Page":1,"_Take":-1,"_SortBy":{},"_create_date_from":null,"_create_date_to":null})"},
            {"new VAT-line breakdown",
             [vatCreate] {
                 // The answer is the shared record with product regime 87 although the request
                 // sends 86: the answer need not echo the request.
                 return hasPayload(AccountingService::createVatLineAccountingBreakdown(vatCreate));
             },
             envelope(kVatLine),
             "POST",
             "/Accounting/VatLineAccountingBreakdown/New",
             "",
             R"({"thirdPartyApplianceId":83,"productApplianceId":86,"thirdPartyAccountingChargeId":null,)"
             R"("productAccountingChargeId":71,"arrivalsAccountingId":null,"salesAccountingId":4481,)"
             R"("arrivalsDiscountAccountingId":null,"salesDiscountAccountingId":null})"},
            {"changed VAT-line breakdown",
             [vatUpdate] {
                 return hasPayload(AccountingService::updateVatLineAccountingBreakdown(vatUpdate));
             },
             envelope(kVatLine),
             "PUT",
             "/Accounting/VatLineAccountingBreakdown/Update",
             "",
             R"({"vatLineAccountingBreakdownId":3,"arrivalsAccountingId":4486,"salesAccountingId":null,)"
             R"("arrivalsDiscountAccountingId":null,"salesDiscountAccountingId":null})"},
            {"deleted VAT-line breakdown",
             [] { return hasPayload(AccountingService::deleteVatLineAccountingBreakdown(42)); },
             envelope("true"),
             "DELETE",
             "/Accounting/VatLineAccountingBreakdown/Delete",
             "id=42",
             "42"},
            {"tax-rate search",
             [taxFilter] {
                 return hasPayload(AccountingService::getTaxExtendedAccountingBreakdowns(taxFilter));
             },
             page(kTaxExtended),
             "POST",
             "/Accounting/TaxExtendedAccountingBreakdown/Search",
             "",
             R"({"_Page":1,"_Take":-1,"_SortBy":{},"taxEntryId":2})"},
            {"new tax-rate breakdown",
             [taxCreate] {
                 return hasPayload(AccountingService::createTaxExtendedAccountingBreakdown(taxCreate));
             },
             envelope(kTaxExtended),
             "POST",
             "/Accounting/TaxExtendedAccountingBreakdown/New",
             "",
             R"({"taxEntryId":2,"thirdPartyAccountingChargeId":null,"productAccountingChargeId":null,)"
             R"("arrivalsAccountingId":null,"salesAccountingId":4481})"},
            {"changed tax-rate breakdown",
             [taxUpdate] {
                 return hasPayload(AccountingService::updateTaxExtendedAccountingBreakdown(taxUpdate));
             },
             envelope(kTaxExtended),
             "PUT",
             "/Accounting/TaxExtendedAccountingBreakdown/Update",
             "",
             R"({"taxExtendedAccountingBreakdownId":1,"arrivalsAccountingId":null,"salesAccountingId":null})"},
            {"deleted tax-rate breakdown",
             [] { return hasPayload(AccountingService::deleteTaxExtendedAccountingBreakdown(7)); },
             envelope("true"),
             "DELETE",
             "/Accounting/TaxExtendedAccountingBreakdown/Delete",
             "id=7",
             "7"},
        });
}

TEST_F(AccountingServiceTest, AnswersAreDecodedWithTheirNestedRecords)
{
    // The answer is queued before the call that will use it, and the tax-rate answer only after
    // the VAT-line one has been read, so neither call can receive the other's record.
    server.enqueueJson(200, page(kVatLine));
    const auto vat = finished(AccountingService::getVatLineAccountingBreakdowns({}));
    // An ASSERT, because the lines below dereference the response; the size check likewise guards
    // first().
    ASSERT_TRUE(vat.response);
    ASSERT_EQ(vat.response->dataList.size(), 1);
    const VatLineAccountingBreakdown &record = vat.response->dataList.first();
    EXPECT_EQ(record.salesDiscountAccountingId, 4485);
    ASSERT_TRUE(record.thirdPartyAppliance);
    EXPECT_EQ(record.thirdPartyAppliance->name, "France");
    ASSERT_TRUE(record.salesAccounting);
    EXPECT_EQ(record.salesAccounting->code, "707200");
    // The record has purchase account id 4487 but no nested account, so the nested field stays
    // empty: it is not built from the id alone.
    EXPECT_FALSE(record.arrivalsAccounting);

    server.enqueueJson(200, page(kTaxExtended));
    const auto tax = finished(AccountingService::getTaxExtendedAccountingBreakdowns({}));
    ASSERT_TRUE(tax.response);
    ASSERT_TRUE(tax.response->dataList.first().taxEntry);
    EXPECT_EQ(tax.response->dataList.first().taxEntry->value, 4.2);
}

TEST_F(AccountingServiceTest, FailuresBecomeEnvelopesWithOneLogLineNamingTheOperation)
{
    // Each answer arrives with status 200, so the failure has to come from reading the body: a
    // record lacking required fields, a page that is not JSON, or a string where a boolean
    // belongs. failedAsInternet brings the differing result types down to one QFuture<bool>, which
    // lets them share a table. The first column is also matched in the log, so it must spell the
    // operation exactly.
    const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>> cases = {
        // The breakdown's third party regime is required.
        {"createVatLineAccountingBreakdown",
         envelope(R"({"id": 4, "productApplianceId": 87})"),
         [] { return failedAsInternet(AccountingService::createVatLineAccountingBreakdown({})); }},
        {"getVatLineAccountingBreakdowns",
         "<html>busy</html>",
         [] { return failedAsInternet(AccountingService::getVatLineAccountingBreakdowns({})); }},
        {"deleteTaxExtendedAccountingBreakdown",
         envelope(R"("yes")"),
         [] { return failedAsInternet(AccountingService::deleteTaxExtendedAccountingBreakdown(1)); }},
        {"updateTaxExtendedAccountingBreakdown",
         envelope(R"({"id": 1})"),
         [] { return failedAsInternet(AccountingService::updateTaxExtendedAccountingBreakdown({})); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Created anew for each case and before the call, so that the count of one below covers
        // this operation alone.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Fails on a missing entry and on a failure logged twice, and stops before first() could
        // be taken from an empty list.
        ASSERT_EQ(lines.size(), 1);
        // The entry spans more than one line of text, as the prefix itself holds a line break.
        // Only the prefix is compared; the error's own wording after the tab is left free.
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] AccountingService ") + operation
                                             + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

TEST_F(AccountingServiceTest, SalesArePostedAgainWithALongerWaitThanPurchases)
{
    // Must exist before the requests are made. It gives the latest wait only, so each one is read
    // right after its own call.
    TimeoutRecorder timeouts;
    const DocumentReventilateByPeriodRequest period{ZavoDateTime::local(2026, 12, 1),
                                                    ZavoDateTime::local(2026, 12, 31)};
    server.enqueueJson(200, envelope("4"));
    EXPECT_EQ(finished(SaleService::reventilateSaleInvoiceByPeriod(period)).response, 4);
    EXPECT_EQ(timeouts.lastSeconds(), 600);
    server.enqueueJson(200, envelope("2"));
    EXPECT_EQ(finished(ArrivalService::reventilateArrivalInvoiceByPeriod(period)).response, 2);
    // The short wait comes second on purpose of order: had the 600 seconds of the sales call
    // carried over to later requests, this would read 600 instead of 15.
    EXPECT_EQ(timeouts.lastSeconds(), 15);
}

} // namespace
