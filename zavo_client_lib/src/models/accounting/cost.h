#pragma once

// The cost referential: the fees billed to customers and the charges kept
// internal, for arrivals or sales, counted per unit or as a lump sum.
#include "models/common/search_paging.h"
#include "models/customer/customer.h"
#include "models/json/zavo_date_time.h"
#include "models/supplier/supplier.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// "B" box, "U" piece, "W" weight, "V" volume; any other code is a
// percentage of the amount excluding tax.
struct CostUnit
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;
    QString complements;
    bool actif = true;

    // A unit picked from one loaded list equals the same unit read elsewhere.
    bool operator==(const CostUnit &other) const
    {
        return code == other.code && name == other.name && complements == other.complements
               && actif == other.actif;
    }
};

// To whom a cost applies: one supplier ("S"), one customer ("C"), one family
// ("F") or everybody ("*"). Rows made on the client have id 0, costId 0 and
// an empty scopeType.
struct CostScope
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 costId = 0;
    QString scopeType;
    QString scopeTo;
    std::optional<qint64> thirdPartyId;
    std::optional<qint64> thirdPartyFamilyId;
    std::optional<Supplier> supplier;
    std::optional<ValueItem> supplierFamily;
    std::optional<Customer> customer;
    std::optional<ValueItem> customerFamily;

    bool operator==(const CostScope &other) const
    {
        return costId == other.costId && scopeType == other.scopeType && scopeTo == other.scopeTo
               && thirdPartyId == other.thirdPartyId
               && thirdPartyFamilyId == other.thirdPartyFamilyId;
    }
};

struct Cost
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    bool actif = true;  // absent or null reads as active
    QString costType;   // "FEE" or "CHARGE"
    QString costScope;  // "ARRIVAL" or "SALE"
    QString costMethod; // "UNIT" or "TOTAL"
    std::optional<qint64> unitId;
    std::optional<double> value;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> accountingNumberId;
    std::optional<double> waiverThreshold; // fees only: the "franco" amount
    std::optional<CostUnit> unit;
    std::optional<QList<CostScope>> scopes; // none when the answer has no rows

    bool operator==(const Cost &other) const;
};

// POST "/Cost/Search".
struct CostFilter : SearchPaging
{
    std::optional<QString> costType; // "cost_type"

    bool operator==(const CostFilter &) const = default;
};

// The four values that name one cost, sent together by "/Cost/Get" and
// "/Cost/Delete".
struct CostKey
{
    QString costType;
    QString costScope;
    QString costMethod;
    qint64 costId = 0;

    bool operator==(const CostKey &) const = default;
};
using CostGet = CostKey;
using CostDelete = CostKey;

CostKey costKeyOf(const Cost &cost);

// One pending change of a cost's scope rows. For "CREATE" scopeId names the
// target (supplier, customer, family value item, 0 for "*"); for "DELETE"
// it names the scope row to remove.
struct CostScopeUpdate
{
    std::optional<qint64> scopeId;
    QString scopeTo;
    QString action;

    bool operator==(const CostScopeUpdate &) const = default;
};

// POST "/Cost/New".
struct CostCreate
{
    QString code;
    std::optional<QString> name;
    QString costType;
    QString costScope;
    QString costMethod;
    std::optional<qint64> unitId;
    std::optional<double> value;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> accountingNumberId;
    std::optional<double> waiverThreshold;
    QList<CostScopeUpdate> scopes;

    bool operator==(const CostCreate &) const = default;
};

// PUT "/Cost/Update": the code, type, scope and method never change; the
// value is always sent.
struct CostUpdate
{
    QString costType;
    QString costScope;
    QString costMethod;
    qint64 costId = 0;
    std::optional<QString> name;
    std::optional<qint64> unitId;
    double value = 0;
    std::optional<qint64> vatApplianceId;
    std::optional<qint64> accountingNumberId;
    std::optional<double> waiverThreshold;
    QList<CostScopeUpdate> scopes;

    bool operator==(const CostUpdate &) const = default;
};

QString toString(const CostUnit &value);
QString toString(const CostScope &value);
QString toString(const Cost &value);
QString toString(const CostFilter &value);
QString toString(const CostKey &value);
QString toString(const CostScopeUpdate &value);
QString toString(const CostCreate &value);
QString toString(const CostUpdate &value);

} // namespace zavo
