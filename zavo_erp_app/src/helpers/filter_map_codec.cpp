/*
 * Converts between the loosely typed QVariantMap of a list's request and a typed filter body, with
 * ordered JSON as the step between. Decoding turns each map value into JSON and lets the json
 * helpers build the filter; encoding has them write the filter as JSON and turns each key back
 * into a variant. Two recursive functions do the value conversion and have to stay in step, so
 * that what one writes the other can read. The templates are defined here and not in the header,
 * so the instantiations at the end decide which filters can be used.
 */
#include "helpers/filter_map_codec.h"

#include "models/accounting/cost.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/accounting/vat_line_accounting_breakdown_filter.h"
#include "models/ai/ai_purchase_invoice.h"
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_invoice.h"
#include "models/customer/customer_filter.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/deposit/deposit_return.h"
#include "models/inventory/inventory_filter.h"
#include "models/drm/drm_bodies.h"
#include "models/intrastat/intrastat_requests.h"
#include "models/json/json_fwd.h"
#include "models/manufacturing/manufacturing_production_filter.h"
#include "models/product/product_bodies.h"
#include "models/sale/sale_filters.h"
#include "models/stock/lot_filter.h"
#include "models/stock/movement.h"
#include "models/supplier/supplier_filter.h"
#include "models/tax/vat_rate.h"
#include "models/waste/waste_declaration_bodies.h"

#include <QVariantList>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

// Converts one value, going down into maps and lists. The variant's stored type decides, not what
// it could be converted to: the text "5" stays a string and is not made a number.
nlohmann::ordered_json jsonOfFilterValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        // An invalid variant stands for a key without value; variantOfFilterJson gives the same
        // back for null.
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // The integer types all go through one signed 64-bit number, so their original width is
        // not kept.
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QVariantMap: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = jsonOfFilterValue(it.value());
        return object;
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        // toList also turns a QStringList into a list of variants, which lets both list types
        // share this loop.
        for (const QVariant &item : value.toList())
            array.push_back(jsonOfFilterValue(item));
        return array;
    }
    default:
        // Other types go out as the text QVariant gives them, a QDate for instance as
        // "2024-03-01". A type with no text form becomes an empty string, not null and not an
        // error.
        return value.toString().toStdString();
    }
}

// The reverse of jsonOfFilterValue, though types can widen on the way: an Int 50 becomes the JSON
// number 50 and comes back as a LongLong. Code reading the map should convert values rather than
// compare type ids.
QVariant variantOfFilterJson(const nlohmann::ordered_json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    // Has to come before is_number, which is true for integers as well and would turn every id or
    // count into a double.
    if (value.is_number_integer())
        return QVariant::fromValue(value.get<qint64>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        // Lists of texts stay string lists: the search box adds chip values to them.
        bool texts = true;
        for (const auto &item : value)
            texts = texts && item.is_string();
        // An empty array also passes, since no item spoke against it, and becomes an empty
        // QStringList. One item that is not a text, as in ["a", 1], makes the whole list a
        // QVariantList.
        if (texts) {
            QStringList list;
            for (const auto &item : value)
                list.append(QString::fromStdString(item.get<std::string>()));
            return list;
        }
        QVariantList list;
        for (const auto &item : value)
            list.append(variantOfFilterJson(item));
        return list;
    }
    if (value.is_object()) {
        QVariantMap map;
        for (const auto &[key, item] : value.items())
            map.insert(QString::fromStdString(key), variantOfFilterJson(item));
        return map;
    }
    // What is left, null above all, becomes an invalid variant.
    return {};
}

} // namespace

template<class Filter>
Filter decodeFilterMap(const QVariantMap &map)
{
    // Started explicitly as an object, so that an empty map decodes from {} and not from null.
    // Keys holding invalid variants are passed on as null, not dropped.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = jsonOfFilterValue(it.value());
    return json::decodeOrdered<Filter>(object);
}

template<class Filter>
QVariantMap encodeFilterMap(const Filter &filter, bool keepUnset)
{
    QVariantMap map;
    // Kept in a named variable because items() only refers to the JSON it walks; called on a
    // temporary, it would leave the loop reading a destroyed object.
    const nlohmann::ordered_json encoded = json::encode(filter);
    // The test covers the top level only: a null inside a nested object or list stays in the map
    // as an invalid variant, whatever `keepUnset` says.
    for (const auto &[key, value] : encoded.items())
        if (keepUnset || !value.is_null())
            map.insert(QString::fromStdString(key), variantOfFilterJson(value));
    return map;
}

