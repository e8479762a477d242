#pragma once

// The small records a product carries in its lists: barcodes, tags, label
// translations, supplier references and customer prices. The lists travel
// whole (new elements with id 0, removed ones absent); no element carries an
// edit mark.
#include "models/configuration/language.h"
#include "models/json/enum_codes.h"
#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"
#include "models/unit/unit.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

enum class BarcodeTypeEnum { QRCode, BarCode };

// "QR_CODE", "BARCODE"
QString barcodeTypeCode(BarcodeTypeEnum member);
// The type a barcode form preselects for a stored code: QRCode unless the code is "BARCODE".
BarcodeTypeEnum barcodeTypeForCode(const QString &code);
// "BarcodeTypeEnum.QRCode"
QString toString(BarcodeTypeEnum member);

struct ProductBarcode
{
    qint64 id = 0; // 0 until saved
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    std::optional<QString> identifier; // the code itself
    std::optional<QString> label1;
    QString barcodeType; // a BarcodeTypeEnum code; "" for a new barcode

    static ProductBarcode create() { return {}; }

    auto props() const { return std::tie(productId, identifier, label1, barcodeType); }
    bool operator==(const ProductBarcode &other) const;
};

// A tag: an item of the value list "PRODUCT_TAG" (id, code and name are the item's).
struct ProductTag
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;

    // The same item with the same texts; the creation stamps do not count.
    auto props() const { return std::tie(id, code, name, complements); }
    bool operator==(const ProductTag &other) const;
};

// The labels of a product in one other language.
struct ProductTrad
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    QString label1;
    QString label2; // "" when absent or null
    std::optional<QString> description;
    qint64 langIdentifier = 0;
    std::optional<Language> language;

    auto props() const { return std::tie(productId, label1, label2, description, langIdentifier); }
    bool operator==(const ProductTrad &other) const;
};

// How one supplier names and sells the product.
struct ProductSupplierReference
{
    qint64 id = 0; // 0 until saved
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    qint64 supplierId = 0;
    QString supplierReference; // "" when absent or null
    QString label1;
    QString label2; // "" when absent or null
    std::optional<qint64> buyUnitId;
    double buyTariff = 0;
    std::optional<double> minimumOrderQuantity;
    std::optional<qint64> deliveryTime; // days
    std::optional<Unit> buyUnit;
    std::optional<RawJson> supplier; // the supplier record, kept as sent

    static ProductSupplierReference create() { return {}; }
    // A deep copy read back from this reference's own encoding.
    ProductSupplierReference clone() const;

    auto props() const
    {
        return std::tie(productId,
                        supplierId,
                        supplierReference,
                        label1,
                        label2,
                        buyUnitId,
                        buyTariff,
                        minimumOrderQuantity,
                        deliveryTime);
    }
    bool operator==(const ProductSupplierReference &other) const;
};

// A price of the product for one customer from a start date; read only. Two
// prices are never compared by value.
struct ProductCustomerPrice
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 productId = 0;
    qint64 customerId = 0;
    std::optional<double> price;
    std::optional<ZavoDateTime> startDate;
};

QString toString(const ProductBarcode &value);
QString toString(const ProductTag &value);
QString toString(const ProductTrad &value);
QString toString(const ProductSupplierReference &value);
QString toString(const ProductCustomerPrice &value);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::BarcodeTypeEnum>
{
    using E = zavo::BarcodeTypeEnum;
    static constexpr EnumCode<E> table[] = {{E::QRCode, "QR_CODE"}, {E::BarCode, "BARCODE"}};
};
