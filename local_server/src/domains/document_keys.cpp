/*
 * Builds the ordered lists of JSON key names that the sales and purchase records share. Small
 * builders turn a prefix such as "delivery" into a run of names, and joinKeys strings such runs
 * together in the order given. The functions without a parameter build their list at the first
 * call, in a function-local static, and hand out a const reference to it that stays valid while
 * the program runs. Those that take a prefix return a new list at each call.
 */
#include "domains/document_keys.h"

namespace zavo::server {

KeyList joinKeys(std::initializer_list<KeyList> parts)
{
    // Order is kept and nothing is filtered: a key that stands in two parts comes out twice, and
    // an empty part adds nothing.
    KeyList keys;
    for (const auto &part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

std::set<std::string> keySet(std::initializer_list<KeyList> parts)
{
    // Here a key named in several parts is kept once and the order of the parts is lost, so the
    // result suits membership tests and not the writing of a record.
    std::set<std::string> keys;
    for (const auto &part : parts)
        keys.insert(part.begin(), part.end());
    return keys;
}

KeyList itemKeys(const std::string &prefix)
{
    // With the prefix "brand" this gives "brandId", "brandCode" and "brandName".
    return {prefix + "Id", prefix + "Code", prefix + "Name"};
}

namespace {

// The five names that addressKeys and editableAddressKeys have in common. A name added here
// reaches both, and through them the partner, delivery and invoice partner lists.
KeyList addressLineKeys(const std::string &prefix)
{
    KeyList keys;
    for (const char *line : {"Address1", "Address2", "Address3", "ZipCode", "City"})
        keys.push_back(prefix + line);
    return keys;
}

} // namespace

KeyList addressKeys(const std::string &prefix)
{
    // The prefix "delivery" gives eight names: "deliveryAddress1" to "deliveryCity", then
    // "deliveryCountryId", "deliveryCountryCode" and "deliveryCountryName".
    return joinKeys({addressLineKeys(prefix), itemKeys(prefix + "Country")});
}

KeyList editableAddressKeys(const std::string &prefix)
{
    // Differs from addressKeys only in the country, of which the identifier alone is listed; its
    // code and name stay out of the editable keys.
    return joinKeys({addressLineKeys(prefix), {prefix + "CountryId"}});
}

const KeyList &recordKeys()
{
    // A static inside the function is set up at the first call, so the other lists can use this
    // one while they are being built, whatever the order in which source files are initialised.
    static const KeyList keys{"id", "createDate", "createUser"};
    return keys;
}

const KeyList &headerLeadKeys()
{
    // The three record keys come first, then the fifteen listed here.
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"createUserName",
                                           "source",
                                           "originId",
                                           "parentId",
                                           "header",
                                           "headerChrono",
                                           "invoiceId",
                                           "deliveryDate",
                                           "type",
                                           "creditNoteType",
                                           "creditNoteReasonCode",
                                           "creditNoteReasonName",
                                           "statusOrigin",
                                           "status",
                                           "docLanguageIdentifier"}});
    return keys;
}

KeyList partnerKeys(const std::string &prefix)
{
    // Four names of the partner itself, three for its title and eight for its address, fifteen in
    // all.
    return joinKeys(
        {{prefix + "Id", prefix + "Code", prefix + "CompanyName", prefix + "CommercialName"},
         itemKeys(prefix + "Title"),
         addressKeys(prefix)});
}

const KeyList &editableContactKeys()
{
    // contactKeys relies on "contactTitleId" being the first entry; moving it would put the
    // title's code and name in the wrong place there.
    static const KeyList keys{"contactTitleId",
                              "contactLastname",
                              "contactFirstname",
                              "contactPhone",
                              "contactMobilePhone",
                              "contactEmail"};
    return keys;
}

const KeyList &contactKeys()
{
    static const KeyList keys = [] {
        // Works on a copy, so the shared editable list keeps its six names.
        KeyList all = editableContactKeys();
        // Position 1 is just after "contactTitleId", so the title reads Id, Code, Name as itemKeys
        // would write it, and "contactLastname" follows.
        all.insert(all.begin() + 1, {"contactTitleCode", "contactTitleName"});
        return all;
    }();
    return keys;
}

const KeyList &deliveryAddressKeys()
{
    static const KeyList keys = joinKeys({{"deliveryName"}, addressKeys("delivery")});
    return keys;
}

const KeyList &editableDeliveryAddressKeys()
{
    // Seven names: the delivery name, the five address lines and "deliveryCountryId".
    static const KeyList keys = joinKeys({{"deliveryName"}, editableAddressKeys("delivery")});
    return keys;
}

const KeyList &totalKeys()
{
    static const KeyList keys{"totalAmountLines",
                              "totalAmountTaxes",
                              "totalAmountFees",
                              "totalAmountCharges",
                              "totalAmountDeposit",
                              "totalAmountVat",
                              "totalAmount"};
    return keys;
}

