#pragma once

#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace zavo {

// The kinds of value list, in the order the server and the settings screens
// know them (the index is the position).
enum class ETypeList {
    country,
    legalForm,
    unit,
    title,
    service,
    paymentConditions,
    customerGroup,
    customerFamily,
    customerSubFamily,
    customerRepresentative,
    customerDeliveryRound,
    customerTariffSegment,
    supplierGroup,
    supplierFamily,
    supplierSubFamily,
    supplierPickUpRound,
    billingPeriods,
    statementPeriods,
    accountingCharge,
    accountingNumber,
    creditNoteReason,
    preparationInstruction,
    language,
    deliveryRound,
    productFamily,
    productSubFamily,
    productBrand,
    productCategory,
    productOrigin,
    productTag,
    productAccountingCharge,
    productWorkshop,
    productTariffSegment,
    taxCustomerProfile,
    taxSupplierProfile,
    taxProductProfile,
    vatThirdPartyAppliance,
    vatProductAppliance,
    tariff,
    manufacturingResource,
    manufacturingBom,
    productFishingZone,
    productFishingSubZone,
    productFishingMode,
    productFishingStorageTemp,
    userProfile,
    productIgpAop,
    warehouse,
    stockAisle,
    stockLocation,
    remoteVolume,
    saleSegment,
    saleBillingSegment,
    salePackaging,
    depositProduct,
    remainderType,
    remainderMotif,
    productMeatSlaughterHouse,
    productMeatCuttingWorkshop,
    productMeatStorageTemp,
    deliverer,
    vehicle,
    wasteType
};

struct ETypeListEntry
{
    ETypeList kind;
    std::string_view code; // sent to the server as "list_identifier"
    std::string_view name; // member name, for the text form
};

// Every kind with its list code, in declaration order.
std::span<const ETypeListEntry> eTypeListEntries();

// The list code of a kind, e.g. "PAYMENT_CONDITION" for paymentConditions.
QString code(ETypeList kind);
// The key of the kind's title among the package texts.
QString titleKey(ETypeList kind);
// "ETypeList.country": the key of the value-list cache.
QString toString(ETypeList kind);

} // namespace zavo
