/*
 * Describes one search request: an optional text and ten optional ids, five on the customer side
 * and five on the product side, on top of the paging inherited from SearchPaging.
 */
#pragma once

#include "models/common/search_paging.h"

#include <QString>

#include <optional>

namespace zavo {

// Search body of conditional prices; which conditions a criterion selects is
// the server's business.
struct TariffConditionalPriceFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<qint64> customerId;
    std::optional<qint64> customerGroupId;
    std::optional<qint64> customerFamilyId;
    std::optional<qint64> customerSubFamilyId;
    std::optional<qint64> customerTariffSegmentId;
    std::optional<qint64> productId;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> productFamilyId;
    std::optional<qint64> productSubFamilyId;
    std::optional<qint64> productTariffSegmentId;

    // The inherited paging is compared too, and an unset criterion differs from one set to 0.
    bool operator==(const TariffConditionalPriceFilter &) const = default;
};

QString toString(const TariffConditionalPriceFilter &value);

} // namespace zavo
