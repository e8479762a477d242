// The customer service and the CRM configuration requests.
#include "services/customer/customer_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/configuration/configuration_service.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// A customer with its flags and one contact. The contact is needed by the update case, which marks
// it for deletion; the answers in the failure test show that id and code alone do not make a
// customer.
const QByteArray kCustomer
    = R"({"id": 12, "code": "C0012", "deliveryAddressEqual": false, "billingDirect": false,
    "regroupDeliveryNoteInInvoice": false, "vatApplianceId": 1, "factorContractActiv": false, "isDnFigured": false,
    "exo262ter": false, "printTraceabilityLabel": false, "printAccompanyingDocument": false,
    "contacts": [{"id": 40, "mainContact": true, "emailQuote": false, "emailPurchaseOrder": false,
                  "emailInvoice": true, "emailDeliveryNote": false, "emailInvoiceStatement": false,
                  "emailAccountingStatement": false, "deliveryContact": false, "accountingContact": true}]})";

class CustomerServiceTest : public ApiTestFixture
{
public:
    // Gives code outside the class, such as a helper that receives the fixture, a way to wait for
    // a bool future.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

    // Each answer fails its operation as ZAVO_INTERNET_001 with one log line naming it.
    void expectLoggedFailures(
        const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>>
            &cases)
    {
        // Cases run one after another on the same server, each with its own answer and its own log
        // capture, so lines from one cannot be counted for the next.
        for (const auto &[operation, answer, call] : cases) {
            SCOPED_TRACE(operation);
            LogCapture log;
            server.enqueueJson(200, answer);
            EXPECT_TRUE(finished(call()));
            const QStringList lines = log.linesStartingWith("[APP] ");
            // An ASSERT leaves only this helper, not the calling test: the remaining cases are
            // skipped, but the checks after the call still run.
            ASSERT_EQ(lines.size(), 1);
            // The prefix ends with a line break and a tab, after which the error text follows;
            // that text is left open.
            EXPECT_TRUE(lines.first().startsWith(QString("[APP] CustomerService ") + operation
                                                 + " exception:\n\t"))
                << lines.first().toStdString();
        }
    }
};

TEST_F(CustomerServiceTest, RequestsMatchTheirTable)
{
    // Sets paging, a sort order and one family, so that the search body contains more than
    // defaults.
    CustomerFilter filter;
    filter.page = 1;
    filter.take = 13;
    filter.sortBy = {{"code", "ASC"}};
    filter.families = QList<QString>{"REST"};
    // Starts from the factory instead of an empty struct, then fills in the code and the VAT
    // appliance.
    CustomerCreate create = CustomerCreate::create();
    create.code = "C0100";
    create.vatApplianceId = 1;
    // Decoding the canned answer follows the path of a real edit: load a customer, mark a contact,
    // then derive the update from it.
    Customer edited = json::decode<Customer>(nlohmann::json::parse(kCustomer.toStdString()));
    (*edited.contacts)[0].action = "DELETE";
    // The second argument ends up as updateOrders in the body, and the customer's id as
    // customerId; both are checked further down.
    const CustomerUpdate update = CustomerUpdate::fromCustomer(edited, false);

    // Where jsonBody() gives the expected text, a case proves that the struct is sent as it is
    // encoded, not which keys it has. Deletion is unusual in sending its id twice, in the query as
    // id=7 and as the bare body 7. The order of the entries matters, since a later check picks the
    // update by its position.
    runRequestCases(
        *this,
        server,
        {
            {"by id",
             [] { return hasPayload(CustomerService::getCustomerById(12)); },
             envelope(kCustomer),
             "GET",
             "/Customer/GetById",
             "id=12",
             ""},
            {"by code",
             [] { return hasPayload(CustomerService::getCustomerByCode("C0012")); },
             envelope(kCustomer),
             "GET",
             "/Customer/GetByCode",
             "code=C0012",
             ""},
            {"search",
             [filter] { return hasPayload(CustomerService::getCustomers(filter)); },
             page(kCustomer),
             "POST",
             "/Customer/Search",
             "",
             jsonBody(filter)},
            {"create",
             [create] { return hasPayload(CustomerService::createCustomer(create)); },
             envelope(kCustomer),
             "POST",
             "/Customer/New",
             "",
             jsonBody(create)},
            {"update",
             [update] { return hasPayload(CustomerService::updateCustomer(update)); },
             envelope(kCustomer),
             "PUT",
             "/Customer/Update",
             "",
             jsonBody(update)},
            {"delete",
             [] { return hasPayload(CustomerService::deleteCustomer(7)); },
             envelope("true"),
             "DELETE",
             "/Customer/Delete",
             "id=7",
             "7"},
            {"without destination",
             [] {
                 // The ids are posted as a bare JSON array, without an enclosing object.
                 return hasPayload(CustomerService::getCustomersWithoutDestination({3, 5, 9}));
             },
             envelope("[5]"),
             "POST",
             "/Customer/GetIdWithoutMailDestination",
             "",
             "[3,5,9]"},
        });
    // Still the request of the last table entry, a POST with a body, so inserting another entry
    // after it would change what is checked here.
    EXPECT_EQ(server.requests().last().header("Content-Type"),
              QByteArray("application/json; charset=UTF-8"));

    // The update body carries the deleted contact with its mark.
    const RecordedRequest &sentUpdate = server.requests().at(4);
    // Index 4 is the fifth entry, "update"; an entry inserted before it shifts this index. Parsing
    // the body checks by name a few keys that the comparison with jsonBody() could not pin down.
    const auto body = nlohmann::json::parse(sentUpdate.body.toStdString());
    EXPECT_EQ(body["customerId"], 12);
    EXPECT_EQ(body["contacts"][0]["action"], "DELETE");
    EXPECT_EQ(body["updateOrders"], false);

    // The table only tested that a payload exists; this repeats the call to see its content. Of
    // the ids 3, 5 and 9 the answer names 5, and just that list must come back.
    server.enqueueJson(200, envelope("[5]"));
    const auto without = finished(CustomerService::getCustomersWithoutDestination({3, 5, 9}));
    ASSERT_TRUE(without.response);
    EXPECT_EQ(*without.response, (QList<qint64>{5}));
}

