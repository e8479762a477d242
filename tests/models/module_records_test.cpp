// The module catalogue and each module's record: required keys, defaults,
// key order, whole numbers from any JSON number, and the equality of the
// parameter records that leave the row identity out.
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/module/all_modules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using zavo::test::keysOf;
using namespace zavo;

// A module object as the server sends it, with `parameters` inside.
nlohmann::json moduleObject(const char *code, nlohmann::json parameters, bool enabled = true)
{
    // The braces build an object because every inner pair starts with a string. Apart from the
    // code, the flag and the parameters, the values are the same for each module: id 4, type
    // "SALE".
    return nlohmann::json{{"id", 4},
                          {"createDate", "2026-01-05T08:00:00.000Z"},
                          {"createUser", 1},
                          {"code", code},
                          {"enabled", enabled},
                          {"type", "SALE"},
                          {"parameters", std::move(parameters)}};
}

TEST(ModuleCatalogue, AnEmptyObjectIsNoModuleAndIsWrittenBackAsSevenNulls)
{
    // No key is required at this level, so an empty answer equals a default-built catalogue.
    const auto modules = decode<AllModules>(nlohmann::json::object());
    EXPECT_EQ(modules, AllModules{});
    // Asking about an absent module must answer false and not fail, since callers may ask before
    // knowing what is installed.
    for (ModuleCode code : {ModuleCode::fish,
                            ModuleCode::alcohol,
                            ModuleCode::meat,
                            ModuleCode::customs,
                            ModuleCode::supplyInput,
                            ModuleCode::b2b,
                            ModuleCode::quadra})
        EXPECT_FALSE(modules.isActive(code)) << moduleCodeText(code).toStdString();
    // The order of keys is part of the expected text: customs and supplyInput stand before meat.
    EXPECT_EQ(encode(modules).dump(),
              R"({"fish":null,"alcohol":null,"customs":null,"supplyInput":null,)"
              R"("meat":null,"b2b":null,"quadra":null})");
}

TEST(ModuleCatalogue, EachMemberReadsItsOwnModuleAndOnlyAnEnabledOneIsActive)
{
    // Covers the states a member can have: present and enabled, present but not enabled, null
    // (meat) and absent (alcohol, quadra).
    const nlohmann::json text{{"fish", moduleObject("FISH", {{"id", 1}})},
                              {"customs", moduleObject("CUSTOMS", {{"id", 2}}, false)},
                              {"supplyInput",
                               moduleObject("SUPPLY_INPUT", {{"id", 3}, {"baseMargin", 22.5}})},
                              {"b2b", moduleObject("B2B", {{"id", 4}, {"showPrices", false}})},
                              {"meat", nullptr}};
    const auto modules = decode<AllModules>(text);
    EXPECT_TRUE(modules.isActive(ModuleCode::fish));
    EXPECT_FALSE(modules.isActive(ModuleCode::customs)); // installed, not enabled
    // The record is kept although the module is not active, so presence and activity have to be
    // asked separately.
    EXPECT_TRUE(modules.customs.has_value());
    EXPECT_FALSE(modules.isActive(ModuleCode::meat));
    EXPECT_FALSE(modules.isActive(ModuleCode::alcohol));
    ASSERT_TRUE(modules.supplyInput);
    EXPECT_EQ(modules.supplyInput->parameters.baseMargin, 22.5);
    ASSERT_TRUE(modules.b2b);
    // The default for this flag is true, so false here can only come from the answer.
    EXPECT_FALSE(modules.b2b->parameters.showPrices);
    EXPECT_EQ(modules.b2b->type, "SALE");
    // Modules that were null or absent are written as null and must read back as absent, or the
    // comparison fails.
    EXPECT_EQ(decode<AllModules>(nlohmann::json::parse(encode(modules).dump())), modules);
}

