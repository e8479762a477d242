// The supplier service and its attribute-model operations.
#include "services/supplier/supplier_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Also the starting point for the update request, which marks the first contact for deletion, so
// the contacts list must keep at least one entry. The id 42 is checked again in the body of that
// update.
const QByteArray kSupplierJson
    = R"({"id": 42, "code": "F0042", "companyName": "Maraîchers", "vatApplianceId": 1,
    "contacts": [{"id": 420, "mainContact": true, "emailQuote": false, "emailPurchaseOrder": true,
                  "emailInvoice": false, "emailDeliveryNote": false, "emailInvoiceStatement": false,
                  "emailAccountingStatement": false}]})";

// Stands for a complete model. The failure cases send a shorter one, with id and code alone, and
// expect it to be refused.
const QByteArray kModelJson = R"({"id": 8, "code": "QUALITY", "name": "Quality", "internal": false,
    "supplierAttributes": [{"id": 81, "code": "BIO", "title": "Organic", "type": "checkbox", "required": false,
                            "supplierAttributeModelId": 8}]})";

class SupplierServiceTest : public ApiTestFixture
{
public:
    // Gives helpers that receive the fixture through *this a public way to wait for a bool future.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

    // Runs each case as script, call, then log check. The name in a case must be spelled as the
    // service logs it, since it becomes part of the expected prefix. The calls are expected to
    // yield true when the service reports the failure, which is why they are wrapped in
    // failedAsInternet.
    void expectLoggedFailures(
        const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>>
            &cases)
    {
        for (const auto &[operation, answer, call] : cases) {
            SCOPED_TRACE(operation);
            // Opened inside the loop and before the call, so that the single line expected below
            // belongs to this case alone.
            LogCapture log;
            server.enqueueJson(200, answer);
            EXPECT_TRUE(finished(call()));
            const QStringList lines = log.linesStartingWith("[APP] ");
            // Leaves the helper before first() is called on an empty list. An ASSERT returns only
            // from this function, so the test that called it goes on.
            ASSERT_EQ(lines.size(), 1);
            // The text after the name closes it off: without " exception", a case for getSupplier
            // would also accept a line about getSuppliers.
            EXPECT_TRUE(lines.first().startsWith(QString("[APP] SupplierService ") + operation
                                                 + " exception:\n\t"))
                << lines.first().toStdString();
        }
    }
};

