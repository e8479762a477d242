// What a server says of a refusal is shown whole in a dialog or a notice:
// a text of megabytes is read as its first ten thousand characters and "…",
// so that laying it out never holds the window for minutes.
#include "api_test_fixture.h"
#include "services/product/product_service.h"
#include "services/sale/sale_remainder_service.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;

namespace {

// One UTF-16 unit, so a text cut at the limit reads as 10001 units: the 10000 kept and this mark.
const QString kEllipsis = QString(QChar(0x2026));

// Taking a QString lets the table pass a plain literal such as "a", which converts on the way in.
QString repeated(const QString &part, qsizetype times)
{
    // The count is of parts, not of characters: "refus " taken 200000 times is 1200000 characters.
    return part.repeated(times);
}

// A text as a server may send it, and the text read.
struct TextCase
{
    // Shown by SCOPED_TRACE when a case fails, since the texts themselves are too long to tell
    // cases apart.
    const char *name;
    QString sent;
    QString read;
};

// Both refusal tests run through this table, which stands on each side of the limit: 10000
// characters come back untouched, 10001 lose the last one and gain the mark. The limit counts
// characters, not bytes: 20000 euro signs are 60000 bytes in UTF-8, and 10000 signs are kept. For
// "refus ", 1667 parts make 10002 characters, so left(10000) drops the last two and ends in the
// middle of a word.
std::vector<TextCase> textCases()
{
    // The leading "a" puts each pair at an odd index, so a plain cut at 10000 would keep the first
    // half of the 5000th clef and leave a broken character. The expected text drops that clef
    // whole: 1 + 4999 * 2 = 9999 units, then the mark.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
    return {
        {"a short refusal",
         QStringLiteral("Le lot L2026-0031 est épuisé."),
         QStringLiteral("Le lot L2026-0031 est épuisé.")},
        {"the longest shown", repeated("a", 10000), repeated("a", 10000)},
        {"one character more", repeated("a", 10001), repeated("a", 10000) + kEllipsis},
        {"megabytes", repeated("refus ", 200000), repeated("refus ", 1667).left(10000) + kEllipsis},
        {"three bytes a character",
         repeated(QString::fromUtf8("€"), 20000),
         repeated(QString::fromUtf8("€"), 10000) + kEllipsis},
        {"pairs cut between", "a" + repeated(clef, 6000), "a" + repeated(clef, 4999) + kEllipsis},
    };
}

// Compared by size first: a text of thousands of characters reads badly as a failure.
void expectRead(const QString &read, const QString &expected)
{
    // EXPECT and not ASSERT, so a wrong size still lets the contents be compared and the caller go
    // on to its next field.
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected) << read.left(40).toStdString() << "...";
}

// Puts the same text in each place of the envelope that carries a message, so that a field read
// without the cut shows up. The errorCode stays short, as it is compared exactly.
QByteArray refusalWith(const QString &text)
{
    // nlohmann keeps strings as UTF-8, which toStdString gives; dump() throws by default on bytes
    // that are not valid UTF-8.
    const std::string t = text.toStdString();
    const nlohmann::json record{{"errorCode", "INVALID_REQUEST"},
                                {"errorMessage", t},
                                {"errorDescription", t},
                                {"errorDebugMessage", t}};
    // The list is built with array() so that it is a list of one object, rather than leaving
    // nlohmann to infer from the braces whether an array or an object is meant.
    const nlohmann::json
        envelope{{"response", nullptr},
                 {"information", nlohmann::json::array({{{"message", t}}})},
                 {"error", {{"error", record}, {"errorCause", record}, {"errorDebugMessage", t}}}};
    return QByteArray::fromStdString(envelope.dump());
}

class LongRefusalTextsTest : public ApiTestFixture
{};