TEST(ModuleRecords, AModuleIsWrittenInItsKeyOrderWithItsParametersNested)
{
    // createUser and most parameters are left unset on purpose: the text below then shows how
    // unset values are written beside set ones.
    AlcoholModule alcohol;
    alcohol.id = 9;
    alcohol.createDate = ZavoDateTime::parse("2026-02-03T04:05:06Z");
    alcohol.code = "ALCOHOL";
    alcohol.enabled = true;
    alcohol.type = "PRODUCT";
    alcohol.parameters.id = 2;
    alcohol.parameters.exciseTaxId = 11;
    const auto written = encode(alcohol);
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{
                  "id", "createDate", "createUser", "code", "enabled", "type", "parameters"}));
    // The time was given without milliseconds and is written with them, keeping its Z.
    EXPECT_EQ(written["createDate"], "2026-02-03T04:05:06.000Z");
    EXPECT_TRUE(written["createUser"].is_null());
    // Unset optionals are written as null, but the plain flag at the end has a value from the
    // start and is written as false.
    EXPECT_EQ(written["parameters"].dump(),
              R"({"id":2,"createDate":null,"createUser":null,"drmStartDate":null,)"
              R"("exciseTaxId":11,"socialSecurityTaxId":null,"taxProfile":null,)"
              R"("baseTariffTaxIncluded":false})");
    EXPECT_EQ(decode<AlcoholModule>(nlohmann::json::parse(written.dump())), alcohol);
}

