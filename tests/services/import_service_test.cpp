// The data-management client: spreadsheet uploads as multipart requests
// (their file part, time-out and cancellation), the query of the products
// template, the import-task calls, and the answers' defaults.
#include "services/data_import/import_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "services/data_import/remote_volume_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

class ImportServiceTest : public ApiTestFixture
{
protected:
    // The argument is pasted in as raw JSON, without quoting: "true" becomes the boolean in
    // {"response":true}, and a text value would need its own quotes.
    static QByteArray wrapped(const QByteArray &response)
    {
        return R"({"response":)" + response + "}";
    }
};

TEST_F(ImportServiceTest, AnUploadSendsOneFilePartWithTheDefaultMediaTypeAndReadsTheDefaults)
{
    // Both numbers are fractional to show that they are cut, 3.7 to row 3 and 2.9 to 2 creations.
    // Every other field checked below, apart from the message, is left out so that its default
    // shows.
    server.enqueueJson(200,
                       wrapped(
                           R"({"errors":[{"row":3.7,"message":"Unknown unit"}],"wouldCreate":2.9})"));
    // The length 6 is given because the bytes contain a zero: without it QByteArray would stop
    // there and hold only four. The quote in the file name is there for the file name check below.
    const auto answer = finished(ImportService::validateProductsFromFile(
        FileHandle::fromBytes("art\"icles.xlsx", QByteArray("PK\3\4\0\xff", 6))));
    ASSERT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    EXPECT_TRUE(answer.response->isValid) << "absent: valid";
    EXPECT_FALSE(answer.response->committed);
    EXPECT_EQ(answer.response->wouldCreate, 2);
    EXPECT_EQ(answer.response->valueListItemsCreated, 0);
    ASSERT_EQ(answer.response->errors.size(), 1);
    const ImportError &error = answer.response->errors[0];
    EXPECT_EQ(error.row, 3);
    // Two kinds of default meet in one error record: sheet and errorCode become empty text, while
    // entityCode and field stay without a value, so a reader has to test those two before using
    // them.
    EXPECT_EQ(error.sheet, "");
    EXPECT_EQ(error.errorCode, "");
    EXPECT_FALSE(error.entityCode.has_value()) << "absent stays none";
    EXPECT_FALSE(error.field.has_value());

    const RecordedRequest &sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/DataManagement/Validate/Products/FromFile");
    EXPECT_EQ(sent.header("ZAVO-Token-Value"), QByteArray("token-1"));
    // The test does not fix the boundary, so only the text before it is compared.
    EXPECT_TRUE(sent.header("Content-Type")->startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(sent.body.contains(R"(name="File"; filename="art%22icles.xlsx")"))
        << "a quote cannot end the file name";
    EXPECT_TRUE(sent.body.contains("Content-Type: application/octet-stream"));
    // The same six bytes again, zero included: the content must pass through unchanged, neither
    // cut short nor encoded as text.
    EXPECT_TRUE(sent.body.contains(QByteArray("PK\3\4\0\xff", 6)));
}

TEST_F(ImportServiceTest, APartnerSalesFileSendsItsFieldsInOrderWithZeroForMissingIds)
{
    server.enqueueJson(200, wrapped("true"));
    // The second of the three ids is the supplier, although it is the first id in the body: 7
    // arrives as SupplierId, and the two ids without a value arrive as CustomerId 0 and SegmentId
    // 0.
    const auto answer = finished(ImportService::importSaleFile(FileHandle::fromBytes("o.csv", "a;b"),
                                                               "EDI_X",
                                                               std::nullopt,
                                                               7,
                                                               std::nullopt,
                                                               true));
    EXPECT_EQ(answer.response, true);
    const QByteArray &body = server.requests().last().body;
    // Each search starts where the last field was found, so a field that is present but too early
    // gives -1 and fails. This makes the loop a check of order as well as of presence.
    qsizetype at = 0;
    for (const QByteArray field : {"\"Format\"\r\n\r\nEDI_X",
                                   "\"SupplierId\"\r\n\r\n7",
                                   "\"CustomerId\"\r\n\r\n0",
                                   "\"SegmentId\"\r\n\r\n0",
                                   "\"SearchBySupplierReference\"\r\n\r\ntrue",
                                   "name=\"File\""}) {
        const qsizetype found = body.indexOf(field, at);
        ASSERT_GE(found, 0) << field.toStdString();
        at = found;
    }
}

TEST_F(ImportServiceTest, AHungUploadEndsWithTheTimeOutAndACancelledOneStops)
{
    // The answer is held for 3 s, ten times the time-out, so the time-out is what ends this call.
    ImportService::setUploadTimeout(300ms);
    server.enqueueJson(200, wrapped("{}"), 3s);
    const auto late = finished(
        ImportService::importCustomersFromFile(FileHandle::fromBytes("c.xlsx", "x")));
    // The time-out code sits in the cause of the error, not on the outer error, so both levels
    // must exist before the next line reads it.
    ASSERT_TRUE(late.error && late.error->errorCause);
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");

    // The time-out is set on the service as a whole, not on one call. Left at 300 ms it could end
    // the next upload before the cancellation does, and the test would no longer show what stopped
    // it.
    ImportService::setUploadTimeout(std::nullopt);
    server.enqueueJson(200, wrapped("{}"), 8s);
    auto cancelled = ImportService::importCustomersFromFile(FileHandle::fromBytes("c.xlsx", "x"));
    // The second request is the one to cancel, the first being the timed-out upload. Waiting for
    // it makes sure the cancellation meets an upload already under way.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    cancelled.cancel();
    // The answer is due after 8 s, so an end within 4 s cannot come from it. A cancelled future
    // then holds no envelope at all, not even one with an error, so result() must not be called on
    // it.
    EXPECT_TRUE(waitFor(cancelled, 4s)) << "a cancelled upload ends long before its answer";
    EXPECT_EQ(cancelled.resultCount(), 0);
}

TEST_F(ImportServiceTest, TheTemplateModelCodeIsEncodedAndLeftOutWhenEmpty)
{
    const QByteArray file = wrapped(R"({"filename":"m.xlsx","contentType":"x","content":"UEs="})");
    struct Case
    {
        std::optional<QString> modelCode;
        QByteArray rawQuery;
    };
    // No value and a null string both leave the query empty, with no bare "modelCode=". In the
    // third case a raw & would start a new parameter and a raw # would end the query, so they go
    // out as %26 and %23.
    for (const Case &c : {Case{std::nullopt, ""},
                          Case{QString(), ""},
                          Case{QString("A&B=C #1"), "modelCode=A%26B%3DC%20%231"}}) {
        server.enqueueJson(200, file);
        const auto answer = finished(ImportService::exportProductsTemplate(c.modelCode));
        ASSERT_TRUE(answer.response);
        EXPECT_EQ(answer.response->content, "PK");
        EXPECT_EQ(server.requests().last().path, "/DataManagement/Export/Products/Template");
        EXPECT_EQ(server.requests().last().rawQuery, c.rawQuery);
    }
}

TEST_F(ImportServiceTest, TaskCallsSendTheirBodiesAndQueries)
{
    server.enqueueJson(200, wrapped(R"({"totalListCount":1,"dataList":[{"filepath":"in"}]})"));
    // Called without filters, the search still writes every key, with null as its value; the exact
    // comparison below also fixes the order of the keys.
    const auto found = finished(ImportService::searchImportTaskAsync());
    ASSERT_TRUE(found.response);
    EXPECT_EQ(found.response->dataList[0].id, 0) << "absent id reads 0";
    EXPECT_FALSE(found.response->dataList[0].remoteVolume.has_value());
    EXPECT_EQ(
        server.requests().last().body,
        R"({"search":null,"remoteVolumeId":null,"fileformat":null,"createDateFrom":null,"createDateTo":null})");

    server.enqueueJson(200, wrapped("true"));
    // The id travels in the query alone, yet the DELETE carries an empty JSON object as its body.
    EXPECT_EQ(finished(ImportService::deleteImportTaskAsync(4)).response, true);
    EXPECT_EQ(server.requests().last().method, "DELETE");
    EXPECT_EQ(server.requests().last().rawQuery, "id=4");
    EXPECT_EQ(server.requests().last().body, "{}");

    // The empty object in processedFiles is accepted and reads as a file without a name that did
    // not succeed. The execution date has no such default, as the last case of this test shows.
    server.enqueueJson(200,
                       wrapped(
                           R"({"taskId":4,"executionDate":"2026-12-16T10:00:00Z","filesProcessed":1,
                                 "processedFiles":[{}]})"));
    const auto run = finished(ImportService::executeImportTaskAsync(4, true));
    ASSERT_TRUE(run.response) << run.getErrorMessage().toStdString();
    EXPECT_EQ(server.requests().last().rawQuery, "id=4&simulate=true");
    EXPECT_EQ(run.response->processedFiles[0].fileName, "");
    EXPECT_FALSE(run.response->processedFiles[0].success);

    server.enqueueJson(200, wrapped(R"({"taskId":4,"filesProcessed":1})"));
    EXPECT_TRUE(finished(ImportService::executeImportTaskAsync(4, false)).error)
        << "an execution without its date cannot be read";
    EXPECT_EQ(server.requests().last().rawQuery, "id=4&simulate=false");
}

TEST_F(ImportServiceTest, AVolumePasswordIsSentOnlyWhenTypedAndNeverInTheTextForm)
{
    RemoteVolume volume;
    volume.id = 3;
    volume.code = "DROP";
    volume.name = "Drop";
    volume.protocol = "LOCAL";
    volume.password = "old-secret";
    EXPECT_FALSE(toString(volume).contains("old-secret"));

    server.enqueueJson(200, wrapped(R"({"id":3,"code":"DROP","name":"Drop","protocol":"LOCAL"})"));
    // The volume still holds its old password, but a null string as the typed one sends
    // "password":null: the update does not fall back on the password stored in the record.
    const auto kept = finished(
        RemoteVolumeService::update(RemoteVolumeUpdate::of(volume, QString())));
    ASSERT_TRUE(kept.response);
    EXPECT_TRUE(kept.response->actif) << "absent: active";
    EXPECT_EQ(server.requests().last().rawQuery, "check=true");
    EXPECT_TRUE(server.requests().last().body.startsWith(R"({"id":3,"code":"DROP")"));
    EXPECT_TRUE(server.requests().last().body.contains(R"("password":null)"));

    server.enqueueJson(200, wrapped(R"({"id":3,"code":"DROP","name":"Drop","protocol":"LOCAL"})"));
    const RemoteVolumeUpdate changed = RemoteVolumeUpdate::of(volume, "new-secret");
    // The update record has a text form of its own, so the new password is checked there as well
    // as the old one in the volume.
    EXPECT_FALSE(toString(changed).contains("new-secret"));
    finished(RemoteVolumeService::update(changed));
    EXPECT_TRUE(server.requests().last().body.contains(R"("password":"new-secret")"));

    server.enqueueJson(200, wrapped(R"({"totalListCount":0,"dataList":[]})"));
    // Filters left untouched ask for page 1 with a take of -1, and the unset sort goes out as null
    // rather than as an empty object.
    RemoteVolumeFilters filters;
    finished(RemoteVolumeService::search(filters));
    EXPECT_EQ(
        server.requests().last().body,
        R"({"_Page":1,"_Take":-1,"code":null,"name":null,"actif":null,"protocol":null,"host":null,"_SortBy":null})");
}

} // namespace
