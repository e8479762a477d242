// Value-list kinds, items and their bodies.
#include "models/json/json_fwd.h"
#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"
#include "services/value_list/e_type_list_service.h"
#include "translations/zavo_package_localizations.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::ETypeList;
using zavo::ETypeListService;
using zavo::ValueItem;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Walks through all registered kinds to check that no two share a code and that each has a real
// title in English and in French. The titles depend on the current locale, which is global state,
// so the test changes it and puts it back.
TEST(ETypeList, EveryKindHasOneCodeAndATitleInBothLanguages)
{
    // Saved before anything changes it. The size assertion below can end the test early, but it
    // comes before the first locale change, so it leaves nothing to restore.
    const auto savedLocale = zavo::ZavoPackageLocalizations::currentLocale();
    const auto entries = zavo::eTypeListEntries();
    ASSERT_EQ(entries.size(), 63u);
    QSet<QString> codes;
    for (const auto &entry : entries) {
        const QString code = zavo::code(entry.kind);
        // The lookup has to come before the insertion. The other way round, each code would find
        // itself and be reported as a duplicate.
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.insert(code);
        const QString key = zavo::titleKey(entry.kind);
        for (QLocale::Language language : {QLocale::English, QLocale::French}) {
            zavo::ZavoPackageLocalizations::setCurrentLocale(QLocale(language));
            // A title equal to its own key counts as untranslated, which catches a lookup that
            // hands the key back when one language lacks an entry. The language is set just before
            // because the title is resolved at the time of the call.
            EXPECT_NE(ETypeListService::getTitleFromEnum(entry.kind), key) << key.toStdString();
        }
    }
    // The locale is set explicitly so that the checks below do not depend on which language the
    // loop handled last.
    zavo::ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French));
    EXPECT_EQ(ETypeListService::getTitleFromEnum(ETypeList::productMeatSlaughterHouse), "Abattoir");
    EXPECT_EQ(ETypeListService::getTitleFromEnum(ETypeList::paymentConditions),
              "Conditions de règlement");
    zavo::ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English));
    EXPECT_EQ(ETypeListService::getTitleFromEnum(ETypeList::productTariffSegment), "Tariff Segment");
    // Other tests in the same process would otherwise run in English, whatever locale they
    // expected.
    zavo::ZavoPackageLocalizations::setCurrentLocale(savedLocale);

    struct Case
    {
        ETypeList kind;
        int index;
        const char *code;
        const char *text;
        const char *key;
    };
    // Code, text and key are spelled out because they cannot be derived from one another.
    // paymentConditions has a singular code, and productMeatSlaughterHouse has SLAUGHTERHOUSE in
    // its code but slaughter_house in its key.
    const Case cases[] = {
        {ETypeList::country, 0, "COUNTRY", "ETypeList.country", "value_list_title_country"},
        {ETypeList::paymentConditions,
         5,
         "PAYMENT_CONDITION",
         "ETypeList.paymentConditions",
         "value_list_title_payment_condition"},
        {ETypeList::statementPeriods,
         17,
         "STATEMENT_PERIOD",
         "ETypeList.statementPeriods",
         "value_list_title_statement_period"},
        {ETypeList::productMeatSlaughterHouse,
         57,
         "PRODUCT_MEAT_SLAUGHTERHOUSE",
         "ETypeList.productMeatSlaughterHouse",
         "value_list_title_product_meat_slaughter_house"},
        {ETypeList::wasteType,
         62,
         "WASTE_TYPE",
         "ETypeList.wasteType",
         "value_list_title_waste_type"},
    };
    for (const Case &c : cases) {
        // The numeric values are fixed as well. country is 0 and wasteType is 62, which fits the
        // 63 entries counted above. A kind inserted in the middle would shift all those after it
        // and fail here.
        EXPECT_EQ(int(c.kind), c.index);
        EXPECT_EQ(zavo::code(c.kind), c.code);
        EXPECT_EQ(zavo::toString(c.kind), c.text);
        EXPECT_EQ(zavo::titleKey(c.kind), c.key);
    }
}

