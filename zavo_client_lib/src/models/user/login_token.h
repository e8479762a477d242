#pragma once

#include "models/user/user.h"

#include <QString>

#include <optional>

namespace zavo {

// The answer of a successful sign-in: the session's token, the user, and the
// device cookie the client sends with its next sign-ins to that login (the
// server's proof that this device signed in before; "" from a server that
// gives none). The text form leaves the token and the cookie out.
struct LoginToken
{
    QString token;
    User user;
    QString deviceCookie;

    bool operator==(const LoginToken &) const = default;
};

// The sign-in body: the login, the password digest, the application code and
// the device cookie an earlier sign-in to that login gave (none the first
// time). The text form leaves the digest and the cookie out.
struct LoginRequest
{
    QString login;
    QString encryptedPassword;
    QString application;
    std::optional<QString> deviceCookie;

    bool operator==(const LoginRequest &) const = default;
};

QString toString(const LoginToken &value);
QString toString(const LoginRequest &value);

} // namespace zavo
