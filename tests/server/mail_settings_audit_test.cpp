// The mail settings on the server: accounts and templates are filed in the
// history under the names the settings dialogs ask for, a stored SMTP
// password never comes back (nor reaches the history), and a prepared mail
// carries the template's variables filled from its document.
#include "print_test_support.h"

#include <cstdio>

namespace zavo::server::testing {
namespace {

// Most helpers use the same routes as the settings dialogs. The stored password is the exception:
// answers blank it, so it has to be read from the store.
class MailSettingsAuditTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Asks for the general region and one table. The tests read index 0 as the change they have
    // just made, so they should call this right after saving.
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
    // Returns a null value when no SMTP account exists; a caller must check for an object before
    // using its fields.
    json smtpAccount()
    {
        const json accounts = send("GET", "/Mail/Settings/GetAll").response()["dataList"];
        for (const auto &account : accounts)
            if (account["mailType"] == "SMTP")
                return account;
        return json();
    }
    // Copies the account's other fields into the update, so a save changes the password and the
    // port and nothing else.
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
    // Gives the template of a document type this subject and body, sent to one address.
    void setTemplate(const char *type, const std::string &subject, const std::string &body)
    {
        // The update needs two ids from this answer: the document's own id goes in the query and
        // mailId in the body.
        const json document = send("GET", "/Document/Get", nullptr, {{"document", type}}).response();
        const json update{{"mailId", document["mailId"]},
                          {"templateSubject", subject},
                          {"templateBody", body},
                          {"recipients",
                           {{{"recipientType", "TO"}, {"type", "MAIL"}, {"email", "compta@example.org"}}}}};
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on.
        ASSERT_EQ(send("PUT", "/Document/Update", update, {{"id", document["id"].dump()}}).status, 200);
    }
    // The mail proposed for a document to a user who reads `language`.
    json proposedMail(const char *type, const json &id, bool withDocument, const std::string &language)
    {
        // The request is built by hand because the language header has to be chosen for each call.
        HttpRequest request;
        request.method = "POST";
        request.path = "/Mail/GetMailDefault";
        request.query = {{"type_doc", type},
                         {"data_id", id.dump()},
                         {"with_document", withDocument ? "true" : "false"}};
        request.headers = applicationHeaders();
        // The default entry must go first: emplace does not overwrite an existing key, so the
        // chosen language would otherwise be ignored or sent as a second value.
        request.headers.erase("Accept-Language");
        request.headers.emplace("Accept-Language", language);
        request.headers.emplace("ZAVO-Token-Value", token);
        const Answer answer = sendRaw(request);
        // The answer may hold a whole document in base64, so only its first 300 characters are
        // printed on failure.
        EXPECT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        return answer.response()["content"];
    }
    std::string storedSecret(const json &id)
    {
        // A missing account gives an empty string. The dumped form keeps its JSON quotes, which
        // does no harm as it is only searched or compared with another dump.
        const auto stored = engine.state().store.find("MailSetting", id.get<long long>());
        return stored ? (*stored)["smtpSecret"].dump() : std::string();
    }
};

// Saves twice, first with a password and then with an empty one, and compares the stored secret
// after each save. The port changes from 2525 to 2526, so the second save is a real update and not
// a repeat.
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
    // Kept for comparison after the second save, where the same text shows that the password was
    // left alone.
    const std::string secret = storedSecret(id);
    EXPECT_EQ(secret.find("s3cret-Pw"), std::string::npos) << "kept as a digest only";

    const json events = historyOf("gen_mail", id);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["tables"][0]["tableName"], "gen_mail");
    EXPECT_EQ(events[0]["tables"][0]["entityId"], id);
    EXPECT_EQ(events.dump().find("s3cret-Pw"), std::string::npos);
    // The field's name is searched for too, so the history may not hold even the digest.
    EXPECT_EQ(events.dump().find("smtpSecret"), std::string::npos);

    // An empty password keeps the stored one.
    ASSERT_EQ(send("PUT", "/Mail/Settings/Update", smtpUpdate(account, "", 2526), {{"id", id.dump()}})
                  .status,
              200);
    EXPECT_EQ(storedSecret(id), secret);
    const json listed = send("GET", "/Mail/Settings/GetAll").response()["dataList"];
    // Accounts of another type may have no SMTP data and are passed over.
    for (const auto &account : listed)
        if (account["smtpMailData"].is_object())
            EXPECT_EQ(account["smtpMailData"]["password"], "");
}

