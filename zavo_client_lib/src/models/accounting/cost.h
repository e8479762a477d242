#pragma once

// The cost referential: the fees billed to customers and the charges kept
// internal, for arrivals or sales, counted per unit or as a lump sum.
#include "models/common/search_paging.h"

#include <QString>

#include <optional>

namespace zavo {

// "B" box, "U" piece, "W" weight, "V" volume; any other code is a
// percentage of the amount excluding tax.
struct CostUnit
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;

    bool operator==(const CostUnit &) const = default;
};

struct Cost
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;
    bool actif = true;
    QString costType;   // "FEE" or "CHARGE"
    QString costScope;  // "ARRIVAL" or "SALE"
    QString costMethod; // "UNIT" or "TOTAL"
    std::optional<double> value;
    std::optional<double> waiverThreshold;
    std::optional<CostUnit> unit;

    bool operator==(const Cost &) const = default;
};

// POST "/Cost/Search".
struct CostFilter : SearchPaging
{
    std::optional<QString> costType; // "cost_type"

    bool operator==(const CostFilter &) const = default;
};

QString toString(const CostUnit &value);
QString toString(const Cost &value);
QString toString(const CostFilter &value);

} // namespace zavo
