#pragma once

// A tariff: the price list assigned to customers, with its product lines, and
// the bodies that create and change it.
#include "models/json/zavo_date_time.h"
#include "models/tariff/tariff_product.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

struct Tariff
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    bool actif = true;
    QString type; // "FIX" or "COEF"
    std::optional<double> coefficient;
    std::optional<QString> reference; // "DYNAMIC" or "BASE"
    std::optional<double> transportValue;
    std::optional<double> brokerageValue;
    std::optional<qint64> unitId;
    std::optional<QString> unitCode;
    std::optional<QString> unitName;
    std::optional<QString> unitBase; // the fees apply to products sold in this unit base
    QString offCatalogMode = QStringLiteral("ALLOWED");
    std::optional<QList<TariffProduct>> productTariffs; // absent when the server does not send them

    // A deep copy through the JSON form, lines and products included.
    Tariff clone() const;

    auto props() const
    {
        return std::tie(code,
                        name,
                        actif,
                        type,
                        coefficient,
                        reference,
                        transportValue,
                        brokerageValue,
                        unitId,
                        unitName,
                        unitBase,
                        offCatalogMode,
                        productTariffs);
    }
    bool operator==(const Tariff &other) const;
};

struct TariffCreate
{
    QString code;
    QString name;
    QString type;
    std::optional<double> coefficient;
    std::optional<QString> reference;
    std::optional<double> transportValue;
    std::optional<double> brokerageValue;
    std::optional<qint64> unitId;
    QString offCatalogMode = QStringLiteral("ALLOWED");

    static TariffCreate create() { return {}; }
    bool operator==(const TariffCreate &) const = default;
};

// Changes a tariff and its lines in one request; the bulk additions make the
// server create the lines itself.
struct TariffUpdate
{
    qint64 tariffId = 0;
    QString name;
    std::optional<double> coefficient;
    std::optional<QString> reference;
    std::optional<double> transportValue;
    std::optional<double> brokerageValue;
    std::optional<qint64> unitId;
    std::optional<QString> offCatalogMode;
    QList<TariffProductUpdate> productTariffs; // written as an array, empty when no line changes
    std::optional<TariffProductBulkAdd> addAllProducts;
    std::optional<QList<TariffProductCategoryAdd>> addByCategory;
    std::optional<QList<TariffProductFamilyAdd>> addByFamily;

    static TariffUpdate create() { return {}; }
    bool operator==(const TariffUpdate &) const = default;
};

QString toString(const Tariff &value);
QString toString(const TariffCreate &value);
QString toString(const TariffUpdate &value);

} // namespace zavo