TEST_F(MailSettingsAuditTest, ATemplateChangeIsFiledAndItsVariablesAreFilledInThePreparedMail)
{
    const json document = send("GET", "/Document/Get", nullptr, {{"document", "SALE_INVOICE"}})
                              .response();
    // The template mixes variables that the invoice can fill with one that nothing defines, and
    // has a fixed recipient beside a representative.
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

    // This invoice comes from the search route, so the names and reference expected below are the
    // ones a user sees in the list.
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
    // The expected subject is built from the invoice's own fields, so the test does not depend on
    // particular demo data.
    EXPECT_EQ(content["subject"],
              "Facture " + invoice["invoiceReference"].get<std::string>() + " de "
                  + invoice["customerCompanyName"].get<std::string>());
    EXPECT_NE(content["body"].get<std::string>().find("%unknown%"), std::string::npos)
        << "a variable without a value stays as written";
    // Shows only that the variable was replaced; how an amount is written is tested separately.
    EXPECT_EQ(content["body"].get<std::string>().find("%amount%"), std::string::npos);
    ASSERT_EQ(content["to"].size(), 1u);
    EXPECT_EQ(content["to"][0]["address"], "compta@example.org");
    // A prepared mail keeps the representative as a placeholder.
    EXPECT_EQ(content["cc"][0]["address"], "@representative");
}

// The order number in the subject comes from the sale's header field, and the name falls back to
// the commercial one when the company name is empty.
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
    // Emptied rather than removed, so the fallback must treat an empty name as no name.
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

// A mail's amounts read as the invoice it carries prints them: a decimal
// comma in French, and a small negative amount as zero, never "-0.00".
TEST_F(MailSettingsAuditTest, AMailsAmountsReadAsTheInvoiceItCarriesPrintsThem)
{
    // The slash between the two variables lets the test cut the first amount out of the body.
    setTemplate("SALE_INVOICE", "Facture", "%amount% / %amount_exluding_tax%");
    json invoice = engine.state().store.all("SaleInvoice").front();
    // Asked for with the document, so one answer holds both the mail's text and the printed
    // invoice it is compared with.
    const json printedForm = proposedMail("SALE_INVOICE", invoice["id"], true, "fr-FR");
    ASSERT_EQ(printedForm["attachments"].size(), 1u);
    const std::string printed = squeezed(
        zavo::testing::pdfText(fromBase64(printedForm["attachments"][0]["data"].get<std::string>())));
    const std::string body = printedForm["body"];
    // Takes what stands before the separator: a body of "12,50 / 10,00" gives "12,50".
    const std::string amount = body.substr(0, body.find(" / "));
    EXPECT_NE(amount.find(','), std::string::npos) << body;
    EXPECT_NE(printed.find(amount), std::string::npos) << amount << " not in\n" << printed;

    // 2544.125 is exact in binary and lies halfway between two cents, so the expected 2544.13
    // shows that halves round up here, where rounding to even would give 2544.12. The second
    // value, -0.004, rounds to zero and must lose its sign.
    invoice["amount"] = 2544.125;
    invoice["amountExcludingTax"] = -0.004;
    engine.state().store.put("SaleInvoice", invoice);
    const struct
    {
        const char *language;
        std::string body;
    } cases[] = {{"fr-FR", "2544,13 / 0,00"}, {"en-GB", "2544.13 / 0.00"}};
    // Same invoice and same template each time; only the reader's language changes the decimal
    // sign.
    for (const auto &c : cases)
        EXPECT_EQ(proposedMail("SALE_INVOICE", invoice["id"], false, c.language)["body"], c.body)
            << c.language;
}

