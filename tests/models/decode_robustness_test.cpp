// Whatever bytes arrive, reading an envelope either gives a value or raises a
// DecodeError: no other exception, no crash.
#include "models/common/zavo_list_json.h"
#include "models/core/folder.h"
#include "models/customer/crm_configuration.h"
#include "models/product/product_attribute_model.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using zavo::json::DecodeError;

// Well-formed envelopes in the shapes that decodeAllWays asks for: a paged list, a plain array,
// one object, a null with an error, and bare values. Starting from valid text lets many mutated
// bodies get past the parser and reach the decoders. A new response type needs a seed here as well
// as an attempt below.
const char *const kSeeds[] = {
    R"({"response": {"totalListCount": 2, "dataList": [{"id": 1, "createDate": "2024-01-02T03:04:05.123Z",
        "createUser": 4, "code": "SEA", "name": "Seafood", "internal": false, "isProductDefinition": true,
        "productAttributes": [{"code": "zone", "values": [1, 2.5, null, {"a": "b"}]}]}, {"id": 2.0}]},
        "information": [{"message": "ok"}], "error": null})",
    R"({"response": [{"id": 3, "displayTaxDetails": true, "canChangePrice": null}], "information": null})",
    R"({"response": {"api": "https://x", "isUp": true, "zavoId": "é", "name": "Société"}})",
    R"({"response": null, "error": {"error": {"errorCode": "TOKEN_INVALID", "errorMessage": "m",
        "errorDescription": "", "errorDebugMessage": "d"}, "errorCause": {"errorCode": "TOKEN_INVALID",
        "errorMessage": "m", "errorDescription": "", "errorDebugMessage": "d"}, "errorDebugMessage": "d"}})",
    R"({"response": true})",
    R"({"response": 123456789012})",
    R"({"response": "text"})",
};

// Fragments that sit on an edge: numbers too large for a double, an integer one below the smallest
// qint64, a lone surrogate, broken UTF-8, and single brackets or commas that upset the structure.
// Some are valid JSON of an unexpected type, which tests the decoders and not the parser.
const char *const kTokens[] = {
    "null",
    "true",
    "false",
    "0",
    "-0",
    "1e400",
    "-1e400",
    "99999999999999999999999999",
    "-9223372036854775809",
    "1.5",
    "\"\"",
    "\"\\ud800\"",
    "\"\xc3\x28\"",
    "\"\xff\"",
    "[",
    "]",
    "{",
    "}",
    ",",
    ":",
    "\"x\":",
    "[]",
    "{}",
    "\"2024-13-45T99:99\"",
    "\"\\u0000\"",
    "\xed\xa0\x80",
    "NaN",
    "Infinity",
};

// Decodes `body` every way a service would; true when it decoded.
bool decodeAllWays(const QByteArray &body)
{
    bool any = false;
    // Gives each reading its own try block, so a refusal by one type does not keep the others from
    // running. DecodeError is the one exception swallowed; anything else passes through to the
    // calling test, which reports it as a failure.
    const auto attempt = [&](auto &&read) {
        try {
            read();
            any = true;
        } catch (const DecodeError &) {
        }
    };
    attempt([&] {
        // Whatever decodes is also printed and written back, because a bad value may show up only
        // then: nlohmann's dump, for one, throws its own exception on text that is not UTF-8.
        const auto dto = zavo::parseResponse<zavo::ZavoList<zavo::ProductAttributeModel>>(body);
        (void) zavo::toString(dto);
        (void) zavo::responseToJson(dto).dump();
    });
    attempt(
        [&] { (void) zavo::toString(zavo::parseResponse<QList<zavo::CRMConfiguration>>(body)); });
    attempt([&] { (void) zavo::responseToJson(zavo::parseResponse<zavo::Folder>(body)).dump(); });
    attempt([&] { (void) zavo::parseResponse<bool>(body); });
    attempt([&] { (void) zavo::parseResponse<qint64>(body); });
    attempt([&] { (void) zavo::parseResponse<QString>(body); });
    return any;
}

// Applies one to four random edits to its own copy of the body. The generator comes by reference,
// so its state moves on from call to call and the same seed text is edited differently each time.
QByteArray mutate(QByteArray body, std::mt19937 &rng)
{
    // Gives a number from 0 to n - 1. n must be at least 1, since n - 1 would wrap round for 0.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const int rounds = 1 + int(pick(4));
    // A cut or a removal can leave nothing, and pick must not be called with a size of 0, hence
    // the test before each round.
    for (int r = 0; r < rounds && !body.isEmpty(); ++r) {
        const qsizetype at = qsizetype(pick(std::size_t(body.size())));
        switch (pick(6)) {
        case 0:
            body.truncate(at);
            break;
        case 1:
            body[at] = char(pick(256));
            break;
        case 2:
            body.insert(at, kTokens[pick(std::size(kTokens))]);
            break;
        case 3:
            // Asks for 1 to 8 bytes; QByteArray stops at the end when fewer are left.
            body.remove(at, qsizetype(pick(8)) + 1);
            break;
        case 4: { // replace the value after a colon
            // The search runs from the random position to the end. If no colon follows, this round
            // leaves the body as it is.
            const qsizetype colon = body.indexOf(':', at);
            if (colon >= 0)
                body.insert(colon + 1, QByteArray(kTokens[pick(std::size(kTokens))]) + ",");
            break;
        }
        default:
            // Doubles a run of up to 31 bytes in place, which can produce repeated keys, digits or
            // brackets. A length of 0 changes nothing.
            body.insert(at, body.mid(at, qsizetype(pick(32))));
            break;
        }
    }
    return body;
}

