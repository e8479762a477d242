/*
 * Drives production orders through the server's request routes, from draft to started, finished
 * and cancelled, and checks the orders, the stock they move, the lots they make and the costs they
 * carry. The first fixture holds the path the tests share: an order is created from a recipe, its
 * read form is turned into an update body, and that body is sent back with a new status. Statuses
 * are the letters D, P, T and C, and an order has to pass through P before T. Demo data supplies
 * the salmon lot that the orders consume. The second fixture repeats the path in the Paris time
 * zone; its zone base is listed first, so it is constructed before the rest of the fixture and
 * destroyed after it.
 */
#include "arrivals_test_support.h"
#include "iso_time.h"
#include "manufacturing_test_support.h"
#include "paris_stored_days.h"
#include "time_zone_guard.h"

#include <chrono>
#include <cstdlib>
#include <map>

namespace zavo::server::testing {
namespace {

// Production orders driven as the order page sends them. The demo folder has
// an order in each status; the finished smoked-salmon order made a lot of
// "Pavé de saumon" that lies in the cold room (2).
class ManufacturingTest : public ArrivalsTest
{
protected:
    // Returns the rows in the order the search gives them, newest first when no sort is asked for.
    // orderIn relies on that order.
    std::vector<json> orders()
    {
        const json page = ok("POST",
                             "/Manufacturing/Production/Search",
                             {{"_Page", 1}, {"_Take", -1}, {"_SortBy", json::object()}});
        return page["dataList"].get<std::vector<json>>();
    }

    // Reads the stored order again, so a test can tell what was really kept from what an update
    // merely answered.
    json order(long long id)
    {
        return ok("GET", "/Manufacturing/Production/GetById", nullptr, {{"id", std::to_string(id)}});
    }

    // Takes the first match in search order, so the newest order of that status. Once a test has
    // finished an order of its own, asking for "T" gives that one and no longer the demo's. With
    // no match the test is marked failed but goes on with an empty object.
    json orderIn(const std::string &status)
    {
        for (const auto &candidate : orders())
            if (candidate["status"] == status)
                return candidate;
        ADD_FAILURE() << "no demo order in " << status;
        return json::object();
    }

    // A null recipe is allowed and gives an order without lines. The planned date is sent as local
    // time with no zone, the form the order page uses.
    json create(json recipe)
    {
        return ok("POST",
                  "/Manufacturing/Production/New",
                  {{"manufacturingBomId", std::move(recipe)},
                   {"plannedDate", "2026-12-18T08:00:00.000"},
                   {"notes", nullptr},
                   {"inputs", json::array()},
                   {"outputs", json::array()}});
    }

    // The read and update forms name things differently: a line's "id" and "weightPlanned" in an
    // answer are "productionInputId" and "weight" in the body sent back. Going through this
    // conversion keeps the ids, so that saved lines are matched to the stored ones and not added
    // anew.
    static json updateOf(const json &read, const std::string &status)
    {
        return productionUpdate(read, status);
    }

    // For saves that are expected to succeed. Tests of a refusal call send instead, to look at the
    // status and cause.
    json update(const json &body) { return ok("PUT", "/Manufacturing/Production/Update", body); }

    // The salmon lot and warehouse the finished demo order consumed.
    std::pair<long long, long long> salmonLot()
    {
        // After a test has finished its own salmon order, this finds that newer order. The pair
        // stays the same, because salmonDraft gave that order the same lot and warehouse.
        const json finished = orderIn("T");
        const json &input = finished["inputs"][0];
        return {input["lotId"].get<long long>(), input["warehouseId"].get<long long>()};
    }

