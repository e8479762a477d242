// The VAT lookups of the document screens, against scripted answers: which
// rate or regime comes back, and what the user is shown on the way.
#include "api_test_fixture.h"
#include "helpers/vat_function_helper.h"

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test;

// The cause goes into a record that is written twice, as the error and as its errorCause, so a
// reader of either finds the same code. Cause and payload are pasted in unescaped: the cause must
// hold no quote, and the payload must itself be valid JSON.
QByteArray errorEnvelope(const QByteArray &cause, const QByteArray &payload = "null")
{
    const QByteArray record = R"({"errorCode": ")" + cause
                              + R"(", "errorMessage": "Refused", "errorDescription": "",
        "errorDebugMessage": ""})";
    return R"({"response": )" + payload + R"(, "error": {"error": )" + record
           + R"(, "errorCause": )" + record + R"(, "errorDebugMessage": ""}})";
}

// The code doubles as the item's name, so two items can share an id and still be told apart by
// what comes back.
QByteArray regime(qint64 id, const QByteArray &code)
{
    return R"({"id": )" + QByteArray::number(id) + R"(, "code": ")" + code + R"(", "name": ")"
           + code + R"(", "actif": true})";
}

class VatLookupsTest : public ApiTestFixture
{
protected:
    // Both lookups are given the same widget, so a test can compare the widget the spy recorded
    // with &screen.
    std::optional<ValueItem> appliance(qint64 id)
    {
        return finished(VatFunctionHelper::getThirdPartyAppliance(&screen, id));
    }
    std::optional<VatRate> rate()
    {
        return finished(VatFunctionHelper::getVatRate(&screen, 83, 86));
    }

    QWidget screen;
};

TEST_F(VatLookupsTest, TheRegimeIsTheFirstItemOfItsIdAndFailuresAreSilent)
{
    // Id 84 stands on both sides of 83: asking for 83 has to get past an item that does not match,
    // and asking for 84 has to stop at "EU" without reaching "EU2".
    const QByteArray list = "[" + regime(84, "EU") + ", " + regime(83, "FR") + ", "
                            + regime(84, "EU2") + "]";
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        qint64 id;
        std::optional<QString> code; // of the regime found
        int sessionExpiries;
    } cases[] = {
        {"found", 200, R"({"response": )" + list + "}", 83, "FR", 0},
        {"the first of two items of that id", 200, R"({"response": )" + list + "}", 84, "EU", 0},
        {"no item of that id", 200, R"({"response": )" + list + "}", 99, std::nullopt, 0},
        {"server error", 500, errorEnvelope("SERVER_ERROR"), 83, std::nullopt, 0},
        {"expired session", 401, errorEnvelope("TOKEN_INVALID"), 83, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The spy starts afresh for each case, so its counts belong to that case alone. The
        // server's request log is not cleared and adds up to the total checked after the loop.
        spy = {};
        server.enqueueJson(c.status, c.body);
        const std::optional<ValueItem> found = appliance(c.id);
        EXPECT_EQ(found ? std::optional(found->code) : std::nullopt, c.code);
        EXPECT_TRUE(spy.dialogs.isEmpty());
        EXPECT_TRUE(spy.notifications.isEmpty());
        // Asserted rather than expected, because first() below needs an entry to read.
        ASSERT_EQ(spy.sessionExpired.size(), c.sessionExpiries);
        if (c.sessionExpiries)
            EXPECT_EQ(spy.sessionExpired.first(), &screen);
    }
    // One request for each of the five cases. The first two ask for the same list, so a kept
    // answer would have left fewer.
    ASSERT_EQ(server.requests().size(), 5) << "nothing is kept between calls";
    EXPECT_EQ(server.requests().last().path, "/ValueList/GetListByCode");
    EXPECT_EQ(server.requests().last().queryValue("list_identifier"),
              QString("VAT_THIRD_PARTY_APPLIANCE"));
}

TEST_F(VatLookupsTest, TheRateIsTheFirstOfTheAnswerAndAFailureIsNotified)
{
    // Two rates for the same pair of ids, where the lookup needs one: the first in the answer's
    // order, id 1, is expected.
    const QByteArray two = R"({"response": {"totalListCount": 2, "dataList": [
        {"id": 1, "thirdPartyApplianceId": 83, "productApplianceId": 86, "rate": 5.5,
         "startDate": "2026-01-01T00:00:00"},
        {"id": 8, "thirdPartyApplianceId": 83, "productApplianceId": 86, "rate": 6,
         "startDate": "2027-01-01T00:00:00"}]}})";
    server.enqueueJson(200, two);
    const std::optional<VatRate> first = rate();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 1) << "a server that ignores the page size";

    // An empty dataList is an answered request, so the result is empty without a notification;
    // only the failure below adds one.
    server.enqueueJson(200, R"({"response": {"totalListCount": 0, "dataList": []}})");
    EXPECT_EQ(rate(), std::nullopt);
    EXPECT_TRUE(spy.notifications.isEmpty()) << "no rate is the caller's to tell";

    server.enqueueJson(500, errorEnvelope("ZAVO_TIMEOUT_001"));
    EXPECT_EQ(rate(), std::nullopt);
    ASSERT_EQ(spy.notifications.size(), 1);
    EXPECT_EQ(spy.notifications.first().context, &screen);
    // The server's own code reaches the notification, so the cause is passed on and not replaced
    // by a general one.
    EXPECT_EQ(spy.notifications.first().cause.errorCode, "ZAVO_TIMEOUT_001");
    EXPECT_TRUE(spy.dialogs.isEmpty());
}

} // namespace