// The lookup by code is deliberately narrower than the list of kinds, so getEnumFromCode is not
// the inverse of code().
TEST(ETypeList, OnlyTheAttributeListsAreFoundByCode)
{
    // PAYMENT_CONDITION is the real code of a kind and is still not found. The match is also
    // exact: lower case, a trailing space and an empty text all give no value.
    const std::pair<const char *, std::optional<ETypeList>> cases[] = {
        {"COUNTRY", ETypeList::country},
        {"PRODUCT_FISHING_ZONE", ETypeList::productFishingZone},
        {"PRODUCT_MEAT_SLAUGHTERHOUSE", ETypeList::productMeatSlaughterHouse},
        {"PREPARATION_INSTRUCTION", ETypeList::preparationInstruction},
        {"country", std::nullopt},
        {"UNIT", std::nullopt},
        {"PAYMENT_CONDITION", std::nullopt},
        {"", std::nullopt},
        {"COUNTRY ", std::nullopt},
    };
    for (const auto &[code, kind] : cases)
        EXPECT_EQ(ETypeListService::getEnumFromCode(code), kind) << code;
    int found = 0;
    // has_value() adds 1 or 0 to the sum, so found is the number of kinds whose own code leads
    // back to a kind. With 63 kinds and 10 found, the other 53 are not reachable this way.
    for (const auto &entry : zavo::eTypeListEntries())
        found += ETypeListService::getEnumFromCode(zavo::code(entry.kind)).has_value();
    EXPECT_EQ(found, 10);
}

TEST(ValueItem, DefaultsRequiredKeysAndAbsentTranslations)
{
    const auto item = decode<ValueItem>(
        nlohmann::json::parse(R"({"id": 4.9, "code": "FR", "name": null, "actif": true})"));
    // The fraction is dropped, so 4.9 becomes 4 and not 5.
    EXPECT_EQ(item.id, 4);
    EXPECT_EQ(item.name, "");
    EXPECT_EQ(item.complements, "");
    // Missing translations stay unset and are written as null. The empty list further down is a
    // different state and has to remain set.
    EXPECT_FALSE(item.valueItemTrads.has_value());
    EXPECT_FALSE(item.dependance.has_value());
    EXPECT_EQ(encode(item).dump(),
              R"({"id":4,"createDate":null,"createUser":null,"code":"FR","name":"","complements":"","actif":true,)"
              R"("valueItemTrads":null,"dependance":null,"dependanceId":null})");

    const auto none = decode<ValueItem>(
        nlohmann::json::parse(R"({"code": "X", "actif": false, "valueItemTrads": []})"));
    // This stops the test if the list is unset, because the next line dereferences it.
    ASSERT_TRUE(none.valueItemTrads.has_value());
    EXPECT_TRUE(none.valueItemTrads->isEmpty());

    // code and actif are both required, null does not satisfy code, and 1 is not taken for true.
    // In the last input the item itself is fine but its translation has neither a language nor a
    // name, and that is enough to refuse the whole item.
    for (const char *text :
         {R"({"actif": true})",
          R"({"code": "X"})",
          R"({"code": null, "actif": true})",
          R"({"code": "X", "actif": 1})",
          R"({"code": "X", "actif": true, "valueItemTrads": [{"id": 1, "complements": "c"}]})"})
        EXPECT_THROW(decode<ValueItem>(nlohmann::json::parse(text)), DecodeError) << text;
}

// An item may hold its parent, which may hold its own parent. Here FILLET (30) leads to FISH (20)
// and then to SEA (10).
TEST(ValueItem, ParentIsReadRecursivelyAndComparedByValue)
{
    const nlohmann::json wire = nlohmann::json::parse(
        R"({"id": 30, "code": "FILLET", "actif": true, "dependanceId": 20,
        "dependance": {"id": 20, "code": "FISH", "actif": true, "dependanceId": 10,
                       "dependance": {"id": 10, "code": "SEA", "actif": false}},
        "valueItemTrads": [{"id": 2, "itemId": 30.0, "langIdentifier": 2, "langName": "English",
                            "name": "Fillet", "complements": null}]})");
    const auto item = decode<ValueItem>(wire);
    // Each level is asserted before it is dereferenced, so a missing parent ends the test with a
    // message and no invalid access.
    ASSERT_TRUE(item.dependance.has_value());
    EXPECT_EQ((*item.dependance)->code, "FISH");
    ASSERT_TRUE((*item.dependance)->dependance.has_value());
    EXPECT_EQ((*(*item.dependance)->dependance)->code, "SEA");
    // The parent's id has a key of its own beside the parent object. Near the end of this test it
    // is given alone, and no parent is made up from it.
    EXPECT_EQ(item.dependanceId, 20);
    ASSERT_EQ(item.valueItemTrads->size(), 1);
    EXPECT_EQ(item.valueItemTrads->first().itemId, 30);
    EXPECT_EQ(item.valueItemTrads->first().complements, "");

    // Written back and read again it is the same item; a change deep in the
    // parent chain makes it another one.
    const auto again = decode<ValueItem>(nlohmann::json::parse(encode(item).dump()));
    // The two items were decoded separately and hold separate parent objects, so equality has to
    // compare the contents of the parents and not where they are stored.
    EXPECT_EQ(again, item);
    nlohmann::json changed = wire;
    // Only the active flag of SEA changes, two levels above the item. A comparison that stopped at
    // the direct parent would still find the items equal.
    changed["dependance"]["dependance"]["actif"] = true;
    EXPECT_NE(decode<ValueItem>(changed), item);

    // dependanceId alone, without the parent object.
    const auto bare = decode<ValueItem>(
        nlohmann::json::parse(R"({"code": "A", "actif": true, "dependanceId": 7})"));
    EXPECT_EQ(bare.dependanceId, 7);
    EXPECT_FALSE(bare.dependance.has_value());

    EXPECT_EQ(
        zavo::toString(item.valueItemTrads->first()),
        "ValueItemTrad(id: 2, createDate: null, createUser: null, itemId: 30, langIdentifier: 2, "
        "langName: English, name: Fillet, complements: )");
    // The parent is printed in full inside the text of its child, so the output grows with the
    // length of the chain.
    EXPECT_TRUE(zavo::toString(item).contains(
        "dependance: ValueItem(id: 20, createDate: null, createUser: null, "
        "code: FISH"));
}

