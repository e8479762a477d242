#pragma once

#include "models/mail/mail_base.h"

#include <QString>

namespace zavo {

// The outcome of one successful mail-account sign-in: what the server needs
// to exchange the code for tokens itself. Not a JSON record, never logged.
struct EmailCodeResponse
{
    QString provider; // "GOOGLE" or "MICROSOFT"
    QString code;
    QString codeVerifier;
    QString redirectUri; // the loopback address the authorization request named

    OAuth2MailCodeCreate toOAuth2MailCodeCreate() const
    {
        return {provider, code, codeVerifier, redirectUri};
    }
    OAuth2MailCodeUpdate toOAuth2MailCodeUpdate() const { return toOAuth2MailCodeCreate(); }

    bool operator==(const EmailCodeResponse &) const = default;
};

} // namespace zavo