TEST_F(LongRefusalTextsTest, ARefusalsTextsAreReadAsTheirFirstTenThousandCharacters)
{
    // Each case queues its own answer before its call, so answers and requests stay paired.
    for (const TextCase &c : textCases()) {
        SCOPED_TRACE(c.name);
        server.enqueueJson(400, refusalWith(c.sent));
        const auto answer = finished(ProductService::getProductById(7));
        EXPECT_FALSE(answer.response);
        // Each level is checked before the loop below dereferences it; ASSERT leaves the test at
        // once, so the remaining cases are not run after a failure here.
        ASSERT_TRUE(answer.error && answer.error->error && answer.error->errorCause);
        // The braces copy both records into a temporary list that lives as long as the loop.
        for (const ZavoError &record : {*answer.error->error, *answer.error->errorCause}) {
            expectRead(record.errorMessage, c.read);
            expectRead(record.errorDescription, c.read);
            expectRead(record.errorDebugMessage, c.read);
            EXPECT_EQ(record.errorCode, QStringLiteral("INVALID_REQUEST"));
        }
        expectRead(answer.error->errorDebugMessage, c.read);
        ASSERT_TRUE(answer.informations);
        ASSERT_EQ(answer.informations->size(), 1);
        expectRead(answer.informations->first().message, c.read);
    }
}

// Here the long text comes in a 200 answer, inside a record of the response and not in the error
// part, so the cut has to be made when the line itself is read.
TEST_F(LongRefusalTextsTest, ALineABatchCouldNotTreatIsReadWithItsReasonCut)
{
    for (const TextCase &c : textCases()) {
        SCOPED_TRACE(c.name);
        const nlohmann::json line{{"detailId", 7001},
                                  {"header", "VE000276"},
                                  {"productCode", "SAUM01"},
                                  {"success", false},
                                  {"errorMessage", c.sent.toStdString()}};
        const nlohmann::json envelope{{"response", nlohmann::json::array({line})}};
        server.enqueueJson(200, QByteArray::fromStdString(envelope.dump()));
        const auto answer = finished(SaleRemainderService::generateRemainders({7001}));
        ASSERT_TRUE(answer.response);
        ASSERT_EQ(answer.response->size(), 1);
        // A missing message becomes an empty text, which fails the size comparison, as no case of
        // the table expects an empty one.
        expectRead(answer.response->first().errorMessage.value_or(QString()), c.read);
    }
}

// A record's own texts are the record's: read megabytes long, they are saved
// back whole. Only where a page shows them are they cut.
TEST_F(LongRefusalTextsTest, AProductsTextsOfMegabytesAreReadAndSavedBackWhole)
{
    // 12 characters taken 90000 times: 1080000 characters, far over the limit that refusals are
    // cut at.
    const QString label = repeated("Saumon fumé ", 90000);
    const QString description = repeated(QString::fromUtf8("€"), 1000000);
    nlohmann::json product = nlohmann::json::parse(R"({"id": 7, "code": "SAUM01", "categoryId": 65,
        "state": "1", "sellable": true, "buyable": true, "batchManagement": true, "vatApplianceId": 3,
        "durationManagement": "REQUIRED", "splitable": false, "defaultWarehouseId": 2,
        "defaultSellUnitId": 1, "defaultOrderUnitId": 4, "defaultBuyUnitId": 1,
        "printBuyLabel": false, "printSellLabel": false, "printTraceabilityLabel": "NO",
        "weightedAveragePurchasePrice": 9.8, "weightedAverageStockPrice": 9.9,
        "weightedAverageCostPrice": 10.4, "weightedAveragePricesCorrect": true})");
    // The long texts are put in after parsing, so that nlohmann does the escaping and the literal
    // above stays readable.
    product["label1"] = label.toStdString();
    product["description"] = description.toStdString();
    server.enqueueJson(200, QByteArray::fromStdString(nlohmann::json{{"response", product}}.dump()));
    const auto read = finished(ProductService::getProductById(7));
    ASSERT_TRUE(read.response);
    expectRead(read.response->label1, label);
    expectRead(read.response->description, description);

    // The update is built from the product as it was read, so a text cut in reading would also be
    // saved cut, and the rest of it lost.
    const std::optional<ProductUpdate> update = ProductUpdate::fromProduct(*read.response, false);
    ASSERT_TRUE(update);
    server.enqueueJson(200, QByteArray::fromStdString(nlohmann::json{{"response", product}}.dump()));
    // The answer is left unread: what matters is the body that the server received.
    finished(ProductService::updateProduct(*update));
    ASSERT_FALSE(server.requests().isEmpty());
    // The last request is the update, the product having been read before it. Its body is parsed
    // again, so a cut made while encoding would be seen as well.
    const nlohmann::json sent = nlohmann::json::parse(server.requests().last().body.toStdString());
    expectRead(QString::fromStdString(sent.at("label1").get<std::string>()), label);
    expectRead(QString::fromStdString(sent.at("description").get<std::string>()), description);
}

} // namespace
