#pragma once

// The bodies that create and change the VAT regimes of third parties and of
// products; a regime's code never changes once it is created.
#include <QString>

namespace zavo {

// POST "/Vat/Appliance/ThirdParty/New".
struct VatThirdPartyApplianceCreate
{
    QString code;
    QString name;
    bool vatSelfLiquidation = false; // reverse charge

    static VatThirdPartyApplianceCreate create() { return {}; }
    // The reverse-charge flag does not count.
    bool operator==(const VatThirdPartyApplianceCreate &other) const
    {
        return code == other.code && name == other.name;
    }
};

// PUT "/Vat/Appliance/ThirdParty/Update".
struct VatThirdPartyApplianceUpdate
{
    qint64 applianceId = 0;
    QString name;
    bool vatSelfLiquidation = false;

    static VatThirdPartyApplianceUpdate create() { return {}; }
    bool operator==(const VatThirdPartyApplianceUpdate &other) const
    {
        return applianceId == other.applianceId && name == other.name;
    }
};

// POST "/Vat/Appliance/Product/New".
struct VatProductApplianceCreate
{
    QString code;
    QString name;

    static VatProductApplianceCreate create() { return {}; }
    bool operator==(const VatProductApplianceCreate &) const = default;
};

// PUT "/Vat/Appliance/Product/Update".
struct VatProductApplianceUpdate
{
    qint64 applianceId = 0;
    QString name;

    static VatProductApplianceUpdate create() { return {}; }
    bool operator==(const VatProductApplianceUpdate &) const = default;
};

QString toString(const VatThirdPartyApplianceCreate &value);
QString toString(const VatThirdPartyApplianceUpdate &value);
QString toString(const VatProductApplianceCreate &value);
QString toString(const VatProductApplianceUpdate &value);

} // namespace zavo
