// Deposit items, their supplier references and links, and the customer and
// supplier returns: what each reply needs, what is written back, and which
// fields count for equality.
#include "models/deposit/deposit_product.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/deposit/deposit_product_link.h"
#include "models/deposit/deposit_return.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Variants of this text are made by dropping or nulling one key at a time, so it has to decode
// cleanly as it stands. If a required key were missing here, the EXPECT_THROW loops would pass
// whatever key they removed.
const char *const kKeg = R"({"id": 7, "createDate": "2026-01-05T08:00:00Z", "createUser": 1,
    "code": "FUT30", "name": "Fût 30 L", "complements": null, "actif": true, "unitPrice": 30,
    "unitId": 3, "vatApplianceId": 87,
    "unit": {"id": 3, "code": "U", "name": "Unité", "actif": true, "baseUnit": "U"},
    "vatAppliance": {"id": 87, "code": "NORMAL", "name": "Taux normal"},
    "supplierReferences": [{"id": 2, "depositProductId": 7, "supplierId": 5,
        "supplierReference": "K-30", "supplierCode": "BRAS", "supplierName": "Brasserie"}]})";

// The figures agree with each other: 1.5 × 24 gives 36 on the line and in the total. There is no
// createDate or createUser, so decoding this text also shows that both may be absent.
const char *const kSaleReturn = R"({"id": 4, "invoiceId": null, "chrono": 12.0,
    "code": "RC00012", "status": "DRAFT", "date": "2026-03-02T00:00:00", "confirmedAt": null,
    "cancelledAt": null, "customerId": 1, "customerCode": "C001", "customerAccountingAccount": "411C001",
    "customerDepositAccountingAccount": "4196C001", "totalAmountExcludingTax": 36, "totalAmountVat": 7.2,
    "remark": null, "lines": [{"id": 9, "returnId": 4, "depositProductId": 7, "depositProductCode": "FUT30",
        "depositProductName": null, "quantity": 1.5, "unitPrice": 24, "unitId": 3, "unitCode": "U",
        "unitName": "Unité", "unitBase": "U", "amountExcludingTax": 36, "vatApplianceId": 87,
        "vatApplianceCode": "NORMAL", "vatApplianceName": null}]})";

// Works on top-level keys only and parses the text anew on each call, so one case cannot affect
// the next. Erasing a key that is not there does nothing, so a misspelt key leaves a valid
// document and the EXPECT_THROW around it fails.
nlohmann::json without(const char *text, const char *key)
{
    nlohmann::json value = nlohmann::json::parse(text);
    value.erase(key);
    return value;
}

// Keeps the key but sets it to null, which a decoder could treat differently from a missing key.
// An absent key would be added by operator[].
nlohmann::json withNull(const char *text, const char *key)
{
    nlohmann::json value = nlohmann::json::parse(text);
    value[key] = nullptr;
    return value;
}

TEST(DepositRecords, ProductRequiresItsKeysAndDefaultsItsReferences)
{
    const auto keg = decode<zavo::DepositProduct>(nlohmann::json::parse(kKeg));
    // An ASSERT, because at(0) on the next line needs a list with at least one element.
    ASSERT_EQ(keg.supplierReferences.size(), 1);
    EXPECT_EQ(keg.supplierReferences.at(0).supplierCode, "BRAS");
    ASSERT_TRUE(keg.vatAppliance);
    EXPECT_EQ(keg.vatAppliance->code, "NORMAL");
    // These six are refused both when absent and when null. The streamed key tells which turn of
    // the loop failed.
    for (const char *key : {"id", "code", "actif", "unitPrice", "unitId", "vatApplianceId"}) {
        EXPECT_THROW(decode<zavo::DepositProduct>(without(kKeg, key)), DecodeError) << key;
        EXPECT_THROW(decode<zavo::DepositProduct>(withNull(kKeg, key)), DecodeError) << key;
    }
    // Absent and null both become an empty list, which is written back as [] and not as null. The
    // difference between the two inputs is therefore gone after a round trip.
    for (const auto &bare : {without(kKeg, "supplierReferences"), withNull(kKeg, "supplierReferences")}) {
        const auto product = decode<zavo::DepositProduct>(bare);
        EXPECT_TRUE(product.supplierReferences.isEmpty());
        EXPECT_EQ(encode(product)["supplierReferences"], nlohmann::ordered_json::array());
    }
    // The nested reference is turned back into text because without() takes text. It is held in a
    // named string so that c_str() stays valid through the loop.
    const auto reference = nlohmann::json::parse(kKeg)["supplierReferences"][0].dump();
    for (const char *key : {"id", "depositProductId", "supplierId", "supplierReference"})
        EXPECT_THROW(decode<zavo::DepositSupplierReference>(without(reference.c_str(), key)),
                     DecodeError)
            << key;
}

