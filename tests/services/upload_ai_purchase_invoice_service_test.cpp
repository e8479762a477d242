// The client of the AI reading of supplier invoices: the one-file upload as a
// PDF part, the paths, verbs and bodies of the seven JSON calls, and the
// defaults the answers decode to.
#include "api_test_fixture.h"
#include "helpers/answer_limit.h"
#include "helpers/direct_address.h"
#include "services/ai/ai_purchase_invoice_service.h"

using namespace zavo;
using namespace zavo::test;

namespace {

class AiPurchaseInvoiceServiceTest : public ApiTestFixture
{
protected:
    static QByteArray wrapped(const QByteArray &response)
    {
        return R"({"response":)" + response + "}";
    }
};

TEST_F(AiPurchaseInvoiceServiceTest, AnUploadSendsOneFilesPartAsPdfAndReadsAbsentListsAsEmpty)
{
    server.enqueueJson(200, wrapped("{}"));
    const auto answer = finished(AiPurchaseInvoiceService::uploadInvoice(
        FileHandle::fromBytes("scan.docx", QByteArray("%PDF-1.4\0\xff", 10),
                              QStringLiteral("application/msword"))));
    ASSERT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    EXPECT_TRUE(answer.response->created.isEmpty());
    EXPECT_TRUE(answer.response->rejectedFilenames.isEmpty());
    EXPECT_TRUE(answer.response->failedFilenames.isEmpty());

    const RecordedRequest &sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/Ai/PurchaseInvoice/Upload");
    EXPECT_EQ(sent.header("ZAVO-Token-Value"), QByteArray("token-1"));
    EXPECT_TRUE(sent.header("Content-Type")->startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(sent.body.contains(R"(name="files"; filename="scan.docx")"));
    EXPECT_TRUE(sent.body.contains("Content-Type: application/pdf"))
        << "the type is PDF whatever the file says";
    EXPECT_FALSE(sent.body.contains("application/msword"));
}

TEST_F(AiPurchaseInvoiceServiceTest, TheJsonCallsSendTheirVerbsPathsAndBodies)
{
    struct Case
    {
        const char *name;
        std::function<QFuture<void>()> call;
        QByteArray method;
        QString path;
        QByteArray rawQuery;
        std::optional<QByteArray> body; // none: no body at all
        QByteArray answer;
    };
    const auto done = [](auto future) { return future.then([](const auto &) {}); };
    const QList<Case> cases{
        {"delete",
         [=] { return done(AiPurchaseInvoiceService::deleteInvoice(42)); },
         "DELETE", "/Ai/PurchaseInvoice/Delete", "id=42", QByteArray("42"), "true"},
        {"address",
         [=] { return done(AiPurchaseInvoiceService::getPresignedUrl(42)); },
         "GET", "/Ai/PurchaseInvoice/GetPresignedUrl", "id=42", std::nullopt, R"("https://s/x")"},
        {"reprocess",
         [=] { return done(AiPurchaseInvoiceService::reprocess(7)); },
         "POST", "/Ai/PurchaseInvoice/Reprocess", "id=7", QByteArray("7"),
         R"({"id":7,"status":"PENDING"})"},
        {"bulk",
         [=] { return done(AiPurchaseInvoiceService::reprocessBulk({3, 5})); },
         "POST", "/Ai/PurchaseInvoice/Reprocess/Bulk", "", QByteArray("[3,5]"), "2"},
        {"bulk of none",
         [=] { return done(AiPurchaseInvoiceService::reprocessBulk({})); },
         "POST", "/Ai/PurchaseInvoice/Reprocess/Bulk", "", QByteArray("[]"), "0"},
        {"unconverted",
         [=] { return done(AiPurchaseInvoiceService::reprocessUnconverted()); },
         "POST", "/Ai/PurchaseInvoice/Reprocess/Unconverted", "", std::nullopt, "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueueJson(200, wrapped(c.answer));
        EXPECT_TRUE(waitFor(c.call(), std::chrono::seconds(5)));
        const RecordedRequest &sent = server.requests().last();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.rawQuery, c.rawQuery);
        if (c.body)
            EXPECT_EQ(sent.body, *c.body);
        else
            EXPECT_TRUE(sent.body.isEmpty());
        EXPECT_EQ(sent.header("ZAVO-Token-Value"), QByteArray("token-1"));
    }
}

TEST_F(AiPurchaseInvoiceServiceTest, GenerateKeysOverridesByTheLineIndexAndReadsTheDefaults)
{
    server.enqueueJson(200, wrapped(R"({"created":false,"extractedSupplier":{"name":"Criée"},
        "saveMissingBarcodesDefault":null})"));
    AiPurchaseInvoiceMappingOverrides overrides;
    overrides.supplierId = 2;
    overrides.lines.insert(10, {44, true, false});
    overrides.deposits.insert(3, {9, false});
    const auto answer = finished(AiPurchaseInvoiceService::generate(5, overrides, true));
    ASSERT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    EXPECT_FALSE(answer.response->created);
    EXPECT_EQ(answer.response->extractedSupplier.name, "Criée");
    EXPECT_TRUE(answer.response->lines.isEmpty());
    EXPECT_TRUE(answer.response->deposits.isEmpty());
    EXPECT_FALSE(answer.response->saveMissingBarcodesDefault);
    EXPECT_FALSE(answer.response->saveMissingSupplierReferencesDefault);
    EXPECT_EQ(server.requests().last().body,
              R"({"id":5,"overrides":{"supplierId":2,)"
              R"("lines":{"10":{"productId":44,"saveSupplierReference":true,"saveBarcode":false}},)"
              R"("deposits":{"3":{"depositProductId":9,"saveSupplierReference":false}}},"confirmed":true})");

    server.enqueueJson(200, wrapped(R"({"created":true,"extractedSupplier":{}})"));
    finished(AiPurchaseInvoiceService::generate(5));
    EXPECT_EQ(server.requests().last().body, R"({"id":5,"overrides":null,"confirmed":false})");
}

TEST_F(AiPurchaseInvoiceServiceTest, SearchSendsEveryFilterKeyAndAMissingRequiredKeyFailsTheDecoding)
{
    server.enqueueJson(200, wrapped(R"({"totalListCount":2.0,"dataList":[
        {"id":3.9,"status":"CREATED","headerId":12,"createDate":"2026-12-15T10:30:00"},
        {"id":4,"status":"SOMETHING_NEW"}]})"));
    AiPurchaseInvoiceFilter filter;
    filter.page = 1;
    filter.take = 12;
    filter.sortBy = {{"_create_date", "DESC"}};
    filter.status = QList<QString>{"PENDING", "FAILED"};
    const auto page = finished(AiPurchaseInvoiceService::search(filter));
    ASSERT_TRUE(page.response) << page.getErrorMessage().toStdString();
    ASSERT_EQ(page.response->dataList.size(), 2);
    EXPECT_EQ(page.response->dataList[0].id, 3);
    EXPECT_EQ(page.response->dataList[0].headerId, 12);
    EXPECT_EQ(page.response->dataList[1].status, "SOMETHING_NEW") << "carried as it is";
    EXPECT_EQ(server.requests().last().body,
              R"({"_Page":1,"_Take":12,"_SortBy":{"_create_date":"DESC"},"search":null,)"
              R"("status":["PENDING","FAILED"],"_create_date_from":null,"_create_date_to":null})");

    server.enqueueJson(200, wrapped(R"({"totalListCount":1,"dataList":[{"id":4}]})"));
    const auto broken = finished(AiPurchaseInvoiceService::search({}));
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->errorCause->errorCode, "ZAVO_INTERNET_001");
}

TEST(DirectAddress, OnlyHttpsOrLoopbackHttpIsFetched)
{
    struct Case
    {
        const char *address;
        bool fetched;
    };
    for (const Case &c : {Case{"https://files.example.com/a.pdf?key=1", true},
                          Case{"http://127.0.0.1:8080/Ai/x", true},
                          Case{"http://localhost/x", true},
                          Case{"http://[::1]:9/x", true},
                          Case{"http://files.example.com/a.pdf", false},
                          Case{"http://127.0.0.1.example.com/x", false},
                          Case{"https://user:secret@files.example.com/a.pdf", false},
                          Case{"ftp://127.0.0.1/a.pdf", false},
                          Case{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isFetchableDirectAddress(QUrl(QString::fromLatin1(c.address))), c.fetched);
    }
}

TEST_F(AiPurchaseInvoiceServiceTest, ADirectAddressIsFetchedWithoutTheSessionOrApplicationHeaders)
{
    server.enqueue(ScriptedAnswer::raw(200, "application/pdf", "%PDF-1.4 bytes"));
    const DirectDownload download = finished(fetchDirectAddress(server.baseUrl() + "/direct?key=k"));
    EXPECT_FALSE(download.error);
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, "%PDF-1.4 bytes");
    const RecordedRequest &sent = server.requests().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_FALSE(sent.hasHeader("ZAVO-Token-Value"));
    for (const auto &[name, value] : sent.headers)
        EXPECT_FALSE(name.toUpper().startsWith("ZAVO")) << name.toStdString();

    const int before = int(server.requests().size());
    const DirectDownload refused = finished(fetchDirectAddress("http://files.example.com/a.pdf"));
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(int(server.requests().size()), before);
}

// An upload's answer and a direct download are held to the answer limit as
// every other answer: a flood is given up as it comes, with a clear message.
TEST_F(AiPurchaseInvoiceServiceTest, AnUploadsAnswerAndADirectDownloadPastTheLimitAreGivenUp)
{
    constexpr qint64 kLimit = 1024 * 1024;
    setMaxAnswerBytes(kLimit);
    ScriptedAnswer flood;
    flood.stream = StreamedBody{-1, true};
    const QString tooLarge = QStringLiteral("The server's answer is too large: it was not read.");

    server.enqueue(flood);
    const auto uploaded = finished(AiPurchaseInvoiceService::uploadInvoice(
        FileHandle::fromBytes("scan.pdf",
                              QByteArray("%PDF-1.4"),
                              QStringLiteral("application/pdf"))));
    EXPECT_FALSE(uploaded.response);
    EXPECT_EQ(uploaded.error->error->errorMessage, tooLarge);
    EXPECT_TRUE(waitUntil([&] { return server.streamClosedByClient(); }, std::chrono::seconds(3)));

    server.enqueue(flood);
    const DirectDownload download = finished(fetchDirectAddress(server.baseUrl() + "/direct"));
    EXPECT_EQ(download.error.value_or(QString()).toStdString(), tooLarge.toStdString());
    EXPECT_TRUE(download.body.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return server.streamClosedByClient(); }, std::chrono::seconds(3)));
    EXPECT_LT(server.streamedBytes(), kLimit + 16 * 1024 * 1024);
    setMaxAnswerBytes(0);
}

} // namespace
