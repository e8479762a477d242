// Units, payment conditions, remainder types and the small shared records.
#include "models/common/invoice_information.h"
#include "models/common/line_error_result.h"
#include "models/common/zavo_pie_chart_data.h"
#include "models/json/json_fwd.h"
#include "models/payment_condition/payment_condition.h"
#include "models/remainder_type/remainder_type.h"
#include "models/unit/unit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Decoding needs code, actif and baseUnit; the other keys fall back to defaults. A null name
// counts as absent and becomes an empty text.
TEST(Unit, DefaultsRequiredKeysAndTextForm)
{
    const auto unit = decode<zavo::Unit>(
        nlohmann::json::parse(R"({"id": 7.0, "code": "KG", "name": null, "actif": true,
        "baseUnit": "W", "valueItemTrads": [{"name": "Kilo", "langIdentifier": 1}]})"));
    EXPECT_EQ(unit.id, 7);
    EXPECT_EQ(unit.name, "");
    EXPECT_EQ(unit.complements, "");
    // The record keeps the base unit as its letter, and turning it into the enum is a separate
    // step that may find nothing.
    EXPECT_EQ(zavo::unitEnumFromValue(unit.baseUnit), zavo::UnitEnum::weight);
    // The text form of a unit is a label made of code and name, not a list of fields. With an
    // empty name the separator remains, trailing space included.
    EXPECT_EQ(zavo::toString(unit), "KG - ");
    // The translation came in with two keys and goes out with eight. The ones it lacked are filled
    // in differently: id with 0, complements with an empty text, the others with null.
    EXPECT_EQ(
        encode(unit).dump(),
        R"({"id":7,"createDate":null,"createUser":null,"code":"KG","name":"","complements":"","actif":true,)"
        R"("baseUnit":"W","valueItemTrads":[{"id":0,"createDate":null,"createUser":null,"itemId":null,)"
        R"("langIdentifier":1,"langName":null,"name":"Kilo","complements":""}]})");
    // The first three inputs each lack one required key. The last has baseUnit present but null,
    // and for a required key null is refused just like absence.
    for (const char *text : {R"({"name": "Kilo", "actif": true, "baseUnit": "W"})",
                             R"({"code": "KG", "baseUnit": "W"})",
                             R"({"code": "KG", "actif": true})",
                             R"({"code": "KG", "actif": true, "baseUnit": null})"})
        EXPECT_THROW(decode<zavo::Unit>(nlohmann::json::parse(text)), DecodeError) << text;

    // The placeholder is active and measured by weight, W, whereas a new UnitCreate starts with U.
    // Its translations are unset, which is not the same as an empty list.
    const zavo::Unit empty = zavo::Unit::empty("CT", "Carton");
    EXPECT_EQ(empty.id, 0);
    EXPECT_TRUE(empty.actif);
    EXPECT_EQ(empty.baseUnit, "W");
    EXPECT_EQ(empty.complements, "");
    EXPECT_FALSE(empty.valueItemTrads.has_value());
    EXPECT_EQ(zavo::toString(empty), "CT - Carton");
}