TEST(DepositRecords, ProductWritesEveryKeyInOrder)
{
    zavo::DepositProduct crate;
    crate.id = 124;
    crate.code = "CRATE";
    // Comparing the whole dump pins the key order as well as the defaults: actif starts true, the
    // price is a floating 0.0, the ids are whole zeros, and unset optionals appear as null instead
    // of being left out.
    EXPECT_EQ(encode(crate).dump(),
              R"({"id":124,"createDate":null,"createUser":null,"code":"CRATE","name":null,)"
              R"("complements":null,"actif":true,"unitPrice":0.0,"unitId":0,"vatApplianceId":0,)"
              R"("unit":null,"vatAppliance":null,"supplierReferences":[]})");
    const auto keg = decode<zavo::DepositProduct>(nlohmann::json::parse(kKeg));
    // Goes through text, not only through the JSON value, so number and string formatting are
    // covered too. The comparison sees only the fields that operator== looks at, which the next
    // test narrows down.
    EXPECT_EQ(decode<zavo::DepositProduct>(nlohmann::json::parse(encode(keg).dump())), keg);
}

// Each block first changes fields that must not matter and expects equality, then changes one that
// must. A field added to a record has to be placed on one side or the other.
TEST(DepositRecords, EqualityLeavesOutStampsNestedRecordsAndReferences)
{
    const auto keg = decode<zavo::DepositProduct>(nlohmann::json::parse(kKeg));
    zavo::DepositProduct other = keg;
    other.unit.reset();
    other.vatAppliance.reset();
    other.supplierReferences.clear();
    other.createDate.reset();
    EXPECT_EQ(other, keg);
    other.complements = "Inox";
    EXPECT_NE(other, keg);

    // The link has id 3 and carries the nested item, while the second has id 0 and none. They
    // still compare equal, because the deposit item id 7, the quantity 2 and the empty price
    // override are the same.
    zavo::DepositProductLink link{3, {}, {}, 7, 2, std::nullopt, keg};
    zavo::DepositProductLink made{0, {}, {}, 7, 2, std::nullopt, std::nullopt};
    EXPECT_EQ(made, link);
    made.unitPriceOverride = 25;
    EXPECT_NE(made, link);

    const auto stored = decode<zavo::DepositSaleReturn>(nlohmann::json::parse(kSaleReturn));
    zavo::DepositSaleReturn invoiced = stored;
    // The fixture has a null invoiceId, so this goes from no invoice to invoice 40 without
    // breaking equality. The VAT total does count: 7.2 against 7.3 is enough to differ.
    invoiced.invoiceId = 40;
    invoiced.createUser = 2;
    EXPECT_EQ(invoiced, stored);
    invoiced.totalAmountVat = 7.3;
    EXPECT_NE(invoiced, stored);
}

TEST(DepositRecords, LinkNestsTheWholeDepositItem)
{
    // The item's text is spliced in as the value of the last key, and the final brace closes the
    // link. The std::string around the first literal is needed because two plain character
    // pointers cannot be joined with +.
    const nlohmann::json text = nlohmann::json::parse(
        std::string(R"({"id": 3, "depositProductId": 7, "quantity": 2,
        "unitPriceOverride": null, "depositProduct": )")
        + kKeg + "}");
    const auto link = decode<zavo::DepositProductLink>(text);
    ASSERT_TRUE(link.depositProduct);
    EXPECT_EQ(link.depositProduct->code, "FUT30");
    EXPECT_EQ(encode(link)["depositProduct"]["supplierReferences"][0]["supplierReference"], "K-30");
    // The nested item is held to the same required keys as a free-standing one: without its actif
    // the whole link is refused, not just the item dropped.
    nlohmann::json broken = text;
    broken["depositProduct"].erase("actif");
    EXPECT_THROW(decode<zavo::DepositProductLink>(broken), DecodeError);
}

