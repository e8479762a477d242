// VAT regimes, dated VAT rates, their bodies and the rate filter.
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/tax/vat_appliance.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using zavo::test::keysOf;

namespace {

using Json = nlohmann::json;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// This reply covers several input forms at once: an integer "rate", a UTC "createDate" ending in Z
// beside a "startDate" without a zone, an arrivals account given by id with no
// "arrivalsAccounting" key, and a sales account whose id and record are both null. The checks
// below rely on these exact values, so a change here must be carried into them.
const char *kVatRateJson = R"({"id": 7, "createDate": "2026-01-05T08:00:00.000Z", "createUser": 1,
    "thirdPartyApplianceId": 83, "productApplianceId": 87, "rate": 20, "startDate": "2026-01-01T00:00:00",
    "arrivalsAccountingId": 301, "salesAccountingId": null,
    "thirdPartyAppliance": {"id": 83, "code": "FR", "name": "France", "vatSelfLiquidation": false},
    "productAppliance": {"id": 87, "code": "NORMAL", "name": "Taux normal"},
    "salesAccounting": null})";

// Parses and decodes afresh on each call, so a test may change its rate without touching
// another's. A DecodeError thrown here ends the calling test.
VatRate rate()
{
    return decode<VatRate>(Json::parse(kVatRateJson));
}

// The rate's JSON less one key.
Json rateWithout(const std::string &key)
{
    Json j = Json::parse(kVatRateJson);
    // Removes a top-level key only, which makes it missing rather than null. Erasing a key that is
    // not there does nothing, so a misspelt one leaves the full reply, which decodes.
    j.erase(key);
    return j;
}

} // namespace

TEST(VatRecords, ARateReadsItsNestedRegimesAndKeepsIdsAndAccountsApart)
{
    const VatRate r = rate();
    EXPECT_EQ(r.rate, 20.0) << "a JSON integer rate reads as a real";
    // The text carries no zone, so it is read as local midnight, not as UTC.
    EXPECT_EQ(r.startDate, ZavoDateTime::local(2026, 1, 1));
    EXPECT_EQ(r.arrivalsAccountingId, 301);
    EXPECT_FALSE(r.arrivalsAccounting) << "the id is set, the nested account absent";
    EXPECT_FALSE(r.salesAccountingId);
    // An ASSERT, because the next line dereferences the nested regime; the test stops here if it
    // is absent.
    ASSERT_TRUE(r.thirdPartyAppliance);
    EXPECT_EQ(r.thirdPartyAppliance->name, "France");
    ASSERT_TRUE(r.productAppliance);
    EXPECT_EQ(r.productAppliance->code, "NORMAL");

    const auto out = encode(r);
    // The comparison covers order as well as names. "arrivalsAccounting" was missing from the
    // input and is still written, as null.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "thirdPartyApplianceId",
                                        "productApplianceId",
                                        "rate",
                                        "startDate",
                                        "arrivalsAccountingId",
                                        "salesAccountingId",
                                        "thirdPartyAppliance",
                                        "productAppliance",
                                        "arrivalsAccounting",
                                        "salesAccounting"}));
    EXPECT_TRUE(out["arrivalsAccounting"].is_null());
    EXPECT_EQ(out["startDate"], "2026-01-01T00:00:00.000");
    // Searched in the text because a json comparison holds 20 and 20.0 equal; only the dump shows
    // that the rate is written as a real.
    EXPECT_NE(out.dump().find("\"rate\":20.0"), std::string::npos);
}

