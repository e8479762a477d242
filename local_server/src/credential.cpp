/*
 * Turns a credential digest into a salted, deliberately slow hash for storing, and checks a digest
 * against such a stored string. The string carries its own iteration count and salt, so checking
 * repeats the derivation with those and compares the results. Digests are lower-cased on both
 * paths, so the case of their hex letters does not matter.
 */
#include "credential.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace zavo::server {

namespace {

// Used for new hashes only: verifyCredential takes the count from the stored string, so changing
// this leaves older ones verifiable.
constexpr int kIterations = 60000;
constexpr const char *kPrefix = "pbkdf2_sha256";

std::string toHex(const unsigned char *data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: the byte 0x3f becomes "3f".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

// The salt goes in as its hex characters, not decoded to bytes; the 32 bytes derived come back as
// 64 characters.
std::string derive(const std::string &digest, const std::string &salt, int iterations)
{
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(digest.data(),
                          static_cast<int>(digest.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()),
                          static_cast<int>(salt.size()),
                          iterations,
                          EVP_sha256(),
                          sizeof out,
                          out)
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return toHex(out, sizeof out);
}

std::string normalised(std::string digest)
{
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) {
        return std::tolower(c);
    });
    return digest;
}

} // namespace

std::string randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes");
    return toHex(buffer.data(), buffer.size());
}

std::string sha256Hex(const std::string &text)
{
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(text.data()), text.size(), out);
    return toHex(out, sizeof out);
}

std::string hashCredential(const std::string &digest)
{
    // A fresh salt each time, 32 hex characters, so hashing one digest twice gives different
    // strings; they cannot be compared directly.
    const std::string salt = randomHex(16);
    return std::string(kPrefix) + "$" + std::to_string(kIterations) + "$" + salt + "$"
           + derive(normalised(digest), salt, kIterations);
}

bool isHashedCredential(const std::string &stored)
{
    return stored.rfind(std::string(kPrefix) + "$", 0) == 0;
}

bool verifyCredential(const std::string &digest, const std::string &stored)
{
    // pbkdf2_sha256$<iterations>$<salt>$<hash>
    const auto first = stored.find('$');
    // When a search fails, npos + 1 wraps to 0 and the next one starts over from the front; its
    // result does not matter, as the check below refuses any npos.
    const auto second = stored.find('$', first + 1);
    const auto third = stored.find('$', second + 1);
    if (first == std::string::npos || second == std::string::npos || third == std::string::npos
        || stored.substr(0, first) != kPrefix)
        return false;
    int iterations = 0;
    try {
        // stoi throws on text without a leading number and on one too large for int; both count as
        // no match.
        iterations = std::stoi(stored.substr(first + 1, second - first - 1));
    } catch (...) {
        return false;
    }
    // The upper bound limits how long a stored value can keep the derivation running.
    if (iterations <= 0 || iterations > 10000000 || digest.empty())
        return false;
    const std::string salt = stored.substr(second + 1, third - second - 1);
    const std::string expected = stored.substr(third + 1);
    const std::string actual = derive(normalised(digest), salt, iterations);
    // Sizes are compared first because CRYPTO_memcmp reads the same length from both strings.
    return actual.size() == expected.size()
           && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

} // namespace zavo::server
