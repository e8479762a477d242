/*
 * Answers the menu's questions from a sales header or an action value and keeps no state.
 * available() builds the ordered entries; title(), description() and rereadsDocument() then work
 * on one entry at a time through a switch. mailDocument() and auditTableOrder() hand over to
 * shared helpers with the sale's own settings. A new action therefore needs a place in
 * available(), a case in both text functions and a decision in rereadsDocument().
 */
#include "pages/sale/sale_detail_view/actions/sale_document_actions.h"

#include "l10n/tx.h"
#include "models/mail/mail_view_parameters.h"
#include "models/sale/sale_header.h"
#include "pages/document_editor/document_actions.h"
#include "services/audit/audit_scopes.h"

namespace zavo::SaleDocumentActions {

// For example, an invoiced "F" document of type "ORDER" with origin "Q" is treated as "C" and
// yields creditNote, printDeliveryNote, printOrderNote and printQuote, then mail and the common
// entries, then reventilate, and history last.
QList<SaleDocumentAction> available(const SaleHeader &header, bool customsEnabled)
{
    using A = SaleDocumentAction;
    const bool invoiced = header.invoiceId.has_value();
    // The server marks an invoiced delivery note "F": it is still the
    // confirmed document, now carrying its invoice.
    const QString status = invoiced && header.status == QLatin1String("F") ? QStringLiteral("C")
                                                                           : header.status;
    const auto is = [&status](const char *letter) { return status == QLatin1String(letter); };
    const QString &origin = header.statusOrigin;
    QList<A> entries;
    if (is("C") && header.type == QLatin1String("ORDER"))
        entries << A::creditNote;
    if (is("Q"))
        entries << A::quoteToOrder;
    else if (!invoiced && is("C"))
        entries << A::invoice;
    else if (is("O") || is("P"))
        entries << A::confirm;
    if (invoiced)
        entries << A::printDeliveryNote;
    // A document whose origin is already "C" gets no order note; one with origin "Q" gets both the
    // order note and the quote once it is "C".
    if (is("C") && origin != QLatin1String("C"))
        entries << A::printOrderNote;
    if ((is("C") || is("O") || is("P")) && origin == QLatin1String("Q"))
        entries << A::printQuote;
    entries << A::mail;
    if (customsEnabled)
        entries << A::printDsa;
    entries << A::printPickingNote << A::printProforma << A::duplicate;
    // Once an invoice exists, the entries that change the customer, deposits, packagings and costs
    // give way to reventilate.
    if (!invoiced)
        entries << A::changeCustomer << A::deposits << A::packagings << A::costs;
    else
        entries << A::reventilate;
    entries << A::history;
    return entries;
}

QString title(SaleDocumentAction action)
{
    using A = SaleDocumentAction;
    switch (action) {
    case A::creditNote: return QStringLiteral("Faire un avoir");
    case A::quoteToOrder: return tx("Convert quote into order", "Transformer devis en commande");
    case A::invoice: return tx("Invoice the order", "Facturer la commande");
    case A::confirm: return tx("Confirm order", "Confirmer la commande");
    case A::printDeliveryNote: return tx("Print a delivery note", "Imprimer un bon de livraison");
    case A::printOrderNote: return tx("Print an order note", "Imprimer un bon de commande");
    case A::printQuote: return tx("Print a quote", "Imprimer un devis");
    case A::mail: return QStringLiteral("Email");
    case A::printDsa: return tx("Print DSA", "Imprimer DSA");
    case A::printPickingNote: return tx("Print preparation note", "Imprimer bon de préparation");
    case A::printProforma: return tx("Print Proforma", "Imprimer Proforma");
    case A::duplicate: return tx("Duplicate", "Dupliquer");
    case A::changeCustomer: return tx("Change customer", "Changer le client");
    case A::deposits: return QStringLiteral("Ajouter consigne");
    case A::packagings: return QStringLiteral("Déclarer les emballages");
    case A::costs: return QStringLiteral("Frais et charges");
    case A::reventilate: return QStringLiteral("Reventiler la facture");
    case A::history: return tx("Order history", "Historique de la commande");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new action lacks a title.
    return QString();
}

// Confirm, duplicate and change customer reuse title(), so rewording those titles changes their
// tooltips too.
std::optional<QString> description(SaleDocumentAction action)
{
    using A = SaleDocumentAction;
    const QString pdf = tx("Print a pdf", "Imprimer un pdf");
    switch (action) {
    case A::creditNote: return QStringLiteral("Faire un avoir");
    case A::quoteToOrder: return tx("Convert the quote into order", "Transformer le devis en commande");
    case A::invoice:
        return tx(" Create an invoice from this order", "Créer une facture à partir de cette commande");
    case A::confirm: return title(action);
    case A::printDeliveryNote:
    case A::printOrderNote:
    case A::printQuote: return pdf;
    case A::mail: return tx("Send an email", "Envoyer un email");
    case A::printDsa: return tx("Print the DSA", "Imprimer le DSA");
    case A::printPickingNote: return tx("Print a preparation note", "Imprimer un bon de préparation");
    case A::printProforma: return tx("Print the Proforma", "Imprimer le Proforma");
    case A::duplicate: return title(action);
    case A::changeCustomer: return title(action);
    case A::deposits: return QStringLiteral("Gérer les consignes d'entête");
    case A::packagings: return QStringLiteral("Déclarer les emballages utilisés");
    case A::costs: return QStringLiteral("Modifier les frais et charges de l'entête");
    case A::reventilate: return QStringLiteral("Reventiler la facture");
    case A::history: return std::nullopt;
    }
    return std::nullopt;
}

// Passes the header's status unmapped, so an invoiced "F" is handed on as "F" here, unlike in
// available(); the invoice id goes along with it.
std::optional<MailViewParameters> mailDocument(const SaleHeader &header)
{
    return DocumentActions::mailDocument(QStringLiteral("SALE"),
                                         header.id,
                                         header.invoiceId,
                                         header.status,
                                         {QStringLiteral("C")});
}

QMap<QString, int> auditTableOrder()
{
    return AuditScopes::sale().tableOrder;
}

bool rereadsDocument(SaleDocumentAction action)
{
    using A = SaleDocumentAction;
    switch (action) {
    case A::quoteToOrder:
    case A::invoice:
    case A::confirm:
    case A::printDeliveryNote:
    case A::printOrderNote:
    case A::printQuote:
    case A::changeCustomer:
    case A::reventilate:
        return true;
    // An action not listed counts as not rereading, and the default keeps compilers from warning
    // about it, so one that reloads the document must be added above.
    default:
        return false;
    }
}

} // namespace zavo::SaleDocumentActions
