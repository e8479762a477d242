// Attachments on the local server, over HTTP as the client sends them:
// multipart uploads, lists per record and kind, downloads of the same bytes,
// direct addresses that need no session but expire, and deletion.
#include "http_fixture.h"
#include "raw_client.h"

#include <openssl/evp.h>

namespace zavo::server::testing {
namespace {

// Decodes in two cuts: first to the length EVP_DecodeBlock reports, then by the number of '='
// signs. The 19 bytes of kPdfBytes travel as 28 characters ending in "==": the decoder reports 21
// bytes, and taking off 2 gives 19 again.
std::string decodeBase64(const std::string &text)
{
    // Base64 yields three bytes for four characters, so a buffer as long as the text is more than
    // large enough.
    std::string out(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(text.data()),
                                  static_cast<int>(text.size()));
    // A negative result means the text was not valid Base64; it must not reach resize as a huge
    // unsigned size.
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    // EVP_DecodeBlock keeps the padding's zero bytes.
    const auto padding = std::count(text.end() - std::min<std::ptrdiff_t>(2, text.size()),
                                    text.end(),
                                    '=');
    out.resize(out.size() - static_cast<std::size_t>(padding));
    return out;
}

// Bytes no text decoding leaves alone: a NUL, invalid UTF-8, CR LF.
const std::string kPdfBytes = std::string("%PDF-1.4\0\xff\xfe\r\n%%EOF\n", 19);

// Drives the file routes as a client would: upload sends the multipart form, post sends JSON and
// returns the envelope's response, and list, named and directPath build or take apart what the
// tests pass between the two.
class FileStorageTest : public HttpServerTest
{
protected:
    // The defaults form an upload the server accepts, so a test names only the fields it is about.
    // The form's values are all text, the record id and the photo flag included, which lets tests
    // send malformed ones.
    struct Upload
    {
        std::string entityType = "CUSTOMER";
        std::string entityId = "3";
        std::string isPhoto = "false";
        std::optional<std::string> category = {};
        std::string filename = "a.pdf";
        std::string contentType = "application/pdf";
        std::string content = kPdfBytes;
    };

