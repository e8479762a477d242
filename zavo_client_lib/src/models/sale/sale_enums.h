#pragma once

// The sales vocabulary that travels as text codes: in request bodies, in
// document records and in the server's setting rows.
#include "models/json/enum_codes.h"
#include "models/sale/sale_margin_cost_base.h"

#include <QString>

#include <optional>

namespace zavo {

// The status a new sales or purchase document starts in.
enum class OrderStatusEnum { quote, ordered, inProgress, confirmed };

// The kind of a credit note.
enum class OrderCreditNoteTypeEnum { price, _return };

// Setting "sale.lot_substitution": whether a line may take a lot of another product.
enum class SaleLotSubstitutionEnum { none, cuttable, perProduct };

// Setting "sale.input.type": the layout of sales line entry.
enum class SaleSeizureTypeEnum { normal, fast, supplyInput };

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::OrderStatusEnum>
{
    static constexpr EnumCode<OrderStatusEnum> table[] = {
        {OrderStatusEnum::quote, "Q", "quote"},
        {OrderStatusEnum::ordered, "O", "ordered"},
        {OrderStatusEnum::inProgress, "P", "inProgress"},
        {OrderStatusEnum::confirmed, "C", "confirmed"},
    };
};

template<>
struct zavo::json::EnumCodes<zavo::OrderCreditNoteTypeEnum>
{
    static constexpr EnumCode<OrderCreditNoteTypeEnum> table[] = {
        {OrderCreditNoteTypeEnum::price, "PRICE", "price"},
        {OrderCreditNoteTypeEnum::_return, "RETURN", "_return"},
    };
};

template<>
struct zavo::json::EnumCodes<zavo::SaleLotSubstitutionEnum>
{
    static constexpr EnumCode<SaleLotSubstitutionEnum> table[] = {
        {SaleLotSubstitutionEnum::none, "none", "none"},
        {SaleLotSubstitutionEnum::cuttable, "cuttable", "cuttable"},
        {SaleLotSubstitutionEnum::perProduct, "per_product", "perProduct"},
    };
    static constexpr SaleLotSubstitutionEnum fallback = SaleLotSubstitutionEnum::none;
};

template<>
struct zavo::json::EnumCodes<zavo::SaleSeizureTypeEnum>
{
    static constexpr EnumCode<SaleSeizureTypeEnum> table[] = {
        {SaleSeizureTypeEnum::normal, "normal", "normal"},
        {SaleSeizureTypeEnum::fast, "fast", "fast"},
        {SaleSeizureTypeEnum::supplyInput, "supply-input", "supplyInput"},
    };
    static constexpr SaleSeizureTypeEnum fallback = SaleSeizureTypeEnum::normal;
};

namespace zavo {

// The code a request or setting carries ("Q", "RETURN", "per_product", ...).
inline QString orderStatusCode(OrderStatusEnum value)
{
    return json::enumText(value);
}
inline QString orderCreditNoteTypeCode(OrderCreditNoteTypeEnum value)
{
    return json::enumText(value);
}
inline QString saleLotSubstitutionCode(SaleLotSubstitutionEnum value)
{
    return json::enumText(value);
}
inline QString saleSeizureTypeCode(SaleSeizureTypeEnum value)
{
    return json::enumText(value);
}

// Look-ups by exact code. The two settings fall back to their first value for
// an unknown, empty or missing code; a credit-note type has no fallback.
SaleLotSubstitutionEnum saleLotSubstitutionFromValue(const std::optional<QString> &code);
SaleSeizureTypeEnum saleSeizureTypeFromValue(const std::optional<QString> &code);
SaleMarginCostBase saleMarginCostBaseFromCode(const std::optional<QString> &code);
std::optional<OrderCreditNoteTypeEnum> orderCreditNoteTypeFromCode(
    const std::optional<QString> &code);

// "SaleMarginCostBase.prixRevient", "OrderCreditNoteTypeEnum._return".
QString toString(OrderStatusEnum value);
QString toString(OrderCreditNoteTypeEnum value);
QString toString(SaleLotSubstitutionEnum value);
QString toString(SaleSeizureTypeEnum value);
QString toString(SaleMarginCostBase value);

} // namespace zavo