TEST_F(SupplierServiceTest, RequestsMatchTheirTable)
{
    SupplierFilter filter;
    filter.page = 1;
    filter.take = 13;
    filter.sortBy = SortBy{{"code", "ASC"}};
    filter.family = QList<QString>{"FRUITS"};
    SupplierCreate create = SupplierCreate::create();
    create.code = "F0100";
    create.vatApplianceId = 1;
    // Decoding the sample gives the update the same kind of supplier a lookup would return. The
    // contact has to be marked before fromSupplier runs, because the update is built from the
    // supplier as it is at that moment.
    Supplier edited = json::decode<Supplier>(nlohmann::json::parse(kSupplierJson.toStdString()));
    (*edited.contacts)[0].action = "DELETE";
    const SupplierUpdate update = SupplierUpdate::fromSupplier(edited);
    SupplierAttributeModelCreate modelCreate = SupplierAttributeModelCreate::create();
    modelCreate.code = "QUALITY";
    modelCreate.name = "Quality";
    SupplierAttributeModelUpdate rename = SupplierAttributeModelUpdate::create();
    rename.supplierAttributeModelId = 8;
    rename.name = "Quality checks";
    // The inner braces fill page, take and sort order in that sequence; the expected body shows
    // the outcome, _Page 1, _Take 10 and _SortBy null.
    const SupplierAttributeFilter modelFilter{{1, 10, {}}};

    // The order of the rows matters, as the checks after the table pick a request by its position.
    // Paths are given exactly as sent: the supplier lookup ends in GetByid, the model lookup in
    // GetById. Both deletions carry the id in the query and again as the body.
    runRequestCases(
        *this,
        server,
        {
            {"by id",
             [] { return hasPayload(SupplierService::getSupplierById(7)); },
             envelope(kSupplierJson),
             "GET",
             "/Supplier/GetByid",
             "id=7",
             ""},
            {"by code",
             [] { return hasPayload(SupplierService::getSupplierByCode("F0042")); },
             envelope(kSupplierJson),
             "GET",
             "/Supplier/GetByCode",
             "code=F0042",
             ""},
            {"search",
             [filter] { return hasPayload(SupplierService::getSuppliers(filter)); },
             page(kSupplierJson),
             "POST",
             "/Supplier/Search",
             "",
             jsonBody(filter)},
            {"create",
             [create] { return hasPayload(SupplierService::createSupplier(create)); },
             envelope(kSupplierJson),
             "POST",
             "/Supplier/New",
             "",
             jsonBody(create)},
            {"update",
             [update] { return hasPayload(SupplierService::updateSupplier(update)); },
             envelope(kSupplierJson),
             "PUT",
             "/Supplier/Update",
             "",
             jsonBody(update)},
            {"delete",
             [] { return hasPayload(SupplierService::deleteSupplier(42)); },
             envelope("true"),
             "DELETE",
             "/Supplier/Delete",
             "id=42",
             "42"},
            {"model",
             [] { return hasPayload(SupplierService::getSupplierAttributeModel(8)); },
             envelope(kModelJson),
             "GET",
             "/Supplier/Attribute/GetById",
             "id=8",
             ""},
            {"models",
             [modelFilter] {
                 return hasPayload(SupplierService::getSupplierAttributeModels(modelFilter));
             },
             page(kModelJson),
             "POST",
             "/Supplier/Attribute/Search",
             "",
             R"({"_Page":1,"_Take":10,"_SortBy":null})"},
            {"new model",
             [modelCreate] {
                 // No attributes were set on the request, and the expected body still has the key,
                 // with null. The same holds for the rename below.
                 return hasPayload(SupplierService::createSupplierAttributeModel(modelCreate));
             },
             envelope(kModelJson),
             "POST",
             "/Supplier/Attribute/New",
             "",
             R"({"code":"QUALITY","name":"Quality","attributes":null})"},
            {"rename model",
             [rename] { return hasPayload(SupplierService::updateSupplierAttributeModel(rename)); },
             envelope(kModelJson),
             "PUT",
             "/Supplier/Attribute/Update",
             "",
             R"({"supplierAttributeModelId":8,"name":"Quality checks","attributes":null})"},
            {"delete model",
             [] { return hasPayload(SupplierService::deleteSupplierAttributeModel(8)); },
             envelope("true"),
             "DELETE",
             "/Supplier/Attribute/Delete",
             "id=8",
             "8"},
        });

    // Index 4 is the "update" row, the fifth in the table, each row having sent one request. A row
    // inserted above it moves the index. ordered_json keeps the keys as they were sent, whereas
    // plain json would sort them by name and make the check on the first key meaningless.
    const auto sentUpdate = nlohmann::ordered_json::parse(
        server.requests().at(4).body.toStdString());
    EXPECT_EQ(sentUpdate.begin().key(), "supplierId");
    EXPECT_EQ(sentUpdate["supplierId"], 42);
    // The sample supplier does have a code, F0042, so its absence here shows that the update
    // leaves it out.
    EXPECT_FALSE(sentUpdate.contains("code"));
    // The mark set on the decoded contact must survive both fromSupplier and the encoding.
    EXPECT_EQ(sentUpdate["contacts"][0]["action"], "DELETE");
}

