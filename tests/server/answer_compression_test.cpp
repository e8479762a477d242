// Large answers go out gzip-compressed to a client that asks for it, as the
// client's network stack does: the operator's page of every sales line, each
// line carrying its product twice (its own and its order layer's), is still
// megabytes of text.
#include "answer_compression.h"

#include "http_fixture.h"

namespace zavo::server::testing {
namespace {

TEST(AnswerCompression, AcceptEncodingIsReadAsHttpWritesIt)
{
    const struct
    {
        const char *header;
        bool gzip;
    } cases[] = {
        {"gzip, deflate", true},
        {"deflate, GZIP", true},
        {"br;q=1.0, gzip;q=0.5", true},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"deflate", false},
        {"gzipped", false},
        {"identity", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(acceptsGzip(c.header), c.gzip) << '"' << c.header << '"';
}

class AnswerCompressionTest : public HttpServerTest
{
protected:
    // The raw answer to the operator's search of every sales line, asked
    // with `acceptEncoding` (none when empty).
    httplib::Result linesPage(const std::string &acceptEncoding)
    {
        auto c = client();
        c->set_decompress(false);
        HeaderMap headers = applicationHeaders();
        headers.emplace("ZAVO-Token-Value", signIn("operator", "operator"));
        httplib::Headers h = toHttpHeaders(headers);
        if (!acceptEncoding.empty())
            h.emplace("Accept-Encoding", acceptEncoding);
        return c->Post("/Sale/Detail/Search",
                       h,
                       json{{"_Page", 1}, {"_Take", -1}}.dump(),
                       "application/json; charset=UTF-8");
    }
};

TEST_F(AnswerCompressionTest, ThePageOfEverySalesLineGoesOutCompressedUnderTwoMegabytes)
{
    const httplib::Result plain = linesPage("");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->status, 200);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    const json lines = json::parse(plain->body);
    const std::size_t count = lines["response"]["dataList"].size();
    ASSERT_GT(count, 500u);
    // 43 KB a line when a line's product carried the records it names whole
    // (their translations, a supplier's contacts, a warehouse's aisles).
    EXPECT_LT(plain->body.size() / count, 32'000u)
        << plain->body.size() << " bytes of text for " << count << " lines";

    const httplib::Result compressed = linesPage("gzip, deflate");
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_LT(compressed->body.size(), 2'000'000u)
        << plain->body.size() << " bytes of text sent as " << compressed->body.size();
    std::string inflated;
    httplib::detail::gzip_decompressor inflating;
    ASSERT_TRUE(inflating.decompress(compressed->body.data(),
                                     compressed->body.size(),
                                     [&](const char *data, std::size_t size) {
                                         inflated.append(data, size);
                                         return true;
                                     }));
    EXPECT_EQ(json::parse(inflated), lines);
}

// The pages of lines of every demo purchase document, as the purchase editor
// reads them: a line carries its product and lot (and its order layer's),
// whose named records came with their lists (40 kB a line).
TEST_F(AnswerCompressionTest, EveryPurchaseDocumentsPageOfLinesHoldsUnder28kBALine)
{
    auto c = client();
    HeaderMap headers = applicationHeaders();
    headers.emplace("ZAVO-Token-Value", signIn("operator", "operator"));
    const httplib::Headers h = toHttpHeaders(headers);
    const auto post = [&](const std::string &path) {
        const httplib::Result answer = c->Post(path,
                                               h,
                                               json{{"_Page", 1}, {"_Take", -1}}.dump(),
                                               "application/json; charset=UTF-8");
        EXPECT_TRUE(answer && answer->status == 200) << path;
        return answer ? answer->body : std::string();
    };
    std::size_t bytes = 0, lines = 0;
    const json documents = json::parse(post("/Arrival/Purchase/Search"));
    for (const json &document : documents["response"]["dataList"]) {
        const std::string page = post("/Arrival/Detail/Search?header_id="
                                      + std::to_string(document["id"].get<long long>()));
        bytes += page.size();
        lines += json::parse(page)["response"]["dataList"].size();
    }
    ASSERT_GT(lines, 400u);
    EXPECT_LT(bytes / lines, 28'000u) << bytes << " bytes of text for " << lines << " lines";
}

TEST_F(AnswerCompressionTest, ASmallAnswerOrOneRefusedCompressionGoesOutAsText)
{
    for (const char *accepted : {"gzip;q=0", "deflate"}) {
        const httplib::Result page = linesPage(accepted);
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->has_header("Content-Encoding")) << accepted;
    }
    auto c = client();
    c->set_decompress(false);
    httplib::Headers h = toHttpHeaders(applicationHeaders());
    h.emplace("Accept-Encoding", "gzip");
    const httplib::Result health = c->Get("/_Info/Health", h);
    ASSERT_TRUE(health);
    EXPECT_FALSE(health->has_header("Content-Encoding"));
}

} // namespace
} // namespace zavo::server::testing
