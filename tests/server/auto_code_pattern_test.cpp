/*
 * Checks how automatic codes are built from stored settings, first in the pattern parser by itself
 * and then through requests to the server. A pattern such as "{CL}{100:6}{}" gives a prefix, the
 * first number, the count of digits and a suffix, so numbering starts at CL000100. The server
 * tests store settings first and create records afterwards, and their order counts: each expected
 * number follows from the codes already taken. Invoice references use separate settings for prefix
 * and length.
 */
#include "auto_code.h"
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

TEST(CodePattern, ReadsPrefixBaseLengthAndSuffixOrRefusesTheShape)
{
    const auto pattern = parseCodePattern("{CL}{100:6}{}");
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->prefix, "CL");
    EXPECT_EQ(pattern->base, 100);
    EXPECT_EQ(pattern->length, 6);
    EXPECT_EQ(pattern->suffix, "");
    EXPECT_EQ(parseCodePattern("{PR}{1:13}{-X}")->suffix, "-X");
    // A prefix as long as a setting holds is read, not a stack overflow.
    const std::string longPrefix(300000, 'P');
    ASSERT_TRUE(parseCodePattern("{" + longPrefix + "}{1:6}{}"));
    EXPECT_EQ(parseCodePattern("{" + longPrefix + "}{1:6}{}")->prefix, longPrefix);
    // The prefix's closing brace is missing, so a long text that can't match is refused as well.
    EXPECT_FALSE(parseCodePattern("{" + longPrefix + "{1:6}{}"));
    // Among the refused shapes, "{1000:3}" has a base of four digits that can't fit in three,
    // "{1:0}" leaves room for none, and "{C{L}" has a brace inside the prefix.
    for (const char *refused : {"CL1006", "{CL}{100}{}", "{CL}{1000:3}{}", "{CL}{1:0}{}",
                                "{C{L}{1:3}{}", "{CL}{a:3}{}", ""})
        EXPECT_FALSE(parseCodePattern(refused)) << refused;
}

class AutoCodeTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // A failed ASSERT leaves this helper only; the test that called it goes on.
    void setting(const std::string &key, const std::string &value)
    {
        ASSERT_EQ(send("PUT", "/Configuration/Update", nullptr, {{"key", key}, {"value", value}})
                      .status,
                  200);
    }

    // The code is json so that a test can send null. The status isn't checked here, so a refused
    // creation shows up as a wrong code in the caller.
    json newCustomer(const json &code)
    {
        return send("POST",
                    "/Customer/New",
                    {{"code", code},
                     {"companyName", "Auto"},
                     {"vatApplianceId", 83},
                     {"billingDirect", false},
                     {"regroupDeliveryNoteInInvoice", false}})
            .response();
    }
};

TEST_F(AutoCodeTest, AutoCodesFollowTheStoredPatternWhileTheTypeLetsTheServerNumber)
{
    setting("customer.auto_code", "{CL}{100:6}{}");
    setting("customer.code_input_type", "manual");
    EXPECT_EQ(newCustomer("<AUTO>")["code"], "C0027") << "manual: the usual numbering, after the demo's C0026";

    // Numbering runs on from one type to the next: auto takes 100 and 101, hybrid 102 and 103.
    for (const char *type : {"auto", "hybrid"}) {
        setting("customer.code_input_type", type);
        const std::string first = newCustomer("<AUTO>")["code"];
        const std::string second = newCustomer("<AUTO>")["code"];
        // Skips the two letters of "CL" and compares numbers; stoi reads the leading zeros as
        // decimal, so "000101" is 101.
        EXPECT_EQ(std::stoi(second.substr(2)), std::stoi(first.substr(2)) + 1) << type;
        EXPECT_EQ(first.substr(0, 2), "CL") << type;
    }
    const auto listed = send("GET", "/Customer/GetByCode", nullptr, {{"code", "CL000100"}});
    EXPECT_EQ(listed.status, 200) << "the first pattern code starts at the base";

    // A code typed by hand is kept as sent and moves the numbering on: the next automatic one
    // follows 200, not 103.
    EXPECT_EQ(newCustomer("CL000200")["code"], "CL000200");
    EXPECT_EQ(newCustomer("<AUTO>")["code"], "CL000201") << "after the highest pattern code";
    // The creation forms send no code where they show "<AUTO>".
    EXPECT_EQ(newCustomer(nullptr)["code"], "CL000202");
    EXPECT_EQ(newCustomer("  ")["code"], "CL000203");

    // A setting that can't be read as a pattern must not stop the creation: a code is still given.
    setting("customer.auto_code", "not a pattern");
    EXPECT_EQ(newCustomer("<AUTO>")["code"].get<std::string>().substr(0, 1), "C");
}

TEST_F(AutoCodeTest, SaleInvoiceReferencesTakeTheStoredPrefixAndLength)
{
    setting("sale_invoice.prefix", "FV-");
    setting("sale_invoice.length", "9");
    // The steps towards an invoice: a note, a line on it, its confirmation, then an invoice
    // generated from that note.
    const long long note = send("POST",
                                "/Sale/New",
                                {{"customerId", 1},
                                 {"desiredDeliveryDate", "2026-12-16T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}})
                               .response()["id"];
    ASSERT_EQ(send("POST",
                   "/Sale/Detail/New",
                   {{"headerId", note},  {"productId", 25},  {"status", "N"},
                    {"tare", 0.0},       {"box", 1.0},       {"unit", 0.0},
                    {"weight", 10.0},    {"volume", 0.0},    {"priceEntry", 2.0},
                    {"isNetWeightPrice", false}, {"isFree", false}, {"discount", 0.0},
                    {"entryMode", "UNIT"}})
                  .status,
              200);
    ASSERT_EQ(send("POST", "/Sale/Confirm", note, {{"id", std::to_string(note)}}).status, 200);
    ASSERT_EQ(send("POST",
                   "/Sale/Invoice/Generate",
                   {{"deliveryNotesIds", {note}}, {"invoiceDate", nullptr}, {"customerCode", "C0001"}})
                  .status,
              200);
    const json page = send("POST", "/Sale/Invoice/Search", {{"_Page", 1}, {"_Take", -1}}).response();
    // References without the prefix are skipped, so this flag keeps the test from passing when no
    // invoice took it.
    bool found = false;
    for (const json &invoice : page["dataList"]) {
        const std::string reference = invoice["invoiceReference"];
        if (reference.rfind("FV-", 0) != 0)
            continue;
        found = true;
        EXPECT_EQ(reference.size(), 3u + 9u) << reference;
        // The digits are the invoice's own number padded to nine: invoice 12 would read
        // FV-000000012.
        EXPECT_EQ(reference.substr(3), std::string(9 - std::to_string(invoice["invoice"].get<long long>()).size(), '0')
                                           + std::to_string(invoice["invoice"].get<long long>()));
    }
    EXPECT_TRUE(found) << page.dump().substr(0, 400);
}

} // namespace
} // namespace zavo::server::testing
