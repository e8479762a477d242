/*
 * Maps each kind of value list to its server code, its member name and its title key. One constant
 * table holds the strings, and a kind's numeric value is its index there, so a lookup needs no
 * search. A compile-time check ties the order of the table to the enum, and the public functions
 * build their QString results from the entry found.
 */
#include "models/value_list/e_type_list.h"

#include <array>

namespace zavo {

namespace {

// Rows must stay in the order of the enum, and the array size must change with the number of rows.
// With a size too large, the missing rows would be zero-filled and carry the kind country, which
// the order check rejects; with one too small, the initializer does not compile.
constexpr std::array<ETypeListEntry, 63> kEntries{{
    {ETypeList::country, "COUNTRY", "country"},
    {ETypeList::legalForm, "LEGAL_FORM", "legalForm"},
    {ETypeList::unit, "UNIT", "unit"},
    {ETypeList::title, "TITLE", "title"},
    {ETypeList::service, "SERVICE", "service"},
    {ETypeList::paymentConditions, "PAYMENT_CONDITION", "paymentConditions"},
    {ETypeList::customerGroup, "CUSTOMER_GROUP", "customerGroup"},
    {ETypeList::customerFamily, "CUSTOMER_FAMILY", "customerFamily"},
    {ETypeList::customerSubFamily, "CUSTOMER_SUB_FAMILY", "customerSubFamily"},
    {ETypeList::customerRepresentative, "CUSTOMER_REPRESENTATIVE", "customerRepresentative"},
    {ETypeList::customerDeliveryRound, "CUSTOMER_DELIVERY_ROUND", "customerDeliveryRound"},
    {ETypeList::customerTariffSegment, "CUSTOMER_TARIFF_SEGMENT", "customerTariffSegment"},
    {ETypeList::supplierGroup, "SUPPLIER_GROUP", "supplierGroup"},
    {ETypeList::supplierFamily, "SUPPLIER_FAMILY", "supplierFamily"},
    {ETypeList::supplierSubFamily, "SUPPLIER_SUB_FAMILY", "supplierSubFamily"},
    {ETypeList::supplierPickUpRound, "SUPPLIER_PICK_UP_ROUND", "supplierPickUpRound"},
    {ETypeList::billingPeriods, "BILLING_PERIOD", "billingPeriods"},
    {ETypeList::statementPeriods, "STATEMENT_PERIOD", "statementPeriods"},
    {ETypeList::accountingCharge, "ACCOUNTING_CHARGE", "accountingCharge"},
    {ETypeList::accountingNumber, "ACCOUNTING_NUMBER", "accountingNumber"},
    {ETypeList::creditNoteReason, "CREDIT_NOTE_REASON", "creditNoteReason"},
    {ETypeList::preparationInstruction, "PREPARATION_INSTRUCTION", "preparationInstruction"},
    {ETypeList::language, "LANGUAGE", "language"},
    {ETypeList::deliveryRound, "DELIVERY_ROUND", "deliveryRound"},
    {ETypeList::productFamily, "PRODUCT_FAMILY", "productFamily"},
    {ETypeList::productSubFamily, "PRODUCT_SUB_FAMILY", "productSubFamily"},
    {ETypeList::productBrand, "PRODUCT_BRAND", "productBrand"},
    {ETypeList::productCategory, "PRODUCT_CATEGORY", "productCategory"},
    {ETypeList::productOrigin, "PRODUCT_ORIGIN", "productOrigin"},
    {ETypeList::productTag, "PRODUCT_TAG", "productTag"},
    {ETypeList::productAccountingCharge, "PRODUCT_ACCOUNTING_CHARGE", "productAccountingCharge"},
    {ETypeList::productWorkshop, "PRODUCT_WORKSHOP", "productWorkshop"},
    {ETypeList::productTariffSegment, "PRODUCT_TARIFF_SEGMENT", "productTariffSegment"},
    {ETypeList::taxCustomerProfile, "TAX_CUSTOMER_PROFILE", "taxCustomerProfile"},
    {ETypeList::taxSupplierProfile, "TAX_SUPPLIER_PROFILE", "taxSupplierProfile"},
    {ETypeList::taxProductProfile, "TAX_PRODUCT_PROFILE", "taxProductProfile"},
    {ETypeList::vatThirdPartyAppliance, "VAT_THIRD_PARTY_APPLIANCE", "vatThirdPartyAppliance"},
    {ETypeList::vatProductAppliance, "VAT_PRODUCT_APPLIANCE", "vatProductAppliance"},
    {ETypeList::tariff, "TARIFF", "tariff"},
    {ETypeList::manufacturingResource, "MANUFACTURING_RESOURCE", "manufacturingResource"},
    {ETypeList::manufacturingBom, "MANUFACTURING_BOM", "manufacturingBom"},
    {ETypeList::productFishingZone, "PRODUCT_FISHING_ZONE", "productFishingZone"},
    {ETypeList::productFishingSubZone, "PRODUCT_FISHING_SUB_ZONE", "productFishingSubZone"},
    {ETypeList::productFishingMode, "PRODUCT_FISHING_MODE", "productFishingMode"},
    {ETypeList::productFishingStorageTemp,
     "PRODUCT_FISHING_STORAGE_TEMP",
     "productFishingStorageTemp"},
    {ETypeList::userProfile, "USER_PROFILE", "userProfile"},
    {ETypeList::productIgpAop, "PRODUCT_IGP_AOP", "productIgpAop"},
    {ETypeList::warehouse, "WAREHOUSE", "warehouse"},
    {ETypeList::stockAisle, "STOCK_AISLE", "stockAisle"},
    {ETypeList::stockLocation, "STOCK_LOCATION", "stockLocation"},
    {ETypeList::remoteVolume, "REMOTE_VOLUME", "remoteVolume"},
    {ETypeList::saleSegment, "SALE_SEGMENT", "saleSegment"},
    {ETypeList::saleBillingSegment, "SALE_BILLING_SEGMENT", "saleBillingSegment"},
    {ETypeList::salePackaging, "SALE_PACKAGING", "salePackaging"},
    {ETypeList::depositProduct, "DEPOSIT_PRODUCT", "depositProduct"},
    {ETypeList::remainderType, "REMAINDER_TYPE", "remainderType"},
    {ETypeList::remainderMotif, "REMAINDER_MOTIF", "remainderMotif"},
    {ETypeList::productMeatSlaughterHouse,
     "PRODUCT_MEAT_SLAUGHTERHOUSE",
     "productMeatSlaughterHouse"},
    {ETypeList::productMeatCuttingWorkshop,
     "PRODUCT_MEAT_CUTTING_WORKSHOP",
     "productMeatCuttingWorkshop"},
    {ETypeList::productMeatStorageTemp, "PRODUCT_MEAT_STORAGE_TEMP", "productMeatStorageTemp"},
    {ETypeList::deliverer, "DELIVERER", "deliverer"},
    {ETypeList::vehicle, "VEHICLE", "vehicle"},
    {ETypeList::wasteType, "WASTE_TYPE", "wasteType"},
}};

// Compares each row's kind with its index: row 0 must be country, row 1 legalForm, and so on. The
// loop runs over the table, not the enum, so an enumerator appended after wasteType must be given
// its row by hand.
constexpr bool inDeclarationOrder()
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].kind != ETypeList(i))
            return false;
    return true;
}
// Evaluated by the compiler, so swapped rows stop the build and cost nothing at run time.
static_assert(inDeclarationOrder(), "the table is indexed by the kind");

