// Tariff, tariff line, base tariff and conditional price records, their bodies and filters.
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_base.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_conditional_price_filter.h"
#include "models/tariff/tariff_enums.h"
#include "models/tariff/tariff_product_filter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Several tests lean on the odd values here: the id is the real 12.0, name is null, offCatalogMode
// is absent, coefficient is a whole number, and the second line has a null fixedTariff. Tidying
// them up would remove the cases that check defaults and number handling.
const char *kTariff
    = R"({"id": 12.0, "createDate": "2026-02-01T09:30:00.250Z", "createUser": 3, "code": "T-REST",
    "name": null, "actif": true, "type": "COEF", "coefficient": 2, "reference": "DYNAMIC", "transportValue": 0.5,
    "brokerageValue": 0.25, "unitId": 1, "unitCode": "KG", "unitName": "Kilogramme", "unitBase": "W",
    "productTariffs": [{"id": 7, "tariffId": 12, "productId": 3, "specificType": "COEF", "specificCoefficient": 1.05},
                       {"id": 8, "tariffId": 12, "productId": 4, "fixedTariff": null}]})";

// Here priority has a fraction, name is absent, the dates carry no zone, and customerGroup is
// nested while no customer is given. ReadsWithDefaultsAndRequiredKeys checks how each of these is
// read.
const char *kCondition
    = R"({"id": 5, "createDate": "2026-02-01T09:30:00", "code": "PC5", "type": "ADDITIONAL",
    "priority": 2.7, "customerApplicationType": "CUSTOMER_GROUP", "customerApplicationExcluding": false,
    "customerGroupId": 16, "productApplicationType": "PRODUCT_FAMILY", "productApplicationExcluding": true,
    "productFamilyId": 58, "priceType": "DISCOUNT_PERCENT", "discountPercent": 10, "validTo": "2026-12-31T00:00:00",
    "minQuantity": 10, "customerGroup": {"id": 16, "code": "CHR", "name": "Cafés-hôtels-restaurants", "actif": true}})";

// Parses the text again on every call, so a test may change its tariff without affecting another
// test.
Tariff tariff()
{
    return decode<Tariff>(Json::parse(kTariff));
}
TariffConditionalPrice condition()
{
    return decode<TariffConditionalPrice>(Json::parse(kCondition));
}

} // namespace

// Decodes the fixture, then variants of it with keys removed, to separate the keys that have a
// default from those whose absence throws DecodeError.
TEST(TariffRecord, ReadsWithDefaultsAndTruncation)
{
    const Tariff t = tariff();
    // An integer field accepts a real number: 12.0 in the text is read as 12.
    EXPECT_EQ(t.id, 12);
    // A null name is read as empty text and does not refuse the record.
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.offCatalogMode, "ALLOWED");
    EXPECT_EQ(t.coefficient, 2.0);
    // These two checks must be ASSERTs: the lines below dereference the list and index into it,
    // which is undefined if it is unset or shorter.
    ASSERT_TRUE(t.productTariffs);
    ASSERT_EQ(t.productTariffs->size(), 2);
    EXPECT_EQ((*t.productTariffs)[0].specificCoefficient, 1.05);
    EXPECT_FALSE((*t.productTariffs)[1].fixedTariff);

    // A missing list stays unset instead of becoming an empty one, and is written back as null.
    // The same variant shows that a given offCatalogMode replaces the "ALLOWED" default.
    Json withoutLines = Json::parse(kTariff);
    withoutLines.erase("productTariffs");
    withoutLines["offCatalogMode"] = "STRICT";
    const Tariff bare = decode<Tariff>(withoutLines);
    EXPECT_FALSE(bare.productTariffs);
    EXPECT_EQ(bare.offCatalogMode, "STRICT");
    EXPECT_TRUE(encode<Tariff>(bare)["productTariffs"].is_null());

    for (const char *key : {"id", "code", "actif", "type"}) {
        SCOPED_TRACE(key);
        // Parsing afresh on each pass means that exactly one key is missing, so a throw can be put
        // down to the key named in the trace.
        Json broken = Json::parse(kTariff);
        broken.erase(key);
        EXPECT_THROW(decode<Tariff>(broken), DecodeError);
    }
    // One line without its productId is enough to refuse the whole tariff; the bad line is not
    // dropped from the list.
    Json badLine = Json::parse(kTariff);
    badLine["productTariffs"][1].erase("productId");
    EXPECT_THROW(decode<Tariff>(badLine), DecodeError);
}

