#include "common/config_cipher.h"

#include <QStringDecoder>

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>

namespace zavo {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;

std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

QByteArray setting(const char *variable, const QByteArray &fallback)
{
    if (const char *text = std::getenv(variable)) {
        if (auto value = strictBase64(QByteArray(text)); value && value->size() == fallback.size())
            return *value;
    }
    return fallback;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> run(bool encrypt, const QByteArray &input, const CipherSettings &settings)
{
    if (settings.key.size() != kKeyBytes || settings.iv.size() != kIvBytes)
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return std::nullopt;
    const auto *key = reinterpret_cast<const unsigned char *>(settings.key.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(settings.iv.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    QByteArray output(input.size() + kIvBytes, Qt::Uninitialized);
    int written = 0, finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (EVP_CipherUpdate(context.get(),
                         out,
                         &written,
                         reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size()))
        != 1)
        return std::nullopt;
    // The final step checks the PKCS#7 padding when deciphering: a wrong key
    // or vector almost always fails here.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

CipherSettings CipherSettings::defaults()
{
    return {QByteArray::fromBase64("Tq7LmW2xRb9KcP4vZn8HsY3dFg6JkA1eUo5iXw0rVt8="),
            QByteArray::fromBase64("Hn3Ke8WpLd5RtY2mBv7ZcQ==")};
}

CipherSettings CipherSettings::current()
{
    const CipherSettings fallback = defaults();
    return {setting(kKeyVariable, fallback.key), setting(kIvVariable, fallback.iv)};
}

std::optional<QString> encryptData(const QString &text, const CipherSettings &settings)
{
    auto cipher = run(true, text.toUtf8(), settings);
    if (!cipher)
        return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}

std::optional<QString> decryptData(const QString &base64, const CipherSettings &settings)
{
    auto cipher = strictBase64(base64.toLatin1());
    if (!cipher || cipher->isEmpty())
        return std::nullopt;
    auto plain = run(false, *cipher, settings);
    if (!plain)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return QString(utf8.decode(*plain));
}

} // namespace zavo
