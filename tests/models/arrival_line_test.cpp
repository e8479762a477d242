// The purchase line: golden round trip of its 60 keys and its snapshots in
// table order, defaults, required keys, the fields equality looks at, the
// values shown per status, and the bodies built from a line.
#include "arrival_fixtures.h"
#include "json_keys.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_enums.h"
#include "models/arrival/arrival_filter.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using zavo::test::keysOf;

namespace {

using zavo::ArrivalDetail;
using zavo::NewArrivalDetail;
using zavo::UpdateArrivalDetail;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
namespace arrivalFx = zavo::test::arrivals;

// Tests compare this list element by element with keysOf, so both the names and their order are
// checked. The minimal line is held to the same 60 keys, which means a field without a value must
// still be written as a key.
const std::vector<std::string> kLineKeys = {"id",
                                            "createDate",
                                            "createUser",
                                            "headerId",
                                            "position",
                                            "originId",
                                            "parentId",
                                            "lineType",
                                            "productId",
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
                                            "productTaxProfileId",
                                            "tareDecimal",
                                            "boxDecimal",
                                            "unitDecimal",
                                            "weightDecimal",
                                            "volumeDecimal",
                                            "tare",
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
                                            "vatRate",
                                            "totalLineCost",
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
                                            "minimumOrderQuantity_"};

// The snapshot keys between "detailId" and "entryMode" (the order snapshot
// adds "lotId" and "lotCode" after "detailId").
const std::vector<std::string> kSnapshotMiddle = {"fiscalStatus",
                                                  "productId",
                                                  "productCode",
                                                  "supplierLot",
                                                  "supplierProductReference",
                                                  "label1",
                                                  "label2",
                                                  "warehouseId",
                                                  "productVatApplianceId",
                                                  "productTaxProfileId",
                                                  "boxDecimal",
                                                  "unitDecimal",
                                                  "weightDecimal",
                                                  "volumeDecimal",
                                                  "tare",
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
                                                  "vatRate",
                                                  "totalLineFees",
                                                  "totalLineCharges",
                                                  "totalHeaderFee",
                                                  "totalHeaderCharges",
                                                  "totalCosts",
                                                  "costPrice",
                                                  "entryMode"};

// Builds the expected key list of one snapshot. With 37 keys in the shared middle, an order
// snapshot comes to 4 + 2 + 37 + 4 = 47 keys and a quote snapshot to 4 + 37 + 2 = 43. A key common
// to both belongs in kSnapshotMiddle; a key of one kind belongs in one of the branches here.
std::vector<std::string> snapshotKeys(bool order)
{
    std::vector<std::string> keys = {"id", "createDate", "createUser", "detailId"};
    if (order)
        keys.insert(keys.end(), {"lotId", "lotCode"});
    keys.insert(keys.end(), kSnapshotMiddle.begin(), kSnapshotMiddle.end());
    // The tails cannot be shared: an order snapshot writes "detailExtension" before "warehouse", a
    // quote snapshot writes them the other way round.
    if (order)
        keys.insert(keys.end(), {"lot", "product", "detailExtension", "warehouse"});
    else
        keys.insert(keys.end(), {"warehouse", "detailExtension"});
    return keys;
}

// Passes the lot text through the decoder and the encoder, so the result has the key order and the
// full key set that encode produces. The raw text could differ from that in form alone and break
// the comparison of dumps.
nlohmann::ordered_json canonicalLot()
{
    return encode(decode<zavo::Lot>(nlohmann::json::parse(arrivalFx::kLotText)));
}

// Only four fields are set and encode supplies the rest, so the golden text follows the defaults
// of a Product instead of repeating them. The code and label match what the shown-value tests
// expect of the fixture line.
nlohmann::ordered_json canonicalProduct()
{
    zavo::Product product;
    product.id = 7;
    product.code = "SAUM01";
    product.label1 = "Saumon";
    product.state = "1";
    return encode(product);
}

// The fixture with its lot and product filled, in both the line and the
// order snapshot, in canonical form.
nlohmann::ordered_json goldenLine()
{
    // Parsing into ordered_json keeps the keys in the order of the text; plain nlohmann::json
    // would sort them by name and the key order could no longer be checked.
    nlohmann::ordered_json golden = nlohmann::ordered_json::parse(arrivalFx::kLineText);
    // Assigning to a key that exists replaces the value in its place, whereas a new key would be
    // appended at the end. The fixture must therefore already hold these keys at the right
    // position, even if their value is null.
    golden["lot"] = canonicalLot();
    golden["product"] = canonicalProduct();
    golden["orderDetail"]["lot"] = canonicalLot();
    golden["orderDetail"]["product"] = canonicalProduct();
    return golden;
}

// Follows one full line from JSON to record and back, then through clone. The checks go from
// coarse to fine: top-level keys, snapshot keys, the size of the extension, and finally the whole
// text.
TEST(ArrivalLineRecord, GoldenRoundTripInTableOrder)
{
    const nlohmann::ordered_json golden = goldenLine();
    // Checks the fixture before anything is decoded, so that a failure here points at the fixture
    // or the table and not at the codec.
    EXPECT_EQ(keysOf(golden), kLineKeys);
    // The conversion to nlohmann::json sorts the keys by name. The order found in the output below
    // can therefore only come from the encoder, not from the input.
    const ArrivalDetail line = decode<ArrivalDetail>(nlohmann::json(golden));
    const nlohmann::ordered_json written = encode(line);
    EXPECT_EQ(keysOf(written), kLineKeys);
    EXPECT_EQ(keysOf(written["orderDetail"]), snapshotKeys(true));
    EXPECT_EQ(keysOf(written["quoteDetail"]), snapshotKeys(false));
    EXPECT_EQ(written["detailExtension"].size(), 52u);
    // Comparing the dumps is stricter than comparing JSON values: 2 and 2.0 are equal as values
    // but differ as text, so a number written with the wrong type shows up here.
    EXPECT_EQ(written.dump(), golden.dump());
    // This cannot stand in for the dump comparison, because equality of lines skips several
    // fields, such as the lot, the product and the warehouse.
    EXPECT_EQ(decode<ArrivalDetail>(nlohmann::json(written)), line);

    // The order snapshot keeps its lot and product; clone keeps what equality ignores.
    ASSERT_TRUE(line.orderDetail && line.orderDetail->lot && line.orderDetail->product);
    EXPECT_EQ(line.orderDetail->lot->lotCode, "L2026-0031");
    const ArrivalDetail copy = line.clone();
    EXPECT_EQ(copy.minimumOrderQuantity, 2.0);
    ASSERT_TRUE(copy.quoteDetail);
    EXPECT_EQ(copy.quoteDetail->box, 5.0);
    // Encoding the clone covers the fields that == passes over. A clone that lost its warehouse
    // would still compare equal to the line, but its text would differ.
    EXPECT_EQ(encode(copy).dump(), golden.dump());
}

// Covers both ends of what the decoder tolerates: a line with little more than its required keys,
// and a full line where some values are null, absent, of another number type or unknown.
TEST(ArrivalLineRecord, MinimalLineAndDefaults)
{
    const ArrivalDetail line = decode<ArrivalDetail>(
        nlohmann::json::parse(arrivalFx::kMinimalLineText));
    EXPECT_FALSE(line.isFree);
    EXPECT_FALSE(line.position);
    // This tests for a missing value, not for a blank one: an optional holding an empty text would
    // count as true.
    EXPECT_FALSE(line.lotCode);
    EXPECT_FALSE(line.warehouse);
    const nlohmann::ordered_json written = encode(line);
    EXPECT_EQ(keysOf(written), kLineKeys);
    // A list that was not given stays null and does not become an empty array, so reading and
    // writing a line keeps the two apart.
    for (const char *key : {"taxes", "includedTaxes", "deposits", "orderDetail", "quoteDetail"})
        EXPECT_TRUE(written[key].is_null()) << key;
    EXPECT_EQ(written["isFree"], false);

    // Starts from the full fixture so that the nested objects edited below exist. The flag is
    // tried as null on the line, absent in the order snapshot and null in the quote snapshot, and
    // has to end up false in all three.
    nlohmann::json j = arrivalFx::lineJson();
    j["isFree"] = nullptr;
    j["orderDetail"].erase("isFree");
    j["quoteDetail"]["isFree"] = nullptr;
    j["box"] = 3;
    j["position"] = 2.9;
    j["detailExtension"]["unitPerBox"] = 12;
    j["quoteDetail"]["lot"] = nlohmann::json::parse(arrivalFx::kLotText); // not a key of a quote
    const ArrivalDetail decoded = decode<ArrivalDetail>(j);
    EXPECT_FALSE(decoded.isFree);
    EXPECT_FALSE(decoded.orderDetail->isFree);
    EXPECT_FALSE(decoded.quoteDetail->isFree);
    EXPECT_EQ(decoded.box, 3.0);
    // The fraction is cut off, not rounded: 2.9 gives 2, where rounding would give 3. It is not a
    // decoding error either.
    EXPECT_EQ(decoded.position, 2);
    EXPECT_EQ(decoded.detailExtension->unitPerBox, 12.0);
    // An unknown key is dropped silently: the decoding above did not throw, and the key does not
    // come back when the line is written.
    EXPECT_FALSE(encode(decoded)["quoteDetail"].contains("lot"));

    // The quantity key travels with its trailing underscore only.
    nlohmann::json plain = nlohmann::json::parse(arrivalFx::kMinimalLineText);
    plain["minimumOrderQuantity"] = 4;
    // The name without the underscore is treated as an unknown key, so decoding succeeds and the
    // field stays unset.
    EXPECT_FALSE(decode<ArrivalDetail>(plain).minimumOrderQuantity);
}

// Applies one edit at a time to a fixture that decodes without error in the other tests, so a
// throw can be put down to that edit. There are 8 required keys tried both absent and null, plus
// 11 single edits: 27 cases.
TEST(ArrivalLineRecord, RequiredAndMistypedKeysFail)
{
    using Edit = std::function<void(nlohmann::json &)>;
    std::vector<std::pair<std::string, Edit>> cases;
    for (const char *key : {"id",
                            "headerId",
                            "lineType",
                            "productCode",
                            "fiscalStatus",
                            "statusOrigin",
                            "status",
                            "entryMode"}) {
        // The key is captured by value because the lambda runs after this loop has ended, when a
        // reference to the loop variable would dangle. The pointer itself stays valid, as it
        // points to a string literal.
        cases.push_back({std::string("no ") + key, [key](nlohmann::json &j) { j.erase(key); }});
        cases.push_back(
            {std::string("null ") + key, [key](nlohmann::json &j) { j[key] = nullptr; }});
    }
    // These mark the limits of what the decoder tolerates. A whole number is accepted for "box"
    // but not the text "2"; null is accepted for "isFree" but not 0. The nested cases show that an
    // error inside a snapshot, tax, deposit, extension or warehouse fails the whole line.
    const std::pair<const char *, Edit> more[] = {
        {"number as text", [](nlohmann::json &j) { j["box"] = "2"; }},
        {"flag as number", [](nlohmann::json &j) { j["isFree"] = 0; }},
        {"bad date", [](nlohmann::json &j) { j["confirmationDate"] = "hier"; }},
        {"extension splitable null",
         [](nlohmann::json &j) { j["detailExtension"]["splitable"] = nullptr; }},
        {"extension without buy unit base",
         [](nlohmann::json &j) { j["detailExtension"].erase("defaultBuyUnitBase"); }},
        {"order snapshot without entry mode",
         [](nlohmann::json &j) { j["orderDetail"].erase("entryMode"); }},
        {"quote snapshot without fiscal status",
         [](nlohmann::json &j) { j["quoteDetail"].erase("fiscalStatus"); }},
        {"deposit without unit price",
         [](nlohmann::json &j) { j["deposits"][0].erase("unitPrice"); }},
        {"tax without type", [](nlohmann::json &j) { j["taxes"][0].erase("taxType"); }},
        {"tax that is no object", [](nlohmann::json &j) { j["taxes"][0] = "INT"; }},
        {"warehouse without type", [](nlohmann::json &j) { j["warehouse"].erase("warehouseType"); }},
    };
    for (const auto &[what, edit] : more)
        cases.push_back({what, edit});
    for (const auto &[what, edit] : cases) {
        // Each case takes a fresh copy, since edits left over from earlier cases would make the
        // later ones throw for the wrong reason.
        nlohmann::json j = arrivalFx::lineJson();
        edit(j);
        EXPECT_THROW(decode<ArrivalDetail>(j), DecodeError) << what;
    }
}

// Fixes both sides of equality: a change from the first table must leave two lines equal, a change
// from the second must make them differ. A field added to the record belongs in one of the tables,
// according to whether == compares it.
TEST(ArrivalLineRecord, EqualityLeavesOutWhatTheEditorDoesNotOwn)
{
    // Uses the golden line because its lot and product are filled. Resetting a lot that was
    // already empty would change nothing, and the case would pass without proving anything.
    const ArrivalDetail base = decode<ArrivalDetail>(nlohmann::json(goldenLine()));
    using Change = std::function<void(ArrivalDetail &)>;
    // The snapshots are not treated alike: changing the box of the quote snapshot leaves the lines
    // equal, while the order snapshot is compared on fields such as its weight and lot code,
    // though not on its id or its lot object.
    const std::pair<const char *, Change> ignored[] = {
        {"id", [](ArrivalDetail &d) { d.id = 1; }},
        {"createUser", [](ArrivalDetail &d) { d.createUser = 9; }},
        {"taxes", [](ArrivalDetail &d) { d.taxes.reset(); }},
        {"included taxes", [](ArrivalDetail &d) { d.includedTaxes = d.taxes; }},
        {"lot", [](ArrivalDetail &d) { d.lot.reset(); }},
        {"product", [](ArrivalDetail &d) { d.product.reset(); }},
        {"quote snapshot", [](ArrivalDetail &d) { d.quoteDetail->box = 1; }},
        {"deposits", [](ArrivalDetail &d) { d.deposits->clear(); }},
        {"warehouse", [](ArrivalDetail &d) { d.warehouse->name = "Autre"; }},
        {"minimum order quantity", [](ArrivalDetail &d) { d.minimumOrderQuantity = 9; }},
        {"snapshot lot", [](ArrivalDetail &d) { d.orderDetail->lot.reset(); }},
        {"snapshot id", [](ArrivalDetail &d) { d.orderDetail->id = 99; }},
        {"extension id", [](ArrivalDetail &d) { d.detailExtension->id = 99; }},
        {"extension definition",
         [](ArrivalDetail &d) { d.detailExtension->productDefinitionCode = "MEAT"; }},
    };
    for (const auto &[what, change] : ignored) {
        ArrivalDetail d = base;
        change(d);
        EXPECT_EQ(d, base) << what;
    }
    // Each change must give a value that differs from the fixture, or the case fails whatever ==
    // does. For example, box goes from 3 to 4 and isFree from false to true.
    const std::pair<const char *, Change> counted[] = {
        {"box", [](ArrivalDetail &d) { d.box = 4; }},
        {"free", [](ArrivalDetail &d) { d.isFree = true; }},
        {"warehouse id", [](ArrivalDetail &d) { d.warehouseId = 2; }},
        {"supplier lot", [](ArrivalDetail &d) { d.supplierLot.reset(); }},
        {"order snapshot weight", [](ArrivalDetail &d) { d.orderDetail->weight = 20; }},
        {"order snapshot lot code", [](ArrivalDetail &d) { d.orderDetail->lotCode = "L9"; }},
        {"extension shelf-life date",
         [](ArrivalDetail &d) { d.detailExtension->durationDate.reset(); }},
    };
    for (const auto &[what, change] : counted) {
        // The nested cases also need a real copy here. If d shared its order snapshot or extension
        // with base, the change would reach both, they would stay equal and EXPECT_NE would fail.
        ArrivalDetail d = base;
        change(d);
        EXPECT_NE(d, base) << what;
    }
}

// The status selects the source of the values: "Q" reads the quote snapshot, "N" the order
// snapshot, and "C" or a code with no case of its own, such as "X", the line itself. The fixture
// holds 5, 4 and 3 boxes in these three places, so the box count alone tells which one was read.
TEST(ArrivalLineRecord, ShownValuesFollowTheStatus)
{
    const ArrivalDetail line = decode<ArrivalDetail>(arrivalFx::lineJson());
    struct Case
    {
        const char *status;
        double box;
        std::optional<double> buyQuantity;
        QString fiscalStatus;
        bool isFree;
        int priceDecimal;
        std::optional<QString> lotCode;
    };
    // The buy quantities keep the same ratio of 5.4 per box: 5 gives 27.0, 4 gives 21.6 and 3
    // gives 16.2. The lot codes separate two kinds of nothing: a quote shows an empty text, while
    // an ordered line shows no value at all and does not borrow the line's "L2026-0031".
    const Case cases[] = {
        {"Q", 5.0, 27.0, "STANDARD", false, 2, QString()},
        {"N", 4.0, 21.6, "E1", true, 3, std::nullopt},
        {"C", 3.0, 16.2, "STANDARD", false, 2, QString("L2026-0031")},
        {"X", 3.0, 16.2, "STANDARD", false, 2, QString("L2026-0031")},
    };
    for (const Case &c : cases) {
        const zavo::ArrivalDetailValues v = line.shown(c.status);
        EXPECT_EQ(v.box, c.box) << c.status;
        EXPECT_EQ(v.buyQuantity, c.buyQuantity) << c.status;
        EXPECT_EQ(v.fiscalStatus, c.fiscalStatus) << c.status;
        EXPECT_EQ(v.isFree, c.isFree) << c.status;
        EXPECT_EQ(v.priceDecimal, c.priceDecimal) << c.status;
        EXPECT_EQ(v.lotCode, c.lotCode) << c.status;
    }
    // The quote has no designation of its own: the line's shows.
    EXPECT_EQ(line.shown("Q").label1, "Saumon");
    // Without an argument the line's own status decides, which gives the line's 3 boxes here. The
    // bare quote below relies on the same default.
    EXPECT_EQ(line.shown().box, 3.0);

    // A quote line without its snapshot shows no quantity nor price, is not
    // free, has an empty lot code and its own code and designation.
    ArrivalDetail bare = line;
    bare.status = "Q";
    // Set to true so that the false expected below proves that the line's own flag is not used
    // when the snapshot is missing.
    bare.isFree = true;
    bare.quoteDetail.reset();
    const zavo::ArrivalDetailValues v = bare.shown();
    EXPECT_FALSE(v.box);
    EXPECT_FALSE(v.priceEntry);
    EXPECT_FALSE(v.buyQuantity);
    EXPECT_FALSE(v.isFree);
    // The value is present but empty. A missing optional would not compare equal to QString().
    EXPECT_EQ(v.lotCode, QString());
    EXPECT_EQ(v.productCode, "SAUM01");
    EXPECT_EQ(v.label1, "Saumon");
}

// Guards the free flag on the three ways to build a body: an edit, a new line and a confirmation
// as ordered.
TEST(ArrivalLineBodies, AFreeLineStaysFreeWhenEditedOrConfirmed)
{
    ArrivalDetail line = decode<ArrivalDetail>(arrivalFx::lineJson());
    // The fixture's own flag is false, so it has to be set here; otherwise a body that lost the
    // flag would go unnoticed by a check for false.
    line.isFree = true;
    const nlohmann::ordered_json edited = encode(UpdateArrivalDetail::fromDetail(line, "C"));
    EXPECT_EQ(edited["isFree"], true);
    EXPECT_EQ(encode(NewArrivalDetail::fromDetail(line, "N"))["isFree"], true);

    // Confirming an ordered line as ordered takes the order snapshot's values
    // (free there) and the line's own tare; the stored weight is net already.
    ArrivalDetail ordered = decode<ArrivalDetail>(arrivalFx::lineJson());
    ordered.status = "N";
    // The source status "N" becomes "C" in the body. The values below tell the two sources apart:
    // the line itself has 3 boxes and fiscal status "STANDARD", its order snapshot has 4 boxes and
    // "E1".
    const UpdateArrivalDetail confirm = UpdateArrivalDetail::confirmAsOrdered(ordered);
    EXPECT_EQ(confirm.status, "C");
    EXPECT_TRUE(confirm.isFree);
    EXPECT_EQ(confirm.box, 4.0);
    // The tare must not be deducted a second time: 21.6 - 0.6 would give 21.0. The comparison
    // allows for rounding in the last digits of the double.
    EXPECT_DOUBLE_EQ(confirm.weight, 21.6);
    EXPECT_EQ(confirm.tare, 0.6);
    EXPECT_EQ(confirm.priceEntry, 9.2);
    EXPECT_EQ(confirm.discount, 1.0);
    EXPECT_EQ(confirm.fiscalStatus, "E1");
}

// Checks the order of the body's 22 keys, then what is sent for values that are missing: null for
// some keys, an empty text or 0 for others.
TEST(ArrivalLineBodies, UpdateWritesItsKeysInOrder)
{
    const ArrivalDetail line = decode<ArrivalDetail>(arrivalFx::lineJson());
    const nlohmann::ordered_json body = encode(UpdateArrivalDetail::fromDetail(line, "C", "UNIT"));
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"detailId",    "position",
                                                      "productId",   "status",
                                                      "label1",      "label2",
                                                      "supplierLot", "supplierProductReference",
                                                      "tare",        "box",
                                                      "unit",        "weight",
                                                      "volume",      "priceEntry",
                                                      "isFree",      "discount",
                                                      "entryMode",   "durationDate",
                                                      "originId",    "warehouseId",
                                                      "attributes",  "fiscalStatus"}));
    EXPECT_EQ(body["detailId"], 9001);
    EXPECT_TRUE(body["position"].is_null());
    EXPECT_EQ(body["isFree"], false);
    EXPECT_TRUE(body["attributes"].is_null());
    // The line has no such key at its own level; the date is held in its extension and is lifted
    // to the top level of the body. It is written with milliseconds and without a time zone.
    EXPECT_EQ(body["durationDate"], "2026-03-10T00:00:00.000");
    EXPECT_EQ(body["warehouseId"], 1);

    // Missing labels, supplier lot and reference travel as empty texts.
    const ArrivalDetail minimal = decode<ArrivalDetail>(
        nlohmann::json::parse(arrivalFx::kMinimalLineText));
    const nlohmann::ordered_json bare = encode(UpdateArrivalDetail::fromDetail(minimal, "C"));
    for (const char *key : {"label1", "label2", "supplierLot", "supplierProductReference"})
        EXPECT_EQ(bare[key], "") << key;
    // The two missing ids are not sent alike: the product id becomes 0, while the warehouse id
    // stays null.
    EXPECT_EQ(bare["productId"], 0);
    EXPECT_TRUE(bare["warehouseId"].is_null());

    UpdateArrivalDetail withAttributes = UpdateArrivalDetail::fromDetail(minimal, "N");
    zavo::LotAttribute attribute;
    attribute.code = "ZONE";
    attribute.valueInt = 27;
    // fromDetail leaves the attributes unset, which is written as null. A caller that has
    // attributes must assign the list afterwards, as done here.
    withAttributes.attributes = QList<zavo::LotAttribute>{attribute};
    const nlohmann::ordered_json written = encode(withAttributes)["attributes"];
    // Has to be an ASSERT: the lines below index element 0 of a const array, which is undefined if
    // the array is empty.
    ASSERT_EQ(written.size(), 1u);
    // Only two fields were set, yet the attribute is written with all 20 keys, so unset ones are
    // not left out.
    EXPECT_EQ(written[0].size(), 20u);
    EXPECT_EQ(written[0]["valueInt"], 27);
}