TEST(ModuleRecords, AModuleWithoutAKeyItNeedsIsRefusedNamingIt)
{
    // spoil changes the good object in place, and key is the path the error must then report.
    struct Case
    {
        const char *name;
        std::function<void(nlohmann::json &)> spoil;
        const char *key;
    };
    // The faults are a missing key, a null where a value is needed and a value of the wrong kind.
    // The text "true" is not taken as a flag, nor 20260105 as a date. For a fault inside the
    // parameters the path is dotted, "parameters.id".
    const std::vector<Case> cases{
        {"no enabled", [](nlohmann::json &m) { m.erase("enabled"); }, "enabled"},
        {"no code", [](nlohmann::json &m) { m.erase("code"); }, "code"},
        {"no type", [](nlohmann::json &m) { m.erase("type"); }, "type"},
        {"no parameters", [](nlohmann::json &m) { m.erase("parameters"); }, "parameters"},
        {"null enabled", [](nlohmann::json &m) { m["enabled"] = nullptr; }, "enabled"},
        {"no id", [](nlohmann::json &m) { m.erase("id"); }, "id"},
        {"parameters without id",
         [](nlohmann::json &m) { m["parameters"].erase("id"); },
         "parameters.id"},
        {"date not ISO", [](nlohmann::json &m) { m["createDate"] = "05/01/2026"; }, "createDate"},
        {"date a number", [](nlohmann::json &m) { m["createDate"] = 20260105; }, "createDate"},
        {"flag as text", [](nlohmann::json &m) { m["enabled"] = "true"; }, "enabled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built again for each case, so that one case's fault does not carry over into the next.
        nlohmann::json fish = moduleObject("FISH", {{"id", 1}});
        c.spoil(fish);
        // A plain EXPECT_THROW would not let the path be examined. If the decode succeeds,
        // ADD_FAILURE records it without throwing, so the catalogue check below still runs.
        try {
            decode<FishModule>(fish);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError &e) {
            // The path starts at the record being decoded: "enabled", with no module name in
            // front.
            EXPECT_EQ(e.path(), c.key);
        }
        // Inside the catalogue the same fault refuses the whole answer.
        EXPECT_THROW(decode<AllModules>(nlohmann::json{{"fish", fish}}), DecodeError);
    }
}

TEST(ModuleRecords, WholeNumbersArriveAsAnyJsonNumber)
{
    // Fractions are cut, not rounded: 3.9 gives 3 and 12.7 gives 12. A value such as 7.0 must not
    // be refused for having a decimal point.
    nlohmann::json b2b = moduleObject("B2B",
                                      {{"id", 7.0},
                                       {"createUser", 3.9},
                                       {"themeId", 5.0},
                                       {"minDeliveryLeadDays", 2.0},
                                       {"historyMonths", 12.7}});
    // moduleObject writes the module's own id as the whole number 4, so it is replaced here to try
    // a decimal at this level too.
    b2b["id"] = 12.0;
    const auto module = decode<B2bModule>(b2b);
    EXPECT_EQ(module.id, 12);
    EXPECT_EQ(module.parameters.id, 7);
    EXPECT_EQ(module.parameters.createUser, 3);
    EXPECT_EQ(module.parameters.themeId, 5);
    EXPECT_EQ(module.parameters.minDeliveryLeadDays, 2);
    EXPECT_EQ(module.parameters.historyMonths, 12);
    // Written back as whole numbers.
    EXPECT_EQ(encode(module)["id"].dump(), "12");

    // One id has a decimal point and the other has none; both must read alike within the same
    // record.
    const auto supply = decode<SupplyInputParameter>(
        nlohmann::json{{"id", 1}, {"defaultStatusId", 4.0}, {"orderedStatusId", 6}});
    EXPECT_EQ(supply.defaultStatusId, 4);
    EXPECT_EQ(supply.orderedStatusId, 6);
}

TEST(ModuleParameters, AbsentOrNullSettingsHoldTheirDefaultsAndAreWrittenWithThem)
{
    // showPrices is null and the other settings are absent, so one record tests both ways of
    // leaving a value out.
    const auto portal = decode<B2bParameter>(nlohmann::json{{"id", 1}, {"showPrices", nullptr}});
    EXPECT_TRUE(portal.showPrices);
    EXPECT_TRUE(portal.allowQuote);
    EXPECT_EQ(portal.minDeliveryLeadDays, 0);
    EXPECT_EQ(portal.limitDeliveryDate, "NO");
    EXPECT_EQ(portal.maxDeliveryLeadDays, 180);
    EXPECT_TRUE(portal.lineCommentEnabled);
    EXPECT_EQ(portal.historyMonths, 6);
    // Each optional counts as true when it holds a value, so a single one that was filled would
    // make the whole condition true. Unlike the settings above, these have no default and stay
    // empty.
    EXPECT_FALSE(portal.themeId || portal.defaultTariffId || portal.orderPenaltyTime
                 || portal.sessionTimeoutMinutes || portal.logoFileId || portal.welcomeTitle
                 || portal.contactEmail || portal.contactPhone);
    // Defaults are written out as real values, so a record read with just an id goes back with
    // showPrices true and historyMonths 6. Settings without a default go back as null.
    EXPECT_EQ(encode(portal).dump(),
              R"({"id":1,"createDate":null,"createUser":null,"themeId":null,"showPrices":true,)"
              R"("allowQuote":true,"defaultTariffId":null,"minDeliveryLeadDays":0,)"
              R"("limitDeliveryDate":"NO","orderPenaltyTime":null,"maxDeliveryLeadDays":180,)"
              R"("lineCommentEnabled":true,"historyMonths":6,"sessionTimeoutMinutes":null,)"
              R"("logoFileId":null,"loginVisualFileId":null,"heroFileId":null,)"
              R"("welcomeTitle":null,"welcomeText":null,"contactEmail":null,"contactPhone":null})");

    EXPECT_FALSE(decode<AlcoholParameter>(nlohmann::json{{"id", 1}}).baseTariffTaxIncluded);
    // An absent status id becomes 0, while an absent margin stays empty, which keeps it distinct
    // from a margin of 0.
    const auto supply = decode<SupplyInputParameter>(nlohmann::json{{"id", 1}});
    EXPECT_EQ(supply.defaultStatusId, 0);
    EXPECT_EQ(supply.orderedStatusId, 0);
    EXPECT_FALSE(supply.baseMargin);
    EXPECT_EQ(encode(supply).dump(),
              R"({"id":1,"createDate":null,"createUser":null,"baseMargin":null,)"
              R"("defaultStatusId":0,"orderedStatusId":0,"appUrl":null})");
    // With one setting filled, the text shows its place among the nulls and so fixes the key
    // order.
    EXPECT_EQ(encode(decode<CustomsParameter>(nlohmann::json{{"id", 1}, {"carrier", "Geodis"}}))
                  .dump(),
              R"({"id":1,"createDate":null,"createUser":null,"competentAuthority":null,)"
              R"("carrier":"Geodis","signatoryName":null,"signatoryCompanyName":null,)"
              R"("signatoryPhone":null,"signatoryPlace":null,"exciseNumber":null,)"
              R"("exciseGuarantee":null})");
    // The unknown key "other" is accepted but not kept: writing the record back loses it.
    EXPECT_EQ(encode(decode<FishParameter>(nlohmann::json{{"id", 1}, {"other", 2}})).dump(),
              R"({"id":1,"createDate":null,"createUser":null})");
    EXPECT_EQ(encode(decode<QuadraParameter>(nlohmann::json{{"id", 1}, {"analyticCenter", "A1"}}))
                  .dump(),
              R"({"id":1,"createDate":null,"createUser":null,"analyticCenter":"A1"})");
}

TEST(ModuleParameters, PortalAndSupplySettingsCompareWithoutTheRowIdentity)
{
    B2bParameter portal;
    portal.id = 1;
    portal.welcomeTitle = "Bienvenue";
    // The copy takes over the title, then gets another id, date and user. Whatever difference
    // equality saw could therefore come from these three alone.
    B2bParameter sameSettings = portal;
    sameSettings.id = 2;
    sameSettings.createDate = ZavoDateTime::parse("2026-01-01T00:00:00Z");
    sameSettings.createUser = 5;
    EXPECT_EQ(portal, sameSettings);
    // The counterpart: a single real setting must still make two records differ, or the check
    // above would also pass for an equality that ignores everything.
    B2bParameter otherPhone = portal;
    otherPhone.contactPhone = "0102030405";
    EXPECT_NE(portal, otherPhone);

    SupplyInputParameter supply;
    supply.baseMargin = 30;
    // Just the user differs here, and like the portal's it does not count; the changed status id
    // below does.
    SupplyInputParameter otherUser = supply;
    otherUser.createUser = 9;
    EXPECT_EQ(supply, otherUser);
    SupplyInputParameter otherStatus = supply;
    otherStatus.orderedStatusId = 3;
    EXPECT_NE(supply, otherStatus);

    // The customs settings compare on every field, the row's identity included.
    CustomsParameter customs;
    CustomsParameter otherRow = customs;
    otherRow.id = 3;
    EXPECT_NE(customs, otherRow);
}

TEST(ModuleCodes, EachModuleHasTheCodeTheServerKnowsItBy)
{
    // Each pair is checked in both directions, so a code added to one conversion but not to the
    // other is caught once it is listed here.
    const std::vector<std::pair<ModuleCode, const char *>> codes{{ModuleCode::fish, "FISH"},
                                                                 {ModuleCode::alcohol, "ALCOHOL"},
                                                                 {ModuleCode::meat, "MEAT"},
                                                                 {ModuleCode::customs, "CUSTOMS"},
                                                                 {ModuleCode::supplyInput,
                                                                  "SUPPLY_INPUT"},
                                                                 {ModuleCode::b2b, "B2B"},
                                                                 {ModuleCode::quadra, "QUADRA"}};
    for (const auto &[code, text] : codes) {
        EXPECT_EQ(moduleCodeText(code), text);
        EXPECT_EQ(moduleCodeFrom(text), code);
    }
    // The lookup respects case: "FISH" is known, "fish" gives no value instead of an error.
    EXPECT_EQ(moduleCodeFrom("fish"), std::nullopt);
    // The constant on the record type must agree with the catalogue's code for the same module.
    EXPECT_EQ(B2bModule::kCode, ModuleCode::b2b);
    EXPECT_EQ(SupplyInputModule::kCode, ModuleCode::supplyInput);
}

TEST(ModuleRecords, TheTextFormNamesTheRecordAndItsParameters)
{
    // Two fields are set and the rest keep their defaults. The checks look for fragments, so new
    // fields may join the text form without breaking them.
    QuadraModule quadra;
    quadra.code = "QUADRA";
    quadra.parameters.analyticCenter = "CA01";
    const QString text = toString(quadra);
    EXPECT_TRUE(text.startsWith("QuadraModule(")) << text.toStdString();
    // The nested record appears under its own type name inside the module's text.
    EXPECT_TRUE(text.contains("QuadraParameter(")) << text.toStdString();
    EXPECT_TRUE(text.contains("analyticCenter: CA01")) << text.toStdString();
}

} // namespace
