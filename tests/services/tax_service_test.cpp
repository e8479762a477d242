// The tax service: each of its operations' verb, path, query and body, the
// answers each decodes, and the failures it turns into envelopes.
#include "services/tax/tax_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Has no name, which decoding must accept. The createTax case in the last test sends the same keys
// without actif and expects a failure, so actif has to stay in this sample.
const QByteArray kTax = R"({"id": 3, "code": "ACC-VIN", "actif": true, "taxType": "FISCAL"})";
const QByteArray kExciseUnit = R"({"id": 1, "code": "HL", "name": "Hectolitre", "actif": true})";
// One sample serves both the third-party and the product appliances, alone, in a page and nested
// in the profile below. Changing it therefore touches all of those rows.
const QByteArray kAppliance = R"({"id": 11, "code": "ENTREPOSITAIRE", "taxId": 3})";
// The answer for creating and updating a rate, and, inside a page, for the rate search.
const QByteArray kRate = R"({"id": 40, "thirdPartyApplianceId": 11, "productApplianceId": 21,
    "unitId": 1, "value": 3.9, "startDate": "2026-01-01T00:00:00"})";
// Takes in the appliance sample when it is initialised, so it must stay below it. Customer,
// supplier and product profiles are all answered with this one object.
const QByteArray kProfile = R"({"id": 5, "code": "FR", "actif": true, "appliances": [)" + kAppliance
                            + "]}";

