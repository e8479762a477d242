/*
 * Holds one JSON object per resource as raw text without the response envelope, so a test can wrap
 * the same bytes as a single payload, an array element or a page. The constants are read-only; a
 * test that needs a variant writes its own text.
 */
#pragma once

// Answers of the reference-value resources shared by the service tests.
#include <QByteArray>

namespace zavo::test::refvalues {

// The nested dependance repeats its id in dependanceId, both 20.
inline const QByteArray kItem
    = R"({"id": 30, "createDate": "2024-03-01T10:00:00Z", "createUser": 1, "code": "FILLET",
    "name": "Fillet", "complements": null, "actif": true, "valueItemTrads": null,
    "dependance": {"id": 20, "code": "FISH", "name": "Fish", "actif": true}, "dependanceId": 20})";

inline const QByteArray kUnit
    = R"({"id": 7, "code": "KG", "name": "Kilogram", "complements": "", "actif": true,
    "baseUnit": "W", "valueItemTrads": null})";

inline const QByteArray kCondition
    = R"({"id": 3, "code": "30FM", "name": "30 days end of month", "complements": "",
    "daysToAddBefore": 30, "type": "M", "daysToAddAfter": 0, "valueItemTrads": null})";

inline const QByteArray kRemainderType
    = R"({"id": 2, "code": "W1", "name": "Next week", "complements": "",
    "actif": true, "daysToAdd": 7, "isFinal": false})";

} // namespace zavo::test::refvalues