TEST(TariffRecord, WritesEveryKeyInOrder)
{
    const auto written = encode<Tariff>(tariff());
    // The expected list is in writing order, so moving a key fails the test just as losing one
    // does. It includes offCatalogMode, which the fixture lacks and the reader fills in.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "code",
                                        "name",
                                        "actif",
                                        "type",
                                        "coefficient",
                                        "reference",
                                        "transportValue",
                                        "brokerageValue",
                                        "unitId",
                                        "unitCode",
                                        "unitName",
                                        "unitBase",
                                        "offCatalogMode",
                                        "productTariffs"}));
    EXPECT_EQ(written["createDate"], "2026-02-01T09:30:00.250Z");
    // Compares the dumped text because nlohmann treats 2 and 2.0 as equal. The fixture has 2, and
    // the writer must send 2.0.
    EXPECT_EQ(written["coefficient"].dump(), "2.0");
    // The fixture gives five keys for this line and ten are written, since unset members still get
    // their key.
    EXPECT_EQ(keysOf(written["productTariffs"][0]),
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "tariffId",
                                        "productId",
                                        "specificType",
                                        "fixedTariff",
                                        "specificCoefficient",
                                        "addedAmount",
                                        "product"}));
    // Goes through text to show that the written form can be read again. Tariff equality ignores
    // the identity fields and unitCode, so this comparison does not vouch for those.
    EXPECT_EQ(decode<Tariff>(Json::parse(written.dump())), tariff());
}

