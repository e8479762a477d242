// The sales document header: golden round trip of its 117 keys, defaults,
// required keys, the fields equality looks at, and its write bodies.
#include "models/sale/sale_header.h"

#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/sale/sale_header_bodies.h"
#include "sale_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using zavo::test::keysOf;

namespace {

using zavo::SaleHeader;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
namespace fx = zavo::test::sales;

// The fixture with a full parent document in canonical form.
nlohmann::ordered_json goldenHeader()
{
    // ordered_json keeps the keys as the text has them. Plain json would sort them, and the order
    // checks would then compare against the alphabet.
    nlohmann::ordered_json golden = nlohmann::ordered_json::parse(fx::kHeaderText);
    // The parent is decoded and encoded again because the record writes all its keys, while the
    // minimal text has nine. Assigning to a key that already exists keeps its place among the
    // others. The parent's own parentDocument stays null, so the nesting ends after one level.
    golden["parentDocument"] = encode(
        decode<SaleHeader>(nlohmann::json::parse(fx::kMinimalHeaderText)));
    return golden;
}

TEST(SaleHeaderRecord, GoldenRoundTripInTableOrder)
{
    const nlohmann::ordered_json golden = goldenHeader();
    ASSERT_EQ(golden.size(), 117u);
    // Converting to plain json sorts the keys before decoding, so the order found in the written
    // result can come only from encode.
    const SaleHeader header = decode<SaleHeader>(nlohmann::json(golden));
    const nlohmann::ordered_json written = encode(header);
    // Keys are compared ahead of the full text because a missing or misplaced key is far easier to
    // spot in a short list than in one long line.
    EXPECT_EQ(keysOf(written), keysOf(golden));
    EXPECT_EQ(written.dump(), golden.dump());
    EXPECT_EQ(written["parentDocument"].size(), 117u);

    const SaleHeader copy = header.clone();
    // Equality alone says little about a clone, since it leaves out the parent, the taxes, the
    // invoice and more. The parent check and the comparison of the encoded text below cover those
    // fields.
    EXPECT_EQ(copy, header);
    ASSERT_TRUE(copy.parentDocument);
    EXPECT_EQ((*copy.parentDocument)->header, "CO-2026-0480");
    EXPECT_EQ(encode(copy).dump(), golden.dump());
    EXPECT_EQ(decode<SaleHeader>(nlohmann::json(written)), header);
}

TEST(SaleHeaderRecord, DefaultsOfAMinimalHeader)
{
    const SaleHeader header = decode<SaleHeader>(nlohmann::json::parse(fx::kMinimalHeaderText));
    EXPECT_FALSE(header.deliveryDate);
    EXPECT_FALSE(header.extras);
    EXPECT_FALSE(header.aiEmbeddingOutdated);
    const nlohmann::ordered_json written = encode(header);
    EXPECT_EQ(written.size(), 117u);
    // Contact and delivery texts are written as empty strings when the server left them out,
    // unlike other absent values, which are written as null.
    for (const char *key : {"contactLastname",
                            "contactFirstname",
                            "contactPhone",
                            "contactMobilePhone",
                            "contactEmail",
                            "deliveryName",
                            "deliveryAddress1",
                            "deliveryAddress2",
                            "deliveryAddress3",
                            "deliveryZipCode",
                            "deliveryCity"})
        EXPECT_EQ(written[key], "") << key;
    EXPECT_EQ(written["aiCommentOutdated"], false);
    for (const char *key :
         {"deliveryDate", "extras", "invoice", "parentDocument", "discount", "source"})
        EXPECT_TRUE(written[key].is_null()) << key;
    std::size_t nulls = 0;
    for (const auto &item : written.items())
        nulls += item.value().is_null();
    // Comes to 95: 117 keys less 9 required, 11 default texts and 2 default flags. The full count
    // catches a field that gains or loses a default without being named in the loops above.
    EXPECT_EQ(nulls, 117u - 9u - 11u - 2u); // required, default texts, default flags
}

TEST(SaleHeaderRecord, RequiredAndMistypedKeysFail)
{
    for (const char *key : {"id",
                            "header",
                            "type",
                            "statusOrigin",
                            "status",
                            "isFigured",
                            "customerId",
                            "customerVatApplianceId",
                            "deliveryId"}) {
        // Each pass starts from a new fixture, so exactly one key is wrong at a time. An explicit
        // null must be refused just like a missing key.
        nlohmann::json missing = fx::headerJson();
        missing.erase(key);
        EXPECT_THROW(decode<SaleHeader>(missing), DecodeError) << key;
        nlohmann::json null = fx::headerJson();
        null[key] = nullptr;
        EXPECT_THROW(decode<SaleHeader>(null), DecodeError) << key;
    }
    // Near misses that a lenient reader might accept: a number sent as text, a date with the day
    // first, 1 for true, and an object where a list belongs.
    const std::pair<const char *, nlohmann::json> mistyped[] = {
        {"customerId", "12"},
        {"deliveryDate", "03/03/2026"},
        {"isFigured", 1},
        {"extras", nlohmann::json::object()},
    };
    for (const auto &[key, value] : mistyped) {
        nlohmann::json j = fx::headerJson();
        j[key] = value;
        EXPECT_THROW(decode<SaleHeader>(j), DecodeError) << key;
    }
    nlohmann::json badChild = fx::headerJson();
    // A required key missing in a child row fails the whole header; the row is not dropped or
    // filled in.
    badChild["totalCosts"][0].erase("costAmount");
    EXPECT_THROW(decode<SaleHeader>(badChild), DecodeError);

    nlohmann::json truncated = fx::headerJson();
    // A fraction in a whole-number field is no error. It is cut off, so 12.9 gives 12 and not 13.
    truncated["customerId"] = 12.9;
    EXPECT_EQ(decode<SaleHeader>(truncated).customerId, 12);
}

TEST(SaleHeaderRecord, EqualityLeavesOutServerAndPrintFields)
{
    // The golden header is used because its parent is filled. With the plain fixture, where the
    // parent is null, resetting it would change nothing and prove nothing.
    const SaleHeader base = decode<SaleHeader>(nlohmann::json(goldenHeader()));
    using Change = std::function<void(SaleHeader &)>;
    // Each entry must really alter the base, or it would pass without testing anything: the id
    // goes from 501 to 1, and the empty includedTaxes receives a row borrowed from taxes. The last
    // entry reaches into a child, showing that a cost row's createUser is left out of the
    // comparison as well.
    const std::pair<const char *, Change> ignored[] = {
        {"id", [](SaleHeader &h) { h.id = 1; }},
        {"statusOrigin", [](SaleHeader &h) { h.statusOrigin = "Q"; }},
        {"source", [](SaleHeader &h) { h.source = "EDI"; }},
        {"print date",
         [](SaleHeader &h) { h.printInvoiceDate = zavo::ZavoDateTime::utc(2026, 3, 4); }},
        {"AI", [](SaleHeader &h) { h.aiScore = 0.1; }},
        {"margin", [](SaleHeader &h) { h.marginGrossPercent = 1; }},
        {"deposit total", [](SaleHeader &h) { h.totalAmountDeposit = 9; }},
        {"taxes", [](SaleHeader &h) { h.taxes.reset(); }},
        {"included taxes",
         [](SaleHeader &h) { h.includedTaxes = QList<zavo::SaleTax>{h.taxes->front()}; }},
        {"invoice", [](SaleHeader &h) { h.invoice.reset(); }},
        {"parent", [](SaleHeader &h) { h.parentDocument.reset(); }},
        {"cost row date", [](SaleHeader &h) { (*h.totalCosts)[0].createUser = 4; }},
    };
    for (const auto &[what, change] : ignored) {
        // A new copy for each case keeps the changes from piling up, so a failure points to the
        // one field named in what.
        SaleHeader h = base;
        change(h);
        EXPECT_EQ(h, base) << what;
    }
    // Several of these are close neighbours of ignored fields: invoiceId counts although the
    // nested invoice does not, and totalAmount counts although the deposit total does not. In
    // child rows the values count, for example valueItemId going from 44 to 45.
    const std::pair<const char *, Change> counted[] = {
        {"extra value", [](SaleHeader &h) { (*h.extras)[0].valueItemId = 45; }},
        {"status", [](SaleHeader &h) { h.status = "O"; }},
        {"contact", [](SaleHeader &h) { h.contactEmail = "x@port.fr"; }},
        {"total", [](SaleHeader &h) { h.totalAmount = 1; }},
        {"packaging", [](SaleHeader &h) { (*h.packagings)[0].quantity = 5; }},
        {"unit cost", [](SaleHeader &h) { (*h.unitCosts)[0].costValue = 0.06; }},
        {"fee warning", [](SaleHeader &h) { h.feeWaiverWarnings->clear(); }},
        {"invoiced", [](SaleHeader &h) { h.invoiceId = 900; }},
    };
    for (const auto &[what, change] : counted) {
        SaleHeader h = base;
        change(h);
        EXPECT_NE(h, base) << what;
    }
}

TEST(SaleHeaderRecord, ChildDefaults)
{
    // The two kinds of cost differ: a unit cost without costAmount gets 0.0, while a total cost
    // without it is refused below.
    const auto unitCost = decode<zavo::SaleUnitCost>(
        nlohmann::json::parse(R"({"costId": 21, "costType": "CHARGE", "costValue": 0.05})"));
    EXPECT_EQ(unitCost.id, 0);
    EXPECT_EQ(unitCost.costAmount, 0.0);
    EXPECT_EQ(unitCost.code, "");
    EXPECT_THROW(decode<zavo::SaleTotalCost>(
                     nlohmann::json::parse(R"({"costId": 20, "costType": "FEE"})")),
                 DecodeError);
    const auto packaging = decode<zavo::SaleHeaderPackaging>(
        nlohmann::json::parse(R"({"packagingId": 61, "quantity": 4.0})"));
    EXPECT_EQ(packaging.id, 0);
    EXPECT_EQ(packaging.headerId, 0);
    EXPECT_EQ(packaging.packagingCode, "");
    EXPECT_EQ(packaging.quantity, 4);
}

TEST(SaleHeaderBodies, UpdateCarriesOnlyEditableFieldsWithRenames)
{
    const SaleHeader header = decode<SaleHeader>(nlohmann::json(goldenHeader()));
    // The body uses its own key names for some fields: id becomes headerId, docLanguageIdentifier
    // becomes documentLanguageIdentifier, and customerZipCode is written with a small c in
    // customerZipcode.
    const nlohmann::ordered_json body = encode(zavo::SaleHeaderUpdate::fromDocument(header));
    ASSERT_EQ(body.size(), 40u);
    EXPECT_EQ(keysOf(body).front(), "headerId");
    EXPECT_EQ(body["headerId"], 501);
    EXPECT_EQ(body["documentLanguageIdentifier"], 1);
    EXPECT_EQ(body["customerZipcode"], "13002");
    // Guards the rename from the other side: the document's spelling must not be sent along with
    // the new one.
    EXPECT_FALSE(body.contains("customerZipCode"));
    EXPECT_EQ(body["deliveryDate"], "2026-03-03T00:00:00.000");
    EXPECT_EQ(body["extras"].size(), 1u);
    EXPECT_EQ(keysOf(body).back(), "deposits");

    // Status, costs, packagings, taxes and the desired date never travel.
    SaleHeader changed = header;
    changed.desiredDeliveryDate.reset();
    changed.status = "O";
    changed.totalCosts.reset();
    changed.packagings->clear();
    changed.taxes.reset();
    // Comparing the text covers all 40 keys at once. It works because the header has a
    // deliveryDate; without one, each body would take the current time and the two could differ.
    EXPECT_EQ(encode(zavo::SaleHeaderUpdate::fromDocument(changed)).dump(), body.dump());
}

TEST(SaleHeaderBodies, MissingDeliveryDateBecomesNowNotMidnight)
{
    SaleHeader header = decode<SaleHeader>(nlohmann::json::parse(fx::kMinimalHeaderText));
    // The clock is read on both sides of the call, so the filled-in date must fall between the two
    // readings without an exact time being known. The start of the day would normally lie below
    // the first reading.
    const zavo::ZavoDateTime before = zavo::ZavoDateTime::currentLocal();
    const zavo::SaleHeaderUpdate body = zavo::SaleHeaderUpdate::fromDocument(header);
    const zavo::ZavoDateTime after = zavo::ZavoDateTime::currentLocal();
    // The filled-in time is local, like the two readings, so the raw microsecond values can be
    // compared directly.
    EXPECT_FALSE(body.deliveryDate.isUtc());
    EXPECT_GE(body.deliveryDate.rawMicros(), before.rawMicros());
    EXPECT_LE(body.deliveryDate.rawMicros(), after.rawMicros());
}

TEST(SaleHeaderBodies, CreateCostsAndPackagings)
{
    const zavo::SaleHeaderCreate create = zavo::SaleHeaderCreate::create(
        zavo::OrderStatusEnum::quote);
    const zavo::ZavoDateTime now = zavo::ZavoDateTime::currentLocal();
    const nlohmann::ordered_json body = encode(create);
    // Compares the complete key list, so an extra key, a missing one or a changed order all fail.
    EXPECT_EQ(keysOf(body),
              (std::vector<std::string>{"customerId",
                                        "desiredDeliveryDate",
                                        "state",
                                        "documentLanguageIdentifier"}));
    EXPECT_EQ(body["customerId"], 0);
    EXPECT_EQ(body["state"], "Q");
    EXPECT_TRUE(body["documentLanguageIdentifier"].is_null());
    // Here the date is today's local date with the time set to 00:00, unlike the update body,
    // which keeps the current time when the delivery date is missing.
    EXPECT_EQ(body["desiredDeliveryDate"], now.toDateString().toStdString() + "T00:00:00.000");

    // Empty lists are written as [] and not as null or left out, and headerId comes first. The
    // packagings body follows the same rule.
    EXPECT_EQ(encode(zavo::UpdateSaleHeaderCosts{501, {}, {}}).dump(),
              R"({"headerId":501,"totalCosts":[],"unitCosts":[]})");
    EXPECT_EQ(encode(zavo::UpdateSaleHeaderPackagings{501, {}}).dump(),
              R"({"headerId":501,"packagings":[]})");
}

} // namespace
