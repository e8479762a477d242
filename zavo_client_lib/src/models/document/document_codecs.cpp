/*
 * Describes the mail configuration records and their update bodies, gives them JSON codecs, and
 * builds their hashes on that same encoding.
 */
#include "models/document/document.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DocumentRecipient, (), (documentId, recipientType, type, email))
BOOST_DESCRIBE_STRUCT(
    Document,
    (),
    (id, createDate, createUser, type, mailId, templateSubject, templateBody, mail, recipients))
BOOST_DESCRIBE_STRUCT(DocumentRecipientUpdate, (), (recipientType, type, email))
BOOST_DESCRIBE_STRUCT(DocumentUpdate, (), (mailId, templateSubject, templateBody, recipients))
} // namespace zavo

// Truncate is given to each qint64 member by name, optional ones included; DocumentRecipientUpdate
// holds only text and so takes no option. A new integer member has to be added here by hand to get
// it.
ZAVO_JSON_CODEC(zavo::DocumentRecipient, on(Truncate, &DocumentRecipient::documentId))
ZAVO_JSON_CODEC(zavo::Document,
                on(Truncate, &Document::id, &Document::createUser, &Document::mailId))
ZAVO_JSON_CODEC(zavo::DocumentRecipientUpdate)
ZAVO_JSON_CODEC(zavo::DocumentUpdate, on(Truncate, &DocumentUpdate::mailId))

namespace zavo {
namespace {
// Equal records write equal JSON text, so its hash matches ==.
template<class T>
size_t hashOfEncoded(const T &value, size_t seed)
{
    // Encodes the whole record on each call, so hashing a Document also writes out its mail
    // account and recipients.
    return qHash(QByteArray::fromStdString(json::encode(value).dump()), seed);
}
} // namespace

size_t qHash(const DocumentRecipient &value, size_t seed)
{
    return hashOfEncoded(value, seed);
}
size_t qHash(const Document &value, size_t seed)
{
    return hashOfEncoded(value, seed);
}
size_t qHash(const DocumentRecipientUpdate &value, size_t seed)
{
    return hashOfEncoded(value, seed);
}
size_t qHash(const DocumentUpdate &value, size_t seed)
{
    return hashOfEncoded(value, seed);
}
} // namespace zavo