TEST_F(SupplierServiceTest, CodesArePercentEncodedAndAutoCodesNeverSent)
{
    server.enqueueJson(200, envelope(kSupplierJson));
    EXPECT_TRUE(finished(hasPayload(SupplierService::getSupplierByCode("FR & CO/2 x"))));
    const RecordedRequest &lookup = server.requests().last();
    // The raw query is compared first, as decoding would hide how it was escaped: space to %20, &
    // to %26, / to %2F.
    EXPECT_EQ(lookup.rawQuery, QByteArray("code=FR%20%26%20CO%2F2%20x"));
    // A bare & would have cut the code in two and given a second item.
    EXPECT_EQ(lookup.queryItems().size(), 1);
    EXPECT_EQ(lookup.queryValue("code"), QString("FR & CO/2 x"));

    SupplierCreate create = SupplierCreate::create();
    create.code = "<AUTO>";
    create.accountingAccount = "<AUTO>";
    create.depositAccountingAccount = "<AUTO>";
    server.enqueueJson(200, envelope(kSupplierJson));
    EXPECT_TRUE(finished(hasPayload(SupplierService::createSupplier(create))));
    const QByteArray body = server.requests().last().body;
    // Searching the whole body, not just the three fields, also catches the marker anywhere else
    // it might have been copied.
    EXPECT_EQ(body.indexOf("<AUTO>"), -1);
    const auto sent = nlohmann::json::parse(body.toStdString());
    // The keys must be present with null, not left out: sent is const, and operator[] on a const
    // json object requires the key to exist.
    EXPECT_TRUE(sent["code"].is_null());
    EXPECT_TRUE(sent["accountingAccount"].is_null());
    EXPECT_TRUE(sent["depositAccountingAccount"].is_null());
    // The test set no contact, yet an object is expected in the body.
    EXPECT_TRUE(sent["contact"].is_object());
}

TEST_F(SupplierServiceTest, AnswersThatDoNotFitBecomeLoggedFailures)
{
    // Each answer is valid JSON of the wrong shape for its operation. A search, for instance, gets
    // one supplier where a page is due, and a deletion gets the string "yes" where a boolean is
    // due. The "[1]" case has no envelope at all, so it fails one level further out.
    expectLoggedFailures({
        {"getSupplierById",
         envelope(R"({"id": 42, "vatApplianceId": 1})"),
         [] { return failedAsInternet(SupplierService::getSupplierById(42)); }},
        {"getSupplierByCode",
         "[1]",
         [] { return failedAsInternet(SupplierService::getSupplierByCode("F")); }},
        {"updateSupplier",
         envelope("true"),
         [] { return failedAsInternet(SupplierService::updateSupplier(SupplierUpdate{})); }},
        {"getSupplierAttributeModel",
         envelope(R"({"id": 8, "code": "Q"})"),
         [] { return failedAsInternet(SupplierService::getSupplierAttributeModel(8)); }},
        {"getSuppliers",
         envelope(kSupplierJson),
         [] { return failedAsInternet(SupplierService::getSuppliers({})); }},
        {"createSupplier",
         envelope("[]"),
         [] { return failedAsInternet(SupplierService::createSupplier({})); }},
        {"deleteSupplier",
         envelope(R"("yes")"),
         [] { return failedAsInternet(SupplierService::deleteSupplier(1)); }},
        {"getSupplierAttributeModels",
         envelope("[]"),
         [] { return failedAsInternet(SupplierService::getSupplierAttributeModels({})); }},
        {"createSupplierAttributeModel",
         envelope("{}"),
         [] { return failedAsInternet(SupplierService::createSupplierAttributeModel({})); }},
        {"updateSupplierAttributeModel",
         envelope("0"),
         [] { return failedAsInternet(SupplierService::updateSupplierAttributeModel({})); }},
        {"deleteSupplierAttributeModel",
         envelope("{}"),
         [] { return failedAsInternet(SupplierService::deleteSupplierAttributeModel(1)); }},
    });

    // An explicit null is an accepted answer, not a failure: the caller gets neither payload nor
    // error and has to test for both.
    server.enqueueJson(200, R"({"response": null})");
    const auto none = finished(SupplierService::getSupplierById(9));
    EXPECT_FALSE(none.response);
    EXPECT_FALSE(none.error);
}

} // namespace
