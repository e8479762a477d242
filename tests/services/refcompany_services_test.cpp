// Company, mail, document and audit services against the scripted server.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/audit/audit_service.h"
#include "services/company/company_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "timeout_recorder.h"

#include <QElapsedTimer>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace std::chrono_literals;

namespace {

const QByteArray kCompany
    = R"({"id": 1, "createDate": "2026-01-05T08:00:00Z", "createUser": 1, "name": "DEMO",
    "companyName": "Primeurs du Val SAS", "capital": 150000, "countryId": 1.0})";
// One of the two credential blocks is null and the other is filled. The mail cases require a
// payload from this answer, so a null oAuth2MailData must not make decoding fail.
const QByteArray kMailAccount = R"({"id": 2, "createDate": null, "createUser": 1, "mailType": "SMTP",
    "mail": "ventes@example.org", "senderName": "Ventes", "replyTo": "", "oAuth2MailData": null,
    "smtpMailData": {"login": "ventes", "password": "", "smtpServer": "smtp.example.org", "smtpPort": 587,
    "securityType": "TLS"}})";
// The null cc, bcc and replyTo have to decode as absent values, because the proposed mail case
// requires a payload from this answer.
const QByteArray kMail
    = R"({"mailId": 2, "content": {"from": {"name": "Ventes", "address": "ventes@example.org"},
    "to": [{"name": "Client", "address": "client@example.org"}], "cc": null, "bcc": null, "replyTo": null,
    "subject": "Facture 42", "body": "Bonjour", "attachments": []}})";
// A document without a proposed mail and without recipients still has to decode to a payload.
const QByteArray kDocument
    = R"({"id": 3, "type": "SALE_INVOICE", "mailId": 2, "templateSubject": "Facture",
    "templateBody": "Bonjour", "mail": null, "recipients": []})";
// A complete event. Besides filling one-item pages, it serves as the good first element of the
// page that the audit test expects to fail because of its second element.
const QByteArray kAudit = R"({"correlationId": "c-1", "date": "2026-03-01T10:00:00Z", "userId": 1,
    "userName": "admin", "region": "configuration", "tables": []})";

