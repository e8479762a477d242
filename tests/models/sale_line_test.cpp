// The sales document line: golden round trip of its 63 keys, the value
// layers, sub-records, the fields equality looks at, and the line bodies.
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "sale_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using zavo::test::keysOf;

namespace {

using zavo::SaleDetail;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
namespace fx = zavo::test::sales;

TEST(SaleLineRecord, GoldenRoundTripInTableOrder)
{
    const nlohmann::ordered_json golden = nlohmann::ordered_json::parse(fx::kLineText);
    ASSERT_EQ(golden.size(), 63u);
    // nlohmann::json keeps object keys sorted, so the golden's order is gone before the decoder
    // sees it. Whatever order comes out below is the encoder's own and can't be copied from the
    // input.
    const SaleDetail line = decode<SaleDetail>(nlohmann::json(golden));
    const nlohmann::ordered_json written = encode(line);
    // Keys are compared first so that a moved key shows up as a short list difference. The text
    // compare after it also fails on the form of a number, such as 3 where the golden has 3.0.
    EXPECT_EQ(keysOf(written), keysOf(golden));
    EXPECT_EQ(written.dump(), golden.dump());
    EXPECT_EQ(written["orderDetail"].size(), 47u);
    EXPECT_EQ(written["quoteDetail"].size(), 41u);
    EXPECT_EQ(written["detailExtension"].size(), 57u);

    // Weighed pieces and parcels compare by value: a freshly loaded line
    // equals its clone, so the editor reports no change nobody made.
    ASSERT_EQ(line.parts->size(), 2);
    ASSERT_EQ(line.parcels->size(), 1);
    const SaleDetail copy = line.clone();
    EXPECT_EQ(copy, line);
    EXPECT_EQ(decode<SaleDetail>(nlohmann::json(written)), line);
    EXPECT_EQ(encode(copy).dump(), golden.dump());
}

TEST(SaleLineRecord, CloneSharesNothing)
{
    const SaleDetail line = decode<SaleDetail>(fx::lineJson());
    // Writes go through three kinds of nesting: a list element, the order snapshot and the
    // extension. If the clone shared one of them, the matching value read from the original below
    // (5.2, 3.0 or Salmon) would have changed with it.
    SaleDetail copy = line.clone();
    (*copy.parts)[0].weight = 6;
    copy.orderDetail->box = 9;
    copy.detailExtension->familyName = "Trout";
    EXPECT_EQ((*line.parts)[0].weight, 5.2);
    EXPECT_EQ(line.orderDetail->box, 3.0);
    EXPECT_EQ(line.detailExtension->familyName, "Salmon");
    EXPECT_NE(copy, line);
}

TEST(SaleLineRecord, MinimalLineAndDefaults)
{
    const SaleDetail line = decode<SaleDetail>(nlohmann::json::parse(fx::kMinimalLineText));
    EXPECT_FALSE(line.isFree);
    EXPECT_FALSE(line.isNetWeightPrice);
    // Absence means different things: isFree and isNetWeightPrice fall to false, while
    // haveRemainder stays without a value, so an absent back-order flag can be told from one that
    // is false.
    EXPECT_FALSE(line.haveRemainder.has_value());
    EXPECT_FALSE(line.lotCode.has_value());
    const nlohmann::ordered_json written = encode(line);
    ASSERT_EQ(written.size(), 63u);
    // The key set doesn't shrink with the data: 63 go out for the minimal line, 54 of them null,
    // which leaves 9 with a value. The two defaulted flags are among those 9, so a default turned
    // into null moves the count.
    std::size_t nulls = 0;
    for (const auto &item : written.items())
        nulls += item.value().is_null();
    EXPECT_EQ(nulls, 54u);
    EXPECT_EQ(written["isFree"], false);
    EXPECT_EQ(written["isNetWeightPrice"], false);

    // Numbers may arrive in the other JSON form. Whole-number fields cut the fraction (12.9 gives
    // 12, 5.9 gives 5, with no rounding), and decimal fields accept an integer (3 gives 3.0). The
    // same holds inside the extension and in list elements.
    nlohmann::json numbers = fx::lineJson();
    numbers["id"] = 12.9;
    numbers["box"] = 3;
    numbers["detailExtension"]["customerPrice"] = 12;
    numbers["parts"][0]["partNumber"] = 5.9;
    const SaleDetail read = decode<SaleDetail>(numbers);
    EXPECT_EQ(read.id, 12);
    EXPECT_EQ(read.box, 3.0);
    EXPECT_EQ(read.detailExtension->customerPrice, 12.0);
    EXPECT_EQ((*read.parts)[0].partNumber, 5);
}

TEST(SaleLineRecord, FailuresOfTheLineAndItsNestedRecords)
{
    using Edit = std::function<void(nlohmann::json &)>;
    // Each edit breaks one thing in an otherwise valid line. A flag sent as 0 is refused, not read
    // as false, and a number sent as text isn't parsed. A fault inside a snapshot, a list element
    // or the extension fails the whole line.
    const std::pair<const char *, Edit> cases[] = {
        {"lineType null", [](nlohmann::json &j) { j["lineType"] = nullptr; }},
        {"no entryMode", [](nlohmann::json &j) { j.erase("entryMode"); }},
        {"no headerId", [](nlohmann::json &j) { j.erase("headerId"); }},
        {"number as text", [](nlohmann::json &j) { j["box"] = "2"; }},
        {"flag as number", [](nlohmann::json &j) { j["isFree"] = 0; }},
        {"bad date", [](nlohmann::json &j) { j["confirmationDate"] = "yesterday"; }},
        {"extension splitable null",
         [](nlohmann::json &j) { j["detailExtension"]["splitable"] = nullptr; }},
        {"snapshot without detailId", [](nlohmann::json &j) { j["orderDetail"].erase("detailId"); }},
        {"part that is no object", [](nlohmann::json &j) { j["parts"][0] = 3; }},
        {"parcel without tracking",
         [](nlohmann::json &j) { j["parcels"][0].erase("trackingNumber"); }},
        {"remainder without motif", [](nlohmann::json &j) { j["remainderDetail"].erase("motif"); }},
        {"nested lot without code",
         [](nlohmann::json &j) {
             // The lot is replaced whole by one that has a productCode but no lot code of its own;
             // the product's code doesn't stand in for it.
             j["lot"] = nlohmann::json::parse(
                 R"({"id": 31, "lotOrigin": "ARRIVAL", "lotChrono": 7, "productId": 7,
                 "productCode": "SAUM01", "label1": "Saumon", "state": "1", "priceExcludingVat": 12,
                 "priceExcludingVatAndTax": 11.5, "priceExcludingVatIncludingTax": 12.2, "vatApplianceId": 1})");
         }},
    };
    for (const auto &[what, edit] : cases) {
        // A fresh line per case keeps the edits from piling up; with a shared one, the first
        // broken key would make later cases throw for the wrong reason.
        nlohmann::json j = fx::lineJson();
        edit(j);
        EXPECT_THROW(decode<SaleDetail>(j), DecodeError) << what;
    }
}