TEST(ValueItem, PlaceholderAndBodies)
{
    // A placeholder has id 0 and is active, with no parent and no translations.
    const ValueItem placeholder = ValueItem::empty("ALL", "All");
    EXPECT_EQ(encode(placeholder).dump(),
              R"({"id":0,"createDate":null,"createUser":null,"code":"ALL","name":"All","complements":"","actif":true,)"
              R"("valueItemTrads":null,"dependance":null,"dependanceId":null})");

    // The last of the four texts and numbers is the action. It starts empty and is then set from
    // the constant, which is written as CREATE in the body below.
    zavo::ValueItemTradUpdate fr{1, "Cabillaud", "", ""};
    fr.action = zavo::ValueItemTradUpdate::kCreate;
    // Given by position: code, name, complements, parent id, active flag, translations. The parent
    // is passed by its id, 12, and the body has no key for a parent object.
    const zavo::ValueItemCreate create{"COD", "Cod", "North sea", 12, true, QList{fr}};
    EXPECT_EQ(
        encode(create).dump(),
        R"({"code":"COD","name":"Cod","complements":"North sea","dependanceId":12,"actif":true,)"
        R"("valueItemTrads":[{"langIdentifier":1,"name":"Cabillaud","complements":"","action":"CREATE"}]})");
    EXPECT_EQ(zavo::toString(create),
              "ValueItemCreate(code: COD, name: Cod, complements: North sea, dependanceId: 12, "
              "actif: true, "
              "valueItemTrads: [ValueItemTradUpdate(langIdentifier: 1, name: Cabillaud, "
              "complements: , action: CREATE)])");
    // Both unset values, the parent id and the translations, are still written, as null. The item
    // is identified by valueItemId, and its code is not part of the body.
    const zavo::ValueItemUpdate update{30, "Cod", "", std::nullopt, false, std::nullopt};
    EXPECT_EQ(
        encode(update).dump(),
        R"({"valueItemId":30,"name":"Cod","complements":"","dependanceId":null,"actif":false,"valueItemTrads":null})");

    const auto row = decode<zavo::ValueItemTranslationRow>(nlohmann::json::parse(
        R"({"itemId": 3, "code": "FR", "name": "France", "tradName": null})"));
    // Unlike the name of an item, a null tradName stays unset and does not become an empty text.
    // The same holds for the missing complements, so a row can tell an absent translation from an
    // empty one.
    EXPECT_EQ(row.tradName, std::nullopt);
    EXPECT_EQ(row.complements, std::nullopt);
    EXPECT_EQ(
        encode(row).dump(),
        R"({"itemId":3,"code":"FR","name":"France","complements":null,"tradName":null,"tradComplements":null})");
    EXPECT_THROW(decode<zavo::ValueItemTranslationRow>(nlohmann::json::parse(R"({"itemId": 3})")),
                 DecodeError);
    // The outer braces of the second argument build the list, the inner ones a single entry made
    // of item id, name and complements. The language is given once for the whole list, not per
    // entry.
    const zavo::ValueItemTranslationSave save{2, {{3, "France", ""}}};
    EXPECT_EQ(encode(save).dump(),
              R"({"langIdentifier":2,"entries":[{"itemId":3,"name":"France","complements":""}]})");
}

} // namespace