TEST(DecodeRobustness, MutatedBodiesOnlyRaiseDecodeError)
{
    // An unset variable reads as 0, so a plain run repeats the same bodies with the same standard
    // library. Setting ZAVO_FUZZ_SEED to another number gives a different sequence.
    std::mt19937 rng(qEnvironmentVariableIntValue("ZAVO_FUZZ_SEED") + 20241215u);
    int decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray body = mutate(QByteArray(kSeeds[i % std::size(kSeeds)]), rng);
        try {
            decoded += decodeAllWays(body) ? 1 : 0;
        } catch (const std::exception &e) {
            // FAIL leaves the test at the first such body and prints it, so the case can be
            // replayed without the generator.
            FAIL() << "unexpected exception " << typeid(e).name() << ": " << e.what()
                   << "\nbody: " << body.toStdString();
        }
    }
    EXPECT_GT(decoded, 0); // the mutations leave some bodies valid
}

TEST(DecodeRobustness, HostileBodies)
{
    // The nesting sits inside a product attribute, a place that otherwise takes free-form values.
    // The tail closes the item, the list, the response and the envelope, so depth is the one thing
    // that can be refused.
    const std::string deep
        = R"({"response": {"totalListCount": 1, "dataList": [{"id": 1, "productAttributes": )"
          + std::string(100000, '[') + std::string(100000, ']') + "}]}}";
    // Order matters: the check after the loop picks the deep list by its index, 11, so new bodies
    // belong after it. The last entry gives its length, 7 + 1 + 7 = 15, because QByteArray would
    // otherwise stop at the zero byte.
    const QByteArray bodies[] = {
        "",
        " ",
        "{",
        "}",
        "null",
        "[]",
        "\"text\"",
        "<html><body>502 Bad Gateway</body></html>",
        "{\"response\": \"\xff\xfe\"}",
        "{\"response\": 1e999}",
        "{\"response\": -99999999999999999999999}",
        QByteArray(deep.data(), qsizetype(deep.size())),
        QByteArray("{\"response\": ") + QByteArray(200000, '[') + QByteArray(200000, ']') + "}",
        QByteArray("{\"response\": \"") + QByteArray(1 << 20, 'a') + "\"}",
        QByteArray("{\"a\":1}\0{\"b\":2}", 15),
    };
    for (const QByteArray &body : bodies) {
        try {
            // The result is ignored: a body may decode or be refused, as long as nothing but a
            // DecodeError is raised on the way.
            decodeAllWays(body);
        } catch (const std::exception &e) {
            FAIL() << "unexpected exception " << typeid(e).name() << ": " << e.what();
        }
    }
    // A value nested past the limit is refused with a DecodeError, not a crash.
    EXPECT_THROW(zavo::parseResponse<zavo::ZavoList<zavo::ProductAttributeModel>>(bodies[11]),
                 DecodeError);
}

// Answers nest at most 64 levels, the envelope's own object counting as the
// first: deeper text is refused while it is parsed, before any decoder runs.
TEST(DecodeRobustness, NestingIsCappedAt64Levels)
{
    struct Case
    {
        int levels; // including the envelope
        // Chooses whether the inner levels are objects or arrays, as both have to count toward the
        // limit.
        bool objects;
        bool accepted;
    };
    const Case cases[] = {
        {64, false, true},
        {64, true, true},
        {65, false, false},
        {65, true, false},
        {100000, false, false},
    };
    for (const Case &c : cases) {
        // The envelope takes the first level, so 64 levels leave 63 brackets inside it and 65
        // leave 64.
        const int inner = c.levels - 1;
        const QByteArray open = c.objects ? QByteArray("{\"a\":").repeated(inner)
                                          : QByteArray(inner, '[');
        const QByteArray close(inner, c.objects ? '}' : ']');
        const QByteArray body = "{\"response\": " + open + "0" + close + "}";
        try {
            const nlohmann::json parsed = zavo::json::parseObject(body);
            // Getting here means the text was parsed, so a 65-level body that raises nothing fails
            // on this line. The catch branch covers the opposite mistake, a 64-level body that is
            // refused.
            EXPECT_TRUE(c.accepted) << c.levels;
        } catch (const DecodeError &e) {
            EXPECT_FALSE(c.accepted) << c.levels;
            EXPECT_STREQ(e.what(), "JSON text nested deeper than 64 levels");
        }
    }
}

} // namespace
