/*
 * Describes the waste declaration records and request bodies to Boost.Describe and declares a JSON
 * codec for each, all with the Truncate rule on the whole struct. The search filters differ: they
 * use the filter codec and spell out the JSON keys that do not match their field names.
 * WasteDeclaration::clone then relies on the record codecs, sending a declaration through JSON and
 * back, so a change to a description or a rule can also change what a clone holds.
 */
#include "models/json/codec.h"
#include "models/waste/waste_declaration.h"
#include "models/waste/waste_declaration_bodies.h"

namespace zavo {
// The lists use the C++ field names; where the JSON key differs, as with warehouseId and
// "warehouse_id", the codec below gives it through key(). WasteDeclarationFilters names page, take
// and sortBy last, matching the place of the paging keys in the search body. Only the update line
// has a detailId, since the record line carries none. Renaming a field means changing its list
// here too, or the file no longer compiles.
BOOST_DESCRIBE_STRUCT(WasteDeclarationDetail,
                      (),
                      (declarationId,
                       productId,
                       productCode,
                       label1,
                       label2,
                       lotId,
                       lotCode,
                       wasteTypeId,
                       wasteTypeCode,
                       wasteTypeName,
                       buyUnitId,
                       qtyBox,
                       qtyUnit,
                       qtyWeight,
                       qtyVolume,
                       costPrice,
                       wasteValue,
                       referenceDoc,
                       notes,
                       product,
                       lot,
                       buyUnit))
BOOST_DESCRIBE_STRUCT(WasteDeclaration,
                      (),
                      (declarationChrono,
                       declarationCode,
                       declarationDate,
                       status,
                       warehouseId,
                       warehouseCode,
                       warehouseName,
                       totalWasteValue,
                       totalWasteBox,
                       totalWasteUnit,
                       totalWasteWeight,
                       totalWasteVolume,
                       remark,
                       validatedDate,
                       details))
BOOST_DESCRIBE_STRUCT(WasteDeclarationFilters,
                      (),
                      (search,
                       status,
                       warehouseId,
                       productId,
                       wasteTypeId,
                       dateFrom,
                       dateTo,
                       page,
                       take,
                       sortBy))
BOOST_DESCRIBE_STRUCT(WasteDeclarationDetailCreate,
                      (),
                      (productId,
                       lotId,
                       wasteTypeId,
                       qtyBox,
                       qtyUnit,
                       qtyWeight,
                       qtyVolume,
                       referenceDoc,
                       notes))
BOOST_DESCRIBE_STRUCT(WasteDeclarationCreate, (), (declarationDate, warehouseId, remark, details))
BOOST_DESCRIBE_STRUCT(WasteDeclarationDetailUpdate,
                      (),
                      (detailId,
                       productId,
                       lotId,
                       wasteTypeId,
                       qtyBox,
                       qtyUnit,
                       qtyWeight,
                       qtyVolume,
                       referenceDoc,
                       notes))
BOOST_DESCRIBE_STRUCT(WasteDeclarationUpdate,
                      (),
                      (declarationId, status, declarationDate, remark, details))
} // namespace zavo

// Records: whole numbers may come as reals and are cut toward zero.
ZAVO_JSON_CODEC(zavo::WasteDeclarationDetail, all(Truncate))
ZAVO_JSON_CODEC(zavo::WasteDeclaration, all(Truncate))
// The list hands its filter map back: every key may be missing.
ZAVO_JSON_FILTER_CODEC(zavo::WasteDeclarationFilters,
                       all(Truncate),
                       on(key("warehouse_id"), &WasteDeclarationFilters::warehouseId),
                       on(key("product_id"), &WasteDeclarationFilters::productId),
                       on(key("waste_type_id"), &WasteDeclarationFilters::wasteTypeId),
                       on(key("date_from"), &WasteDeclarationFilters::dateFrom),
                       on(key("date_to"), &WasteDeclarationFilters::dateTo),
                       on(Default | key("_Page"), &WasteDeclarationFilters::page),
                       on(Default | key("_Take"), &WasteDeclarationFilters::take),
                       on(key("_SortBy"), &WasteDeclarationFilters::sortBy))
ZAVO_JSON_CODEC(zavo::WasteDeclarationDetailCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::WasteDeclarationCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::WasteDeclarationDetailUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::WasteDeclarationUpdate, all(Truncate))

namespace zavo {

// The copy is only as complete as the codecs: the lines in details, and the product, lot and
// buyUnit inside them, pass through the codecs of their own types. Fractional quantities are
// doubles, so a qtyWeight of 2.5 is not cut to 2 by Truncate, which concerns whole-number fields
// such as productId.
WasteDeclaration WasteDeclaration::clone() const
{
    // The target type is named explicitly because the encoded JSON does not carry it. Nothing is
    // caught here, so an exception from writing or reading reaches the caller instead of a
    // half-filled copy.
    return json::detail::readModel<WasteDeclaration>(json::encode(*this));
}

} // namespace zavo
