/*
 * Maps a purchase document's state to what can be printed and how often, and translates the
 * purchase settings into notifier fields. printLabel and documentKind follow the same precedence,
 * invoice first and then the status letter, so the label and the printed document agree when no
 * status is passed. The document type that documentKind writes is the key that later finds the
 * copies, first on the supplier and then in the table filled by applyArrivalSettings, so those
 * strings must stay identical throughout.
 */
#include "pages/arrival/arrival_detail_page_rules.h"

#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "pages/document_editor/document_editor_kit.h"
#include "pages/document_editor/document_printing.h"

namespace zavo::ArrivalDetailPageRules {

namespace {

// Exact and case-sensitive, with an optional second letter: "V" matches the pair "C", "V", while
// "v" does not.
bool isLetter(const QString &status, const char *a, const char *b = nullptr)
{
    return status == QLatin1String(a) || (b && status == QLatin1String(b));
}

// No value stands both for a type not listed here and for a supplier without a number of its own;
// either way resolvePrintCopies moves on to the purchase setting.
std::optional<qint64> supplierCopies(const Supplier &supplier, const QString &documentType)
{
    if (documentType == QLatin1String("ARRIVAL_DELIVERY_NOTE"))
        return supplier.printCopiesSupplyNote;
    if (documentType == QLatin1String("ARRIVAL_ORDER"))
        return supplier.printCopiesOrder;
    if (documentType == QLatin1String("ARRIVAL_QUOTE"))
        return supplier.printCopiesQuote;
    if (documentType == QLatin1String("ARRIVAL_INVOICE"))
        return supplier.printCopiesInvoice;
    return std::nullopt;
}

} // namespace

QString printLabel(const ArrivalHeader &header)
{
    // Tested before the letters, so an invoiced document with status "V" reads as an invoice and
    // not as a supply note.
    if (header.invoiceId)
        return tx("Print an invoice", "Imprimer une facture");
    if (isLetter(header.status, "Q"))
        return tx("Print a quote", "Imprimer un devis");
    if (isLetter(header.status, "C", "V"))
        return tx("Print a supply note", "Imprimer un bon d'apport");
    if (isLetter(header.status, "O", "P"))
        return tx("Print an order note", "Imprimer un bon de commande");
    return QString();
}

std::optional<ArrivalDocumentKind> documentKind(const ArrivalHeader &header,
                                                const std::optional<QString> &status)
{
    using Request = ArrivalDocumentKind::Request;
    // Applies only when no status is asked for. This is the one branch that carries the invoice's
    // id; the others carry the header's.
    if (!status && header.invoiceId)
        return ArrivalDocumentKind{Request::invoice,
                                   *header.invoiceId,
                                   QStringLiteral("ARRIVAL_INVOICE"),
                                   QStringLiteral("FACTURE")};
    // The requested letter wins over the document's own: a document in "C" asked for "O" gives the
    // order note.
    const QString letter = status.value_or(header.status);
    if (isLetter(letter, "Q"))
        return ArrivalDocumentKind{Request::quote,
                                   header.id,
                                   QStringLiteral("ARRIVAL_QUOTE"),
                                   QStringLiteral("DEVIS")};
    if (isLetter(letter, "C", "V"))
        return ArrivalDocumentKind{Request::deliveryNote,
                                   header.id,
                                   QStringLiteral("ARRIVAL_DELIVERY_NOTE"),
                                   QStringLiteral("BON D'APPORT")};
    if (isLetter(letter, "O", "P"))
        return ArrivalDocumentKind{Request::order,
                                   header.id,
                                   QStringLiteral("ARRIVAL_ORDER"),
                                   QStringLiteral("BON DE COMMANDE")};
    return std::nullopt;
}

int resolvePrintCopies(const ArrivalDetailChangeNotifier &notifier, const QString &documentType)
{
    // The supplier can be unset, in which case its number counts as absent.
    return DocumentPrinting::resolveCopies(notifier.supplier ? supplierCopies(*notifier.supplier,
                                                                              documentType)
                                                             : std::nullopt,
                                           notifier.printCopies,
                                           documentType);
}

void applyArrivalSettings(ArrivalDetailChangeNotifier &notifier, const QList<Configuration> &rows)
{
    // A missing row and a row without a value both come back as no value, so the lines below treat
    // them alike.
    const auto text = [&rows](const char *key) -> std::optional<QString> {
        const auto row = Configuration::get(rows, QString::fromLatin1(key));
        return row ? row->value : std::nullopt;
    };
    // No value equals no string, so an absent setting leaves this off, while the "not false" test
    // on the lot label leaves that one on. The match is exact: "TRUE" does not turn the offer on.
    notifier.changeBaseTariff = text("arrival.input_change_base_tariff") == QStringLiteral("true");
    notifier.supplierReferenceUpdate = arrivalSupplierReferenceUpdateFromValue(
        text("arrival.input_change_supplier_reference"));
    notifier.printLotLabel = text("arrival.print.lot_label") != QStringLiteral("false");
    // Pairs each document type with its setting key. A new printed type needs a pair here, a
    // branch in supplierCopies and one in documentKind.
    notifier.printCopies = DocumentEditorKit::printCopies(
        rows,
        {{"ARRIVAL_DELIVERY_NOTE", "arrival.print.copies.supply_note"},
         {"ARRIVAL_ORDER", "arrival.print.copies.order"},
         {"ARRIVAL_QUOTE", "arrival.print.copies.quote"},
         {"ARRIVAL_INVOICE", "arrival.print.copies.invoice"}});
}

} // namespace zavo::ArrivalDetailPageRules