TEST_F(CustomerServiceTest, QueryValuesArePercentEncoded)
{
    // The code is chosen to hold characters with a meaning in a URL, plus a space and a non-ASCII
    // letter.
    server.enqueueJson(200, envelope(kCustomer));
    EXPECT_TRUE(finished(hasPayload(CustomerService::getCustomerByCode("A&B /C+D#é=?"))));
    const RecordedRequest &request = server.requests().last();
    // & becomes %26, the space %20 and not a plus sign, / %2F, + %2B, # %23, é its two UTF-8 bytes
    // %C3%A9, = %3D and ? %3F.
    EXPECT_EQ(request.rawQuery, QByteArray("code=A%26B%20%2FC%2BD%23%C3%A9%3D%3F"));
    // With a bare & the query would split after "code=A" into a second item, and the server would
    // look up the wrong customer.
    EXPECT_EQ(request.queryItems().size(), 1);
    EXPECT_EQ(request.queryValue("code"), QString("A&B /C+D#é=?"));
}

TEST_F(CustomerServiceTest, AutoCodesAreNeverSent)
{
    // Two fields hold the placeholder and a third a real account, so the test shows that only the
    // placeholder is replaced.
    CustomerCreate create = CustomerCreate::create();
    create.code = "<AUTO>";
    create.accountingAccount = "<AUTO>";
    create.depositAccountingAccount = "419X";
    server.enqueueJson(200, envelope(kCustomer));
    const auto created = finished(CustomerService::createCustomer(create));
    ASSERT_TRUE(created.response);
    // The real code is taken from the answer, so a caller should read it there after creating.
    EXPECT_EQ(created.response->code, "C0012");
    const auto body = nlohmann::json::parse(server.requests().last().body.toStdString());
    // The key is present with null rather than omitted; reading a const JSON object with []
    // requires that the key exists.
    EXPECT_TRUE(body["code"].is_null());
    EXPECT_TRUE(body["accountingAccount"].is_null());
    EXPECT_EQ(body["depositAccountingAccount"], "419X");
    // Searches the raw bytes, which also covers fields not named above.
    EXPECT_EQ(server.requests().last().body.indexOf("<AUTO>"), -1);
}