    // A new smoked-salmon draft taking `weight` of the salmon lot.
    json salmonDraft(double weight)
    {
        const auto [lotId, warehouseId] = salmonLot();
        // Recipe 92 is the smoked salmon one: input 0 is the salmon and input 1 the smoker. Only
        // the salmon's weight is changed here, so the output stays at the recipe's 6 kg whatever
        // weight is taken.
        json body = updateOf(create(92), "D");
        body["inputs"][0]["lotId"] = lotId;
        body["inputs"][0]["warehouseId"] = warehouseId;
        body["inputs"][0]["weight"] = weight;
        return update(body);
    }
};

TEST_F(ManufacturingTest, TheDemoFolderHoldsOrdersOfEachStatusAndTheLotTheFinishedOneMade)
{
    std::map<std::string, int> statuses;
    for (const auto &listed : orders())
        ++statuses[listed["status"].get<std::string>()];
    // Compares the whole map, so an additional order or an unexpected status in the demo data
    // fails as well as a missing one.
    EXPECT_EQ(statuses, (std::map<std::string, int>{{"C", 1}, {"D", 1}, {"P", 1}, {"T", 1}}));
    EXPECT_GT(orders().front()["id"], orders().back()["id"]) << "newest first";

    const json finished = orderIn("T");
    EXPECT_EQ(finished["bom"]["code"], "SMOKED_SALMON");
    EXPECT_FALSE(finished["completionDate"].is_null());
    const long long made = finished["outputs"][0]["lotId"].get<long long>();
    const json lotRead = lot(made, true);
    EXPECT_EQ(lotRead["lotOrigin"], "PRODUCTION");
    expectNear(stockIn(made, 2)["totalWeight"],
               finished["outputs"][0]["weightPlanned"].get<double>(),
               "the made lot lies in the cold room");
    // The made lot's history names the order's production number where another lot would show its
    // arrival.
    EXPECT_EQ(lotRead["lotHistory"]["arrivalsEntries"][0]["header"], finished["production"]);
    EXPECT_EQ(ok("GET",
                 "/Manufacturing/Production/GetByLotId",
                 nullptr,
                 {{"lot_id", std::to_string(made)}})["id"],
              finished["id"]);
    // Lot 70 came from no production order, so asking for the order that made it finds nothing.
    EXPECT_EQ(send("GET", "/Manufacturing/Production/GetByLotId", nullptr, {{"lot_id", "70"}}).status,
              404);
    const json recipes = ok("GET",
                            "/ValueList/GetListByCode",
                            nullptr,
                            {{"list_identifier", "MANUFACTURING_BOM"}});
    ASSERT_EQ(recipes.size(), 2u);
}

// The demo's orders that took their inputs from lots cost each input at its
// lot's price, as the order page costs a line once its lot is chosen, and
// the made lot at what the order cost: the finished smoked salmon's cost is
// its salmon's weight at the salmon lot's price and the smoker's time.
TEST_F(ManufacturingTest, TheDemoOrdersCostTheirInputsAtTheirLotsPrice)
{
    // Counts the lines whose price was really compared. Without the check on it at the end, the
    // test would pass even if no input had a lot.
    int costed = 0;
    for (const json &listed : orders()) {
        const json read = order(listed["id"].get<long long>());
        double inputs = 0;
        for (const json &input : read["inputs"]) {
            // Summed before the lot check below, since lines without a lot, such as the smoker's
            // time, still belong to the order's cost. A line with no amount counts as zero.
            inputs += input["totalAmount"].is_number() ? input["totalAmount"].get<double>() : 0.0;
            if (!input["lotId"].is_number())
                continue;
            ++costed;
            const double price
                = lot(input["lotId"].get<long long>())["priceExcludingVat"].get<double>();
            expectNear(input["unitCost"],
                       price,
                       read["production"].get<std::string>() + ": the lot's price");
            expectNear(input["totalAmount"],
                       price * input["weightPlanned"].get<double>(),
                       "its weight at that price");
        }
        expectNear(read["totalAmount"],
                   inputs,
                   read["production"].get<std::string>() + ": the order's cost");
    }
    EXPECT_GE(costed, 3) << "the finished, cancelled and started orders' inputs";
    const json finished = orderIn("T");
    const json made = lot(finished["outputs"][0]["lotId"].get<long long>());
    // The made lot is priced by the carton while the order counts in kilograms, so the weight is
    // divided first: 6 kg would be 2 cartons, each carrying half of the order's cost.
    const double cartons = finished["outputs"][0]["weightPlanned"].get<double>()
                           / 3; // 3 kg a carton
    expectNear(made["priceExcludingVat"],
               order(finished["id"].get<long long>())["totalAmount"].get<double>() / cartons,
               "the made lot's carton at what the order cost");
}

TEST_F(ManufacturingTest, AnOrderReadAloneIsTheOrderAsTheSearchListsIt)
{
    // Read alone, an order is answered as joined texts; listed, as records.
    const auto listed = orders();
    // Keeps the comparison below from passing on an empty or nearly empty list.
    ASSERT_GE(listed.size(), 3u);
    for (const json &listedOrder : listed) {
        SCOPED_TRACE(listedOrder["production"].dump());
        // Compares the complete JSON, so a field that is missing, additional or of another type in
        // one of the two answers fails the test.
        EXPECT_EQ(order(listedOrder["id"].get<long long>()), listedOrder);
    }
}

TEST_F(ManufacturingTest, ANewOrderStartsAsADraftHoldingItsRecipesLines)
{
    const json first = create(92);
    // Made straight after the first, with no order in between, so that its chrono must be exactly
    // one higher. It also shows that an order without a recipe has neither lines nor a bom.
    const json second = create(nullptr);
    EXPECT_EQ(first["status"], "D");
    EXPECT_EQ(first["plannedDate"], "2026-12-18T08:00:00.000");
    EXPECT_EQ(first["production"].get<std::string>().substr(0, 2), "PR");
    EXPECT_EQ(second["productionChrono"], first["productionChrono"].get<long long>() + 1);
    ASSERT_EQ(first["inputs"].size(), 2u);
    EXPECT_EQ(first["inputs"][0]["product"]["code"], "SAUM01");
    expectNear(first["inputs"][0]["weightPlanned"], 10, "the recipe's weight");
    EXPECT_EQ(first["inputs"][1]["resource"]["code"], "SMOKER");
    EXPECT_EQ(first["outputs"][0]["warehouse"]["id"], 2);
    EXPECT_EQ(first["bom"]["code"], "SMOKED_SALMON");
    EXPECT_TRUE(second["inputs"].empty());
    EXPECT_TRUE(second["bom"].is_null());
    // An unknown recipe is refused; it does not fall back to an empty order as a null one does.
    EXPECT_EQ(send("POST", "/Manufacturing/Production/New", {{"manufacturingBomId", 9999}}).status,
              404);
}

TEST_F(ManufacturingTest, ADraftsLinesAreReplacedByTheSavedLists)
{
    json body = updateOf(create(92), "D");
    // Remembered to show that a line sent back with its id is updated in place and keeps that id.
    const long long kept = body["inputs"][0]["productionInputId"];
    body["inputs"].erase(1); // the smoker goes
    // Id 0 marks a line that is not stored yet; the save gives it a real one. A resource line has
    // no product, lot or measures, so its cost is the amount given here. It takes the place at
    // index 1 that the smoker left.
    body["inputs"].push_back({{"productionInputId", 0},
                              {"lineType", "RESOURCE"},
                              {"productId", nullptr},
                              {"lotId", nullptr},
                              {"warehouseId", nullptr},
                              {"resourceId", 90},
                              {"box", nullptr},
                              {"unit", nullptr},
                              {"weight", nullptr},
                              {"unitId", nullptr},
                              {"unitCost", nullptr},
                              {"totalAmount", 12.5}});
    const json saved = update(body);
    ASSERT_EQ(saved["inputs"].size(), 2u);
    EXPECT_EQ(saved["inputs"][0]["id"], kept);
    EXPECT_EQ(saved["inputs"][1]["resource"]["code"], "LINE1");
    EXPECT_NE(saved["inputs"][1]["id"], 0);
    // 10 kg at 12.0 and the line's 12.5.
    expectNear(saved["totalAmount"], 132.5, "order cost");
    // The smoker's cost left with its line, so the recipe's 6 kg carry 132.5 in all, about 22.08 a
    // kilogram.
    expectNear(saved["outputs"][0]["unitCost"], 132.5 / 6, "cost of a kilo made");

    // A line id that the order does not hold is refused; it is not taken as a new line.
    body["inputs"][0]["productionInputId"] = 424242;
    EXPECT_EQ(send("PUT", "/Manufacturing/Production/Update", body).status, 400);
}

// A line of one product taking a lot of another would drain the other
// product's stock when the order finishes.
TEST_F(ManufacturingTest, AnInputTakesOnlyALotOfItsOwnProduct)
{
    const auto [salmon, warehouseId] = salmonLot();
    json body = updateOf(create(92), "D");
    const json product = body["inputs"][0]["productId"];
    // Ends up as the last lot in the store that is of another product. Zero means none was found,
    // which the assertion below rules out, since the refusal would then be for an unknown lot.
    long long otherLot = 0;
    for (const auto &lot : engine.state().store.all("Lot"))
        if (lot["productId"] != product)
            otherLot = lot["id"].get<long long>();
    ASSERT_NE(otherLot, 0);
    // Read before the refused save, to compare the lines with afterwards.
    const json stored = order(body["productionId"]);

    body["inputs"][0]["lotId"] = otherLot;
    body["inputs"][0]["warehouseId"] = warehouseId;
    const Answer refused = send("PUT", "/Manufacturing/Production/Update", body);
    EXPECT_EQ(refused.status, 400) << refused.body.dump();
    EXPECT_EQ(order(body["productionId"])["inputs"], stored["inputs"]);

    // The same body with nothing but the lot changed is accepted, which shows that the lot's
    // product was the reason for the refusal.
    body["inputs"][0]["lotId"] = salmon;
    EXPECT_EQ(update(body)["inputs"][0]["lotId"], salmon) << "its own product's lot is taken";
}

// Follows one order through its whole life, D to P to T to C, and compares the stock with what it
// was before. Each update is built from the previous answer, so the body carries the lot id and
// actual weights the server has filled in by then.
TEST_F(ManufacturingTest, FinishingMovesTheStockAndCancellingGivesItBack)
{
    const auto [lotId, warehouseId] = salmonLot();
    // The salmon lot's zone is to follow it into what is made.
    json attributes = json::array({{{"id", 0},
                                    {"modelCode", "ORIGIN"},
                                    {"code", "ZONE"},
                                    {"title", "Zone de pêche"},
                                    {"type", "text"},
                                    {"copyOnProduction", true},
                                    {"valueText", "27"}},
                                   {{"id", 0},
                                    {"modelCode", "ORIGIN"},
                                    {"code", "BOAT"},
                                    {"title", "Navire"},
                                    {"type", "text"},
                                    {"copyOnProduction", false},
                                    {"valueText", "Marie"}}});
    ok("PUT", "/Stock/Lot/Attributes/Update", attributes, {{"lot_id", std::to_string(lotId)}});
    // Measured before the order exists, as the reference for both the consumption and the return
    // on cancelling.
    const double before = stockIn(lotId, warehouseId)["totalWeight"].get<double>();
    const json draft = salmonDraft(2.5);

    const json started = update(updateOf(draft, "P"));
    EXPECT_FALSE(started["startDate"].is_null());
    const json finished = update(updateOf(started, "T"));
    expectNear(stockIn(lotId, warehouseId)["totalWeight"], before - 2.5, "the input lot");
    expectNear(finished["inputs"][0]["weightActual"], 2.5, "actual weight taken");
    const long long made = finished["outputs"][0]["lotId"].get<long long>();
    const json madeLot = lot(made);
    EXPECT_EQ(madeLot["lotOrigin"], "PRODUCTION");
    EXPECT_EQ(madeLot["productId"], 2);
    // The output follows the recipe's planned 6 kg and not the 2.5 kg of salmon taken.
    expectNear(stockIn(made, 2)["totalWeight"], 6, "the made lot");
    ASSERT_EQ(madeLot["lotAttributes"].size(), 1u) << "only the attribute marked for copy";
    EXPECT_EQ(madeLot["lotAttributes"][0]["valueText"], "27");
    EXPECT_EQ(ok("GET",
                 "/Manufacturing/Production/GetByLotId",
                 nullptr,
                 {{"lot_id", std::to_string(made)}})["id"],
              draft["id"]);
    // 2.5 kg at 12.0 and the smoker's 25, for 6 kg: 2 cartons, the unit the
    // product is bought by and its lot priced in, at 27.50. A sale of the lot
    // takes its price without taxes as its buy price.
    expectNear(finished["totalAmount"], 55, "order cost stored");
    // The same cost in two units: about 9.17 a kilogram on the order's output, and 27.50 a carton
    // of 3 kg on the lot.
    expectNear(finished["outputs"][0]["unitCost"], 55.0 / 6, "the output's cost by the kilogram");
    EXPECT_EQ(madeLot["lotExtension"]["defaultBuyUnitCode"], "CT");
    for (const char *price :
         {"priceExcludingVat", "priceExcludingVatAndTax", "priceExcludingVatIncludingTax"})
        expectNear(madeLot[price], 55.0 / 2, price);

    // Cancelling a finished order undoes both sides of it: the input weight returns to its lot and
    // the made lot is removed, so reading that lot afterwards gives 404.
    update(updateOf(finished, "C"));
    expectNear(stockIn(lotId, warehouseId)["totalWeight"], before, "the input lot is whole again");
    EXPECT_EQ(send("GET", "/Stock/Lot/GetById", nullptr, {{"lot_id", std::to_string(made)}, {"with_history", "false"}}).status,
              404)
        << "the made lot is gone";
}

// The recipe makes 6 kg of "Pavé de saumon" (3 kg and 20 pieces a carton,
// use-by date required, 5 days): the lot holds it in each of its measures,
// dated by the product's rule.
TEST_F(ManufacturingTest, AMadeLotHoldsItsProductsMeasuresAndItsUseByDate)
{
    // A fixed day makes the use-by date predictable: 23 December and 5 days give the 28th.
    engine.state().clock.setNow(*parseIsoTime("2026-12-23T10:00:00"));
    // Each call runs a new order to its end and makes a new lot, so a change to the product or the
    // salmon lot between calls shows in the next lot.
    const auto finish = [this] {
        const json started = update(updateOf(salmonDraft(2.5), "P"));
        const json finished = update(updateOf(started, "T"));
        return finished["outputs"][0];
    };
    const json output = finish();
    const long long made = output["lotId"].get<long long>();
    const json row = stockIn(made, 2);
    // All three measures come from the planned 6 kg: at 3 kg a carton that is 2 cartons, and at 20
    // pieces a carton 40 pieces.
    expectNear(row["totalBox"], 2, "cartons of the made lot");
    expectNear(row["totalUnit"], 40, "pieces of the made lot");
    expectNear(row["totalWeight"], 6, "weight of the made lot");
    expectNear(output["boxActual"], 2, "the order's actual cartons");
    EXPECT_EQ(lot(made)["durationDate"], "2026-12-28T00:00:00.000")
        << "five days from the day it is made";

    // Without a number of days, the earliest date of the lots it is made from.
    json product = *engine.state().store.find("Product", 2);
    // The product is edited as a copy and put back in the store. The same copy is used again
    // further down, so this null stays in force there.
    product["durationComputation"] = nullptr;
    engine.state().store.put("Product", product);
    json salmon = *engine.state().store.find("Lot", salmonLot().first);
    salmon["durationDate"] = "2026-12-27T00:00:00.000";
    engine.state().store.put("Lot", salmon);
    EXPECT_EQ(lot(finish()["lotId"].get<long long>())["durationDate"].get<std::string>().substr(0, 10),
              "2026-12-27");

    // The salmon lot still has its date at this point, so an empty date on the new lot shows that
    // disabling the management outweighs the source lots' dates too.
    product["durationManagement"] = "DISABLED";
    engine.state().store.put("Product", product);
    EXPECT_TRUE(lot(finish()["lotId"].get<long long>())["durationDate"].is_null());
}

// Prepares orders in the needed statuses, tries each forbidden step, and then checks that neither
// the orders nor the stock have changed.
TEST_F(ManufacturingTest, StepsThatWouldCorruptTheOrderOrTheStockAreRefused)
{
    const auto [lotId, warehouseId] = salmonLot();
    const double held = stockIn(lotId, warehouseId)["totalWeight"].get<double>();
    const json draft = salmonDraft(2);
    // Starting an order for more than the lot holds is accepted; the stock is checked when the
    // order is finished.
    const json tooMuch = update(updateOf(salmonDraft(held + 1), "P"));
    const json started = update(updateOf(salmonDraft(2), "P"));
    // Despite its name this order is only started here; the next line finishes it, which takes 1
    // kg from the lot.
    const json finished = update(updateOf(salmonDraft(1), "P"));
    const json done = update(updateOf(finished, "T"));
    // Keeps status T, so what is refused is the changed weight and not a change of status.
    json relined = updateOf(done, "T");
    relined["inputs"][0]["weight"] = 0.5;
    json movedLot = updateOf(started, "P");
    movedLot["inputs"][0]["warehouseId"] = 3;
    // Taken after the one order that does finish, so that a difference at the end can only come
    // from a refused step.
    const double afterDone = stockIn(lotId, warehouseId)["totalWeight"].get<double>();

    // One refused update: the text shown on failure, the body to send, and the status and cause
    // expected in the answer.
    struct Case
    {
        const char *what;
        json body;
        int status;
        const char *code;
    };
    const Case cases[] = {
        {"a draft cannot jump to finished", updateOf(draft, "T"), 409, "PRODUCTION_STATUS"},
        {"an order does not go back", updateOf(started, "D"), 409, "PRODUCTION_STATUS"},
        {"a draft is not cancelled", updateOf(draft, "C"), 409, "PRODUCTION_STATUS"},
        {"no more than the lot holds", updateOf(tooMuch, "T"), 409, "NOT_ENOUGH_STOCK"},
        {"a finished order keeps its lines", relined, 409, "PRODUCTION_NOT_DRAFT"},
        {"a started order keeps its lots", movedLot, 409, "PRODUCTION_NOT_DRAFT"},
        {"an unknown status", updateOf(draft, "X"), 409, "PRODUCTION_STATUS"},
    };
    // The same draft serves several cases. That works because a refusal leaves it in D, so each
    // case meets it in the same state.
    for (const auto &c : cases) {
        const Answer answer = send("PUT", "/Manufacturing/Production/Update", c.body);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.dump();
        EXPECT_EQ(answer.cause(), c.code) << c.what;
    }
    EXPECT_EQ(order(draft["id"])["status"], "D");
    // The refused 0.5 was not stored: the line still has the 1 kg it was finished with.
    EXPECT_EQ(order(done["id"])["inputs"][0]["weightPlanned"], 1.0);
    expectNear(stockIn(lotId, warehouseId)["totalWeight"], afterDone, "no refusal moved stock");

    // The id goes both in the body and in the query. A finished order has moved stock, so it
    // cannot be deleted, whereas the draft below can.
    const Answer deletion = send("DELETE",
                                 "/Manufacturing/Production/Delete",
                                 done["id"],
                                 {{"id", std::to_string(done["id"].get<long long>())}});
    EXPECT_EQ(deletion.status, 409);
    EXPECT_EQ(deletion.cause(), "PRODUCTION_FINISHED");
    EXPECT_EQ(order(done["id"])["status"], "T");
    EXPECT_EQ(ok("DELETE",
                 "/Manufacturing/Production/Delete",
                 draft["id"],
                 {{"id", std::to_string(draft["id"].get<long long>())}}),
              true);
    EXPECT_EQ(send("GET",
                   "/Manufacturing/Production/GetById",
                   nullptr,
                   {{"id", std::to_string(draft["id"].get<long long>())}})
                  .status,
              404);
}

TEST_F(ManufacturingTest, ASettledLotIsNotConsumedAndASoldMadeLotKeepsItsOrder)
{
    const auto [lotId, warehouseId] = salmonLot();
    const json started = update(updateOf(salmonDraft(1), "P"));
    // State "0" settles the lot in that warehouse and state "1" opens it again, as the two
    // attempts to finish the order show.
    ok("PUT",
       "/Stock/Lot/Settle",
       {{"state", "0"}, {"targets", json::array({{{"lotId", lotId}, {"warehouseId", warehouseId}}})}});
    const Answer settled = send("PUT", "/Manufacturing/Production/Update", updateOf(started, "T"));
    EXPECT_EQ(settled.status, 409);
    EXPECT_EQ(settled.cause(), "LOT_SETTLED");
    ok("PUT",
       "/Stock/Lot/Settle",
       {{"state", "1"}, {"targets", json::array({{{"lotId", lotId}, {"warehouseId", warehouseId}}})}});
    // The refusal left the order started, so the very same step succeeds once the lot is open
    // again.
    const json done = update(updateOf(started, "T"));

    // Another order takes the made lot: the first cannot be undone any more.
    const long long made = done["outputs"][0]["lotId"];
    // An order without a recipe, so the made lot is its single input.
    json other = updateOf(create(nullptr), "D");
    other["inputs"].push_back({{"productionInputId", 0},
                               {"lineType", "COMPONENT"},
                               {"productId", 2},
                               {"lotId", made},
                               {"warehouseId", 2},
                               {"resourceId", nullptr},
                               {"box", 0.0},
                               {"unit", 0.0},
                               {"weight", 1.0},
                               {"unitId", 1},
                               {"unitCost", 0.0},
                               {"totalAmount", 0.0}});
    // This order stays a draft and takes no stock. Naming the made lot on one of its lines is
    // already enough to block the cancellation, which would remove a lot that another order refers
    // to.
    update(other);
    const Answer cancel = send("PUT", "/Manufacturing/Production/Update", updateOf(done, "C"));
    EXPECT_EQ(cancel.status, 409);
    EXPECT_EQ(cancel.cause(), "PRODUCED_LOT_USED");
    EXPECT_EQ(order(done["id"])["status"], "T");
}

TEST_F(ManufacturingTest, ARecipeIsSavedWithItsListItemAndItsCodeOnce)
{
    // The order serves as a source of well-formed lines: recipe lines are accepted in the same
    // form as an order's update lines.
    const json read = create(92);
    json body{{"code", "saumon2"}, {"name", "Saumon fumé tranché"}};
    body["inputs"] = updateOf(read, "D")["inputs"];
    body["outputs"] = updateOf(read, "D")["outputs"];
    const json recipe = ok("POST", "/Manufacturing/Bom/New", body);
    // The code was sent in lower case and is stored in upper case, which is also how the list
    // below shows it.
    EXPECT_EQ(recipe["code"], "SAUMON2");
    ASSERT_EQ(recipe["inputs"].size(), 2u);
    expectNear(recipe["inputs"][0]["weight"], 10, "planned weight kept");
    const json items = ok("GET",
                          "/ValueList/GetListByCode",
                          nullptr,
                          {{"list_identifier", "MANUFACTURING_BOM"}});
    bool listed = false;
    // The list item has the recipe's own id, so the id picked from the list can be passed on as
    // the recipe of a new order.
    for (const auto &entry : items)
        listed = listed || (entry["code"] == "SAUMON2" && entry["id"] == recipe["id"]);
    EXPECT_TRUE(listed) << items.dump();
    EXPECT_EQ(create(recipe["id"])["inputs"].size(), 2u) << "a new order starts from it";

    // The same body again, so the code is already taken. The code with a space further down gives
    // 400 instead, as it is malformed and not a duplicate.
    const Answer twice = send("POST", "/Manufacturing/Bom/New", body);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.cause(), "BOM_CODE_USED");
    body["code"] = "NO SPACES";
    EXPECT_EQ(send("POST", "/Manufacturing/Bom/New", body).status, 400);
}

TEST_F(ManufacturingTest, EveryChangeIsInTheOrdersHistory)
{
    const json draft = create(92);
    // Changes nothing but the notes, so the save should add a change of the order itself and no
    // new lines.
    json noted = updateOf(draft, "D");
    noted["notes"] = "Fumage à froid";
    update(noted);
    const json page = ok("POST",
                         "/Audit/Search",
                         {{"_Page", 1},
                          {"_Take", -1},
                          {"entity_id", draft["id"]},
                          {"region", "manufacturing"},
                          {"tables", nullptr}});
    ASSERT_EQ(page["totalListCount"], 2) << "creation and save: " << page.dump();
    EXPECT_EQ(page["dataList"][0]["tables"][0]["tableName"], "mfg_production");

    // The lines are told as rows of their own tables, not as one long text.
    std::map<std::string, int> rows;
    for (const auto &event : page["dataList"])
        for (const auto &table : event["tables"]) {
            ++rows[table["tableName"].get<std::string>() + " " + table["action"].get<std::string>()];
            if (table["tableName"] == "mfg_production")
                for (const auto &field : table["fields"])
                    EXPECT_TRUE(field["label"] != "inputs" && field["label"] != "outputs")
                        << field.dump();
        }
    // The count covers both events. If the save had removed and recreated the lines, the recipe's
    // 2 inputs would be counted as 4.
    EXPECT_EQ(rows["mfg_production_input CREATE"], int(draft["inputs"].size())) << page.dump();
    EXPECT_EQ(rows["mfg_production_output CREATE"], int(draft["outputs"].size())) << page.dump();
}

// In Paris, around midnight and both 2027 clock changes.
class ManufacturingLocalDaysTest : protected zavo::test::InParis, public ManufacturingTest
{
protected:
    // Runs a salmon order from draft to finished at the engine's current time and returns the lot
    // it made. The output is 6 kg even for a small weight of salmon.
    json madeLot(double weight)
    {
        const json started = update(updateOf(salmonDraft(weight), "P"));
        const json finished = update(updateOf(started, "T"));
        return lot(finished["outputs"][0]["lotId"].get<long long>());
    }

