/*
 * Exercises the supplier routes as an administrator: reading and searching demo suppliers,
 * numbering new ones, refusing wrongly typed fields and keeping attribute models. Requests go
 * through the fixture's send, and results are mostly checked by reading the record again through
 * the small helpers of the fixture class. The expected codes and counts depend on the demo
 * folder's contents, so a change to that data means changing them too.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class SuppliersTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Returns the response part of the answer without checking the status, so a failed read shows
    // up as a mismatch in the caller's comparison.
    json supplier(long long id)
    {
        return send("GET", "/Supplier/GetByid", nullptr, {{"id", std::to_string(id)}}).response();
    }
    json model(long long id)
    {
        return send("GET", "/Supplier/Attribute/GetById", nullptr, {{"id", std::to_string(id)}})
            .response();
    }
};

// The expected values are those of the demo folder.
TEST_F(SuppliersTest, DemoSuppliersAreReadByIdCodeAndSearch)
{
    const json first = supplier(1);
    EXPECT_EQ(first["code"], "F0001");
    EXPECT_EQ(first["family"]["code"], "FISHING");
    EXPECT_EQ(first["addresses"][0]["pickUpRound"]["code"], "P1");
    // The third attribute of the first model is read by position, so the order of models and
    // attributes matters here.
    EXPECT_EQ(first["supplierAttributeModels"][0]["supplierAttributes"][2]["supplierAttributeValue"]
                   ["valueDecimal"],
              17.5);
    EXPECT_EQ(send("GET", "/Supplier/GetByCode", nullptr, {{"code", "F0003"}}).response()["id"], 3);
    // The code has to match as written: a blank inside it finds nothing.
    EXPECT_EQ(send("GET", "/Supplier/GetByCode", nullptr, {{"code", "F 0003"}}).status, 404);

    // The eight matches fit in one page of 13, and sorting by company name makes the first row
    // predictable.
    const Answer farming = send("POST",
                                "/Supplier/Search",
                                {{"_Page", 1},
                                 {"_Take", 13},
                                 {"_SortBy", {{"company_name", "ASC"}}},
                                 {"family", {"FARMING"}},
                                 {"product", nullptr},
                                 {"search", nullptr}});
    ASSERT_EQ(farming.status, 200) << farming.body.dump();
    EXPECT_EQ(farming.response()["totalListCount"], 8);
    EXPECT_EQ(farming.response()["dataList"][0]["companyName"], "Fermes du Périgord");
    // Leaving out the paging and sorting keys is accepted too.
    EXPECT_EQ(send("POST", "/Supplier/Search", {{"accounting_account", "401F0002"}})
                  .response()["totalListCount"],
              1);
}

TEST_F(SuppliersTest, CreationNumbersTheCodeAndUpdatesNeverChangeIt)
{
    // A null code and a null accounting account leave both to the server, which gives F0018 and
    // 401F0018, the account being 401 followed by the code. The address has id 0 because it is not
    // stored yet.
    json body{{"code", nullptr},
              {"companyName", "Pêcheries Bretonnes"},
              {"vatApplianceId", 83},
              {"accountingAccount", nullptr},
              {"depositAccountingAccount", nullptr},
              {"contact", {{"id", 0}, {"mainContact", true}}},
              {"contacts", json::array()},
              {"addresses",
               json::array(
                   {{{"id", 0}, {"action", ""}, {"mainAddress", true}, {"name", "Pêcheries"}}})}};
    const Answer created = send("POST", "/Supplier/New", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json s = created.response();
    EXPECT_EQ(s["code"], "F0018");
    EXPECT_EQ(s["accountingAccount"], "401F0018");
    // The single "contact" of the creation body must not come back in the stored supplier.
    EXPECT_FALSE(s.contains("contact"));
    // The address sent with id 0 gets a real id and is tied to its new supplier.
    EXPECT_GT(s["addresses"][0]["id"].get<long long>(), 0);
    EXPECT_EQ(s["addresses"][0]["supplierId"], s["id"]);

    json update = s;
    update.erase("id");
    update["supplierId"] = s["id"];
    // The update still succeeds; the changed code is ignored rather than refused, as the answer's
    // F0018 shows.
    update["code"] = "HIJACK";
    // The item's action marks it as changed, so that the new city is stored.
    update["addresses"][0]["action"] = "UPDATE";
    update["addresses"][0]["city"] = "Douarnenez";
    const Answer saved = send("PUT", "/Supplier/Update", update);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(saved.response()["code"], "F0018");
    EXPECT_EQ(saved.response()["addresses"][0]["city"], "Douarnenez");
    EXPECT_EQ(send("DELETE",
                   "/Supplier/Delete",
                   s["id"],
                   {{"id", std::to_string(s["id"].get<long long>())}})
                  .response(),
              true);
}

TEST_F(SuppliersTest, AnotherTypeThanTheSupplierPagesReadIsRefused)
{
    const json created{{"companyName", "Pêcheries Bretonnes"}, {"vatApplianceId", 83}};
    // The flag tells an update of supplier 1 from the creation of a new one. The cases on copies
    // also name the kind of value the refusal must ask for.
    const TypeCase cases[] = {
        {"a SIRET sent as a number", true, "siret", 123456789},
        {"a new supplier's IBAN as a list", false, "bankIban", {"FR76", "3000"}},
        {"an account sent as a number", true, "accountingAccount", 401},
        {"a supply note's copies as a text", true, "printCopiesSupplyNote", "2", "a whole number"},
        {"a new supplier's order copies as a fraction",
         false,
         "printCopiesOrder",
         1.5,
         "a whole number"},
    };
    const json before = supplier(1);
    // The update starts from the complete stored supplier, so each case differs from a valid body
    // in one field.
    json update = before;
    update.erase("id");
    update["supplierId"] = before["id"];
    expectTypesRefused("/Supplier", created, update, cases);
    EXPECT_EQ(supplier(1), before);

    // The same body with proper types, including a null text, must be stored; otherwise the
    // refusals above could come from something else in it.
    update["siret"] = "12345678900012";
    update["printCopiesSupplyNote"] = 2;
    update["vatIntracom"] = nullptr;
    const Answer saved = send("PUT", "/Supplier/Update", update);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(supplier(1)["printCopiesSupplyNote"], 2);
}

// Follows one model from creation to deletion. The order matters, since each update builds on the
// attributes the previous one left.
TEST_F(SuppliersTest, AttributeModelsTakeTheirCompleteAttributeListOnUpdate)
{
    const Answer created
        = send("POST",
               "/Supplier/Attribute/New",
               {{"code", "LOGISTICS"}, {"name", "Logistique"}, {"attributes", nullptr}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"];
    // Null attributes at creation give an empty list, not null.
    EXPECT_EQ(created.response()["supplierAttributes"], json::array());
    // The code is unique: a second model with it is refused even under another name.
    EXPECT_EQ(send("POST", "/Supplier/Attribute/New", {{"code", "LOGISTICS"}, {"name", "x"}}).cause(),
              "ALREADY_EXISTS");

    // An id of 0 asks for a new attribute; any other id must belong to an attribute of the model.
    auto attribute = [](long long attributeId, const char *title, const char *type) {
        return json{{"supplierAttributeId", attributeId},
                    {"title", title},
                    {"type", type},
                    {"required", false},
                    {"parameters", ""}};
    };
    json update{{"supplierAttributeModelId", id},
                {"name", "Logistique"},
                {"attributes",
                 json::array({attribute(0, "Délai (jours)", "number"),
                              attribute(0, "Frigo", "checkbox")})}};
    ASSERT_EQ(send("PUT", "/Supplier/Attribute/Update", update).status, 200);
    const json two = model(id);
    ASSERT_EQ(two["supplierAttributes"].size(), 2u);
    // Kept so that a later update can name this attribute and show that it survives with the same
    // id.
    const long long delay = two["supplierAttributes"][0]["id"];
    // The code is made from the title: in "Délai (jours)" the é becomes an underscore, the blank
    // and bracket together become one, and the letters are upper-cased. Searching from position 0
    // tests the start; whatever follows is left unchecked.
    EXPECT_EQ(two["supplierAttributes"][0]["code"].get<std::string>().rfind("D_LAI_JOURS_", 0), 0u);
    EXPECT_EQ(two["supplierAttributes"][1]["supplierAttributeModelId"], id);

    // Renaming sends no list: the attributes stay.
    ASSERT_EQ(send("PUT",
                   "/Supplier/Attribute/Update",
                   {{"supplierAttributeModelId", id}, {"name", "Transport"}, {"attributes", nullptr}})
                  .status,
              200);
    EXPECT_EQ(model(id)["name"], "Transport");
    EXPECT_EQ(model(id)["supplierAttributes"].size(), 2u);

    // The list without the second attribute removes it and keeps the first.
    update["attributes"] = json::array({attribute(delay, "Délai", "number")});
    ASSERT_EQ(send("PUT", "/Supplier/Attribute/Update", update).status, 200);
    const json one = model(id);
    ASSERT_EQ(one["supplierAttributes"].size(), 1u);
    // The same id with a new title shows that the attribute was updated in place, not removed and
    // created again.
    EXPECT_EQ(one["supplierAttributes"][0]["id"], delay);
    EXPECT_EQ(one["supplierAttributes"][0]["title"], "Délai");

    // An id the model does not have is refused instead of creating an attribute.
    update["attributes"] = json::array({attribute(9999, "Ghost", "text")});
    EXPECT_EQ(send("PUT", "/Supplier/Attribute/Update", update).status, 400);
    // An unknown attribute type is refused as well.
    update["attributes"] = json::array({attribute(0, "Bad", "colour")});
    EXPECT_EQ(send("PUT", "/Supplier/Attribute/Update", update).status, 400);
    // Neither refused list may have replaced the stored one, although each left out the existing
    // attribute.
    EXPECT_EQ(model(id)["supplierAttributes"].size(), 1u);

    const Answer page = send("POST",
                             "/Supplier/Attribute/Search",
                             {{"_Page", 1}, {"_Take", 10}, {"_SortBy", nullptr}});
    // The model created above is one of the three.
    EXPECT_EQ(page.response()["totalListCount"], 3);
    EXPECT_EQ(send("DELETE", "/Supplier/Attribute/Delete", json(id), {{"id", std::to_string(id)}})
                  .response(),
              true);
    // Once deleted, the model is no longer found.
    EXPECT_EQ(send("GET", "/Supplier/Attribute/GetById", nullptr, {{"id", std::to_string(id)}})
                  .status,
              404);
}

} // namespace
} // namespace zavo::server::testing