// A name typed on two lines fills a subject as one line, so the invoice run
// mails it; the body keeps its lines.
TEST_F(MailSettingsAuditTest, ANameOnTwoLinesFillsTheSubjectAsOneLineAndIsSent)
{
    // The same variable stands in both texts, so one mail shows the two treatments side by side.
    setTemplate("SALE_INVOICE", "Facture de %tp_name%", "Bonjour %tp_name%");
    json invoice = engine.state().store.all("SaleInvoice").front();
    // Holds a line break of two characters and a tab. In the subject the pair becomes a single
    // space and so does the tab, while the body must keep all three characters.
    invoice["customerCompanyName"] = "Boulangerie Lemoine\r\nSuccursale\tNord";
    engine.state().store.put("SaleInvoice", invoice);
    const Answer sent = send("POST", "/Mail/DirectSendMail", nullptr,
                             {{"type_doc", "SALE_INVOICE"}, {"data_id", invoice["id"].dump()}});
    ASSERT_EQ(sent.status, 200) << sent.body.dump().substr(0, 300);
    const json content = engine.state().store.all("MailOutbox").back()["content"];
    EXPECT_EQ(content["subject"], "Facture de Boulangerie Lemoine Succursale Nord");
    EXPECT_EQ(content["body"], "Bonjour Boulangerie Lemoine\r\nSuccursale\tNord");
}

// Gives an empty string for a key that is absent, null or not text. The presence check has to come
// first, because reading a missing key of a constant JSON object is undefined.
std::string textOf(const json &record, const char *key)
{
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

// Writes two decimals with a point, as the expected subjects need: 12.5 becomes "12.50". The value
// must be a number, since the conversion throws on anything else.
std::string amountOf(const json &value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value.get<double>());
    return text;
}

// Every document type the template settings offer variables for fills them
// from its record: purchase documents by their number, supplier and totals,
// tariffs and statements by their customer.
TEST_F(MailSettingsAuditTest, EachDocumentTypesMailFillsTheVariablesItsTemplateOffers)
{
    ServerState &state = engine.state();
    const json order = state.store.all("Arrival").front();
    const json invoice = state.store.all("ArrivalInvoice").front();
    const json customer = state.store.all("Customer").front();
    // The supplier's own number is expected first, and the internal reference only when that
    // number is empty.
    std::string invoiceNumber = textOf(invoice, "supplierInvoice");
    if (invoiceNumber.empty())
        invoiceNumber = invoice["invoiceReference"].get<std::string>();
    // Without these checks an empty name could match an unfilled variable, and the comparison
    // would pass without showing anything.
    ASSERT_FALSE(textOf(order, "supplierCompanyName").empty());
    ASSERT_FALSE(textOf(invoice, "supplierCompanyName").empty());
    const std::string customerTags = "%customer_code% %customer_company_name% %customer_commercial_name%";
    // Joined with the same single spaces as the tags above, in the same order, so the two strings
    // line up.
    const std::string customerValues = textOf(customer, "code") + " " + textOf(customer, "companyName") + " "
                                       + textOf(customer, "commercialName");
    // Each row pairs a template subject with the text it must produce. An order has no field for
    // the amount without tax, so the test subtracts: a total of 120.00 with 20.00 of VAT gives
    // 100.00. For a tariff or a statement the id is the customer's.
    const struct
    {
        const char *type;
        json id;
        std::string subject;
        std::string expected;
    } cases[] = {
        {"ARRIVAL_ORDER", order["id"], "%order_number% %tp_name% %amount% %amount_exluding_tax%",
         textOf(order, "header") + " " + textOf(order, "supplierCompanyName") + " "
             + amountOf(order["totalAmount"]) + " "
             + amountOf(json(order["totalAmount"].get<double>() - order["totalAmountVat"].get<double>()))},
        {"ARRIVAL_DELIVERY_NOTE", order["id"], "Bon %order_number%", "Bon " + textOf(order, "header")},
        {"ARRIVAL_INVOICE", invoice["id"], "%invoice_number% %tp_name% %amount%",
         invoiceNumber + " " + textOf(invoice, "supplierCompanyName") + " " + amountOf(invoice["amount"])},
        {"CUSTOMER_TARIFF", customer["id"], customerTags, customerValues},
        {"SALE_INVOICE_STATEMENT", customer["id"], customerTags, customerValues},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Each document type has its own template, so it is set just before the mail of that type
        // is prepared.
        setTemplate(c.type, c.subject, "Bonjour");
        const Answer proposed = send("POST",
                                     "/Mail/GetMailDefault",
                                     nullptr,
                                     {{"type_doc", c.type}, {"data_id", c.id.dump()}, {"with_document", "false"}});
        ASSERT_EQ(proposed.status, 200) << proposed.body.dump().substr(0, 300);
        EXPECT_EQ(proposed.response()["content"]["subject"], c.expected);
    }
}

