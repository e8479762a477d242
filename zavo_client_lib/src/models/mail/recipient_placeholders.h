#pragma once

#include "models/document/document.h"

#include <QString>

namespace zavo {

// Recipient placeholders: texts that stand for an address the server resolves
// from the document. "@representative" is the document's sales representative.
inline constexpr const char *kRepresentativePlaceholder = "@representative";

// The recipient kind of an entered text: "REPRESENTATIVE" for the placeholder,
// "MAIL" for anything else.
inline QString recipientKindOf(const QString &email)
{
    return QString::fromLatin1(email == QLatin1String(kRepresentativePlaceholder)
                                   ? DocumentRecipient::kRepresentative
                                   : DocumentRecipient::kMail);
}

inline bool isRecipientPlaceholder(const QString &email)
{
    return email == QLatin1String(kRepresentativePlaceholder);
}

// One entry of a template update, its kind taken from the text.
inline DocumentRecipientUpdate recipientUpdate(const QString &recipientType, const QString &email)
{
    return {recipientType, recipientKindOf(email), email};
}

} // namespace zavo
