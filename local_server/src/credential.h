#pragma once

#include <string>

namespace zavo::server {

// Passwords arrive only as SHA-256 hex digests, which are as good as the
// password to anyone who reads them; the store keeps a salted PBKDF2 of the
// digest instead and compares in constant time.
std::string hashCredential(const std::string &digest);
bool verifyCredential(const std::string &digest, const std::string &stored);
bool isHashedCredential(const std::string &stored);

// Random bytes from OpenSSL as lower-case hex.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(const std::string &text);

} // namespace zavo::server