TEST(Unit, BaseUnitsAndBodies)
{
    using zavo::UnitEnum;
    const std::tuple<UnitEnum, const char *, const char *> members[] = {
        {UnitEnum::box, "B", "UnitEnum.box"},
        {UnitEnum::weight, "W", "UnitEnum.weight"},
        {UnitEnum::unit, "U", "UnitEnum.unit"},
        {UnitEnum::volume, "V", "UnitEnum.volume"},
    };
    // Each letter is converted in both directions, so the two functions must stay inverses of each
    // other. A new member needs its letter in both, and a row in this table.
    for (const auto &[member, letter, text] : members) {
        EXPECT_EQ(zavo::unitEnumValue(member), letter);
        EXPECT_EQ(zavo::unitEnumFromValue(letter), member);
        EXPECT_EQ(zavo::toString(member), text);
    }
    // The lookup is case-sensitive, and an unknown or empty letter gives no value instead of
    // falling back to some default unit.
    EXPECT_EQ(zavo::unitEnumFromValue("w"), std::nullopt);
    EXPECT_EQ(zavo::unitEnumFromValue(""), std::nullopt);

    // Only code and name are set, so the rest of the body below shows the defaults: empty
    // complements, active, base unit U.
    zavo::UnitCreate create;
    create.code = "PC";
    create.name = "Piece";
    EXPECT_EQ(encode(create).dump(),
              R"({"code":"PC","name":"Piece","complements":"","actif":true,"baseUnit":"U"})");
    // An empty text prints as nothing after the colon, which leaves a space before the comma. It
    // is not printed as null.
    EXPECT_EQ(zavo::toString(create),
              "UnitCreate(code: PC, name: Piece, complements: , actif: true, baseUnit: U)");
    // Values are given by position: id, name, complements, active flag, base unit. The update
    // identifies its unit by unitId and carries no code, so this body cannot change a code.
    const zavo::UnitUpdate update{9, "Box", "of 6", false, "B"};
    EXPECT_EQ(encode(update).dump(),
              R"({"unitId":9,"name":"Box","complements":"of 6","actif":false,"baseUnit":"B"})");
    EXPECT_EQ(zavo::toString(update),
              "UnitUpdate(unitId: 9, name: Box, complements: of 6, actif: false, baseUnit: B)");
}

// Only the code is required here. The test goes from the barest input, through number handling, to
// the bodies that are sent.
TEST(PaymentCondition, DefaultsTruncationAndBodiesWithoutTranslations)
{
    const auto bare = decode<zavo::PaymentCondition>(nlohmann::json::parse(R"({"code": "30FM"})"));
    // Listed by position, the expected record has id 0, no date, no user, the code, two empty
    // texts, 0 days, an empty type, 0 days and no translations. The extra parentheses are needed
    // because the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(bare, (zavo::PaymentCondition{0, {}, {}, "30FM", "", "", 0, "", 0, {}}));
    const auto term = decode<zavo::PaymentCondition>(
        nlohmann::json::parse(R"({"id": 3, "code": "30FM", "name": null,
        "daysToAddBefore": 30.0, "type": "M", "daysToAddAfter": 10.7, "createUser": 2.0, "valueItemTrads": null})"));
    EXPECT_EQ(term.daysToAddBefore, 30);
    // The fraction is cut off: 10.7 days become 10, not 11.
    EXPECT_EQ(term.daysToAddAfter, 10);
    EXPECT_EQ(term.createUser, 2);
    EXPECT_EQ(encode(term).dump(),
              R"({"id":3,"createDate":null,"createUser":2,"code":"30FM","name":"","complements":"",)"
              R"("daysToAddBefore":30,"type":"M","daysToAddAfter":10,"valueItemTrads":null})");
    // Empty and absent stay distinguishable in the text form: the empty name prints as nothing,
    // the missing createDate prints as null.
    EXPECT_EQ(zavo::toString(term),
              "PaymentCondition(id: 3, createDate: null, createUser: 2, code: 30FM, name: , "
              "complements: , "
              "daysToAddBefore: 30, type: M, daysToAddAfter: 10, valueItemTrads: null)");
    // An object holding only a code decodes, so after the first input, which lacks one, each
    // failure comes from a single wrong type. A quoted 30 is not converted, an object is not
    // accepted as a list, and a list element must itself be an object.
    for (const char *text : {R"({"name": "x"})",
                             R"({"code": 3})",
                             R"({"code": "A", "type": 1})",
                             R"({"code": "A", "daysToAddBefore": "30"})",
                             R"({"code": "A", "valueItemTrads": {}})",
                             R"({"code": "A", "valueItemTrads": [3]})"})
        EXPECT_THROW(decode<zavo::PaymentCondition>(nlohmann::json::parse(text)), DecodeError)
            << text;

    // Equality runs through the translations, element by element.
    zavo::PaymentCondition translated = term;
    // The order inside the braces is id, createDate, createUser, itemId, langIdentifier, langName,
    // name, complements. So 3 is the itemId, matching the id of term, and 2 is the language.
    translated.valueItemTrads = QList<zavo::ValueItemTrad>{
        {1, {}, {}, 3, 2, "English", "30 days", ""}};
    // QList shares its data between copies until one of them is modified. The non-const index
    // below detaches the list of other, so the new name does not reach translated and the two
    // really differ.
    zavo::PaymentCondition other = translated;
    EXPECT_EQ(translated, other);
    (*other.valueItemTrads)[0].name = "30 days EOM";
    EXPECT_NE(translated, other);

    const zavo::PaymentConditionCreate create{"60", "60 days", "", 60, "", 0, {}};
    EXPECT_EQ(encode(create).dump(),
              R"({"code":"60","name":"60 days","complements":"","daysToAddBefore":60,)"
              R"("type":"","daysToAddAfter":0,"valueItemTrads":null})");
    // Unlike the create body, the update has neither id nor code, so the record it applies to has
    // to be named outside the body.
    const zavo::PaymentConditionUpdate update{"45 days EOM", "", 45, "M", 0, {}};
    EXPECT_EQ(encode(update).dump(),
              R"({"name":"45 days EOM","complements":"","daysToAddBefore":45,"type":"M",)"
              R"("daysToAddAfter":0,"valueItemTrads":null})");
}

