#pragma once
// What the sale editor's "Actions" menu offers for one document, decided from
// the document alone (and whether the customs module is on), so that the
// menu's contents can be checked without a page.
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct MailViewParameters;
struct SaleHeader;

enum class SaleDocumentAction {
    creditNote,
    quoteToOrder,
    invoice,
    confirm,
    printDeliveryNote,
    printOrderNote,
    printQuote,
    mail,
    printDsa,
    printPickingNote,
    printProforma,
    duplicate,
    changeCustomer,
    deposits,
    packagings,
    costs,
    reventilate,
    history,
};

namespace SaleDocumentActions {

// The entries in display order. Of quote to order, invoice and confirm at
// most one shows, tried in that order. An invoiced document whose status
// is the invoiced letter "F" offers what a confirmed one does.
QList<SaleDocumentAction> available(const SaleHeader &header, bool customsEnabled);

QString title(SaleDocumentAction action);
// The entry's tooltip; none for the history.
std::optional<QString> description(SaleDocumentAction action);

// The document a mail sends: the invoice once invoiced, else by status;
// none for a status that has no document to send.
std::optional<MailViewParameters> mailDocument(const SaleHeader &header);

// The order in which the history shows the audited tables.
QMap<QString, int> auditTableOrder();

// The entries that read the document again once done (a status move, a
// print), which a header edit not saved yet would not survive.
bool rereadsDocument(SaleDocumentAction action);

} // namespace SaleDocumentActions

} // namespace zavo
