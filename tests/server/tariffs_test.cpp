/*
 * Sends requests to the tariff, base tariff and conditional price routes and checks the status,
 * the payload and the refusals that come back. A JSON body goes through the fixture's send and
 * returns as an Answer, which the tests read directly or through helpers that fetch a tariff, pick
 * one of its lines or collect the codes of conditions. One helper reads the audit events from the
 * engine's store instead of asking a route. The expected values rest on the demo data, such as
 * tariff 88 and its six lines. Inside a test the order of requests matters, because later ones
 * work on what earlier ones stored.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class TariffsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Gives only the payload and leaves the status unchecked, so a failed read shows up as a
    // mismatch in the caller's own checks.
    json tariff(long long id)
    {
        return send("GET", "/Tariff/GetById", nullptr, {{"id", std::to_string(id)}}).response();
    }

    // Returns a pointer into the JSON passed in, valid only as long as that JSON lives, or null
    // when no line is for the product. Some callers expect the null, as a sign that a line was
    // removed; where a line is needed, the pointer is dereferenced directly.
    static const json *lineOf(const json &tariff, long long productId)
    {
        for (const auto &line : tariff["productTariffs"])
            if (line["productId"] == productId)
                return &line;
        return nullptr;
    }

    // Keeps the codes in the order of the answer, so comparing the result with a list also checks
    // the sorting. The status is checked with EXPECT because an ASSERT returns from the function
    // without a value, which one that returns a vector cannot do.
    std::vector<std::string> conditionCodes(const json &filter)
    {
        std::vector<std::string> codes;
        const Answer answer = send("POST", "/Tariff/ConditionalPrice/Search", filter);
        EXPECT_EQ(answer.status, 200) << filter.dump() << answer.body.dump();
        for (const auto &c : answer.response()["dataList"])
            codes.push_back(c["code"]);
        return codes;
    }

    // The history events naming the table `table`.
    size_t auditEvents(const std::string &table)
    {
        size_t n = 0;
        // The comparison adds 1 or 0, so an event counts once however often it names the table.
        // The quotes are part of the text looked for, which keeps a table from matching a longer
        // name that starts the same way: "tar_tariff" is not found in "tar_tariff_product".
        for (const auto &event : engine.state().store.all("AuditEvent"))
            n += event.dump().find("\"" + table + "\"") != std::string::npos;
        return n;
    }
};

TEST_F(TariffsTest, DemoTariffsComeWithTheirUnitAndLines)
{
    const Answer all = send("GET", "/Tariff/GetAll");
    ASSERT_EQ(all.status, 200);
    EXPECT_EQ(all.response()["totalListCount"], 3);
    // The list of tariffs leaves their lines null; they come with GetById, as the checks on tariff
    // 88 show.
    EXPECT_TRUE(all.response()["dataList"][0]["productTariffs"].is_null());

    const json base = tariff(88);
    EXPECT_EQ(base["code"], "BASE");
    EXPECT_EQ(base["unitCode"], "KG");
    EXPECT_EQ(base["unitBase"], "W");
    EXPECT_EQ(base["offCatalogMode"], "ALLOWED");
    ASSERT_TRUE(base["productTariffs"].is_array());
    // Stops the test on a missing line, as the next check dereferences the pointer.
    ASSERT_NE(lineOf(base, 1), nullptr);
    EXPECT_EQ((*lineOf(base, 1))["fixedTariff"], 15.5);
    // This tariff has no unit base, and the key then reads null.
    EXPECT_EQ(tariff(89)["unitBase"], nullptr);

    // An id that is a number but names no tariff is not found, while one that is no number is a
    // bad request.
    EXPECT_EQ(send("GET", "/Tariff/GetById", nullptr, {{"id", "4242"}}).status, 404);
    EXPECT_EQ(send("GET", "/Tariff/GetById", nullptr, {{"id", "x"}}).status, 400);
}

TEST_F(TariffsTest, LinesAreSearchedByProductAndFoundOneByOne)
{
    // Asks for two of the six lines, highest product first. The total counts the lines that match
    // and not those on the page, so it reads 6 while the list holds 2.
    const Answer page
        = send("POST",
               "/Tariff/TariffProduct/Search",
               {{"_Page", 1}, {"_Take", 2}, {"tariffId", 88}, {"_SortBy", {{"productId", "DESC"}}}});
    ASSERT_EQ(page.status, 200) << page.body.dump();
    EXPECT_EQ(page.response()["totalListCount"], 6);
    ASSERT_EQ(page.response()["dataList"].size(), 2u);
    EXPECT_EQ(page.response()["dataList"][0]["productId"], 33);
    EXPECT_EQ(page.response()["dataList"][0]["product"]["code"], "EPIC01");
    EXPECT_EQ(page.response()["dataList"][0]["product"]["tariffBase"]["tariff"],
              7.25); // a piece of the carton of 4

    // The word is matched against the product of the line, since the line itself is known only by
    // its product's id.
    const Answer searched = send("POST",
                                 "/Tariff/TariffProduct/Search",
                                 {{"tariffId", 88}, {"search", "saumon"}});
    ASSERT_EQ(searched.response()["dataList"].size(), 1u);
    EXPECT_EQ(searched.response()["dataList"][0]["productId"], 1);

    // A sort key that is not a field must be refused and not ignored. The search without a tariff
    // id just below is refused in the same way.
    EXPECT_EQ(send("POST",
                   "/Tariff/TariffProduct/Search",
                   {{"tariffId", 88}, {"_SortBy", {{"1;DROP", "ASC"}}}})
                  .status,
              400);
    EXPECT_EQ(send("POST", "/Tariff/TariffProduct/Search", json::object()).status, 400);

    const Answer one = send("GET",
                            "/Tariff/TariffProduct/GetByProductId",
                            nullptr,
                            {{"tariff_id", "88"}, {"product_id", "3"}});
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.response()["specificCoefficient"], 1.05);
    // A product without a line in the tariff is no error: the status is 200 and both the response
    // and the error are null. A caller tells "no specific line" from a failure by this.
    const Answer none = send("GET",
                             "/Tariff/TariffProduct/GetByProductId",
                             nullptr,
                             {{"tariff_id", "88"}, {"product_id", "2"}});
    ASSERT_EQ(none.status, 200);
    EXPECT_TRUE(none.response().is_null());
    EXPECT_TRUE(none.body["error"].is_null());
}

TEST_F(TariffsTest, CreatesUpdatesAndDeletesTariffsWithTheirLines)
{
    // Creation takes null for the coefficient, the reference, the fees and the unit. The answer's
    // id is what the rest of the test works on.
    const Answer created = send("POST",
                                "/Tariff/New",
                                {{"code", "T-NEW"},
                                 {"name", "Nouveau"},
                                 {"type", "FIX"},
                                 {"coefficient", nullptr},
                                 {"reference", nullptr},
                                 {"transportValue", nullptr},
                                 {"brokerageValue", nullptr},
                                 {"unitId", nullptr},
                                 {"offCatalogMode", "STRICT"}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"];
    // Not sent in the body, so a new tariff is active by default. Its lines come as an empty array
    // and not as null.
    EXPECT_EQ(created.response()["actif"], true);
    EXPECT_EQ(created.response()["productTariffs"], json::array());
    // The code is already taken by the tariff made above, hence a conflict; the next request has a
    // free code but a type the server does not know, hence a bad request.
    EXPECT_EQ(send("POST", "/Tariff/New", {{"code", "T-NEW"}, {"type", "FIX"}}).status, 409);
    EXPECT_EQ(send("POST", "/Tariff/New", {{"code", "T-ODD"}, {"type", "PERCENT"}}).status, 400);

    // Line changes by action, then bulk additions that skip products already lined.
    json update{{"tariffId", id},
                {"name", "Renamed"},
                {"coefficient", nullptr},
                {"reference", nullptr},
                {"transportValue", 0.4},
                {"brokerageValue", nullptr},
                {"unitId", 1},
                {"offCatalogMode", nullptr},
                {"productTariffs",
                 {{{"productId", 1},
                   {"specificType", "FIX"},
                   {"fixedTariff", 12.5},
                   {"specificCoefficient", nullptr},
                   {"addedAmount", nullptr},
                   {"action", "CREATE"}},
                  {{"productId", 2},
                   {"specificType", "FIX"},
                   {"fixedTariff", 3},
                   {"action", "CREATE"}}}},
                {"addAllProducts", nullptr},
                {"addByCategory", nullptr},
                {"addByFamily", nullptr}};
    Answer updated = send("PUT", "/Tariff/Update", update);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ(updated.response()["name"], "Renamed");
    // The body sends the mode as null, and the value given at creation stays.
    EXPECT_EQ(updated.response()["offCatalogMode"], "STRICT"); // absent: unchanged
    EXPECT_EQ(updated.response()["unitBase"], "W");
    EXPECT_EQ(updated.response()["productTariffs"].size(), 2u);

    // The same body is reused with three new line changes: product 2 leaves, product 1 goes from
    // 12.5 to 13, and product 3 has an empty action, which adds no line.
    update["productTariffs"]
        = {{{"productId", 2}, {"action", "DELETE"}},
           {{"productId", 1}, {"specificType", "FIX"}, {"fixedTariff", 13}, {"action", "UPDATE"}},
           {{"productId", 3}, {"action", ""}}};
    // Adds a line for each product of the family. The two lines lose product 2, which leaves one,
    // and the four of the family bring the tariff to 5.
    update["addByFamily"] = {{{"familyId", 57}, {"tariffProduct", {{"specificType", "FIX"}}}}};
    updated = send("PUT", "/Tariff/Update", update);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    const json &lines = updated.response()["productTariffs"];
    EXPECT_EQ(lines.size(), 5u); // product 1 and the four shellfish
    EXPECT_EQ((*lineOf(updated.response(), 1))["fixedTariff"], 13);
    EXPECT_EQ(lineOf(updated.response(), 2), nullptr);
    EXPECT_EQ((*lineOf(updated.response(), 8))["specificType"], "FIX");

    // The line changes and the family are emptied first because the body is reused, and they would
    // otherwise be applied again. Adding all products then takes the tariff from 5 lines to 41, so
    // 36 are new.
    update["productTariffs"] = json::array();
    update["addByFamily"] = nullptr;
    update["addAllProducts"] = {{"specificType", "FIX"}};
    updated = send("PUT", "/Tariff/Update", update);
    EXPECT_EQ(updated.response()["productTariffs"].size(), 41u);
    // The bulk addition carries no fixed tariff, so a line written over by it would have lost the
    // 13.
    EXPECT_EQ((*lineOf(updated.response(), 1))["fixedTariff"], 13); // kept

    // An unknown product, an unknown action, an unknown unit, an unknown tariff and a category id
    // that is no number. The check asks only that the update is not accepted, so the exact status
    // is left open.
    for (const json &bad :
         {json{{"tariffId", id}, {"productTariffs", {{{"productId", 9999}, {"action", "CREATE"}}}}},
          json{{"tariffId", id}, {"productTariffs", {{{"productId", 1}, {"action", "MERGE"}}}}},
          json{{"tariffId", id}, {"unitId", 777}},
          json{{"tariffId", 4242}},
          json{{"tariffId", id}, {"addByCategory", {{{"categoryId", "x"}}}}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_NE(send("PUT", "/Tariff/Update", bad).status, 200);
    }

    const Answer deleted = send("DELETE", "/Tariff/Delete", id, {{"id", std::to_string(id)}});
    ASSERT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.response(), true);
    EXPECT_EQ(send("GET", "/Tariff/GetById", nullptr, {{"id", std::to_string(id)}}).status, 404);
    // The lines go with their tariff: searching them by the deleted id finds none.
    EXPECT_EQ(send("POST", "/Tariff/TariffProduct/Search", {{"tariffId", id}})
                  .response()["totalListCount"],
              0);
    // Changes to lines must reach the history as well, under the name of their own table.
    EXPECT_GT(auditEvents("tar_tariff_product"), 0u);
}

TEST_F(TariffsTest, BaseTariffsAreSetOneByOneOrInBatch)
{
    const Answer one = send("POST",
                            "/Tariff/Base/Set",
                            {{"productId", 1}, {"tariff", 15.2}, {"tariffForecast", 15.8}});
    ASSERT_EQ(one.status, 200) << one.body.dump();
    EXPECT_EQ(one.response()["id"], 1); // the product's row, changed in place
    EXPECT_EQ(one.response()["tariff"], 15.2);

    // The batch takes a plain array as its body and answers with a list. Product 3 is then read
    // through the product route, which shows that the new forecast was stored and not just echoed.
    const Answer batch = send("POST",
                              "/Tariff/Base/Set/Batch",
                              {{{"productId", 2}, {"tariff", 3.1}, {"tariffForecast", 3.2}},
                               {{"productId", 3}, {"tariff", 19}, {"tariffForecast", 19.5}}});
    ASSERT_EQ(batch.status, 200) << batch.body.dump();
    EXPECT_EQ(batch.response()["totalListCount"], 2);
    const Answer product = send("GET", "/Product/GetById", nullptr, {{"id", "3"}});
    EXPECT_EQ(product.response()["tariffBase"]["tariffForecast"], 19.5);

    // A bad element refuses the whole batch.
    const Answer refused = send("POST",
                                "/Tariff/Base/Set/Batch",
                                {{{"productId", 2}, {"tariff", 99}, {"tariffForecast", 99}},
                                 {{"productId", 9999}, {"tariff", 1}, {"tariffForecast", 1}}});
    EXPECT_EQ(refused.status, 400);
    // Product 2 is valid and comes first in the refused batch, so it would read 99 had the
    // elements been written one by one. It still has the 3.1 of the batch before.
    EXPECT_EQ(send("GET", "/Product/GetById", nullptr, {{"id", "2"}})
                  .response()["tariffBase"]["tariff"],
              3.1);
    // A price sent as text is refused and not converted, even when the text is a number.
    EXPECT_EQ(send("POST", "/Tariff/Base/Set", {{"productId", 1}, {"tariff", "15"}}).status, 400);
}

TEST_F(TariffsTest, ConditionalPricesConcernTheFilteredCustomer)
{
    // The sale editor's filter: the customer with its group, family and segment.
    const json customer1{{"_Page", 1},
                         {"_Take", -1},
                         {"customerId", 1},
                         {"customerGroupId", 15},
                         {"customerFamilyId", 17},
                         {"customerTariffSegmentId", 26}};
    EXPECT_EQ(conditionCodes(customer1),
              (std::vector<std::string>{"GMS-HORS-VIANDE",
                                        "FRAIS-SAUF-C0002",
                                        "HUITRES-QTE",
                                        "NOEL-2025",
                                        "PRINTEMPS-2099"}));
    // Shares the family and the segment of customer 1 but not its group, so the differences
    // between the two lists come from the group or from the customer itself. GMS-HORS-VIANDE drops
    // out, while CHR-5 and QUAI-SAUMON come in.
    const json customer3{{"customerId", 3},
                         {"customerGroupId", 16},
                         {"customerFamilyId", 17},
                         {"customerTariffSegmentId", 26}};
    EXPECT_EQ(conditionCodes(customer3),
              (std::vector<std::string>{"CHR-5",
                                        "QUAI-SAUMON",
                                        "FRAIS-SAUF-C0002",
                                        "HUITRES-QTE",
                                        "NOEL-2025",
                                        "PRINTEMPS-2099"}));
    // Without a customer the search does not narrow, and the page of 15 has room for the ten
    // conditions found.
    EXPECT_EQ(conditionCodes({{"_Page", 1}, {"_Take", 15}}).size(), 10u);
    EXPECT_EQ(conditionCodes({{"search", "huîtres"}}), std::vector<std::string>{"HUITRES-QTE"});
    // Pages count from 1, so page 2 with two per page skips two conditions and gives the third and
    // the fourth.
    EXPECT_EQ(conditionCodes({{"productId", 8}, {"_Take", 2}, {"_Page", 2}}),
              (std::vector<std::string>{"HUITRES-QTE", "NOEL-2025"}));

    const Answer page = send("POST", "/Tariff/ConditionalPrice/Search", customer3);
    // The positions used here follow the order checked above for customer 3: CHR-5 is at 0 and
    // QUAI-SAUMON at 1. Changing that order means changing these indexes.
    const json &quai = page.response()["dataList"][1];
    EXPECT_EQ(quai["customer"]["code"], "C0003");
    EXPECT_EQ(quai["product"]["code"], "SAUM01");
    EXPECT_EQ(quai["fixedPrice"], 14.2);
    EXPECT_EQ(page.response()["dataList"][0]["customerGroup"]["code"], "CHR");
}

TEST_F(TariffsTest, ConditionalPricesStoreOneTargetAndOneValue)
{
    // The request names a target by a type and an id, and a price by a type and a value. The
    // answer spreads them over one field per kind, so type CUSTOMER_FAMILY with id 18 reads back
    // as customerFamilyId 18, and COEFFICIENT with 0.9 as coefficient 0.9.
    json create{{"code", "PC-NEW"},
                {"name", nullptr},
                {"type", "BASE"},
                {"priority", nullptr},
                {"customerApplicationType", "CUSTOMER_FAMILY"},
                {"customerApplicationExcluding", false},
                {"customerApplicationId", 18},
                {"productApplicationType", "ALL"},
                {"productApplicationExcluding", false},
                {"productApplicationId", 5},
                {"priceType", "COEFFICIENT"},
                {"priceValue", 0.9},
                {"validFrom", "2026-01-01T00:00:00.000"},
                {"validTo", nullptr},
                {"minQuantity", 5},
                {"maxQuantity", nullptr}};
    const Answer created = send("POST", "/Tariff/ConditionalPrice/New", create);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json &c = created.response();
    EXPECT_EQ(c["customerFamilyId"], 18);
    EXPECT_EQ(c["customerId"], nullptr);
    EXPECT_EQ(c["productId"], nullptr); // "ALL" takes no target
    EXPECT_EQ(c["coefficient"], 0.9);
    EXPECT_EQ(c["fixedPrice"], nullptr);
    // Sent as null, the name reads back as an empty string.
    EXPECT_EQ(c["name"], "");
    EXPECT_EQ(c["customerFamily"]["code"], "WHOLESALE");
    // The same body a second time meets its own code, which must be unique.
    EXPECT_EQ(send("POST", "/Tariff/ConditionalPrice/New", create).status, 409);

    const long long id = c["id"];
    // The update body is the creation body without code and type, which the checks below find
    // unchanged, and with the id of the condition added.
    json update = create;
    update.erase("code");
    update.erase("type");
    update["conditionalPriceId"] = id;
    update["priceType"] = "DISCOUNT_AMOUNT";
    update["priceValue"] = 0.3;
    update["customerApplicationType"] = "CUSTOMER";
    update["customerApplicationId"] = 4;
    update["customerApplicationExcluding"] = true;
    const Answer updated = send("PUT", "/Tariff/ConditionalPrice/Update", update);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ(updated.response()["customerId"], 4);
    // The condition moved from a family to a customer and from a coefficient to an amount. The old
    // fields must be null again, or it would hold two targets and two values at once.
    EXPECT_EQ(updated.response()["customerFamilyId"], nullptr);
    EXPECT_EQ(updated.response()["discountAmount"], 0.3);
    EXPECT_EQ(updated.response()["coefficient"], nullptr);
    EXPECT_EQ(updated.response()["customerApplicationExcluding"], true);
    EXPECT_EQ(updated.response()["type"], "BASE");
    EXPECT_EQ(updated.response()["code"], "PC-NEW");

    // Each pair spoils one key of a body that was just accepted, so the 400 can only come from
    // that key. The copy made in the loop keeps the bad values from adding up.
    for (const auto &[key, value] :
         std::vector<std::pair<std::string, json>>{{"priceType", "MARKUP"},
                                                   {"customerApplicationType", "PLANET"},
                                                   {"customerApplicationId", nullptr},
                                                   {"priceValue", "1"},
                                                   {"productApplicationExcluding", nullptr},
                                                   {"validTo", 5}}) {
        SCOPED_TRACE(key);
        json bad = update;
        bad[key] = value;
        EXPECT_EQ(send("PUT", "/Tariff/ConditionalPrice/Update", bad).status, 400);
    }

    EXPECT_EQ(send("DELETE", "/Tariff/ConditionalPrice/Delete", id, {{"id", std::to_string(id)}})
                  .response(),
              true);
    // The first deletion removed the condition, so the same request now finds nothing.
    EXPECT_EQ(send("DELETE", "/Tariff/ConditionalPrice/Delete", id, {{"id", std::to_string(id)}})
                  .status,
              404);
}

// No condition makes a price negative: a percentage of discount stays within
// 0 to 100, as the lines' discounts do, and no value goes below zero; what is
// refused is not stored.
TEST_F(TariffsTest, AConditionsValueCannotMakeAPriceNegative)
{
    // Created with the highest percentage allowed, so the upper bound is accepted at creation too.
    json create{{"code", "PC-RANGE"},
                {"name", "Remise"},
                {"type", "BASE"},
                {"priority", nullptr},
                {"customerApplicationType", "ALL"},
                {"customerApplicationExcluding", false},
                {"customerApplicationId", nullptr},
                {"productApplicationType", "ALL"},
                {"productApplicationExcluding", false},
                {"productApplicationId", nullptr},
                {"priceType", "DISCOUNT_PERCENT"},
                {"priceValue", 100},
                {"validFrom", nullptr},
                {"validTo", nullptr},
                {"minQuantity", nullptr},
                {"maxQuantity", nullptr}};
    const Answer created = send("POST", "/Tariff/ConditionalPrice/New", create);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const long long id = created.response()["id"];
    json update = create;
    update.erase("code");
    update.erase("type");
    update["conditionalPriceId"] = id;
    // Values on the bounds and just past them: 100 passes and 100.01 does not. The upper bound is
    // for percentages alone, as an amount of 250 is accepted. That case must stay last among the
    // accepted ones, because the end of the test expects 250 to be stored.
    const struct
    {
        const char *priceType;
        double value;
        const char *refusal; // none: accepted
    } cases[] = {
        {"DISCOUNT_PERCENT", 0, nullptr},
        {"DISCOUNT_PERCENT", 100, nullptr},
        {"DISCOUNT_PERCENT", 150, "DISCOUNT_OUT_OF_RANGE"},
        {"DISCOUNT_PERCENT", 100.01, "DISCOUNT_OUT_OF_RANGE"},
        {"DISCOUNT_PERCENT", -5, "DISCOUNT_OUT_OF_RANGE"},
        {"FIX", -1, "PRICE_VALUE_NEGATIVE"},
        {"COEFFICIENT", -0.5, "PRICE_VALUE_NEGATIVE"},
        {"DISCOUNT_AMOUNT", -2, "PRICE_VALUE_NEGATIVE"},
        {"DISCOUNT_AMOUNT", 250, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.priceType) + " " + std::to_string(c.value));
        update["priceType"] = c.priceType;
        update["priceValue"] = c.value;
        // Each value is tried on both routes, as an update of the one condition and as a new
        // condition, since the range must hold on each.
        const Answer updated = send("PUT", "/Tariff/ConditionalPrice/Update", update);
        json fresh = create;
        fresh["code"] = "PC-NEW-RANGE";
        fresh["priceType"] = c.priceType;
        fresh["priceValue"] = c.value;
        const Answer made = send("POST", "/Tariff/ConditionalPrice/New", fresh);
        if (!c.refusal) {
            EXPECT_EQ(updated.status, 200) << updated.body.dump();
            EXPECT_EQ(made.status, 200) << made.body.dump();
            // The new condition is removed at once because each case uses the same code, and the
            // next accepted creation would otherwise be a conflict. The status is tested first, as
            // a refused answer has no id to read.
            if (made.status == 200)
                send("DELETE", "/Tariff/ConditionalPrice/Delete", nullptr,
                     {{"id", std::to_string(made.response()["id"].get<long long>())}});
            continue;
        }
        EXPECT_EQ(updated.status, 400);
        EXPECT_EQ(updated.body["error"]["errorCause"]["errorCode"], c.refusal) << updated.body.dump();
        EXPECT_EQ(made.status, 400);
        EXPECT_EQ(made.body["error"]["errorCause"]["errorCode"], c.refusal) << made.body.dump();
    }
    // The last value accepted is the one stored.
    const Answer stored = send("POST", "/Tariff/ConditionalPrice/Search", json{{"_Page", 1}, {"_Take", -1}});
    // Without this flag, a condition missing from the list would skip the two checks in the loop
    // and the test would pass.
    bool found = false;
    for (const auto &condition : stored.response()["dataList"])
        if (condition["id"] == id) {
            found = true;
            EXPECT_EQ(condition["discountAmount"], 250);
            // The condition began as a percentage, so the null shows that the earlier kind of
            // value was cleared when the amount was set.
            EXPECT_EQ(condition["discountPercent"], nullptr);
        }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace zavo::server::testing