TEST(RemainderType, EveryRequiredKeyAndTheBodies)
{
    const auto type = decode<zavo::RemainderType>(
        nlohmann::json::parse(R"({"id": 2.0, "code": "W1", "name": null,
        "actif": false, "daysToAdd": 7.0, "isFinal": false})"));
    // The missing complements and the null name both come out as empty texts, and 7.0 days as 7.
    EXPECT_EQ(type, (zavo::RemainderType{2, {}, {}, "W1", "", "", false, 7, false}));
    EXPECT_EQ(zavo::toString(type),
              "RemainderType(id: 2, createDate: null, createUser: null, code: W1, name: , "
              "complements: , actif: false, daysToAdd: 7, isFinal: false)");
    const nlohmann::json complete = nlohmann::json::parse(
        R"({"id": 2, "code": "W1", "actif": true, "daysToAdd": 7, "isFinal": false})");
    // Every round starts from a fresh copy and removes a single key, so an exception can be tied
    // to that key. The id is required here, although a payment condition without one decodes with
    // id 0.
    for (const char *key : {"id", "code", "actif", "daysToAdd", "isFinal"}) {
        nlohmann::json missing = complete;
        missing.erase(key);
        EXPECT_THROW(decode<zavo::RemainderType>(missing), DecodeError) << key;
    }
    nlohmann::json wrong = complete;
    // A number does not stand in for a boolean: 0 is refused and not read as false.
    wrong["isFinal"] = 0;
    EXPECT_THROW(decode<zavo::RemainderType>(wrong), DecodeError);

    // Zero days is a real value and is written as 0, not dropped or turned into null.
    const zavo::RemainderTypeCreate create{"FIN", "Final", "", true, 0, true};
    EXPECT_EQ(
        encode(create).dump(),
        R"({"code":"FIN","name":"Final","complements":"","actif":true,"daysToAdd":0,"isFinal":true})");
    const zavo::RemainderTypeUpdate update{"Next week", "", true, 7, false};
    EXPECT_EQ(encode(update).dump(),
              R"({"name":"Next week","complements":"","actif":true,"daysToAdd":7,"isFinal":false})");
    EXPECT_EQ(zavo::toString(update),
              "RemainderTypeUpdate(name: Next week, complements: , actif: true, daysToAdd: 7, "
              "isFinal: false)");
}