TEST(VatRecords, RequiredMembersStopTheDecoding)
{
    // Each pair holds the path the error must report and the decoding that must raise it. A vector
    // rather than a map, since "startDate" stands twice: once missing, once present but
    // unreadable.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"rate", [] { decode<VatRate>(rateWithout("rate")); }},
        {"startDate", [] { decode<VatRate>(rateWithout("startDate")); }},
        {"thirdPartyApplianceId", [] { decode<VatRate>(rateWithout("thirdPartyApplianceId")); }},
        {"thirdPartyAppliance.vatSelfLiquidation",
         [] {
             // rateWithout reaches top-level keys only, so the nested flag is erased by hand; the
             // expected path then joins both levels with a dot.
             Json j = Json::parse(kVatRateJson);
             j["thirdPartyAppliance"].erase("vatSelfLiquidation");
             decode<VatRate>(j);
         }},
        {"startDate",
         [] {
             Json j = Json::parse(kVatRateJson);
             // A day/month/year text: the key is there, but its value is refused under the same
             // path as a missing one.
             j["startDate"] = "01/01/2026";
             decode<VatRate>(j);
         }},
        {"code", [] { decode<VatProductAppliance>(Json::parse(R"({"id": 1, "name": "x"})")); }},
    };
    for (const auto &[key, run] : cases) {
        try {
            run();
            // Reached only when run() returned without throwing. ADD_FAILURE does not stop the
            // test, so the remaining cases still run; an exception of another type is not caught
            // here and ends it.
            ADD_FAILURE() << key << " decoded";
        } catch (const DecodeError &e) {
            EXPECT_EQ(e.path(), key);
        }
    }
}

TEST(VatRecords, ARegimeWithoutNameWritesAnEmptyName)
{
    // Besides the name, the creation date and user are missing too. The name falls back to an
    // empty text and is written as "", while the missing date is written as null.
    const auto regime = decode<VatThirdPartyAppliance>(
        Json::parse(R"({"id": 84, "code": "EU", "vatSelfLiquidation": true})"));
    EXPECT_EQ(regime.name, "");
    EXPECT_TRUE(regime.vatSelfLiquidation);
    const auto out = encode(regime);
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{
                  "id", "createDate", "createUser", "code", "name", "vatSelfLiquidation"}));
    EXPECT_EQ(out["name"], "");
    EXPECT_TRUE(out["createDate"].is_null());
}

TEST(VatRecords, EqualityCountsTheBusinessMembersOnly)
{
    VatRate a = rate();
    VatRate b = a;
    // The id, the nested regime and the creation user all differ now, yet the rates stay equal.
    // Setting the sales account's id, null until then, is what separates them.
    b.id = 99;
    b.productAppliance.reset();
    b.createUser = 5;
    EXPECT_EQ(a, b);
    b.salesAccountingId = 302;
    EXPECT_NE(a, b);

    VatThirdPartyApplianceCreate c1{"FR", "France", false};
    VatThirdPartyApplianceCreate c2{"FR", "France", true};
    EXPECT_EQ(c1, c2) << "the reverse-charge flag does not count";
    VatThirdPartyAppliance r1{1, {}, {}, "FR", "France", false};
    VatThirdPartyAppliance r2{2, {}, {}, "FR", "France", true};
    // The two full records differ in their id and in the flag, and compare unequal, whereas the
    // create bodies above, differing in the flag alone, are equal.
    EXPECT_NE(r1, r2);
}

