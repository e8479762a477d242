// Key lists of the purchase records, in the order the client decodes them.
#include "domains/arrivals_records.h"
#include "domains/document_keys.h"

namespace zavo::server::arrivals {

namespace {

// The quantities, price, discount, amount and VAT rate of a line or snapshot.
const KeyList &purchaseValueKeys()
{
    // A local static is built on the first call, once even when several threads ask together, and
    // then lives until the program ends, so the returned reference stays valid. The 16 names are
    // shared by lineKeys and purchaseSnapshotValues: adding, removing or moving one here shifts
    // the line and both snapshots together.
    static const KeyList keys{"tare",
                              "box",
                              "unit",
                              "weight",
                              "volume",
                              "priceEntry",
                              "isFree",
                              "priceBase",
                              "priceDecimal",
                              "discount",
                              "priceExcludingVat",
                              "priceExcludingVatAndTax",
                              "priceExcludingVatIncludingTax",
                              "amountExcludingVat",
                              "vatRateId",
                              "vatRate"};
    return keys;
}

// The values an order or quote snapshot keeps, from the box decimals on.
const KeyList &purchaseSnapshotValues()
{
    // 4 decimals, 16 shared values and 7 totals make 27 names; priceDecimal is not among the
    // decimals because the shared values already carry it. The totals are not named as on a line:
    // lineKeys has totalLineCost, totalHeaderCost and totalCost where this list has totalLineFees,
    // totalLineCharges, totalHeaderFee, totalHeaderCharges and totalCosts. Only costPrice and
    // entryMode stand in both tails.
    static const KeyList keys = joinKeys(
        {{"boxDecimal", "unitDecimal", "weightDecimal", "volumeDecimal"},
         purchaseValueKeys(),
         {"totalLineFees",
          "totalLineCharges",
          "totalHeaderFee",
          "totalHeaderCharges",
          "totalCosts",
          "costPrice",
          "entryMode"}});
    return keys;
}

} // namespace

// The document header (87 keys).
const std::vector<std::string> &headerKeys()
{
    // The order of the groups is part of the format, because the client decodes by position. A
    // name added inside a shared group such as partnerKeys or totalKeys moves the names after it
    // and changes the count of 87, even though nothing changes here.
    static const KeyList keys = joinKeys(
        {headerLeadKeys(),
         {"receptionInfo", "remark", "discount"},
         partnerKeys("supplier"),
         {"supplierVatApplianceId", "supplierTaxProfileId", "desiredDeliveryDate"},
         contactKeys(),
         itemKeys("deliveryRound"),
         deliveryAddressKeys(),
         {"deliveryInstructions", "orderReference"},
         totalKeys(),
         {"printQuoteDate", "printOrderDate", "printDeliveryNoteDate", "printInvoiceDate"},
         aiAnalysisKeys(),
         {"taxes", "includedTaxes", "deposits", "totalCosts", "unitCosts"},
         headerTailKeys()});
    return keys;
}

// The line (60 keys).
const std::vector<std::string> &lineKeys()
{
    // The 15 names before the shared values, the 16 shared values and the 16 names after them make
    // 47; lineLeadKeys and quantityDecimalKeys bring the other 13. createLine starts a new line
    // from this list and searchLines hands it to sortKeys, so a change here reaches further than
    // the reply.
    static const KeyList keys = joinKeys({lineLeadKeys(),
                                          {"productId",
                                           "productCode",
                                           "lotId",
                                           "lotCode",
                                           "fiscalStatus",
                                           "supplierLot",
                                           "supplierProductReference",
                                           "label1",
                                           "label2",
                                           "statusOrigin",
                                           "status",
                                           "remainderType",
                                           "confirmationDate",
                                           "productVatApplianceId",
                                           "productTaxProfileId"},
                                          quantityDecimalKeys(),
                                          purchaseValueKeys(),
                                          {"totalLineCost",
                                           "totalHeaderCost",
                                           "totalCost",
                                           "costPrice",
                                           "entryMode",
                                           "warehouseId",
                                           "taxes",
                                           "includedTaxes",
                                           "lot",
                                           "product",
                                           "detailExtension",
                                           "orderDetail",
                                           "quoteDetail",
                                           "deposits",
                                           "warehouse",
                                           "minimumOrderQuantity_"}});
    return keys;
}

// The values as ordered (47 keys).
const std::vector<std::string> &orderSnapshotKeys()
{
    // 13 names here, 27 from purchaseSnapshotValues and 4 at the end make 44, which leaves 3 for
    // recordKeys. snapshotOf sets lot, product and warehouse to null, so these names hold their
    // position without a whole record nested under them.
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"detailId",
                                           "lotId",
                                           "lotCode",
                                           "fiscalStatus",
                                           "productId",
                                           "productCode",
                                           "supplierLot",
                                           "supplierProductReference",
                                           "label1",
                                           "label2",
                                           "warehouseId",
                                           "productVatApplianceId",
                                           "productTaxProfileId"},
                                          purchaseSnapshotValues(),
                                          {"lot", "product", "detailExtension", "warehouse"}});
    return keys;
}

