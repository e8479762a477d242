// The portal's visuals: files kept under "B2B" are shown on a public site, so
// each upload must be the image its name says, and the portal settings may
// only name such files.
#include "domains/portal_visual_check.h"
#include "http_fixture.h"

namespace zavo::server::testing {
namespace {

// Uploads small handmade files over HTTP and checks which ones the server keeps, under which
// content type, and which file ids the portal settings then accept. Case tables pair a filename
// with bytes, since the verdict depends on both together. The fixture sends the multipart request,
// and its helpers return a new file's id or the settings as the server now holds them. The
// settings test uploads its files first, because it needs their ids.
const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
// The length is given because these bytes hold NULs: built from the pointer alone, the string
// would end at the first one, here after 4 bytes instead of 10.
const std::string kJpegBytes = std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10);
const std::string kWebpBytes = std::string("RIFF\x24\0\0\0WEBPVP8 ", 16);
// Must be accepted: its web addresses only name namespaces, and its references, url(#g) and #g,
// stay inside the document. The ~ delimiters are needed because the text holds a parenthesis
// followed by a quote, which would end a plain raw string.
const std::string kPlainSvg
    = R"~(<svg xmlns="http://www.w3.org/2000/svg" )~"
      R"~(xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)~"
      R"~(<defs><linearGradient id="g"/></defs>)~"
      R"~(<rect width="10" height="10" fill="url(#g)"/><use xlink:href="#g"/></svg>)~";

class PortalVisualsTest : public HttpServerTest
{
protected:
    HttpAnswer upload(const std::string &entityType,
                      const std::string &filename,
                      const std::string &bytes,
                      const std::string &contentType = "application/octet-stream")
    {
        // The portal's files are kept under the portal module (3 in the demo).
        const std::string entityId = entityType == "B2B" ? "3" : "1";
        httplib::MultipartFormDataItems items{{"EntityType", entityType, "", ""},
                                              {"EntityId", entityId, "", ""},
                                              {"IsPhoto", "false", "", ""},
                                              {"File", bytes, filename, contentType}};
        HeaderMap headers = applicationHeaders();
        // A multipart body needs a content type that names its boundary. The client library writes
        // that one, so the application's own must not be sent beside it.
        headers.erase("Content-Type");
        headers.emplace("ZAVO-Token-Value", token);
        httplib::Result result = client()->Post("/File/Upload", toHttpHeaders(headers), items);
        HttpAnswer answer;
        if (result) {
            answer.answered = true;
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }

    // The status check does not stop the test, as a fatal assertion cannot be used in a function
    // that returns a value.
    long long uploadedId(const std::string &entityType,
                         const std::string &filename,
                         const std::string &bytes)
    {
        const HttpAnswer answer = upload(entityType, filename, bytes);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.envelope()["response"]["id"].get<long long>();
    }

    // Asks the server each time, so a test compares what was kept and not what it sent. Tests
    // change one key and send the whole object back.
    json portalParameters()
    {
        const HttpAnswer answer = call("GET", "/Module/B2b/Get");
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.envelope()["response"]["parameters"];
    }
};

// An SVG picture whose innermost of 200,000 nested groups holds `inside`.
std::string deeplyNested(const std::string &inside)
{
    // At 7 bytes a level for the opening and closing tags, this makes about 1.4 MB, which must
    // stay within the upload limit for the accepted case to pass. A check that called itself once
    // per level would need 200,000 frames of stack.
    constexpr std::size_t kDepth = 200000;
    std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg">)~";
    for (std::size_t i = 0; i < kDepth; ++i)
        svg += "<g>";
    svg += inside;
    for (std::size_t i = 0; i < kDepth; ++i)
        svg += "</g>";
    return svg + "</svg>";
}

TEST_F(PortalVisualsTest, ImagesWhoseBytesMatchTheirNameAreKeptWithTheirOwnType)
{
    const struct
    {
        const char *filename;
        std::string bytes;
        const char *type;
    } cases[] = {
        {"LOGO.PNG", kPngBytes, "image/png"},
        {"hero.jpg", kJpegBytes, "image/jpeg"},
        {"hero.JPEG", kJpegBytes, "image/jpeg"},
        {"login.webp", kWebpBytes, "image/webp"},
        {"logo.svg", kPlainSvg, "image/svg+xml"},
        // Spaces as many as a file holds inside a reference to the document.
        {"wide.svg",
         R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect style="fill:url()~"
             + std::string(300000, ' ') + R"~(#g)"/></svg>)~",
         "image/svg+xml"},
        // Groups nested as deep as a file holds.
        {"deep.svg", deeplyNested(""), "image/svg+xml"},
    };
    for (const auto &c : cases) {
        // Sent as text/html whatever the file is: the type kept must follow from the name and
        // bytes, not from what the sender declares. LOGO.PNG and hero.JPEG show that the
        // extension's case does not count.
        const HttpAnswer answer = upload("B2B", c.filename, c.bytes, "text/html");
        ASSERT_EQ(answer.status, 200) << c.filename << " " << answer.body;
        EXPECT_EQ(answer.envelope()["response"]["contentType"], c.type) << c.filename;
    }
}

TEST_F(PortalVisualsTest, BytesThatAreNotTheImageTheNameSaysAreRefused)
{
    // Leaves the svg element open, so a case built on it closes the element itself unless being
    // unclosed is its point, as with "<rect>".
    const std::string svgHead = R"~(<svg xmlns="http://www.w3.org/2000/svg">)~";
    // Some cases are real images under a wrong name, such as JPEG bytes in logo.png. In the style
    // sheet cases, \75 is the hex code of u, so \75rl reads as url; in u\72 l the space ends the
    // escape and is swallowed, giving url again.
    const struct
    {
        const char *filename;
        // A std::string, so that NULs and length survive. The last case is 16 bytes over the
        // limit: the PNG head plus kPortalVisualMaxBytes zeros.
        std::string bytes;
    } cases[] = {
        {"logo.png", "<html><script>alert(1)</script></html>"},
        {"logo.png", kJpegBytes},
        {"logo.jpg", kPngBytes},
        {"logo.webp", "RIFF\x24\0\0\0WAVEfmt "},
        {"logo.gif", "GIF89a"},
        {"logo", kPngBytes},
        {"logo.svg", svgHead + "<script>alert(1)</script></svg>"},
        {"logo.svg", svgHead + "<SCRIPT>alert(1)</SCRIPT></svg>"},
        {"logo.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg" onload="alert(1)"/>)~"},
        {"logo.svg", svgHead + R"~(<rect onClick="x()"/></svg>)~"},
        {"logo.svg", svgHead + "<foreignObject><div/></foreignObject></svg>"},
        {"logo.svg", svgHead + R"~(<image href="https://elsewhere.example/a.png"/></svg>)~"},
        {"logo.svg",
         R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:x="http://www.w3.org/1999/xlink">)~"
         R"~(<use x:href="javascript:alert(1)"/></svg>)~"},
        {"logo.svg", svgHead + R"~(<rect style="fill:url(https://e.example/x)"/></svg>)~"},
        {"logo.svg",
         svgHead + R"~(<rect style="fill:URL ( )~" + std::string(300000, ' ')
             + R"~(https://e.example/x)"/></svg>)~"},
        {"logo.svg", svgHead + R"~(<style>@import url(//e.example/a.css);</style></svg>)~"},
        // The same, as a style sheet reads its escapes, and image-set's texts.
        {"logo.svg", svgHead + R"~(<rect style="fill:\75rl(https://e.example/x)"/></svg>)~"},
        {"logo.svg", svgHead + R"~(<style>rect{fill:u\72 l(//e.example/x)}</style></svg>)~"},
        {"logo.svg", svgHead + R"~(<style>@\69mport "//e.example/a.css";</style></svg>)~"},
        {"logo.svg",
         svgHead + R"~(<rect style="fill:image-set('https://e.example/x.png' 1x)"/></svg>)~"},
        {"logo.svg",
         svgHead
             + R"~(<style>rect{fill:-webkit-image-set(/**/"#g" 1x, "//e.example/x" 2x)}</style></svg>)~"},
        {"logo.svg",
         R"~(<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)~" + svgHead + "&x;</svg>"},
        {"logo.svg", R"~(<?xml-stylesheet href="https://e.example/a.css"?>)~" + svgHead + "</svg>"},
        {"logo.svg",
         svgHead
             + R"~(<a href="#top"><set attributeName="href" to="javascript:alert(1)"/></a></svg>)~"},
        {"logo.svg",
         svgHead
             + R"~(<a href="#top"><animate attributeName="href" values="javascript:alert(1)"/></a></svg>)~"},
        {"logo.svg",
         svgHead
             + R"~(<rect><animateTransform attributeName="transform" from="0" to="1"/></rect></svg>)~"},
        {"logo.svg", svgHead + R"~(<rect><animateMotion path="M0 0"/></rect></svg>)~"},
        {"logo.svg",
         svgHead + R"~(<rect><svg:SET attributeName="onclick" to="alert(1)"/></rect></svg>)~"},
        {"logo.svg", "<html><body/></html>"},
        {"logo.svg", svgHead + "<rect>"},
        {"logo.svg", deeplyNested("<script>alert(1)</script>")},
        {"logo.png", kPngBytes + std::string(kPortalVisualMaxBytes, '\0')},
    };
    for (const auto &c : cases) {
        const HttpAnswer answer = upload("B2B", c.filename, c.bytes, "image/png");
        // Not fatal, so the remaining cases still run. The message shows 80 bytes at most, since
        // some inputs exceed a megabyte.
        EXPECT_EQ(answer.status, 400) << c.filename << " " << c.bytes.substr(0, 80);
    }
    // Nothing of it was kept.
    const HttpAnswer listed = call("POST",
                                   "/File/List",
                                   json{{"entityType", "B2B"},
                                        {"entityId", 3},
                                        {"fileCategory", nullptr},
                                        {"isPhoto", nullptr},
                                        {"templateType", nullptr}}
                                       .dump());
    // Compared with an empty list, so this also needs the portal to have no files before the test.
    EXPECT_EQ(listed.envelope()["response"], json::array());
    // Files of other records are not portal visuals and keep their own rules.
    EXPECT_EQ(upload("CUSTOMER", "notes.png", "plain text").status, 200);
}

TEST_F(PortalVisualsTest, ThePortalSettingsNameOnlyFilesOfThePortal)
{
    // The two uploads have the same bytes and differ in name and owner, so the refusal of the
    // second below is not about its content.
    const long long logo = uploadedId("B2B", "logo.png", kPngBytes);
    const long long foreign = uploadedId("CUSTOMER", "contract.png", kPngBytes);

    for (const char *key : {"logoFileId", "loginVisualFileId", "heroFileId"}) {
        // A file that exists but belongs to a customer, then an id this test never uploaded. The
        // LL suffix gives both the same type, which the braced list requires.
        for (const long long refused : {foreign, 987654LL}) {
            json portal = portalParameters();
            portal[key] = refused;
            const HttpAnswer answer = call("PUT", "/Module/B2b/Update", portal.dump());
            EXPECT_EQ(answer.status, 400) << key << " " << refused;
            // A refused update must leave the setting as it was, and no earlier step has set this
            // key.
            EXPECT_TRUE(portalParameters()[key].is_null()) << key;
        }
        json portal = portalParameters();
        portal[key] = logo;
        const HttpAnswer saved = call("PUT", "/Module/B2b/Update", portal.dump());
        ASSERT_EQ(saved.status, 200) << saved.body;
        EXPECT_EQ(portalParameters()[key], logo);
        portal[key] = nullptr; // clearing a visual needs no file
        EXPECT_EQ(call("PUT", "/Module/B2b/Update", portal.dump()).status, 200);
    }
}

} // namespace
} // namespace zavo::server::testing
