#pragma once

#include "models/sale/sale_detail.h"

#include <QString>

#include <optional>

namespace zavo {

// A line the customer refused, with the sales line it refers to.
struct DeliveryRoundInstanceOrderDetail
{
    qint64 id = 0;
    std::optional<SaleDetail> salDetail;

    bool operator==(const DeliveryRoundInstanceOrderDetail &) const = default;
};

QString toString(const DeliveryRoundInstanceOrderDetail &value);

} // namespace zavo
