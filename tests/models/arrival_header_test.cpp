// The purchase document header: golden round trip of its 87 keys in table
// order, defaults, required keys, the fields equality looks at, deep copies,
// and the bodies built from it.
#include "models/arrival/arrival_header.h"

#include "arrival_fixtures.h"
#include "json_keys.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using zavo::test::keysOf;

namespace {

using zavo::ArrivalHeader;
using zavo::ArrivalHeaderUpdate;
using zavo::ZavoDateTime;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
namespace arrivalFx = zavo::test::arrivals;

// The keys of the header's table, in its order.
const std::vector<std::string> kHeaderKeys = {"id",
                                              "createDate",
                                              "createUser",
                                              "createUserName",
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
                                              "docLanguageIdentifier",
                                              "receptionInfo",
                                              "remark",
                                              "discount",
                                              "supplierId",
                                              "supplierCode",
                                              "supplierCompanyName",
                                              "supplierCommercialName",
                                              "supplierTitleId",
                                              "supplierTitleCode",
                                              "supplierTitleName",
                                              "supplierAddress1",
                                              "supplierAddress2",
                                              "supplierAddress3",
                                              "supplierZipCode",
                                              "supplierCity",
                                              "supplierCountryId",
                                              "supplierCountryCode",
                                              "supplierCountryName",
                                              "supplierVatApplianceId",
                                              "supplierTaxProfileId",
                                              "desiredDeliveryDate",
                                              "contactTitleId",
                                              "contactTitleCode",
                                              "contactTitleName",
                                              "contactLastname",
                                              "contactFirstname",
                                              "contactPhone",
                                              "contactMobilePhone",
                                              "contactEmail",
                                              "deliveryRoundId",
                                              "deliveryRoundCode",
                                              "deliveryRoundName",
                                              "deliveryName",
                                              "deliveryAddress1",
                                              "deliveryAddress2",
                                              "deliveryAddress3",
                                              "deliveryZipCode",
                                              "deliveryCity",
                                              "deliveryCountryId",
                                              "deliveryCountryCode",
                                              "deliveryCountryName",
                                              "deliveryInstructions",
                                              "orderReference",
                                              "totalAmountLines",
                                              "totalAmountTaxes",
                                              "totalAmountFees",
                                              "totalAmountCharges",
                                              "totalAmountDeposit",
                                              "totalAmountVat",
                                              "totalAmount",
                                              "printQuoteDate",
                                              "printOrderDate",
                                              "printDeliveryNoteDate",
                                              "printInvoiceDate",
                                              "aiScore",
                                              "aiShortComment",
                                              "aiLongComment",
                                              "aiStatus",
                                              "aiAnalysisDate",
                                              "aiEmbeddingOutdated",
                                              "aiCommentOutdated",
                                              "taxes",
                                              "includedTaxes",
                                              "deposits",
                                              "totalCosts",
                                              "unitCosts",
                                              "invoice",
                                              "parentDocument",
                                              "feeWaiverWarnings"};

// These eleven text keys may be sent as null, and they are written as "" when they hold nothing.
// The length of this list is the 11 taken off in the null count of the minimal header test, so a
// key added here changes that sum too.
const char *const kContactAndDeliveryTexts[] = {"contactLastname",
                                                "contactFirstname",
                                                "contactPhone",
                                                "contactMobilePhone",
                                                "contactEmail",
                                                "deliveryName",
                                                "deliveryAddress1",
                                                "deliveryAddress2",
                                                "deliveryAddress3",
                                                "deliveryZipCode",
                                                "deliveryCity"};

// A credit note of the golden receipt, itself crediting an older order.
nlohmann::ordered_json creditNoteTwoLevelsDeep()
{
    // The minimal text is decoded and encoded first, so the innermost document carries the full
    // set of keys with their defaults. If the raw text were nested instead, a key it leaves out
    // would come back from encode as an extra one and the text comparison would fail.
    nlohmann::ordered_json grandParent = encode(
        decode<ArrivalHeader>(nlohmann::json::parse(arrivalFx::kMinimalHeaderText)));
    // ordered_json keeps keys in insertion order, and assigning to a key that is already there
    // replaces its value in place. The fixture text must therefore hold parentDocument already: a
    // new key would be appended after feeWaiverWarnings and break the table order.
    nlohmann::ordered_json parent = nlohmann::ordered_json::parse(arrivalFx::kHeaderText);
    parent["parentDocument"] = grandParent;
    nlohmann::ordered_json credit = nlohmann::ordered_json::parse(arrivalFx::kHeaderText);
    credit["id"] = 302;
    credit["type"] = "CREDIT_NOTE";
    credit["creditNoteType"] = "RETURN";
    credit["parentId"] = 301;
    // Assignment copies the parent with the grandparent inside it. The result is a chain of three:
    // credit note 302, the receipt, then the minimal header. The grandparent has to be set on the
    // parent before this line, as later changes to it would not reach the copy.
    credit["parentDocument"] = parent;
    return credit;
}

// The record is read, written, cloned and written again, and both outputs are compared with the
// golden document as text. Text shows what a comparison of values hides: nlohmann treats 450 and
// 450.0 as equal numbers, but their dumps differ. It also covers the key order of the nested
// documents.
TEST(ArrivalHeaderRecord, GoldenRoundTripInTableOrder)
{
    const nlohmann::ordered_json golden = creditNoteTwoLevelsDeep();
    // The fixture is checked before the code. With a golden document out of table order, the
    // failures further down would seem to come from the encoder.
    EXPECT_EQ(keysOf(golden), kHeaderKeys);
    // Converting to plain nlohmann::json sorts the keys by name, so the decoder gets no hint of
    // the table order. The order seen in the written document has to come from encode.
    const ArrivalHeader header = decode<ArrivalHeader>(nlohmann::json(golden));
    const nlohmann::ordered_json written = encode(header);
    EXPECT_EQ(keysOf(written), kHeaderKeys);
    EXPECT_EQ(written.dump(), golden.dump());

    // Header equality ignores parentDocument, as the equality test below shows, so an equal copy
    // proves nothing about the parents. That is why the chain is also walked by hand and the copy
    // dumped: a clone that dropped a parent would pass this check and fail the later ones.
    const ArrivalHeader copy = header.clone();
    EXPECT_EQ(copy, header);
    // ASSERT ends the test here if the parent is missing, because the next lines dereference it.
    // One level down takes two steps: first the holder that may be empty, then the pointer-like
    // value inside it.
    ASSERT_TRUE(copy.parentDocument);
    ASSERT_TRUE((*copy.parentDocument)->parentDocument);
    EXPECT_EQ((*(*copy.parentDocument)->parentDocument)->header, "CO-2026-0280");
    EXPECT_EQ(encode(copy).dump(), golden.dump());
}

// A header that gives little beyond its required keys is still written with the whole table.
// Absent values become null, "" or false, depending on the key, and no key is dropped.
TEST(ArrivalHeaderRecord, MinimalHeaderWritesEveryKeyWithItsDefault)
{
    const ArrivalHeader header = decode<ArrivalHeader>(
        nlohmann::json::parse(arrivalFx::kMinimalHeaderText));
    const nlohmann::ordered_json written = encode(header);
    EXPECT_EQ(keysOf(written), kHeaderKeys);
    for (const char *key : kContactAndDeliveryTexts)
        EXPECT_EQ(written[key], "") << key;
    EXPECT_EQ(written["aiEmbeddingOutdated"], false);
    EXPECT_EQ(written["aiCommentOutdated"], false);
    // is_null() yields a bool, which adds 0 or 1. The total guards the keys that are not checked
    // by name: a field that gained or lost a default would shift it.
    std::size_t nulls = 0;
    for (const auto &item : written.items())
        nulls += item.value().is_null();
    // 87 keys, less 7 required ones, 11 texts written as "" and 2 flags written as false, leave 67
    // nulls. A new optional key without a default raises the 87 and the result by one; a new
    // required key raises both the 87 and the 7, so the result stays 67.
    EXPECT_EQ(nulls, 87u - 7u - 11u - 2u); // required, default texts, default flags
    EXPECT_FALSE(header.taxes);
    EXPECT_FALSE(header.deposits);

    // Nulls in the defaulted keys read as the defaults too.
    nlohmann::json nulled = nlohmann::json::parse(arrivalFx::kMinimalHeaderText);
    for (const char *key : kContactAndDeliveryTexts)
        nulled[key] = nullptr;
    nulled["aiCommentOutdated"] = nullptr;
    // Comparing with the dump of the untouched minimal header shows that the nulls leave no trace:
    // once read, they cannot be told apart from the form the minimal text uses.
    EXPECT_EQ(encode(decode<ArrivalHeader>(nulled)).dump(), written.dump());
}

// Failure cases start from a full, valid header and damage one spot at a time, so a throw can be
// put down to that spot. The last case is the reverse, an odd number that is accepted.
TEST(ArrivalHeaderRecord, RequiredAndMistypedKeysFail)
{
    // These seven keys are the 7 in the null count of the minimal header test. They are tried both
    // absent and null, and no default may stand in for them in either form.
    for (const char *key :
         {"id", "header", "type", "statusOrigin", "status", "supplierId", "supplierVatApplianceId"}) {
        // The fixture is taken anew for each key. If one object were reused, the missing id would
        // make the later keys throw as well, whatever their own rule.
        nlohmann::json missing = arrivalFx::headerJson();
        missing.erase(key);
        EXPECT_THROW(decode<ArrivalHeader>(missing), DecodeError) << key;
        nlohmann::json null = arrivalFx::headerJson();
        null[key] = nullptr;
        EXPECT_THROW(decode<ArrivalHeader>(null), DecodeError) << key;
    }
    using Edit = std::function<void(nlohmann::json &)>;
    // The edits that index [0] rely on the fixture having at least one deposit, total cost, unit
    // cost, tax and warning, and an invoice object. The nested cases show that a fault in one
    // child row fails the whole header; the row is not skipped or dropped.
    const std::pair<const char *, Edit> broken[] = {
        {"number as text", [](nlohmann::json &j) { j["supplierId"] = "3"; }},
        {"text as number", [](nlohmann::json &j) { j["remark"] = 4; }},
        {"date not ISO", [](nlohmann::json &j) { j["deliveryDate"] = "04/03/2026"; }},
        {"list element not an object", [](nlohmann::json &j) { j["deposits"][0] = 2; }},
        {"deposit without product code",
         [](nlohmann::json &j) { j["deposits"][0].erase("depositProductCode"); }},
        {"deposit without unit code",
         [](nlohmann::json &j) { j["deposits"][0]["unitCode"] = nullptr; }},
        {"deposit without VAT code",
         [](nlohmann::json &j) { j["deposits"][0].erase("vatApplianceCode"); }},
        {"total cost without amount",
         [](nlohmann::json &j) { j["totalCosts"][0].erase("costAmount"); }},
        {"unit cost without value", [](nlohmann::json &j) { j["unitCosts"][0].erase("costValue"); }},
        {"tax without type", [](nlohmann::json &j) { j["taxes"][0].erase("taxType"); }},
        {"invoice without reference",
         [](nlohmann::json &j) { j["invoice"].erase("invoiceReference"); }},
        {"warning without threshold",
         [](nlohmann::json &j) { j["feeWaiverWarnings"][0].erase("waiverThreshold"); }},
    };
    for (const auto &[what, edit] : broken) {
        nlohmann::json j = arrivalFx::headerJson();
        edit(j);
        EXPECT_THROW(decode<ArrivalHeader>(j), DecodeError) << what;
    }
    nlohmann::json truncated = arrivalFx::headerJson();
    // A fraction in a whole-number field is cut off, neither rounded nor refused: 3.9 reads as 3,
    // where rounding would give 4. The text "3" in the table above is refused for the same key, so
    // leniency stops at the JSON type.
    truncated["supplierId"] = 3.9;
    EXPECT_EQ(decode<ArrivalHeader>(truncated).supplierId, 3);
}

// The two cost records differ in one rule. A unit cost may lack costAmount, which then reads as
// 0.0, but a total cost without it fails to decode. A missing id reads as 0 in both.
TEST(ArrivalHeaderRecord, ChildDefaults)
{
    // Here id and costAmount are absent while code and unit are null, so one record covers both
    // ways of leaving a value out.
    const auto unitCost = decode<zavo::ArrivalUnitCost>(
        nlohmann::json::parse(R"({"costId": 3, "code": null, "unit": null, "costType": "CHARGE",
            "costValue": 0.5})"));
    EXPECT_EQ(unitCost.id, 0);
    EXPECT_EQ(unitCost.code, "");
    EXPECT_EQ(unitCost.unit, "");
    EXPECT_EQ(unitCost.costAmount, 0.0);
    const auto totalCost = decode<zavo::ArrivalTotalCost>(
        nlohmann::json::parse(R"({"costId": 2, "costType": "FEE", "costAmount": 12})"));
    EXPECT_EQ(totalCost.id, 0);
    EXPECT_EQ(totalCost.costAmount, 12.0);
    EXPECT_THROW(decode<zavo::ArrivalTotalCost>(
                     nlohmann::json::parse(R"({"costId": 2, "costType": "FEE"})")),
                 DecodeError);

    // The three names are optional, while the codes beside them are required, as the broken rows
    // of the previous test show. A missing name stays empty in the record and is written as null,
    // unlike the contact and delivery texts of the header, which turn into "".
    nlohmann::json deposit = arrivalFx::headerJson()["deposits"][0];
    deposit.erase("depositProductName");
    deposit.erase("unitName");
    deposit.erase("vatApplianceName");
    const auto decoded = decode<zavo::ArrivalDeposit>(deposit);
    EXPECT_FALSE(decoded.depositProductName);
    EXPECT_TRUE(encode(decoded)["vatApplianceName"].is_null());
}

// Two tables divide the fields: a change from the first must leave the header equal to base, a
// change from the second must make it differ. Near neighbours fall on different sides: invoiceId
// counts but the invoice object does not, status counts but statusOrigin does not, totalAmount
// counts but totalAmountDeposit does not.
TEST(ArrivalHeaderRecord, EqualityCountsOnlyWhatAnEditCanChange)
{
    const ArrivalHeader base = decode<ArrivalHeader>(arrivalFx::headerJson());
    using Change = std::function<void(ArrivalHeader &)>;
    // The rule reaches into the child rows: a cost row with another VAT regime or account still
    // leaves the headers equal, though another costAmount does not. A value set here should differ
    // from the fixture's, or its row would pass without testing anything.
    const std::pair<const char *, Change> ignored[] = {
        {"id", [](ArrivalHeader &h) { h.id = 1; }},
        {"createUserName", [](ArrivalHeader &h) { h.createUserName.reset(); }},
        {"statusOrigin", [](ArrivalHeader &h) { h.statusOrigin = "Q"; }},
        {"type", [](ArrivalHeader &h) { h.type = "CREDIT_NOTE"; }},
        {"source", [](ArrivalHeader &h) { h.source = "AI"; }},
        {"print date", [](ArrivalHeader &h) { h.printQuoteDate = ZavoDateTime::utc(2026, 3, 4); }},
        {"AI score", [](ArrivalHeader &h) { h.aiScore = 0.1; }},
        {"AI flag", [](ArrivalHeader &h) { h.aiCommentOutdated = true; }},
        {"deposit total", [](ArrivalHeader &h) { h.totalAmountDeposit = 9; }},
        {"taxes", [](ArrivalHeader &h) { h.taxes.reset(); }},
        {"included taxes", [](ArrivalHeader &h) { h.includedTaxes = h.taxes; }},
        {"invoice", [](ArrivalHeader &h) { h.invoice.reset(); }},
        {"parent", [](ArrivalHeader &h) { h.parentDocument = ArrivalHeader::create(); }},
        {"deposit row date", [](ArrivalHeader &h) { (*h.deposits)[0].createUser = 4; }},
        {"cost VAT regime", [](ArrivalHeader &h) { (*h.totalCosts)[0].vatApplianceId = 7; }},
        {"cost account", [](ArrivalHeader &h) { (*h.unitCosts)[0].accountingNumberId = 99; }},
    };
    for (const auto &[what, change] : ignored) {
        // The change is made on a copy so that base stays the reference for the next row. deposits
        // is a QList, which shares its data between copies and detaches on a write through the
        // non-const operator[], so editing a row of h leaves the row of base alone.
        ArrivalHeader h = base;
        change(h);
        EXPECT_EQ(h, base) << what;
    }
    // A value set here must differ from the fixture's, or its row fails. The language, for
    // example, goes from 2 to 1.
    const std::pair<const char *, Change> counted[] = {
        {"contact", [](ArrivalHeader &h) { h.contactEmail = "x@pdn.example"; }},
        {"delivery address", [](ArrivalHeader &h) { h.deliveryAddress2 = "Bât. B"; }},
        {"discount", [](ArrivalHeader &h) { h.discount = 3; }},
        {"order reference", [](ArrivalHeader &h) { h.orderReference = "BL-7782"; }},
        {"reception info", [](ArrivalHeader &h) { h.receptionInfo.reset(); }},
        {"language", [](ArrivalHeader &h) { h.docLanguageIdentifier = 1; }},
        {"deposit quantity", [](ArrivalHeader &h) { (*h.deposits)[0].quantity = 2; }},
        {"cost amount", [](ArrivalHeader &h) { (*h.totalCosts)[0].costAmount = 15; }},
        {"unit cost value", [](ArrivalHeader &h) { (*h.unitCosts)[0].costValue = 0.6; }},
        {"status", [](ArrivalHeader &h) { h.status = "V"; }},
        {"total", [](ArrivalHeader &h) { h.totalAmount = 1; }},
        {"fee warning", [](ArrivalHeader &h) { h.feeWaiverWarnings->clear(); }},
        {"invoiced", [](ArrivalHeader &h) { h.invoiceId = 40; }},
    };
    for (const auto &[what, change] : counted) {
        ArrivalHeader h = base;
        change(h);
        EXPECT_NE(h, base) << what;
    }
}

// create() builds a header without JSON, so fields that decode would insist on get plain values:
// id 0 and an empty header text. Lists and the total stay absent, which is not the same as an
// empty list or a total of 0.
TEST(ArrivalHeaderRecord, PlaceholderHasEmptyTextsAndNoLists)
{
    const ArrivalHeader placeholder = ArrivalHeader::create();
    EXPECT_EQ(placeholder.id, 0);
    EXPECT_EQ(placeholder.header, "");
    EXPECT_EQ(placeholder.contactEmail, "");
    EXPECT_EQ(placeholder.deliveryCity, "");
    EXPECT_FALSE(placeholder.taxes);
    EXPECT_FALSE(placeholder.deposits);
    EXPECT_FALSE(placeholder.totalAmount);
    EXPECT_FALSE(placeholder.aiEmbeddingOutdated);
}

// fromDocument copies a part of the record into a smaller body and renames two fields on the way:
// id becomes headerId and docLanguageIdentifier becomes documentLanguageIdentifier. The key list
// is compared in full and in order, so a field added to the body has to be added here as well.
TEST(ArrivalHeaderBodies, UpdateCarriesTheEditableFieldsAndKeepsTheDocumentLanguage)
{
    const ArrivalHeader header = decode<ArrivalHeader>(arrivalFx::headerJson());
    const nlohmann::ordered_json body = encode(ArrivalHeaderUpdate::fromDocument(header));
    EXPECT_EQ(keysOf(body),
              (std::vector<std::string>{"headerId",
                                        "documentLanguageIdentifier",
                                        "deliveryDate",
                                        "discount",
                                        "contactTitleId",
                                        "contactLastname",
                                        "contactFirstname",
                                        "contactPhone",
                                        "contactMobilePhone",
                                        "contactEmail",
                                        "deliveryRoundId",
                                        "deliveryName",
                                        "deliveryAddress1",
                                        "deliveryAddress2",
                                        "deliveryAddress3",
                                        "deliveryZipCode",
                                        "deliveryCity",
                                        "deliveryCountryId",
                                        "supplierVatApplianceId",
                                        "supplierTaxProfileId",
                                        "orderReference",
                                        "receptionInfo",
                                        "remark",
                                        "header",
                                        "deposits"}));
    EXPECT_EQ(body["headerId"], 301);
    // Saving the header must not drop the language the document is printed in.
    EXPECT_EQ(body["documentLanguageIdentifier"], 2);
    EXPECT_EQ(body["deliveryDate"], "2026-03-04T00:00:00.000");
    EXPECT_EQ(body["receptionInfo"], "Quai 2");
    // The expected deposits come from the raw fixture text and not from encode, so a mistake in
    // writing deposits cannot appear on both sides and go unnoticed.
    EXPECT_EQ(body["deposits"], nlohmann::ordered_json::parse(arrivalFx::kHeaderText)["deposits"]);

    // Status, costs, taxes and supplier identity never travel.
    ArrivalHeader changed = header;
    // Status counts in header equality but does not appear in this body. Two headers can therefore
    // compare unequal and still give the same update, as header and changed do here.
    changed.status = "O";
    changed.totalCosts.reset();
    changed.taxes.reset();
    changed.supplierCompanyName = "Autre";
    EXPECT_EQ(encode(ArrivalHeaderUpdate::fromDocument(changed)).dump(), body.dump());
}

TEST(ArrivalHeaderBodies, UpdateOfAMinimalHeader)
{
    const ArrivalHeader header = decode<ArrivalHeader>(
        nlohmann::json::parse(arrivalFx::kMinimalHeaderText));
    // The minimal header has no delivery date, and fromDocument then fills in the current local
    // time. That moment cannot be known exactly, so it is caught between two clock readings. Both
    // bounds are inclusive, because the readings may fall on the same microsecond.
    const ZavoDateTime before = ZavoDateTime::currentLocal();
    const ArrivalHeaderUpdate body = ArrivalHeaderUpdate::fromDocument(header);
    const ZavoDateTime after = ZavoDateTime::currentLocal();
    EXPECT_FALSE(body.deliveryDate.isUtc());
    EXPECT_GE(body.deliveryDate.rawMicros(), before.rawMicros());
    EXPECT_LE(body.deliveryDate.rawMicros(), after.rawMicros());
    const nlohmann::ordered_json written = encode(body);
    // Absent deposits are sent as null, and the empty list further down is sent as []. The two
    // must stay apart on the way from record to body.
    EXPECT_TRUE(written["deposits"].is_null());
    EXPECT_TRUE(written["documentLanguageIdentifier"].is_null());
    EXPECT_EQ(written["contactEmail"], "");

    ArrivalHeader withEmptyList = header;
    withEmptyList.deposits = QList<zavo::ArrivalDeposit>{};
    EXPECT_EQ(encode(ArrivalHeaderUpdate::fromDocument(withEmptyList))["deposits"],
              nlohmann::ordered_json::array());
}

TEST(ArrivalHeaderBodies, CreateStartsTodayAtLocalMidnightWithoutSupplier)
{
    const ZavoDateTime today = ZavoDateTime::currentLocal();
    // create accepts the status as an enum value or, as the last line of the test shows, as the
    // text itself. The enum value ordered is written as "O", and the text "C" passes through
    // unchanged.
    const zavo::ArrivalHeaderCreate body = zavo::ArrivalHeaderCreate::create(
        zavo::OrderStatusEnum::ordered);
    const nlohmann::ordered_json written = encode(body);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"supplierId",
                                        "desiredDeliveryDate",
                                        "state",
                                        "documentLanguageIdentifier"}));
    // Both the missing supplier and the missing language are still written, but in different
    // forms: the supplier as the number 0, the language as null.
    EXPECT_EQ(written["supplierId"], 0);
    EXPECT_EQ(written["state"], "O");
    EXPECT_TRUE(written["documentLanguageIdentifier"].is_null());
    // The expected value is built from year, month and day alone, so its time part is zero. A body
    // that kept the current time of day would not match.
    EXPECT_EQ(written["desiredDeliveryDate"],
              ZavoDateTime::local(today.year(), today.month(), today.day())
                  .toIso8601String()
                  .toStdString());
    // The comparison above formats both sides with the same function, so it cannot show a wrong
    // format. Checking the ending pins the text itself: midnight, three decimals and no zone mark
    // after them.
    EXPECT_TRUE(QString::fromStdString(written["desiredDeliveryDate"]).endsWith("T00:00:00.000"));
    EXPECT_EQ(encode(zavo::ArrivalHeaderCreate::create("C"))["state"], "C");
}

} // namespace
