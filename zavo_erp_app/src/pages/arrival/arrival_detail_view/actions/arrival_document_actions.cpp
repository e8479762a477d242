/*
 * Decides, from a purchase document's status, origin, type and invoice, which menu entries it gets
 * and how each one is worded, coloured and followed up. The entries are plain enum values, and the
 * page looks up their texts, printed status and re-read need separately, so a new action has to be
 * considered in each of those functions. Nothing here keeps state or calls the server.
 */
#include "pages/arrival/arrival_detail_view/actions/arrival_document_actions.h"

#include "l10n/tx.h"
#include "models/arrival/arrival_header.h"
#include "models/mail/mail_view_parameters.h"
#include "pages/document_editor/document_actions.h"
#include "services/audit/audit_scopes.h"

namespace zavo::ArrivalDocumentActions {

// Conditions are tested one after the other, and the order of the tests is the order shown. An
// uninvoiced "C" document of type "ORDER" with origin "Q" gives creditNote, validate,
// printOrderNote, printQuote, mail, duplicate, deposits, costs and history.
QList<ArrivalDocumentAction> available(const ArrivalHeader &header, bool mayReverse)
{
    using A = ArrivalDocumentAction;
    const bool invoiced = header.invoiceId.has_value();
    const auto is = [&header](const char *letter) { return header.status == QLatin1String(letter); };
    const auto originIs = [&header](const char *letter) {
        return header.statusOrigin == QLatin1String(letter);
    };
    QList<A> entries;
    if (invoiced && mayReverse)
        entries << A::deInvoice;
    // An invoiced document offers deInvoice instead, so the invoice has to go before the
    // validation can be undone.
    if (is("V") && !invoiced && mayReverse)
        entries << A::devalidate;
    // The two if/else pairs are independent: a "C" order passes through both and gets creditNote
    // as well as validate.
    if (is("C") && header.type == QLatin1String("ORDER"))
        entries << A::creditNote;
    else if (is("O") || is("P"))
        entries << A::confirm;
    if (is("Q"))
        entries << A::quoteToOrder;
    else if (is("C"))
        entries << A::validate;
    // Offered only once invoiced, because printing without a status then gives the invoice and the
    // supply note needs an entry of its own.
    if (invoiced)
        entries << A::printSupplyNote;
    // The order note is left out when the document's origin is already "C".
    if ((is("C") || is("V")) && !originIs("C"))
        entries << A::printOrderNote;
    if ((is("C") || is("V") || is("O") || is("P")) && originIs("Q"))
        entries << A::printQuote;
    entries << A::mail << A::duplicate;
    if (!invoiced)
        entries << A::deposits;
    // Matches the guard in manageHeaderCosts; deposits, just above, remain available for "V".
    if (!invoiced && !is("V"))
        entries << A::costs;
    entries << A::history;
    return entries;
}

bool canDelete(const ArrivalHeader &header, bool mayReverse)
{
    // An invoice blocks deletion whatever the user's right.
    return !header.invoiceId && mayReverse;
}

QString title(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    switch (action) {
    case A::deInvoice: return tx("Uninvoice the order", "Défacturer la commande");
    case A::devalidate: return tx("Devalidate the order", "Dévalider la commande");
    case A::creditNote: return QStringLiteral("Faire un avoir");
    case A::confirm: return tx("Confirm order", "Confirmer la commande");
    case A::quoteToOrder: return tx("Convert quote into order", "Transformer devis en commande");
    case A::validate: return tx("Validate order", "Valider la commande");
    case A::printSupplyNote: return tx("Print a supply note", "Imprimer un bon d'apport");
    case A::printOrderNote: return tx("Print an order note", "Imprimer un bon de commande");
    case A::printQuote: return tx("Print a quote", "Imprimer un devis");
    case A::mail: return QStringLiteral("Email");
    case A::duplicate: return tx("Duplicate", "Dupliquer");
    case A::deposits: return QStringLiteral("Ajouter consigne");
    case A::costs: return QStringLiteral("Frais et charges");
    case A::history: return tx("Order history", "Historique de la commande");
    }
    // Reached only by a value outside the enum, as every enumerator returns above.
    return QString();
}

std::optional<QString> description(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    switch (action) {
    case A::deInvoice:
        return tx("Delete the invoice linked to this order", "Supprimer la facture liée à cette commande");
    case A::devalidate:
        return tx("Set the order back to confirmed to make it editable again",
                  "Repasser la commande en confirmée pour la rendre modifiable");
    case A::quoteToOrder: return tx("Convert the quote into order", "Transformer le devis en commande");
    case A::printSupplyNote:
    case A::printOrderNote:
    case A::printQuote: return tx("Print a pdf", "Imprimer un pdf");
    case A::mail: return tx("Send an email", "Envoyer un email");
    case A::deposits: return QStringLiteral("Gérer les consignes d'entête");
    case A::costs: return QStringLiteral("Modifier les frais et charges de l'entête");
    case A::history: return std::nullopt;
    case A::creditNote:
    case A::confirm:
    case A::validate:
    // These four have no wording of their own, so the tooltip repeats the title.
    case A::duplicate: return title(action);
    }
    return std::nullopt;
}

bool isDanger(ArrivalDocumentAction action)
{
    return action == ArrivalDocumentAction::deInvoice || action == ArrivalDocumentAction::devalidate;
}

// The letter is meant for printPdf, where it overrides the document's state: "O" makes a confirmed
// document print its order note. "C" also serves a document in "V", since documentKind gives both
// the supply note.
std::optional<QString> printedStatus(ArrivalDocumentAction action)
{
    switch (action) {
    case ArrivalDocumentAction::printSupplyNote: return QStringLiteral("C");
    case ArrivalDocumentAction::printOrderNote: return QStringLiteral("O");
    case ArrivalDocumentAction::printQuote: return QStringLiteral("Q");
    default: return std::nullopt;
    }
}

std::optional<MailViewParameters> mailDocument(const ArrivalHeader &header)
{
    // The invoice id goes along with the header's, so the shared helper can choose between the two
    // documents.
    return DocumentActions::mailDocument(QStringLiteral("ARRIVAL"),
                                         header.id,
                                         header.invoiceId,
                                         header.status,
                                         {QStringLiteral("C"), QStringLiteral("V")});
}

QMap<QString, int> auditTableOrder()
{
    return AuditScopes::arrival().tableOrder;
}

// Costs and deposits are absent because they do not start with a re-read: costs are merged into
// the document and its saved copy, and deposits are saved with the header.
bool rereadsDocument(ArrivalDocumentAction action)
{
    using A = ArrivalDocumentAction;
    switch (action) {
    case A::deInvoice:
    case A::devalidate:
    case A::confirm:
    case A::quoteToOrder:
    case A::validate:
    case A::printSupplyNote:
    case A::printOrderNote:
    case A::printQuote:
        return true;
    // A new action counts as not re-reading until it is listed above; if it does re-read, leaving
    // it out would let unsaved header edits be lost.
    default:
        return false;
    }
}

} // namespace zavo::ArrivalDocumentActions
