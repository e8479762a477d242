#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// A duty charged on document lines besides VAT, identified by its code.
struct TaxTax
{
    static constexpr const char *kStandard = "STANDARD";
    static constexpr const char *kFiscal = "FISCAL";
    static constexpr const char *kCustoms = "CUSTOMS";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    bool actif = false;
    QString taxType; // "STANDARD", "FISCAL" or "CUSTOMS", held as sent

    // Business members only: the identifier and audit members do not count.
    bool operator==(const TaxTax &other) const
    {
        return code == other.code && name == other.name && actif == other.actif
               && taxType == other.taxType;
    }
};

// POST "/Tax/Tax/New".
struct TaxTaxCreate
{
    QString code;
    QString name;
    QString taxType;

    static TaxTaxCreate create() { return {}; }
    bool operator==(const TaxTaxCreate &) const = default;
};

// PUT "/Tax/Tax/Update": the code never changes once created.
struct TaxTaxUpdate
{
    qint64 taxId = 0;
    QString name;
    QString taxType;

    static TaxTaxUpdate create() { return {}; }
    bool operator==(const TaxTaxUpdate &) const = default;
};

QString toString(const TaxTax &value);
QString toString(const TaxTaxCreate &value);
QString toString(const TaxTaxUpdate &value);

} // namespace zavo
