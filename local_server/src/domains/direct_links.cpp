/*
 * Hands out addresses that carry a random key and turns such a key back into an item id. Issuing
 * stores a digest of the key with the item id and an expiry in the table the object was built for;
 * resolving digests the key of a request the same way and looks for a row still live. The database
 * holds all the state that changes, and each method that touches the table creates it first, so no
 * call has to come before another.
 */
#include "domains/direct_links.h"

#include "credential.h"
#include "database.h"
#include "server_state.h"

#include <cctype>
#include <cstring>
#include <regex>

namespace zavo::server {

namespace {

// 32 random bytes, written as hexadecimal.
constexpr std::size_t kKeyBytes = 32;

// "attachment" with the name twice: in ASCII for older readers, and
// percent-encoded UTF-8 for the others; nothing of it can end the header.
std::string attachmentDisposition(const std::string &filename)
{
    static const char *kHex = "0123456789ABCDEF";
    std::string plain;
    std::string encoded;
    for (const char c : filename) {
        const auto byte = static_cast<unsigned char>(c);
        const bool printable = byte >= 0x20 && byte < 0x7f;
        // UTF-8 continuation bytes (10xxxxxx) add nothing here, so "é.pdf" gives "_.pdf" in the
        // plain name and "%C3%A9.pdf" in the encoded one.
        if ((byte & 0xC0) != 0x80) // one stand-in for each letter beyond ASCII
            plain += printable && c != '"' && c != '\\' ? c : '_';
        // strchr also finds the terminating zero of its list, so without the first test a zero
        // byte would be copied raw instead of written as %00.
        if (std::isalnum(byte) || (c != '\0' && std::strchr("!#$&+-.^_`|~", c)))
            encoded += c;
        else
            encoded += std::string{'%', kHex[byte >> 4], kHex[byte & 0x0f]};
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

} // namespace

DirectLinks::DirectLinks(std::string table,
                         std::string itemColumn,
                         std::string route,
                         std::chrono::seconds lifetime)
    : table_(std::move(table))
    , itemColumn_(std::move(itemColumn))
    , route_(std::move(route))
    , lifetime_(lifetime)
{}

void DirectLinks::declare(Database &database) const
{
    // Table and column names cannot be bound as parameters and are joined into the SQL as they
    // stand, so they must come from code, never from a request.
    database.execute("CREATE TABLE IF NOT EXISTS " + table_ + " (key_digest TEXT PRIMARY KEY, "
                     + itemColumn_ + " INTEGER NOT NULL, expires INTEGER NOT NULL)");
}

std::string DirectLinks::ownOrigin(const RequestContext &context)
{
    static const std::regex loopback(R"(^(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$)");
    const std::string *host = context.request.header("Host");
    if (!host || !std::regex_match(*host, loopback))
        throw invalidRequest("the Host header must name this loopback server");
    return (context.state.options.tlsCert ? "https://" : "http://") + *host;
}

std::string DirectLinks::issue(RequestContext &context, long long itemId) const
{
    // Comes first so that a refused Host header throws before a key is made or a row written.
    const std::string origin = ownOrigin(context);
    ServerState &state = context.state;
    const std::string key = randomHex(kKeyBytes);
    const long long now = state.clock.nowSeconds();
    state.database.transaction([&] {
        declare(state.database);
        // Complements the test in resolve: with a lifetime of 60, a key issued at 1000 expires at
        // 1060, still resolves at 1059, and from 1060 on is refused there and removable here.
        state.database.execute("DELETE FROM " + table_ + " WHERE expires <= ?", {now});
        state.database.execute("INSERT INTO " + table_ + " (key_digest, " + itemColumn_
                                   + ", expires) VALUES (?, ?, ?)",
                               {sha256Hex(key), itemId, now + lifetime_.count()});
    });
    return origin + route_ + "?key=" + key;
}

std::optional<long long> DirectLinks::resolve(RequestContext &context) const
{
    const std::string *key = context.request.queryValue("key");
    if (!key || key->size() != 2 * kKeyBytes)
        return std::nullopt;
    ServerState &state = context.state;
    declare(state.database);
    std::optional<long long> item;
    // The digest is the primary key, so at most one row answers; with none the callback never runs
    // and the result stays empty. The row is left in place, so an address works repeatedly until
    // it expires.
    state.database.query("SELECT " + itemColumn_ + " FROM " + table_
                             + " WHERE key_digest = ? AND expires > ?",
                         {sha256Hex(*key), state.clock.nowSeconds()},
                         [&](const Row &row) { item = row.integer(0); });
    return item;
}

void DirectLinks::forget(Database &database, long long itemId) const
{
    declare(database);
    database.execute("DELETE FROM " + table_ + " WHERE " + itemColumn_ + " = ?", {itemId});
}

void DirectLinks::answerWith(RequestContext &context,
                             std::string bytes,
                             std::string contentType,
                             const std::string &filename)
{
    HttpResponse response;
    response.body = std::move(bytes);
    response.contentType = std::move(contentType);
    response.headers = {{"X-Content-Type-Options", "nosniff"},
                        {"Content-Disposition", attachmentDisposition(filename)}};
    context.rawReply = std::move(response);
}

} // namespace zavo::server
