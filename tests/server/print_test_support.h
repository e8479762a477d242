#pragma once

// Fetching printed documents from the engine and reading them back.
#include "pdf_text.h"
#include "server_fixture.h"

#include <openssl/evp.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zavo::server::testing {

inline std::string fromBase64(const std::string &text)
{
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(bytes.data()),
                                        reinterpret_cast<const unsigned char *>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0)
        return {};
    std::size_t size = static_cast<std::size_t>(written);
    // EVP_DecodeBlock counts the padding as bytes.
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        --size;
    bytes.resize(size);
    return bytes;
}

struct PrintedAnswer
{
    int status = 0;
    json body;
    std::string filename;
    std::string contentType;
    std::string bytes;
    std::string text; // the PDF's text, empty for other files

    std::string cause() const
    {
        return body.is_object() && body["error"].is_object()
                   ? body["error"]["errorCause"]["errorCode"].get<std::string>()
                   : std::string();
    }
};

class PrintTest : public EngineTest
{
protected:
    using EngineTest::EngineTest;
    void SetUp() override { signInAdmin(); }

    PrintedAnswer fetch(const std::string &method,
                        const std::string &path,
                        QueryMap query = {},
                        const json &body = nullptr,
                        const std::string &language = "en-GB")
    {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.query = std::move(query);
        request.headers = applicationHeaders();
        request.headers.erase("Accept-Language");
        request.headers.emplace("Accept-Language", language);
        request.headers.emplace("ZAVO-Token-Value", token);
        if (!body.is_null())
            request.body = body.dump();
        const Answer answer = sendRaw(request);
        PrintedAnswer printed;
        printed.status = answer.status;
        printed.body = answer.body;
        const json &file = answer.body.is_object() ? answer.body["response"] : json();
        if (file.is_object()) {
            printed.filename = file.value("filename", "");
            printed.contentType = file.value("contentType", "");
            printed.bytes = fromBase64(file.value("content", ""));
            if (printed.contentType == "application/pdf")
                printed.text = zavo::testing::pdfText(printed.bytes);
        }
        return printed;
    }

    PrintedAnswer get(const std::string &path, QueryMap query, const std::string &language = "en-GB")
    {
        return fetch("GET", path, std::move(query), nullptr, language);
    }

    json firstOf(const std::string &collection, const std::string &key, const json &value)
    {
        for (const auto &document : engine.state().store.all(collection))
            if (document.value(key, json()) == value)
                return document;
        ADD_FAILURE() << "no " << collection << " with " << key << " = " << value.dump();
        return json::object();
    }
};

// A PDF's text with its runs of spaces read as one, as a reader reads a
// label beside its figure.
inline std::string squeezed(const std::string &text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

// The text without spaces: the PDF reader may cut a word where the font kerns.
inline std::string withoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

inline std::string idText(const json &record)
{
    return std::to_string(record["id"].get<long long>());
}

// The filter of a stock-take's printed summary, every line of `edition`
// chosen; the caller changes what it asks otherwise.
inline json inventorySummaryFilter(long long inventoryId,
                                   const std::string &edition,
                                   const std::string &entry = "ALL",
                                   const std::string &quantity = "ALL")
{
    return {{"inventoryId", inventoryId},
            {"locationIds", json::array()},
            {"aisleIds", json::array()},
            {"categoryIds", json::array()},
            {"familyIds", json::array()},
            {"subFamilyIds", json::array()},
            {"productId", nullptr},
            {"supplierId", nullptr},
            {"edition", edition},
            {"movementDetail", false},
            {"showTheoreticalStock", false},
            {"showAmounts", false},
            {"entry", entry},
            {"quantity", quantity}};
}

// The words of the printed row that starts at `code`; none when it is not printed.
inline std::vector<std::string> printedRowWords(const std::string &text, const std::string &code)
{
    const std::size_t at = text.find(code);
    if (at == std::string::npos)
        return {};
    std::istringstream row(text.substr(at, text.find('\n', at) - at));
    return {std::istream_iterator<std::string>(row), {}};
}

// Expects a well-formed PDF answer; the file's text is in `text`.
#define EXPECT_PRINTED_PDF(answer) \
    do { \
        EXPECT_EQ((answer).status, 200) << (answer).body.dump().substr(0, 400); \
        EXPECT_EQ((answer).contentType, "application/pdf"); \
        EXPECT_EQ((answer).bytes.substr(0, 5), "%PDF-"); \
        EXPECT_TRUE((answer).filename.ends_with(".pdf")) << (answer).filename; \
        EXPECT_FALSE((answer).text.empty()); \
    } while (false)

} // namespace zavo::server::testing