// Other source files see only the declarations, so a filter type without its line here compiles at
// the caller and then fails to link. Each type needs its full definition included above.
template CostFilter decodeFilterMap<CostFilter>(const QVariantMap &);
template LotFilter decodeFilterMap<LotFilter>(const QVariantMap &);
template DepositProductFilter decodeFilterMap<DepositProductFilter>(const QVariantMap &);
template DepositSaleReturnFilters decodeFilterMap<DepositSaleReturnFilters>(const QVariantMap &);
template DepositArrivalReturnFilters decodeFilterMap<DepositArrivalReturnFilters>(const QVariantMap &);
template SaleFilter decodeFilterMap<SaleFilter>(const QVariantMap &);
template SaleInvoiceFilters decodeFilterMap<SaleInvoiceFilters>(const QVariantMap &);
template ArrivalFilter decodeFilterMap<ArrivalFilter>(const QVariantMap &);
template ArrivalInvoiceFilter decodeFilterMap<ArrivalInvoiceFilter>(const QVariantMap &);
template AiPurchaseInvoiceFilter decodeFilterMap<AiPurchaseInvoiceFilter>(const QVariantMap &);
template ProductFilter decodeFilterMap<ProductFilter>(const QVariantMap &);
template CustomerFilter decodeFilterMap<CustomerFilter>(const QVariantMap &);
template SupplierFilter decodeFilterMap<SupplierFilter>(const QVariantMap &);
template ArrivalDetailFilter decodeFilterMap<ArrivalDetailFilter>(const QVariantMap &);
template VatRateFilter decodeFilterMap<VatRateFilter>(const QVariantMap &);
template MovementFilter decodeFilterMap<MovementFilter>(const QVariantMap &);
template DRMFilter decodeFilterMap<DRMFilter>(const QVariantMap &);
template ManufacturingProductionFilter decodeFilterMap<ManufacturingProductionFilter>(
    const QVariantMap &);
template VatLineAccountingBreakdownFilter decodeFilterMap<VatLineAccountingBreakdownFilter>(
    const QVariantMap &);
template TaxExtendedAccountingBreakdownFilter decodeFilterMap<TaxExtendedAccountingBreakdownFilter>(
    const QVariantMap &);
template InventoryFilter decodeFilterMap<InventoryFilter>(const QVariantMap &);
template InventoryProductFilter decodeFilterMap<InventoryProductFilter>(const QVariantMap &);
template InventoryMovementFilter decodeFilterMap<InventoryMovementFilter>(const QVariantMap &);
// Encoding is instantiated separately from decoding. CostFilter, DepositProductFilter,
// DepositSaleReturnFilters and DepositArrivalReturnFilters have only the decoding line, so calling
// encodeFilterMap on one of them needs a new line here. The default of `keepUnset` belongs to the
// header's declaration and cannot be repeated in these lines.
template QVariantMap encodeFilterMap<InventoryFilter>(const InventoryFilter &, bool);
template QVariantMap encodeFilterMap<InventoryProductFilter>(const InventoryProductFilter &, bool);
template WasteDeclarationFilters decodeFilterMap<WasteDeclarationFilters>(const QVariantMap &);
template QVariantMap encodeFilterMap<WasteDeclarationFilters>(const WasteDeclarationFilters &, bool);
template IntrastatFilter decodeFilterMap<IntrastatFilter>(const QVariantMap &);
template QVariantMap encodeFilterMap<InventoryMovementFilter>(const InventoryMovementFilter &, bool);
template QVariantMap encodeFilterMap<LotFilter>(const LotFilter &, bool);
template QVariantMap encodeFilterMap<SaleFilter>(const SaleFilter &, bool);
template QVariantMap encodeFilterMap<SaleInvoiceFilters>(const SaleInvoiceFilters &, bool);
template QVariantMap encodeFilterMap<ArrivalFilter>(const ArrivalFilter &, bool);
template QVariantMap encodeFilterMap<ArrivalInvoiceFilter>(const ArrivalInvoiceFilter &, bool);
template QVariantMap encodeFilterMap<AiPurchaseInvoiceFilter>(const AiPurchaseInvoiceFilter &, bool);
template QVariantMap encodeFilterMap<ProductFilter>(const ProductFilter &, bool);
template QVariantMap encodeFilterMap<CustomerFilter>(const CustomerFilter &, bool);
template QVariantMap encodeFilterMap<SupplierFilter>(const SupplierFilter &, bool);
template QVariantMap encodeFilterMap<ArrivalDetailFilter>(const ArrivalDetailFilter &, bool);
template QVariantMap encodeFilterMap<VatRateFilter>(const VatRateFilter &, bool);
template QVariantMap encodeFilterMap<MovementFilter>(const MovementFilter &, bool);
template QVariantMap encodeFilterMap<DRMFilter>(const DRMFilter &, bool);
template QVariantMap encodeFilterMap<ManufacturingProductionFilter>(
    const ManufacturingProductionFilter &, bool);
template QVariantMap encodeFilterMap<VatLineAccountingBreakdownFilter>(
    const VatLineAccountingBreakdownFilter &, bool);
template QVariantMap encodeFilterMap<TaxExtendedAccountingBreakdownFilter>(
    const TaxExtendedAccountingBreakdownFilter &, bool);
template QVariantMap encodeFilterMap<IntrastatFilter>(const IntrastatFilter &, bool);

} // namespace zavo