// The values as quoted: no lot nor product (43 keys).
const std::vector<std::string> &quoteSnapshotKeys()
{
    // Without lotId, lotCode, lot and product the count falls from 47 to 43. The two closing names
    // also stand the other way round from orderSnapshotKeys, warehouse before detailExtension, so
    // dropping names from the order list would not give this one.
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"detailId",
                                           "fiscalStatus",
                                           "productId",
                                           "productCode",
                                           "supplierLot",
                                           "supplierProductReference",
                                           "label1",
                                           "label2",
                                           "warehouseId",
                                           "productVatApplianceId",
                                           "productTaxProfileId"},
                                          purchaseSnapshotValues(),
                                          {"warehouse", "detailExtension"}});
    return keys;
}

// The product data fixed on a line (52 keys).
const std::vector<std::string> &extensionKeys()
{
    // extensionOf starts from this list and fills it group by group: classification, tariff
    // segment, keeping data, default units and default supplier. A group changed here has a
    // matching step there. detailId and orderDetailId both receive the id of the line.
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"detailId", "orderDetailId"},
                                          productClassificationKeys(),
                                          itemKeys("tariffSegment"),
                                          productKeepingKeys(),
                                          defaultUnitKeys(),
                                          itemKeys("defaultSupplier"),
                                          {"productDefinitionCode", "workshopId"}});
    return keys;
}

// A posted supplier invoice (51 keys).
const std::vector<std::string> &invoiceKeys()
{
    // Three names are written out, dueDate, supplierInvoice and journalCode, and they stand
    // between the payment condition and the partner. The rest comes from shared groups, so a
    // change in one of those alters this list and its count of 51 too.
    static const KeyList keys = joinKeys({invoiceLeadKeys(),
                                          itemKeys("paymentCondition"),
                                          {"dueDate", "supplierInvoice", "journalCode"},
                                          invoicePartnerKeys("supplier"),
                                          bankKeys(),
                                          invoiceTailKeys()});
    return keys;
}

// A document covered by a supplier invoice (20 keys).
const std::vector<std::string> &invoiceHeaderKeys()
{
    // 7 names here and the 3 of recordKeys make 10; the supplier family, the delivery round and
    // the credit note group bring the other 10 of the 20.
    static const KeyList keys = joinKeys(
        {recordKeys(),
         {"headerId", "header", "headerChrono", "type", "arrivalDate", "deliveryDate", "amount"},
         itemKeys("supplierFamily"),
         itemKeys("deliveryRound"),
         creditNoteKeys()});
    return keys;
}

// An invoiced line (47 keys).
const std::vector<std::string> &invoiceLineKeys()
{
    // joinKeys lays the groups end to end, so the buy unit and the price values are read as nine
    // names in a row. The entered price is called price here and priceEntry on a purchase line, so
    // values cannot simply be copied across by equal names.
    static const KeyList keys = joinKeys({invoicedLineKeys(),
                                          {"buyUnit", "buyUnitCode", "buyUnitName"},
                                          {"isFree",
                                           "price",
                                           "discount",
                                           "priceExcludingVatAndTax",
                                           "priceExcludingVatIncludingTax",
                                           "amountExcludingVat"},
                                          invoicedProductKeys()});
    return keys;
}

} // namespace zavo::server::arrivals