// A statement mailed by the statement run covers the period of the run, in
// its subject and in the statement it carries, not every date.
TEST_F(MailSettingsAuditTest, AStatementSentStraightAwayCoversThePeriodItWasSentFor)
{
    ServerState &state = engine.state();
    const json invoice = state.store.all("SaleInvoice").front();
    const std::string customerId = invoice["customerId"].dump();
    // The first ten characters of the stored instant are its date, and the period below runs from
    // the start to the end of that one day.
    const std::string day = invoice["invoiceDate"].get<std::string>().substr(0, 10);
    const std::string from = day + "T00:00:00.000", to = day + "T23:59:59.000";
    // The query is taken by value so that the customer can be added without touching the caller's
    // map. The period is optional: an empty query prints the statement over every date.
    const auto statementText = [&](QueryMap query) {
        query.emplace("customer_id", customerId);
        const Answer printed = send("GET", "/Print/Sale/InvoiceStatement", nullptr, query);
        // EXPECT is used because an ASSERT returns nothing and cannot stand in a function that
        // returns text.
        EXPECT_EQ(printed.status, 200) << printed.body.dump().substr(0, 300);
        return zavo::testing::pdfText(fromBase64(printed.response()["content"].get<std::string>()));
    };
    const std::string ofThePeriod = statementText({{"from", from}, {"to", to}});
    // If the two texts were the same, the comparison with the mailed statement could not tell
    // whether the period had been applied.
    ASSERT_NE(ofThePeriod, statementText({})) << "the period prints a statement of its own";

    setTemplate("SALE_INVOICE_STATEMENT", "Relevé du %from% au %to%", "Bonjour");
    // The period travels in the body here, whereas the print route takes it from the query.
    const Answer sent = send("POST",
                             "/Mail/DirectSendMail",
                             json{{"from", from}, {"to", to}},
                             {{"type_doc", "SALE_INVOICE_STATEMENT"}, {"data_id", customerId}});
    ASSERT_EQ(sent.status, 200) << sent.body.dump().substr(0, 300);
    const json content = state.store.all("MailOutbox").back()["content"];
    // Turns the date round for the subject: "2026-11-05" becomes "05/11/2026".
    const std::string slashed = day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
    EXPECT_EQ(content["subject"], "Relevé du " + slashed + " au " + slashed);
    ASSERT_EQ(content["attachments"].size(), 1u);
    // The extracted text is compared, not the bytes, because two prints of the same statement may
    // differ in data that is not shown, such as a creation time.
    EXPECT_EQ(zavo::testing::pdfText(fromBase64(content["attachments"][0]["data"].get<std::string>())),
              ofThePeriod);
    // A bound that is no date is refused, and nothing is queued.
    const long long queued = state.store.count("MailOutbox");
    // Only one bound is given and it is not a date, so the refusal must come from reading that
    // value.
    EXPECT_EQ(send("POST",
                   "/Mail/DirectSendMail",
                   json{{"from", "last month"}},
                   {{"type_doc", "SALE_INVOICE_STATEMENT"}, {"data_id", customerId}})
                  .status,
              400);
    EXPECT_EQ(state.store.count("MailOutbox"), queued);
}

