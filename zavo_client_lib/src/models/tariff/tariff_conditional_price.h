#pragma once

// A conditional price: a pricing rule on top of a customer's tariff, for a set
// of customers and a set of products, during an optional validity period.
// BASE conditions replace the tariff price (the lowest wins); ADDITIONAL ones
// adjust the running price in priority order.
#include "models/customer/customer.h"
#include "models/json/zavo_date_time.h"
#include "models/product/product.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

struct TariffConditionalPrice
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null
    QString type; // "BASE" or "ADDITIONAL"
    std::optional<int> priority;
    QString customerApplicationType;
    bool customerApplicationExcluding = false;
    std::optional<qint64> customerId;
    std::optional<qint64> customerGroupId;
    std::optional<qint64> customerFamilyId;
    std::optional<qint64> customerSubFamilyId;
    std::optional<qint64> customerTariffSegmentId;
    QString productApplicationType;
    bool productApplicationExcluding = false;
    std::optional<qint64> productId;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> productFamilyId;
    std::optional<qint64> productSubFamilyId;
    std::optional<qint64> productTariffSegmentId;
    QString priceType; // "FIX", "COEFFICIENT", "DISCOUNT_PERCENT", "DISCOUNT_AMOUNT"
    std::optional<double> fixedPrice;
    std::optional<double> coefficient;
    std::optional<double> discountPercent;
    std::optional<double> discountAmount;
    std::optional<ZavoDateTime> validFrom;
    std::optional<ZavoDateTime> validTo;
    std::optional<double> minQuantity;
    std::optional<double> maxQuantity;
    // For display; the engine reads the identifiers above.
    std::optional<Customer> customer;
    std::optional<ValueItem> customerGroup;
    std::optional<ValueItem> customerFamily;
    std::optional<ValueItem> customerSubFamily;
    std::optional<ValueItem> customerTariffSegment;
    std::optional<Product> product;
    std::optional<ValueItem> productCategory;
    std::optional<ValueItem> productFamily;
    std::optional<ValueItem> productSubFamily;
    std::optional<ValueItem> productTariffSegment;

    static TariffConditionalPrice create() { return {}; }

    // Every field but the identifier and the creation stamp.
    auto props() const
    {
        return std::tie(code,
                        name,
                        type,
                        priority,
                        customerApplicationType,
                        customerApplicationExcluding,
                        customerId,
                        customerGroupId,
                        customerFamilyId,
                        customerSubFamilyId,
                        customerTariffSegmentId,
                        productApplicationType,
                        productApplicationExcluding,
                        productId,
                        productCategoryId,
                        productFamilyId,
                        productSubFamilyId,
                        productTariffSegmentId,
                        priceType,
                        fixedPrice,
                        coefficient,
                        discountPercent,
                        discountAmount,
                        validFrom,
                        validTo,
                        minQuantity,
                        maxQuantity,
                        customer,
                        customerGroup,
                        customerFamily,
                        customerSubFamily,
                        customerTariffSegment,
                        product,
                        productCategory,
                        productFamily,
                        productSubFamily,
                        productTariffSegment);
    }
    bool operator==(const TariffConditionalPrice &other) const;
};

// Body of a new conditional price: one target identifier per side, whatever
// its kind (absent for "ALL"), and one value for the price type.
struct TariffConditionalPriceCreate
{
    QString code;
    std::optional<QString> name;
    QString type;
    std::optional<int> priority;
    QString customerApplicationType;
    bool customerApplicationExcluding = false;
    std::optional<qint64> customerApplicationId;
    QString productApplicationType;
    bool productApplicationExcluding = false;
    std::optional<qint64> productApplicationId;
    QString priceType;
    double priceValue = 0;
    std::optional<ZavoDateTime> validFrom;
    std::optional<ZavoDateTime> validTo;
    std::optional<double> minQuantity;
    std::optional<double> maxQuantity;

    static TariffConditionalPriceCreate create() { return {}; }
    bool operator==(const TariffConditionalPriceCreate &) const = default;
};

// Body that changes a conditional price; the code and the type stay.
struct TariffConditionalPriceUpdate
{
    qint64 conditionalPriceId = 0;
    std::optional<QString> name;
    std::optional<int> priority;
    QString customerApplicationType;
    bool customerApplicationExcluding = false;
    std::optional<qint64> customerApplicationId;
    QString productApplicationType;
    bool productApplicationExcluding = false;
    std::optional<qint64> productApplicationId;
    QString priceType;
    double priceValue = 0;
    std::optional<ZavoDateTime> validFrom;
    std::optional<ZavoDateTime> validTo;
    std::optional<double> minQuantity;
    std::optional<double> maxQuantity;

    static TariffConditionalPriceUpdate create() { return {}; }
    bool operator==(const TariffConditionalPriceUpdate &) const = default;
};

QString toString(const TariffConditionalPrice &value);
QString toString(const TariffConditionalPriceCreate &value);
QString toString(const TariffConditionalPriceUpdate &value);

} // namespace zavo
