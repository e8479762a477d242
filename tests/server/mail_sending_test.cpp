// Sending with a document: the representative placeholder of the prepared
// mail becomes the document's representative; a document's mail is prepared
// and sent only for a profile that reads the document, and only from the
// address of the account it goes through; linking an account
// checks the authorization's shape and keeps none of it in what it answers.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// The requests go through the engine as the administrator, while the helpers also read the store
// directly to see what was really queued or saved.
class MailSendingServerTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json firstInvoice()
    {
        const Answer page = send("POST", "/Sale/Invoice/Search", json{{"_Page", 1}, {"_Take", 1}});
        EXPECT_EQ(page.status, 200) << page.body.dump();
        return page.response()["dataList"][0];
    }
    // Goes from the invoice to its customer and from there to the user who represents the
    // customer. Both records must exist, as the lookups are dereferenced without a check.
    std::string representativeEmailOf(const json &invoice)
    {
        const auto customer = engine.state().store.find("Customer",
                                                        invoice["customerId"].get<long long>());
        const auto user
            = engine.state().store.find("User", (*customer)["representativeId"].get<long long>());
        return (*user)["email"].get<std::string>();
    }
    // Relies on the newest mail being the last one the store returns, and needs at least one mail
    // in the outbox.
    json lastOutboxContent() { return engine.state().store.all("MailOutbox").back()["content"]; }
};

// One composed mail goes through three sends that differ only in their context: with an invoice,
// with no document at all, and with a document id for which no representative is found. The
// placeholder is resolved, refused and dropped in turn.
TEST_F(MailSendingServerTest, TheRepresentativePlaceholderIsResolvedFromTheDocument)
{
    const json invoice = firstInvoice();
    // Dumping the numeric id gives its digits as text, which is the form the query map takes.
    const std::string id = invoice["id"].dump();
    const Answer proposed
        = send("POST",
               "/Mail/GetMailDefault",
               nullptr,
               {{"type_doc", "SALE_INVOICE"}, {"data_id", id}, {"with_document", "true"}});
    ASSERT_EQ(proposed.status, 200) << proposed.body.dump();
    json mail = proposed.response();
    // The prepared mail still holds the placeholder itself; it turns into an address only when the
    // mail is sent.
    ASSERT_EQ(mail["content"]["cc"].size(), 1u);
    EXPECT_EQ(mail["content"]["cc"][0]["address"], "@representative");
    mail["content"]["to"] = json::array(
        {{{"name", "client@example.org"}, {"address", "client@example.org"}}});
    // Appended after the entry the prepared mail already has, so index 0 remains the archive
    // address and index 1 is the one that must be resolved.
    mail["content"]["bcc"].push_back({{"name", "@representative"}, {"address", "@representative"}});

    ASSERT_EQ(send("POST",
                   "/Mail/SendMailWithContext",
                   mail,
                   {{"type_doc", "SALE_INVOICE"}, {"data_id", id}})
                  .response(),
              true);
    // Read from the outbox rather than from the answer, which says no more than true.
    const json sent = lastOutboxContent();
    EXPECT_EQ(sent["cc"][0]["address"], representativeEmailOf(invoice));
    EXPECT_EQ(sent["bcc"].size(), 2u) << "the archive address and the representative";
    EXPECT_EQ(sent["bcc"][1]["address"], representativeEmailOf(invoice));
    ASSERT_EQ(sent["attachments"].size(), 1u);
    EXPECT_EQ(sent["attachments"][0]["contentType"], "application/pdf");

    // Without a document nothing names the representative: the placeholder is no address.
    EXPECT_EQ(send("POST", "/Mail/SendMail", mail).cause(), "MAIL_ADDRESS_INVALID");
    // A document without a representative drops it.
    ASSERT_EQ(send("POST",
                   "/Mail/SendMailWithContext",
                   mail,
                   {{"type_doc", "SALE_INVOICE"}, {"data_id", "999999"}})
                  .response(),
              true);
    // The placeholder was the only copy recipient, so dropping it leaves the list empty. The mail
    // is still accepted because its main recipient is a plain address.
    EXPECT_TRUE(lastOutboxContent()["cc"].empty());
}

