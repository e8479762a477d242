#pragma once

// The business records copied into the price engine's inputs, just before a
// computation. A mapping copies values; it never changes its source.
#include "helpers/tariff/tariff_calc_models.h"

#include <QtGlobal>

#include <optional>

namespace zavo {

struct Customer;
struct Lot;
struct Product;
struct Tariff;
struct TariffConditionalPrice;
struct TariffProduct;

TariffCalcProduct toTariffCalc(const Product &product);
// With a line, the engine sees that line alone; otherwise every line of the
// tariff, in order (none when the server sent none).
TariffCalcTariff toTariffCalc(const Tariff &tariff, const TariffProduct *line = nullptr);
// The tariff as the engine prices that product: the tariff's first line of the
// product alone (the one the engine would pick among all), or no line.
TariffCalcTariff toTariffCalcFor(const Tariff &tariff, qint64 productId);
TariffCalcTariffProduct toTariffCalc(const TariffProduct &line);
TariffCalcCustomer toTariffCalc(const Customer &customer);
// The lot's price with the taxes other than VAT when `customerIncluded`,
// without them otherwise.
TariffCalcLot toTariffCalc(const Lot &lot, bool customerIncluded);
// The quantities and the nested display records stay behind.
TariffCalcCondition toTariffCalc(const TariffConditionalPrice &condition);

} // namespace zavo
