/*
 * Ties the statistic report types to JSON and gives the history grouping mode its two text forms.
 * Each struct passes through two steps: BOOST_DESCRIBE_STRUCT lists its members for compile-time
 * reflection, then ZAVO_JSON_CODEC registers its codec, with per-member options where plain
 * handling is not enough. A new report type needs both entries, and a new member must be added to
 * its describe list. Both blocks go from the inside out: rows come before the groups that hold
 * them, and groups before the whole report.
 */
#include "models/json/codec.h"
#include "models/statistic/stat_enums.h"
#include "models/statistic/stat_history.h"
#include "models/statistic/stat_product_histories.h"
#include "models/statistic/stat_product_palmares.h"
#include "models/statistic/stat_sells_reports.h"
#include "models/statistic/stat_third_party_reports.h"

namespace zavo {

// Looks the code up in the EnumCodes table in stat_enums.h, so product gives "PRODUCT" and partner
// gives "PARTNER". A new enumerator needs a row there. This is the text to put in
// StatHistory::groupingMode, which is a plain QString and so is not checked against the enum.
QString groupingCode(StatHistoryGroupingModeEnum value)
{
    return QString::fromLatin1(json::enumCode(value));
}

// Gives the enumerator's own name for display, not the code sent to the server: partner becomes
// "StatHistoryGroupingModeEnum.partner" here but "PARTNER" in groupingCode. Any value other than
// product takes the partner branch, so a third enumerator would need its own case, and the
// compiler would not point that out.
QString toString(StatHistoryGroupingModeEnum value)
{
    return QStringLiteral("StatHistoryGroupingModeEnum.")
           + (value == StatHistoryGroupingModeEnum::product ? QStringLiteral("product")
                                                            : QStringLiteral("partner"));
}

// The descriptions stand inside namespace zavo because Boost.Describe finds them by
// argument-dependent lookup, which searches the namespace of the described type. The empty first
// list says that the struct has no bases. The second must name existing members exactly, so
// renaming a field without changing it here stops the build, while a field added to a struct but
// not listed here compiles and is simply invisible to reflection. The defaulted operator== does
// not use these lists and still compares such a field.
BOOST_DESCRIBE_STRUCT(StatHistory, (), (dateFrom, dateTo, groupingMode))
BOOST_DESCRIBE_STRUCT(StatCustomerSellsByFamilyItemDetail,
                      (),
                      (customerId,
                       customerCode,
                       customerName,
                       box,
                       unit,
                       weight,
                       amountExcludingTax,
                       grossMarginAmount,
                       grossMarginPercent,
                       netMarginAmount,
                       netMarginPercent,
                       deliveryNoteCount))
BOOST_DESCRIBE_STRUCT(StatCustomerSellsByFamilyItem,
                      (),
                      (customerFamilyId, customerFamilyCode, customerFamilyName, details))
BOOST_DESCRIBE_STRUCT(StatCustomerSellsByFamily, (), (sellsByFamilies))
BOOST_DESCRIBE_STRUCT(StatProductSellsByCategoryItemDetail,
                      (),
                      (code, label1, label2, box, unit, weight, amountExcludingTax))
BOOST_DESCRIBE_STRUCT(StatProductSellsByCategoryItem,
                      (),
                      (productCategoryId, productCategoryCode, productCategoryName, lines))
BOOST_DESCRIBE_STRUCT(StatProductSellsByCategory, (), (productCategories))
BOOST_DESCRIBE_STRUCT(StatProductPalmaresItem,
                      (),
                      (id, code, label1, label2, categoryCode, categoryName, productDefinitionCode, totalAmount))
BOOST_DESCRIBE_STRUCT(StatProductPalmares, (), (products))
BOOST_DESCRIBE_STRUCT(StatProductSaleHistoryLine,
                      (),
                      (productCode,
                       productLabel1,
                       productLabel2,
                       productFamilyCode,
                       productFamilyName,
                       customerCode,
                       customerName,
                       lot,
                       deliveryDate,
                       header,
                       saleUnit,
                       tare,
                       box,
                       unit,
                       weight,
                       priceExcludingTax,
                       amountExcludingTax,
                       costPrice,
                       costAmount,
                       feesAmount,
                       marginAmount,
                       marginPercent))
BOOST_DESCRIBE_STRUCT(StatProductSaleHistoryGroup, (), (code, label, complement, lines))
BOOST_DESCRIBE_STRUCT(StatProductSaleHistory, (), (historyGroups, groupingMode))
BOOST_DESCRIBE_STRUCT(StatProductArrivalHistoryLine,
                      (),
                      (productCode,
                       productLabel1,
                       productLabel2,
                       productFamilyCode,
                       productFamilyName,
                       supplierCode,
                       supplierName,
                       lot,
                       entryDate,
                       header,
                       saleUnit,
                       tare,
                       box,
                       unit,
                       weight,
                       priceExcludingVat,
                       amountExcludingVat))
BOOST_DESCRIBE_STRUCT(StatProductArrivalHistoryGroup, (), (code, label, complement, lines))
BOOST_DESCRIBE_STRUCT(StatProductArrivalHistory, (), (historyGroups, groupingMode))
BOOST_DESCRIBE_STRUCT(StatThirdPartyPalmaresItem, (), (thirdPartyId, thirdPartyCode, thirdPartyName, totalAmount))
BOOST_DESCRIBE_STRUCT(StatThirdPartyPalmares, (), (topThirdPartys, thirdPartyFamilySells, thirdPartyRoundSells))
BOOST_DESCRIBE_STRUCT(StatMonthlyData, (), (year, months, total))
BOOST_DESCRIBE_STRUCT(StatThirdPartyComparativeNN1Item,
                      (),
                      (thirdPartyId, thirdPartyCode, thirdPartyName, currentYear, previousYear))
BOOST_DESCRIBE_STRUCT(StatThirdPartyComparativeNN1, (), (yearN, yearN1, items))
BOOST_DESCRIBE_STRUCT(StatThirdPartyFidelityItem,
                      (),
                      (thirdPartyId,
                       thirdPartyCode,
                       thirdPartyName,
                       week1Amount,
                       week1Amounts,
                       week2Amount,
                       week2Amounts,
                       week3Amount,
                       week3Amounts,
                       week4Amount,
                       week4Amounts))
BOOST_DESCRIBE_STRUCT(StatThirdPartyFidelity,
                      (),
                      (thirdPartyFidelityItems,
                       week1AverageAmount,
                       week2AverageAmount,
                       week3AverageAmount,
                       week4AverageAmount))
} // namespace zavo