TEST_F(CustomerServiceTest, AnswersThatDoNotFitBecomeLoggedFailures)
{
    // Each answer is well-formed for some other operation or breaks off early: a customer without
    // its flags, a list for one customer, a bare list for a page, text that is not JSON, a number
    // for a boolean. The id list appears twice, once for a single number and once for 5.5, which
    // must not be rounded to an id.
    expectLoggedFailures({
        {"getCustomerById",
         envelope(R"({"id": 1, "code": "C1"})"),
         [] { return failedAsInternet(CustomerService::getCustomerById(1)); }},
        {"getCustomerByCode",
         envelope("[]"),
         [] { return failedAsInternet(CustomerService::getCustomerByCode("C")); }},
        {"getCustomers",
         envelope("[" + kCustomer + "]"),
         [] { return failedAsInternet(CustomerService::getCustomers({})); }},
        {"createCustomer",
         "not json",
         [] { return failedAsInternet(CustomerService::createCustomer({})); }},
        {"updateCustomer",
         envelope("true"),
         [] { return failedAsInternet(CustomerService::updateCustomer(CustomerUpdate{})); }},
        {"deleteCustomer",
         envelope("1"),
         [] { return failedAsInternet(CustomerService::deleteCustomer(1)); }},
        {"getCustomersWithoutDestination",
         envelope("5"),
         [] { return failedAsInternet(CustomerService::getCustomersWithoutDestination({5})); }},
        {"getCustomersWithoutDestination",
         envelope("[5.5]"),
         [] { return failedAsInternet(CustomerService::getCustomersWithoutDestination({5})); }},
    });

    // Nothing found: an empty page, and a null customer without error.
    server.enqueueJson(200, envelope(R"({"totalListCount": 0, "dataList": []})"));
    const auto none = finished(CustomerService::getCustomers({}));
    ASSERT_TRUE(none.response);
    EXPECT_EQ(none.response->totalListCount, 0);
    EXPECT_TRUE(none.response->dataList.isEmpty());
    // Neither response nor error is set, so a caller that tests only the error would take an
    // unknown code for a found customer.
    server.enqueueJson(200, R"({"response": null})");
    const auto missing = finished(CustomerService::getCustomerByCode("NONE"));
    EXPECT_FALSE(missing.response);
    EXPECT_FALSE(missing.error);

    // A refusal passes unchanged.
    const QByteArray notFound
        = R"({"errorCode": "NOT_FOUND", "errorMessage": "No customer", "errorDescription": "",
        "errorDebugMessage": "Customer 99"})";
    // The same error object serves as the error and as its cause; the code is read from the cause
    // below.
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notFound + R"(, "errorCause": )"
                           + notFound + R"(, "errorDebugMessage": "Customer 99"}})");
    // The capture spans the refused call only; a refusal is a proper answer and must leave no
    // exception line, unlike the unreadable answers above.
    LogCapture log;
    const auto refused = finished(CustomerService::getCustomerById(99));
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "NOT_FOUND");
    EXPECT_TRUE(log.linesStartingWith("[APP] ").isEmpty());
}

TEST_F(CustomerServiceTest, CrmConfigurationRequests)
{
    CRMConfiguration edited;
    // The constant stands for the text "ERROR" on the wire, as the expected body shows.
    edited.limitDeliveryDate = CRMConfiguration::kBlocking;
    edited.canSetIsFreeInLine = true;
    // Copies the editable fields; the price and zero-quantity flags were not touched and go out as
    // true, their defaults.
    const CRMConfigurationUpdate update = CRMConfigurationUpdate::fromConfiguration(edited);
    runRequestCases(
        *this,
        server,
        {
            {"get",
             [] { return hasPayload(ConfigurationService::getCrmConfiguration()); },
             envelope(R"({"id": 1, "limitDeliveryDate": "WARNING"})"),
             "GET",
             "/Configuration/Crm/Get",
             "",
             ""},
            {"update",
             [update] { return hasPayload(ConfigurationService::updateCrmConfiguration(update)); },
             envelope(R"({"id": 1, "limitDeliveryDate": "ERROR", "canSetIsFreeInLine": true})"),
             "PUT",
             "/Configuration/Crm/Update",
             "",
             R"({"displayTaxDetails":false,"displayTariffDetails":false,"limitDeliveryDate":"ERROR",)"
             R"("canChangePrice":true,"canLineQuantityBeZero":true,"canSetIsFreeInLine":true})"},
        });
    // The answer leaves out the flags that were not edited.
    server.enqueueJson(200,
                       envelope(
                           R"({"id": 1, "limitDeliveryDate": "ERROR", "canSetIsFreeInLine": true})"));
    const auto saved = finished(ConfigurationService::updateCrmConfiguration(update));
    ASSERT_TRUE(saved.response);
    // Equality holds although those flags are absent from the answer, so a missing CRM flag
    // decodes to the same default that a new configuration has, for example true for
    // canChangePrice.
    EXPECT_EQ(*saved.response, edited);
}

} // namespace
