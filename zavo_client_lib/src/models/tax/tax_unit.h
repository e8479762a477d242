#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// A unit tax rates are expressed in (hectolitre, kilogram...).
struct TaxUnit
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    bool actif = false;

    bool operator==(const TaxUnit &other) const
    {
        return code == other.code && name == other.name && complements == other.complements
               && actif == other.actif;
    }
};

QString toString(const TaxUnit &value);

} // namespace zavo
