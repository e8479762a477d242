// Value lists.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "refvalues_fixtures.h"
#include "services/value_list/value_list_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace zavo::test::refvalues;

namespace {

// Each request in this file names its list in the query as list_identifier, so the tests vary the
// list code along with the payload.
class ValueListServiceTest : public ApiTestFixture
{
public:
    // Lets a helper that receives the fixture as *this wait on a bool future from outside the
    // class.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Escaping matters in the "other code" row: a raw & in "A&B C" would end the value at A and start
// another parameter. The "item P" row passes just the list code, so code=P is what the service
// sends when the caller names no item code.
TEST_F(ValueListServiceTest, RequestsMatchTheirTable)
{
    // Language 2 and kUpdate come out as "langIdentifier":2 and "action":"UPDATE" in the create
    // row.
    ValueItemTradUpdate en{2, "Cod", "", ValueItemTradUpdate::kUpdate};
    const ValueItemCreate create{"COD", "Cabillaud", "", 20, true, QList{en}};
    // Both nullopt values are written as null in the body, dependanceId and valueItemTrads alike.
    // That differs from the parentId of a list request, which disappears from the query when there
    // is no parent.
    const ValueItemUpdate update{30, "Cabillaud", "Atlantique", std::nullopt, false, std::nullopt};
    // One language with a list of entries: 2 is langIdentifier, and the inner braces make a single
    // entry for item 30.
    const ValueItemTranslationSave save{2, {{30, "Fillet", ""}}};
    // Shared by the three rows that answer with a single item: the lookup by code, the create and
    // the update.
    const QByteArray one = envelope(kItem);
    runRequestCases(
        *this,
        server,
        {
            // No parent: no "parentId" parameter at all.
            {"list",
             [] { return hasPayload(ValueListService::getValueList("COUNTRY")); },
             envelope("[" + kItem + "]"),
             "GET",
             "/ValueList/GetListByCode",
             "list_identifier=COUNTRY",
             ""},
            {"children",
             [] { return hasPayload(ValueListService::getValueList("PRODUCT_SUB_FAMILY", 12)); },
             envelope("[]"),
             "GET",
             "/ValueList/GetListByCode",
             "list_identifier=PRODUCT_SUB_FAMILY&parentId=12",
             ""},
            // A code that is not a kind goes as it is, percent-encoded.
            {"other code",
             [] { return hasPayload(ValueListService::getValueList("A&B C")); },
             envelope("[]"),
             "GET",
             "/ValueList/GetListByCode",
             "list_identifier=A%26B%20C",
             ""},
            {"item P",
             [] { return hasPayload(ValueListService::getValueItemByCode("UNIT")); },
             one,
             "GET",
             "/ValueList/GetItemByCode",
             "list_identifier=UNIT&code=P",
             ""},
            {"create",
             [create] {
                 // The list is a separate argument because the body doesn't name it; the same goes
                 // for the update, where item 30 sits in the body as valueItemId.
                 return hasPayload(ValueListService::createValueItem(create, "PRODUCT_FAMILY"));
             },
             one,
             "POST",
             "/ValueList/New",
             "list_identifier=PRODUCT_FAMILY",
             R"({"code":"COD","name":"Cabillaud","complements":"","dependanceId":20,"actif":true,)"
             R"("valueItemTrads":[{"langIdentifier":2,"name":"Cod","complements":"","action":"UPDATE"}]})"},
            {"update",
             [update] {
                 return hasPayload(ValueListService::updateValueItem(update, "PRODUCT_FAMILY"));
             },
             one,
             "PUT",
             "/ValueList/Update",
             "list_identifier=PRODUCT_FAMILY",
             R"({"valueItemId":30,"name":"Cabillaud","complements":"Atlantique","dependanceId":null,"actif":false,)"
             R"("valueItemTrads":null})"},
            // Unlike the other deletes of the reference data, no body.
            {"delete",
             [] { return hasPayload(ValueListService::deleteValueItem(30, "PRODUCT_FAMILY")); },
             envelope("true"),
             "DELETE",
             "/ValueList/Delete",
             "id=30&list_identifier=PRODUCT_FAMILY",
             ""},
            {"translations",
             [] { return hasPayload(ValueListService::getTranslations("COUNTRY", 2)); },
             envelope(R"([{"itemId": 1, "code": "FR", "name": "France", "tradName": null}])"),
             "GET",
             "/ValueList/Translation/GetList",
             "list_identifier=COUNTRY&lang_identifier=2",
             ""},
            {"save translations",
             [save] { return hasPayload(ValueListService::saveTranslations("COUNTRY", save)); },
             envelope("1"),
             "PUT",
             "/ValueList/Translation/Save",
             "list_identifier=COUNTRY",
             R"({"langIdentifier":2,"entries":[{"itemId":30,"name":"Fillet","complements":""}]})"},
        });
}

TEST_F(ValueListServiceTest, AnswersDecodeAndABadItemLosesTheWholeList)
{
    // The list call expects a bare array in the envelope, not a page with a totalListCount.
    server.enqueueJson(200, envelope("[" + kItem + "]"));
    const auto list = finished(ValueListService::getValueList("PRODUCT_SUB_FAMILY"));
    ASSERT_TRUE(list.response.has_value());
    ASSERT_EQ(list.response->size(), 1);
    // Must hold before the next line, which first unwraps the optional and then goes through the
    // value it holds to reach the parent's code.
    ASSERT_TRUE(list.response->first().dependance.has_value());
    EXPECT_EQ((*list.response->first().dependance)->code, "FISH");
    EXPECT_EQ(list.response->first().complements, "");

    server.enqueueJson(200, envelope("3"));
    // The payload is a plain count. Comparing the optional with 3 also fails when there is no
    // response at all.
    EXPECT_EQ(finished(ValueListService::saveTranslations("COUNTRY", {})).response, 3);

    // operation serves twice, as the trace label and as the name expected in the log, so it must
    // match what the service writes.
    struct Failure
    {
        const char *operation;
        QByteArray answer;
        std::function<QFuture<bool>()> call;
    };
    // In the first answer FR is complete and DE lacks actif, and that one item fails the whole
    // call; no partial list is returned. The count 2.5 is refused where 3 was accepted above, so
    // saveTranslations takes whole numbers only.
    const Failure failures[] = {
        {"getValueList",
         envelope(R"([{"code": "FR", "actif": true}, {"code": "DE"}])"),
         [] { return failedAsInternet(ValueListService::getValueList("COUNTRY")); }},
        {"getValueItemByCode",
         envelope(R"({"actif": true})"),
         [] { return failedAsInternet(ValueListService::getValueItemByCode("UNIT")); }},
        {"deleteValueItem",
         envelope("{}"),
         [] { return failedAsInternet(ValueListService::deleteValueItem(1, "X")); }},
        {"getTranslations",
         envelope(R"([{"code": "FR"}])"),
         [] { return failedAsInternet(ValueListService::getTranslations("COUNTRY", 1)); }},
        {"saveTranslations",
         envelope("2.5"),
         [] { return failedAsInternet(ValueListService::saveTranslations("COUNTRY", {})); }},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.operation);
        // Lives for one case only, so each call is held to exactly one line of its own.
        LogCapture log;
        server.enqueueJson(200, f.answer);
        EXPECT_TRUE(finished(f.call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Checked with ASSERT since first() needs a non-empty list; a failure here ends the test
        // and skips the later cases.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] ValueListService ") + f.operation
                                             + " exception:\n\t"));
    }

    // A refusal of the server comes back as it is.
    server.enqueueJson(409, R"({"response": null, "error": {"error": {"errorCode": "ALREADY_EXISTS",
        "errorMessage": "m", "errorDescription": "", "errorDebugMessage": ""}, "errorCause": {"errorCode":
        "ALREADY_EXISTS", "errorMessage": "m", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    // The request is empty because the queued 409 decides the outcome. Unlike the failures above,
    // the error comes from the envelope itself, so its ALREADY_EXISTS code reaches the caller.
    const auto refused = finished(ValueListService::createValueItem({}, "COUNTRY"));
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->errorCause->errorCode, "ALREADY_EXISTS");
}

} // namespace