TEST(SaleLineRecord, EqualityLeavesOutNestedRecordsTheEditorDoesNotOwn)
{
    const SaleDetail base = decode<SaleDetail>(fx::lineJson());
    using Change = std::function<void(SaleDetail &)>;
    // These edits must leave the line equal. The border also runs inside the nested records: box
    // counts in the order snapshot but not in the quote snapshot, and the extension's id is
    // ignored while its customerPrice counts.
    const std::pair<const char *, Change> ignored[] = {
        {"id", [](SaleDetail &d) { d.id = 1; }},
        {"createUser", [](SaleDetail &d) { d.createUser = 9; }},
        {"taxes", [](SaleDetail &d) { d.taxes.reset(); }},
        {"quote snapshot", [](SaleDetail &d) { d.quoteDetail->box = 1; }},
        {"deposits", [](SaleDetail &d) { d.deposits->clear(); }},
        {"warehouse", [](SaleDetail &d) { d.warehouse.reset(); }},
        {"back-order record", [](SaleDetail &d) { d.remainderDetail.reset(); }},
        {"extension id", [](SaleDetail &d) { d.detailExtension->id = 99; }},
        {"extension supplier VAT",
         [](SaleDetail &d) { d.detailExtension->defaultSupplierVatAppliance.reset(); }},
        {"order snapshot warehouse", [](SaleDetail &d) { d.orderDetail->warehouseId = 2; }},
    };
    for (const auto &[what, change] : ignored) {
        // The plain copy has to be independent of base. If nested records were shared, an edit
        // such as the quote snapshot's box would change both sides and pass without proving
        // anything, and counted cases such as the order snapshot's box would fail.
        SaleDetail d = base;
        change(d);
        EXPECT_EQ(d, base) << what;
    }
    // Here an edit must make the lines differ, which needs a fixture value unlike the one set:
    // isFree has to start false, and haveRemainder needs a value, or its reset changes nothing.
    // That flag counts although the back-order record itself doesn't.
    const std::pair<const char *, Change> counted[] = {
        {"order snapshot", [](SaleDetail &d) { d.orderDetail->box = 1; }},
        {"weighed piece", [](SaleDetail &d) { (*d.parts)[1].weight = 5.1; }},
        {"parcel", [](SaleDetail &d) { (*d.parcels)[0].trackingNumber = "X"; }},
        {"free", [](SaleDetail &d) { d.isFree = true; }},
        {"back-order flag", [](SaleDetail &d) { d.haveRemainder.reset(); }},
        {"extension price", [](SaleDetail &d) { d.detailExtension->customerPrice = 13; }},
    };
    for (const auto &[what, change] : counted) {
        SaleDetail d = base;
        change(d);
        EXPECT_NE(d, base) << what;
    }
}

