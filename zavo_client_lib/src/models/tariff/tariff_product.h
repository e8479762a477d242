#pragma once

#include "models/json/zavo_date_time.h"
#include "models/product/product.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One product line of a tariff: the product's specific pricing in it.
struct TariffProduct
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 tariffId = 0;
    qint64 productId = 0;
    std::optional<QString> specificType; // "FIX", "COEF", "AMOUNT" or none: the tariff's own rule
    std::optional<double> fixedTariff;
    std::optional<double> specificCoefficient;
    std::optional<double> addedAmount;
    std::optional<Product> product; // when the server includes it

    // A deep copy through the JSON form.
    TariffProduct clone() const;

    auto props() const
    {
        return std::tie(tariffId,
                        productId,
                        specificType,
                        fixedTariff,
                        specificCoefficient,
                        addedAmount,
                        product);
    }
    bool operator==(const TariffProduct &other) const;
};

// One line change inside a tariff update; `action` is "CREATE", "UPDATE" or "DELETE".
struct TariffProductUpdate
{
    qint64 productId = 0;
    std::optional<QString> specificType;
    std::optional<double> fixedTariff;
    std::optional<double> specificCoefficient;
    std::optional<double> addedAmount;
    QString action;

    static TariffProductUpdate create() { return {}; }
    bool operator==(const TariffProductUpdate &) const = default;
};

// The line values given to every product added in bulk.
struct TariffProductBulkAdd
{
    std::optional<QString> specificType;
    std::optional<double> fixedTariff;
    std::optional<double> specificCoefficient;
    std::optional<double> addedAmount;

    static TariffProductBulkAdd create() { return {}; }
    bool operator==(const TariffProductBulkAdd &) const = default;
};

struct TariffProductFamilyAdd
{
    qint64 familyId = 0;
    TariffProductBulkAdd tariffProduct;

    bool operator==(const TariffProductFamilyAdd &) const = default;
};

struct TariffProductCategoryAdd
{
    qint64 categoryId = 0;
    TariffProductBulkAdd tariffProduct;

    bool operator==(const TariffProductCategoryAdd &) const = default;
};

QString toString(const TariffProduct &value);
QString toString(const TariffProductUpdate &value);
QString toString(const TariffProductBulkAdd &value);
QString toString(const TariffProductFamilyAdd &value);
QString toString(const TariffProductCategoryAdd &value);

} // namespace zavo