// Each case changes one member of a copy and states whether the copy must still equal the
// original. A member added to Tariff should get a row here that says on which side it falls.
TEST(TariffRecord, EqualityLeavesOutIdentityAndUnitCode)
{
    const Tariff base = tariff();
    struct Case
    {
        const char *change;
        std::function<void(Tariff &)> apply;
        // The expected result of changed == base after the change.
        bool equal;
    };
    // unitCode is ignored while unitName counts. The last two rows show that the lines follow the
    // same idea: a line's price makes the tariffs differ, its id does not.
    const std::vector<Case> cases = {
        {"id", [](Tariff &t) { t.id = 99; }, true},
        {"createDate", [](Tariff &t) { t.createDate.reset(); }, true},
        {"createUser", [](Tariff &t) { t.createUser = 8; }, true},
        {"unitCode", [](Tariff &t) { t.unitCode = "G"; }, true},
        {"unitName", [](Tariff &t) { t.unitName = "Gramme"; }, false},
        {"offCatalogMode", [](Tariff &t) { t.offCatalogMode = "STRICT"; }, false},
        {"a line's price", [](Tariff &t) { (*t.productTariffs)[0].fixedTariff = 3; }, false},
        {"a line's id", [](Tariff &t) { (*t.productTariffs)[0].id = 70; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // A new copy for each case keeps an earlier change, such as unitName, from making later
        // cases unequal.
        Tariff changed = base;
        c.apply(changed);
        EXPECT_EQ(changed == base, c.equal);
    }
}

TEST(TariffRecord, CloneSharesNothingWithItsSource)
{
    const Tariff source = tariff();
    Tariff copy = source.clone();
    EXPECT_EQ(copy, source);
    // Edits a plain member and two members of a nested line, then reads the source. The nested
    // edits matter most, as they would show through if the copy still shared its list of lines.
    copy.name = "Edited";
    (*copy.productTariffs)[0].fixedTariff = 4.5;
    (*copy.productTariffs)[0].specificType = "FIX";
    EXPECT_EQ(source.name, "");
    EXPECT_FALSE((*source.productTariffs)[0].fixedTariff);
    EXPECT_EQ((*source.productTariffs)[0].specificType, "COEF");
}

TEST(TariffBodies, WriteTheirKeysWithUnsetOnesAsNull)
{
    TariffUpdate update = TariffUpdate::create();
    update.tariffId = 12;
    // Comparing the whole text fixes key order, nulls and number form at once. productTariffs
    // starts as an empty list and is written [], whereas the unset addByCategory and addByFamily
    // lists are written as null.
    EXPECT_EQ(
        encode<TariffUpdate>(update).dump(),
        R"({"tariffId":12,"name":"","coefficient":null,"reference":null,"transportValue":null,)"
        R"("brokerageValue":null,"unitId":null,"offCatalogMode":null,"productTariffs":[],"addAllProducts":null,)"
        R"("addByCategory":null,"addByFamily":null})");

    TariffProductBulkAdd fixed = TariffProductBulkAdd::create();
    fixed.specificType = "FIX";
    // Each entry pairs an id with the price settings, which are written under their own
    // tariffProduct object and not merged beside categoryId.
    update.addByCategory = QList<TariffProductCategoryAdd>{{65, fixed}};
    update.addByFamily = QList<TariffProductFamilyAdd>{{56, TariffProductBulkAdd::create()}};
    TariffProductUpdate line = TariffProductUpdate::create();
    line.productId = 3;
    line.addedAmount = 1;
    line.action = "CREATE";
    update.productTariffs = {line};
    const auto written = encode<TariffUpdate>(update);
    EXPECT_EQ(written["addByCategory"].dump(),
              R"([{"categoryId":65,"tariffProduct":{"specificType":"FIX","fixedTariff":null,)"
              R"("specificCoefficient":null,"addedAmount":null}}])");
    EXPECT_EQ(written["addByFamily"][0]["familyId"], 56);
    // addedAmount was set from the integer 1 but is written 1.0, because the member holds a real.
    EXPECT_EQ(written["productTariffs"].dump(),
              R"([{"productId":3,"specificType":null,"fixedTariff":null,"specificCoefficient":null,)"
              R"("addedAmount":1.0,"action":"CREATE"}])");

    // A new tariff starts with offCatalogMode "ALLOWED", while the update body above leaves it
    // null.
    EXPECT_EQ(encode<TariffCreate>(TariffCreate::create()).dump(),
              R"({"code":"","name":"","type":"","coefficient":null,"reference":null,"transportValue":null,)"
              R"("brokerageValue":null,"unitId":null,"offCatalogMode":"ALLOWED"})");
    TariffBaseSet set = TariffBaseSet::create();
    set.productId = 4;
    set.tariff = 9;
    // The forecast was never set and is written as 0.0, not null, so a caller who forgets it sends
    // a zero price.
    EXPECT_EQ(encode<TariffBaseSet>(set).dump(),
              R"({"productId":4,"tariff":9.0,"tariffForecast":0.0})");
}

TEST(TariffBaseRecord, ComparesProductAndPricesOnly)
{
    const TariffBase base = decode<TariffBase>(
        Json::parse(R"({"id": 1, "productId": 4.0, "tariff": 9, "tariffForecast": 9.5})"));
    EXPECT_EQ(base.productId, 4);
    // Changes id and createUser first, which must not matter, and then the forecast from 9.5 to
    // 9.6, which must.
    TariffBase other = base;
    other.id = 2;
    other.createUser = 7;
    EXPECT_EQ(other, base);
    other.tariffForecast = 9.6;
    EXPECT_NE(other, base);
    // The forecast is required when reading, even though the TariffBaseSet body starts it at zero.
    EXPECT_THROW(decode<TariffBase>(Json::parse(R"({"id": 1, "productId": 4, "tariff": 9})")),
                 DecodeError);
}

TEST(TariffProductFilterRecord, NeedsItsTariffAndHasATextForm)
{
    // An empty object is refused because tariffId has no default; page and take do, as the next
    // read shows.
    EXPECT_THROW(zavo::json::decodeOrdered<TariffProductFilter>(nlohmann::ordered_json::object()),
                 DecodeError);
    const auto filter = zavo::json::decodeOrdered<TariffProductFilter>(
        nlohmann::ordered_json::parse(R"({"tariffId": 12})"));
    EXPECT_EQ(filter.page, 0);
    EXPECT_EQ(filter.take, -1);
    EXPECT_EQ(filter.tariffId, 12);
    // The text form uses the member names and prints unset values as null and an empty sort as [].
    EXPECT_EQ(zavo::toString(filter),
              "TariffProductFilter(page: 0, take: -1, sortBy: [], search: null, tariffId: 12)");
    TariffProductFilter paged = filter;
    paged.page = 1;
    paged.take = 14;
    paged.sortBy = {{"code", "DESC"}};
    // The written keys differ from the member names: page becomes _Page, and the sortBy list
    // becomes an object that maps each column to its direction.
    EXPECT_EQ(encode<TariffProductFilter>(paged).dump(),
              R"({"_Page":1,"_Take":14,"_SortBy":{"code":"DESC"},"search":null,"tariffId":12})");
}

TEST(ConditionalPriceRecord, ReadsWithDefaultsAndRequiredKeys)
{
    const TariffConditionalPrice c = condition();
    EXPECT_EQ(c.name, "");
    // The fraction is cut off, not rounded: 2.7 gives 2, where rounding would give 3.
    EXPECT_EQ(c.priority, 2);
    EXPECT_EQ(c.discountPercent, 10.0);
    EXPECT_EQ(c.minQuantity, 10.0);
    ASSERT_TRUE(c.customerGroup);
    EXPECT_EQ(c.customerGroup->code, "CHR");
    EXPECT_FALSE(c.customer);
    // A date without a zone is read as local time.
    EXPECT_EQ(c.validTo, ZavoDateTime::local(2026, 12, 31));

    // These keys have no default. The two excluding flags are among them, so a missing flag is
    // refused and not taken as false.
    for (const char *key : {"id",
                            "code",
                            "type",
                            "customerApplicationType",
                            "customerApplicationExcluding",
                            "productApplicationType",
                            "productApplicationExcluding",
                            "priceType"}) {
        SCOPED_TRACE(key);
        Json broken = Json::parse(kCondition);
        broken.erase(key);
        EXPECT_THROW(decode<TariffConditionalPrice>(broken), DecodeError);
    }
    // validFrom is absent from the fixture and may be so, but once present it must be a date: bad
    // text throws instead of leaving the member unset.
    Json badDate = Json::parse(kCondition);
    badDate["validFrom"] = "soon";
    EXPECT_THROW(decode<TariffConditionalPrice>(badDate), DecodeError);

    const auto written = encode<TariffConditionalPrice>(c);
    // Counts unset members too, since they are written as null; a new member changes this number.
    EXPECT_EQ(written.size(), 40u);
    // A local date is written with milliseconds and no trailing Z, so the text differs from the
    // fixture's while the value stays the same.
    EXPECT_EQ(written["validTo"], "2026-12-31T00:00:00.000");
    EXPECT_EQ(written["product"], nullptr);
    EXPECT_EQ(decode<TariffConditionalPrice>(Json::parse(written.dump())), c);
}

TEST(ConditionalPriceRecord, EqualityLeavesOutIdentityOnly)
{
    const TariffConditionalPrice base = condition();
    TariffConditionalPrice other = base;
    other.id = 6;
    other.createDate.reset();
    other.createUser = 4;
    EXPECT_EQ(other, base);
    other.minQuantity = 12;
    EXPECT_NE(other, base);
    // Starts again from base, otherwise the changed minQuantity would keep the two unequal and
    // hide the effect of the nested name.
    other = base;
    other.customerGroup->name = "CHR";
    EXPECT_NE(other, base);
}

TEST(ConditionalPriceBodies, WriteEveryKey)
{
    // An unset name is null in this body, whereas the record reads a missing name as empty text.
    // The body also has one customerApplicationId and one productApplicationId, where the record
    // has separate ids such as customerGroupId and productFamilyId.
    EXPECT_EQ(
        encode<TariffConditionalPriceCreate>(TariffConditionalPriceCreate::create()).dump(),
        R"({"code":"","name":null,"type":"","priority":null,"customerApplicationType":"",)"
        R"("customerApplicationExcluding":false,"customerApplicationId":null,"productApplicationType":"",)"
        R"("productApplicationExcluding":false,"productApplicationId":null,"priceType":"","priceValue":0.0,)"
        R"("validFrom":null,"validTo":null,"minQuantity":null,"maxQuantity":null})");
    TariffConditionalPriceUpdate update = TariffConditionalPriceUpdate::create();
    update.conditionalPriceId = 5;
    // The last argument counts microseconds, so 250 comes out as .000250. A fraction below the
    // millisecond needs six digits, against the three used for validTo above.
    update.validFrom = ZavoDateTime::local(2026, 1, 1, 0, 0, 0, 250);
    const auto written = encode<TariffConditionalPriceUpdate>(update);
    EXPECT_EQ(written.size(), 15u);
    EXPECT_EQ(written["conditionalPriceId"], 5);
    EXPECT_EQ(written["validFrom"], "2026-01-01T00:00:00.000250");
    // Relies on create() giving the same values as plain member initialisation.
    EXPECT_EQ(TariffConditionalPriceUpdate::create(), TariffConditionalPriceUpdate{});
}

TEST(ConditionalPriceFilterRecord, ReadsFromTheListMapAndWritesAllKeys)
{
    // No key is required here, unlike TariffProductFilter, which needs its tariffId.
    const auto empty = zavo::json::decodeOrdered<TariffConditionalPriceFilter>(
        nlohmann::ordered_json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_FALSE(empty.customerId);
    TariffConditionalPriceFilter paged;
    paged.page = 1;
    paged.take = 15;
    const auto written = encode<TariffConditionalPriceFilter>(paged);
    // Unset criteria are written as well, so the receiver gets the full set of keys whatever was
    // filled in.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"_Page",
                                        "_Take",
                                        "_SortBy",
                                        "search",
                                        "customerId",
                                        "customerGroupId",
                                        "customerFamilyId",
                                        "customerSubFamilyId",
                                        "customerTariffSegmentId",
                                        "productId",
                                        "productCategoryId",
                                        "productFamilyId",
                                        "productSubFamilyId",
                                        "productTariffSegmentId"}));
    EXPECT_EQ(zavo::toString(paged),
              "TariffConditionalPriceFilter(page: 1, take: 15, sortBy: [], search: null, "
              "customerId: null, "
              "customerGroupId: null, customerFamilyId: null, customerSubFamilyId: null, "
              "customerTariffSegmentId: null, productId: null, productCategoryId: null, "
              "productFamilyId: null, "
              "productSubFamilyId: null, productTariffSegmentId: null)");
    // The sort order is the order of keys in _SortBy, which is why the text is parsed as
    // ordered_json. A plain nlohmann::json sorts its keys and would put code before priority.
    const auto sorted = zavo::json::decodeOrdered<TariffConditionalPriceFilter>(
        nlohmann::ordered_json::parse(
            R"({"_Page": 2, "_SortBy": {"priority": "ASC", "code": "DESC"}, "customerId": 5})"));
    ASSERT_EQ(sorted.sortBy.size(), 2);
    EXPECT_EQ(sorted.sortBy[0].column, "priority");
    EXPECT_EQ(sorted.customerId, 5);
}

