// The response envelope: reading, writing, client-side errors, the cause tests.
#include "models/core/folder.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <gtest/gtest.h>

namespace {

using zavo::ZavoResponseDTO;
using zavo::json::DecodeError;

// Goes through parseResponse with raw bytes, so these tests cover the parsing of the text as well
// as the decoding of the envelope.
template<class T>
ZavoResponseDTO<T> read(const char *text)
{
    return zavo::parseResponse<T>(QByteArrayView(text));
}

// Returns an empty string when nothing is thrown, so a case that wrongly succeeds shows up as a
// mismatch with its expected message. Any other exception type passes through and fails the test
// by itself.
std::string failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DecodeError &e) {
        return e.what();
    }
    return {};
}

TEST(Envelope, EmptyObjectHasNothing)
{
    const auto dto = read<bool>("{}");
    EXPECT_EQ(dto.response, std::nullopt);
    EXPECT_EQ(dto.informations, std::nullopt);
    EXPECT_EQ(dto.error, std::nullopt);
    // Both tests are true when there is no error at all. Each one turns false on a single cause
    // code, so isMaintenance() returning true means that no maintenance was reported.
    EXPECT_TRUE(dto.isLogged());
    EXPECT_TRUE(dto.isMaintenance());
    // A missing message and a missing description are each shown as the word null, joined by a
    // line break.
    EXPECT_EQ(dto.getErrorMessage(), "null\nnull");
}

TEST(Envelope, DecoderRunsForEveryNonNullResponse)
{
    // An absent response and an explicit null are treated alike: the decoder is not called, so it
    // never has to handle null itself.
    for (const char *text : {R"({})", R"({"response": null})"}) {
        int calls = 0;
        zavo::responseFromJson<int>(nlohmann::json::parse(text),
                                    [&](const nlohmann::json &) { return ++calls; });
        EXPECT_EQ(calls, 0) << text;
    }
    // false, 0 and the empty string are real values and must reach the decoder. A plain truth test
    // on the response would lose them.
    for (const char *text :
         {R"({"response": false})", R"({"response": 0})", R"({"response": ""})"}) {
        int calls = 0;
        zavo::responseFromJson<int>(nlohmann::json::parse(text),
                                    [&](const nlohmann::json &) { return ++calls; });
        EXPECT_EQ(calls, 1) << text;
    }
    // The optional must be set and hold false; an empty optional would not compare equal to it.
    EXPECT_EQ(read<bool>(R"({"response": false})").response, false);
    EXPECT_EQ(read<qint64>(R"({"response": 0})").response, 0);
}

TEST(Envelope, CauseCodeDecidesLoggedAndMaintenance)
{
    struct Case
    {
        const char *json;
        bool logged, maintenance;
    };
    // Fills in all four error keys, so the cases differ only in the code and in the slot it is put
    // in.
    const auto error = [](const char *code) {
        return std::string(R"({"errorCode": ")") + code
               + R"(", "errorMessage": "m", "errorDescription": "d", "errorDebugMessage": "x"})";
    };
    // The four texts are named variables because the cases below store only their c_str()
    // pointers, which must stay valid until the loop ends.
    const std::string token = R"({"error": {"error": )" + error("TOKEN_INVALID")
                              + R"(, "errorCause": null, "errorDebugMessage": ""}})";
    const std::string causeToken = R"({"error": {"error": )" + error("OTHER")
                                   + R"(, "errorCause": )" + error("TOKEN_INVALID")
                                   + R"(, "errorDebugMessage": ""}})";
    const std::string causeMaintenance = R"({"error": {"errorCause": )"
                                         + error("SERVICE_MAINTENANCE")
                                         + R"(, "errorDebugMessage": ""}})";
    // The lower-case code leaves both results true, so codes are matched with regard to case.
    const std::string causeOther = R"({"error": {"errorCause": )" + error("token_invalid")
                                   + R"(, "errorDebugMessage": ""}})";
    const Case cases[] = {
        {token.c_str(), true, true}, // only the cause counts
        {causeToken.c_str(), false, true},
        {causeMaintenance.c_str(), true, false},
        {causeOther.c_str(), true, true},
    };
    for (const Case &c : cases) {
        const auto dto = read<bool>(c.json);
        EXPECT_EQ(dto.isLogged(), c.logged) << c.json;
        EXPECT_EQ(dto.isMaintenance(), c.maintenance) << c.json;
    }
    // The message and the description of `error`, joined by a line break.
    EXPECT_EQ(read<bool>(token.c_str()).getErrorMessage(), "m\nd");
    EXPECT_EQ(read<bool>(causeMaintenance.c_str()).getErrorMessage(),
              "null\nnull"); // reads `error`, not the cause
}

