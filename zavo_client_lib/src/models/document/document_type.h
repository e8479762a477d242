#pragma once

#include "models/json/enum_codes.h"

namespace zavo {

// Document types the mail and document endpoints are asked about, carried as
// their upper-case code ("type_doc" or "document" in the query).
enum class DocumentTypeEnum {
    saleInvoice,
    saleDeliveryNote,
    saleInvoiceStatement,
    arrivalDeliveryNote,
    customerTariff,
};

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::DocumentTypeEnum>
{
    static constexpr EnumCode<DocumentTypeEnum> table[] = {
        {DocumentTypeEnum::saleInvoice, "SALE_INVOICE"},
        {DocumentTypeEnum::saleDeliveryNote, "SALE_DELIVERY_NOTE"},
        {DocumentTypeEnum::saleInvoiceStatement, "SALE_INVOICE_STATEMENT"},
        {DocumentTypeEnum::arrivalDeliveryNote, "ARRIVAL_DELIVERY_NOTE"},
        {DocumentTypeEnum::customerTariff, "CUSTOMER_TARIFF"},
    };
};

namespace zavo {
// The wire code of a document type, e.g. "SALE_INVOICE".
inline QString documentTypeCode(DocumentTypeEnum type)
{
    return json::enumText(type);
}
} // namespace zavo
