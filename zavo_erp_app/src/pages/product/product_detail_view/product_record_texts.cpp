/*
 * Converts between the records kept inside a product and the few texts the sheet shows. Suppliers
 * are stored as raw JSON and pass through a JSON object in both directions, while deposit items
 * are already typed.
 */
#include "pages/product/product_detail_view/product_record_texts.h"

#include "models/supplier/supplier.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zavo {

namespace {

QJsonObject recordObject(const std::optional<RawJson> &record)
{
    // No record, unreadable JSON or JSON that is not an object all give an empty object, so the
    // display texts come out empty.
    return record ? QJsonDocument::fromJson(record->text).object() : QJsonObject();
}

} // namespace

SupplierDisplay supplierDisplay(const std::optional<RawJson> &supplier)
{
    const QJsonObject object = recordObject(supplier);
    return {object.value(QStringLiteral("code")).toString(),
            object.value(QStringLiteral("companyName")).toString()};
}

RawJson supplierRecord(const Supplier &supplier)
{
    // The keys "code" and "companyName" must stay the ones supplierDisplay() reads.
    const QJsonObject object{{QStringLiteral("id"), double(supplier.id)},
                             {QStringLiteral("code"), supplier.code},
                             {QStringLiteral("companyName"), supplier.companyName}};
    return RawJson{QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

DepositDisplay depositDisplay(const std::optional<DepositProduct> &depositProduct)
{
    DepositDisplay display;
    if (!depositProduct)
        return display;
    display.code = depositProduct->code;
    display.name = depositProduct->name.value_or(QString());
    display.unitPrice = depositProduct->unitPrice;
    display.unitName = depositProduct->unit ? depositProduct->unit->name : QString();
    return display;
}

} // namespace zavo