// A document's mail carries the document, printed and through its values in
// the subject and body: the operator, once his profile reads neither sales,
// purchases, customers nor tariffs, is refused the mail of each as he is
// refused its print, and nothing is queued; the administrator gets past.
TEST_F(MailSendingServerTest, ADocumentsMailIsOnlyForAProfileThatReadsTheDocument)
{
    // The ids are looked up while the administrator's session is in use, before the operator's
    // rights are cut.
    const std::string invoiceId = firstInvoice()["id"].dump();
    std::string arrivalId;
    // Keeps the last arrival with status C. The assertion after the loop stops the test if there
    // is none, since an empty id could be refused for a reason that has nothing to do with rights.
    for (const json &header : engine.state().store.all("Arrival"))
        if (header["status"] == "C")
            arrivalId = header["id"].dump();
    ASSERT_FALSE(arrivalId.empty());
    // A complete mail for the one route in the table that takes a composed mail as its body; the
    // other cases send null.
    const json composed{{"mailId", 1},
                        {"content",
                         {{"from", {{"name", "Ventes"}, {"address", "ventes@example.org"}}},
                          {"to", {{{"name", "a@example.org"}, {"address", "a@example.org"}}}},
                          {"subject", "Facture"},
                          {"body", "Bonjour"}}}};
    // The rows cover three routes and several document types. The row with "false" matters because
    // a mail without the attachment still carries the document's values in its text. A null
    // withDocument leaves the parameter out of the query.
    const struct
    {
        const char *path;
        const char *type;
        std::string id;
        const char *withDocument; // GetMailDefault only
        json body;
    } cases[] = {
        {"/Mail/GetMailDefault", "SALE_INVOICE", invoiceId, "true", nullptr},
        {"/Mail/GetMailDefault", "SALE_INVOICE", invoiceId, "false", nullptr},
        {"/Mail/GetMailDefault", "SALE_DELIVERY_NOTE", "2", "true", nullptr},
        {"/Mail/GetMailDefault", "ARRIVAL_DELIVERY_NOTE", arrivalId, "true", nullptr},
        {"/Mail/GetMailDefault", "CUSTOMER_TARIFF", "3", "true", nullptr},
        {"/Mail/DirectSendMail", "SALE_INVOICE", invoiceId, nullptr, nullptr},
        {"/Mail/DirectSendMail", "ARRIVAL_DELIVERY_NOTE", arrivalId, nullptr, nullptr},
        {"/Mail/DirectSendMail", "CUSTOMER_TARIFF", "3", nullptr, nullptr},
        {"/Mail/SendMailWithContext", "SALE_INVOICE", invoiceId, nullptr, composed},
    };
    // Kept so that every case can be sent twice, once under each session.
    const std::string adminToken = token;
    ServerState &state = engine.state();
    json profile = *state.store.find("UserProfile", 2); // the operator's
    // Only the reading right is taken away and the others stay as they were, so a refusal can be
    // traced to reading.
    for (json &right : profile["rights"])
        if (right["key"] == "sale" || right["key"] == "arrival" || right["key"] == "customer"
            || right["key"] == "tariff")
            right["canRead"] = false;
    state.database.transaction([&] { state.store.put("UserProfile", profile); });
    // Signing in after the profile is stored means the test does not depend on an open session
    // noticing the change.
    const std::string operatorToken = signIn("operator", "operator");
    ASSERT_FALSE(operatorToken.empty());

    for (const auto &c : cases) {
        QueryMap query{{"type_doc", c.type}, {"data_id", c.id}};
        if (c.withDocument)
            query.emplace("with_document", c.withDocument);
        const std::string what = std::string(c.path) + " " + c.type;
        // Counted anew for each case, because the administrator's request at the end of the
        // previous case may have queued a mail.
        const long long queued = state.store.count("MailOutbox");
        const Answer refused = send("POST", c.path, c.body, query, operatorToken);
        EXPECT_EQ(refused.status, 401) << what << ": " << refused.body.dump().substr(0, 300);
        // The cause is checked as well as the status, since a 401 alone could also mean that the
        // session was not accepted.
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << what;
        EXPECT_EQ(state.store.count("MailOutbox"), queued) << what << " queued a mail";
        const Answer let = send("POST", c.path, c.body, query, adminToken);
        // The administrator's request need not succeed. It must only get past the rights check and
        // cause no server error, so a refusal on other grounds is accepted here.
        EXPECT_NE(let.cause(), "ACCESS_DENIED") << what;
        EXPECT_LT(let.status, 500) << what << ": " << let.body.dump().substr(0, 300);
    }
}

