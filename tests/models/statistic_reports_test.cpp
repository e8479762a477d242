// The fixed statistics reports: which keys an answer needs, the only defaults
// it tolerates, whole numbers cut toward zero and dates read as ISO 8601.
#include "models/json/json_fwd.h"
#include "models/statistic/stat_enums.h"
#include "models/statistic/stat_history.h"
#include "models/statistic/stat_product_histories.h"
#include "models/statistic/stat_product_palmares.h"
#include "models/statistic/stat_sells_reports.h"
#include "models/statistic/stat_third_party_reports.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// The fractions matter: customerId 4.9 and deliveryNoteCount 3.9 must be cut to 4 and 3, where
// rounding would give 5 and 4. The record is otherwise complete, so a test that removes or nulls
// one key knows which key caused the refusal.
const char *const kFamilyDetail = R"({"customerId": 4.9, "customerCode": "C4", "customerName": "Bistrot",
    "box": 2, "unit": 3, "weight": 4.5, "amountExcludingTax": 120, "grossMarginAmount": 30,
    "grossMarginPercent": 25, "netMarginAmount": 20, "netMarginPercent": 16.6, "deliveryNoteCount": 3.9})";

// A complete item, with a blank label2 and a total written as the whole number 7. Tests break one
// field at a time, so it has to decode when left as it is.
const char *const kPalmaresItem = R"({"id": 7, "code": "SAUM", "label1": "Saumon", "label2": "",
    "categoryCode": "FRAIS", "categoryName": "Frais", "productDefinitionCode": "FISH", "totalAmount": 7})";

// The delivery date has no time part, so the history test can check that it becomes local
// midnight. The unit is a nested record that the line cannot do without.
const char *const kSaleLine = R"({"productCode": "SAUM", "productLabel1": "Saumon", "productLabel2": "",
    "productFamilyCode": "POI", "productFamilyName": "Poissons", "customerCode": "C4", "customerName": "Bistrot",
    "lot": "L1", "deliveryDate": "2024-03-01", "header": "BL0001",
    "saleUnit": {"id": 3, "code": "KG", "name": "Kilo", "actif": true, "baseUnit": "KG"},
    "tare": 0, "box": 1, "unit": 2, "weight": 3, "priceExcludingTax": 10, "amountExcludingTax": 30,
    "costPrice": 6, "costAmount": 18, "feesAmount": 1, "marginAmount": 11, "marginPercent": 36.6})";

// The null name is tolerated. The weekly lists have seven, zero and two entries, so their length
// is free, and week4Amounts mixes a whole number with a fraction.
const char *const kFidelityItem = R"({"thirdPartyId": 2, "thirdPartyCode": "C2", "thirdPartyName": null,
    "week1Amount": 1, "week1Amounts": [1, 0, 0, 0, 0, 0, 0], "week2Amount": 0, "week2Amounts": [],
    "week3Amount": 0, "week3Amounts": [], "week4Amount": 2.5, "week4Amounts": [2, 0.5]})";

nlohmann::json parsed(const char *text)
{
    return nlohmann::json::parse(text);
}

// Each call parses the text afresh, so a change never leaks into another case. Assigning through
// the key replaces an existing value or adds a new one. Passing nullptr stores a JSON null, which
// tests a key that is present but empty, unlike without().
nlohmann::json with(const char *text, const char *key, nlohmann::json value)
{
    nlohmann::json record = nlohmann::json::parse(text);
    record[key] = std::move(value);
    return record;
}

// Erasing a key that is not there does nothing. A misspelt key would therefore leave the record
// valid, and the expected throw would fail visibly.
nlohmann::json without(const char *text, const char *key)
{
    nlohmann::json record = nlohmann::json::parse(text);
    record.erase(key);
    return record;
}

