#pragma once

// The cipher of the local configuration: AES-256-CBC with PKCS#7 padding,
// carried as standard Base64 text. Key and initialisation vector are settings
// (see CipherSettings); they are read on every call and never logged.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zavo {

struct CipherSettings
{
    QByteArray key; // 32 bytes
    QByteArray iv;  // 16 bytes

    // Environment variables that override the defaults, each holding Base64.
    static constexpr const char *kKeyVariable = "ZAVO_CONFIG_CIPHER_KEY";
    static constexpr const char *kIvVariable = "ZAVO_CONFIG_CIPHER_IV";

    // The installation's settings: the variables above when they hold Base64
    // of the right length, the built-in defaults otherwise.
    static CipherSettings current();
    static CipherSettings defaults();
};

// Base64 of the ciphertext of the UTF-8 bytes of `text`; nothing on a
// settings error (a key or vector of the wrong length).
std::optional<QString> encryptData(const QString &text,
                                   const CipherSettings &settings = CipherSettings::current());

// The deciphered text, malformed UTF-8 shown as replacement characters;
// nothing when the Base64 is bad or the padding check fails.
std::optional<QString> decryptData(const QString &base64,
                                   const CipherSettings &settings = CipherSettings::current());

} // namespace zavo
