// Mail records beyond the basics: nested account data, optional message
// parts, template recipients and their placeholder, the sign-in outcome.
#include "models/document/document.h"
#include "models/json/json_fwd.h"
#include "models/mail/email_code_response.h"
#include "models/mail/mail_base.h"
#include "models/mail/mail_view_parameters.h"
#include "models/mail/recipient_placeholders.h"
#include "models/mail/send_mail_parameter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

TEST(MailAccountRecord, NestedSettingsAreReadByPresenceNotByType)
{
    // mailType says SMTP, yet the answer carries an OAuth2 part too. Both optionals must fill, so
    // which one is set follows from the keys present. A null senderName and an absent replyTo both
    // read as empty text.
    const MailBase both = decode<MailBase>(nlohmann::json::parse(
        R"({"id": 3, "mailType": "SMTP", "senderName": null,
            "oAuth2MailData": {"id": 1, "provider": "GOOGLE"},
            "smtpMailData": {"login": "l", "password": "p", "smtpServer": "s", "smtpPort": 25.9, "securityType": "NO"}})"));
    EXPECT_EQ(both.senderName, "");
    EXPECT_EQ(both.replyTo, "");
    // Stops the test here if either part is missing, since the lines below dereference both.
    ASSERT_TRUE(both.oAuth2MailData && both.smtpMailData);
    EXPECT_FALSE(both.oAuth2MailData->expiration);
    // The fraction is cut, not rounded: 25.9 gives 25, where rounding would give 26.
    EXPECT_EQ(both.smtpMailData->smtpPort, 25) << "any JSON number, truncated";

    // The reverse case: mailType alone does not create an empty SMTP part.
    const MailBase smtpWithout = decode<MailBase>(
        nlohmann::json::parse(R"({"id": 4, "mailType": "SMTP"})"));
    EXPECT_FALSE(smtpWithout.smtpMailData);
    const nlohmann::json written = nlohmann::json::parse(encode(smtpWithout).dump());
    // contains() goes first because operator[] on a const json must not be given a missing key. It
    // also tells a key written as null from a key left out.
    EXPECT_TRUE(written.contains("smtpMailData") && written["smtpMailData"].is_null());
    EXPECT_TRUE(written.contains("oAuth2MailData") && written["oAuth2MailData"].is_null());
    EXPECT_TRUE(written["createDate"].is_null()) << "absent dates are written as null";

    // The record holds the password "p", but its text form has no such entry. The exact comparison
    // fails as soon as the password, or any other field, is added to the text.
    const QString text = toString(*both.smtpMailData);
    EXPECT_EQ(text, "SMTPMail(login: l, smtpServer: s, smtpPort: 25, securityType: NO)");
}

TEST(MailMessageRecord, OptionalPartsReadEmptyAndAreWrittenAsNull)
{
    const EmailContent content = decode<EmailContent>(nlohmann::json::parse(
        R"({"from": {"name": "a@x.example", "address": "a@x.example"}, "to": [], "subject": "S", "body": "B"})"));
    EXPECT_FALSE(content.cc || content.bcc || content.replyTo);
    EXPECT_TRUE(content.attachments.isEmpty());
    const nlohmann::ordered_json written = encode(content);
    // encode() returns an ordered_json, which iterates in insertion order, so this list shows the
    // order of writing. A plain json would sort its keys and hide a change of order.
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "from", "to", "cc", "bcc", "replyTo", "subject", "body", "attachments"}));
    EXPECT_TRUE(written["cc"].is_null() && written["bcc"].is_null() && written["replyTo"].is_null());
    // Attachments are a list, not an optional: absent reads as empty and goes out as [], unlike
    // the three nulls above.
    EXPECT_EQ(written["attachments"], nlohmann::json::array());

    // The length is passed because the bytes are not text. ff fe 01 fills one base64 group,
    // "//4B"; the lone 02 gives "Ag" and two padding signs. The URL alphabet would have "__" in
    // place of "//".
    const EmailAttachment attachment = EmailAttachment::fromBytes("f.bin",
                                                                  QByteArray("\xff\xfe\x01\x02", 4),
                                                                  "application/x");
    EXPECT_EQ(attachment.data, "//4BAg==") << "standard alphabet, padded";
    EXPECT_EQ(attachment.fileName, "f.bin");
    EXPECT_EQ(attachment.contentType, "application/x");
}