class TaxServiceTest : public ApiTestFixture
{
public:
    // Forwards to the fixture's own wait; the table runner calls in from outside the class and
    // needs a public entry.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Many operations come in parallel families that share request objects and answers: appliances for
// third parties and products, profiles for customers, suppliers and products. Within a family the
// path is what tells the rows apart, so a call wired to the wrong sibling shows up there.
TEST_F(TaxServiceTest, RequestsMatchTheirTable)
{
    // Braces fill the members in the order they are declared, so the three texts depend on that
    // order. The expected body is encoded from the same object, so two members swapped in the type
    // would not be noticed by the table.
    const TaxTaxCreate taxCreate{"ECO-1", "Eco", "FISCAL"};
    const TaxTaxUpdate taxUpdate{3, "Accise", "STANDARD"};
    // Both a tax and a third-party appliance are set, so the search body carries two criteria at
    // once.
    TaxRateFilter filter;
    filter.page = 1;
    filter.taxId = 3;
    filter.thirdPartyApplianceId = 11;
    // Built through create() and then filled by name, which does not depend on the order of the
    // members as the brace forms above do.
    TaxRateCreate rateCreate = TaxRateCreate::create();
    rateCreate.thirdPartyApplianceId = 11;
    rateCreate.productApplianceId = 21;
    rateCreate.unitId = 1;
    rateCreate.value = 3.9;
    // Changes nothing but the VAT appliance of rate 40; the other fields keep what create() gives
    // them.
    TaxRateUpdate rateUpdate = TaxRateUpdate::create();
    rateUpdate.taxRateId = 40;
    rateUpdate.vatApplianceId = 2;
    // Used unchanged for both kinds of appliance. The last value, 3, matches the tax id of the
    // sample answers.
    const TaxApplianceCreate applianceCreate{"ENTREPOSITAIRE", "Entrepositaire", "", 3};
    // The accented name also takes text beyond ASCII through the encoding of the body.
    const TaxApplianceUpdate applianceUpdate{11, "Entrepositaire agréé", "EA"};
    const TaxProfileCreate profileCreate{"FR", "France", true};
    TaxProfileUpdate profileUpdate = TaxProfileUpdate::create();
    profileUpdate.taxProfileId = 5;
    // The list is part of the profile update, so appliances are changed through their profile,
    // each entry with its own action.
    profileUpdate.appliances.append({11, "CREATE", false});
    // The parameter names differ between operations and are part of what is checked: appliance
    // lists take tax_id, profile lookups take profile_id, and deletions take id, which they repeat
    // as the body. Lists answer with a page, single objects with a plain envelope, and deletions
    // with true.
    runRequestCases(*this,
                    server,
                    {
                        {"getTaxes",
                         [] { return hasPayload(TaxService::getTaxes()); },
                         page(kTax),
                         "GET",
                         "/Tax/Tax/GetAll",
                         "",
                         ""},
                        {"createTax",
                         [taxCreate] { return hasPayload(TaxService::createTax(taxCreate)); },
                         envelope(kTax),
                         "POST",
                         "/Tax/Tax/New",
                         "",
                         QByteArray::fromStdString(json::encode(taxCreate).dump())},
                        {"updateTax",
                         [taxUpdate] { return hasPayload(TaxService::updateTax(taxUpdate)); },
                         envelope(kTax),
                         "PUT",
                         "/Tax/Tax/Update",
                         "",
                         QByteArray::fromStdString(json::encode(taxUpdate).dump())},
                        {"getUnits",
                         [] { return hasPayload(TaxService::getUnits()); },
                         page(kExciseUnit),
                         "GET",
                         "/Tax/Unit/List",
                         "",
                         ""},
                        {"getRates",
                         [filter] { return hasPayload(TaxService::getRates(filter)); },
                         page(kRate),
                         "POST",
                         "/Tax/Rate/Search",
                         "",
                         QByteArray::fromStdString(json::encode(filter).dump())},
                        {"createRate",
                         [rateCreate] { return hasPayload(TaxService::createRate(rateCreate)); },
                         envelope(kRate),
                         "POST",
                         "/Tax/Rate/New",
                         "",
                         QByteArray::fromStdString(json::encode(rateCreate).dump())},
                        {"updateRate",
                         [rateUpdate] { return hasPayload(TaxService::updateRate(rateUpdate)); },
                         envelope(kRate),
                         "PUT",
                         "/Tax/Rate/Update",
                         "",
                         QByteArray::fromStdString(json::encode(rateUpdate).dump())},
                        {"deleteRate",
                         [] { return hasPayload(TaxService::deleteRate(42)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Rate/Delete",
                         "id=42",
                         "42"},
                        {"getThirdPartyAppliances",
                         [] { return hasPayload(TaxService::getThirdPartyAppliances(3)); },
                         page(kAppliance),
                         "GET",
                         "/Tax/Appliance/ThirdParty/GetAll",
                         "tax_id=3",
                         ""},
                        {"createThirdPartyAppliance",
                         [applianceCreate] {
                             // The request and the answer are the same as for the product
                             // appliance further down, so the ThirdParty part of the path is the
                             // proof that the right operation was called.
                             return hasPayload(
                                 TaxService::createThirdPartyAppliance(applianceCreate));
                         },
                         envelope(kAppliance),
                         "POST",
                         "/Tax/Appliance/ThirdParty/New",
                         "",
                         QByteArray::fromStdString(json::encode(applianceCreate).dump())},
                        {"updateThirdPartyAppliance",
                         [applianceUpdate] {
                             return hasPayload(
                                 TaxService::updateThirdPartyAppliance(applianceUpdate));
                         },
                         envelope(kAppliance),
                         "PUT",
                         "/Tax/Appliance/ThirdParty/Update",
                         "",
                         QByteArray::fromStdString(json::encode(applianceUpdate).dump())},
                        {"deleteThirdPartyAppliance",
                         [] { return hasPayload(TaxService::deleteThirdPartyAppliance(11)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Appliance/ThirdParty/Delete",
                         "id=11",
                         "11"},
                        {"getProductAppliances",
                         [] { return hasPayload(TaxService::getProductAppliances(3)); },
                         page(kAppliance),
                         "GET",
                         "/Tax/Appliance/Product/GetAll",
                         "tax_id=3",
                         ""},
                        {"createProductAppliance",
                         [applianceCreate] {
                             // Repeats the third-party row with Product in the path. If the form
                             // of an appliance request changes, both rows follow through the
                             // shared object.
                             return hasPayload(TaxService::createProductAppliance(applianceCreate));
                         },
                         envelope(kAppliance),
                         "POST",
                         "/Tax/Appliance/Product/New",
                         "",
                         QByteArray::fromStdString(json::encode(applianceCreate).dump())},
                        {"updateProductAppliance",
                         [applianceUpdate] {
                             return hasPayload(TaxService::updateProductAppliance(applianceUpdate));
                         },
                         envelope(kAppliance),
                         "PUT",
                         "/Tax/Appliance/Product/Update",
                         "",
                         QByteArray::fromStdString(json::encode(applianceUpdate).dump())},
                        {"deleteProductAppliance",
                         [] { return hasPayload(TaxService::deleteProductAppliance(11)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Appliance/Product/Delete",
                         "id=11",
                         "11"},
                        {"getCustomerProfiles",
                         [] { return hasPayload(TaxService::getCustomerProfiles()); },
                         page(kProfile),
                         "GET",
                         "/Tax/Profile/Customer/GetAll",
                         "",
                         ""},
                        {"getCustomerProfileById",
                         [] { return hasPayload(TaxService::getCustomerProfileById(5)); },
                         envelope(kProfile),
                         "GET",
                         "/Tax/Profile/Customer/GetById",
                         "profile_id=5",
                         ""},
                        {"createCustomerProfile",
                         [profileCreate] {
                             // The first of three rows that send this same profile; those for
                             // suppliers and products differ in the path alone.
                             return hasPayload(TaxService::createCustomerProfile(profileCreate));
                         },
                         envelope(kProfile),
                         "POST",
                         "/Tax/Profile/Customer/New",
                         "",
                         QByteArray::fromStdString(json::encode(profileCreate).dump())},
                        {"updateCustomerProfile",
                         [profileUpdate] {
                             // The nested appliance entry goes out in this body as well, so the
                             // row covers the encoding call for a profile that has a list to send.
                             return hasPayload(TaxService::updateCustomerProfile(profileUpdate));
                         },
                         envelope(kProfile),
                         "PUT",
                         "/Tax/Profile/Customer/Update",
                         "",
                         QByteArray::fromStdString(json::encode(profileUpdate).dump())},
                        {"deleteCustomerProfile",
                         [] { return hasPayload(TaxService::deleteCustomerProfile(7)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Profile/Customer/Delete",
                         "id=7",
                         "7"},
                        {"getSupplierProfiles",
                         [] { return hasPayload(TaxService::getSupplierProfiles()); },
                         page(kProfile),
                         "GET",
                         "/Tax/Profile/Supplier/GetAll",
                         "",
                         ""},
                        {"getSupplierProfileById",
                         [] { return hasPayload(TaxService::getSupplierProfileById(5)); },
                         envelope(kProfile),
                         "GET",
                         "/Tax/Profile/Supplier/GetById",
                         "profile_id=5",
                         ""},
                        {"createSupplierProfile",
                         [profileCreate] {
                             // Sends the customer row's object to the supplier path; nothing in
                             // the body says which kind of profile is meant.
                             return hasPayload(TaxService::createSupplierProfile(profileCreate));
                         },
                         envelope(kProfile),
                         "POST",
                         "/Tax/Profile/Supplier/New",
                         "",
                         QByteArray::fromStdString(json::encode(profileCreate).dump())},
                        {"updateSupplierProfile",
                         [profileUpdate] {
                             return hasPayload(TaxService::updateSupplierProfile(profileUpdate));
                         },
                         envelope(kProfile),
                         "PUT",
                         "/Tax/Profile/Supplier/Update",
                         "",
                         QByteArray::fromStdString(json::encode(profileUpdate).dump())},
                        {"deleteSupplierProfile",
                         [] { return hasPayload(TaxService::deleteSupplierProfile(7)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Profile/Supplier/Delete",
                         "id=7",
                         "7"},
                        {"getProductProfiles",
                         [] { return hasPayload(TaxService::getProductProfiles()); },
                         page(kProfile),
                         "GET",
                         "/Tax/Profile/Product/GetAll",
                         "",
                         ""},
                        {"createProductProfile",
                         [profileCreate] {
                             // For product profiles, too, the kind is given by the path and not by
                             // the body.
                             return hasPayload(TaxService::createProductProfile(profileCreate));
                         },
                         envelope(kProfile),
                         "POST",
                         "/Tax/Profile/Product/New",
                         "",
                         QByteArray::fromStdString(json::encode(profileCreate).dump())},
                        {"updateProductProfile",
                         [profileUpdate] {
                             return hasPayload(TaxService::updateProductProfile(profileUpdate));
                         },
                         envelope(kProfile),
                         "PUT",
                         "/Tax/Profile/Product/Update",
                         "",
                         QByteArray::fromStdString(json::encode(profileUpdate).dump())},
                        {"deleteProductProfile",
                         [] { return hasPayload(TaxService::deleteProductProfile(7)); },
                         envelope("true"),
                         "DELETE",
                         "/Tax/Profile/Product/Delete",
                         "id=7",
                         "7"},
                    });
}

// Goes through the ways an answer can end without a decoding error: a page, a plain true, a
// refusal from the server, an envelope with nothing in it, and a status that is not decoded. The
// calls share one server, so each answer must be queued directly before the call it is meant for.
TEST_F(TaxServiceTest, AnswersDecodeAndStatusesPassThrough)
{
    // Written out by hand because the count and the list disagree: a total of 4 with no entries.
    // The total must be taken from the answer and not worked out from the length of the list, as
    // one page may hold fewer entries than the search found.
    server.enqueueJson(200, envelope(R"({"totalListCount": 4, "dataList": []})"));
    const auto empty = finished(TaxService::getRates({}));
    // The checks below go through the response, so the test must stop here if it is empty.
    ASSERT_TRUE(empty.response);
    EXPECT_EQ(empty.response->totalListCount, 4);
    EXPECT_TRUE(empty.response->dataList.isEmpty());

    server.enqueueJson(200, R"({"response": true})");
    // Comparing with true covers both points, as a missing response would not be equal to it.
    EXPECT_EQ(finished(TaxService::deleteRate(1)).response, true);
    // Used twice below, as the error and as its cause, because an error envelope holds both in the
    // same form. The two raw strings join into one, split only to keep the line short.
    const QByteArray used = R"({"errorCode": "TAX_APPLIANCE_USED", "errorMessage": "used", )"
                            R"("errorDescription": "", "errorDebugMessage": ""})";
    // Status 409 comes with a proper envelope, so its body is decoded like that of a 200.
    server.enqueueJson(409,
                       R"({"response": null, "error": {"error": )" + used + R"(, "errorCause": )"
                           + used + R"(, "errorDebugMessage": ""}})");
    const auto refused = finished(TaxService::deleteThirdPartyAppliance(11));
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error);
    // The server's own code has to reach the caller, so that a refusal because the appliance is in
    // use can be told from a failed connection. A general code such as ZAVO_INTERNET_001 here
    // would lose that.
    EXPECT_EQ(refused.error->errorCause->errorCode, "TAX_APPLIANCE_USED");
    // With neither key in the object, the result must be the same as for an explicit null: no
    // response and no error. A deletion can thus end without a confirmation, and callers have to
    // check for true.
    server.enqueueJson(200, "{}");
    const auto silent = finished(TaxService::deleteProductProfile(2));
    EXPECT_FALSE(silent.response);
    EXPECT_FALSE(silent.error);

    // Opened only now, so that the check for an empty log at the end covers the 502 and nothing
    // before it.
    LogCapture log;
    // Queued as raw text, since a gateway in front of the service would not answer with an
    // envelope.
    server.enqueue(ScriptedAnswer::raw(502, "text/plain", "Bad gateway"));
    const auto gateway = finished(TaxService::getTaxes());
    ASSERT_TRUE(gateway.error);
    EXPECT_EQ(gateway.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    // The body is kept in the debug message, the one place where its text is still to be found.
    EXPECT_TRUE(gateway.error->errorDebugMessage.contains("Bad gateway"));
    // Nothing is logged because no decoding was tried. Compare the page with status 500 in the
    // next test, which does leave a log line.
    EXPECT_TRUE(log.linesStartingWith("[APP] ").isEmpty());
}

// Two things must hold for each case: the caller gets an error envelope and no exception, and the
// log names the operation exactly once.
TEST_F(TaxServiceTest, UndecodableAnswersBecomeOneLoggedInternetError)
{
    // The cases hold whole scripted answers and not just bodies, because one of them needs a
    // status and content type of its own. That one is an HTML page with status 500, which fails as
    // JSON; the others are well-formed envelopes whose content does not fit: a number for a
    // boolean, a tax without actif, and a text where a profile is due.
    const std::tuple<const char *, ScriptedAnswer, std::function<QFuture<bool>()>> cases[] = {
        {"deleteRate",
         ScriptedAnswer::json(200, envelope("1")),
         [] { return failedAsInternet(TaxService::deleteRate(42)); }},
        {"getUnits",
         ScriptedAnswer::raw(500, "text/html", "<html><body>Internal error</body></html>"),
         [] { return failedAsInternet(TaxService::getUnits()); }},
        {"createTax",
         ScriptedAnswer::json(200, envelope(R"({"id": 3, "code": "X", "taxType": "STANDARD"})")),
         [] { return failedAsInternet(TaxService::createTax({})); }},
        {"getCustomerProfileById",
         ScriptedAnswer::json(200, envelope(R"("FR")")),
         [] { return failedAsInternet(TaxService::getCustomerProfileById(1)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Created anew for each case and before its call, as the check below counts all the lines
        // captured.
        LogCapture log;
        server.enqueue(answer);
        // The call yields true when the service's result is the expected failure, so a case that
        // decodes after all is caught here, before the log is looked at.
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Guards first() against an empty list, and also catches a failure that is logged twice.
        ASSERT_EQ(lines.size(), 1);
        // The name must be the one the service passes to its log, and the text after it prevents a
        // longer operation name from matching.
        EXPECT_TRUE(
            lines.first().startsWith(QString("[APP] TaxService ") + operation + " exception:\n\t"));
    }
}

} // namespace
