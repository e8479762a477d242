#pragma once

#include "models/json/zavo_date_time.h"
#include "models/tax/vat_rate.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The reference under which one supplier knows one deposit item, so that the
// supplier's documents can be matched to it.
struct DepositSupplierReference
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 depositProductId = 0;
    qint64 supplierId = 0;
    QString supplierReference;
    std::optional<QString> supplierCode; // filled by the server
    std::optional<QString> supplierName;

    auto props() const { return std::tie(id, depositProductId, supplierId, supplierReference); }
    bool operator==(const DepositSupplierReference &other) const { return props() == other.props(); }
};

// A returnable deposit item (crate, keg, pallet) with its own price, unit
// and VAT regime.
struct DepositProduct
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    double unitPrice = 0;
    qint64 unitId = 0;
    qint64 vatApplianceId = 0;
    std::optional<Unit> unit;
    std::optional<VatProductAppliance> vatAppliance;
    QList<DepositSupplierReference> supplierReferences; // absent or null: empty

    auto props() const
    {
        return std::tie(id, code, name, complements, actif, unitPrice, unitId, vatApplianceId);
    }
    bool operator==(const DepositProduct &other) const { return props() == other.props(); }
};

// POST "/Deposit/Product/New". Filled field by field by the deposit item form.
struct DepositProductCreate
{
    QString code;
    std::optional<QString> name; // null for a blank name
    double unitPrice = 0;
    qint64 unitId = 0;
    qint64 vatApplianceId = 0;

    static DepositProductCreate create() { return {}; }
    bool operator==(const DepositProductCreate &) const = default;
};

// PUT "/Deposit/Product/Update": the code cannot change.
struct DepositProductUpdate
{
    qint64 depositProductId = 0;
    std::optional<QString> name;
    double unitPrice = 0;
    qint64 unitId = 0;
    qint64 vatApplianceId = 0;

    static DepositProductUpdate create() { return {}; }
    bool operator==(const DepositProductUpdate &) const = default;
};

// POST "/Deposit/Product/Reference/Set".
struct DepositSupplierReferenceCreate
{
    qint64 depositProductId = 0;
    qint64 supplierId = 0;
    QString supplierReference;

    bool operator==(const DepositSupplierReferenceCreate &) const = default;
};

QString toString(const DepositSupplierReference &value);
QString toString(const DepositProduct &value);
QString toString(const DepositProductCreate &value);
QString toString(const DepositProductUpdate &value);
QString toString(const DepositSupplierReferenceCreate &value);

} // namespace zavo
