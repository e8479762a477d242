#pragma once

#include "models/json/enum_codes.h"

#include <QList>
#include <QString>

namespace zavo {

// The kinds of documents that have a printer setting, a template or a mail
// template. The wire code ("SALE_INVOICE") is what is stored and sent.
enum class DocumentTypeEnum {
    arrivalDeliveryNote,
    arrivalOrder,
    arrivalQuote,
    arrivalInvoice,
    arrivalInvoiceStatement,
    saleDeliveryNote,
    saleOrder,
    saleQuote,
    saleInvoice,
    saleInvoiceStatement,
    saleProforma,
    saleDSA,
    pickingNote,
    arrivalLabel,
    stockLabel,
    saleTraceabilityLabel,
    preparationLabel,
    inventoryDetail,
    salePortionLabel,
    customer_tariff, // names the tariff mailing's settings; has no document template
};

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::DocumentTypeEnum>
{
    static constexpr EnumCode<DocumentTypeEnum> table[] = {
        {DocumentTypeEnum::arrivalDeliveryNote, "ARRIVAL_DELIVERY_NOTE"},
        {DocumentTypeEnum::arrivalOrder, "ARRIVAL_ORDER"},
        {DocumentTypeEnum::arrivalQuote, "ARRIVAL_QUOTE"},
        {DocumentTypeEnum::arrivalInvoice, "ARRIVAL_INVOICE"},
        {DocumentTypeEnum::arrivalInvoiceStatement, "ARRIVAL_INVOICE_STATEMENT"},
        {DocumentTypeEnum::saleDeliveryNote, "SALE_DELIVERY_NOTE"},
        {DocumentTypeEnum::saleOrder, "SALE_ORDER"},
        {DocumentTypeEnum::saleQuote, "SALE_QUOTE"},
        {DocumentTypeEnum::saleInvoice, "SALE_INVOICE"},
        {DocumentTypeEnum::saleInvoiceStatement, "SALE_INVOICE_STATEMENT"},
        {DocumentTypeEnum::saleProforma, "SALE_PROFORMA"},
        {DocumentTypeEnum::saleDSA, "SALE_DSA"},
        {DocumentTypeEnum::pickingNote, "PICKING_NOTE"},
        {DocumentTypeEnum::arrivalLabel, "ARRIVAL_LABEL"},
        {DocumentTypeEnum::stockLabel, "STOCK_LABEL"},
        {DocumentTypeEnum::saleTraceabilityLabel, "SALE_TRACEABILITY_LABEL"},
        {DocumentTypeEnum::preparationLabel, "PREPARATION_LABEL"},
        {DocumentTypeEnum::inventoryDetail, "INVENTORY_DETAIL"},
        {DocumentTypeEnum::salePortionLabel, "SALE_PORTION_LABEL"},
        {DocumentTypeEnum::customer_tariff, "CUSTOMER_TARIFF"},
    };
};

namespace zavo {

// The wire code of a document type, e.g. "SALE_INVOICE".
inline QString documentTypeCode(DocumentTypeEnum type)
{
    return json::enumText(type);
}

// Every value, in declaration order.
QList<DocumentTypeEnum> allDocumentTypes();
std::optional<DocumentTypeEnum> documentTypeFromCode(const QString &code);

// The label the settings pages show for a wire code; "N/A" for any other code.
QString documentTypeLabel(const QString &code, bool french);

// The types the profile page offers a printer for, in the order it lists them.
QList<DocumentTypeEnum> printerSettingDocumentTypeValues();

// "DocumentTypeEnum.saleInvoice" (records print the wire value)
QString toEnumString(DocumentTypeEnum value);

} // namespace zavo
