#pragma once

#include <QString>

#include <optional>

namespace zavo {

// The one form in which passwords travel, at sign-in and when an
// administrator or the user sets one: the lower-case hexadecimal SHA-256
// digest of the UTF-8 text exactly as typed; "" for a null or blank text.
// The text is never trimmed, so a password set once signs in the same way.
QString passwordDigest(const std::optional<QString> &password);

// Validator of the password fields of the administration and profile forms:
// a password that starts or ends with white space is refused (it is not
// trimmed silently, which would store another digest than sign-in makes).
// Null or empty is valid here: it means "no new password".
std::optional<QString> passwordInputValidator(const std::optional<QString> &password);

} // namespace zavo
