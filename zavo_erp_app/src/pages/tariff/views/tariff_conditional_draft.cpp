// The conditional price form's working copy: read from a stored condition,
// and written back as the server's creation or update.
#include "pages/tariff/views/tariff_conditional_price_view.h"

namespace zavo {

namespace {

// Finds the parent's id in two places: the id stored on the item wins, and the nested parent
// record is the fallback. An item with no dependanceId but a nested parent of id 7 gives 7; with
// neither, none.
std::optional<qint64> conditionParentOf(const std::optional<ValueItem> &item)
{
    if (!item)
        return std::nullopt;
    if (item->dependanceId)
        return item->dependanceId;
    if (item->dependance)
        return (*item->dependance)->id;
    return std::nullopt;
}

// Gives the parent itself rather than its id, so that a caller can climb one more level. This
// works only when the parent is nested in the item; a bare dependanceId is not enough.
std::optional<ValueItem> conditionParentItem(const std::optional<ValueItem> &item)
{
    if (!item || !item->dependance)
        return std::nullopt;
    return **item->dependance;
}

QString draftDigits(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace

// Folds the record's many columns into one value, one customer side and one product side. The type
// codes decide which column is read, and create() and update() rely on the same codes to write the
// sides back.
TariffConditionalDraft TariffConditionalDraft::fromRecord(const TariffConditionalPrice &r)
{
    TariffConditionalDraft d;
    d.code = r.code;
    d.name = r.name;
    d.type = r.type;
    d.priority = r.priority;
    d.priceType = r.priceType;
    // Only the column matching the price type is read: a DISCOUNT_PERCENT record with
    // discountPercent 5 gives value 5, whatever its fixedPrice holds. An unknown type copies no
    // value.
    if (r.priceType == QLatin1String("FIX"))
        d.value = r.fixedPrice;
    else if (r.priceType == QLatin1String("COEFFICIENT"))
        d.value = r.coefficient;
    else if (r.priceType == QLatin1String("DISCOUNT_PERCENT"))
        d.value = r.discountPercent;
    else if (r.priceType == QLatin1String("DISCOUNT_AMOUNT"))
        d.value = r.discountAmount;
    d.validFrom = r.validFrom;
    d.validTo = r.validTo;
    d.customerType = r.customerApplicationType;
    const QString c = r.customerApplicationType;
    // A code without a branch, such as ALL, copies no id. Only CUSTOMER has a readable text, the
    // company name, which stays empty when the record came without its customer.
    if (c == QLatin1String("CUSTOMER")) {
        d.customerSideId = r.customerId;
        d.customerSideText = r.customer ? r.customer->companyName : QString();
    } else if (c == QLatin1String("CUSTOMER_GROUP")) {
        d.customerSideId = r.customerGroupId;
    } else if (c == QLatin1String("CUSTOMER_FAMILY")) {
        d.customerSideId = r.customerFamilyId;
    } else if (c == QLatin1String("CUSTOMER_SUB_FAMILY")) {
        d.customerSideId = r.customerSubFamilyId;
        d.customerFamilyId = conditionParentOf(r.customerSubFamily);
    } else if (c == QLatin1String("CUSTOMER_TARIFF_SEGMENT")) {
        d.customerSideId = r.customerTariffSegmentId;
    }
    // Runs after the branches because it needs the id they set: customer group 12 shows as "12",
    // and no id gives an empty text.
    if (c != QLatin1String("CUSTOMER"))
        d.customerSideText = draftDigits(d.customerSideId);
    d.productType = r.productApplicationType;
    const QString p = r.productApplicationType;
    if (p == QLatin1String("PRODUCT")) {
        d.productSideId = r.productId;
        d.productSideText = r.product ? r.product->label1 : QString();
    } else if (p == QLatin1String("PRODUCT_CATEGORY")) {
        d.productSideId = r.productCategoryId;
    } else if (p == QLatin1String("PRODUCT_FAMILY")) {
        d.productSideId = r.productFamilyId;
        d.productCategoryId = conditionParentOf(r.productFamily);
    } else if (p == QLatin1String("PRODUCT_SUB_FAMILY")) {
        // The sub-family needs both levels above it. Sub-family 31 under family 12, itself under
        // category 4, fills the three ids 31, 12 and 4. If the family is known only by its id, the
        // family is filled but the category stays empty.
        d.productSideId = r.productSubFamilyId;
        d.productFamilyId = conditionParentOf(r.productSubFamily);
        d.productCategoryId = conditionParentOf(conditionParentItem(r.productSubFamily));
    } else if (p == QLatin1String("PRODUCT_TARIFF_SEGMENT")) {
        d.productSideId = r.productTariffSegmentId;
    }
    if (p != QLatin1String("PRODUCT"))
        d.productSideText = draftDigits(d.productSideId);
    return d;
}

// Gives nothing while the draft is incomplete, so a caller must test the result before sending.
// Unlike update(), it also needs the condition's type.
std::optional<TariffConditionalPriceCreate> TariffConditionalDraft::create() const
{
    if (!customerType || !priceType || !productType || !type)
        return std::nullopt;
    // A side needs an id unless it applies to ALL. The value is tested for presence, not size, so
    // a price or discount of 0 passes.
    if ((*customerType != QLatin1String("ALL") && !customerSideId)
        || (*productType != QLatin1String("ALL") && !productSideId) || !value)
        return std::nullopt;
    TariffConditionalPriceCreate body = TariffConditionalPriceCreate::create();
    body.code = code;
    body.name = name;
    body.type = *type;
    body.priority = priority;
    body.customerApplicationType = *customerType;
    body.customerApplicationExcluding = false;
    // An id left in the draft from an earlier choice is not sent once the side is ALL.
    if (*customerType != QLatin1String("ALL"))
        body.customerApplicationId = customerSideId;
    body.productApplicationType = *productType;
    body.productApplicationExcluding = false;
    if (*productType != QLatin1String("ALL"))
        body.productApplicationId = productSideId;
    body.priceType = *priceType;
    body.priceValue = *value;
    body.validFrom = validFrom;
    body.validTo = validTo;
    return body;
}

// Combines the draft with the stored record: what was edited comes from the draft, the rest from
// the record. The draft's code and type are not written to the body, which is why type is not
// required here.
std::optional<TariffConditionalPriceUpdate> TariffConditionalDraft::update(
    const TariffConditionalPrice &record) const
{
    if (!customerType || !priceType || !productType)
        return std::nullopt;
    if ((*customerType != QLatin1String("ALL") && !customerSideId)
        || (*productType != QLatin1String("ALL") && !productSideId) || !value)
        return std::nullopt;
    TariffConditionalPriceUpdate body = TariffConditionalPriceUpdate::create();
    body.conditionalPriceId = record.id;
    body.name = name;
    body.priority = priority;
    body.customerApplicationType = *customerType;
    // The excluding flags are kept as stored, here and for the product side. Writing false as
    // create() does would turn an excluding condition into an including one on a plain save.
    body.customerApplicationExcluding = record.customerApplicationExcluding;
    if (*customerType != QLatin1String("ALL"))
        body.customerApplicationId = customerSideId;
    body.productApplicationType = *productType;
    body.productApplicationExcluding = record.productApplicationExcluding;
    if (*productType != QLatin1String("ALL"))
        body.productApplicationId = productSideId;
    body.priceType = *priceType;
    body.priceValue = *value;
    body.validFrom = validFrom;
    body.validTo = validTo;
    // fromRecord() does not read the quantity limits, so they are carried over from the record;
    // without these lines the update would go out without them.
    body.minQuantity = record.minQuantity;
    body.maxQuantity = record.maxQuantity;
    return body;
}

} // namespace zavo