TEST(StatisticReports, FamilyEntriesToleratePreciselyTheStatedDefaults)
{
    // The same defaults must hold for a null details list and for an object with no keys at all.
    for (const nlohmann::json &entry :
         {nlohmann::json::parse(R"({"details": null})"), nlohmann::json::object()}) {
        const auto item = decode<zavo::StatCustomerSellsByFamilyItem>(entry);
        // An absent family id stays unset rather than becoming 0, while the two absent texts
        // become blank and the absent list becomes empty.
        EXPECT_FALSE(item.customerFamilyId.has_value());
        EXPECT_TRUE(item.customerFamilyCode.isEmpty());
        EXPECT_TRUE(item.customerFamilyName.isEmpty());
        EXPECT_TRUE(item.details.isEmpty());
    }
    const auto detail = decode<zavo::StatCustomerSellsByFamilyItemDetail>(parsed(kFamilyDetail));
    EXPECT_EQ(detail.customerId, 4);
    EXPECT_EQ(detail.deliveryNoteCount, 3);
    EXPECT_EQ(detail.box, 2.0);
    // These keys cover reals and a whole number. Both removal and null must be refused, so a
    // missing amount cannot be mistaken for a real zero.
    for (const char *key : {"box", "amountExcludingTax", "netMarginPercent", "deliveryNoteCount"}) {
        EXPECT_THROW(decode<zavo::StatCustomerSellsByFamilyItemDetail>(without(kFamilyDetail, key)), DecodeError)
            << key;
        EXPECT_THROW(decode<zavo::StatCustomerSellsByFamilyItemDetail>(with(kFamilyDetail, key, nullptr)),
                     DecodeError)
            << key;
    }
    // An empty object is a valid entry, as shown above, but not a valid report around the entries.
    EXPECT_THROW(decode<zavo::StatCustomerSellsByFamily>(nlohmann::json::object()), DecodeError);
}

TEST(StatisticReports, WrongKindsFailTheWholeAnswer)
{
    // Each decode is wrapped in a function so that it runs inside EXPECT_THROW. Called while the
    // table is being built, the first exception would end the test.
    struct Case
    {
        const char *name;
        std::function<void()> decodeIt;
    };
    const std::vector<Case> cases = {
        {"real as text",
         [] { decode<zavo::StatCustomerSellsByFamilyItemDetail>(with(kFamilyDetail, "box", "2")); }},
        {"real as boolean",
         [] {
             decode<zavo::StatCustomerSellsByFamilyItemDetail>(with(kFamilyDetail, "weight", true));
         }},
        {"integer as text",
         [] { decode<zavo::StatProductPalmaresItem>(with(kPalmaresItem, "id", "7")); }},
        {"text as number",
         [] { decode<zavo::StatProductPalmaresItem>(with(kPalmaresItem, "code", 12)); }},
        {"ranking without id",
         [] { decode<zavo::StatProductPalmaresItem>(without(kPalmaresItem, "id")); }},
        {"null definition",
         [] {
             // Null is refused for this text, although a null thirdPartyName is read as blank.
             // Tolerance is decided field by field.
             decode<zavo::StatProductPalmaresItem>(
                 with(kPalmaresItem, "productDefinitionCode", nullptr));
         }},
        {"category line without label2",
         [] {
             // The faulty line sits two lists deep, and its error must still reach the caller.
             // Leaving label2 out is refused here.
             decode<zavo::StatProductSellsByCategory>(nlohmann::json::parse(
                 R"({"productCategories": [{"lines": [{"code": "A", "label1": "A", "box": 1, "unit": 1,
                     "weight": 1, "amountExcludingTax": 1}]}]})"));
         }},
        {"null in a list of reals",
         [] {
             // An empty weekly list is accepted, but a null inside one is not read as zero or
             // skipped.
             decode<zavo::StatThirdPartyFidelityItem>(
                 with(kFidelityItem, "week1Amounts", nlohmann::json::parse("[1, null]")));
         }},
        {"fidelity without code",
         [] { decode<zavo::StatThirdPartyFidelityItem>(without(kFidelityItem, "thirdPartyCode")); }},
        {"date that does not parse",
         [] {
             // A day-first date is an error; it is neither guessed at nor left blank.
             decode<zavo::StatProductSaleHistoryLine>(with(kSaleLine, "deliveryDate", "01/03/2024"));
         }},
        {"record as a list",
         [] { decode<zavo::StatProductPalmares>(nlohmann::json::parse(R"({"products": [[]]})")); }},
    };
    // EXPECT_THROW lets the loop go on after a failure, and the name tells which case it was.
    for (const Case &c : cases)
        EXPECT_THROW(c.decodeIt(), DecodeError) << c.name;
}

