// The VAT service: each operation's request and its failures.
#include "services/tax/vat_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kThirdParty
    = R"({"id": 84, "code": "EU", "name": "Intracommunautaire", "vatSelfLiquidation": true})";
const QByteArray kProduct = R"({"id": 86, "code": "REDUCED", "name": "Taux réduit"})";
const QByteArray kVatRateBody = R"({"id": 2, "thirdPartyApplianceId": 83, "productApplianceId": 87,
    "rate": 20, "startDate": "2026-01-01T00:00:00", "arrivalsAccountingId": 301, "salesAccountingId": 302})";

class VatServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(VatServiceTest, RequestsMatchTheirTable)
{
    VatRateFilter filter;
    filter.page = 1;
    filter.sortBy = {{kVatRateSortThirdParty, "DESC"}, {kVatRateSortProduct, "DESC"}};
    filter.thirdPartyApplianceId = 83;
    VatRateCreate rate = VatRateCreate::create();
    rate.thirdPartyApplianceId = 83;
    rate.productApplianceId = 87;
    rate.rate = 2.1;
    VatRateUpdate rateUpdate = VatRateUpdate::create();
    rateUpdate.vatRateId = 2;
    rateUpdate.rate = 5.5;
    VatThirdPartyApplianceCreate thirdParty{"DOM", "Outre-mer", false};
    VatThirdPartyApplianceUpdate thirdPartyUpdate{84, "Intra-EU", true};
    VatProductApplianceCreate product{"SUPER", "Super réduit"};
    VatProductApplianceUpdate productUpdate{86, "Réduit"};

    runRequestCases(
        *this,
        server,
        {
            {"rates",
             [filter] { return hasPayload(VatService::getVATRates(filter)); },
             page(kVatRateBody),
             "POST",
             "/Vat/Rate/Search",
             "",
             jsonBody(filter)},
            {"new rate",
             [rate] { return hasPayload(VatService::createRate(rate)); },
             envelope(kVatRateBody),
             "POST",
             "/Vat/Rate/New",
             "",
             jsonBody(rate)},
            {"changed rate",
             [rateUpdate] { return hasPayload(VatService::updateRate(rateUpdate)); },
             envelope(kVatRateBody),
             "PUT",
             "/Vat/Rate/Update",
             "",
             R"({"vatRateId":2,"rate":5.5,"arrivalsAccountingId":null,"salesAccountingId":null})"},
            {"deleted rate",
             [] { return hasPayload(VatService::deleteRate(2)); },
             envelope("true"),
             "DELETE",
             "/Vat/Rate/Delete",
             "id=2",
             "2"},
            {"third-party regimes",
             [] { return hasPayload(VatService::getVATThirdPartyAppliances()); },
             page(kThirdParty),
             "GET",
             "/Vat/Appliance/ThirdParty/GetAll",
             "",
             ""},
            {"new third-party regime",
             [thirdParty] { return hasPayload(VatService::createThirdPartyAppliance(thirdParty)); },
             envelope(kThirdParty),
             "POST",
             "/Vat/Appliance/ThirdParty/New",
             "",
             R"({"code":"DOM","name":"Outre-mer","vatSelfLiquidation":false})"},
            {"changed third-party regime",
             [thirdPartyUpdate] {
                 return hasPayload(VatService::updateThirdPartyAppliance(thirdPartyUpdate));
             },
             envelope(kThirdParty),
             "PUT",
             "/Vat/Appliance/ThirdParty/Update",
             "",
             R"({"applianceId":84,"name":"Intra-EU","vatSelfLiquidation":true})"},
            {"deleted third-party regime",
             [] { return hasPayload(VatService::deleteThirdPartyAppliance(85)); },
             envelope("true"),
             "DELETE",
             "/Vat/Appliance/ThirdParty/Delete",
             "id=85",
             "85"},
            {"product regimes",
             [] { return hasPayload(VatService::getVATProductAppliances()); },
             page(kProduct),
             "GET",
             "/Vat/Appliance/Product/GetAll",
             "",
             ""},
            {"new product regime",
             [product] { return hasPayload(VatService::createProductAppliance(product)); },
             envelope(kProduct),
             "POST",
             "/Vat/Appliance/Product/New",
             "",
             jsonBody(product)},
            {"changed product regime",
             [productUpdate] {
                 return hasPayload(VatService::updateProductAppliance(productUpdate));
             },
             envelope(kProduct),
             "PUT",
             "/Vat/Appliance/Product/Update",
             "",
             R"({"applianceId":86,"name":"Réduit"})"},
            {"deleted product regime",
             [] { return hasPayload(VatService::deleteProductAppliance(88)); },
             envelope("true"),
             "DELETE",
             "/Vat/Appliance/Product/Delete",
             "id=88",
             "88"},
        });
}

TEST_F(VatServiceTest, FailuresBecomeEnvelopesWithOneLogLineNamingTheOperation)
{
    expectFailures("VatService", {
        {"deleteRate",
         200,
         envelope(R"("yes")"),
         [] { return failedAsInternet(VatService::deleteRate(2)); },
         true},
        {"getVATThirdPartyAppliances",
         200,
         page(R"({"id": 84, "code": "EU"})"),
         [] { return failedAsInternet(VatService::getVATThirdPartyAppliances()); },
         true},
        {"getVATRates",
         200,
         "<html>busy</html>",
         [] { return failedAsInternet(VatService::getVATRates({})); },
         true},
        {"createProductAppliance",
         200,
         "[1]",
         [] { return failedAsInternet(VatService::createProductAppliance({})); },
         true},
        // A status outside the accepted set: the frame's envelope, nothing decoded, nothing logged.
        {"updateRate",
         502,
         envelope(kVatRateBody),
         [] { return failedAsInternet(VatService::updateRate({})); },
         false},
    });

    server.enqueueJson(200, R"({"response": true})");
    const auto deleted = finished(VatService::deleteThirdPartyAppliance(85));
    EXPECT_EQ(deleted.response, true);
    EXPECT_FALSE(deleted.error);
}

} // namespace
