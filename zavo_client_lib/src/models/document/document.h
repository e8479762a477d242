#pragma once

#include "models/json/zavo_date_time.h"
#include "models/mail/mail_base.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One fixed recipient of a document type's mail.
struct DocumentRecipient
{
    static constexpr const char *kMail = "MAIL"; // a plain address
    static constexpr const char *kRepresentative
        = "REPRESENTATIVE"; // the record's sales representative

    qint64 documentId = 0;
    QString recipientType; // "TO", "CC" or "BCC"
    QString type;          // kMail or kRepresentative
    QString email;

    bool operator==(const DocumentRecipient &) const = default;
};

// The mail configuration of one document type: sending account, fixed
// recipients, subject and body templates.
struct Document
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString type; // document type code
    std::optional<qint64> mailId;
    QString templateSubject;
    QString templateBody;
    std::optional<MailBaseNoSettings> mail;
    QList<DocumentRecipient> recipients;

    // A configured sending account with a non-blank address: the batch
    // screens offer mailing only then.
    bool hasSendingAddress() const { return mail && !mail->mail.trimmed().isEmpty(); }

    bool operator==(const Document &) const = default;
};

struct DocumentRecipientUpdate
{
    QString recipientType;
    QString type;
    QString email;

    bool operator==(const DocumentRecipientUpdate &) const = default;
};

// New account, templates and recipients of one document type; the settings
// screen sends the "TO" entries first, then "CC", then "BCC".
struct DocumentUpdate
{
    std::optional<qint64> mailId;
    QString templateSubject;
    QString templateBody;
    QList<DocumentRecipientUpdate> recipients;

    bool operator==(const DocumentUpdate &) const = default;
};

QString toString(const DocumentRecipient &value);
QString toString(const Document &value);
QString toString(const DocumentRecipientUpdate &value);
QString toString(const DocumentUpdate &value);

// Hashes over every field, matching ==.
size_t qHash(const DocumentRecipient &value, size_t seed = 0);
size_t qHash(const Document &value, size_t seed = 0);
size_t qHash(const DocumentRecipientUpdate &value, size_t seed = 0);
size_t qHash(const DocumentUpdate &value, size_t seed = 0);

} // namespace zavo