TEST(SaleLineRecord, QuoteSnapshotHasNoLotWarehouseOrProduct)
{
    nlohmann::json j = fx::lineJson();
    // The keys are planted in the input so that the test shows them being dropped on the way
    // through, not merely missing from the fixture.
    j["quoteDetail"]["lotId"] = 31;
    j["quoteDetail"]["warehouse"] = j["warehouse"];
    const nlohmann::ordered_json written = encode(decode<SaleDetail>(j))["quoteDetail"];
    for (const char *key : {"lotId", "lotCode", "lot", "warehouseId", "warehouse", "product"})
        EXPECT_FALSE(written.contains(key)) << key;
}

TEST(SaleLineBodies, NewLineCarriesTheLineAndFixedValues)
{
    SaleDetail line = decode<SaleDetail>(fx::lineJson());
    // The body has no key for the line's own id, so the 0 set here goes nowhere; isFree is carried
    // over from the line.
    line.id = 0;
    line.isFree = true;
    const nlohmann::ordered_json body = encode(zavo::NewSaleDetail::fromDetail(line, "N"));
    EXPECT_EQ(keysOf(body),
              (std::vector<std::string>{"headerId",
                                        "position",
                                        "productId",
                                        "commentCode",
                                        "lotId",
                                        "status",
                                        "label1",
                                        "label2",
                                        "warehouseId",
                                        "preparationInstructions1",
                                        "preparationInstructions2",
                                        "tare",
                                        "box",
                                        "unit",
                                        "weight",
                                        "waste",
                                        "volume",
                                        "priceEntry",
                                        "isNetWeightPrice",
                                        "isFree",
                                        "purchasePrice",
                                        "discount",
                                        "entryMode",
                                        "supplierId",
                                        "originId",
                                        "detailOriginId",
                                        "detailParentId",
                                        "remainder"}));
    EXPECT_EQ(body["status"], "N");
    EXPECT_EQ(body["isFree"], true);
    EXPECT_EQ(body["entryMode"], "UNIT");
    EXPECT_EQ(body["supplierId"], 4);
    EXPECT_EQ(body["originId"], 2);
    for (const char *key :
         {"position", "commentCode", "detailOriginId", "detailParentId", "remainder"})
        EXPECT_TRUE(body[key].is_null()) << key;

    // These defaults come from the record itself and not from fromDetail: a body built empty
    // already has UNIT and a false isNetWeightPrice, with the same 28 keys as the list above.
    const nlohmann::ordered_json bare = encode(zavo::NewSaleDetail{});
    EXPECT_EQ(bare.size(), 28u);
    EXPECT_EQ(bare["entryMode"], "UNIT");
    EXPECT_EQ(bare["isNetWeightPrice"], false);
}

TEST(SaleLineBodies, UpdateKeepsAFreeLineFree)
{
    SaleDetail line = decode<SaleDetail>(fx::lineJson());
    line.isFree = true;
    const nlohmann::ordered_json body = encode(
        zavo::UpdateSaleDetail::fromDetail(line, "C", "UNIT"));
    // ASSERT, since index 23 used below needs a full key list; with 26 keys it names the 24th.
    ASSERT_EQ(body.size(), 26u);
    EXPECT_EQ(body["detailId"], 7001);
    EXPECT_EQ(body["isFree"], true);
    EXPECT_EQ(body["isNetWeightPrice"], true);
    EXPECT_TRUE(body["position"].is_null());
    EXPECT_EQ(body["preparationInstructions2"], "");
    EXPECT_EQ(body["parts"].size(), 2u);
    EXPECT_EQ(keysOf(body)[23], "warehouseId");

    // The second half turns both facts round: isFree follows the line instead of sticking at true,
    // and a line without a parts list sends null, not [].
    line.isFree = false;
    line.parts.reset();
    const nlohmann::ordered_json paid = encode(
        zavo::UpdateSaleDetail::fromDetail(line, "C", "UNIT"));
    EXPECT_EQ(paid["isFree"], false);
    EXPECT_TRUE(paid["parts"].is_null());

    EXPECT_EQ(encode(zavo::MoveSaleDetail{7001, 502}).dump(),
              R"({"detailId":7001,"destinationHeaderId":502})");
}

TEST(SaleLineBodies, DeleteInstructionOfALineWithoutBackOrder)
{
    // Only the first four values are given; the quantities and isTotal come from the record's
    // defaults. The quantities are decimals, hence 0.0 in the text, while remainderTypeId is whole
    // and prints 0.
    zavo::SaleRemainder instruction{"DELETE", 7002, 0, std::nullopt};
    EXPECT_EQ(encode(instruction).dump(),
              R"({"action":"DELETE","detailId":7002,"remainderTypeId":0,"motif":null,)"
              R"("tare":0.0,"box":0.0,"unit":0.0,"weight":0.0,"volume":0.0,)"
              R"("isTotal":false})");
}

} // namespace