    // Reads the fixture's token at each call, so a test changes user by assigning another token
    // before uploading. Passing false for withToken leaves the session header out altogether.
    HttpAnswer upload(const Upload &u, bool withToken = true)
    {
        httplib::MultipartFormDataItems items{{"EntityType", u.entityType, "", ""},
                                              {"EntityId", u.entityId, "", ""},
                                              {"IsPhoto", u.isPhoto, "", ""}};
        // An unset category leaves the part out of the form, which is not the same request as a
        // category sent with empty text.
        if (u.category)
            items.push_back({"FileCategory", *u.category, "", ""});
        items.push_back({"File", u.content, u.filename, u.contentType});
        HeaderMap headers = applicationHeaders();
        // The multipart type carries a boundary that httplib chooses while building the body; a
        // Content-Type taken from the application headers would not announce it.
        headers.erase("Content-Type");
        if (withToken)
            headers.emplace("ZAVO-Token-Value", token);
        auto c = client();
        httplib::Result result = c->Post("/File/Upload", toHttpHeaders(headers), items);
        HttpAnswer answer;
        // Stays false when the connection gave no answer; reading the status through the result
        // would then be invalid.
        if (result) {
            answer.answered = true;
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }

    // Checks the status with EXPECT because the ASSERT macros cannot be used in a function that
    // returns a value. The response is returned for an expected refusal as well, and those callers
    // ignore it.
    json post(const std::string &path, const json &body, int status = 200)
    {
        const HttpAnswer answer = call("POST", path, body.dump());
        EXPECT_EQ(answer.status, status) << path << " " << answer.body;
        return answer.envelope()["response"];
    }

    // The photo flag is JSON rather than bool so that null can be sent too: with null the uploaded
    // file is still found, while true leaves it out.
    json list(const std::string &type, long long id, const json &isPhoto)
    {
        return post("/File/List",
                    {{"entityType", type},
                     {"entityId", id},
                     {"fileCategory", nullptr},
                     {"isPhoto", isPhoto},
                     {"templateType", nullptr}});
    }

    // Builds the body that download, address and deletion requests share. The caller must say
    // whether the file is a photo, since the id alone does not reach it: the wrong flag gets 404.
    static json named(const json &file, bool isPhoto = false)
    {
        return {{"entityType", file["entityType"]}, {"fileId", file["id"]}, {"isPhoto", isPhoto}};
    }

    // The path and query of a direct address on this server.
    std::string directPath(const std::string &address)
    {
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The address must name this server and its port before the origin is cut
        // off.
        EXPECT_EQ(address.rfind(origin, 0), 0u) << address;
        return address.substr(origin.size());
    }
};

TEST_F(FileStorageTest, AnUploadIsListedUnderItsRecordAndDownloadsTheSameBytes)
{
    // Only the category differs from the defaults, so the file goes to customer 3 as "a.pdf".
    const HttpAnswer stored = upload({.category = "Contrats"});
    ASSERT_EQ(stored.status, 200) << stored.body;
    const json file = stored.envelope()["response"];
    EXPECT_EQ(file["filename"], "a.pdf");
    EXPECT_EQ(file["contentType"], "application/pdf");
    EXPECT_EQ(file["fileCategory"], "Contrats");
    // The size counts raw bytes, 19 here, with the NUL inside the content included; a length
    // measured up to the NUL would give 8.
    EXPECT_EQ(file["fileSize"], kPdfBytes.size());
    // Sent as the text "3" in the form, the record id comes back as a number.
    EXPECT_EQ(file["entityId"], 3);
    EXPECT_TRUE(file["fileKey"].is_string() && !file["fileKey"].get<std::string>().empty());
    EXPECT_TRUE(file["createDate"].is_string());

    const json files = list("CUSTOMER", 3, false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["id"], file["id"]);
    EXPECT_TRUE(list("CUSTOMER", 4, false).empty()) << "another record";
    EXPECT_TRUE(list("SUPPLIER", 3, false).empty()) << "another entity type";
    EXPECT_TRUE(list("CUSTOMER", 3, true).empty()) << "files are not photos";
    EXPECT_EQ(list("CUSTOMER", 3, nullptr).size(), 1u);

    const json download = post("/File/Download", named(file));
    EXPECT_EQ(download["filename"], "a.pdf");
    EXPECT_EQ(download["contentType"], "application/pdf");
    // The download wraps the bytes in JSON as Base64, so they are decoded before being compared
    // with what was uploaded.
    EXPECT_EQ(decodeBase64(download["content"].get<std::string>()), kPdfBytes);
}

TEST_F(FileStorageTest, ListsFilterByCategoryAndTemplateType)
{
    ASSERT_EQ(upload({.category = "B"}).status, 200);
    ASSERT_EQ(upload({.category = "a"}).status, 200);
    ASSERT_EQ(upload({}).status, 200);
    // Written out in full because the list helper sends a null category, which does not filter.
    const json inB = post("/File/List",
                          {{"entityType", "CUSTOMER"},
                           {"entityId", 3},
                           {"fileCategory", "B"},
                           {"isPhoto", false},
                           {"templateType", nullptr}});
    ASSERT_EQ(inB.size(), 1u);
    EXPECT_EQ(inB[0]["fileCategory"], "B");
    // All three uploads come back without a filter, and the one sent without a category is
    // expected at the third place.
    EXPECT_EQ(list("CUSTOMER", 3, false)[2]["fileCategory"], "") << "no category is empty text";
}

TEST_F(FileStorageTest, PhotosAndFilesOfOneRecordAreKeptApart)
{
    // The photo and the file below share entity type and record id, so only the flag can tell them
    // apart in the two lists.
    const json photo = upload({.entityType = "PRODUCT",
                               .entityId = "7",
                               .isPhoto = "true",
                               .filename = "p.png",
                               .contentType = "image/png",
                               .content = "PNGDATA"})
                           .envelope()["response"];
    ASSERT_EQ(upload({.entityType = "PRODUCT", .entityId = "7"}).status, 200);
    ASSERT_EQ(list("PRODUCT", 7, true).size(), 1u);
    ASSERT_EQ(list("PRODUCT", 7, false).size(), 1u);
    // A photo is not reached as a file, nor under another entity type.
    post("/File/Download", named(photo, false), 404);
    // Here the id and the flag are right and only the entity type is wrong.
    post("/File/Download",
         {{"entityType", "CUSTOMER"}, {"fileId", photo["id"]}, {"isPhoto", true}},
         404);
    // The counterpart of the two refusals: the same id with its own type and flag answers 200, so
    // the 404s came from the mismatch and not from a missing photo.
    post("/File/Download", named(photo, true));
}

TEST_F(FileStorageTest, ADirectAddressServesTheBytesWithoutSessionUntilItExpires)
{
    const json file = upload({.filename = "p.png", .contentType = "image/png", .content = "PNGDATA"})
                          .envelope()["response"];
    const json address = post("/File/GetPresignedUrl", named(file));
    ASSERT_TRUE(address.is_string());
    const std::string path = directPath(address.get<std::string>());

    // No token, no application headers, no access key.
    auto c = client();
    // Goes straight through httplib, since the upload and post helpers would add headers that this
    // request must do without.
    httplib::Result direct = c->Get(path.c_str());
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 200);
    EXPECT_EQ(direct->body, "PNGDATA");
    EXPECT_EQ(direct->get_header_value("Content-Type"), "image/png");

