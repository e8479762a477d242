#include "server_fixture.h"

#include <set>

namespace zavo::server::testing {
namespace {

class ConfigurationTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    std::set<std::string> keysOf(const std::string &path)
    {
        const Answer answer = send("GET", path);
        EXPECT_EQ(answer.status, 200) << path;
        std::set<std::string> keys;
        for (const auto &row : answer.response()) {
            EXPECT_FALSE(row.contains("areas"));
            keys.insert(row["key"].get<std::string>());
        }
        return keys;
    }
};

TEST_F(ConfigurationTest, EveryAreaTheClientReadsHoldsItsRows)
{
    using Keys = std::set<std::string>;
    EXPECT_EQ(keysOf("/Configuration/Get/Input/Type"),
              (Keys{"sale.input.type",
                    "sale.input.tare",
                    "arrival.input.type",
                    "arrival.input.tare"}));
    const Keys input = keysOf("/Configuration/Get/Input");
    for (const char *key : {"product.code_input_type",
                            "customer.code_input_type",
                            "supplier.code_input_type",
                            "sale.input.type",
                            "sale_invoice.prefix",
                            "data.timezone"})
        EXPECT_TRUE(input.count(key)) << key;
    EXPECT_TRUE(keysOf("/Configuration/Get/Sale").count("sale.delivery_note.default_sort"));
    EXPECT_TRUE(
        keysOf("/Configuration/Get/Arrival").count("arrival.product_search.supplier_only_default"));
    EXPECT_TRUE(keysOf("/Configuration/Get/Accounting").count("accounting.account.size"));
    EXPECT_TRUE(keysOf("/Configuration/Get/Ai").count("ai.invoice.extraction_instructions"));
    EXPECT_TRUE(keysOf("/Configuration/Get/Delivery").count("delivery.default_round_id"));
    EXPECT_EQ(keysOf("/Configuration/Get/Security"), (Keys{"user.token.timeout"}));
    const Keys columns = keysOf("/Configuration/Get/Columns");
    EXPECT_EQ(columns.size(), 8u);
    EXPECT_TRUE(columns.count("product.columns"));
    EXPECT_FALSE(keysOf("/Configuration/Get/Sale").count("sale_header.columns"));
}

TEST_F(ConfigurationTest, SingleSettingsAreReadAndWrittenByKey)
{
    const Answer row
        = send("GET", "/Configuration/GetByKey", nullptr, {{"key", "accounting.account.size"}});
    ASSERT_EQ(row.status, 200);
    EXPECT_EQ(row.response()["value"], "8");
    std::vector<std::string> keys;
    for (const auto &[key, value] : row.response().items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "key",
                                        "comment",
                                        "valueComment",
                                        "defaultValue",
                                        "value"}));

    EXPECT_EQ(send("GET", "/Configuration/GetByKey", nullptr, {{"key", "no.such.key"}}).status, 404);
    EXPECT_EQ(send("GET", "/Configuration/GetByKey").status, 400);

    // A value with "&" arrives as one value; an unknown key gets its row.
    const Answer saved = send("PUT",
                              "/Configuration/Update",
                              nullptr,
                              {{"key", "product.columns"}, {"value", "code&name"}});
    ASSERT_EQ(saved.status, 200);
    EXPECT_EQ(saved.response()["value"], "code&name");
    EXPECT_EQ(send("GET", "/Configuration/GetByKey", nullptr, {{"key", "product.columns"}})
                  .response()["value"],
              "code&name");
    const Answer created
        = send("PUT", "/Configuration/Update", nullptr, {{"key", "lot.extra"}, {"value", "1"}});
    ASSERT_EQ(created.status, 200);
    EXPECT_EQ(created.response()["createUser"], 1);
    EXPECT_TRUE(keysOf("/Configuration/Get/Columns").count("product.columns"));
}

