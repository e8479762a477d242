#pragma once

#include "models/json/zavo_date_time.h"
#include "models/tax/tax_appliance.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The members the three kinds of tax profile share: which regimes of which
// taxes a customer's sales, a supplier's purchases or a product carry.
struct TaxProfileBase
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    bool actif = false;
    bool included = false; // taxes included in the gross price
    QList<TaxAppliance> appliances;

    bool sameAs(const TaxProfileBase &other) const
    {
        return code == other.code && name == other.name && actif == other.actif
               && included == other.included && appliances == other.appliances;
    }
    bool operator==(const TaxProfileBase &other) const { return sameAs(other); }
};

// The profile pages handle the three kinds through their common shape.
using TaxProfile = TaxProfileBase;

struct TaxCustomerProfile : TaxProfileBase
{
    bool operator==(const TaxCustomerProfile &other) const { return sameAs(other); }
    // Never equal to a profile of another kind, nor to the common shape.
    bool operator==(const TaxProfileBase &) const = delete;
};

struct TaxSupplierProfile : TaxProfileBase
{
    bool operator==(const TaxSupplierProfile &other) const { return sameAs(other); }
    // Never equal to a profile of another kind, nor to the common shape.
    bool operator==(const TaxProfileBase &) const = delete;
};

struct TaxProductProfile : TaxProfileBase
{
    bool operator==(const TaxProductProfile &other) const { return sameAs(other); }
    // Never equal to a profile of another kind, nor to the common shape.
    bool operator==(const TaxProfileBase &) const = delete;
};

// POST ".../New" of any profile kind.
struct TaxProfileCreate
{
    QString code;
    QString name;
    bool included = false;

    static TaxProfileCreate create() { return {}; }
    bool operator==(const TaxProfileCreate &) const = default;
};

// One change of a profile's regime entries: "CREATE" adds the regime
// `applianceId`, "UPDATE" changes its `included` flag, "DELETE" removes it.
struct TaxProfileApplianceUpdate
{
    qint64 applianceId = 0;
    QString action;
    bool included = false;

    static TaxProfileApplianceUpdate create() { return {}; }
    bool operator==(const TaxProfileApplianceUpdate &) const = default;
};

// PUT ".../Update" of any profile kind.
struct TaxProfileUpdate
{
    qint64 taxProfileId = 0;
    QString name;
    bool included = false;
    QList<TaxProfileApplianceUpdate> appliances;

    static TaxProfileUpdate create() { return {}; }
    bool operator==(const TaxProfileUpdate &) const = default;
};

QString toString(const TaxCustomerProfile &value);
QString toString(const TaxSupplierProfile &value);
QString toString(const TaxProductProfile &value);
QString toString(const TaxProfileCreate &value);
QString toString(const TaxProfileApplianceUpdate &value);
QString toString(const TaxProfileUpdate &value);

} // namespace zavo
