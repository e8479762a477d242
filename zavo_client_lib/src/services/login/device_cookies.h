#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zavo {

// The device cookies the servers gave this client at its successful
// sign-ins, one per server, folder and login, each sent with the next
// sign-in there: the server's proof that the device signed in before, which
// keeps a guesser's sign-ins from locking the user out. They are secrets:
// never logged nor shown, and kept where the application keeps its other
// secrets (enciphered in the user's preferences); until it names that
// place, in memory only.
class DeviceCookies
{
public:
    DeviceCookies() = delete;

    using Read = std::function<std::optional<QString>(const QString &key)>;
    using Write = std::function<void(const QString &key, const QString &cookie)>;

    // Where the cookies are kept, under keys that name no server, folder or
    // login ("device_cookie_" and a digest of the three). Empty functions:
    // back to memory, empty.
    static void keepIn(Read read, Write write);

    // The cookie of the login on that server and folder; none when it never
    // signed in there.
    static std::optional<QString> of(const QString &apiUrl,
                                     const QString &folder,
                                     const QString &login);
    // Keeps the cookie a sign-in there gave ("" keeps nothing).
    static void keep(const QString &apiUrl,
                     const QString &folder,
                     const QString &login,
                     const QString &cookie);

    static QString keyOf(const QString &apiUrl, const QString &folder, const QString &login);
};

} // namespace zavo
