/*
 * Supplies JSON answers, envelope helpers and a table-driven request check to the service tests. A
 * test wraps a record with envelope or page and describes the expected request in a RequestCase.
 * runRequestCases then queues the answer, makes the call, waits for it and compares the last
 * recorded request with the case. The two future adapters reduce differently typed results to a
 * bool, which lets unrelated services share one table.
 */
#pragma once

// Answers of the user and session resources shared by the service tests.
#include "models/zavo_dto/zavo_response_dto.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zavo::test::users {

inline const QByteArray kProfile = R"({"id": 2, "createDate": null, "createUser": 1, "code": "SALES",
    "name": "Sales", "administrativMode": false, "complements": "desk",
    "rights": [{"id": 11.0, "key": "SALE", "canCreate": true, "canRead": true, "canUpdate": true,
                "canDelete": false, "canExecute": false, "comment": "Sales documents"}]})";

// Embeds the profile text, so kProfile must be defined above it: constants in one file are
// initialised in order of definition.
inline const QByteArray kUser = R"({"id": 7.0, "createDate": "2024-03-01T10:00:00Z", "createUser": 1,
    "username": "mdupont", "password": "5e884898da28", "profileId": 2, "firstname": "Marie",
    "lastname": "Dupont", "preferences": null, "email": "m.dupont@example.org", "isRepresentative": true,
    "isDeliverer": false, "profile": )"
                                + kProfile + "}";

inline const QByteArray kToken = R"({"id": 31, "createDate": "2024-03-02T08:00:00Z", "createUser": 7,
    "token": "tok-secret-31", "userId": 7, "applicationCode": "ZAVO_ERP",
    "firstConnectionDate": "2024-03-02T08:00:00Z", "lastConnectionDate": "2024-03-02T09:30:00.250Z",
    "expirationDate": "2024-03-03T08:00:00Z", "deviceIdentifier": "desk-3"})";

// The mix of 7 and 9.0 makes decoding accept whole numbers written as decimals.
inline const QByteArray kDelegation
    = R"({"id": 4, "createDate": null, "createUser": null, "userId": 8,
    "startDate": "2024-07-01T00:00:00", "endDate": "2024-07-31T00:00:00", "motif": "Holidays",
    "status": "planned", "titulaireUserIds": [7, 9.0]})";

// The payload is inserted as raw JSON, so a text value must bring its own quotes. The error key is
// left out, which must read as no error.
inline QByteArray envelope(const QByteArray &payload)
{
    return "{\"response\": " + payload + "}";
}
// The count is fixed at 1, so pass exactly one item.
inline QByteArray page(const QByteArray &item)
{
    return envelope("{\"totalListCount\": 1, \"dataList\": [" + item + "]}");
}

// Finishes with "the envelope has a payload and no error".
template<class R>
QFuture<bool> hasPayload(QFuture<R> future)
{
    return future.then([](const R &envelope) {
        return envelope.response.has_value() && !envelope.error.has_value();
    });
}

// Finishes with "failed as ZAVO_INTERNET_001, no payload".
template<class R>
QFuture<bool> failedAsInternet(QFuture<ZavoResponseDTO<R>> future)
{
    return future.then([](const ZavoResponseDTO<R> &e) {
        return !e.response && e.error && e.error->errorCause
               && e.error->errorCause->errorCode == QLatin1String("ZAVO_INTERNET_001");
    });
}

// One request as a service must send it.
struct RequestCase
{
    const char *name;
    // Holds the call without starting it, because its answer must be queued first.
    std::function<QFuture<bool>()> call;
    QByteArray answer;
    QByteArray verb;
    QString path;
    QByteArray rawQuery;
    QByteArray body;
    // Last and defaulted, so a case states it only when it differs from the usual token.
    std::optional<QByteArray> token = QByteArray("token-1"); // nullopt: no token header
};

} // namespace zavo::test::users

#include "scripted_server.h"

#include <gtest/gtest.h>

namespace zavo::test::users {

// Runs each case against the scripted server and checks what arrived.
template<class Fixture>
void runRequestCases(Fixture &fixture, ScriptedServer &server, const std::vector<RequestCase> &cases)
{
    for (const RequestCase &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueueJson(200, c.answer);
        EXPECT_TRUE(fixture.finishedFuture(c.call()));
        // Leaves the function before last() is used on an empty list.
        ASSERT_FALSE(server.requests().isEmpty());
        const RecordedRequest &request = server.requests().last();
        EXPECT_EQ(request.method, c.verb);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.rawQuery, c.rawQuery);
        EXPECT_EQ(request.body.toStdString(), c.body.toStdString());
        // Both sides are optional, so nullopt requires the header to be absent, not merely empty.
        EXPECT_EQ(request.header("ZAVO-Token-Value"), c.token);
        EXPECT_EQ(request.header("ZAVO-Application-Code"), QByteArray("ZAVO_ERP"));
    }
}

} // namespace zavo::test::users