// The codecs are registered outside namespace zavo, hence the qualified type names. In the entries
// below, each qint64 member is marked Truncate, so a deliveryNoteCount of 12.7 is read as 12 and
// -2.5 would become -2; a new whole-number member needs the same mark to be read that way. Default
// is granted member by member, and similar types differ: thirdPartyName may be absent in the
// palmares and fidelity items, but not in the year-on-year item, and thirdPartyCode is required in
// all three. Copying an entry for a new type therefore also copies its tolerance for absent keys.
ZAVO_JSON_CODEC(zavo::StatHistory)
// Only the defaults the reports state are tolerated; every other key is
// required, and whole numbers are read from any JSON number, cut toward zero.
ZAVO_JSON_CODEC(zavo::StatCustomerSellsByFamilyItemDetail,
                on(Truncate, &StatCustomerSellsByFamilyItemDetail::customerId,
                   &StatCustomerSellsByFamilyItemDetail::deliveryNoteCount),
                on(Default, &StatCustomerSellsByFamilyItemDetail::customerCode,
                   &StatCustomerSellsByFamilyItemDetail::customerName))
ZAVO_JSON_CODEC(zavo::StatCustomerSellsByFamilyItem,
                on(Truncate, &StatCustomerSellsByFamilyItem::customerFamilyId),
                on(Default, &StatCustomerSellsByFamilyItem::customerFamilyCode,
                   &StatCustomerSellsByFamilyItem::customerFamilyName,
                   &StatCustomerSellsByFamilyItem::details))
ZAVO_JSON_CODEC(zavo::StatCustomerSellsByFamily)
ZAVO_JSON_CODEC(zavo::StatProductSellsByCategoryItemDetail)
ZAVO_JSON_CODEC(zavo::StatProductSellsByCategoryItem,
                on(Truncate, &StatProductSellsByCategoryItem::productCategoryId),
                on(Default, &StatProductSellsByCategoryItem::productCategoryCode,
                   &StatProductSellsByCategoryItem::productCategoryName,
                   &StatProductSellsByCategoryItem::lines))
ZAVO_JSON_CODEC(zavo::StatProductSellsByCategory)
ZAVO_JSON_CODEC(zavo::StatProductPalmaresItem, on(Truncate, &StatProductPalmaresItem::id))
ZAVO_JSON_CODEC(zavo::StatProductPalmares)
ZAVO_JSON_CODEC(zavo::StatProductSaleHistoryLine)
ZAVO_JSON_CODEC(zavo::StatProductSaleHistoryGroup)
ZAVO_JSON_CODEC(zavo::StatProductSaleHistory)
ZAVO_JSON_CODEC(zavo::StatProductArrivalHistoryLine)
ZAVO_JSON_CODEC(zavo::StatProductArrivalHistoryGroup)
ZAVO_JSON_CODEC(zavo::StatProductArrivalHistory)
ZAVO_JSON_CODEC(zavo::StatThirdPartyPalmaresItem,
                on(Truncate, &StatThirdPartyPalmaresItem::thirdPartyId),
                on(Default, &StatThirdPartyPalmaresItem::thirdPartyName))
ZAVO_JSON_CODEC(zavo::StatThirdPartyPalmares)
ZAVO_JSON_CODEC(zavo::StatMonthlyData, on(Truncate, &StatMonthlyData::year))
ZAVO_JSON_CODEC(zavo::StatThirdPartyComparativeNN1Item,
                on(Truncate, &StatThirdPartyComparativeNN1Item::thirdPartyId))
ZAVO_JSON_CODEC(zavo::StatThirdPartyComparativeNN1,
                on(Truncate, &StatThirdPartyComparativeNN1::yearN, &StatThirdPartyComparativeNN1::yearN1))
ZAVO_JSON_CODEC(zavo::StatThirdPartyFidelityItem,
                on(Truncate, &StatThirdPartyFidelityItem::thirdPartyId),
                on(Default, &StatThirdPartyFidelityItem::thirdPartyName))
ZAVO_JSON_CODEC(zavo::StatThirdPartyFidelity)
