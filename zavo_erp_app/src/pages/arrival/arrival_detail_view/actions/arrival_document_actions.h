#pragma once
// What the arrival editor's "Actions" menu offers for one purchase document,
// decided from the document and the user's right to reverse purchases, so
// that the menu's contents can be checked without a page.
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct ArrivalHeader;
struct MailViewParameters;

enum class ArrivalDocumentAction {
    deInvoice,
    devalidate,
    creditNote,
    confirm,
    quoteToOrder,
    validate,
    printSupplyNote,
    printOrderNote,
    printQuote,
    mail,
    duplicate,
    deposits,
    costs,
    history,
};

namespace ArrivalDocumentActions {

// The entries in display order. Removing the invoice and devalidating are
// offered only to a user who may delete purchases (`mayReverse`).
QList<ArrivalDocumentAction> available(const ArrivalHeader &header, bool mayReverse);

// The title bar's Delete: a document not invoiced, for a user who may delete purchases.
bool canDelete(const ArrivalHeader &header, bool mayReverse);

QString title(ArrivalDocumentAction action);
// The entry's tooltip; none for the history.
std::optional<QString> description(ArrivalDocumentAction action);
// Drawn in the error colour: the entries that undo a step.
bool isDanger(ArrivalDocumentAction action);

// The status letter whose document a print entry asks for; none for the others.
std::optional<QString> printedStatus(ArrivalDocumentAction action);

// The document a mail sends: the invoice once invoiced, else by status;
// none for a status that has no document to send.
std::optional<MailViewParameters> mailDocument(const ArrivalHeader &header);

// The order in which the history shows the audited tables.
QMap<QString, int> auditTableOrder();

// The entries that read the document again once done (a status move, a
// print), which a header edit not saved yet would not survive.
bool rereadsDocument(ArrivalDocumentAction action);

} // namespace ArrivalDocumentActions

} // namespace zavo
