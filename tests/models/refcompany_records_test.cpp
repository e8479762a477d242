// Company, mail, document and audit records.
#include "models/audit/audit_entry.h"
#include "models/audit/audit_filter.h"
#include "models/company/company_info.h"
#include "models/document/document.h"
#include "models/document/document_type.h"
#include "models/json/json_fwd.h"
#include "models/mail/mail_base.h"
#include "models/mail/send_mail_parameter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// Nearly everything in this record may be missing, so decoding fails here only on a value of the
// wrong JSON type. The checks move from absent keys, through a full round trip, to wrong types.
TEST(CompanyInfoRecord, DecodesLeniently_RoundTrips_AndRefusesWrongTypes)
{
    // The id arrives as 3.0 and is read as the integer 3, so a sender that writes whole numbers
    // with a decimal point is still accepted.
    const CompanyInfo bare = decode<CompanyInfo>(nlohmann::json::parse(R"({"id": 3.0})"));
    EXPECT_EQ(bare.id, 3);
    // The operands are tested for presence, not value: one field that came back set, even to zero
    // or an empty text, would make the expression true and fail the check.
    EXPECT_FALSE(bare.companyName || bare.capital || bare.createDate || bare.legalNotice2);
    // Even the id may be missing. An empty object gives id 0 instead of an exception.
    EXPECT_EQ(decode<CompanyInfo>(nlohmann::json::object()).id, 0);

    const CompanyInfo full = decode<CompanyInfo>(nlohmann::json::parse(
        R"({"id": 1, "createDate": "2026-01-05T08:00:00Z", "createUser": 2.7, "countryId": 4, "capital": 12500,
            "companyName": "Primeurs", "legalNotice1": "SAS"})"));
    EXPECT_EQ(full.capital, 12500.0);
    // A fractional number read into an integer field loses its fraction and is not rounded: 2.7
    // gives 2, where rounding would give 3.
    EXPECT_EQ(full.createUser, 2);
    const nlohmann::json written = nlohmann::json::parse(encode(full).dump());
    // The input holds seven keys but 31 are written, because unset fields go out as null instead
    // of being left out. A new field in the record changes this count.
    EXPECT_EQ(written.size(), 31u);
    EXPECT_TRUE(written["address3"].is_null());
    // The comparison uses JSON that went through text and was parsed again, so it also covers what
    // dump() does to numbers, dates and nulls.
    EXPECT_EQ(decode<CompanyInfo>(written), full);
    EXPECT_TRUE(toString(full).startsWith("CompanyInfo(id: 1, createDate: "));
    EXPECT_TRUE(toString(full).endsWith(", legalNotice1: SAS, legalNotice2: null)"));

    // Since an empty object decodes, each of these inputs can fail only because of its one wrong
    // value. Quoted numbers are not converted, a number is not turned into text, and an unreadable
    // date is an error rather than an unset date.
    for (const char *bad : {R"({"capital": "12500"})",
                            R"({"createDate": "yesterday"})",
                            R"({"city": 75})",
                            R"({"countryId": "1"})"})
        EXPECT_THROW(decode<CompanyInfo>(nlohmann::json::parse(bad)), DecodeError) << bad;
}

