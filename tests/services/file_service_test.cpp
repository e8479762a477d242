// The file service: the four JSON calls as their table gives them, and the
// multipart upload with its headers, fields, file part, long time-out and
// cancellation.
#include "services/file/file_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "translations/zavo_package_localizations.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace std::chrono_literals;

namespace {

// One stored file as the server describes it. The upload tests wrap it in the envelope as it is,
// the list call puts it in brackets first.
const QByteArray kFile = R"({"id": 5, "createDate": "2026-03-05T10:20:30Z", "createUser": 1,
    "entityId": 31, "filename": "a.pdf", "fileKey": "files/CUSTOMER/31/ab",
    "contentType": "application/pdf", "fileCategory": "", "fileSize": 4})";

// One part of a recorded multipart body.
struct FormPart
{
    QByteArray disposition;
    QByteArray contentType;
    QByteArray body;
};

// Cuts a recorded body into its parts, in the order sent, each paired with its field name. A
// request that is not multipart, or that names no boundary, gives an empty list, so the tests
// check the number of parts before they index into them.
QList<QPair<QByteArray, FormPart>> formParts(const RecordedRequest &request)
{
    const QByteArray type = request.header("Content-Type").value_or(QByteArray());
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    // Nine is the length of "boundary=". The value may be quoted in the header, but the body uses
    // it without quotes, so they are taken off.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    QList<QPair<QByteArray, FormPart>> parts;
    const QByteArray delimiter = "--" + boundary;
    QList<QByteArray> chunks;
    qsizetype from = request.body.indexOf(delimiter);
    // Each chunk runs from the end of one delimiter to the line break before the next; that break
    // belongs to the delimiter, so the content keeps its exact bytes. With boundary B, the body
    // "--B\r\nX\r\n--B--" has start 3 and next 6, which gives the chunk "\r\nX", and from moves to
    // 8. No delimiter follows the closing one, so the loop ends there without adding a chunk.
    while (from >= 0) {
        const qsizetype start = from + delimiter.size();
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        chunks << request.body.mid(start, next - start);
        from = next + 2;
    }
    for (QByteArray chunk : chunks) {
        // The line break that ended the delimiter's own line is still at the head of the chunk.
        if (chunk.startsWith("\r\n"))
            chunk = chunk.mid(2);
        // The first blank line ends the headers. Later ones belong to the content, which may hold
        // any bytes.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        // Splitting at the line feed leaves a carriage return on each line, which trimming
        // removes. Header names are matched in any case, while the value is cut from the original
        // line and keeps its own; 20 and 13 are the lengths of the two names with their colons.
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:"))
                part.disposition = trimmed.mid(20).trimmed();
            else if (trimmed.toLower().startsWith("content-type:"))
                part.contentType = trimmed.mid(13).trimmed();
        }
        part.body = chunk.mid(split + 4);
        // The search text also occurs inside filename=", so this relies on the name standing
        // before the file name. In form-data; name="File"; filename="a.pdf" it is found at 11, the
        // value starts at 17 and the closing quote is at 21, which leaves a length of 4.
        const qsizetype nameAt = part.disposition.indexOf("name=\"");
        const QByteArray name = part.disposition.mid(nameAt + 6,
                                                     part.disposition.indexOf('"', nameAt + 6)
                                                         - nameAt - 6);
        parts.append({name, part});
    }
    return parts;
}

// Keeps the order of the parts, so comparing the result with a list checks the order of the form
// as well as its fields.
QList<QByteArray> partNames(const QList<QPair<QByteArray, FormPart>> &parts)
{
    QList<QByteArray> names;
    for (const auto &part : parts)
        names << part.first;
    return names;
}

class FileServiceTest : public ApiTestFixture
{
public:
    // Public so that code given the fixture from outside, as runRequestCases is, can wait for a
    // boolean future through it.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

protected:
    // The upload time-out is a static setting and would outlive the test that changed it, so it is
    // put back to its default after each one.
    void TearDown() override
    {
        FileService::setUploadTimeout(std::nullopt);
        ApiTestFixture::TearDown();
    }

    // Returns the full path. The file is closed, and its bytes written out, when the local QFile
    // goes out of scope, so an upload that starts afterwards reads the whole content.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Fills in the entity and the file and nothing else. The category, the template type and the
    // photo flag keep their defaults unless the test sets them.
    static FileUploadRequest uploadOf(FileHandle file)
    {
        FileUploadRequest request;
        request.entityType = "CUSTOMER";
        request.entityId = 31;
        request.file = std::move(file);
        return request;
    }

