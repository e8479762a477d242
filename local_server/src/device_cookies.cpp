#include "device_cookies.h"

#include "credential.h"

namespace zavo::server {

namespace {

// 32 random bytes, written as hexadecimal.
constexpr std::size_t kCookieBytes = 32;
// The devices of one login remembered, the latest used.
constexpr long long kDevicesPerLogin = 16;

} // namespace

DeviceCookies::DeviceCookies(Database &database, const Clock &clock)
    : db_(database)
    , clock_(clock)
{}

// Made at first use: a folder restored from a copy made before keeps it too.
void DeviceCookies::declare()
{
    db_.execute("CREATE TABLE IF NOT EXISTS device_cookies (digest TEXT PRIMARY KEY, "
                "login TEXT NOT NULL, last_used INTEGER NOT NULL)");
    db_.execute("CREATE INDEX IF NOT EXISTS device_cookies_login "
                "ON device_cookies (login, last_used)");
}

std::optional<std::string> DeviceCookies::deviceOf(const std::string &login,
                                                   const std::string &cookie)
{
    if (cookie.size() != 2 * kCookieBytes)
        return std::nullopt;
    declare();
    const std::string digest = sha256Hex(cookie);
    bool known = false;
    db_.query("SELECT 1 FROM device_cookies WHERE digest = ? AND login = ?",
              {digest, login},
              [&](const Row &) { known = true; });
    // The digest of the digest: what the brake keeps names the device, and
    // gives nothing to look the cookie up with.
    return known ? std::optional<std::string>(sha256Hex(digest).substr(0, 32)) : std::nullopt;
}

std::string DeviceCookies::confirm(const std::string &login, const std::string &sent)
{
    const std::string cookie = deviceOf(login, sent) ? sent : randomHex(kCookieBytes);
    const long long now = clock_.nowSeconds();
    db_.transaction([&] {
        declare();
        db_.execute("INSERT INTO device_cookies (digest, login, last_used) VALUES (?, ?, ?) "
                    "ON CONFLICT (digest) DO UPDATE SET last_used = excluded.last_used",
                    {sha256Hex(cookie), login, now});
        db_.execute("DELETE FROM device_cookies WHERE login = ? AND digest NOT IN "
                    "(SELECT digest FROM device_cookies WHERE login = ? "
                    "ORDER BY last_used DESC LIMIT ?)",
                    {login, login, kDevicesPerLogin});
    });
    return cookie;
}

} // namespace zavo::server