// The update and create bodies have the same number of keys but treat an unset capital
// differently: the update writes null, the create writes a number. Code shared between the two has
// to keep that difference.
TEST(CompanyInfoRecord, BodiesCarryTwentyEightKeysAndTheCapitalRule)
{
    CompanyInfo info;
    info.id = 9;
    info.name = "DEMO";
    info.legalNotice2 = "Pénalités";
    // The capital of info is left unset on purpose for the null check below, while its id of 9
    // must not reach the body.
    const CompanyInfoUpdate update = CompanyInfoUpdate::fromCompanyInfo(info);
    const nlohmann::json u = nlohmann::json::parse(encode(update).dump());
    EXPECT_EQ(u.size(), 28u);
    // Key order has to be read from ordered_json. The plain json type used for u sorts its keys by
    // name, so there the first key would not show what is really written first.
    const nlohmann::ordered_json ordered = encode(update);
    std::vector<std::string> keys;
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "name");
    // Positions count from zero, so these are the 17th and 18th keys. Together with the first and
    // last key they reveal a field inserted or moved in the middle of the body.
    EXPECT_EQ(keys[16], "ape");
    EXPECT_EQ(keys[17], "capital");
    EXPECT_EQ(keys.back(), "legalNotice2");
    EXPECT_FALSE(u.contains("id"));
    EXPECT_TRUE(u["capital"].is_null());
    EXPECT_EQ(u["legalNotice2"], "Pénalités");

    CompanyInfoCreate create;
    create.companyIdentifierType = CompanyInfoFields::kSireneScheme;
    const nlohmann::json c = nlohmann::json::parse(encode(create).dump());
    EXPECT_EQ(c.size(), 28u);
    // Only the JSON type is checked: an unset capital in a create body has to be a number,
    // whatever its value.
    EXPECT_TRUE(c["capital"].is_number());
    // The scheme is compared as text, since a number would lose the leading zeros of 0002.
    EXPECT_EQ(c["companyIdentifierType"], "0002");
    EXPECT_TRUE(toString(create).startsWith("CompanyInfoCreate(name: null, "));
}

// The same record has two outputs with opposite rules: toString must leave secrets out, while
// encode must write them because the JSON body has to carry them. A secret field added later needs
// both halves checked.
TEST(MailRecords, SecretsStayOutOfTextForms)
{
    MailBaseCreate create;
    create.mail = "ventes@example.org";
    create.smtpMailData = {"ventes", "s3cr3t-pass", "smtp.example.org", 587, "TLS"};
    const QString text = toString(create);
    EXPECT_FALSE(text.contains("s3cr3t-pass"));
    // The neighbouring server name must still appear. Without this check, a text form that dropped
    // the whole nested object would pass too.
    EXPECT_TRUE(text.contains("smtpServer: smtp.example.org"));
    EXPECT_EQ(nlohmann::json::parse(encode(create).dump())["smtpMailData"]["password"],
              "s3cr3t-pass");

    MailBaseCodeUpdate relink;
    relink.oAuth2CodeData = {"GOOGLE", "auth-code-xyz", "verifier-abc", "http://127.0.0.1:8765/"};
    EXPECT_FALSE(toString(relink).contains("auth-code-xyz"));
    EXPECT_FALSE(toString(relink).contains("verifier-abc"));
    EXPECT_TRUE(toString(relink).startsWith("MailBaseCodeUpdate(senderName: "));
    // Comparing the dumped text fixes the key order as well as the values. The two untouched
    // fields are written as empty strings, not as null and not omitted.
    EXPECT_EQ(encode(relink).dump(),
              R"({"senderName":"","replyTo":"","oAuth2CodeData":{"provider":"GOOGLE","code":"auth-code-xyz",)"
              R"("codeVerifier":"verifier-abc","redirectUri":"http://127.0.0.1:8765/"}})");
}

TEST(MailRecords, AccountsAndMailsDecodeWithTheirDefaults)
{
    const MailBase account = decode<MailBase>(nlohmann::json::parse(
        R"({"id": 2.0, "mailType": "OAUTH2", "mail": null,
            "oAuth2MailData": {"id": 5, "provider": "MICROSOFT", "expiration": "2026-12-31T00:00:00Z"}})"));
    EXPECT_EQ(account.id, 2);
    // A null address becomes an empty text, whereas the missing SMTP block below stays unset.
    // Callers therefore test the first for emptiness and the second for presence.
    EXPECT_EQ(account.mail, "");
    EXPECT_EQ(account.oAuth2MailData->provider, "MICROSOFT");
    EXPECT_FALSE(account.smtpMailData);
    const nlohmann::json written = nlohmann::json::parse(encode(account).dump());
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    // The input has four keys and nine are written. The walk goes over sorted JSON, so only the
    // number of keys is checked here, not their order.
    EXPECT_EQ(keys.size(), 9u);
    EXPECT_THROW(decode<MailBase>(nlohmann::json::parse(R"({"id": 1})")),
                 DecodeError); // mailType required

    const SendMailParameter mail = decode<SendMailParameter>(nlohmann::json::parse(
        R"({"mailId": 1, "content": {"from": {"name": "Ventes", "address": "v@example.org"},
            "to": [{"name": "Client", "address": "c@example.org"}], "subject": "Facture", "body": "Bonjour",
            "attachments": null}})"));
    // The two absent lists end up in different states: null attachments become an empty list,
    // while a missing cc stays unset. They are also written differently, as [] and as null, and
    // the round trip below depends on both surviving.
    EXPECT_TRUE(mail.content.attachments.isEmpty());
    EXPECT_FALSE(mail.content.cc);
    const nlohmann::json sent = nlohmann::json::parse(encode(mail).dump());
    EXPECT_TRUE(sent["content"]["attachments"].is_array());
    EXPECT_TRUE(sent["content"]["cc"].is_null());
    EXPECT_EQ(decode<SendMailParameter>(sent), mail);
    EXPECT_THROW(decode<SendMailParameter>(
                     nlohmann::json::parse(R"({"mailId": 1, "content": {"to": []}})")),
                 DecodeError);
}

