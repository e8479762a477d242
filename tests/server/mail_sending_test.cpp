// Sending with a document: the representative placeholder of the prepared
// mail becomes the document's representative; linking an account checks the
// authorization's shape and keeps none of it in what it answers.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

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
    std::string representativeEmailOf(const json &invoice)
    {
        const auto customer = engine.state().store.find("Customer",
                                                        invoice["customerId"].get<long long>());
        const auto user
            = engine.state().store.find("User", (*customer)["representativeId"].get<long long>());
        return (*user)["email"].get<std::string>();
    }
    json lastOutboxContent() { return engine.state().store.all("MailOutbox").back()["content"]; }
};

TEST_F(MailSendingServerTest, TheRepresentativePlaceholderIsResolvedFromTheDocument)
{
    const json invoice = firstInvoice();
    const std::string id = invoice["id"].dump();
    const Answer proposed
        = send("POST",
               "/Mail/GetMailDefault",
               nullptr,
               {{"type_doc", "SALE_INVOICE"}, {"data_id", id}, {"with_document", "true"}});
    ASSERT_EQ(proposed.status, 200) << proposed.body.dump();
    json mail = proposed.response();
    ASSERT_EQ(mail["content"]["cc"].size(), 1u);
    EXPECT_EQ(mail["content"]["cc"][0]["address"], "@representative");
    mail["content"]["to"] = json::array(
        {{{"name", "client@example.org"}, {"address", "client@example.org"}}});
    mail["content"]["bcc"].push_back({{"name", "@representative"}, {"address", "@representative"}});

    ASSERT_EQ(send("POST",
                   "/Mail/SendMailWithContext",
                   mail,
                   {{"type_doc", "SALE_INVOICE"}, {"data_id", id}})
                  .response(),
              true);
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
    EXPECT_TRUE(lastOutboxContent()["cc"].empty());
}

TEST_F(MailSendingServerTest, LinkingAnAccountChecksTheAuthorizationAndEchoesNoneOfIt)
{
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
    const std::string stored = engine.state().store.all("MailSetting").back().dump();
    for (const std::string &secret : {std::string("the-one-time-code"), verifier}) {
        EXPECT_EQ(linked.body.dump().find(secret), std::string::npos);
        EXPECT_EQ(stored.find(secret), std::string::npos) << "the exchange keeps no code";
    }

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
        json bad = good;
        bad["oAuth2CodeData"][c.key] = c.value;
        EXPECT_EQ(send("POST", "/Mail/Settings/NewWithCode", bad).status, 400);
    }
}

} // namespace
} // namespace zavo::server::testing
