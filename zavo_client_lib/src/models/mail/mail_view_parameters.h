#pragma once

#include <QHash>
#include <QString>

namespace zavo {

// The document a mail is about: its type code ("SALE_INVOICE", "ARRIVAL_ORDER")
// and the identifier of that document. Sent, never received.
struct MailViewParameters
{
    QString typeDoc;
    qint64 documentId = 0;

    bool operator==(const MailViewParameters &) const = default;
};

QString toString(const MailViewParameters &value);

inline size_t qHash(const MailViewParameters &value, size_t seed = 0)
{
    return qHashMulti(seed, value.typeDoc, value.documentId);
}

} // namespace zavo