TEST(VatRecords, BodiesWriteExactlyTheirKeysInOrder)
{
    VatRateCreate create = VatRateCreate::create();
    // Read after the body is created, so the two clocks differ slightly; the check allows five
    // seconds, counted in microseconds.
    const ZavoDateTime now = ZavoDateTime::currentLocal();
    EXPECT_FALSE(create.startDate.isUtc());
    EXPECT_LE(std::abs(now.microsSinceEpoch() - create.startDate.microsSinceEpoch()), 5'000'000);
    create.thirdPartyApplianceId = 83;
    create.productApplianceId = 88;
    create.rate = 2.1;
    // The last argument is in microseconds: 120'000 is written as ".120" in the expected body.
    create.startDate = ZavoDateTime::local(2026, 12, 17, 10, 5, 3, 120'000);
    create.salesAccountingId = 302;

    // Neither account is set on this body, and both keys must still be written, as null.
    VatRateUpdate update = VatRateUpdate::create();
    update.vatRateId = 9;
    update.rate = 5.5;

    VatThirdPartyApplianceUpdate thirdParty = VatThirdPartyApplianceUpdate::create();
    thirdParty.applianceId = 84;
    thirdParty.name = "Intra-EU";
    thirdParty.vatSelfLiquidation = true;

    // Both sides go through Json, which sorts an object's keys, so each case compares the set of
    // keys and their values. Comparing dumps rather than values also keeps 5 and 5.0 apart, and a
    // null key left out changes the text.
    const struct
    {
        const char *name;
        Json out;
        const char *expected;
    } cases[] = {
        {"rate create",
         Json::parse(encode(create).dump()),
         R"({"thirdPartyApplianceId":83,"productApplianceId":88,"rate":2.1,"startDate":"2026-12-17T10:05:03.120","arrivalsAccountingId":null,"salesAccountingId":302})"},
        {"rate update",
         Json::parse(encode(update).dump()),
         R"({"vatRateId":9,"rate":5.5,"arrivalsAccountingId":null,"salesAccountingId":null})"},
        {"third party create",
         Json::parse(encode(VatThirdPartyApplianceCreate::create()).dump()),
         R"({"code":"","name":"","vatSelfLiquidation":false})"},
        {"third party update",
         Json::parse(encode(thirdParty).dump()),
         R"({"applianceId":84,"name":"Intra-EU","vatSelfLiquidation":true})"},
        {"product create",
         Json::parse(encode(VatProductApplianceCreate{"SUPER", "Super réduit"}).dump()),
         R"({"code":"SUPER","name":"Super réduit"})"},
        {"product update",
         Json::parse(encode(VatProductApplianceUpdate{88, "Super"}).dump()),
         R"({"applianceId":88,"name":"Super"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.out.dump(), Json::parse(c.expected).dump()) << c.name;
    // Read from encode's own text, not through the table: the default rate is written as a real,
    // 0.0 and not 0.
    EXPECT_NE(encode(VatRateCreate::create()).dump().find("\"rate\":0.0"), std::string::npos);
    EXPECT_EQ(encode(VatRateCreate::create())["startDate"].get<std::string>().back() == 'Z', false);
}

TEST(VatRecords, TheFilterReadsDefaultsAndHasATextForm)
{
    const auto empty = decode<VatRateFilter>(Json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_TRUE(empty.sortBy.isEmpty());
    EXPECT_FALSE(empty.thirdPartyApplianceId);
    EXPECT_FALSE(empty.productApplianceId);

    // The page is left at its default, 0, and the sort is left empty.
    VatRateFilter lookup;
    lookup.take = 1;
    lookup.thirdPartyApplianceId = 83;
    lookup.productApplianceId = 86;
    // This dump comes straight from encode, so the order of the keys counts here. The empty sort
    // is written as null, while the text form below shows the same list as [].
    EXPECT_EQ(
        encode(lookup).dump(),
        R"({"_Page":0,"_Take":1,"_SortBy":null,"third_party_appliance_id":83,"product_appliance_id":86})");
    EXPECT_EQ(toString(lookup),
              "VatRateFilter(page: 0, take: 1, sortBy: [], thirdPartyApplianceId: 83, "
              "productApplianceId: 86)");

    VatRateFilter page;
    page.page = 1;
    page.sortBy = {{kVatRateSortThirdParty, "DESC"}, {kVatRateSortProduct, "DESC"}};
    // The ordered json keeps keys as they were inserted. A plain one would sort them by name, and
    // the two sort columns could come back in another order than they were given.
    const auto back = zavo::json::decodeOrdered<VatRateFilter>(encode(page));
    EXPECT_EQ(back, page);
    // A sort direction must be a text; a number is refused, not ignored.
    EXPECT_THROW(decode<VatRateFilter>(Json::parse(R"({"_SortBy": {"rate": 1}})")), DecodeError);
}
