// The company registry look-up: which numbers go out and how, what an answer
// gives, and that no registry record (officers are named people) reaches
// the log.
#include "services/government/gouvernment_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"

using namespace zavo;
using namespace zavo::test;

namespace {

// The second test reads this firm back and then searches the log for its officer's surname and
// birth month, so both values have to stay in step with the strings looked for there.
const QByteArray kAnswer = R"({"response": [{"siren": "412345678", "nomComplet": "MAREE DU PORT",
    "siege": {"siret": "41234567800012"}, "dirigeants": [{"nom": "LEROY", "prenoms": "Anne",
    "dateDeNaissance": "1971-04"}], "finances": {"2023": {"ca": 500, "resultatNet": -20}}}]})";

class GouvernmentServiceTest : public ApiTestFixture
{
};

// Either level of the error may be absent; that gives a null QString, so the comparison in a test
// fails instead of the test reading through an empty value.
QString errorCodeOf(const ZavoResponseDTO<QList<GouvFirm>> &envelope)
{
    return envelope.error && envelope.error->error ? envelope.error->error->errorCode : QString();
}

TEST_F(GouvernmentServiceTest, OnlyANineOrFourteenDigitNumberIsSent)
{
    struct Case
    {
        QString typed;
        std::optional<QString> sent;
    };
    // Spaces inside the number and blanks at its ends are dropped, then the length decides: 13 and
    // 15 digits sit on either side of the accepted 14, and a letter refuses even a 14-character
    // entry.
    const Case cases[] = {
        {"412 345 678 00012", "41234567800012"},
        {"  41234567800012\t", "41234567800012"},
        {" 300123456 ", "300123456"},
        {"41234A", std::nullopt},
        {"4123456780001", std::nullopt},
        {"412345678000120", std::nullopt},
        {"41234567A00012", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GouvernmentService::registryNumber(c.typed), c.sent) << c.typed.toStdString();
        // The server keeps its requests for the whole loop, so the difference from this count is
        // what shows whether this one number went out.
        const qsizetype before = server.requests().size();
        if (c.sent)
            server.enqueueJson(200, R"({"response": []})");
        const auto envelope = finished(GouvernmentService::getCompanyFromSiret(c.typed));
        if (!c.sent) {
            EXPECT_EQ(server.requests().size(), before) << c.typed.toStdString();
            EXPECT_EQ(errorCodeOf(envelope), "GOUV_SIRET_INVALID");
            EXPECT_FALSE(envelope.response.has_value());
            continue;
        }
        // Ends the test here if nothing was sent, before last() could return the request of an
        // earlier case.
        ASSERT_EQ(server.requests().size(), before + 1) << c.typed.toStdString();
        const RecordedRequest &request = server.requests().last();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/Government/SearchFromSiret");
        EXPECT_EQ(request.queryValue("siret"), c.sent);
        ASSERT_TRUE(envelope.response.has_value()) << "an empty answer is an empty list";
        EXPECT_TRUE(envelope.response->isEmpty());
    }
}

TEST_F(GouvernmentServiceTest, AnAnswerGivesTheWholeRecordAndLogsNoPerson)
{
    // Created before the first call, so it covers the accepted answer too; the birth month checked
    // below occurs only in that one.
    LogCapture log;
    server.enqueueJson(200, kAnswer);
    const auto found = finished(GouvernmentService::getCompanyFromSiret("41234567800012"));
    ASSERT_TRUE(found.response.has_value());
    ASSERT_EQ(found.response->size(), 1);
    const GouvFirm &firm = found.response->first();
    EXPECT_EQ(firm.siege->siret, "41234567800012");
    EXPECT_EQ(firm.finances->value("2023").resultatNet, -20);
    EXPECT_EQ(firm.dirigeants->first().nom, "LEROY");

    // A refused answer is logged, but never with the record it carried.
    server.enqueueJson(200, R"({"response": [{"nomComplet": 7, "dirigeants": [{"nom": "LEROY"}]}]})");
    const auto refused = finished(GouvernmentService::getCompanyFromSiret("41234567800012"));
    EXPECT_FALSE(refused.response.has_value());
    EXPECT_EQ(errorCodeOf(refused), "ZAVO_INTERNET_001");
    // Without at least one line the loop below would check nothing and still succeed.
    EXPECT_FALSE(log.lines().isEmpty());
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(QLatin1String("LEROY"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("1971-04"))) << line.toStdString();
    }
}

} // namespace
