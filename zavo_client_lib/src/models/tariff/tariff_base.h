#pragma once

#include "models/json/zavo_date_time.h"

#include <optional>
#include <tuple>

namespace zavo {

// A product's current and forecast base sale price.
struct TariffBase
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    double tariff = 0;
    double tariffForecast = 0;

    auto props() const { return std::tie(productId, tariff, tariffForecast); }
    bool operator==(const TariffBase &other) const;
};

// Body that sets a product's base prices.
struct TariffBaseSet
{
    qint64 productId = 0;
    double tariff = 0;
    double tariffForecast = 0;

    static TariffBaseSet create() { return {}; }
    bool operator==(const TariffBaseSet &) const = default;
};

QString toString(const TariffBase &value);
QString toString(const TariffBaseSet &value);

} // namespace zavo
