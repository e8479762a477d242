#pragma once

#include "models/user/user.h"

#include <QString>

namespace zavo {

// The answer of a successful sign-in. The text form leaves the token out.
struct LoginToken
{
    QString token;
    User user;

    bool operator==(const LoginToken &) const = default;
};

// The sign-in body: the login, the password digest and the application code.
struct LoginRequest
{
    QString login;
    QString encryptedPassword;
    QString application;

    bool operator==(const LoginRequest &) const = default;
};

QString toString(const LoginToken &value);
QString toString(const LoginRequest &value);

} // namespace zavo