// The tariff run mails each customer's tariff in the format chosen for it: an
// Excel workbook when asked, a PDF otherwise.
TEST_F(MailSettingsAuditTest, ATariffMailedStraightAwayIsInTheFormatTheRunChose)
{
    ServerState &state = engine.state();
    // The last row sends no parameters at all and expects the same result as an explicit PDF.
    const struct
    {
        json parameters;
        const char *contentType;
        const char *extension;
        const char *magic;
    } cases[] = {
        {json{{"format", "XLSX"}}, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", ".xlsx", "PK"},
        {json{{"format", "PDF"}}, "application/pdf", ".pdf", "%PDF-"},
        {nullptr, "application/pdf", ".pdf", "%PDF-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parameters.dump());
        const Answer sent = send("POST", "/Mail/DirectSendMail", c.parameters,
                                 {{"type_doc", "CUSTOMER_TARIFF"}, {"data_id", "3"}});
        ASSERT_EQ(sent.status, 200) << sent.body.dump().substr(0, 300);
        const json content = state.store.all("MailOutbox").back()["content"];
        ASSERT_EQ(content["attachments"].size(), 1u);
        const json &file = content["attachments"][0];
        EXPECT_EQ(file["contentType"], std::string(c.contentType));
        EXPECT_TRUE(file["fileName"].get<std::string>().ends_with(c.extension)) << file["fileName"];
        // Looks at the first bytes of the decoded file, so a wrong content behind a right name and
        // type is noticed. A workbook is a ZIP archive and starts with "PK".
        EXPECT_EQ(fromBase64(file["data"].get<std::string>()).rfind(c.magic, 0), 0u);
    }
    // An unknown format is refused and does not fall back to PDF.
    EXPECT_EQ(send("POST", "/Mail/DirectSendMail", json{{"format", "DOCX"}},
                   {{"type_doc", "CUSTOMER_TARIFF"}, {"data_id", "3"}})
                  .status,
              400);
}

// The invoice run's "attach the delivery notes" mails each invoice with the
// notes it bills, printed, after the invoice; without it the invoice alone.
TEST_F(MailSettingsAuditTest, AnInvoiceMailedWithItsDeliveryNotesCarriesEachNoteItBills)
{
    ServerState &state = engine.state();
    json invoice;
    // Takes the first invoice that bills at least one note; the null test keeps later candidates
    // from replacing it.
    for (const json &candidate : state.store.all("SaleInvoice"))
        if (invoice.is_null() && !candidate["headers"].empty())
            invoice = candidate;
    ASSERT_TRUE(invoice.is_object()) << "an invoice of a note";
    setTemplate("SALE_INVOICE", "Facture %invoice_number%", "Bonjour");
    // Collected in the order the invoice lists its notes, because the attachments are checked by
    // position.
    std::vector<std::string> noteNumbers;
    for (const json &billed : invoice["headers"])
        noteNumbers.push_back(billed["header"].get<std::string>());
    // Sends the same invoice with the given parameters and returns the text of each attachment in
    // order, read from the mail just queued.
    const auto attachmentTexts = [&](const json &parameters) {
        const Answer sent = send("POST", "/Mail/DirectSendMail", parameters,
                                 {{"type_doc", "SALE_INVOICE"}, {"data_id", invoice["id"].dump()}});
        EXPECT_EQ(sent.status, 200) << sent.body.dump().substr(0, 300);
        std::vector<std::string> texts;
        const json content = state.store.all("MailOutbox").back()["content"];
        for (const json &file : content["attachments"])
            texts.push_back(zavo::testing::pdfText(fromBase64(file["data"].get<std::string>())));
        return texts;
    };
    const auto withNotes = attachmentTexts(json{{"include_delivery_notes", "true"}});
    // An invoice of two notes must give three attachments. This has to stop the test on failure,
    // as the loop below reads index n + 1.
    ASSERT_EQ(withNotes.size(), 1 + noteNumbers.size());
    EXPECT_NE(withNotes[0].find(invoice["invoiceReference"].get<std::string>()), std::string::npos);
    for (std::size_t n = 0; n < noteNumbers.size(); ++n) {
        // Both the title and the number are looked for: the invoice may itself mention the number
        // of a note, so the number alone would not show that the note was printed.
        EXPECT_NE(withNotes[n + 1].find("Delivery note"), std::string::npos) << noteNumbers[n];
        EXPECT_NE(withNotes[n + 1].find(noteNumbers[n]), std::string::npos) << noteNumbers[n];
    }
    // The option is sent as text, so "false" must be read as a value and not count as set merely
    // because it is present.
    EXPECT_EQ(attachmentTexts(json{{"include_delivery_notes", "false"}}).size(), 1u);
    EXPECT_EQ(attachmentTexts(nullptr).size(), 1u);
}

} // namespace
} // namespace zavo::server::testing