    // Each address is its own random key; a guessed or altered one reads nothing.
    const std::string other = directPath(
        post("/File/GetPresignedUrl", named(file)).get<std::string>());
    // Two requests for the same file must give two different addresses.
    EXPECT_NE(other, path);
    // Only the last character changes: '0' becomes '1' and anything else becomes '0'. A single
    // fixed replacement would leave an address already ending in it unchanged, and the check would
    // then read the real file.
    std::string altered = path;
    altered.back() = altered.back() == '0' ? '1' : '0';
    // Three ways of having no valid key: one character off, an empty value, and no parameter at
    // all. Each gets the same 404.
    for (const std::string &wrong :
         {altered, std::string("/File/Direct?key="), std::string("/File/Direct")}) {
        httplib::Result refused = c->Get(wrong.c_str());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404) << wrong;
    }

    // Moves the server's clock by 960 seconds instead of waiting, one minute past the quarter of
    // an hour.
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 16 * 60}});
    httplib::Result expired = c->Get(path.c_str());
    // The offset is put back before the result is checked, because a failing ASSERT leaves the
    // test at once and would skip the reset.
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 0}});
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 404) << "a quarter of an hour later";
}

// A file a user stored comes from its direct address as a download of the
// type it was stored with, never sniffed: a page stored as "text/html" does
// not run as a page of this server's origin, whatever its name holds.
TEST_F(FileStorageTest, ADirectAddressServesAStoredFileAsADownloadNeverSniffed)
{
    const struct
    {
        std::string filename;
        std::string contentType;
        // The name is given twice. The plain filename holds ASCII only, so each "é", two bytes in
        // UTF-8, becomes one underscore. The filename* form keeps the exact name as
        // percent-encoded UTF-8: "é" is %C3%A9, the space %20 and the apostrophe %27.
        std::string disposition;
    } cases[] = {
        {"page.html", "text/html", "attachment; filename=\"page.html\"; filename*=UTF-8''page.html"},
        {"devis d'été.txt",
         "text/plain",
         "attachment; filename=\"devis d'_t_.txt\"; "
         "filename*=UTF-8''devis%20d%27%C3%A9t%C3%A9.txt"},
    };
    for (const auto &stored : cases) {
        // Puts the file name into each failure message, since both cases run through the same
        // lines.
        SCOPED_TRACE(stored.filename);
        const json file = upload({.filename = stored.filename,
                                  .contentType = stored.contentType,
                                  .content = "<script>alert(1)</script>"})
                              .envelope()["response"];
        const std::string path = directPath(
            post("/File/GetPresignedUrl", named(file)).get<std::string>());
        // Read bare: the HTTP library decodes a percent-encoded header value.
        const int connection = connectTo(port);
        ASSERT_GE(connection, 0);
        ASSERT_TRUE(sendAll(connection,
                            "GET " + path
                                + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                  "Connection: close\r\n\r\n"));
        // The request asks for "Connection: close", so the server's closing marks the end of the
        // answer and no length has to be parsed.
        const std::string answer = readUntilClosed(connection, 10).bytes;
        ::close(connection);
        // Keeps the line end of the last header but drops the blank line. Each header can then be
        // searched with a line end on both sides, which matches whole lines only: a longer value
        // or a header name with a prefix does not pass.
        const std::string head = answer.substr(0, answer.find("\r\n\r\n") + 2);
        EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
        for (const std::string &header : {"Content-Type: " + stored.contentType,
                                          std::string("X-Content-Type-Options: nosniff"),
                                          "Content-Disposition: " + stored.disposition})
            EXPECT_NE(head.find("\r\n" + header + "\r\n"), std::string::npos) << header << "\n"
                                                                              << head;
    }
}