TEST(Envelope, FromMessage)
{
    const auto dto = ZavoResponseDTO<bool>::fromMessage("ZAVO_INTERNET_001", "m");
    // Stops the test here if any level is empty, since the lines below dereference all of them.
    ASSERT_TRUE(dto.error && dto.error->error && dto.error->errorCause);
    // The same error fills both slots. The cause is the one isLogged() and isMaintenance() look
    // at, while getErrorMessage() reads the other, so both have to be set.
    EXPECT_EQ(dto.error->error, dto.error->errorCause);
    EXPECT_EQ(dto.error->error->errorCode, "ZAVO_INTERNET_001");
    EXPECT_EQ(dto.error->error->errorDescription, "");
    // Without a third argument the message doubles as the debug text, at both levels.
    EXPECT_EQ(dto.error->error->errorDebugMessage, "m");
    EXPECT_EQ(dto.error->errorDebugMessage, "m");
    EXPECT_EQ(dto.response, std::nullopt);
    EXPECT_EQ(dto.informations, std::nullopt);
    // The description is empty, not missing, so the text ends in a line break and does not show
    // the word null.
    EXPECT_EQ(dto.getErrorMessage(), "m\n");

    // An explicit empty debug text is kept and is not replaced by the message; only leaving the
    // argument out triggers that fallback.
    const auto empty = ZavoResponseDTO<bool>::fromMessage("ZAVO_INTERNET_001", "m", QString(""));
    EXPECT_EQ(empty.error->error->errorDebugMessage, "");
    EXPECT_EQ(empty.error->errorDebugMessage, "");
}

TEST(Envelope, WritesEveryKeyAndReadsBack)
{
    const auto dto = read<bool>(R"({"information": [{"message": "a"}]})");
    const std::string written = zavo::responseToJson(dto).dump();
    // The JSON key is "information", although the field is called informations. Empty parts are
    // written as null, so all three keys are always there.
    EXPECT_EQ(written, R"({"response":null,"information":[{"message":"a"}],"error":null})");
    EXPECT_EQ(read<bool>(written.c_str()), dto);

    const auto failure = ZavoResponseDTO<bool>::fromMessage("C", "m", QString("dbg"));
    EXPECT_EQ(
        zavo::responseToJson(failure).dump(),
        R"({"response":null,"information":null,"error":{"error":{"errorCode":"C","errorMessage":"m",)"
        R"("errorDescription":"","errorDebugMessage":"dbg"},"errorCause":{"errorCode":"C",)"
        R"("errorMessage":"m","errorDescription":"","errorDebugMessage":"dbg"},"errorDebugMessage":"dbg"}})");
    // Reading back what was written must give an equal envelope, with both nested errors included.
    EXPECT_EQ(read<bool>(zavo::responseToJson(failure).dump().c_str()), failure);
}

// Pairs a body with the full error message expected for it.
struct EnvelopeFailCase
{
    const char *json;
    const char *error;
};

// Each message gives the path from the root to the faulty key, with an index for list elements, so
// nested decoders have to pass their position outwards.
TEST(Envelope, MalformedEnvelopesNameTheKey)
{
    const EnvelopeFailCase cases[] = {
        {R"({"error": {"error": null, "errorCause": null}})",
         R"(key "error.errorDebugMessage": missing)"},
        {R"({"error": {"errorDebugMessage": "", "error": {"errorCode": "c", "errorMessage": "m",
            "errorDebugMessage": ""}}})",
         R"(key "error.error.errorDescription": missing)"},
        {R"({"error": {"errorDebugMessage": "", "errorCause": []}})",
         R"(key "error.errorCause": expected an object, got array)"},
        {R"({"error": "boom"})", R"(key "error": expected an object, got string)"},
        {R"({"information": {"message": "a"}})",
         R"(key "information": expected an array, got object)"},
        {R"({"information": ["a"]})", R"(key "information[0]": expected an object, got string)"},
        {R"({"information": [{"message": null}]})", R"(key "information[0].message": null)"},
        {R"({"response": 1})", R"(key "response": expected a boolean, got number)"},
        {R"([1])", "expected a JSON object, got array"},
    };
    // The whole message is compared, so changing the wording of a decode error means changing
    // these cases.
    for (const EnvelopeFailCase &c : cases)
        EXPECT_EQ(failureOf([&] { read<bool>(c.json); }), c.error) << c.json;
    // Only a part is checked here, because the rest of the message is not fixed by this test.
    EXPECT_NE(failureOf([] { read<bool>("<html>500</html>"); }).find("parse error"),
              std::string::npos);
}