class RefCompanyServicesTest : public ApiTestFixture
{
public:
    // runRequestCases is a free function template and waits for its futures by calling this name
    // on the fixture it is given. It must stay public, and renaming it breaks that template.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Leaves cc, bcc, replyTo and attachments untouched, so the bodies expected for the send cases
// also pin the defaults: null for the first three and an empty list for the attachments.
SendMailParameter sampleMail()
{
    SendMailParameter mail;
    mail.mailId = 2;
    mail.content.from = {"Ventes", "ventes@example.org"};
    mail.content.to = {{"Client", "client@example.org"}};
    mail.content.subject = "Facture 42";
    mail.content.body = "Bonjour";
    return mail;
}

// runRequestCases compares bodies as text, not as parsed JSON. Key order, explicit nulls and the
// spelling of numbers are therefore part of what this test fixes.
TEST_F(RefCompanyServicesTest, CompanyRequestsMatchTheirTable)
{
    CompanyInfoCreate create;
    // Two fields are set. The expected body shows that the unset ones go out as explicit nulls and
    // are not left out.
    create.companyName = "Primeurs";
    // A whole amount is still written with a decimal: 1000 becomes 1000.0 in the body.
    create.capital = 1000;
    const QByteArray createBody
        = R"({"name":null,"companyIdentifier":null,"companyIdentifierType":null,"companyName":"Primeurs",)"
          R"("commercialName":null,"address1":null,"address2":null,"address3":null,"zipcode":null,"city":null,)"
          R"("countryId":null,"phone":null,"email":null,"site":null,"vatApplianceId":null,"vatIntracom":null,)"
          R"("ape":null,"capital":1000.0,"bank":null,"bankCounter":null,"bankAccount":null,"bankKey":null,)"
          R"("bankIban":null,"bankDomiciliation1":null,"bankDomiciliation2":null,"bankBic":null,)"
          R"("legalNotice1":null,"legalNotice2":null})";
    // Capital stays unset here, so the update body is the create body with 1000.0 replaced by
    // null. If the expected spelling of capital changes above, this replacement finds nothing and
    // the update case fails.
    CompanyInfoUpdate update;
    update.companyName = "Primeurs";
    QByteArray updateBody = createBody;
    updateBody.replace("\"capital\":1000.0", "\"capital\":null");
    // The company is not named by an identifier in these requests: the get sends just
    // checkNull=false, and create and update have an empty query.
    runRequestCases(*this,
                    server,
                    {
                        {"get",
                         [] { return hasPayload(CompanyService::get()); },
                         envelope(kCompany),
                         "GET",
                         "/Company/Get",
                         "checkNull=false",
                         ""},
                        {"create",
                         [create] { return hasPayload(CompanyService::create(create)); },
                         envelope(kCompany),
                         "POST",
                         "/Company/New",
                         "",
                         createBody},
                        {"update",
                         [update] { return hasPayload(CompanyService::update(update)); },
                         envelope(kCompany),
                         "PUT",
                         "/Company/Update",
                         "",
                         updateBody},
                    });
}

// Covers three outcomes a caller has to tell apart: a record, no record without an error, and an
// answer that cannot be decoded.
TEST_F(RefCompanyServicesTest, CompanyAnswersDecodeIncludingTheMissingRecord)
{
    server.enqueueJson(200, envelope(kCompany));
    const auto company = finished(CompanyService::get());
    // Stops the test here when there is no payload, because the next lines dereference it.
    ASSERT_TRUE(company.response);
    EXPECT_EQ(company.response->capital, 150000.0);
    EXPECT_EQ(company.response->countryId, 1);

    // A null response with a null error is a valid result, not a failure. Both optionals stay
    // empty, so a caller that tests just the error would go on to read a record that is not there.
    server.enqueueJson(200, R"({"response": null, "information": null, "error": null})");
    const auto none = finished(CompanyService::get());
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);

    LogCapture log;
    // Capital arrives as text and most other fields are absent. The decoding failure must reach
    // the caller as a ZAVO_INTERNET_001 envelope, not as an exception from the future.
    server.enqueueJson(200, envelope(R"({"id": 1, "capital": "150000"})"));
    EXPECT_TRUE(finished(failedAsInternet(CompanyService::get())));
    // The failure leaves exactly one line, whose prefix names the service and the method, so a
    // failure logged at two levels would be noticed.
    EXPECT_EQ(log.linesStartingWith("[APP] CompanyService get exception:\n\t").size(), 1);
}