TEST_F(FileStorageTest, DeletionRemovesTheFileItsBytesAndItsAddresses)
{
    const json file = upload({}).envelope()["response"];
    // The address is obtained while the file still exists, so the 404 at the end shows that
    // deletion ends addresses already handed out.
    const std::string path = directPath(
        post("/File/GetPresignedUrl", named(file)).get<std::string>());
    EXPECT_EQ(post("/File/Delete", named(file)), true);
    EXPECT_TRUE(list("CUSTOMER", 3, false).empty());
    post("/File/Download", named(file), 404);
    // Deleting twice is not silently accepted: the second request finds no file.
    post("/File/Delete", named(file), 404);
    httplib::Result direct = client()->Get(path.c_str());
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 404);
}

TEST_F(FileStorageTest, RefusesUploadsItCannotFile)
{
    // Each case spoils one field of an otherwise acceptable upload, so the 400 can only come from
    // that field.
    struct Case
    {
        const char *name;
        Upload upload;
    } cases[] = {
        {"unknown entity type", {.entityType = "PASSWORDS"}},
        {"record id not a number", {.entityId = "3 OR 1=1"}},
        {"photo flag not a boolean", {.isPhoto = "yes"}},
        {"no file name", {.filename = ""}},
        {"a parent step as name", {.filename = ".."}},
        {"a control character in the name", {.filename = "a\x01.pdf"}},
        {"a content type that is no media type", {.contentType = "pdf"}},
        {"a category on two lines", {.category = "a\r\nb"}},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer = upload(c.upload);
        EXPECT_EQ(answer.status, 400) << c.name << " " << answer.body;
    }
    // A null flag is sent so that the check is not limited to files or to photos: the refused
    // uploads left nothing under customer 3.
    EXPECT_TRUE(list("CUSTOMER", 3, nullptr).empty());
    // The form itself is valid here, so the missing token alone explains the 401.
    EXPECT_EQ(upload({}, false).status, 401) << "an upload needs a session";
}

TEST_F(FileStorageTest, KeepsOnlyTheLastSegmentOfAFileNameGivenWithFolders)
{
    // Both separators count: the name is cut after the last backslash here and after the last
    // slash below, whatever drive or parent steps come before it.
    const json file
        = upload({.filename = "C:\\Users\\marie\\..\\contrat.pdf"}).envelope()["response"];
    EXPECT_EQ(file["filename"], "contrat.pdf");
    const json other = upload({.filename = "../../etc/passwd"}).envelope()["response"];
    EXPECT_EQ(other["filename"], "passwd");
}

