/*
 * Turns a stored mail account into form texts and back into request bodies, with the checks and
 * formats the forms share. A form is filled by mailAccountTexts, compared by mailAccountChanged,
 * then sent through mailAccountUpdate or mailAccountCreate. The functions hold no state of their
 * own, so the account type read from the stored record decides whether the SMTP part takes part.
 */
#include "pages/settings/mail/mail_account_rules.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "validators/zavo_validators.h"

namespace zavo {

const QList<MailSecurityChoice> &mailSecurityChoices()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<MailSecurityChoice> choices{
        {"NO", "None", "Aucune"},
        {"SSL", "SSL", "SSL"},
        {"TLS", "TLS", "TLS"},
    };
    return choices;
}

MailAccountTexts mailAccountTexts(const MailBase &account, const MailAccountTexts &keep)
{
    // Starting from `keep` lets an account that is not SMTP return early with the server, port,
    // login, password and security of `keep` intact.
    MailAccountTexts texts = keep;
    texts.mail = account.mail;
    texts.senderName = account.senderName;
    texts.replyTo = account.replyTo;
    if (account.mailType != QLatin1String(MailBase::kSmtp))
        return texts;
    // An SMTP account without SMTP data takes the defaults of SMTPMail, but its port stays blank
    // instead of showing a default number.
    const SMTPMail smtp = account.smtpMailData.value_or(SMTPMail{});
    texts.smtpServer = smtp.smtpServer;
    texts.port = account.smtpMailData ? QString::number(smtp.smtpPort) : QString();
    texts.securityType = smtp.securityType;
    texts.login = smtp.login;
    texts.password = smtp.password;
    return texts;
}

// " 587 " gives 587; "" and "abc" give 0, so 0 stands for no usable port.
int mailPortNumber(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok ? port : 0;
}

bool mailAccountChanged(const MailBase &stored, const MailAccountTexts &typed)
{
    if (typed.mail != stored.mail || typed.senderName != stored.senderName
        || typed.replyTo != stored.replyTo)
        return true;
    if (stored.mailType != QLatin1String(MailBase::kSmtp))
        return false;
    const SMTPMail smtp = stored.smtpMailData.value_or(SMTPMail{});
    // Ports are compared as numbers: "0587" against a stored 587 is no change, although the texts
    // differ.
    return typed.smtpServer != smtp.smtpServer || mailPortNumber(typed.port) != smtp.smtpPort
           || typed.securityType != smtp.securityType || typed.login != smtp.login
           || typed.password != smtp.password;
}

namespace {

// The values are matched to the members of SMTPMail by position. Most are strings, so swapping two
// of them would still compile and send them in the wrong fields.
SMTPMail smtpOf(const MailAccountTexts &typed)
{
    return {typed.login,
            typed.password,
            typed.smtpServer,
            mailPortNumber(typed.port),
            typed.securityType};
}

} // namespace

MailBaseUpdate mailAccountUpdate(const MailBase &stored, const MailAccountTexts &typed)
{
    MailBaseUpdate update;
    // A stored type other than SMTP is sent as OAuth2, and its SMTP data is then left unset.
    update.mailType = stored.mailType == QLatin1String(MailBase::kSmtp)
                          ? QString::fromLatin1(MailBase::kSmtp)
                          : QString::fromLatin1(MailBase::kOAuth2);
    update.mail = typed.mail;
    update.senderName = typed.senderName;
    update.replyTo = typed.replyTo;
    if (update.mailType == QLatin1String(MailBase::kSmtp))
        update.smtpMailData = smtpOf(typed);
    return update;
}

MailBaseCreate mailAccountCreate(const MailAccountTexts &typed)
{
    MailBaseCreate create;
    create.mail = typed.mail;
    create.senderName = typed.senderName;
    create.replyTo = typed.replyTo;
    create.smtpMailData = smtpOf(typed);
    return create;
}

std::shared_ptr<ZavoNumberTextInputFormatter> mailPortFormatter()
{
    // Five digits alone would let 70000 through, hence the maximum as well.
    return std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.zero(false).integerDigits(5).maximum(65535));
}

std::optional<QString> validateEmptyOrBadMail(const std::optional<QString> &text)
{
    if (const auto empty = ZavoValidators::isNullOrEmptyValidator(text))
        return empty;
    return ZavoValidators::isEmailValidator(text);
}

// Blank text counts as valid here because the address is optional; spaces alone are blank too.
std::optional<QString> validateBadMail(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return ZavoValidators::isEmailValidator(text);
}

// The value is rebuilt as UTC before the conversion: fields reading 14:30 become 16:30 on a
// computer two hours ahead of UTC.
ZavoDateTime utcToLocal(const ZavoDateTime &value)
{
    return ZavoDateTime::fromUtcMicros(value.rawMicros()).toLocal();
}

QString mailExpirationText(const ZavoDateTime &expiration, bool french)
{
    // Converted before the fields are taken, since the shift can change the day, month or year. A
    // local 5 March 2025, 9:07 gives "05/03/2025 09:07" in French and "03/05/2025 09:07"
    // otherwise.
    const ZavoDateTime local = utcToLocal(expiration);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString day = two(local.day());
    const QString month = two(local.month());
    const QString year = QStringLiteral("%1").arg(local.year(), 4, 10, QLatin1Char('0'));
    const QString date = french ? day + '/' + month + '/' + year : month + '/' + day + '/' + year;
    return date + ' ' + two(local.hour()) + ':' + two(local.minute());
}

} // namespace zavo
