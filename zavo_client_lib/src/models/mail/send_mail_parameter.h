#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct EmailAddress
{
    QString name;
    QString address;

    bool operator==(const EmailAddress &) const = default;
};

// One attached file: its bytes as Base64 text and its MIME type.
struct EmailAttachment
{
    QString fileName;
    QString data;
    QString contentType;

    // An attachment of raw bytes, Base64-encoded (standard alphabet, padded).
    static EmailAttachment fromBytes(const QString &fileName,
                                     const QByteArray &bytes,
                                     const QString &contentType)
    {
        return {fileName, QString::fromLatin1(bytes.toBase64()), contentType};
    }

    bool operator==(const EmailAttachment &) const = default;
};

struct EmailContent
{
    EmailAddress from;
    QList<EmailAddress> to;
    std::optional<QList<EmailAddress>> cc;
    std::optional<QList<EmailAddress>> bcc;
    std::optional<EmailAddress> replyTo;
    QString subject;
    QString body;
    QList<EmailAttachment> attachments; // empty when the server sends none

    bool operator==(const EmailContent &) const = default;
};

// A mail ready to send: the sending account and the content.
struct SendMailParameter
{
    qint64 mailId = 0;
    EmailContent content;

    bool operator==(const SendMailParameter &) const = default;
};

QString toString(const EmailAddress &value);
QString toString(const EmailAttachment &value);
QString toString(const EmailContent &value);
QString toString(const SendMailParameter &value);

} // namespace zavo
