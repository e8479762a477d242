// Taxes, units, regimes, dated rates and tax profiles: what each reader
// requires, what it defaults, and the keys each writer sends in order.
#include "models/json/json_fwd.h"
#include "models/tax/tax_enums.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_rate.h"
#include "models/tax/tax_rate_filter.h"
#include "models/tax/tax_tax.h"
#include "models/tax/tax_unit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::decodeOrdered;
using zavo::json::encode;

// Returns the keys in insertion order, which ordered_json keeps. With a plain nlohmann::json the
// keys would come out sorted, and the order checks below would mean nothing.
std::vector<std::string> keysOf(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

const char *const kTax = R"({"id": 3, "code": "ACC-VIN", "name": "Droits d'accise vins",
    "actif": true, "taxType": "FISCAL"})";
// The nested tax has no name, so reading this record also relies on that member being optional
// inside a regime.
const char *const kAppliance = R"({"id": 11, "code": "ENTREPOSITAIRE", "name": "Entrepositaire",
    "taxId": 3, "included": true, "tax": {"id": 3, "code": "ACC-VIN", "actif": true, "taxType": "FISCAL"}})";
// createDate ends in Z and startDate does not, which lets one record cover both UTC and local
// dates. The value is a whole number on purpose, to check that it is still written as a real.
const char *const kRate = R"({"id": 40, "createDate": "2026-03-01T08:15:30.250Z", "createUser": 1,
    "thirdPartyApplianceId": 11, "productApplianceId": 21, "unitId": 1, "value": 5,
    "startDate": "2026-01-01T00:00:00", "vatApplianceId": 2})";
// The regime in the list leaves out name and included, so their defaults apply there too.
const char *const kProfile = R"({"id": 1, "code": "FR", "actif": true, "appliances": [
    {"id": 11, "code": "ENTREPOSITAIRE", "taxId": 3}]})";

// Each case removes or spoils one member of a valid record: the whole record
// must then fail to decode.
struct Refusal
{
    // Printed when the case fails, as the loop's line number is the same for many cases.
    const char *name;
    const char *record;
    // Edits the parsed record in place, before it is decoded.
    std::function<void(nlohmann::json &)> spoil;
};

TEST(TaxRecords, RequiredMembersRefuseTheWholeRecord)
{
    // A required member may fail by being absent, null or of the wrong type. Numbers given as text
    // and a number given for a flag are refused, not converted. The nested cases show that a fault
    // in an inner record refuses the outer one.
    const std::vector<Refusal> cases = {
        {"tax without code", kTax, [](nlohmann::json &j) { j.erase("code"); }},
        {"tax without actif", kTax, [](nlohmann::json &j) { j.erase("actif"); }},
        {"tax with a null actif", kTax, [](nlohmann::json &j) { j["actif"] = nullptr; }},
        {"tax without taxType", kTax, [](nlohmann::json &j) { j.erase("taxType"); }},
        {"tax whose id is text", kTax, [](nlohmann::json &j) { j["id"] = "3"; }},
        {"tax whose actif is a number", kTax, [](nlohmann::json &j) { j["actif"] = 1; }},
        {"regime without taxId", kAppliance, [](nlohmann::json &j) { j.erase("taxId"); }},
        {"regime whose nested tax lacks actif",
         kAppliance,
         [](nlohmann::json &j) { j["tax"].erase("actif"); }},
        {"rate without startDate", kRate, [](nlohmann::json &j) { j.erase("startDate"); }},
        {"rate whose startDate is not a date",
         kRate,
         [](nlohmann::json &j) { j["startDate"] = "01/01/2026"; }},
        {"rate without value", kRate, [](nlohmann::json &j) { j.erase("value"); }},
        {"rate whose value is text", kRate, [](nlohmann::json &j) { j["value"] = "5"; }},
        {"rate without unitId", kRate, [](nlohmann::json &j) { j.erase("unitId"); }},
        {"profile without appliances", kProfile, [](nlohmann::json &j) { j.erase("appliances"); }},
        {"profile with a regime that is not an object",
         kProfile,
         [](nlohmann::json &j) { j["appliances"] = nlohmann::json::array({1}); }},
        {"profile without actif", kProfile, [](nlohmann::json &j) { j.erase("actif"); }},
    };
    for (const Refusal &c : cases) {
        // Parses again for each case, so that one spoiled member never carries over into the next.
        nlohmann::json j = nlohmann::json::parse(c.record);
        c.spoil(j);
        // Holding the text in a std::string makes the comparisons below compare contents instead
        // of pointers. The text picks the type to decode; anything unmatched is taken as a
        // customer profile, so a case on a new fixture needs its own branch.
        const std::string record = c.record;
        if (record == kTax)
            EXPECT_THROW(decode<zavo::TaxTax>(j), DecodeError) << c.name;
        else if (record == kAppliance)
            EXPECT_THROW(decode<zavo::TaxThirdPartyAppliance>(j), DecodeError) << c.name;
        else if (record == kRate)
            EXPECT_THROW(decode<zavo::TaxRate>(j), DecodeError) << c.name;
        else
            EXPECT_THROW(decode<zavo::TaxCustomerProfile>(j), DecodeError) << c.name;
    }
}