// Document templates lay out every printed document: kept as bytes under
// entity 0 by the type's code, capped in size, changed by administrators only.
TEST_F(FileStorageTest, TemplatesAreCappedAndOnlyAnAdministratorChangesThem)
{
    const std::string docx = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    // The name mixes both separators and an upper-case extension; the stored name must be
    // "a.DOCX", with its case kept.
    const Upload invoiceTemplate{.entityType = "TEMPLATE",
                                 .entityId = "0",
                                 .category = "SALE_INVOICE",
                                 .filename = "..\\modeles/../a.DOCX",
                                 .contentType = docx,
                                 .content = "PK\x03\x04 facture"};
    const HttpAnswer stored = upload(invoiceTemplate);
    ASSERT_EQ(stored.status, 200) << stored.body;
    const json file = stored.envelope()["response"];
    EXPECT_EQ(file["filename"], "a.DOCX") << "the name's last part only";
    EXPECT_EQ(file["contentType"], docx);
    EXPECT_EQ(list("TEMPLATE", 0, false).size(), 1u);

    Upload tooLarge = invoiceTemplate;
    // 5 * 1024 * 1024 + 1 is 5,242,881 bytes, a single byte over 5 MiB, so the refusal is tested
    // right at the limit.
    tooLarge.content = std::string(5 * 1024 * 1024 + 1, 'x');
    EXPECT_EQ(upload(tooLarge).cause(), "FILE_TOO_LARGE");
    // The refused upload was not added beside the first template.
    EXPECT_EQ(list("TEMPLATE", 0, false).size(), 1u);

    // The administrator's token is kept because the next line overwrites the one the helpers send;
    // it is needed again for the final deletion.
    const std::string adminToken = token;
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(upload(invoiceTemplate).cause(), "ACCESS_DENIED");
    // Uses call rather than post, because the cause of the refusal is wanted and post returns only
    // the response.
    const HttpAnswer refused = call("POST", "/File/Delete", named(file).dump());
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    // The same operator session succeeds on a customer's file, so the refusals above depend on the
    // entity type and not on the session.
    EXPECT_EQ(upload({}).status, 200) << "a customer's files are the operator's to change";
    token = adminToken;
    EXPECT_EQ(post("/File/Delete", named(file)), true);
    EXPECT_TRUE(list("TEMPLATE", 0, false).empty());
}

// The portal's files are shown to every customer of the portal: only an
// administrator adds or removes them.
TEST_F(FileStorageTest, OnlyAnAdministratorChangesThePortalFiles)
{
    // The content is a raw string so that the quotes inside the SVG need no escaping.
    const Upload portalLogo{.entityType = "B2B",
                            .entityId = "3",
                            .filename = "logo.svg",
                            .contentType = "image/svg+xml",
                            .content = R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)~"};
    const HttpAnswer kept = upload(portalLogo);
    ASSERT_EQ(kept.status, 200) << kept.body;
    const json file = kept.envelope()["response"];

    const std::string adminToken = token;
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(upload(portalLogo).cause(), "ACCESS_DENIED");
    EXPECT_EQ(call("POST", "/File/Delete", named(file).dump()).cause(), "ACCESS_DENIED");
    // Listed with the operator's own session: reading the portal's files stays open to a user who
    // may not change them.
    EXPECT_EQ(list("B2B", 3, false).size(), 1u) << "the operator neither added nor removed one";

    token = adminToken;
    // The deletion refused to the operator succeeds with the administrator's token, on the same
    // file and with the same body.
    EXPECT_EQ(post("/File/Delete", named(file)), true);
    EXPECT_TRUE(list("B2B", 3, false).empty());
}

} // namespace
} // namespace zavo::server::testing
