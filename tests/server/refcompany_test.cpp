/*
 * Exercises the company record, the audit trail, the mail accounts and outbox, and the document
 * configurations through their routes, on an engine that holds demo data. Requests go out as
 * administrator until the last test signs in as another user to check what is denied. Some tests
 * also reach into the engine's store, to remove the company or to see what was really kept behind
 * an answer. Counts are compared with a value read beforehand, as the demo data may already hold
 * events and mails.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Uses the engine's default domains and demo data, so the tests rely on records such as company 1,
// sale 1 and mail account 1.
class RefCompanyServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Searches the audit and returns the page, with its "totalListCount" and "dataList". The path
    // can be changed because sales have a search of their own.
    json auditPage(const json &filter,
                   const std::string &path = "/Audit/Search",
                   QueryMap query = {})
    {
        const Answer answer = send("POST", path, filter, std::move(query));
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
};

// A missing company is an error by default. Only a caller that sends checkNull=false gets a
// success whose response is null.
TEST_F(RefCompanyServerTest, MissingCompanyIsANullSuccessOnlyWhenAskedSo)
{
    ASSERT_EQ(send("GET", "/Company/Get", nullptr, {{"checkNull", "false"}})
                  .response()["companyName"],
              "Primeurs du Val SAS");
    // There is one company at most: while it exists, a second creation is refused with its own
    // cause.
    EXPECT_EQ(send("POST", "/Company/New", json{{"capital", 1.0}}).cause(), "COMPANY_EXISTS");
    // Removed directly in the store, so that the routes meet a database without a company.
    engine.state().store.remove("CompanyInfo", 1);

    const Answer none = send("GET", "/Company/Get", nullptr, {{"checkNull", "false"}});
    EXPECT_EQ(none.status, 200);
    // The key must be there and hold null: an answer that left "response" out would not do.
    EXPECT_TRUE(none.body.contains("response") && none.response().is_null());
    EXPECT_TRUE(none.body["error"].is_null());
    EXPECT_EQ(send("GET", "/Company/Get").status, 404);
    EXPECT_EQ(send("PUT", "/Company/Update", json{{"companyName", "X"}}).status, 404);

    const Answer created = send("POST",
                                "/Company/New",
                                json{{"companyName", "Nouvelle"}, {"capital", 5000.0}});
    ASSERT_EQ(created.status, 200);
    // The update sends no name and a foreign id. The name must survive, as fields are merged, and
    // the id must stay the one given at creation.
    const Answer updated = send("PUT",
                                "/Company/Update",
                                json{{"legalNotice1", "SARL"}, {"id", 99}});
    ASSERT_EQ(updated.status, 200);
    EXPECT_EQ(updated.response()["companyName"], "Nouvelle");
    EXPECT_EQ(updated.response()["legalNotice1"], "SARL");
    EXPECT_EQ(updated.response()["id"], created.response()["id"]);
}

// The company pages read the record whole: a text, a capital or a record it
// names of another type would leave them unreadable for everyone, the
// administrator who could mend it included.
TEST_F(RefCompanyServerTest, AFieldOfAnotherTypeThanTheCompanyPagesReadIsRefused)
{
    // The value is the wrong type for its field and the last text is what the message must ask
    // for. "150000" is refused although it reads as a number. In the JSON library's braces, two
    // plain texts make an array, and a pair inside another pair of braces makes an object.
    const struct
    {
        const char *key;
        json value;
        const char *needs;
    } cases[] = {
        {"capital", "150000", "a number"},
        {"legalNotice1", {"SAS", "RCS"}, "a text"},
        {"phone", 145600000, "a text"},
        {"bankIban", {{"iban", "FR76"}}, "a text"},
        {"companyIdentifier", 552100554, "a text"},
        {"countryId", "FR", "a whole number"},
    };
    const json before = send("GET", "/Company/Get").response();
    for (const auto &[key, value, needs] : cases) {
        const Answer answer = send("PUT", "/Company/Update", json{{key, value}});
        EXPECT_EQ(answer.status, 400) << key;
        // The message has to name the field and the type, for instance "capital needs a number",
        // so that the user knows what to mend.
        EXPECT_NE(answer.body.dump().find(std::string(key) + " needs " + needs), std::string::npos)
            << key << ": " << answer.body["error"].dump();
    }
    // None of the refused values reached the record.
    EXPECT_EQ(send("GET", "/Company/Get").response(), before);

    // The check is not too strict: a whole number will do for the capital, and null empties a
    // text.
    const Answer typed = send("PUT",
                              "/Company/Update",
                              json{{"capital", 200000}, {"legalNotice2", nullptr}});
    ASSERT_EQ(typed.status, 200) << typed.body.dump();
    EXPECT_EQ(typed.response()["capital"], 200000);
    // The company is removed first, so that the creation is not refused merely because one exists.
    // The same types are then required on creation as on update.
    engine.state().store.remove("CompanyInfo", 1);
    EXPECT_EQ(send("POST", "/Company/New", json{{"capital", "5000"}}).status, 400);
}

// Each change must leave an event in the region of its table, holding only the fields that
// changed.
TEST_F(RefCompanyServerTest, ChangesLeaveAuditEventsSearchablePerRegion)
{
    const long long before = auditPage(json{{"region", "general"}, {"_Take", -1}})["totalListCount"];
    ASSERT_EQ(send("PUT", "/Company/Update", json{{"city", "Paris"}}).status, 200);
    // A generic change through the engine: a language row removed.
    const Answer language = send("POST",
                                 "/Configuration/Language/New",
                                 json{{"code", "de-DE"}, {"name", "Deutsch"}});
    ASSERT_EQ(language.status, 200) << language.body.dump();
    // The id is kept as JSON text, which serves both as the query value and for the comparison
    // with the audited entity below.
    const std::string languageId = language.response()["id"].dump();
    ASSERT_EQ(send("DELETE", "/Configuration/Language/Delete", nullptr, {{"id", languageId}}).status,
              200);

    const json page = auditPage(json{{"_Page", 0},
                                     {"_Take", 10},
                                     {"_SortBy", json::object()},
                                     {"region", "general"},
                                     {"tables", {"gen_company_info"}},
                                     {"entity_id", 1},
                                     {"action", nullptr}});
    ASSERT_GE(page["dataList"].size(), 1u);
    // The newest event comes first, so this is the change of city made above.
    const json &latest = page["dataList"][0];
    EXPECT_EQ(latest["userId"], 1);
    EXPECT_FALSE(latest.contains("scope"));
    const json &table = latest["tables"][0];
    EXPECT_EQ(table["action"], "UPDATE");
    // Only the city differs from the stored record, so one field is listed, with its value before
    // and after.
    ASSERT_EQ(table["fields"].size(), 1u);
    EXPECT_EQ(table["fields"][0],
              json::parse(R"({"label":"city","before":"Rungis","after":"Paris","children":null})"));

    // The language was created and removed in between, but those events belong to the
    // configuration region: "general" grows by one only.
    EXPECT_EQ(auditPage(json{{"region", "general"}, {"_Take", -1}})["totalListCount"], before + 1);
    const json deleted = auditPage(json{{"region", "configuration"}, {"action", "DELETE"}});
    EXPECT_EQ(deleted["dataList"][0]["tables"][0]["tableName"], "cfg_language");
    EXPECT_EQ(deleted["dataList"][0]["tables"][0]["entityId"].dump(), languageId);
    // The sale editor's own search finds a change of the sale.
    const long long saleEvents
        = auditPage(json{{"entity_id", 1}, {"_Take", -1}}, "/Audit/Sale/Search")["totalListCount"];
    // The record as read spells some fields otherwise than the update body, so their values are
    // copied under the names the update uses. Without that, the update could miss them or change
    // more than the remark.
    json update = send("GET", "/Sale/GetById", nullptr, {{"id", "1"}}).response();
    update["headerId"] = 1;
    update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
    update["customerZipcode"] = update["customerZipCode"];
    update["remark"] = "Audited";
    ASSERT_EQ(send("PUT", "/Sale/Update", update).status, 200);
    const json sale = auditPage(json{{"entity_id", 1}}, "/Audit/Sale/Search");
    // The search is limited to sale 1, so its count rises by exactly the one update.
    EXPECT_EQ(sale["totalListCount"], saleEvents + 1);
    EXPECT_EQ(sale["dataList"][0]["region"], "sale");
    EXPECT_EQ(sale["dataList"][0]["tables"][0]["tableName"], "sal_header");
    EXPECT_EQ(send("POST", "/Audit/ValueList/Search", json::object()).status, 400); // needs its code

    // Page 0 and page 1 are the same first page.
    EXPECT_EQ(auditPage(json{{"_Page", 0}, {"_Take", 2}}),
              auditPage(json{{"_Page", 1}, {"_Take", 2}}));
}

// The password goes in but must not be readable in answers, in the stored record or in audit
// events.
TEST_F(RefCompanyServerTest, SmtpPasswordsNeverComeBackNorReachTheAudit)
{
    const json account{{"mailType", "SMTP"},
                       {"mail", "achats@example.org"},
                       {"senderName", "Achats"},
                       {"replyTo", ""},
                       {"smtpMailData",
                        {{"login", "achats"},
                         {"password", "clear-secret"},
                         {"smtpServer", "smtp.example.org"},
                         {"smtpPort", 465},
                         {"securityType", "SSL"}}}};
    const Answer created = send("POST", "/Mail/Settings/New", account);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json id = created.response()["id"];
    // The answer keeps the field but empties it, so a client can show the form without learning
    // the password. The stored form, "smtpSecret", is not sent at all.
    EXPECT_EQ(created.response()["smtpMailData"]["password"], "");
    EXPECT_FALSE(created.response().contains("smtpSecret"));
    const auto stored = engine.state().store.find("MailSetting", id.get<long long>());
    // The whole stored record is searched as text, so the password would be found under whatever
    // field it had been left.
    EXPECT_EQ(stored->dump().find("clear-secret"), std::string::npos);

    json renamed = account;
    renamed["senderName"] = "Service achats";
    renamed["smtpMailData"]["password"] = ""; // keeps the stored one
    EXPECT_EQ(send("PUT", "/Mail/Settings/Update", renamed, {{"id", id.dump()}}).status, 200);
    // The renamed account still has the same secret, which shows that the empty password did not
    // overwrite it.
    EXPECT_EQ(engine.state().store.find("MailSetting", id.get<long long>())->at("smtpSecret"),
              stored->at("smtpSecret"));
    const json all = send("GET", "/Mail/Settings/GetAll").response();
    EXPECT_EQ(all.dump().find("clear-secret"), std::string::npos);
    // This page covers the creation and the renaming, both of which handled the account's data.
    EXPECT_EQ(auditPage(json{{"_Take", -1}}).dump().find("clear-secret"), std::string::npos);

    json hostile = account;
    // In a mail, a line break ends a header: the text after it would be read as a Bcc header of
    // its own.
    hostile["senderName"] = "Achats\r\nBcc: everyone@example.org";
    EXPECT_EQ(send("POST", "/Mail/Settings/New", hostile).status, 400);
    // Starts again from the valid account, so that the port is the only fault. A TCP port ends at
    // 65535, and 70000 lies beyond it.
    hostile = account;
    hostile["smtpMailData"]["smtpPort"] = 70000;
    EXPECT_EQ(send("POST", "/Mail/Settings/New", hostile).status, 400);

    EXPECT_EQ(send("DELETE", "/Mail/Settings/Delete", id, {{"id", id.dump()}}).response(), true);
    // Account 1 is still used by the documents, so it is refused with a cause, unlike the new
    // account just deleted.
    EXPECT_EQ(send("DELETE", "/Mail/Settings/Delete", json(1), {{"id", "1"}}).cause(),
              "MAIL_IN_USE");
}

// Takes the mail the server proposes for a delivery note, sends it, then spoils it one field at a
// time.
TEST_F(RefCompanyServerTest, MailsGoToTheOutboxAndHostileOnesAreRefused)
{
    // The first sale with status "C" is used, whichever it is. Its id addresses the request and
    // its number is expected in the subject.
    std::string noteId, noteNumber;
    for (const auto &sale : engine.state().store.all("Sale"))
        if (noteId.empty() && sale["status"] == "C") {
            noteId = std::to_string(sale["id"].get<long long>());
            noteNumber = sale["header"].get<std::string>();
        }
    ASSERT_FALSE(noteId.empty());
    const Answer proposed = send("POST",
                                 "/Mail/GetMailDefault",
                                 nullptr,
                                 {{"type_doc", "SALE_DELIVERY_NOTE"},
                                  {"data_id", noteId},
                                  {"with_document", "true"}});
    ASSERT_EQ(proposed.status, 200) << proposed.body.dump();
    const json mail = proposed.response();
    EXPECT_EQ(mail["mailId"], 1);
    // The customer reads the number printed on the note, not the record's id.
    EXPECT_EQ(mail["content"]["subject"], "Bon de livraison n° " + noteNumber);
    EXPECT_EQ(mail["content"]["to"][0]["address"], "reception@client-demo.example");
    ASSERT_EQ(mail["content"]["attachments"].size(), 1u);
    // rfind from position 0 can match only at the very start, so a result of 0 means the data
    // begins with this prefix.
    EXPECT_EQ(mail["content"]["attachments"][0]["data"].get<std::string>().rfind("JVBERi0", 0),
              0u); // "%PDF-"

    // Later checks add to this count, as the outbox may not be empty at the start.
    const long long queued = engine.state().store.count("MailOutbox");
    EXPECT_EQ(send("POST",
                   "/Mail/SendMailWithContext",
                   mail,
                   {{"type_doc", "SALE_DELIVERY_NOTE"}, {"data_id", "42"}})
                  .response(),
              true);
    // Here no mail is sent in the body: the server builds it from the document's configuration and
    // must still queue exactly one.
    EXPECT_EQ(send("POST",
                   "/Mail/DirectSendMail",
                   json{{"include_delivery_notes", "true"}},
                   {{"type_doc", "SALE_DELIVERY_NOTE"}, {"data_id", "7"}})
                  .response(),
              true);
    EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 2);

    struct Case
    {
        const char *name;
        const char *pointer;
        json value;
    };
    // Each case gives the place in the mail and the value to put there. The rest of the mail stays
    // valid, so the refusal can only come from that value.
    const Case hostile[] = {
        {"subject with a header", "/content/subject", "Hi\r\nBcc: all@example.org"},
        {"address with a line break", "/content/to/0/address", "a@example.org\nb@example.org"},
        {"no recipient", "/content/to", json::array()},
        {"attachment path", "/content/attachments/0/fileName", "../../etc/passwd"},
        {"attachment not base64", "/content/attachments/0/data", "%%%"},
        {"unknown account", "/mailId", 999},
    };
    for (const Case &c : hostile) {
        // A fresh copy for each case keeps the faults from piling up.
        json bad = mail;
        bad[json::json_pointer(c.pointer)] = c.value;
        // An unknown account is a missing record and answers 404; the others are faults in the
        // body and answer 400. The name is compared through std::string because two char pointers
        // would be compared by address.
        EXPECT_EQ(send("POST", "/Mail/SendMail", bad).status,
                  c.name == std::string("unknown account") ? 404 : 400)
            << c.name;
    }
    // Still only the two mails sent earlier: a refused mail leaves nothing in the outbox.
    EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 2);
    // The invoice configuration has no plain TO recipient.
    const std::string invoiceId = std::to_string(
        engine.state().store.all("SaleInvoice").front()["id"].get<long long>());
    // With nobody to write to, the direct sending is refused with its own cause instead of
    // queueing a mail without a recipient.
    EXPECT_EQ(send("POST",
                   "/Mail/DirectSendMail",
                   nullptr,
                   {{"type_doc", "SALE_INVOICE"}, {"data_id", invoiceId}})
                  .cause(),
              "MAIL_NO_RECIPIENT");
}

// The administrator sets up a document's mail, then an ordinary user may read the configuration
// but not change it.
TEST_F(RefCompanyServerTest, DocumentConfigurationsAndAdministratorWrites)
{
    const Answer fresh = send("GET", "/Document/Get", nullptr, {{"document", "SALE_ORDER"}});
    ASSERT_EQ(fresh.status, 200);
    EXPECT_TRUE(fresh.response()["recipients"].empty());
    // A text that cannot be a document name answers 400; a well-formed name without a
    // configuration answers 404.
    EXPECT_EQ(send("GET", "/Document/Get", nullptr, {{"document", "sale'); --"}}).status, 400);
    EXPECT_EQ(send("GET", "/Document/Get", nullptr, {{"document", "SALE_CREDIT_NOTE"}}).status, 404);

    const json update{{"mailId", 1},
                      {"templateSubject", "Avoir {id}"},
                      {"templateBody", ""},
                      {"recipients",
                       {{{"recipientType", "TO"}, {"type", "MAIL"}, {"email", "a@example.org"}}}}};
    const Answer saved
        = send("PUT", "/Document/Update", update, {{"id", fresh.response()["id"].dump()}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    // The update sent only "mailId"; the answer adds the account it names, without its SMTP
    // settings.
    EXPECT_EQ(saved.response()["mail"]["mail"], "ventes@primeurs-du-val.example");
    EXPECT_FALSE(saved.response()["mail"].contains("smtpMailData"));
    // The recipient was sent without a document and is tied to the one whose id stood in the
    // query.
    EXPECT_EQ(saved.response()["recipients"][0]["documentId"], fresh.response()["id"]);

    // Replacing the fixture's token makes all later requests the operator's, so the
    // administrator's checks have to come before this line.
    token = signIn("operator", "operator");
    // Without this user the access checks cannot run. The test is then reported as skipped, though
    // the checks above have already been made.
    if (token.empty())
        GTEST_SKIP() << "no second demo user";
    EXPECT_EQ(send("GET", "/Document/Get", nullptr, {{"document", "SALE_INVOICE"}}).status, 200);
    EXPECT_EQ(send("GET", "/Mail/Get", nullptr, {{"mail_id", "1"}}).status, 200);
    // The same body was accepted from the administrator, so the refusal comes from the user's
    // rights and not from its content.
    EXPECT_EQ(send("PUT", "/Document/Update", update, {{"id", "1"}}).cause(), "ACCESS_DENIED");
    // The operator can read one account through /Mail/Get, but the list of the accounts' settings
    // is kept for administrators.
    EXPECT_EQ(send("GET", "/Mail/Settings/GetAll").cause(), "ACCESS_DENIED");
    EXPECT_EQ(send("PUT", "/Company/Update", json{{"city", "X"}}).cause(), "ACCESS_DENIED");
}

} // namespace
} // namespace zavo::server::testing