TEST(TaxRecords, OptionalMembersDefaultAndEveryKeyIsWrittenInOrder)
{
    nlohmann::json bare = nlohmann::json::parse(kTax);
    bare.erase("name");
    // Ids are cut to whole numbers when read: 12.9 gives 12.
    bare["id"] = 12.9;
    const auto tax = decode<zavo::TaxTax>(bare);
    EXPECT_EQ(tax.id, 12);
    EXPECT_EQ(tax.name, "");
    // The dates and users missing from the input are written as null, while the missing name is
    // written as empty text.
    EXPECT_EQ(encode(tax).dump(),
              R"({"id":12,"createDate":null,"createUser":null,"code":"ACC-VIN","name":"",)"
              R"("actif":true,"taxType":"FISCAL"})");

    // The same text is read as a customer-side regime in the refusal cases and as a product one
    // here. Without included the flag is false, and a null tax is accepted although a tax that
    // lacks actif is not.
    nlohmann::json regime = nlohmann::json::parse(kAppliance);
    regime.erase("included");
    regime["tax"] = nullptr;
    const auto appliance = decode<zavo::TaxProductAppliance>(regime);
    EXPECT_FALSE(appliance.included);
    EXPECT_FALSE(appliance.tax);
    EXPECT_EQ(encode(appliance).dump(),
              R"({"id":11,"createDate":null,"createUser":null,"code":"ENTREPOSITAIRE",)"
              R"("name":"Entrepositaire","complements":"","taxId":3,"included":false,"tax":null})");

    const auto unit = decode<zavo::TaxUnit>(
        nlohmann::json::parse(R"({"id": 1, "code": "HL", "actif": true})"));
    EXPECT_EQ(keysOf(encode(unit)),
              (std::vector<std::string>{
                  "id", "createDate", "createUser", "code", "name", "complements", "actif"}));

    // An empty list of regimes is valid; leaving the key out is refused above.
    const auto profile = decode<zavo::TaxCustomerProfile>(
        nlohmann::json::parse(R"({"id": 1, "code": "FR", "actif": true, "appliances": []})"));
    EXPECT_TRUE(profile.appliances.isEmpty());
    EXPECT_EQ(encode(profile).dump(),
              R"({"id":1,"createDate":null,"createUser":null,"code":"FR","name":"","actif":true,)"
              R"("included":false,"appliances":[]})");
    const auto withRegime = decode<zavo::TaxProductProfile>(nlohmann::json::parse(kProfile));
    // A regime written inside a profile must have the same keys, in the same order, as one written
    // alone.
    EXPECT_EQ(keysOf(encode(withRegime)["appliances"][0]), keysOf(encode(appliance)));
}

TEST(TaxRecords, RatesKeepTheirValueAsARealAndTheirDatesZone)
{
    const auto rate = decode<zavo::TaxRate>(nlohmann::json::parse(kRate));
    EXPECT_EQ(rate.value, 5.0);
    // Must stop the test here, because the next line dereferences createDate.
    ASSERT_TRUE(rate.createDate);
    // The trailing Z decides the zone: createDate has it and is UTC, startDate lacks it and stays
    // local. The writer keeps the difference, as the two texts checked below show.
    EXPECT_TRUE(rate.createDate->isUtc());
    EXPECT_FALSE(rate.startDate.isUtc());
    const auto out = encode(rate);
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "thirdPartyApplianceId",
                                        "productApplianceId",
                                        "unitId",
                                        "value",
                                        "startDate",
                                        "arrivalsAccountingId",
                                        "salesAccountingId",
                                        "vatApplianceId",
                                        "thirdPartyAppliance",
                                        "productAppliance",
                                        "unit"}));
    EXPECT_EQ(out["createDate"], "2026-03-01T08:15:30.250Z");
    EXPECT_EQ(out["startDate"], "2026-01-01T00:00:00.000");
    // Checks the stored type, since comparing with 5.0 would also pass for the integer 5.
    EXPECT_TRUE(out["value"].is_number_float());
    EXPECT_TRUE(out["arrivalsAccountingId"].is_null());
    EXPECT_TRUE(out["unit"].is_null());
    // The copy into a plain nlohmann::json loses the key order, which does no harm because the
    // reader finds members by key.
    EXPECT_EQ(decode<zavo::TaxRate>(nlohmann::json(out)), rate);
}

