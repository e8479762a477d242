#pragma once

// The rules of the mail account forms, apart from their widgets: the field
// texts of an account, the change test, the request bodies, the address
// checks, the port formatter and the connection's expiration text.
#include "models/json/zavo_date_time.h"
#include "models/mail/mail_base.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zavo {

class ZavoNumberTextInputFormatter;

// The texts of an account form, as typed. The password is only ever what the
// user typed: the server answers an empty one and keeps the stored password
// when an empty one is sent.
struct MailAccountTexts
{
    QString mail;
    QString senderName;
    QString replyTo;
    QString smtpServer;
    QString port;
    QString login;
    QString password;
    QString securityType = QStringLiteral("NO");

    bool operator==(const MailAccountTexts &) const = default;
};

struct MailSecurityChoice
{
    const char *code;
    const char *english;
    const char *french;
};

// "NO", "SSL", "TLS" with their labels.
const QList<MailSecurityChoice> &mailSecurityChoices();

// The form filled from an account: SMTP fields only for an SMTP account
// (`keep` supplies the others, which an OAuth2 account leaves as they are).
MailAccountTexts mailAccountTexts(const MailBase &account, const MailAccountTexts &keep = {});

// Whether the form differs from the stored account: the send settings for
// every account, the SMTP settings too for an SMTP one; a typed password is a
// change (the stored one is never shown). Texts compare exactly.
bool mailAccountChanged(const MailBase &stored, const MailAccountTexts &typed);

MailBaseUpdate mailAccountUpdate(const MailBase &stored, const MailAccountTexts &typed);
MailBaseCreate mailAccountCreate(const MailAccountTexts &typed);

// The port text read as a whole number, 0 when it holds none.
int mailPortNumber(const QString &text);

// Whole numbers from 1 to 65535 written in digits.
std::shared_ptr<ZavoNumberTextInputFormatter> mailPortFormatter();

// Required, then a well-formed address.
std::optional<QString> validateEmptyOrBadMail(const std::optional<QString> &text);
// Blank, or a well-formed address.
std::optional<QString> validateBadMail(const std::optional<QString> &text);

// The calendar fields of `value` taken as UTC, whatever zone it was read in,
// and that instant in the computer's zone.
ZavoDateTime utcToLocal(const ZavoDateTime &value);
// "dd/MM/yyyy HH:mm" in French, "MM/dd/yyyy HH:mm" otherwise, after utcToLocal.
QString mailExpirationText(const ZavoDateTime &expiration, bool french);

} // namespace zavo
