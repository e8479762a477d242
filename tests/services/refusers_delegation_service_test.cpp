// Representative delegations.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/representative_delegation/representative_delegation_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

class RepresentativeDelegationServiceTest : public ApiTestFixture
{
public:
    // Gives runRequestCases, which stands outside the class, a public way to wait for a future.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Create and update are given the same payload, so the difference between their expected bodies
// comes from the service and not from the input.
TEST_F(RepresentativeDelegationServiceTest, RequestsMatchTheirTable)
{
    // The payload carries id 4, which update sends as it is and create replaces with 0. The reason
    // is trimmed when the payload is made, and the local dates go out with milliseconds and no
    // zone suffix: 1 July becomes 2024-07-01T00:00:00.000.
    const auto body = RepresentativeDelegationPayload::make(4,
                                                            8,
                                                            {7, 9},
                                                            ZavoDateTime::local(2024, 7, 1),
                                                            ZavoDateTime::local(2024, 7, 31),
                                                            QString("  Holidays "));
    const QByteArray one = envelope(kDelegation);
    runRequestCases(
        *this,
        server,
        {
            {"all",
             [] { return hasPayload(RepresentativeDelegationService::getAll()); },
             page(kDelegation),
             "GET",
             "/RepresentativeDelegation/GetAll",
             "",
             ""},
            // A new delegation is always sent with id 0.
            {"create",
             [body] { return hasPayload(RepresentativeDelegationService::create(body)); },
             one,
             "POST",
             "/RepresentativeDelegation/New",
             "",
             R"({"id":0,"userId":8,"titulaireUserIds":[7,9],"startDate":"2024-07-01T00:00:00.000",)"
             R"("endDate":"2024-07-31T00:00:00.000","motif":"Holidays"})"},
            {"update",
             [body] { return hasPayload(RepresentativeDelegationService::update(body)); },
             one,
             "PUT",
             "/RepresentativeDelegation/Update",
             "",
             R"({"id":4,"userId":8,"titulaireUserIds":[7,9],"startDate":"2024-07-01T00:00:00.000",)"
             R"("endDate":"2024-07-31T00:00:00.000","motif":"Holidays"})"},
            {"delete",
             [] { return hasPayload(RepresentativeDelegationService::del(4)); },
             envelope("true"),
             "DELETE",
             "/RepresentativeDelegation/Delete",
             "id=4",
             ""},
        });
}

// Moves from a full record to a sparse but valid one, then to one that lacks a required field.
TEST_F(RepresentativeDelegationServiceTest, DelegationsDecodeAndABadOneFailsTheList)
{
    // The fixture lists the user ids as 7 and 9.0, and both must decode as integers. Its dates
    // have no zone suffix and must be read as local time.
    server.enqueueJson(200, page(kDelegation));
    const auto all = finished(RepresentativeDelegationService::getAll());
    ASSERT_TRUE(all.response.has_value());
    const RepresentativeDelegation &d = all.response->dataList.first();
    EXPECT_EQ(d.titulaireUserIds, (QList<qint64>{7, 9}));
    EXPECT_EQ(d.startDate, ZavoDateTime::local(2024, 7, 1));
    EXPECT_EQ(d.motif, QString("Holidays"));

    // Status, motif and titulaireUserIds are absent here and the record still decodes, with an
    // empty status and an empty list.
    server.enqueueJson(200, envelope(R"({"id": 5, "userId": 8, "startDate": "2024-07-01T00:00:00",
        "endDate": "2024-07-02T00:00:00"})"));
    // The payload sent does not matter, since just the decoding of the answer is checked.
    const auto bare = finished(RepresentativeDelegationService::create({}));
    ASSERT_TRUE(bare.response.has_value());
    EXPECT_EQ(bare.response->status, "");
    EXPECT_FALSE(bare.response->isHistorical()); // listed with the current ones
    EXPECT_TRUE(bare.response->titulaireUserIds.isEmpty());

    // Works on a copy, as the fixture is shared. The trailing comma is removed with the field, so
    // the text stays valid JSON and the failure is due to the missing endDate, not to a syntax
    // error.
    QByteArray noEnd = kDelegation;
    noEnd.replace(R"("endDate": "2024-07-31T00:00:00",)", "");
    LogCapture log;
    server.enqueueJson(200, page(noEnd));
    const auto failed = finished(RepresentativeDelegationService::getAll());
    EXPECT_FALSE(failed.response.has_value());
    EXPECT_EQ(failed.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    // Filters on the general prefix, so an extra application line from elsewhere would also break
    // the count.
    const QStringList lines = log.linesStartingWith("[APP] ");
    // An empty list must stop the test here, because first() needs an element.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines.first().startsWith("[APP] RepresentativeDelegationService getAll exception:\n\t"));

    LogCapture deleteLog;
    // An object stands where the delete expects a boolean, so the call must end without a payload.
    server.enqueueJson(200, envelope("{}"));
    EXPECT_FALSE(finished(RepresentativeDelegationService::del(4)).response.has_value());
    // The log says delete although the method is called del, because delete is a reserved word in
    // C++.
    EXPECT_EQ(deleteLog.linesStartingWith("[APP] RepresentativeDelegationService delete exception:")
                  .size(),
              1);
}

// Needs no server: it checks the payload's trimming rule and which fields count for equality.
TEST(DelegationRecords, PayloadReasonAndEquality)
{
    // Pairs of typed and sent reasons. An absent, empty or blank reason, tabs included, becomes
    // nullopt. Otherwise the outer spaces go and the inner ones stay, as in Sick leave.
    const std::pair<std::optional<QString>, std::optional<QString>> reasons[]
        = {{std::nullopt, std::nullopt},
           {QString(""), std::nullopt},
           {QString(" \t "), std::nullopt},
           {QString(" Sick leave "), QString("Sick leave")}};
    for (const auto &[typed, sent] : reasons)
        EXPECT_EQ(RepresentativeDelegationPayload::make(0, 1, {2}, {}, {}, typed).motif, sent);

    // The values follow the declaration order of the fields. The two empty ones after the id leave
    // the creation date and user unset.
    RepresentativeDelegation a{4,
                               {},
                               {},
                               8,
                               ZavoDateTime::local(2024, 7, 1),
                               ZavoDateTime::local(2024, 7, 31),
                               QString("x"),
                               "active",
                               {7}};
    RepresentativeDelegation b = a;
    // The creation date and user do not take part in equality, so setting them keeps the records
    // equal. The list of user ids does, as the last check shows.
    b.createDate = ZavoDateTime::utc(2024, 1, 1);
    b.createUser = 3;
    EXPECT_EQ(a, b);
    b.titulaireUserIds = {7, 9};
    EXPECT_NE(a, b);
}

} // namespace