TEST(TaxRecords, EqualityCountsBusinessMembersOnly)
{
    auto a = decode<zavo::TaxCustomerProfile>(nlohmann::json::parse(kProfile));
    auto b = a;
    // None of these four changes may count: the profile's own id and user, the id of a regime
    // inside it, and that regime's nested tax.
    b.id = 99;
    b.createUser = 4;
    b.appliances[0].id = 5;
    b.appliances[0].tax = zavo::TaxTax{};
    EXPECT_EQ(a, b);
    // The regimes are still compared by their other members, so a flag changed in one of them
    // makes the profiles differ.
    b.appliances[0].included = true;
    EXPECT_NE(a, b);

    auto rate = decode<zavo::TaxRate>(nlohmann::json::parse(kRate));
    auto other = rate;
    other.id = 41;
    // Filling in the nested unit changes nothing, while clearing vatApplianceId does: a rate is
    // compared by the ids it refers to, not by the records loaded beside them.
    other.unit = zavo::TaxUnit{};
    EXPECT_EQ(rate, other);
    other.vatApplianceId.reset();
    EXPECT_NE(rate, other);
}

// True when a == b compiles for the two types. The requires expression turns a missing operator
// into false instead of a build error, which lets the test below assert that a comparison does not
// exist.
template<class A, class B>
constexpr bool comparable = requires(const A &a, const B &b) { a == b; };

TEST(TaxRecords, AProfileIsNeverEqualToOneOfAnotherKind)
{
    using zavo::TaxCustomerProfile, zavo::TaxSupplierProfile, zavo::TaxProductProfile,
        zavo::TaxProfile;
    // These are checked at build time, so an operator or implicit conversion that made two kinds
    // comparable would stop this file from compiling.
    static_assert(!comparable<TaxCustomerProfile, TaxSupplierProfile>);
    static_assert(!comparable<TaxSupplierProfile, TaxProductProfile>);
    static_assert(!comparable<TaxProductProfile, TaxCustomerProfile>);
    static_assert(!comparable<TaxCustomerProfile, TaxProfile>, "nor to the common shape");
    static_assert(!comparable<TaxProfile, TaxSupplierProfile>);
    // The same fields in one kind are equal, in the common shape too.
    const auto customer = decode<TaxCustomerProfile>(nlohmann::json::parse(kProfile));
    EXPECT_EQ(customer, decode<TaxCustomerProfile>(nlohmann::json::parse(kProfile)));
    // Comparing in the common shape takes an explicit conversion on both sides.
    EXPECT_EQ(TaxProfile(customer),
              TaxProfile(decode<TaxCustomerProfile>(nlohmann::json::parse(kProfile))));
}

