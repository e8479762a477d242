#pragma once

// The body of every lot search. Its criteria change in place between two
// loads of a lot list.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// POST "/Stock/Lot/Search".
struct LotFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<qint64> categoryId;
    std::optional<qint64> supplierId;
    std::optional<qint64> productId;
    std::optional<qint64> familyId;
    std::optional<qint64> subfamilyId;
    std::optional<qint64> warehouseId;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;
    std::optional<QString> state;   // "1" active only, "0" settled only, null both
    bool distinctWarehouse = false; // required: one row per lot and warehouse holding it

    bool operator==(const LotFilter &) const = default;
};

QString toString(const LotFilter &value);

} // namespace zavo
