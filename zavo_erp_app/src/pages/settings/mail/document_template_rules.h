#pragma once

// The rules of the mail templates per document type, apart from their
// widgets: each type's colour and variables, a variable put into a text at
// its selection, the recipient entries of a template and the change test on
// them, and the recipients a save sends.
#include "models/document/document.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

struct DocumentTemplateVariable
{
    const char *description; // French only, as the templates' other captions
    const char *tag;
};

// The colour of a type code's chip; #525252 for a code without one of its own.
QRgb documentTypeColour(const QString &code);
// The variables a type's templates may use, in the order offered.
QList<DocumentTemplateVariable> availableVariables(const QString &code);

struct TextInsertion
{
    QString text;
    int caret = 0;

    bool operator==(const TextInsertion &) const = default;
};

// `tag` put in place of the selected range [start, end) of `text`; without a
// caret (start < 0) it goes at the end. The caret follows the tag.
TextInsertion insertVariable(const QString &text, int start, int end, const QString &tag);

// The entries of one recipient kind ("TO", "CC", "BCC") in stored order; a
// representative recipient is the entry "@representative".
QStringList recipientEntries(const QList<DocumentRecipient> &recipients,
                             const QString &recipientType);
// Whether the entries differ from the stored recipients of that kind, as
// sets: the order does not count; texts compare exactly.
bool isRecipientListChanged(const QStringList &entries,
                            const QList<DocumentRecipient> &stored,
                            const QString &recipientType);
// The To entries, then Cc, then Bcc, in chip order.
QList<DocumentRecipientUpdate> toRecipients(const QStringList &to,
                                            const QStringList &cc,
                                            const QStringList &bcc);

// Why a typed recipient is refused (the validator's message), or none when
// it is "@representative" or a well-formed address.
std::optional<QString> templateRecipientProblem(const QString &text);

} // namespace zavo