TEST(StatisticReports, RankingsAndFidelityReadWholeNumbersAndBlankNames)
{
    // The id 3.9 becomes 3, so cutting applies to ids too, while the total 7 is read as the real
    // 7.0.
    const auto product = decode<zavo::StatProductPalmaresItem>(with(kPalmaresItem, "id", 3.9));
    EXPECT_EQ(product.id, 3);
    EXPECT_EQ(product.totalAmount, 7.0);
    const auto party = decode<zavo::StatThirdPartyPalmaresItem>(nlohmann::json::parse(
        R"({"thirdPartyId": 3.0, "thirdPartyCode": "C3", "thirdPartyName": null, "totalAmount": 9})"));
    EXPECT_EQ(party.thirdPartyId, 3);
    EXPECT_TRUE(party.thirdPartyName.isEmpty());
    const auto fidelity = decode<zavo::StatThirdPartyFidelityItem>(parsed(kFidelityItem));
    EXPECT_TRUE(fidelity.thirdPartyName.isEmpty());
    EXPECT_EQ(fidelity.week4Amounts, (QList<double>{2, 0.5}));
    // Lengths on either side of twelve show that the months are kept as received, neither padded
    // nor cut. The year 2024.7 becomes 2024.
    for (int length : {11, 13}) {
        nlohmann::json monthly = {{"year", 2024.7},
                                  {"months", nlohmann::json::array()},
                                  {"total", 1}};
        for (int i = 0; i < length; ++i)
            monthly["months"].push_back(i);
        const auto data = decode<zavo::StatMonthlyData>(monthly);
        EXPECT_EQ(data.year, 2024);
        EXPECT_EQ(data.months.size(), length);
    }
}

TEST(StatisticReports, HistoryDatesAndModeRoundTrip)
{
    // In nlohmann's brace syntax a list made up of key and value pairs becomes an object, and
    // other lists become arrays. The extra braces around the group therefore make historyGroups an
    // array with one object in it.
    const nlohmann::json answer = {{"historyGroups",
                                    {{{"code", "SAUM"},
                                      {"label", "Saumon"},
                                      {"complement", ""},
                                      {"lines", {parsed(kSaleLine)}}}}}};
    const auto history = decode<zavo::StatProductSaleHistory>(answer);
    // The answer has no groupingMode, so it stays unset here and is written back below as an
    // explicit null rather than left out.
    EXPECT_FALSE(history.groupingMode.has_value());
    const auto &line = history.historyGroups.at(0).lines.at(0);
    EXPECT_EQ(line.deliveryDate, zavo::ZavoDateTime::local(2024, 3, 1));
    EXPECT_EQ(line.saleUnit.code, "KG");
    const nlohmann::json encoded = encode(history);
    EXPECT_TRUE(encoded["groupingMode"].is_null());
    // The date came in as a bare day and goes out in local time with milliseconds and no zone
    // suffix, so the text is not the same after a round trip.
    EXPECT_EQ(encoded["historyGroups"][0]["lines"][0]["deliveryDate"], "2024-03-01T00:00:00.000");
    EXPECT_THROW(decode<zavo::StatProductSaleHistoryLine>(without(kSaleLine, "saleUnit")), DecodeError);
}

TEST(StatisticReports, HistoryBodiesCarryDatesAndGroupingCode)
{
    // The values are given by position: from, to, then the grouping code. Unset dates are sent as
    // null, with their keys kept.
    const zavo::StatSaleHistory open{std::nullopt,
                                     std::nullopt,
                                     zavo::groupingCode(zavo::StatHistoryGroupingModeEnum::partner)};
    EXPECT_EQ(encode(open).dump(), R"({"dateFrom":null,"dateTo":null,"groupingMode":"PARTNER"})");
    // The end bound is sent as midnight at the start of 31 March, exactly as given; encoding does
    // not stretch it to the end of the day.
    const zavo::StatArrivalHistory march{zavo::ZavoDateTime::local(2024, 3, 1),
                                         zavo::ZavoDateTime::local(2024, 3, 31),
                                         zavo::groupingCode(zavo::StatHistoryGroupingModeEnum::product)};
    EXPECT_EQ(encode(march).dump(),
              R"({"dateFrom":"2024-03-01T00:00:00.000","dateTo":"2024-03-31T00:00:00.000","groupingMode":"PRODUCT"})");
    // The display text of the enum is not its code: product is sent as PRODUCT but shown with the
    // enum's name in front.
    EXPECT_EQ(zavo::toString(zavo::StatHistoryGroupingModeEnum::product), "StatHistoryGroupingModeEnum.product");
}

TEST(StatisticReports, TextFormNamesTheClassAndItsFields)
{
    const zavo::StatProductPalmares palmares{{decode<zavo::StatProductPalmaresItem>(parsed(kPalmaresItem))}};
    EXPECT_TRUE(zavo::toString(palmares).startsWith("StatProductPalmares(products: ")) << zavo::toString(palmares).toStdString();
}

} // namespace
