/*
 * Keeps one sign-in cookie per server, folder and login, either through two functions the
 * application supplies or in a table in memory. Both ways use the same digest key, and one mutex
 * guards the functions and the table. keepIn chooses the place and belongs before the first
 * sign-in, since it carries no earlier cookie over.
 */
#include "services/login/device_cookies.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>

namespace zavo {

namespace {

struct Keeping
{
    QMutex mutex;
    DeviceCookies::Read read;
    DeviceCookies::Write write;
    QHash<QString, QString> inMemory;
};

Keeping &keeping()
{
    static Keeping kept;
    return kept;
}

} // namespace

// Give both functions or neither: with a read alone, keep would fill the table that the look-up no
// longer consults.
void DeviceCookies::keepIn(Read read, Write write)
{
    Keeping &kept = keeping();
    QMutexLocker lock(&kept.mutex);
    kept.read = std::move(read);
    kept.write = std::move(write);
    kept.inMemory.clear();
}

QString DeviceCookies::keyOf(const QString &apiUrl, const QString &folder, const QString &login)
{
    // The line breaks keep the parts distinct: without them "ab" with "c" and "a" with "bc" would
    // share a key. The key has 14 + 64 = 78 characters.
    const QByteArray place = (apiUrl + '\n' + folder + '\n' + login).toUtf8();
    return QStringLiteral("device_cookie_")
           + QString::fromLatin1(QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex());
}

std::optional<QString> DeviceCookies::of(const QString &apiUrl,
                                         const QString &folder,
                                         const QString &login)
{
    const QString key = keyOf(apiUrl, folder, login);
    Keeping &kept = keeping();
    QMutexLocker lock(&kept.mutex);
    // The supplied functions run with the mutex held, and QMutex is not recursive: one that called
    // this class back would deadlock.
    if (kept.read)
        return kept.read(key);
    const auto found = kept.inMemory.constFind(key);
    return found == kept.inMemory.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

void DeviceCookies::keep(const QString &apiUrl,
                         const QString &folder,
                         const QString &login,
                         const QString &cookie)
{
    if (cookie.isEmpty())
        return;
    const QString key = keyOf(apiUrl, folder, login);
    Keeping &kept = keeping();
    QMutexLocker lock(&kept.mutex);
    if (kept.write)
        kept.write(key, cookie);
    else
        kept.inMemory.insert(key, cookie);
}

} // namespace zavo