    // Removed with its content when the fixture is destroyed; the test framework builds a new
    // fixture, and so a new directory, for each test.
    QTemporaryDir dir;
};

TEST_F(FileServiceTest, JsonCallsMatchTheirTable)
{
    // The category and the template type are left unset here. The expected body shows them sent as
    // null, not dropped, unlike the upload form, which leaves empty fields out.
    FileListFilter filter;
    filter.entityType = "PRODUCT";
    filter.entityId = 7;
    filter.isPhoto = true;
    // Three of the four calls take this same request, so they share one expected body and differ
    // by path and answer.
    const FileDownloadRequest named{"PRODUCT", 5, true};
    const QByteArray namedBody = R"({"entityType":"PRODUCT","fileId":5,"isPhoto":true})";
    runRequestCases(
        *this,
        server,
        {
            {"listFiles",
             [&] { return hasPayload(FileService::listFiles(filter)); },
             envelope("[" + kFile + "]"),
             "POST",
             "/File/List",
             "",
             R"({"entityType":"PRODUCT","entityId":7,"fileCategory":null,"isPhoto":true,"templateType":null})"},
            {"downloadFile",
             [&] { return hasPayload(FileService::downloadFile(named)); },
             envelope(R"({"filename": "p.png", "contentType": "image/png", "content": "UE5H"})"),
             "POST",
             "/File/Download",
             "",
             namedBody},
            {"getPresignedUrl",
             [&] { return hasPayload(FileService::getPresignedUrl(named)); },
             envelope(R"("http://127.0.0.1:1/File/Direct?key=abc")"),
             "POST",
             "/File/GetPresignedUrl",
             "",
             namedBody},
            {"deleteFile",
             [&] { return hasPayload(FileService::deleteFile(named)); },
             envelope("true"),
             "POST",
             "/File/Delete",
             "",
             namedBody},
        });

    // A refused deletion is still an answer: false must arrive as the payload and not turn into an
    // error or an empty response.
    server.enqueueJson(200, envelope("false"));
    const auto refused = finished(FileService::deleteFile(named));
    EXPECT_EQ(refused.response, false) << "the server's boolean, unchanged";
}

TEST_F(FileServiceTest, AnUploadSendsTheTokenTheApplicationHeadersAndItsFormInOrder)
{
    // The length is given because the content holds a zero byte: without it the array would stop
    // after the four characters before it. Together with the byte 0xff, which is not valid UTF-8,
    // it shows that the content is not treated as text on its way.
    const QString path = writeFile("a.pdf", QByteArray("%PDF\0\xff", 6));
    FileUploadRequest request = uploadOf(FileHandle::fromPath(path, QString("application/pdf")));
    request.fileCategory = "Contrats";
    request.templateType = "SALE_INVOICE";
    server.enqueueJson(200, envelope(kFile));
    LogCapture log;
    const auto answer = finished(FileService::uploadFile(request));
    ASSERT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    EXPECT_EQ(answer.response->filename, "a.pdf");

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/File/Upload");
    // Picks out the application's headers, in the order sent, and passes over those the HTTP layer
    // adds by itself, such as the length or the host.
    QList<QByteArray> names;
    for (const auto &[name, value] : sent.headers)
        if (name.startsWith("ZAVO-") || name == "Accept-Language")
            names << name;
    EXPECT_EQ(names,
              (QList<QByteArray>{"ZAVO-Token-Value",
                                 "ZAVO-Application-Code",
                                 "ZAVO-Application-Version",
                                 "ZAVO-Customer-Access-Id",
                                 "ZAVO-Zavo-Access-Key",
                                 "ZAVO-Device-Identifier",
                                 "ZAVO-Request-Time-Ticks",
                                 "Accept-Language"}));
    EXPECT_EQ(sent.header("ZAVO-Token-Value"), QByteArray("token-1"));
    // A multipart request needs its own content type with the boundary in it; with the JSON type
    // of the other calls the form could not be taken apart.
    EXPECT_TRUE(sent.header("Content-Type")->startsWith("multipart/form-data; boundary="))
        << "no JSON content type";

    const auto parts = formParts(sent);
    EXPECT_EQ(partNames(parts),
              (QList<QByteArray>{
                  "EntityType", "EntityId", "IsPhoto", "FileCategory", "TemplateType", "File"}));
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(parts[0].second.body, "CUSTOMER");
    EXPECT_EQ(parts[1].second.body, "31");
    EXPECT_EQ(parts[2].second.body, "false");
    EXPECT_EQ(parts[3].second.body, "Contrats");
    EXPECT_EQ(parts[4].second.body, "SALE_INVOICE");
    EXPECT_EQ(parts[5].second.disposition, R"(form-data; name="File"; filename="a.pdf")");
    EXPECT_EQ(parts[5].second.contentType, "application/pdf");
    EXPECT_EQ(parts[5].second.body, QByteArray("%PDF\0\xff", 6)) << "the bytes unchanged";
    EXPECT_EQ(log.linesStartingWith("type template: "), QStringList{"type template: SALE_INVOICE"});
}

TEST_F(FileServiceTest, AnUploadLeavesOutEmptyOptionalFieldsAndDefaultsItsMediaType)
{
    // An empty text must count the same as an unset one, so the three cases expect the same four
    // fields. The last one gives no media type and expects the generic binary type for its file
    // part.
    struct Case
    {
        const char *name;
        std::optional<QString> category;
        std::optional<QString> templateType;
        bool isPhoto;
        std::optional<QString> mediaType;
        QByteArray sentType;
    } cases[] = {
        {"no category, no template", std::nullopt, std::nullopt, false, "text/plain", "text/plain"},
        {"empty category and template", QString(""), QString(""), true, "image/png", "image/png"},
        {"no media type", std::nullopt, std::nullopt, false, std::nullopt, "application/octet-stream"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileUploadRequest request = uploadOf(FileHandle::fromBytes("n.txt", "abc", c.mediaType));
        request.fileCategory = c.category;
        request.templateType = c.templateType;
        request.isPhoto = c.isPhoto;
        server.enqueueJson(200, envelope(kFile));
        ASSERT_TRUE(finished(FileService::uploadFile(request)).response);
        const auto parts = formParts(server.requests().last());
        EXPECT_EQ(partNames(parts),
                  (QList<QByteArray>{"EntityType", "EntityId", "IsPhoto", "File"}));
        ASSERT_EQ(parts.size(), 4);
        // The flag is sent even when false, spelled as a word, unlike the optional texts around
        // it.
        EXPECT_EQ(parts[2].second.body, c.isPhoto ? "true" : "false");
        EXPECT_EQ(parts[3].second.contentType, c.sentType);
    }
}

TEST_F(FileServiceTest, AFileNameCannotAddHeadersToItsPart)
{
    const QString path = writeFile("x", "abc");
    // The quote is given to the file on disk, so the name takes the same way as that of a file
    // picked by its path.
    QFile::rename(path, dir.filePath("q\"uote.txt"));
    server.enqueueJson(200, envelope(kFile));
    ASSERT_TRUE(
        finished(FileService::uploadFile(uploadOf(
                     FileHandle::fromPath(dir.filePath("q\"uote.txt"), QString("text/plain")))))
            .response);
    const auto parts = formParts(server.requests().last());
    ASSERT_EQ(parts.size(), 4);
    // A raw quote would end the file name after its first letter and leave the rest to be read as
    // further parameters; written as %22 it stays part of the value.
    EXPECT_EQ(parts[3].second.disposition, R"(form-data; name="File"; filename="q%22uote.txt")");

    // In memory a name may hold anything: a line break stays inside the value.
    server.enqueueJson(200, envelope(kFile));
    ASSERT_TRUE(finished(FileService::uploadFile(
                             uploadOf(FileHandle::fromBytes("a\r\nContent-Type: text/html",
                                                            "abc",
                                                            QString("text/plain")))))
                    .response);
    const auto injected = formParts(server.requests().last());
    ASSERT_EQ(injected.size(), 4);
    EXPECT_EQ(injected[3].second.contentType, "text/plain");
    // Just the carriage return and the line feed are encoded. The colon and the space stay as they
    // are, harmless once no new line can begin before them.
    EXPECT_EQ(injected[3].second.disposition,
              R"(form-data; name="File"; filename="a%0D%0AContent-Type: text/html")");
}

TEST_F(FileServiceTest, AnUploadThatCannotBeSentFailsAsAnInternetErrorWithItsLogLine)
{
    // Both uploads fail before a request exists, one because its file cannot be opened, the other
    // because its media type has no valid form. The caller still gets an ordinary error envelope
    // instead of an exception.
    struct Case
    {
        const char *name;
        FileHandle file;
    } cases[] = {
        {"unreadable file",
         FileHandle::fromPath(dir.filePath("missing.pdf"), QString("application/pdf"))},
        {"media type that does not parse", FileHandle::fromBytes("a", "abc", QString("not a type"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the single expected line is counted per upload.
        LogCapture log;
        const auto answer = finished(FileService::uploadFile(uploadOf(c.file)));
        EXPECT_FALSE(answer.response);
        ASSERT_TRUE(answer.error && answer.error->errorCause);
        EXPECT_EQ(answer.error->errorCause->errorCode, "ZAVO_INTERNET_001");
        EXPECT_EQ(log.linesStartingWith("[APP] FileService uploadFile exception:").size(), 1);
    }
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing was sent";

    // A gateway's plain text is no envelope of the application, so it ends in the same error code
    // as an upload that never left.
    server.enqueue(ScriptedAnswer::raw(502, "text/plain", "bad gateway"));
    const auto refused = finished(
        FileService::uploadFile(uploadOf(FileHandle::fromBytes("a", "abc"))));
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "ZAVO_INTERNET_001");
}

// A server (or the proxy before it) that refuses the upload for its size,
// without saying beforehand how much it reads, is told as a file too large
// for the server: a smaller file is the way on, not a retry.
TEST_F(FileServiceTest, AnUploadRefusedForItsSizeIsToldAsAFileTooLarge)
{
    server.enqueue(ScriptedAnswer::raw(413,
                                       "text/html",
                                       "<html><head><title>413 Request Entity Too Large</title>"
                                       "</head><body>nginx</body></html>"));
    const auto refused = finished(
        FileService::uploadFile(uploadOf(FileHandle::fromBytes("video.mp4", "abc"))));
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    const ZavoError &cause = *refused.error->errorCause;
    // Looks the expected texts up in the same translations the service uses, so the test does not
    // depend on the language in force or on the wording.
    const auto text = [](const char *key) {
        return ZavoPackageLocalizations::getTranslation(QString::fromLatin1(key)).toStdString();
    };
    EXPECT_EQ(cause.errorCode.toStdString(), "REQUEST_TOO_LARGE");
    EXPECT_EQ(cause.errorMessage.toStdString(), text("error_upload_too_large"));
    EXPECT_EQ(cause.errorDescription.toStdString(), text("error_todo_upload_too_large"));
    // The debug text keeps the status and the start of the page, so a refusal by a proxy can still
    // be told from one by the application's server.
    EXPECT_TRUE(cause.errorDebugMessage.startsWith("HTTP 413: <html>"))
        << cause.errorDebugMessage.toStdString();
}

TEST_F(FileServiceTest, AHungUploadEndsWithTheTimeOutAndACancelledOneStops)
{
    LogCapture log;
    FileService::setUploadTimeout(300ms);
    // The answer comes ten times later than the time-out allows. The wait of five seconds is
    // longer than both, so an upload that ignored its limit would show up here with a real answer.
    server.enqueueJson(200, envelope(kFile), 3s);
    const auto late = finished(FileService::uploadFile(uploadOf(FileHandle::fromBytes("a", "abc"))),
                               5s);
    ASSERT_TRUE(late.error && late.error->errorCause);
    EXPECT_EQ(late.error->errorCause->errorCode, "ZAVO_TIMEOUT_001");

    // Without this the 300 ms limit could end the next upload before cancel() does.
    FileService::setUploadTimeout(std::nullopt);
    server.enqueueJson(200, envelope(kFile), 8s);
    auto cancelled = FileService::uploadFile(uploadOf(FileHandle::fromBytes("a", "abc")));
    // The count includes the upload that timed out. Waiting for the second request makes sure the
    // cancellation hits an upload under way, not one still to be sent.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    cancelled.cancel();
    EXPECT_TRUE(waitFor(cancelled, 4s)) << "a cancelled upload ends long before its answer";
    EXPECT_TRUE(cancelled.isCanceled());
    // A cancelled future carries no result, not even an error envelope, so callers have to check
    // for cancellation before they read one.
    EXPECT_EQ(cancelled.resultCount(), 0);
    // Gives late handlers the chance to run, so that a log line written after the cancellation
    // would still be caught.
    zavo::test::processEventsFor(100ms);
    EXPECT_TRUE(log.linesStartingWith("[APP] ").isEmpty()) << "neither is a failure to log";
}

} // namespace
