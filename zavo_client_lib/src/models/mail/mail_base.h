#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// SMTP connection data of a sending account, received and sent in one shape.
struct SMTPMail
{
    QString login;
    QString password; // never shown in the text form
    QString smtpServer;
    int smtpPort = 0;
    QString securityType; // "NO", "SSL" or "TLS"

    bool operator==(const SMTPMail &) const = default;
};
using SMTPMailCreate = SMTPMail;
using SMTPMailUpdate = SMTPMail;

// The OAuth2 link of an "OAUTH2" account.
struct OAuth2Mail
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString provider; // "GOOGLE" or "MICROSOFT"
    std::optional<ZavoDateTime> expiration;

    bool operator==(const OAuth2Mail &) const = default;
};

// A sending account of the folder without its connection data.
struct MailBaseNoSettings
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString mailType; // "SMTP" or "OAUTH2"
    QString mail;     // sending address
    QString senderName;
    QString replyTo;

    bool operator==(const MailBaseNoSettings &) const = default;
};

// A sending account with its connection data: SMTP data or the OAuth2 link.
struct MailBase : MailBaseNoSettings
{
    static constexpr const char *kSmtp = "SMTP";
    static constexpr const char *kOAuth2 = "OAUTH2";

    std::optional<OAuth2Mail> oAuth2MailData;
    std::optional<SMTPMail> smtpMailData;

    bool operator==(const MailBase &) const = default;
};

// Creates an SMTP account.
struct MailBaseCreate
{
    QString mailType = QString::fromLatin1(MailBase::kSmtp);
    QString mail;
    QString senderName;
    QString replyTo;
    SMTPMail smtpMailData;

    bool operator==(const MailBaseCreate &) const = default;
};

// Changes an account; an "OAUTH2" account is sent without SMTP data.
struct MailBaseUpdate
{
    QString mailType;
    QString mail;
    QString senderName;
    QString replyTo;
    std::optional<SMTPMail> smtpMailData;

    bool operator==(const MailBaseUpdate &) const = default;
};

// The outcome of an OAuth2 authorization, handed to the server, which
// exchanges the code itself. Code and verifier are secrets: not in the text form.
struct OAuth2MailCodeCreate
{
    QString provider; // "GOOGLE" or "MICROSOFT"
    QString code;
    QString codeVerifier; // the PKCE verifier
    QString redirectUri;  // the loopback address the authorization used

    bool operator==(const OAuth2MailCodeCreate &) const = default;
};
// A renewed authorization carries the same four values.
using OAuth2MailCodeUpdate = OAuth2MailCodeCreate;

// Creates an "OAUTH2" account from an authorization.
struct MailBaseCodeCreate
{
    QString senderName;
    QString replyTo;
    OAuth2MailCodeCreate oAuth2CodeData;

    bool operator==(const MailBaseCodeCreate &) const = default;
};

// Re-links an "OAUTH2" account after a new authorization.
struct MailBaseCodeUpdate : MailBaseCodeCreate
{
    bool operator==(const MailBaseCodeUpdate &) const = default;
};

QString toString(const SMTPMail &value);
QString toString(const OAuth2Mail &value);
QString toString(const MailBaseNoSettings &value);
QString toString(const MailBase &value);
QString toString(const MailBaseCreate &value);
QString toString(const MailBaseUpdate &value);
QString toString(const OAuth2MailCodeCreate &value);
QString toString(const MailBaseCodeCreate &value);
QString toString(const MailBaseCodeUpdate &value);

} // namespace zavo
