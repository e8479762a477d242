#pragma once

#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The tax profile of a customer: which taxes its sales carry. Its appliances
// are kept as sent until the tax pages give them a record of their own.
struct TaxCustomerProfile
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    bool actif = false;
    bool included = false; // false when absent or null
    QList<RawJson> appliances;

    bool operator==(const TaxCustomerProfile &) const = default;
};

// One tax applied by a supplier tax profile.
struct TaxSupplierAppliance
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    qint64 taxId = 0;
    bool included = false;      // false when absent or null
    std::optional<RawJson> tax; // the tax itself, as sent

    // The appliance's own settings; the row fields and the nested tax do not count.
    bool operator==(const TaxSupplierAppliance &other) const
    {
        return code == other.code && name == other.name && complements == other.complements
               && taxId == other.taxId && included == other.included;
    }
};

// The tax profile of a supplier: which taxes its purchases carry.
struct TaxSupplierProfile
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    bool actif = false;
    bool included = false; // false when absent or null
    QList<TaxSupplierAppliance> appliances;

    bool operator==(const TaxSupplierProfile &) const = default;
};

QString toString(const TaxCustomerProfile &value);
QString toString(const TaxSupplierAppliance &value);
QString toString(const TaxSupplierProfile &value);

} // namespace zavo
