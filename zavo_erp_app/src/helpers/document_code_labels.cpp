/*
 * Finds a label by walking a small constant table of codes with their English and French texts,
 * one table for each kind of code. Document header statuses have no table here and go to
 * OrderStatusHelper instead. The labels of line and movement statuses take the language from the
 * caller, while the other table lookups follow the language of the interface.
 */
#include "helpers/document_code_labels.h"

#include "helpers/order_status_helper.h"
#include "l10n/tx.h"

namespace zavo {

// Named after this file: the sources of the application are compiled several to a unit.
namespace document_code_labels {

struct CodeText
{
    const char *code;
    const char *english;
    const char *french;
};

// The first matching row wins and case counts: "n" does not find "N". Codes are compared as
// Latin-1 but labels are decoded as UTF-8, which keeps the accents of "Confirmé" intact.
template<size_t N>
QString textOf(const CodeText (&table)[N], const QString &code, bool french)
{
    for (const CodeText &row : table)
        if (code == QLatin1String(row.code))
            return QString::fromUtf8(french ? row.french : row.english);
    return {};
}

// "C" and "R" share their texts, so a label can't be turned back into its code.
constexpr CodeText kLineStatuses[] = {
    {"Q", "Quote", "Devis"},
    {"N", "Ordered", "Commandé"},
    {"C", "Confirmed", "Confirmé"},
    {"R", "Confirmed", "Confirmé"},
};

constexpr CodeText kLineTypes[] = {
    {"P", "Product", "Article"},
    {"", "Comment", "Commentaire"},
};

constexpr CodeText kDocumentKinds[] = {
    {"ORDER", "Order", "Commande"},
    {"CREDIT_NOTE", "Credit note", "Avoir"},
};

constexpr CodeText kCreditNoteTypes[] = {
    {"PRICE", "Price credit note", "Avoir sur prix"},
    {"RETURN", "Return credit note", "Avoir sur retour"},
};

constexpr CodeText kMovementTypes[] = {
    {"TRANSFER", "Transfer", "Transfert"},
};

constexpr CodeText kMovementStatuses[] = {
    {"DRAFT", "Draft", "Brouillon"},
    {"CONFIRMED", "Confirmed", "Confirmé"},
    {"CANCELLED", "Cancelled", "Annulé"},
};

} // namespace document_code_labels

namespace DocumentCodeLabels {

using namespace document_code_labels;

QString headerStatusLabel(const QString &code)
{
    if (code.isEmpty())
        return {};
    // "F" alone passes true as the second argument.
    return OrderStatusHelper::getStatusLabel(code, code == QLatin1String("F"));
}

QString lineStatusLabel(const QString &code, bool french)
{
    return textOf(kLineStatuses, code, french);
}

QString lineTypeLabel(const QString &code)
{
    return textOf(kLineTypes, code, uiIsFrench());
}

QString documentKindLabel(const QString &code)
{
    return textOf(kDocumentKinds, code, uiIsFrench());
}

QString creditNoteTypeLabel(const QString &code)
{
    return textOf(kCreditNoteTypes, code, uiIsFrench());
}

QString movementTypeLabel(const QString &code)
{
    return textOf(kMovementTypes, code, uiIsFrench());
}

QString movementStatusLabel(const QString &code, bool french)
{
    return textOf(kMovementStatuses, code, french);
}

} // namespace DocumentCodeLabels

} // namespace zavo