TEST(DocumentRecords, ConfigurationAndUpdateBody)
{
    const Document doc = decode<Document>(nlohmann::json::parse(
        R"({"id": 4, "type": "SALE_INVOICE", "mailId": 1, "templateSubject": "Facture {code}", "templateBody": "",
            "mail": {"id": 1, "mailType": "SMTP", "mail": "  "},
            "recipients": [{"documentId": 4, "recipientType": "TO", "type": "REPRESENTATIVE", "email": "rep"}]})"));
    EXPECT_EQ(doc.recipients.size(), 1);
    EXPECT_FALSE(doc.hasSendingAddress()); // a blank address is no address
    EXPECT_THROW(decode<Document>(nlohmann::json::parse(
                     R"({"id": 4, "type": "X", "templateSubject": "", "templateBody": ""})")),
                 DecodeError); // recipients required

    // The values are assigned by position: mail id, subject, body, recipients. Subject and body
    // are both texts, so swapping those members in the struct would still compile and only the
    // expected JSON would show it. The recipient written here has three keys and no documentId,
    // unlike the one decoded above.
    const DocumentUpdate update{std::nullopt, "S", "B", {{"TO", "MAIL", "a@example.org"}}};
    EXPECT_EQ(encode(update).dump(),
              R"({"mailId":null,"templateSubject":"S","templateBody":"B",)"
              R"("recipients":[{"recipientType":"TO","type":"MAIL","email":"a@example.org"}]})");
    EXPECT_EQ(documentTypeCode(DocumentTypeEnum::saleInvoiceStatement), "SALE_INVOICE_STATEMENT");
}

