#include "services/device_cookie_store.h"

#include "common/config_cipher.h"
#include "services/login/device_cookies.h"
#include "services/preferences_store.h"

namespace zavo {

void keepDeviceCookiesInPreferences()
{
    DeviceCookies::keepIn(
        [](const QString &key) -> std::optional<QString> {
            const std::optional<QString> stored = PreferencesStore::instance().read(key);
            return stored ? decryptData(*stored) : std::nullopt;
        },
        [](const QString &key, const QString &cookie) {
            if (const std::optional<QString> enciphered = encryptData(cookie))
                PreferencesStore::instance().write(key, *enciphered);
        });
}

} // namespace zavo
