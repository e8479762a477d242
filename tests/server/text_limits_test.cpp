// The limits of names and references count the characters typed, as the
// fields that take them do, not the bytes of their UTF-8: a name of accented
// letters at its limit is stored whole and one character more is refused.
#include "server_fixture.h"

#include <functional>

namespace zavo::server::testing {
namespace {

// The character is a string because an accented letter takes more than one byte in UTF-8 and does
// not fit a char. Zero times gives an empty text.
std::string repeated(const std::string &character, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += character;
    return text;
}

// The members are public because the cases are lambdas that get the fixture as a plain reference,
// and protected members could not be reached through it.
class TextLimitsTest : public AdminEngineTest
{
public:
    // Sends `text` where the case puts it; answers what was stored of it.
    using Send = std::function<std::pair<int, json>(TextLimitsTest &, const std::string &)>;

    // Pairs the status with the stored record on a 200 and with the whole body otherwise, so a
    // failed expectation can print why the text was refused.
    std::pair<int, json> sent(const std::string &method, const std::string &path, const json &body)
    {
        const Answer answer = send(method, path, body);
        return {answer.status, answer.status == 200 ? answer.response() : answer.body};
    }

    // Creates a deposit product under a fixed code and returns its id, for the case that needs a
    // product to hang a reference on.
    long long keg()
    {
        return ok("POST", "/Deposit/Product/New",
                  {{"code", "FUT30"}, {"name", "Fût 30 L"}, {"unitPrice", 30}, {"unitId", 3},
                   {"vatApplianceId", 87}})["id"];
    }
    // Zero means that no deposit product has been created yet.
    long long deposit_ = 0;
};

TEST_F(TextLimitsTest, AccentedTextsAtTheirLimitAreStoredWholeAndOneMoreIsRefused)
{
    struct Case
    {
        const char *what;
        std::size_t limit;
        Send send;
    };
    // Each case knows its own path and where the answer keeps the text: at the top of the record
    // for the two names, inside the first supplier reference for the deposit.
    const std::vector<Case> cases{
        {"cost name", 50,
         [](TextLimitsTest &t, const std::string &text) {
             auto [status, answer] = t.sent("POST", "/Cost/New",
                                            {{"code", "TRB"}, {"name", text}, {"costType", "FEE"},
                                             {"costScope", "SALE"}, {"costMethod", "UNIT"}, {"unitId", 9101},
                                             {"value", 0.5}, {"vatApplianceId", 87},
                                             {"accountingNumberId", 4482}, {"waiverThreshold", 400},
                                             {"scopes", json::array()}});
             return std::pair{status, status == 200 ? answer["name"] : answer};
         }},
        {"deposit supplier reference", 15,
         [](TextLimitsTest &t, const std::string &text) {
             // The case runs twice, at the limit and one over it. The product is made on the first
             // run and reused on the second, because its code is fixed.
             if (!t.deposit_)
                 t.deposit_ = t.keg();
             auto [status, answer] = t.sent("POST", "/Deposit/Product/Reference/Set",
                                            {{"depositProductId", t.deposit_}, {"supplierId", 2},
                                             {"supplierReference", text}});
             return std::pair{status, status == 200 ? answer["supplierReferences"][0]["supplierReference"]
                                                    : answer};
         }},
        {"dashboard folder name", 200,
         [](TextLimitsTest &t, const std::string &text) {
             auto [status, answer] = t.sent("POST", "/Stat/Dashboard/Folder/New",
                                            {{"id", 0}, {"name", text}, {"parentId", nullptr},
                                             {"createDate", nullptr}});
             return std::pair{status, status == 200 ? answer["name"] : answer};
         }},
    };
    for (const Case &c : cases) {
        // The letter takes two bytes, so 15 of them are 30 bytes and 200 are 400. A limit counted
        // in bytes would refuse these texts.
        const std::string whole = repeated("é", c.limit);
        const auto [status, stored] = c.send(*this, whole);
        EXPECT_EQ(status, 200) << c.what << ": " << stored.dump();
        // A status of 200 would also be given for a text that was cut to fit, so the stored text
        // is compared in full.
        EXPECT_EQ(stored, whole) << c.what;
        // One letter more, for example 16 for the supplier reference, must give a 400 and not a
        // shortened text.
        EXPECT_EQ(c.send(*this, repeated("é", c.limit + 1)).first, 400) << c.what;
    }
}

} // namespace
} // namespace zavo::server::testing
