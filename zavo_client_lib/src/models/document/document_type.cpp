/*
 * Maps document types to their display labels and text names, and wire codes back to types. The
 * texts live in one constant table indexed by the enumerator's value, while the wire codes come
 * from the code table in the header. A label request goes from code to type and then to the table
 * row, and stops early when the code is unknown.
 */
#include "models/document/document_type.h"

namespace zavo {

namespace {
// One row per enumerator. The texts are plain pointers to literals, so the table can be constexpr
// and a QString is built only when a caller asks for one.
struct DocumentTypeText
{
    DocumentTypeEnum type;
    const char *name; // the value's name in the text form
    const char *french;
    const char *english;
};

// Declaration order.
constexpr DocumentTypeText kDocumentTypeTexts[] = {
    {DocumentTypeEnum::arrivalDeliveryNote,
     "arrivalDeliveryNote",
     "Bon d'approvisionnement",
     "Arrival delivery note"},
    {DocumentTypeEnum::arrivalOrder, "arrivalOrder", "Commande fournisseur", "Arrival order"},
    {DocumentTypeEnum::arrivalQuote, "arrivalQuote", "Devis fournisseur", "Arrival quote"},
    {DocumentTypeEnum::arrivalInvoice, "arrivalInvoice", "Facture fournisseur", "Arrival invoice"},
    {DocumentTypeEnum::arrivalInvoiceStatement,
     "arrivalInvoiceStatement",
     "Relevé facture fournisseur",
     "Arrival invoice statement"},
    {DocumentTypeEnum::saleDeliveryNote,
     "saleDeliveryNote",
     "Bon de livraison",
     "Sale delivery note"},
    {DocumentTypeEnum::saleOrder, "saleOrder", "Bon de commande", "Sale order"},
    {DocumentTypeEnum::saleQuote, "saleQuote", "Devis", "Sale quote"},
    {DocumentTypeEnum::saleInvoice, "saleInvoice", "Facture", "Sale invoice"},
    {DocumentTypeEnum::saleInvoiceStatement,
     "saleInvoiceStatement",
     "Relevé facture client",
     "Sale invoice statement"},
    {DocumentTypeEnum::saleProforma, "saleProforma", "Proforma", "Sale proforma"},
    {DocumentTypeEnum::saleDSA, "saleDSA", "DSA de vente", "Sale DSA"},
    {DocumentTypeEnum::pickingNote, "pickingNote", "Bon de préparation", "Picking note"},
    {DocumentTypeEnum::arrivalLabel, "arrivalLabel", "Etiquette d'arrivage", "Arrival label"},
    {DocumentTypeEnum::stockLabel, "stockLabel", "Etiquette de stock", "Stock label"},
    {DocumentTypeEnum::saleTraceabilityLabel,
     "saleTraceabilityLabel",
     "Etiquette de traçabilité (vente)",
     "Traceability label (sales)"},
    {DocumentTypeEnum::preparationLabel,
     "preparationLabel",
     "Etiquette de préparation",
     "Preparation label"},
    {DocumentTypeEnum::inventoryDetail, "inventoryDetail", "Detail inventaire", "Inventory Detail"},
    {DocumentTypeEnum::salePortionLabel, "salePortionLabel", "Etiquette de portion", "Portion label"},
    {DocumentTypeEnum::customer_tariff, "customer_tariff", "Tariff client", "Customer tariff"},
};

// Needs a declared enumerator, as the index is not checked against the table's length.
const DocumentTypeText &textsOf(DocumentTypeEnum type)
{
    // Works because the enumerators count up from 0 and the rows stand in the same order:
    // saleInvoice is 8 and finds row 8, "Facture". A row out of place would give other types'
    // texts with no error.
    return kDocumentTypeTexts[int(type)];
}
} // namespace

QList<DocumentTypeEnum> allDocumentTypes()
{
    QList<DocumentTypeEnum> values;
    // Reads the types from the table, so a new row shows up here without a second list to keep.
    for (const auto &entry : kDocumentTypeTexts)
        values.append(entry.type);
    return values;
}

std::optional<DocumentTypeEnum> documentTypeFromCode(const QString &code)
{
    // An empty optional means that no type was found, which documentTypeLabel relies on for its
    // fallback.
    return json::enumFromCode<DocumentTypeEnum>(code.toStdString());
}

QString documentTypeLabel(const QString &code, bool french)
{
    const auto type = documentTypeFromCode(code);
    // Must come before the lookup below, which dereferences the type. The fallback text is the
    // same in both languages.
    if (!type)
        return QStringLiteral("N/A");
    // The French labels hold accented letters, as in "Relevé facture client", so the bytes have to
    // be read as UTF-8.
    return QString::fromUtf8(french ? textsOf(*type).french : textsOf(*type).english);
}

// Kept by hand apart from the table: a new document type is not offered here until it is added,
// and the order differs from the declaration order.
QList<DocumentTypeEnum> printerSettingDocumentTypeValues()
{
    return {DocumentTypeEnum::arrivalLabel,
            DocumentTypeEnum::stockLabel,
            DocumentTypeEnum::preparationLabel,
            DocumentTypeEnum::arrivalDeliveryNote,
            DocumentTypeEnum::arrivalOrder,
            DocumentTypeEnum::arrivalQuote,
            DocumentTypeEnum::saleDeliveryNote,
            DocumentTypeEnum::saleInvoice,
            DocumentTypeEnum::saleOrder,
            DocumentTypeEnum::saleQuote,
            DocumentTypeEnum::pickingNote,
            DocumentTypeEnum::saleTraceabilityLabel};
}

QString toEnumString(DocumentTypeEnum value)
{
    // Latin-1 is enough here because the names in the table are plain ASCII, unlike the French
    // labels.
    return QStringLiteral("DocumentTypeEnum.") + QLatin1String(textsOf(value).name);
}

} // namespace zavo
