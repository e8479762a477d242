/*
 * Describes four of the product's small records for JSON and converts barcode types to codes, back
 * from codes and to text.
 */
#include "models/json/codec.h"
#include "models/product/product_sub_records.h"

namespace zavo {
// Boost.Describe finds these lists by argument-dependent lookup, so they must stay in the structs'
// own namespace, and a new field has to be added here to be seen by reflection.
BOOST_DESCRIBE_STRUCT(ProductBarcode,
                      (),
                      (id, createDate, createUser, productId, identifier, label1, barcodeType))
BOOST_DESCRIBE_STRUCT(ProductTag, (), (id, createDate, createUser, code, name, complements))
BOOST_DESCRIBE_STRUCT(
    ProductTrad,
    (),
    (id, createDate, createUser, productId, label1, label2, description, langIdentifier, language))
BOOST_DESCRIBE_STRUCT(ProductCustomerPrice,
                      (),
                      (id, createDate, createUser, productId, customerId, price, startDate))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::ProductBarcode, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductTag, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductTrad, all(Truncate), on(Default, &ProductTrad::label2))
ZAVO_JSON_CODEC(zavo::ProductCustomerPrice, all(Truncate))

namespace zavo {

QString barcodeTypeCode(BarcodeTypeEnum member)
{
    return json::enumText(member);
}

BarcodeTypeEnum barcodeTypeForCode(const QString &code)
{
    // The fallback hides the failure: a caller cannot tell an unknown code from a real QR_CODE.
    return json::enumFromCode<BarcodeTypeEnum>(code.toStdString()).value_or(BarcodeTypeEnum::QRCode);
}

QString toString(BarcodeTypeEnum member)
{
    // Anything but QRCode prints as BarCode, so a third member would need its own branch.
    return member == BarcodeTypeEnum::QRCode ? QStringLiteral("BarcodeTypeEnum.QRCode")
                                             : QStringLiteral("BarcodeTypeEnum.BarCode");
}

} // namespace zavo