TEST(TaxBodies, WriteExactlyTheirKeysWithNulls)
{
    zavo::TaxRateCreate create = zavo::TaxRateCreate::create();
    // The default start date is local, so it must be written without a Z; this is checked on the
    // text below.
    EXPECT_FALSE(create.startDate.isUtc());
    const auto sent = encode(create);
    EXPECT_EQ(keysOf(sent),
              (std::vector<std::string>{"thirdPartyApplianceId",
                                        "productApplianceId",
                                        "unitId",
                                        "value",
                                        "startDate",
                                        "arrivalsAccountingId",
                                        "salesAccountingId",
                                        "vatApplianceId"}));
    EXPECT_EQ(sent["startDate"].get<std::string>().back() == 'Z', false);
    EXPECT_TRUE(sent["vatApplianceId"].is_null());

    // The update has no startDate key. Its unset number is 0.0 and its optional ids are null.
    EXPECT_EQ(encode(zavo::TaxRateUpdate::create()).dump(),
              R"({"taxRateId":0,"unitId":0,"value":0.0,"arrivalsAccountingId":null,)"
              R"("salesAccountingId":null,"vatApplianceId":null})");
    // These bodies are filled by position. Most of their members are texts, so swapping two of
    // them would still compile, and the written keys are what would show it.
    EXPECT_EQ(encode(zavo::TaxTaxCreate{"ECO-1", "Eco", "FISCAL"}).dump(),
              R"({"code":"ECO-1","name":"Eco","taxType":"FISCAL"})");
    EXPECT_EQ(encode(zavo::TaxTaxUpdate{3, "Accise", "STANDARD"}).dump(),
              R"({"taxId":3,"name":"Accise","taxType":"STANDARD"})");
    EXPECT_EQ(encode(zavo::TaxApplianceCreate{"A", "B", "", 3}).dump(),
              R"({"code":"A","name":"B","complements":"","taxId":3})");
    EXPECT_EQ(encode(zavo::TaxApplianceUpdate{11, "B", "C"}).dump(),
              R"({"applianceId":11,"name":"B","complements":"C"})");

    // Builds two bodies before changing one, to show that create() gives each its own list: the
    // regime appended to the first must not appear in the second.
    zavo::TaxProfileUpdate first = zavo::TaxProfileUpdate::create();
    const zavo::TaxProfileUpdate second = zavo::TaxProfileUpdate::create();
    first.appliances.append({11, "CREATE", true});
    EXPECT_TRUE(second.appliances.isEmpty());
    EXPECT_EQ(encode(first).dump(),
              R"({"taxProfileId":0,"name":"","included":false,"appliances":)"
              R"([{"applianceId":11,"action":"CREATE","included":true}]})");
    EXPECT_EQ(encode(zavo::TaxProfileCreate::create()).dump(),
              R"({"code":"","name":"","included":false})");
}

TEST(TaxRateFilter, ReadsItsDefaultsAndShowsItsTextForm)
{
    // Only tax_id is given, and the rest takes its default. An absent sort stays unset and is
    // written as null, not as an empty list.
    const auto bare = decode<zavo::TaxRateFilter>(nlohmann::json::parse(R"({"tax_id": 3})"));
    EXPECT_EQ(bare.page, 0);
    EXPECT_EQ(bare.take, -1);
    EXPECT_FALSE(bare.sortBy);
    EXPECT_FALSE(bare.thirdPartyApplianceId);
    EXPECT_FALSE(bare.productApplianceId);
    // Giving a page does not make up for the missing tax_id. In the next check tax_id is present,
    // and the sort direction given as a number is what refuses the filter.
    EXPECT_THROW(decode<zavo::TaxRateFilter>(nlohmann::json::parse(R"({"_Page": 1})")), DecodeError);
    EXPECT_THROW(decode<zavo::TaxRateFilter>(
                     nlohmann::json::parse(R"({"tax_id": 3, "_SortBy": {"a": 1}})")),
                 DecodeError);

    zavo::TaxRateFilter filter;
    filter.page = 1;
    filter.taxId = 3;
    filter.productApplianceId = 21;
    const auto out = encode(filter);
    EXPECT_EQ(out.dump(),
              R"({"_Page":1,"_Take":-1,"_SortBy":null,"tax_id":3,)"
              R"("third_party_appliance_id":null,"product_appliance_id":21})");
    // Reads back what was just written, nulls included, to show that the reader and writer agree
    // on the snake_case keys.
    const auto back = decodeOrdered<zavo::TaxRateFilter>(out);
    EXPECT_EQ(back.productApplianceId, 21);
    // The text form uses the member names, such as taxId, where the JSON has tax_id.
    EXPECT_EQ(zavo::toString(filter).toStdString(),
              "TaxRateFilter(page: 1, take: -1, sortBy: null, taxId: 3, "
              "thirdPartyApplianceId: null, productApplianceId: 21)");
}

TEST(TaxTypeEnum, CodesInOrderAndStandardForAnythingElse)
{
    QStringList codes;
    // Collects the codes in the order taxTypeValues() gives them, so reordering the values fails
    // the comparison.
    for (const zavo::TaxTypeEnum value : zavo::taxTypeValues())
        codes << zavo::taxTypeCode(value);
    EXPECT_EQ(codes, (QStringList{"STANDARD", "FISCAL", "CUSTOMS"}));
    EXPECT_EQ(zavo::taxTypeOf("CUSTOMS"), zavo::TaxTypeEnum::customs);
    // An unknown code falls back to standard without any error, so a caller cannot tell "OTHER"
    // from a real "STANDARD" by the result.
    EXPECT_EQ(zavo::taxTypeOf("OTHER"), zavo::TaxTypeEnum::standard);
    EXPECT_EQ(zavo::toString(zavo::TaxTypeEnum::fiscal), "TaxTypeEnum.fiscal");
}

} // namespace
