// Value lists, units, payment conditions and remainder types through the client services.
#include "integration_fixture.h"
#include "models/value_list/e_type_list.h"
#include "services/payment_condition/payment_condition_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/unit/unit_service.h"
#include "services/value_list/value_list_service.h"

namespace zavo::testing {
namespace {

using ReferenceServicesTest = SignedInServerTest;

TEST_F(ReferenceServicesTest, ValueListsReadWriteAndTranslate)
{
    const auto countries = awaited(ValueListService::getValueList(zavo::code(ETypeList::country)));
    ASSERT_TRUE(countries.response) << countries.getErrorMessage().toStdString();
    EXPECT_GE(countries.response->size(), 5);
    ASSERT_TRUE(countries.response->first().valueItemTrads);

    const auto families = awaited(ValueListService::getValueList("PRODUCT_FAMILY"));
    ASSERT_TRUE(families.response);
    const qint64 fish = families.response->first().id;
    const auto children = awaited(ValueListService::getValueList("PRODUCT_SUB_FAMILY", fish));
    ASSERT_TRUE(children.response);
    ASSERT_FALSE(children.response->isEmpty());
    for (const ValueItem &child : *children.response) {
        EXPECT_EQ(child.dependanceId, fish);
        ASSERT_TRUE(child.dependance);
        EXPECT_EQ((*child.dependance)->id, fish);
    }

    const auto piece = awaited(ValueListService::getValueItemByCode("UNIT"));
    ASSERT_TRUE(piece.response) << piece.getErrorMessage().toStdString();
    EXPECT_EQ(piece.response->code, "P");

    ValueItemTradUpdate english{2, "Tuna", "", ValueItemTradUpdate::kCreate};
    const auto created = awaited(
        ValueListService::createValueItem({"TUNA", "Thon", "", fish, true, QList{english}},
                                          "PRODUCT_SUB_FAMILY"));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->valueItemTrads->first().itemId, created.response->id);
    EXPECT_EQ(causeCode(
                  awaited(ValueListService::createValueItem({"TUNA", "Thon", "", fish, true, {}},
                                                            "PRODUCT_SUB_FAMILY"))),
              "ALREADY_EXISTS");

    english.action = ValueItemTradUpdate::kUpdate;
    english.name = "Albacore";
    const auto updated = awaited(ValueListService::updateValueItem(
        {created.response->id, "Thon blanc", "", fish, false, QList{english}},
        "PRODUCT_SUB_FAMILY"));
    ASSERT_TRUE(updated.response) << updated.getErrorMessage().toStdString();
    EXPECT_EQ(updated.response->code, "TUNA");
    EXPECT_FALSE(updated.response->actif);
    EXPECT_EQ(updated.response->valueItemTrads->first().name, "Albacore");

    const auto grid = awaited(ValueListService::getTranslations("PRODUCT_SUB_FAMILY", 3));
    ASSERT_TRUE(grid.response) << grid.getErrorMessage().toStdString();
    EXPECT_FALSE(grid.response->first().tradName);
    const auto saved = awaited(
        ValueListService::saveTranslations("PRODUCT_SUB_FAMILY",
                                           {3, {{created.response->id, "Thunfisch", ""}}}));
    EXPECT_EQ(saved.response, 1);

    EXPECT_EQ(awaited(ValueListService::deleteValueItem(created.response->id, "PRODUCT_SUB_FAMILY"))
                  .response,
              true);
    EXPECT_EQ(causeCode(awaited(
                  ValueListService::deleteValueItem(created.response->id, "PRODUCT_SUB_FAMILY"))),
              "NOT_FOUND");
}

TEST_F(ReferenceServicesTest, UnitsConditionsAndRemainderTypes)
{
    const auto units = awaited(UnitService::getAll());
    ASSERT_TRUE(units.response) << units.getErrorMessage().toStdString();
    EXPECT_EQ(units.response->totalListCount, units.response->dataList.size());
    const auto unit = awaited(UnitService::createUnit({"HL", "Hectolitre", "", true, "V"}));
    ASSERT_TRUE(unit.response) << unit.getErrorMessage().toStdString();
    EXPECT_EQ(toString(*unit.response), "HL - Hectolitre");
    const auto changedUnit = awaited(
        UnitService::updateUnit({unit.response->id, "Hectolitre", "100 L", true, "V"}));
    ASSERT_TRUE(changedUnit.response);
    EXPECT_EQ(changedUnit.response->complements, "100 L");
    EXPECT_FALSE(causeCode(awaited(UnitService::createUnit({"HL2", "", "", true, "Z"}))).isEmpty());
    EXPECT_EQ(awaited(UnitService::deleteUnit(unit.response->id)).response, true);

    const auto terms = awaited(PaymentConditionService::getAll());
    ASSERT_TRUE(terms.response) << terms.getErrorMessage().toStdString();
    EXPECT_FALSE(terms.response->dataList.isEmpty());
    const auto term = awaited(PaymentConditionService::create({"90", "90 days", "", 90, "", 0, {}}));
    ASSERT_TRUE(term.response) << term.getErrorMessage().toStdString();
    const auto changedTerm = awaited(
        PaymentConditionService::update(term.response->id, {"90 days EOM", "", 90, "M", 0, {}}));
    ASSERT_TRUE(changedTerm.response);
    EXPECT_EQ(changedTerm.response->type, "M");
    EXPECT_EQ(changedTerm.response->code, "90");
    EXPECT_EQ(causeCode(awaited(PaymentConditionService::create({"90", "", "", 0, "", 0, {}}))),
              "ALREADY_EXISTS");
    EXPECT_EQ(awaited(PaymentConditionService::del(term.response->id)).response, true);

    const auto types = awaited(RemainderTypeService::getAll());
    ASSERT_TRUE(types.response) << types.getErrorMessage().toStdString();
    bool inactive = false;
    for (const RemainderType &type : types.response->dataList)
        inactive = inactive || !type.actif;
    EXPECT_TRUE(inactive);
    const auto type = awaited(
        RemainderTypeService::createRemainderType({"5D", "In five days", "", true, 5, false}));
    ASSERT_TRUE(type.response) << type.getErrorMessage().toStdString();
    const auto final = awaited(
        RemainderTypeService::updateRemainderType(type.response->id, {"Final", "", true, 0, true}));
    ASSERT_TRUE(final.response);
    EXPECT_TRUE(final.response->isFinal);
    EXPECT_EQ(awaited(RemainderTypeService::deleteRemainderType(type.response->id)).response, true);
    EXPECT_EQ(causeCode(awaited(RemainderTypeService::deleteRemainderType(type.response->id))),
              "NOT_FOUND");
}

} // namespace
} // namespace zavo::testing
