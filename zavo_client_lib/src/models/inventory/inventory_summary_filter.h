/*
 * Carries the choices for one printed summary and the text code each enum choice has in JSON. The
 * struct starts with the standard edition, the three display switches off and both enum filters at
 * all, so a caller sets the inventory and whatever differs. The EnumCodes specialisations follow
 * the enums they describe and must be seen before a codec first uses them.
 */
#pragma once

// Body of the inventory summary the server prints; encoded only.
#include "models/json/enum_codes.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zavo {

enum class InventorySummaryEdition { standard, gap, valued };
enum class InventoryEntryFilter { all, entered, notEntered };
enum class InventoryQuantityFilter { all, positive, negative, zero, nonZero };

struct InventorySummaryFilter
{
    qint64 inventoryId = 0;
    // The five lists start empty and cannot be null, whereas the two single ids below express no
    // choice as null.
    QList<qint64> locationIds;
    QList<qint64> aisleIds;
    QList<qint64> categoryIds;
    QList<qint64> familyIds;
    QList<qint64> subFamilyIds;
    std::optional<qint64> productId;  // null: every product
    std::optional<qint64> supplierId; // null: every supplier
    InventorySummaryEdition edition = InventorySummaryEdition::standard;
    bool movementDetail = false;
    bool showTheoreticalStock = false;
    bool showAmounts = false;
    InventoryEntryFilter entry = InventoryEntryFilter::all;
    InventoryQuantityFilter quantity = InventoryQuantityFilter::all;

    bool operator==(const InventorySummaryFilter &) const = default;
};

QString toString(const InventorySummaryFilter &value);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::InventorySummaryEdition>
{
    // Codes are spelled out, not derived from the enumerator names, so renaming an enumerator
    // leaves its code unchanged. A new enumerator needs its own row.
    static constexpr EnumCode<InventorySummaryEdition> table[] = {
        {InventorySummaryEdition::standard, "STANDARD"},
        {InventorySummaryEdition::gap, "GAP"},
        {InventorySummaryEdition::valued, "VALUED"},
    };
};

template<>
struct zavo::json::EnumCodes<zavo::InventoryEntryFilter>
{
    static constexpr EnumCode<InventoryEntryFilter> table[] = {
        {InventoryEntryFilter::all, "ALL"},
        {InventoryEntryFilter::entered, "ENTERED"},
        {InventoryEntryFilter::notEntered, "NOT_ENTERED"},
    };
};

template<>
struct zavo::json::EnumCodes<zavo::InventoryQuantityFilter>
{
    static constexpr EnumCode<InventoryQuantityFilter> table[] = {
        {InventoryQuantityFilter::all, "ALL"},
        {InventoryQuantityFilter::positive, "POSITIVE"},
        {InventoryQuantityFilter::negative, "NEGATIVE"},
        {InventoryQuantityFilter::zero, "ZERO"},
        {InventoryQuantityFilter::nonZero, "NON_ZERO"},
    };
};
