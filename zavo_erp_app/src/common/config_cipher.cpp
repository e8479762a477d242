#include "common/config_cipher.h"

#include <QStringDecoder>

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <cstdlib>

namespace zavo {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = AES_BLOCK_SIZE;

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

// AES-256 in CBC mode with PKCS#7 padding, the form the stored folder lists
// have always had. Nettle rather than OpenSSL: the list is read at every start,
// and starting OpenSSL's providers costs the first screen two megabytes.
QByteArray padded(const QByteArray &plain)
{
    const int padding = kBlockBytes - int(plain.size() % kBlockBytes);
    return plain + QByteArray(padding, char(padding));
}

std::optional<QByteArray> unpadded(QByteArray plain)
{
    if (plain.isEmpty())
        return std::nullopt;
    const int padding = static_cast<unsigned char>(plain.back());
    if (padding < 1 || padding > kBlockBytes)
        return std::nullopt;
    for (qsizetype i = plain.size() - padding; i < plain.size(); ++i)
        if (static_cast<unsigned char>(plain[i]) != padding)
            return std::nullopt;
    plain.chop(padding);
    return plain;
}

const uint8_t *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uint8_t *>(bytes.constData());
}

std::optional<QByteArray> run(bool encrypt, const QByteArray &input, const CipherSettings &settings)
{
    if (settings.key.size() != kKeyBytes || settings.iv.size() != kBlockBytes)
        return std::nullopt;
    // The padding check is what tells a wrong key or vector (it almost always fails).
    if (!encrypt && (input.isEmpty() || input.size() % kBlockBytes != 0))
        return std::nullopt;
    const QByteArray source = encrypt ? padded(input) : input;
    QByteArray output(source.size(), Qt::Uninitialized);
    QByteArray chain = settings.iv; // CBC advances the vector in place
    auto *vector = reinterpret_cast<uint8_t *>(chain.data());
    auto *out = reinterpret_cast<uint8_t *>(output.data());
    aes256_ctx context;
    if (encrypt) {
        aes256_set_encrypt_key(&context, bytesOf(settings.key));
        cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func *>(aes256_encrypt),
                    AES_BLOCK_SIZE, vector, size_t(source.size()), out, bytesOf(source));
        return output;
    }
    aes256_set_decrypt_key(&context, bytesOf(settings.key));
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func *>(aes256_decrypt),
                AES_BLOCK_SIZE, vector, size_t(source.size()), out, bytesOf(source));
    return unpadded(std::move(output));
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