// Covers the mail account, mail sending and document calls in one table. The expected queries show
// that the identifier's name varies: mail_id for reading an account, id for changing or deleting
// it.
TEST_F(RefCompanyServicesTest, MailAndDocumentRequestsMatchTheirTables)
{
    // The type, sender name and reply address are not set. The expected body therefore shows their
    // defaults: SMTP for the type and empty strings, not nulls, for the other two.
    MailBaseCreate create;
    create.mail = "ventes@example.org";
    // The SMTP password has to appear in the body exactly as given here, unlike a sign-in
    // password, which travels as a digest.
    create.smtpMailData = {"ventes", "pw-digest-free", "smtp.example.org", 587, "TLS"};
    // The missing SMTP block is sent as a null smtpMailData key and is not dropped from the body.
    MailBaseUpdate oauthUpdate{"OAUTH2", "ventes@example.org", "Ventes", "", std::nullopt};
    MailBaseCodeCreate code{"Ventes", "", {"GOOGLE", "c0de", "v3rif", "http://127.0.0.1:9000/"}};
    // Sender name and reply address stay at their defaults and go out as empty strings. The code
    // data is shared with the create case, so both bodies must hold the same nested object.
    MailBaseCodeUpdate relink;
    relink.oAuth2CodeData = code.oAuth2CodeData;
    // Both the plain send and the send with context expect this same body, so the document type
    // and number may appear in the query but not in the JSON.
    const QByteArray mailBody
        = R"({"mailId":2,"content":{"from":{"name":"Ventes","address":"ventes@example.org"},)"
          R"("to":[{"name":"Client","address":"client@example.org"}],"cc":null,"bcc":null,"replyTo":null,)"
          R"("subject":"Facture 42","body":"Bonjour","attachments":[]}})";
    // The recipient's values are given by position and come out as recipientType, type and email,
    // in that order. The document's own id, 3, is passed separately and belongs in the query.
    const DocumentUpdate docUpdate{2, "S", "B", {{"TO", "MAIL", "a@example.org"}}};
    // The answer given to each case has to fit the method's return type, because hasPayload fails
    // when decoding fails. That is why getAll is answered with a page, and the delete and send
    // cases with a plain true.
    runRequestCases(
        *this,
        server,
        {
            {"all",
             [] { return hasPayload(MailService::getAll()); },
             page(kMailAccount),
             "GET",
             "/Mail/Settings/GetAll",
             "",
             ""},
            {"get",
             [] { return hasPayload(MailService::get(2)); },
             envelope(kMailAccount),
             "GET",
             "/Mail/Get",
             "mail_id=2",
             ""},
            {"create",
             [create] { return hasPayload(MailService::create(create)); },
             envelope(kMailAccount),
             "POST",
             "/Mail/Settings/New",
             "",
             R"({"mailType":"SMTP","mail":"ventes@example.org","senderName":"","replyTo":"","smtpMailData":)"
             R"({"login":"ventes","password":"pw-digest-free","smtpServer":"smtp.example.org","smtpPort":587,)"
             R"("securityType":"TLS"}})"},
            {"create with code",
             [code] { return hasPayload(MailService::createWithCode(code)); },
             envelope(kMailAccount),
             "POST",
             "/Mail/Settings/NewWithCode",
             "",
             R"({"senderName":"Ventes","replyTo":"","oAuth2CodeData":{"provider":"GOOGLE","code":"c0de",)"
             R"("codeVerifier":"v3rif","redirectUri":"http://127.0.0.1:9000/"}})"},
            {"update",
             [oauthUpdate] { return hasPayload(MailService::update(2, oauthUpdate)); },
             envelope(kMailAccount),
             "PUT",
             "/Mail/Settings/Update",
             "id=2",
             R"({"mailType":"OAUTH2","mail":"ventes@example.org","senderName":"Ventes","replyTo":"",)"
             R"("smtpMailData":null})"},
            {"update with code",
             [relink] { return hasPayload(MailService::updateWithCode(2, relink)); },
             envelope(kMailAccount),
             "PUT",
             "/Mail/Settings/UpdateWithCode",
             "id=2",
             R"({"senderName":"","replyTo":"","oAuth2CodeData":{"provider":"GOOGLE","code":"c0de",)"
             R"("codeVerifier":"v3rif","redirectUri":"http://127.0.0.1:9000/"}})"},
            // The identifier twice: in the query and as the whole body.
            {"delete",
             [] { return hasPayload(MailService::del(2)); },
             envelope("true"),
             "DELETE",
             "/Mail/Settings/Delete",
             "id=2",
             "2"},
            {"proposed mail",
             [] { return hasPayload(MailService::getMailDefault("CUSTOMER_TARIFF", 42, false)); },
             envelope(kMail),
             "POST",
             "/Mail/GetMailDefault",
             "type_doc=CUSTOMER_TARIFF&data_id=42&with_document=false",
             ""},
            {"send",
             [] { return hasPayload(MailService::sendMail(sampleMail())); },
             envelope("true"),
             "POST",
             "/Mail/SendMail",
             "",
             mailBody},
            {"send with context",
             [] {
                 // The context adds SALE_INVOICE and 42 to the query and leaves the mail body
                 // unchanged.
                 return hasPayload(
                     MailService::sendMailWithContext("SALE_INVOICE", 42, sampleMail()));
             },
             envelope("true"),
             "POST",
             "/Mail/SendMailWithContext",
             "type_doc=SALE_INVOICE&data_id=42",
             mailBody},
            {"direct, no parameters",
             [] {
                 // Without the optional map the body is empty, not null or an empty object.
                 return hasPayload(MailService::directSendMailWithContext("SALE_DELIVERY_NOTE", 7));
             },
             envelope("true"),
             "POST",
             "/Mail/DirectSendMail",
             "type_doc=SALE_DELIVERY_NOTE&data_id=7",
             ""},
            {"direct, invoice",
             [] {
                 // The map becomes a JSON object of strings, so the option is sent as the quoted
                 // text "true" and not as a boolean. The document type and number stay in the
                 // query.
                 return hasPayload(MailService::directSendMailWithContext(
                     "SALE_INVOICE", 7, QMap<QString, QString>{{"include_delivery_notes", "true"}}));
             },
             envelope("true"),
             "POST",
             "/Mail/DirectSendMail",
             "type_doc=SALE_INVOICE&data_id=7",
             R"({"include_delivery_notes":"true"})"},
            {"document",
             [] { return hasPayload(DocumentService::get("SALE_INVOICE")); },
             envelope(kDocument),
             "GET",
             "/Document/Get",
             "document=SALE_INVOICE",
             ""},
            {"document update",
             [docUpdate] { return hasPayload(DocumentService::update(3, docUpdate)); },
             envelope(kDocument),
             "PUT",
             "/Document/Update",
             "id=3",
             R"({"mailId":2,"templateSubject":"S","templateBody":"B","recipients":)"
             R"([{"recipientType":"TO","type":"MAIL","email":"a@example.org"}]})"},
        });
}

// Checks that the searches share one filter body and differ by path, then that a page holding an
// incomplete event is refused.
TEST_F(RefCompanyServicesTest, AuditSearchesPostTheFilterToTheirPaths)
{
    // Only the region is set. Page 0, a size of 10 and an empty sort object come from the filter's
    // defaults, and the other criteria are sent as nulls.
    AuditFilter filter;
    filter.region = "configuration";
    const QByteArray body
        = R"({"_Page":0,"_Take":10,"_SortBy":{},"search":null,"status":null,"user_id":null,)"
          R"("region":"configuration","tables":null,"date_from":null,"date_to":null,"action":null,)"
          R"("entity_id":null})";
    using Search = QFuture<AuditService::Page> (*)(const AuditFilter &);
    // These five methods have the same signature, so plain function pointers can sit in a table.
    // The path is also the case name, which makes a failure trace show the endpoint.
    const std::pair<const char *, Search> searches[] = {
        {"/Audit/Search", &AuditService::searchAudits},
        {"/Audit/Sale/Search", &AuditService::searchSaleAudits},
        {"/Audit/Arrival/Search", &AuditService::searchArrivalAudits},
        {"/Audit/Inventory/Search", &AuditService::searchInventoryAudits},
        {"/Audit/Movement/Search", &AuditService::searchMovementAudits},
    };
    std::vector<RequestCase> cases;
    // The lambda copies the function pointer and the filter, because it runs later inside
    // runRequestCases, when this iteration's variables no longer exist.
    for (const auto &[path, search] : searches)
        cases.push_back({path,
                         [search, filter] { return hasPayload(search(filter)); },
                         page(kAudit),
                         "POST",
                         path,
                         "",
                         body});
    // This search takes a list code as well, so it does not fit the pointer type above and is
    // added by hand. The code goes into the query and the filter body stays the same.
    cases.push_back(
        {"value list",
         [filter] { return hasPayload(AuditService::searchValueListAudits("COUNTRY", filter)); },
         page(kAudit),
         "POST",
         "/Audit/ValueList/Search",
         "code=COUNTRY",
         body});
    runRequestCases(*this, server, cases);

    // One bad event fails the whole page, never a partial one.
    LogCapture log;
    // The count of 2 agrees with the two events listed, and the first event is complete. The
    // second has no date, userId or tables, so the failure has to come from it.
    server.enqueueJson(200,
                       envelope(
                           R"({"totalListCount": 2, "dataList": [)" + kAudit
                           + R"(, {"correlationId": "c-2", "userName": "x", "region": "sale"}]})"));
    EXPECT_TRUE(finished(failedAsInternet(AuditService::searchAudits(filter))));
    // The whole page yields one log line.
    EXPECT_EQ(log.linesStartingWith("[APP] AuditService searchAudits exception:\n\t").size(), 1);
}

// Checks the time-outs in seconds first and then, with the clock scaled down, that a late answer
// really ends the call.
TEST_F(RefCompanyServicesTest, MailSendsWaitLongerThanTheDefaultAndNoLonger)
{
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope(kMail));
    // Asking for the proposed mail gets 20 seconds, even with the document requested. The sends
    // below get 100.
    EXPECT_TRUE(finished(hasPayload(MailService::getMailDefault("SALE_INVOICE", 1, true))));
    EXPECT_EQ(timeouts.lastSeconds(), 20);
    server.enqueueJson(200, envelope("true"));
    EXPECT_TRUE(finished(hasPayload(MailService::sendMail(sampleMail()))));
    EXPECT_EQ(timeouts.lastSeconds(), 100);

    // Scaled, 100 s -> 200 ms: an answer six times later is a time-out.
    ApiHelpers::setTimeoutScale(0.002);
    // The answer itself is a valid one, so its delay is the one thing that can make the call fail.
    server.enqueueJson(200, envelope("true"), 1200ms);
    const auto late = finished(MailService::directSendMailWithContext("SALE_DELIVERY_NOTE", 1));
    // The recorder still reads 100 while the scale is 0.002, so the value checked is the time-out
    // before scaling, not the 200 ms in force.
    EXPECT_EQ(timeouts.lastSeconds(), 100);
    EXPECT_FALSE(late.response);
    // A time-out has its own code, distinct from the ZAVO_INTERNET_001 used for answers that
    // cannot be decoded.
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");
}

// Sends the same password through a refusal by the server and through an unreadable answer, then
// searches the log of both calls.
TEST_F(RefCompanyServicesTest, RefusalsArriveUnchangedAndSecretsAreNotLogged)
{
    LogCapture log;
    // The refusal comes with HTTP status 200, so the error part of the envelope has to be read
    // whatever the status. Its code must come through as MAIL_INVALID and not be replaced by a
    // client-side one.
    server.enqueueJson(200, R"({"response": null, "error": {"error": {"errorCode": "MAIL_INVALID",
        "errorMessage": "Bad address", "errorDescription": "", "errorDebugMessage": ""},
        "errorCause": {"errorCode": "MAIL_INVALID", "errorMessage": "Bad address", "errorDescription": "",
        "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    MailBaseCreate create;
    // A distinctive text, so finding it in a log line can only mean that the request's password
    // was written there.
    create.smtpMailData.password = "never-in-a-log";
    const auto refused = finished(MailService::create(create));
    EXPECT_EQ(refused.error->errorCause->errorCode, "MAIL_INVALID")
        << refused.getErrorMessage().toStdString();
    // This answer is not JSON at all, so the call takes the path that logs an exception, where
    // request details could slip in.
    server.enqueueJson(200, "not json");
    EXPECT_TRUE(finished(failedAsInternet(MailService::create(create))));
    // Looks through the captured lines whatever their prefix, not just the service's own.
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains("never-in-a-log")) << line.toStdString();
}

} // namespace