const KeyList &aiAnalysisKeys()
{
    static const KeyList keys{"aiScore",
                              "aiShortComment",
                              "aiLongComment",
                              "aiStatus",
                              "aiAnalysisDate",
                              "aiEmbeddingOutdated",
                              "aiCommentOutdated"};
    return keys;
}

const KeyList &creditNoteKeys()
{
    // Includes "creditNoteReasonId", which headerLeadKeys does not list; the two groups cannot
    // stand in for each other.
    static const KeyList keys = joinKeys({{"creditNoteType"}, itemKeys("creditNoteReason")});
    return keys;
}

const KeyList &headerTailKeys()
{
    static const KeyList keys{"invoice", "parentDocument", "feeWaiverWarnings"};
    return keys;
}

const KeyList &lineLeadKeys()
{
    static const KeyList keys = joinKeys(
        {recordKeys(), {"headerId", "position", "originId", "parentId", "lineType"}});
    return keys;
}

const KeyList &quantityDecimalKeys()
{
    static const KeyList keys{"tareDecimal",
                              "boxDecimal",
                              "unitDecimal",
                              "weightDecimal",
                              "volumeDecimal"};
    return keys;
}

const KeyList &productClassificationKeys()
{
    static const KeyList keys = joinKeys({itemKeys("origin"),
                                          itemKeys("brand"),
                                          itemKeys("category"),
                                          itemKeys("family"),
                                          itemKeys("subFamily")});
    return keys;
}

const KeyList &productKeepingKeys()
{
    static const KeyList keys{"itemState",
                              "durationType",
                              "durationManagement",
                              "durationApplication",
                              "durationComputation",
                              "durationDate",
                              "splitable",
                              "batchManagement",
                              "tarePerBox",
                              "unitPerBox",
                              "weightPerUnit",
                              "weightPerBox"};
    return keys;
}

const KeyList &defaultUnitKeys()
{
    static const KeyList keys = [] {
        KeyList all;
        for (const char *use : {"Sell", "Buy", "Order"}) {
            // For "Sell" the unit is "defaultSellUnit", which adds "defaultSellUnitId",
            // "defaultSellUnitCode", "defaultSellUnitName" and "defaultSellUnitBase". The three
            // passes give twelve names.
            const std::string unit = std::string("default") + use + "Unit";
            // joinKeys receives a copy of what was gathered so far and returns a new list, so
            // assigning the result back to the same variable is sound.
            all = joinKeys({all, itemKeys(unit), {unit + "Base"}});
        }
        return all;
    }();
    return keys;
}

const KeyList &invoiceLeadKeys()
{
    static const KeyList keys = joinKeys(
        {recordKeys(),
         {"lastUpdatedDate", "lastUpdatedById", "invoice", "invoiceReference", "invoiceDate"}});
    return keys;
}

KeyList invoicePartnerKeys(const std::string &prefix)
{
    // Unlike partnerKeys this has no title, and it puts the tax and accounting items before the
    // address. The result holds 6 + 9 + 8 = 23 names.
    return joinKeys({{prefix + "Id",
                      prefix + "Code",
                      prefix + "CompanyName",
                      prefix + "CommercialName",
                      prefix + "Siret",
                      prefix + "VatIntracom"},
                     itemKeys(prefix + "TaxProfile"),
                     itemKeys(prefix + "VatAppliance"),
                     itemKeys(prefix + "AccountingCharge"),
                     addressKeys(prefix)});
}

const KeyList &bankKeys()
{
    static const KeyList keys{"bank",
                              "bankCounter",
                              "bankAccount",
                              "bankKey",
                              "bankIban",
                              "bankBic",
                              "bankDomiciliation1",
                              "bankDomiciliation2"};
    return keys;
}

const KeyList &invoiceTailKeys()
{
    static const KeyList keys{"amountDeposit",
                              "amountExcludingTax",
                              "vatAmount",
                              "amount",
                              "headers",
                              "details"};
    return keys;
}

const KeyList &invoicedLineKeys()
{
    static const KeyList keys = joinKeys({recordKeys(),
                                          {"headerId",
                                           "productCode",
                                           "lotId",
                                           "lotCode",
                                           "lotFiscalStatus",
                                           "label1",
                                           "label2",
                                           "tare",
                                           "box",
                                           "unit",
                                           "weight",
                                           "volume"}});
    return keys;
}

const KeyList &invoicedProductKeys()
{
    // The brand follows the families here but precedes them in productClassificationKeys, and
    // there is no origin, so neither list can replace the other where order counts.
    static const KeyList keys = joinKeys({itemKeys("productVatAppliance"),
                                          itemKeys("productAccountingCharge"),
                                          itemKeys("category"),
                                          itemKeys("family"),
                                          itemKeys("subFamily"),
                                          itemKeys("brand"),
                                          {"supplierLot", "productDefinitionCode"},
                                          itemKeys("warehouse")});
    return keys;
}

} // namespace zavo::server
