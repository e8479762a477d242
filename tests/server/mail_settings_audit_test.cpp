// The mail settings on the server: accounts and templates are filed in the
// history under the names the settings dialogs ask for, a stored SMTP
// password never comes back (nor reaches the history), and a prepared mail
// carries the template's variables filled from its document.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class MailSettingsAuditTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json historyOf(const char *table, const json &entityId)
    {
        const Answer answer = send("POST",
                                   "/Audit/Search",
                                   json{{"_Page", 0},
                                        {"_Take", 10},
                                        {"region", "general"},
                                        {"tables", {table}},
                                        {"entityId", entityId}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response()["dataList"];
    }
    json smtpAccount()
    {
        const json accounts = send("GET", "/Mail/Settings/GetAll").response()["dataList"];
        for (const auto &account : accounts)
            if (account["mailType"] == "SMTP")
                return account;
        return json();
    }
    json smtpUpdate(const json &account, const std::string &password, int port)
    {
        json smtp = account["smtpMailData"];
        smtp["password"] = password;
        smtp["smtpPort"] = port;
        return {{"mailType", "SMTP"},
                {"mail", account["mail"]},
                {"senderName", account["senderName"]},
                {"replyTo", account["replyTo"]},
                {"smtpMailData", smtp}};
    }
    std::string storedSecret(const json &id)
    {
        const auto stored = engine.state().store.find("MailSetting", id.get<long long>());
        return stored ? (*stored)["smtpSecret"].dump() : std::string();
    }
};

TEST_F(MailSettingsAuditTest, AnAccountChangeIsFiledWithoutItsPasswordWhichNeverComesBack)
{
    const json account = smtpAccount();
    ASSERT_TRUE(account.is_object());
    const json &id = account["id"];
    const Answer saved = send("PUT", "/Mail/Settings/Update", smtpUpdate(account, "s3cret-Pw", 2525),
                              {{"id", id.dump()}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(saved.response()["smtpMailData"]["password"], "");
    EXPECT_EQ(saved.response()["smtpMailData"]["smtpPort"], 2525);
    const std::string secret = storedSecret(id);
    EXPECT_EQ(secret.find("s3cret-Pw"), std::string::npos) << "kept as a digest only";

    const json events = historyOf("gen_mail", id);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["tables"][0]["tableName"], "gen_mail");
    EXPECT_EQ(events[0]["tables"][0]["entityId"], id);
    EXPECT_EQ(events.dump().find("s3cret-Pw"), std::string::npos);
    EXPECT_EQ(events.dump().find("smtpSecret"), std::string::npos);

    // An empty password keeps the stored one.
    ASSERT_EQ(send("PUT", "/Mail/Settings/Update", smtpUpdate(account, "", 2526), {{"id", id.dump()}})
                  .status,
              200);
    EXPECT_EQ(storedSecret(id), secret);
    const json listed = send("GET", "/Mail/Settings/GetAll").response()["dataList"];
    for (const auto &account : listed)
        if (account["smtpMailData"].is_object())
            EXPECT_EQ(account["smtpMailData"]["password"], "");
}

TEST_F(MailSettingsAuditTest, ATemplateChangeIsFiledAndItsVariablesAreFilledInThePreparedMail)
{
    const json document = send("GET", "/Document/Get", nullptr, {{"document", "SALE_INVOICE"}})
                              .response();
    const json update{{"mailId", document["mailId"]},
                      {"templateSubject", "Facture %invoice_number% de %tp_name%"},
                      {"templateBody", "Montant : %amount% (HT %amount_exluding_tax%) %unknown%"},
                      {"recipients",
                       {{{"recipientType", "TO"}, {"type", "MAIL"}, {"email", "compta@example.org"}},
                        {{"recipientType", "CC"},
                         {"type", "REPRESENTATIVE"},
                         {"email", "@representative"}}}}};
    const Answer saved = send("PUT", "/Document/Update", update, {{"id", document["id"].dump()}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const json events = historyOf("gen_document", document["id"]);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["region"], "general");

    const json invoice
        = send("POST", "/Sale/Invoice/Search", json{{"_Page", 1}, {"_Take", 1}}).response()["dataList"][0];
    const Answer proposed = send("POST",
                                 "/Mail/GetMailDefault",
                                 nullptr,
                                 {{"type_doc", "SALE_INVOICE"},
                                  {"data_id", invoice["id"].dump()},
                                  {"with_document", "false"}});
    ASSERT_EQ(proposed.status, 200) << proposed.body.dump();
    const json &content = proposed.response()["content"];
    EXPECT_EQ(content["subject"],
              "Facture " + invoice["invoiceReference"].get<std::string>() + " de "
                  + invoice["customerCompanyName"].get<std::string>());
    EXPECT_NE(content["body"].get<std::string>().find("%unknown%"), std::string::npos)
        << "a variable without a value stays as written";
    EXPECT_EQ(content["body"].get<std::string>().find("%amount%"), std::string::npos);
    ASSERT_EQ(content["to"].size(), 1u);
    EXPECT_EQ(content["to"][0]["address"], "compta@example.org");
    EXPECT_EQ(content["cc"][0]["address"], "@representative");
}

TEST_F(MailSettingsAuditTest, AnOrdersMailNamesItsNumberAndTheCustomerByTheNameItHas)
{
    const json document = send("GET", "/Document/Get", nullptr, {{"document", "SALE_ORDER"}})
                              .response();
    const json update{{"mailId", document["mailId"]},
                      {"templateSubject", "Commande %order_number% de %tp_name%"},
                      {"templateBody", "%amount%"},
                      {"recipients", json::array()}};
    ASSERT_EQ(send("PUT", "/Document/Update", update, {{"id", document["id"].dump()}}).status, 200);
    // A customer known by its commercial name alone.
    json sale = engine.state().store.all("Sale").front();
    sale["customerCompanyName"] = "";
    sale["customerCommercialName"] = "Épicerie Lefèvre";
    engine.state().store.put("Sale", sale);

    const Answer proposed = send("POST",
                                 "/Mail/GetMailDefault",
                                 nullptr,
                                 {{"type_doc", "SALE_ORDER"},
                                  {"data_id", sale["id"].dump()},
                                  {"with_document", "false"}});
    ASSERT_EQ(proposed.status, 200) << proposed.body.dump();
    EXPECT_EQ(proposed.response()["content"]["subject"],
              "Commande " + sale["header"].get<std::string>() + " de Épicerie Lefèvre");
}

} // namespace
} // namespace zavo::server::testing