// Indexes without a range check, so the kind must be a declared enumerator that has a row. The
// reference points into the constant table and stays valid for the whole run.
const ETypeListEntry &entryOf(ETypeList kind)
{
    return kEntries[std::size_t(kind)];
}

// Passes the length explicitly, because a string_view need not end in a null character. Latin-1 is
// enough as the codes and names are plain ASCII.
QString text(std::string_view view)
{
    return QString::fromLatin1(view.data(), qsizetype(view.size()));
}

} // namespace

// The span views the static table and copies nothing, so callers may keep it.
std::span<const ETypeListEntry> eTypeListEntries()
{
    return kEntries;
}

// Codes are not always the upper-case form of the member name: billingPeriods gives
// "BILLING_PERIOD", in the singular. Take them from the table and do not derive them.
QString code(ETypeList kind)
{
    return text(entryOf(kind).code);
}

// Built from the list code, so changing a code in the table also changes the title key that is
// looked up.
QString titleKey(ETypeList kind)
{
    // The one title key that does not follow the list code.
    if (kind == ETypeList::productMeatSlaughterHouse)
        return QStringLiteral("value_list_title_product_meat_slaughter_house");
    // paymentConditions has the code "PAYMENT_CONDITION" and gives
    // "value_list_title_payment_condition". For productMeatSlaughterHouse this rule would end in
    // "slaughterhouse", without the underscore its key has, hence the branch above.
    return QStringLiteral("value_list_title_") + code(kind).toLower();
}

// Uses the member name and not the list code, so paymentConditions gives
// "ETypeList.paymentConditions". Renaming an entry in the table changes this text, and with it the
// cache key.
QString toString(ETypeList kind)
{
    return QStringLiteral("ETypeList.") + text(entryOf(kind).name);
}

} // namespace zavo