// The body of a new line has 23 keys. Compared with an update it starts with "headerId" in place
// of "detailId" and adds "commentCode" after "productId"; the other keys keep the same order.
TEST(ArrivalLineBodies, NewLineAndCommentLine)
{
    const ArrivalDetail line = decode<ArrivalDetail>(arrivalFx::lineJson());
    const nlohmann::ordered_json body = encode(NewArrivalDetail::fromDetail(line, "N"));
    EXPECT_EQ(keysOf(body),
              (std::vector<std::string>{"headerId",     "position",    "productId",
                                        "commentCode",  "status",      "label1",
                                        "label2",       "supplierLot", "supplierProductReference",
                                        "tare",         "box",         "unit",
                                        "weight",       "volume",      "priceEntry",
                                        "isFree",       "discount",    "entryMode",
                                        "durationDate", "originId",    "warehouseId",
                                        "attributes",   "fiscalStatus"}));
    EXPECT_TRUE(body["position"].is_null());
    EXPECT_TRUE(body["commentCode"].is_null());
    EXPECT_EQ(body["entryMode"], "UNIT");
    EXPECT_EQ(body["warehouseId"], 1);

    // Nothing but the code and the status is set, so this line has no product id. The code then
    // travels as the comment code, with its leading star kept, and the product id becomes 0. The
    // product line above sends a null comment code instead.
    ArrivalDetail comment;
    comment.productCode = "*Livraison partielle";
    comment.status = "N";
    const NewArrivalDetail commentBody = NewArrivalDetail::fromDetail(comment, "N");
    EXPECT_EQ(commentBody.commentCode, "*Livraison partielle");
    EXPECT_EQ(commentBody.productId, 0);
    EXPECT_EQ(commentBody, NewArrivalDetail::fromDetail(comment, "N"));
    // Both bodies come from the same line and differ only in the status passed in, so equality of
    // bodies must take the status into account.
    EXPECT_NE(commentBody, NewArrivalDetail::fromDetail(comment, "Q"));
}