TEST(SharedRecords, InvoiceInformationNeedsEveryDateAndReadsWholeAmounts)
{
    const nlohmann::json wire = nlohmann::json::parse(
        R"({"id": 5, "createDate": null, "invoice": 1042.0, "invoiceReference": "FA-1042",
        "invoiceDate": "2024-05-02T00:00:00", "dueDate": "2024-06-30T00:00:00", "amount": 1250})");
    const auto invoice = decode<zavo::InvoiceInformation>(wire);
    // The invoice number arrives as 1042.0 and becomes an integer. The amount goes the other way:
    // it arrives as the whole number 1250 and becomes a floating-point value.
    EXPECT_EQ(invoice.invoice, 1042);
    EXPECT_DOUBLE_EQ(invoice.amount, 1250.0);
    // The wire dates carry no zone, so they are read as local time and the expected value is local
    // midnight. Building it in UTC would tie the result to the time zone of the machine.
    EXPECT_EQ(invoice.dueDate, zavo::ZavoDateTime::local(2024, 6, 30));
    // The amount remains a floating-point number when written, so the whole value 1250 is dumped
    // as 1250.0 and not as 1250.
    EXPECT_EQ(encode(invoice)["amount"].dump(), "1250.0");
    EXPECT_EQ(decode<zavo::InvoiceInformation>(nlohmann::json::parse(encode(invoice).dump())),
              invoice);
    // createDate is left out of this list on purpose: it is null in the wire object, and the
    // decode above accepts that.
    for (const char *key :
         {"id", "invoice", "invoiceReference", "invoiceDate", "dueDate", "amount"}) {
        nlohmann::json missing = wire;
        missing.erase(key);
        EXPECT_THROW(decode<zavo::InvoiceInformation>(missing), DecodeError) << key;
    }
    nlohmann::json textDate = wire;
    // Day-first dates with slashes are refused instead of being guessed at, since 02/05 could mean
    // two different days.
    textDate["invoiceDate"] = "02/05/2024";
    EXPECT_THROW(decode<zavo::InvoiceInformation>(textDate), DecodeError);
}

// The error text shown for a line is chosen by LineErrorResult::make. It takes the description of
// the refusal if there is one, otherwise its message, and an empty text when there is no refusal
// to read from.
TEST(SharedRecords, LineErrorsAndPieSlices)
{
    zavo::ZavoError cause{"SALE_LINE_LOCKED", "Refused", "The line is invoiced.", ""};
    const zavo::ZavoResponseError refused{cause, cause, ""};
    // The third text of the error is its description, and it wins over the second: the result says
    // "The line is invoiced." and not "Refused".
    const auto withName = zavo::LineErrorResult::make(12, "COD01", QString("Cod fillet"), refused);
    EXPECT_EQ(withName, (zavo::LineErrorResult{12, "COD01", "Cod fillet", "The line is invoiced."}));
    EXPECT_EQ(zavo::toString(withName),
              "LineErrorResult(id: 12, productCode: COD01, productName: Cod fillet, errorMessage: "
              "The line is invoiced.)");
    // Only the first slot of the response error is filled here, and the message comes out empty
    // although that error has a description. The text is therefore taken from the second slot. A
    // missing product name also becomes an empty text.
    const auto bare = zavo::LineErrorResult::make(13,
                                                  "X",
                                                  std::nullopt,
                                                  zavo::ZavoResponseError{cause, {}, ""});
    EXPECT_EQ(bare.productName, "");
    EXPECT_EQ(bare.errorMessage, "");
    EXPECT_EQ(encode(bare).dump(),
              R"({"id":13,"productCode":"X","productName":"","errorMessage":""})");
    // The description is empty this time, so make falls back on the second text of the error.
    const zavo::ZavoError worded{"LOT_SOLD", "Goods of lot L1 have been sold.", "", ""};
    EXPECT_EQ(zavo::LineErrorResult::make(14,
                                          "Y",
                                          std::nullopt,
                                          zavo::ZavoResponseError{worded, worded, ""})
                  .errorMessage,
              "Goods of lot L1 have been sold.")
        << "without a description, the refusal's message";

    const auto slice = decode<zavo::ZavoPieChartData>(
        nlohmann::json::parse(R"({"name": "Retail", "amount": 12})"));
    EXPECT_EQ(slice, (zavo::ZavoPieChartData{"Retail", 12.0}));
    EXPECT_EQ(encode(slice).dump(), R"({"name":"Retail","amount":12.0})");
    // The amount takes part in equality. 12.0 and 12.5 are both exact in binary, so the comparison
    // does not depend on rounding.
    EXPECT_NE(slice, (zavo::ZavoPieChartData{"Retail", 12.5}));
    // Both keys are required, and a quoted amount is not converted to a number.
    for (const char *text :
         {R"({"name": "x"})", R"({"amount": 1})", R"({"name": "x", "amount": "1"})"})
        EXPECT_THROW(decode<zavo::ZavoPieChartData>(nlohmann::json::parse(text)), DecodeError)
            << text;
}

} // namespace
