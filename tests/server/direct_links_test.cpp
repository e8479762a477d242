// The direct addresses files and uploaded invoices share: a key opens its
// own kind's item, for its lifetime, and only from an address that names
// the loopback server.

#include "domains/direct_links.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

// Calls issue and resolve directly with hand-built request contexts, on an in-memory database. Two
// DirectLinks with separate tables stand for two kinds of item, so a key of one can be tried on
// the other.
class DirectLinksTest : public EngineTest
{
protected:
    DirectLinksTest()
        : EngineTest({}, memoryOptions("empty"))
    {}

    // An empty host or key leaves the header or parameter out altogether, which is how the tests
    // express a missing one.
    HttpRequest requestTo(const std::string &host, const std::string &key = {})
    {
        HttpRequest request;
        request.method = "GET";
        if (!host.empty())
            request.headers.emplace("Host", host);
        if (!key.empty())
            request.query.emplace("key", key);
        return request;
    }

    std::string issued(const DirectLinks &links, long long item, const std::string &host = "127.0.0.1:8080")
    {
        const HttpRequest request = requestTo(host);
        RequestContext context{request, engine.state(), nullptr, std::nullopt, false, std::nullopt, std::nullopt};
        return links.issue(context, item);
    }

    // The host is a fixed loopback address, so an empty result comes from the key and not from the
    // host check.
    std::optional<long long> opened(const DirectLinks &links, const std::string &key)
    {
        const HttpRequest request = requestTo("127.0.0.1", key);
        RequestContext context{request, engine.state(), nullptr, std::nullopt, false, std::nullopt, std::nullopt};
        return links.resolve(context);
    }

    static std::string keyOf(const std::string &address)
    {
        // Skips the five characters of "?key=" and takes the rest, so the key has to be the last
        // parameter. The length check of 64 would notice anything after it.
        return address.substr(address.find("?key=") + 5);
    }

    long long linksIn(const std::string &table)
    {
        long long count = 0;
        // SQL cannot bind a table name as a parameter, so it is joined into the text. The callers
        // pass fixed names.
        engine.state().database.query("SELECT COUNT(*) FROM " + table, {}, [&](const Row &row) {
            count = row.integer(0);
        });
        return count;
    }

    const DirectLinks files{"test_file_links", "file_id", "/File/Direct", std::chrono::minutes(15)};
    const DirectLinks invoices{"test_invoice_links",
                               "invoice_id",
                               "/Ai/PurchaseInvoice/Direct",
                               std::chrono::minutes(15)};
};

TEST_F(DirectLinksTest, AKeyOpensItsOwnItemOfItsOwnKindUntilItExpiresOrIsForgotten)
{
    const std::string address = issued(files, 7);
    EXPECT_EQ(address.rfind("http://127.0.0.1:8080/File/Direct?key=", 0), 0u) << address;
    const std::string key = keyOf(address);
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(opened(files, key), 7);
    EXPECT_EQ(opened(invoices, key), std::nullopt) << "an invoice's addresses are apart";
    const std::string other = keyOf(issued(files, 7));
    EXPECT_NE(other, key) << "every address is a key of its own";

    std::string altered = key;
    // Changes the last character to one certain to differ: 0 becomes 1 and anything else becomes
    // 0.
    altered.back() = altered.back() == '0' ? '1' : '0';
    for (const std::string &wrong : {altered, key.substr(1), key + "0", std::string()})
        EXPECT_EQ(opened(files, wrong), std::nullopt) << wrong;

    Clock &clock = engine.state().clock;
    // The lifetime is 900 seconds, so 895 is inside it and 901 is past it.
    clock.setOffsetSeconds(15 * 60 - 5);
    EXPECT_EQ(opened(files, key), 7) << "still within its quarter of an hour";
    clock.setOffsetSeconds(15 * 60 + 1);
    EXPECT_EQ(opened(files, key), std::nullopt) << "expired";
    // Two keys for item 7 have expired by now. Issuing one for item 8 removes both, which leaves
    // one row.
    issued(files, 8);
    EXPECT_EQ(linksIn("test_file_links"), 1) << "a new address drops the expired ones";
    clock.setOffsetSeconds(0);

    const std::string kept = keyOf(issued(files, 9));
    const std::string forgotten = keyOf(issued(files, 10));
    files.forget(engine.state().database, 10);
    EXPECT_EQ(opened(files, forgotten), std::nullopt);
    EXPECT_EQ(opened(files, kept), 9);
}

TEST_F(DirectLinksTest, AnAddressIsMadeOnlyForAHostNamingTheLoopbackServer)
{
    for (const char *host : {"127.0.0.1", "localhost:5000", "[::1]:443"})
        EXPECT_NO_THROW(issued(invoices, 1, host)) << host;
    const long long made = linksIn("test_invoice_links");
    // In order: no host header, a foreign name, a foreign name that begins like the loopback
    // address, a path after the port, and a port above 65535.
    for (const char *host : {"", "evil.example", "127.0.0.1.evil.example", "127.0.0.1:80/x",
                             "localhost:123456"}) {
        // The try block is there to read the status of the error. If issue returns normally,
        // ADD_FAILURE records it and the loop goes on to the next host.
        try {
            issued(invoices, 1, host);
            ADD_FAILURE() << "an address was made for the host \"" << host << "\"";
        } catch (const ApiError &error) {
            EXPECT_EQ(error.status(), 400) << host;
        }
    }
    EXPECT_EQ(linksIn("test_invoice_links"), made) << "a refused host leaves no key behind";
}

} // namespace
} // namespace zavo::server::testing