// Customer and supplier returns use the same partner fields in memory and differ in the JSON key
// prefix. The supplier text is made from the customer one by renaming four keys, so both sides are
// read from the same values.
TEST(DepositRecords, ReturnsOfBothSidesShareOneShape)
{
    const auto sale = decode<zavo::DepositSaleReturn>(nlohmann::json::parse(kSaleReturn));
    // The fixture writes 12.0, so a whole number with a decimal point is accepted for this integer
    // field.
    EXPECT_EQ(sale.chrono, 12);
    EXPECT_EQ(sale.partnerCode, "C001");
    ASSERT_TRUE(sale.lines);
    EXPECT_EQ(sale.lines->at(0).quantity, 1.5);
    EXPECT_EQ(decode<zavo::DepositSaleReturn>(nlohmann::json::parse(encode(sale).dump())), sale);

    std::string supplierText = kSaleReturn;
    for (const std::string from : {"customerId", "customerCode", "customerAccountingAccount",
                                   "customerDepositAccountingAccount"}) {
        // "customer" has eight letters, so substr(8) keeps the rest: "customerCode" gives "Code"
        // and then "supplierCode".
        const std::string to = "supplier" + from.substr(8);
        // The quotes are part of the search, so only a complete key matches, and the + 2 removes
        // them along with the old name. Each key must be present in the fixture: a failed find
        // gives npos, and replace would then throw std::out_of_range.
        supplierText.replace(supplierText.find('"' + from + '"'), from.size() + 2, '"' + to + '"');
    }
    const auto arrival = decode<zavo::DepositArrivalReturn>(nlohmann::json::parse(supplierText));
    EXPECT_EQ(arrival.partnerAccountingAccount, "411C001");
    std::vector<std::string> keys;
    // Kept in a named variable because items() refers to the object it is called on. Calling it on
    // the temporary result of encode() would leave the loop reading a destroyed value.
    const nlohmann::ordered_json written = encode(arrival);
    for (const auto &item : written.items())
        keys.push_back(item.key());
    // createDate and createUser are listed although the input has neither, so absent stamps are
    // still written. The four supplier keys sit between cancelledAt and the totals.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "createDate", "createUser", "invoiceId", "chrono",
                                        "code", "status", "date", "confirmedAt", "cancelledAt",
                                        "supplierId", "supplierCode", "supplierAccountingAccount",
                                        "supplierDepositAccountingAccount",
                                        "totalAmountExcludingTax", "totalAmountVat", "remark",
                                        "lines"}));
    // The unrenamed text has customer keys only, and these do not stand in for the supplier ones.
    EXPECT_THROW(decode<zavo::DepositArrivalReturn>(nlohmann::json::parse(kSaleReturn)),
                 DecodeError);
}

TEST(DepositRecords, ReturnLinesMayBeMissingButNotTheirRequiredKeys)
{
    // Missing lines stay unset and are written as null, unlike an item's supplierReferences, which
    // turn into an empty list.
    const auto bare = decode<zavo::DepositSaleReturn>(without(kSaleReturn, "lines"));
    EXPECT_FALSE(bare.lines);
    EXPECT_TRUE(encode(bare)["lines"].is_null());
    nlohmann::json empty = nlohmann::json::parse(kSaleReturn);
    empty["lines"] = nlohmann::json::array();
    const auto none = decode<zavo::DepositSaleReturn>(empty);
    // An empty array is a value of its own: the optional is set and holds no lines. Code that
    // reads lines must handle both states.
    ASSERT_TRUE(none.lines);
    EXPECT_TRUE(none.lines->isEmpty());
    for (const char *key : {"id", "chrono", "code", "status", "customerId", "customerCode",
                            "customerAccountingAccount", "customerDepositAccountingAccount",
                            "totalAmountExcludingTax"})
        EXPECT_THROW(decode<zavo::DepositSaleReturn>(without(kSaleReturn, key)), DecodeError)
            << key;
    // Lines are decoded on their own here, so a failure belongs to the line and not to the return
    // around it. depositProductName and vatApplianceName are null in the fixture and are not among
    // the required keys.
    const std::string line = nlohmann::json::parse(kSaleReturn)["lines"][0].dump();
    for (const char *key : {"id", "returnId", "depositProductId", "depositProductCode", "quantity",
                            "unitPrice", "unitId", "unitCode", "unitBase", "amountExcludingTax",
                            "vatApplianceId", "vatApplianceCode"})
        EXPECT_THROW(decode<zavo::DepositSaleReturnLine>(without(line.c_str(), key)), DecodeError)
            << key;
}