TEST_F(ConfigurationTest, BulkUpdateUpsertsEveryMemberOrNothing)
{
    const Answer saved = send("PUT",
                              "/Configuration/Update/Bulk",
                              {{"sale.history_delay_days", "30"},
                               {"security.new_rule", "x"},
                               {"ai.invoice.extraction_instructions", nullptr}});
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    ASSERT_EQ(saved.response().size(), 3u);
    EXPECT_EQ(saved.response()[0]["key"], "sale.history_delay_days");
    EXPECT_EQ(saved.response()[0]["value"], "30");
    EXPECT_TRUE(saved.response()[2]["value"].is_null());
    EXPECT_TRUE(keysOf("/Configuration/Get/Security").count("security.new_rule"));

    EXPECT_EQ(send("PUT", "/Configuration/Update/Bulk", json::object()).response(), json::array());
    // A number among the values refuses the whole save.
    const Answer refused = send("PUT",
                                "/Configuration/Update/Bulk",
                                {{"sale.history_delay_days", "60"}, {"x.y", 5}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(send("GET", "/Configuration/GetByKey", nullptr, {{"key", "sale.history_delay_days"}})
                  .response()["value"],
              "30");
    EXPECT_EQ(send("GET", "/Configuration/GetByKey", nullptr, {{"key", "x.y"}}).status, 404);
    EXPECT_EQ(send("PUT", "/Configuration/Update/Bulk", json::array()).status, 400);
}

TEST_F(ConfigurationTest, LanguagesAreListedCreatedRenamedAndDeleted)
{
    const Answer all = send("GET", "/Configuration/Language/GetAll");
    ASSERT_EQ(all.status, 200);
    EXPECT_EQ(all.response()["totalListCount"], 3);

    const Answer created = send("POST", "/Configuration/Language/New", {{"name", "Italiano"}});
    ASSERT_EQ(created.status, 200);
    EXPECT_EQ(created.response()["identifier"], 4);
    const long long id = created.response()["id"];
    EXPECT_EQ(send("POST", "/Configuration/Language/New", {{"name", "  "}}).status, 400);
    EXPECT_EQ(send("POST", "/Configuration/Language/New", json::object()).status, 400);

    const Answer renamed = send("PUT",
                                "/Configuration/Language/Update",
                                {{"id", id}, {"name", "Italian"}, {"identifier", 99}});
    ASSERT_EQ(renamed.status, 200);
    EXPECT_EQ(renamed.response()["name"], "Italian");
    EXPECT_EQ(renamed.response()["identifier"], 4);

    EXPECT_EQ(send("DELETE", "/Configuration/Language/Delete", json(id), {{"id", std::to_string(id)}})
                  .response(),
              true);
    EXPECT_EQ(send("GET", "/Configuration/Language/GetAll").response()["totalListCount"], 3);
}

TEST_F(ConfigurationTest, ALanguageThatTranslationsUseIsNotDeleted)
{
    // The demo products are translated into English (identifier 2, row 2).
    const Answer refused = send("DELETE", "/Configuration/Language/Delete", json(2), {{"id", "2"}});
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.cause(), "LANGUAGE_IN_USE");
    EXPECT_EQ(send("GET", "/Configuration/Language/GetAll").response()["totalListCount"], 3);
    EXPECT_EQ(send("DELETE", "/Configuration/Language/Delete", json(3), {{"id", "3"}}).response(),
              true)
        << "German translates nothing";
}

TEST_F(ConfigurationTest, PortalSettingsAndProductModules)
{
    const Answer crm = send("GET", "/Configuration/Crm/Get");
    ASSERT_EQ(crm.status, 200);
    EXPECT_EQ(crm.response()["canChangePrice"], false);
    const Answer saved = send("PUT",
                              "/Configuration/Crm/Update",
                              {{"canChangePrice", true}, {"displayTaxDetails", false}});
    ASSERT_EQ(saved.status, 200);
    EXPECT_EQ(saved.response()["canChangePrice"], true);
    EXPECT_EQ(saved.response()["limitDeliveryDate"], "WARNING");
    EXPECT_EQ(send("GET", "/Configuration/Crm/Get").response(), saved.response());
    EXPECT_EQ(send("PUT", "/Configuration/Crm/Update", {{"canChangePrice", "yes"}}).status, 400);
    EXPECT_EQ(send("PUT", "/Configuration/Crm/Update", {{"limitDeliveryDate", true}}).status, 400);
    EXPECT_EQ(send("PUT", "/Configuration/Crm/Update", {{"limitDeliveryDate", "ERROR"}})
                  .response()["limitDeliveryDate"],
              "ERROR");

    const Answer modules = send("GET",
                                "/Configuration/Module/Product/GetList",
                                nullptr,
                                {{"only_product_definition", "true"}});
    ASSERT_EQ(modules.status, 200);
    // The demo's seafood and alcohol modules define products.
    EXPECT_EQ(modules.response()["totalListCount"], 2);
    for (const json &model : modules.response()["dataList"])
        EXPECT_EQ(model["isProductDefinition"], true) << model["code"];
}

} // namespace
} // namespace zavo::server::testing