// Each enum has two texts that must not be mixed up: enumText gives the code used in JSON, such as
// "COEF", and toString gives the type and value name, such as "TariffTypeEnum.fix".
TEST(TariffCodeLists, CodesInDeclaredOrderAndTextForms)
{
    EXPECT_EQ(zavo::json::enumText(TariffTypeEnum::coefficient), "COEF");
    EXPECT_EQ(zavo::toString(TariffTypeEnum::fix), "TariffTypeEnum.fix");
    EXPECT_EQ(zavo::json::enumText(TariffReferenceEnum::dynamic), "DYNAMIC");
    EXPECT_EQ(zavo::toString(TariffOffCatalogModeEnum::permissive),
              "TariffOffCatalogModeEnum.permissive");
    EXPECT_EQ(zavo::json::enumText(TariffConditionalPriceCustomerTypeEnum::customerTariffSegment),
              "CUSTOMER_TARIFF_SEGMENT");
    EXPECT_EQ(zavo::toString(TariffConditionalPriceProductTypeEnum::productSubFamily),
              "TariffConditionalPriceProductTypeEnum.productSubFamily");
    EXPECT_EQ(zavo::json::enumText(TariffConditionalPricePriceTypeEnum::discountAmount),
              "DISCOUNT_AMOUNT");
    EXPECT_EQ(zavo::toString(TariffConditionalPriceTypeEnum::additional),
              "TariffConditionalPriceTypeEnum.additional");
    // The code table keeps its declared order, so its first entry is checked by position.
    EXPECT_EQ(zavo::json::EnumCodes<TariffOffCatalogModeEnum>::table[0].code, "ALLOWED");
    // Lookup is case-sensitive, and an unknown code gives no value instead of a fallback.
    EXPECT_FALSE(zavo::json::enumFromCode<TariffTypeEnum>("coef"));
}