TEST(AuditRecords, ListsDefaultsDatesAndDeepEquality)
{
    const AuditEntry bare = decode<AuditEntry>(nlohmann::json::parse(
        R"({"correlationId": "c1", "userId": 12.7, "userName": "admin", "region": "sale", "tables": null})"));
    // Truncated, not rounded: 12.7 would round to 13.
    EXPECT_EQ(bare.userId, 12);
    EXPECT_TRUE(bare.tables.isEmpty());
    EXPECT_FALSE(bare.date);
    EXPECT_TRUE(nlohmann::json::parse(encode(bare).dump())["date"].is_null());

    const AuditEntry full = decode<AuditEntry>(nlohmann::json::parse(
        R"({"correlationId": "c2", "date": "2026-03-01T10:00:00Z", "userId": 1, "userName": "a", "region": "x",
            "tables": [{"tableName": "sal_header", "entityId": 7, "action": "UPDATE",
                        "fields": [{"label": "lines", "before": {"b": [1, 2], "a": null}, "after": [true, "x"],
                                    "children": [{"label": "qty", "before": 1, "after": 2.5}]}]},
                       {"tableName": "sal_line", "action": "DELETE"}]})"));
    // This stops the test when the size is wrong, because the lines below index both tables
    // directly.
    ASSERT_EQ(full.tables.size(), 2);
    // The second table has no fields key and gets an empty list, while missing children remain
    // unset. The two cases are not interchangeable.
    EXPECT_TRUE(full.tables[1].fields.isEmpty());
    const AuditFieldChange &field = full.tables[0].fields[0];
    ASSERT_TRUE(field.children);
    EXPECT_FALSE(field.children->first().children); // no children: none, not an empty list
    EXPECT_TRUE(nlohmann::json::parse(encode(field.children->first()).dump())["children"].is_null());
    // Equality has to reach through tables, fields and children down to the free-form before and
    // after values. The child without children is written as null and must be read back as unset
    // for this to hold.
    EXPECT_EQ(decode<AuditEntry>(nlohmann::json::parse(encode(full).dump())), full);

    // Here a comes before b, the reverse of the first input, and the values must still be equal:
    // key order inside a before value carries no meaning. The after key is missing and is
    // accepted.
    const AuditFieldChange reordered = decode<AuditFieldChange>(
        nlohmann::json::parse(R"({"label": "lines", "before": {"a": null, "b": [1, 2]}})"));
    EXPECT_EQ(reordered.before, field.before);
    EXPECT_TRUE(toString(full).startsWith("AuditEntry(correlationId: c2, "));

    // Each input breaks one rule: no correlationId, no userId, an unreadable date, and a table
    // that is not an object. A missing date is fine, as shown above, but a bad one is refused.
    for (const char *bad :
         {R"({"userId": 1, "userName": "a", "region": "x"})",
          R"({"correlationId": "c", "userName": "a", "region": "x"})",
          R"({"correlationId": "c", "userId": 1, "userName": "a", "region": "x", "date": "soon"})",
          R"({"correlationId": "c", "userId": 1, "userName": "a", "region": "x", "tables": [1]})"})
        EXPECT_THROW(decode<AuditEntry>(nlohmann::json::parse(bad)), DecodeError) << bad;
}

TEST(AuditRecords, FilterWritesItsTwelveKeysInOrder)
{
    AuditFilter filter;
    filter.region = "configuration";
    filter.entityId = 4;
    // The exact text fixes key order, spelling and defaults at once: page 0, take 10, and an empty
    // object for the sort. Unset criteria are written as null, so all twelve keys are present even
    // in a nearly empty filter.
    EXPECT_EQ(
        encode(filter).dump(),
        R"({"_Page":0,"_Take":10,"_SortBy":{},"search":null,"status":null,"user_id":null,)"
        R"("region":"configuration","tables":null,"date_from":null,"date_to":null,"action":null,"entity_id":4})");
    filter.sortBy = SortBy{{"date", "DESC"}};
    filter.tables = QList<QString>{"sal_header"};
    const nlohmann::json written = nlohmann::json::parse(encode(filter).dump());
    EXPECT_EQ(written["_SortBy"], nlohmann::json::parse(R"({"date": "DESC"})"));
    EXPECT_EQ(written["tables"], nlohmann::json::parse(R"(["sal_header"])"));
    // A reset sort differs from the default one: the default writes {} and the reset one writes
    // null.
    filter.sortBy.reset();
    EXPECT_TRUE(nlohmann::json::parse(encode(filter).dump())["_SortBy"].is_null());
    EXPECT_TRUE(toString(filter).startsWith("AuditFilter(page: 0, take: 10, "));
}

} // namespace