TEST(Envelope, PayloadDecoders)
{
    EXPECT_EQ(read<QString>(R"({"response": "t"})").response, "t");
    EXPECT_EQ(read<qint64>(R"({"response": 42})").response, 42);
    // The second element is an empty object, so a Folder can be decoded with none of its keys
    // present.
    EXPECT_EQ(read<QList<zavo::Folder>>(R"({"response": [{"name": "a"}, {}]})").response->size(), 2);
    EXPECT_EQ(read<zavo::Folder>(R"({"response": {"name": "a"}})").response->name, "a");
    const auto page = read<zavo::ZavoList<zavo::Folder>>(
        R"({"response": {"totalListCount": 3, "dataList": [{}]}})");
    // The total is read as sent and not derived from the list: it says 3 while one element is
    // present.
    EXPECT_EQ(page.response->totalListCount, 3);
    EXPECT_EQ(page.response->dataList.size(), 1);

    // An integer payload is strict: even 4.0 is refused, whereas the integer fields of the records
    // in this document accept a decimal form.
    const EnvelopeFailCase cases[] = {
        {R"({"response": 4.0})", R"(key "response": expected a whole number, got number)"},
        {R"({"response": true})", R"(key "response": expected a whole number, got boolean)"},
    };
    for (const EnvelopeFailCase &c : cases)
        EXPECT_EQ(failureOf([&] { read<qint64>(c.json); }), c.error) << c.json;
    EXPECT_EQ(failureOf([] { read<QString>(R"({"response": 1})"); }),
              R"(key "response": expected a string, got number)");
    // The first element is valid, so the index in the message must be that of the second, counted
    // from zero.
    EXPECT_EQ(failureOf([] { read<QList<zavo::Folder>>(R"({"response": [{}, 1]})"); }),
              R"(key "response[1]": expected an object, got number)");
    EXPECT_EQ(failureOf([] { read<QList<zavo::Folder>>(R"({"response": {}})"); }),
              R"(key "response": expected an array, got object)");
    EXPECT_EQ(failureOf([] { read<zavo::Folder>(R"({"response": [1]})"); }),
              R"(key "response": expected an object, got array)");
}

TEST(Envelope, EqualityAndText)
{
    const auto a = ZavoResponseDTO<bool>::fromMessage("C", "m");
    EXPECT_EQ(a, ZavoResponseDTO<bool>::fromMessage("C", "m"));
    EXPECT_NE(a, ZavoResponseDTO<bool>::fromMessage("C", "n"));
    // Envelopes of different payload types can be compared and are unequal, even when both are
    // empty.
    EXPECT_FALSE(ZavoResponseDTO<bool>() == ZavoResponseDTO<qint64>()); // different payload types

    ZavoResponseDTO<QList<zavo::Folder>> list;
    list.response = QList<zavo::Folder>{zavo::Folder{"http://a", true, "1", "F"}};
    list.informations = QList<zavo::ZavoResponseMessage>{{"hi"}};
    // The text form uses the field name informations, not the JSON key, and shows a QList as List.
    EXPECT_EQ(zavo::toString(list).toStdString(),
              "ZavoResponseDTO<List<Folder>>(response: [Folder(api: http://a, isUp: true, zavoId: "
              "1, name: F)], "
              "informations: [ZavoResponseMessage(message: hi)], error: null)");
    // The empty description leaves nothing between its colon and the comma, unlike a missing
    // value, which is shown as null.
    EXPECT_EQ(
        zavo::toString(a).toStdString(),
        "ZavoResponseDTO<bool>(response: null, informations: null, error: ZavoResponseError(error: "
        "ZavoError(errorCode: C, errorMessage: m, errorDescription: , errorDebugMessage: m), "
        "errorCause: "
        "ZavoError(errorCode: C, errorMessage: m, errorDescription: , errorDebugMessage: m), "
        "errorDebugMessage: m))");
    // The type name is built from the payload type, so it is complete even when there is no
    // response to look at.
    EXPECT_EQ(zavo::toString(ZavoResponseDTO<zavo::ZavoList<zavo::Folder>>()).toStdString(),
              "ZavoResponseDTO<ZavoList<Folder>>(response: null, informations: null, error: null)");
}

// Parse errors reach the log through the service pattern: they must not quote
// the body, which may hold a session token.
TEST(EnvelopeParse, ErrorMessageDoesNotQuoteTheBody)
{
    // The text breaks off inside the token string, so the parser fails with the token as the last
    // thing it has read, where an error message would be most likely to quote it.
    const QByteArray cut = R"({"response": {"token": "s3cr3t-t0ken)";
    try {
        zavo::json::parseObject(cut);
        // Reached only if no exception was thrown; without it, a parser that accepted the cut body
        // would let the test pass.
        FAIL() << "a cut body must not parse";
    } catch (const DecodeError &e) {
        EXPECT_EQ(std::string(e.what()).find("s3cr3t"), std::string::npos) << e.what();
        // The message must still name the kind of failure. An empty message would satisfy the
        // check above but leave the log without a reason.
        EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
    }
}

} // namespace