TEST(DepositRecords, FiltersAreRebuiltFromTheListMap)
{
    const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    // An empty map is enough to build a filter: page falls back to 0 and take to -1.
    const auto products = zavo::json::decodeOrdered<zavo::DepositProductFilter>(empty);
    EXPECT_EQ(products.page, 0);
    EXPECT_EQ(products.take, -1);
    EXPECT_FALSE(products.sortBy) << "no sort in the map: none";
    EXPECT_FALSE(products.search);
    const auto listed = zavo::json::decodeOrdered<zavo::DepositProductFilter>(
        nlohmann::ordered_json::parse(
            R"({"_Page": 2, "_Take": 10, "_SortBy": {}, "search": "FUT"})"));
    // A sort that is present but empty is written back as {}, so it stays distinct from the unset
    // sort above.
    EXPECT_EQ(encode(listed).dump(), R"({"_Page":2,"_Take":10,"_SortBy":{},"search":"FUT"})");

    const nlohmann::ordered_json map = nlohmann::ordered_json::parse(
        R"({"_Page": 2, "_Take": 10, "_SortBy": {"code": "ASC"}, "search": "RC"})");
    const auto sale = zavo::json::decodeOrdered<zavo::DepositSaleReturnFilters>(map);
    // The return filters take search from the map and leave out its paging and sort keys. Their
    // own keys that the map lacks come out as null.
    EXPECT_EQ(encode(sale).dump(),
              R"({"search":"RC","customerId":null,"status":null,"dateFrom":null,"dateTo":null})");
    const auto arrival = zavo::json::decodeOrdered<zavo::DepositArrivalReturnFilters>(empty);
    EXPECT_EQ(encode(arrival).dump(),
              R"({"search":null,"supplierId":null,"status":null,"dateFrom":null,"dateTo":null})");
}

TEST(DepositRecords, BodiesStartFromTheirFactoriesAndCarryNulls)
{
    // The two product bodies differ in their first key: an update names the item by
    // depositProductId, a creation gives its code. A null name is still written.
    EXPECT_EQ(encode(zavo::DepositProductUpdate::create()).dump(),
              R"({"depositProductId":0,"name":null,"unitPrice":0.0,"unitId":0,"vatApplianceId":0})");
    EXPECT_EQ(encode(zavo::DepositProductCreate::create()).dump(),
              R"({"code":"","name":null,"unitPrice":0.0,"unitId":0,"vatApplianceId":0})");
    zavo::DepositSaleReturnCreate create;
    create.partnerId = 1;
    EXPECT_EQ(encode(create).dump(), R"({"customerId":1,"date":null,"remark":null,"lines":[]})");
    zavo::DepositArrivalReturnUpdate update;
    update.returnId = 4;
    // The values run in the order lineId, depositProductId, quantity, unitPriceOverride. The
    // second line shows that a lineId of 0 is written as it is and that an unset override becomes
    // null.
    update.lines = {{9, 7, 2, 24}, {0, 8, 1, std::nullopt}};
    // DRAFT comes from the body's default, as the test sets no status. Quantities and prices given
    // as whole numbers are written as 2.0 and 24.0.
    EXPECT_EQ(encode(update).dump(),
              R"({"returnId":4,"status":"DRAFT","date":null,"remark":null,"lines":[)"
              R"({"lineId":9,"depositProductId":7,"quantity":2.0,"unitPriceOverride":24.0},)"
              R"({"lineId":0,"depositProductId":8,"quantity":1.0,"unitPriceOverride":null}]})");
    EXPECT_EQ(zavo::toString(zavo::DepositReturnType::sale), "DepositReturnType.sale");
    EXPECT_EQ(zavo::toString(zavo::DepositReturnType::arrival), "DepositReturnType.arrival");
    EXPECT_TRUE(zavo::toString(zavo::DepositProductFilter{}).startsWith("DepositProductFilter(page: 0"));
}

} // namespace
