#pragma once

class QString;

namespace zavo {

// Syntax check of an e-mail address: local part (dot-atoms or a quoted string, at most
// 64 characters), "@", and a domain of at least two labels or a bracketed IPv4 or
// "IPv6:" address; the whole shorter than 255 characters. Non-ASCII letters are allowed.
bool isValidEmailSyntax(const QString &address);

} // namespace zavo
