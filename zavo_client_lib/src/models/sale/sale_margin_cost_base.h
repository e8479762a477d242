#pragma once

#include "models/json/enum_codes.h"

#include <QString>

namespace zavo {

// The sale setting "sale.margin_cost_base": the cost line margins and dynamic
// tariffs are based on.
enum class SaleMarginCostBase { pmpa, pmps, prixRevient, tarifBase };

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::SaleMarginCostBase>
{
    static constexpr EnumCode<SaleMarginCostBase> table[] = {
        {SaleMarginCostBase::pmpa, "pmpa"},
        {SaleMarginCostBase::pmps, "pmps"},
        {SaleMarginCostBase::prixRevient, "prix_revient"},
        {SaleMarginCostBase::tarifBase, "tarif_base"},
    };
    static constexpr SaleMarginCostBase fallback = SaleMarginCostBase::pmps;
};

namespace zavo {
// The setting's code text ("prix_revient"), as the price engine receives it.
inline QString saleMarginCostBaseCode(SaleMarginCostBase value)
{
    return json::enumText(value);
}
// The value of a setting's code; any other code gives `pmps`.
inline SaleMarginCostBase saleMarginCostBaseFromCode(const QString &code)
{
    return *json::enumFromCode<SaleMarginCostBase>(code.toStdString());
}
} // namespace zavo