// An empty object is a valid filter: it gives page 0, a take of -1, no sorting and no search.
// These defaults are then written out in full, so all six keys are present even when nothing was
// asked for.
TEST(ArrivalLineFilter, DecodesDefaultsAndKeepsItsKeys)
{
    const auto empty = decode<zavo::ArrivalDetailFilter>(nlohmann::json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_TRUE(empty.sortBy.isEmpty());
    EXPECT_FALSE(empty.search);
    const nlohmann::ordered_json written = encode(empty);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{
                  "_Page", "_Take", "_SortBy", "search", "_create_date_from", "_create_date_to"}));
    EXPECT_EQ(written["_Page"], 0);
    EXPECT_EQ(written["_Take"], -1);

    const nlohmann::ordered_json sorted = nlohmann::ordered_json::parse(
        R"({"_Page":1,"_Take":6,"_SortBy":{"position":"ASC","id":"ASC"},"search":null,"_create_date_from":null,)"
        R"("_create_date_to":"2026-03-04T00:00:00.000"})");
    // The order of the sort keys has to survive, hence decodeOrdered. Going through nlohmann::json
    // would sort them by name, putting "id" before "position", and the dump would no longer match.
    EXPECT_EQ(encode(zavo::json::decodeOrdered<zavo::ArrivalDetailFilter>(sorted)).dump(),
              sorted.dump());
    // A sort direction must be a text such as "ASC"; a number makes the whole filter fail instead
    // of dropping that one entry.
    EXPECT_THROW(decode<zavo::ArrivalDetailFilter>(
                     nlohmann::json::parse(R"({"_SortBy": {"position": 1}})")),
                 DecodeError);
    // The search may be null, as in the text above, but a number is not converted to text.
    EXPECT_THROW(decode<zavo::ArrivalDetailFilter>(nlohmann::json::parse(R"({"search": 5})")),
                 DecodeError);
}