TEST(MailTemplateRecord, RequiredTextsAndRecipientsAndTheirHash)
{
    const char *full
        = R"({"id": 1, "type": "SALE_INVOICE", "templateSubject": "S", "templateBody": "B",
                           "recipients": [{"documentId": 1, "recipientType": "CC", "type": "REPRESENTATIVE",
                                           "email": "@representative"}]})";
    const Document document = decode<Document>(nlohmann::json::parse(full));
    // Each round starts from a fresh parse, so one key alone is at fault. It is tried absent, then
    // put back as null; both must be refused.
    for (const char *key : {"recipients", "templateSubject", "templateBody"}) {
        SCOPED_TRACE(key);
        nlohmann::json missing = nlohmann::json::parse(full);
        missing.erase(key);
        EXPECT_THROW(decode<Document>(missing), DecodeError);
        missing[key] = nullptr;
        EXPECT_THROW(decode<Document>(missing), DecodeError);
    }
    // A second decode shares no object with the first, so equal hashes must come from equal
    // values.
    Document same = decode<Document>(nlohmann::json::parse(full));
    EXPECT_EQ(qHash(same), qHash(document));
    same.recipients[0].recipientType = "BCC";
    EXPECT_NE(same, document);
    // Unequal records may share a hash in general; this pair shows that a recipient's fields enter
    // the hash.
    EXPECT_NE(qHash(same), qHash(document));

    const MailViewParameters parameters{"SALE_INVOICE", 42};
    EXPECT_EQ(encode(parameters).dump(), R"({"typeDoc":"SALE_INVOICE","documentId":42})");
    EXPECT_EQ(qHash(parameters), qHash(MailViewParameters{"SALE_INVOICE", 42}));
}

TEST(MailTemplateRecord, OnlyThePlaceholderIsARepresentativeRecipient)
{
    // The match is on the whole text, with case and blanks counting: a capital R, a leading blank
    // or a longer address around the word all give MAIL, as does empty text.
    struct Case
    {
        const char *email;
        const char *kind;
    } cases[] = {
        {"@representative", "REPRESENTATIVE"},
        {"@Representative", "MAIL"},
        {" @representative", "MAIL"},
        {"rep@representative.example", "MAIL"},
        {"", "MAIL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        const DocumentRecipientUpdate update = recipientUpdate("TO", c.email);
        EXPECT_EQ(update.type, c.kind);
        // The address is kept as typed, even the one with a leading blank.
        EXPECT_EQ(update.email, c.email);
        EXPECT_EQ(update.recipientType, "TO");
    }
}

TEST(MailSignInOutcome, CreateAndUpdateBodiesCarryTheSameFourValues)
{
    const EmailCodeResponse response{"MICROSOFT",
                                     "the-code",
                                     "the-verifier",
                                     "http://127.0.0.1:9004"};
    const OAuth2MailCodeCreate create = response.toOAuth2MailCodeCreate();
    const OAuth2MailCodeUpdate update = response.toOAuth2MailCodeUpdate();
    // Comparing the two bodies directly catches a conversion that drops a value or swaps code and
    // verifier in one of them.
    EXPECT_EQ(create, update);
    EXPECT_EQ(encode(create).dump(),
              R"({"provider":"MICROSOFT","code":"the-code","codeVerifier":"the-verifier",)"
              R"("redirectUri":"http://127.0.0.1:9004"})");
    // The text form must hide the code and the verifier even when they sit in a nested record.
    const QString text = toString(MailBaseCodeCreate{"Ventes", "", create});
    EXPECT_FALSE(text.contains("the-code") || text.contains("the-verifier")) << text.toStdString();
}

} // namespace