// The compose dialog shows the account's address as the sender and cannot
// change it: a mail sent through an account under any other sender, another
// account's included, is refused and nothing is queued.
TEST_F(MailSendingServerTest, AMailLeavesOnlyFromTheAddressOfItsAccount)
{
    const std::string invoiceId = firstInvoice()["id"].dump();
    // The second row differs from the first only in letter case and must be accepted. The last row
    // begins with the account's full address, so a comparison of prefixes would wrongly let it
    // through.
    const struct
    {
        const char *sender;
        bool sent;
    } senders[] = {
        {"ventes@primeurs-du-val.example", true},
        {"Ventes@Primeurs-du-Val.example", true},
        {"direction@primeurs-du-val.example", false},
        {"compta@primeurs-du-val.example", false}, // the folder's other account
        {"ventes@primeurs-du-val.example.attacker.example", false},
    };
    // The rule has to hold with and without a document in the query, so every sender is tried on
    // both routes.
    const struct
    {
        const char *path;
        QueryMap query;
    } routes[] = {
        {"/Mail/SendMail", {}},
        {"/Mail/SendMailWithContext", {{"type_doc", "SALE_INVOICE"}, {"data_id", invoiceId}}},
    };
    for (const auto &route : routes)
        for (const auto &c : senders) {
            const std::string what = std::string(route.path) + " from " + c.sender;
            // The account stays the same in every round and only the sender varies, in its name as
            // well as its address.
            const json mail{{"mailId", 1},
                            {"content",
                             {{"from", {{"name", c.sender}, {"address", c.sender}}},
                              {"to", {{{"name", "a@example.org"}, {"address", "a@example.org"}}}},
                              {"subject", "Facture"},
                              {"body", "Bonjour"}}}};
            // Taken inside the loop because each accepted sender adds a mail: the expected count
            // is this value plus one after a success and unchanged after a refusal.
            const long long queued = engine.state().store.count("MailOutbox");
            const Answer answer = send("POST", route.path, mail, route.query);
            if (c.sent) {
                EXPECT_EQ(answer.response(), true) << what << ": " << answer.body.dump();
                EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 1) << what;
                continue;
            }
            EXPECT_EQ(answer.status, 400) << what << ": " << answer.body.dump();
            EXPECT_EQ(answer.cause(), "MAIL_SENDER_INVALID") << what;
            EXPECT_EQ(engine.state().store.count("MailOutbox"), queued) << what << " queued a mail";
        }
}

TEST_F(MailSendingServerTest, LinkingAnAccountChecksTheAuthorizationAndEchoesNoneOfIt)
{
    // A PKCE verifier has 43 to 128 characters, so 64 is well within the range. The long run of
    // one letter is also easy to search for in the answer and the stored record.
    const std::string verifier(64, 'v');
    const json good{{"senderName", "Ventes"},
                    {"replyTo", "ventes@example.org"},
                    {"oAuth2CodeData",
                     {{"provider", "GOOGLE"},
                      {"code", "the-one-time-code"},
                      {"codeVerifier", verifier},
                      {"redirectUri", "http://127.0.0.1:9004"}}}};
    const Answer linked = send("POST", "/Mail/Settings/NewWithCode", good);
    ASSERT_EQ(linked.status, 200) << linked.body.dump();
    EXPECT_EQ(linked.response()["mailType"], "OAUTH2");
    EXPECT_EQ(linked.response()["oAuth2MailData"]["provider"], "GOOGLE");
    // The whole record is turned into text, so the search below covers every field, whatever its
    // name.
    const std::string stored = engine.state().store.all("MailSetting").back().dump();
    for (const std::string &secret : {std::string("the-one-time-code"), verifier}) {
        EXPECT_EQ(linked.body.dump().find(secret), std::string::npos);
        EXPECT_EQ(stored.find(secret), std::string::npos) << "the exchange keeps no code";
    }

    // Each case names one key of the authorization data and the value that replaces it.
    struct Case
    {
        const char *name;
        const char *key;
        json value;
    } refused[] = {
        {"long verifier", "codeVerifier", std::string(129, 'v')},
        {"verifier with reserved characters", "codeVerifier", std::string(50, 'v') + "+/="},
        {"remote redirect", "redirectUri", "https://attacker.example/cb"},
        {"no code", "code", ""},
        {"other provider", "provider", "YAHOO"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        // Starts from the request that was accepted above and changes a single field, so the 400
        // is due to that field.
        json bad = good;
        bad["oAuth2CodeData"][c.key] = c.value;
        EXPECT_EQ(send("POST", "/Mail/Settings/NewWithCode", bad).status, 400);
    }
}

} // namespace
} // namespace zavo::server::testing