// An unexpected setting must not fail the way a mistyped line does: reading a code never throws in
// these cases but gives the default member.
TEST(ArrivalSettingEnums, CodesAreExactAndFallBack)
{
    using zavo::ArrivalSupplierReferenceUpdateEnum;
    // Matching is case sensitive, so "UPDATE" gives none and not update. An empty text and a
    // missing value give the same fallback.
    const std::pair<std::optional<QString>, ArrivalSupplierReferenceUpdateEnum> cases[] = {
        {QString("none"), ArrivalSupplierReferenceUpdateEnum::none},
        {QString("update"), ArrivalSupplierReferenceUpdateEnum::update},
        {QString("update_create"), ArrivalSupplierReferenceUpdateEnum::updateCreate},
        {QString("UPDATE"), ArrivalSupplierReferenceUpdateEnum::none},
        {QString(""), ArrivalSupplierReferenceUpdateEnum::none},
        {std::nullopt, ArrivalSupplierReferenceUpdateEnum::none},
    };
    // value_or only serves the failure message, where it keeps the missing value distinguishable
    // from the empty text.
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(zavo::arrivalSupplierReferenceUpdateFromValue(code), expected)
            << code.value_or("null").toStdString();
    EXPECT_EQ(zavo::arrivalSupplierReferenceUpdateCode(
                  ArrivalSupplierReferenceUpdateEnum::updateCreate),
              "update_create");
    // The text form names the type and the member, "updateCreate", and is not the code
    // "update_create". Only the code can be read back by arrivalSupplierReferenceUpdateFromValue.
    EXPECT_EQ(zavo::toString(ArrivalSupplierReferenceUpdateEnum::updateCreate),
              "ArrivalSupplierReferenceUpdateEnum.updateCreate");
    // A text that matches no code falls back to normal here too, in the same manner as none above.
    EXPECT_EQ(zavo::arrivalSeizureTypeFromValue(QString("Fast")),
              zavo::ArrivalSeizureTypeEnum::normal);
}

// The text form starts with "DocumentLineTax", not with the name of the C++ type, so renaming the
// type must leave this text alone. Removing the name shows that it is optional, unlike "taxType",
// and that a missing value prints as null.
TEST(ArrivalLineRecord, TaxTextForm)
{
    nlohmann::json tax = arrivalFx::lineJson()["taxes"][0];
    tax.erase("name");
    EXPECT_EQ(
        zavo::toString(decode<zavo::ArrivalDetailTax>(tax)),
        "DocumentLineTax(detailId: 9001, code: INT, name: null, unit: W, taxEntryValue: 0.05, "
        "taxEntryVatApplianceId: 1, taxEntryVatProductApplianceCode: N, "
        "taxEntryProductApplianceCode: FISH, "
        "taxType: ADDED)");
}

} // namespace