    // A session opened at an earlier time has expired by then.
    void atNow(const std::string &moment)
    {
        // The clock has to be moved before signing in, so that the new session is opened at the
        // new time.
        engine.state().clock.setNow(*parseIsoTime(moment));
        signInAdmin();
    }

    void setProduct(const char *key, const json &value)
    {
        // Product 2 is the one the smoked salmon recipe makes. The change goes straight into the
        // store, without a request, and affects the lots made after it.
        json product = *engine.state().store.find("Product", 2);
        product[key] = value;
        engine.state().store.put("Product", product);
    }
};

// The product keeps 5 days: a lot made at half past midnight is good until
// five days after that local day, not after the UTC day before it.
TEST_F(ManufacturingLocalDaysTest, AMadeLotsUseByDateCountsFromTheLocalDayItIsMade)
{
    for (const auto &moment : zavo::test::kParisStoredDays) {
        const std::string stored = moment.stored;
        // The stored text is used as the current moment here, so forms that do not end in Z are
        // left out; the next test covers them as use-by dates.
        if (stored.back() != 'Z')
            continue;
        SCOPED_TRACE(stored);
        atNow(stored);
        const json made = madeLot(0.1);
        EXPECT_EQ(localDayOf(made["deliveryDate"].get<std::string>()), moment.localDay);
        // Counted in calendar days from the local day. Made at 23:30Z on 20 March, which is 00:30
        // on the 21st in Paris, a lot is good until the 26th. A day shortened or lengthened by a
        // clock change still counts as one day.
        EXPECT_EQ(made["durationDate"], zavo::test::neighbourOf(moment.localDay, 5) + "T00:00:00.000");
    }
}

// Without a number of days, the lot made takes the local day of the use-by
// date of the lot it is made from, whatever form that date is stored in.
TEST_F(ManufacturingLocalDaysTest, AMadeLotKeepsTheLocalUseByDayOfItsSourceLot)
{
    atNow("2027-03-20T10:00:00Z");
    // With no number of days on the product, the use-by date has to come from the salmon lot.
    setProduct("durationComputation", nullptr);
    for (const auto &form : zavo::test::kParisStoredDays) {
        SCOPED_TRACE(form.stored);
        // From the second round on, salmonLot reads the order finished in the round before, which
        // took the same lot, so the date is always set on the lot that madeLot consumes next.
        json salmon = *engine.state().store.find("Lot", salmonLot().first);
        salmon["durationDate"] = form.stored;
        engine.state().store.put("Lot", salmon);
        EXPECT_EQ(madeLot(0.1)["durationDate"], std::string(form.localDay) + "T00:00:00.000");
    }
}

// A list sorted by planned date orders the orders by the moment they are
// planned for, whether a date is a local time (as the order page sends it)
// or a UTC stamp: 22:00, then 20:30Z (22:30 in Paris), then 21:00Z (23:00),
// where their texts put both stamps before 22:00.
TEST_F(ManufacturingLocalDaysTest, AListByPlannedDateOrdersLocalTimesAndUtcStampsByTheirMoment)
{
    std::map<std::string, long long> planned;
    // Created in an order that matches neither the expected result nor its reverse, so a list
    // sorted by id in either direction would fail, as would one sorted by text.
    for (const char *date :
         {"2027-06-01T21:00:00.000Z", "2027-06-01T22:00:00.000", "2027-06-01T20:30:00.000Z"}) {
        json body = updateOf(create(92), "D");
        body["plannedDate"] = date;
        planned[date] = update(body)["id"].get<long long>();
    }
    const json page = ok("POST",
                         "/Manufacturing/Production/Search",
                         {{"_Page", 1}, {"_Take", -1}, {"_SortBy", {{"plannedDate", "ASC"}}}});
    // Keeps just the three orders made here, since the demo's are listed too, and turns each id
    // back into its date so that a failure is readable.
    std::vector<std::string> listed;
    for (const auto &row : page["dataList"])
        for (const auto &[date, id] : planned)
            if (row["id"] == id)
                listed.push_back(date);
    EXPECT_EQ(listed,
              (std::vector<std::string>{"2027-06-01T22:00:00.000",
                                        "2027-06-01T20:30:00.000Z",
                                        "2027-06-01T21:00:00.000Z"}));
}

// An order made without a planned date is planned for the moment it is made,
// in the local form the order page writes, so that it sorts among theirs.
TEST_F(ManufacturingLocalDaysTest, AnOrderMadeWithoutAPlannedDateIsPlannedAtTheLocalTimeItIsMade)
{
    atNow("2027-06-01T21:30:00Z");
    // Sent directly because create always gives a planned date.
    const json made = ok("POST",
                         "/Manufacturing/Production/New",
                         {{"manufacturingBomId", nullptr},
                          {"plannedDate", nullptr},
                          {"notes", nullptr},
                          {"inputs", json::array()},
                          {"outputs", json::array()}});
    const std::string stored = order(made["id"].get<long long>())["plannedDate"];
    // The search starts at position 10, just after the ten characters of the date, so it looks at
    // the time part for a Z or a plus offset.
    EXPECT_EQ(stored.find_first_of("Z+", 10), std::string::npos) << stored << " names no zone";
    const auto moment = parseIsoTime(stored);
    ASSERT_TRUE(moment) << stored;
    // Text without a zone is read as local time, so 23:30 in Paris must come back as 21:30Z. A
    // couple of seconds are allowed for a running clock, while UTC digits stored without their Z
    // would be two hours off.
    EXPECT_LE(std::abs(std::chrono::duration_cast<std::chrono::seconds>(
                           *moment - *parseIsoTime("2027-06-01T21:30:00Z"))
                           .count()),
              2)
        << stored << " is 23:30 in Paris";
}

} // namespace
} // namespace zavo::server::testing
