/*
 * Binds the AI purchase invoice models to JSON and to readable text. Most of the records are
 * listed member by member with Boost.Describe and then handed to the codec macros together with a
 * policy. The mapping overrides and the generate request take another path, because the overrides
 * hold maps keyed by line index: their text, type name and JSON object are written by hand further
 * down. The generate request nests the overrides, so its two functions call those of the
 * overrides.
 */
#include "models/ai/ai_purchase_invoice.h"
#include "models/json/codec.h"

namespace zavo {
// Boost.Describe sees just the members and bases named in these lists. Renaming a member breaks
// the build here, but a member added to a struct and left out of its list compiles silently and
// stays invisible to code that walks the descriptors. The macros must stay in the namespace of the
// structs they describe.
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoice,
                      (),
                      (id,
                       createDate,
                       createUser,
                       status,
                       comment,
                       processingDate,
                       fileId,
                       filename,
                       fileSize,
                       headerId,
                       headerCode,
                       supplierId,
                       supplierName))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceFilter,
                      (SearchPaging),
                      (search, status, createDateFrom, createDateTo))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceUploadResult,
                      (),
                      (created, rejectedFilenames, failedFilenames))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceLineOverride,
                      (),
                      (productId, saveSupplierReference, saveBarcode))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceDepositOverride, (), (depositProductId, saveSupplierReference))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceExtractedSupplier, (), (name, vatIntracom, siret))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceLineMapping,
                      (),
                      (index,
                       reference,
                       designation1,
                       designation2,
                       boxQuantity,
                       unitQuantity,
                       weightQuantity,
                       volumeQuantity,
                       unitPrice,
                       amount,
                       lotNumber,
                       ean,
                       productId,
                       proposedProductCode,
                       proposedProductLabel,
                       suggestedProductId))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceDepositMapping,
                      (),
                      (index,
                       reference,
                       designation,
                       quantity,
                       unitPrice,
                       amount,
                       depositProductId,
                       proposedDepositProductCode,
                       proposedDepositProductName,
                       suggestedDepositProductId))
BOOST_DESCRIBE_STRUCT(AiPurchaseInvoiceGenerationResult,
                      (),
                      (created,
                       headerId,
                       headerCode,
                       extractedSupplier,
                       matchedSupplierId,
                       matchedSupplierName,
                       lines,
                       deposits,
                       saveMissingBarcodesDefault,
                       saveMissingSupplierReferencesDefault))
} // namespace zavo

// The key(...) entries carry the wire spelling where it differs from the C++ name: createDateFrom
// travels as "_create_date_from". In the generation result, all(...) sets the mode for the record
// and on(...) singles out the two lists and the two save defaults.
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoice, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::AiPurchaseInvoiceFilter,
                       on(key("_create_date_from"), &AiPurchaseInvoiceFilter::createDateFrom),
                       on(key("_create_date_to"), &AiPurchaseInvoiceFilter::createDateTo))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceUploadResult, all(Default))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceLineOverride, all(Truncate))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceDepositOverride, all(Truncate))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceExtractedSupplier)
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceLineMapping, all(Truncate))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceDepositMapping, all(Truncate))
ZAVO_JSON_CODEC(zavo::AiPurchaseInvoiceGenerationResult,
                all(Truncate),
                on(Default,
                   &AiPurchaseInvoiceGenerationResult::lines,
                   &AiPurchaseInvoiceGenerationResult::deposits,
                   &AiPurchaseInvoiceGenerationResult::saveMissingBarcodesDefault,
                   &AiPurchaseInvoiceGenerationResult::saveMissingSupplierReferencesDefault))

// The overrides carry maps keyed by a line's index, which the generic codec
// has no shape for: they are written by hand (request bodies: writers only).
namespace zavo {

namespace {

// Turns a map into a JSON object whose member names are the decimal keys, so key 12 becomes "12".
// Each value goes through json::encode<V>.
template<class V>
nlohmann::ordered_json aiIndexedObject(const QMap<qint64, V> &entries)
{
    // Starting from object() matters for an empty map: a default-constructed value would be
    // written as null instead of {}.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out[std::to_string(it.key())] = json::encode<V>(it.value());
    return out;
}

// Text counterpart of aiIndexedObject. QMap iterates in ascending numeric order, so keys 10 and 2
// give "{2: ..., 10: ...}", and an empty map gives "{}".
template<class V>
QString aiIndexedText(const QMap<qint64, V> &entries)
{
    QStringList parts;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        parts << QString::number(it.key()) + QStringLiteral(": ") + toString(it.value());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

QString toString(const AiPurchaseInvoiceMappingOverrides &value)
{
    return QStringLiteral("AiPurchaseInvoiceMappingOverrides(supplierId: ")
           + json::textOf(value.supplierId) + QStringLiteral(", lines: ")
           + aiIndexedText(value.lines) + QStringLiteral(", deposits: ")
           + aiIndexedText(value.deposits) + QLatin1Char(')');
}

// Absent overrides print as "null", while overrides that are present but empty still print their
// full form, so the two cases can be told apart.
QString toString(const AiPurchaseInvoiceGenerateRequest &value)
{
    return QStringLiteral("AiPurchaseInvoiceGenerateRequest(id: ") + QString::number(value.id)
           + QStringLiteral(", overrides: ")
           + (value.overrides ? toString(*value.overrides) : QStringLiteral("null"))
           + QStringLiteral(", confirmed: ") + json::textOf(value.confirmed) + QLatin1Char(')');
}

} // namespace zavo

namespace zavo::json {

// The same name is spelled again as the prefix in toString, so a rename has to touch both places.
template<>
QString TypeName<AiPurchaseInvoiceMappingOverrides>::name()
{
    return QStringLiteral("AiPurchaseInvoiceMappingOverrides");
}

template<>
QString TypeName<AiPurchaseInvoiceGenerateRequest>::name()
{
    return QStringLiteral("AiPurchaseInvoiceGenerateRequest");
}

// This specialization has to stay above the one for the generate request, whose call to encode
// would otherwise instantiate the generic template first.
template<>
nlohmann::ordered_json encode<AiPurchaseInvoiceMappingOverrides>(
    const AiPurchaseInvoiceMappingOverrides &value)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Wrapping the id in ordered_json gives both branches a common type; nullptr then becomes a
    // JSON null, and the key is present either way.
    out["supplierId"] = value.supplierId ? nlohmann::ordered_json(*value.supplierId) : nullptr;
    out["lines"] = aiIndexedObject(value.lines);
    out["deposits"] = aiIndexedObject(value.deposits);
    return out;
}

// Writes all three keys whatever their values: id 5 without overrides or confirmation gives
// {"id":5,"overrides":null,"confirmed":false}.
template<>
nlohmann::ordered_json encode<AiPurchaseInvoiceGenerateRequest>(
    const AiPurchaseInvoiceGenerateRequest &value)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["id"] = value.id;
    out["overrides"] = value.overrides ? encode(*value.overrides) : nullptr;
    out["confirmed"] = value.confirmed;
    return out;
}

} // namespace zavo::json
