// The day's runs: made once per round and weekday with the day's open
// documents in stop order, the order rows with the deliverers' logs, the
// stop order kept, the driver and vehicle, and transfers that move a
// document whole or not at all.
#include "iso_time.h"
#include "sale_line_body.h"
#include "server_fixture.h"
#include "server_state.h"

#include <chrono>
#include <set>

namespace zavo::server::testing {
namespace {

// Turns a count of days into the zero-padded text the routes take for a day, so the fifth of March
// 2026 gives 2026-03-05.
std::string dayText(std::chrono::sys_days day)
{
    // The conversion splits the day count into year, month and day; sys_days itself has no such
    // parts to print.
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02u-%02u",
                  int(date.year()),
                  unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// Shared ground of the tests below. The helpers go through the routes by way of ok(), and the days
// they use are counted from `today`, which SetUp must have filled before a test body runs.
class DeliveryRunsTest : public EngineTest
{
protected:
    // Signs in first, then takes the day from the engine's clock and not from the machine's, since
    // the seeded runs are dated by the server.
    void SetUp() override
    {
        signInAdmin();
        // The server's local day, on which the demo made its runs.
        const std::string day = localDay(engine.state().clock.now());
        // Cuts the text at fixed places: 2026-12-24 gives 2026, 12 and 24. The first operand has
        // to be a chrono year, as that is what makes the slashes build a date instead of dividing
        // integers.
        today = std::chrono::sys_days(std::chrono::year(std::stoi(day.substr(0, 4)))
                                      / std::stoi(day.substr(5, 2)) / std::stoi(day.substr(8, 2)));
    }

    // Sends a request that must succeed and hands back its response. The check is an EXPECT, so a
    // refusal is reported with path and body while the test goes on with whatever came back; calls
    // meant to be refused use send() directly.
    json ok(const std::string &method, const std::string &path, const json &body = nullptr, QueryMap query = {})
    {
        const Answer answer = send(method, path, body, std::move(query));
        EXPECT_EQ(answer.status, 200) << path << " " << answer.body.dump();
        return answer.response();
    }
    // The first day after today with the given weekday.
    std::string next(std::chrono::weekday weekday) const
    {
        // Starts from tomorrow, so the result is one to seven days ahead: asked for Friday on a
        // Friday, it gives the Friday of the week after, not today.
        auto day = today + std::chrono::days(1);
        while (std::chrono::weekday(day) != weekday)
            day += std::chrono::days(1);
        return dayText(day);
    }
    // A new document of C0007 to deliver today, in the state `state`.
    long long newSale(const char *state)
    {
        // The header is made without lines, so a test can read the run's totals before it adds
        // any. The delivery date is midnight of `today`, which places the document on one of
        // today's runs.
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", 7},
                   {"desiredDeliveryDate", dayText(today) + "T00:00:00.000"},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}})["id"];
    }
    json runs(const std::string &day, bool showTransferred = true)
    {
        // The parameter is sent just for the false case; by default it is left out, and the run
        // then still counts the documents transferred away from it.
        QueryMap query{{"date", day}};
        if (!showTransferred)
            query.emplace("show_transferred", "false");
        return ok("GET", "/Delivery/Instance/Search", nullptr, query)["dataList"];
    }
    json runOf(const std::string &day, const std::string &code)
    {
        // Gives the first run with that code, or a null json when the round has no run that day,
        // which is why callers check is_object() where a missing run is possible.
        for (const auto &run : runs(day))
            if (run["deliveryRoundCode"] == code)
                return run;
        return json();
    }
    json rows(json filter)
    {
        // emplace leaves a key that is already there, so a filter that brings its own paging or
        // flag keeps it. A take of -1 asks for all the rows on one page.
        filter.emplace("_Page", 1);
        filter.emplace("_Take", -1);
        filter.emplace("include_all_instance_orders", true);
        return ok("POST", "/Delivery/Instance/Order/Search", filter)["dataList"];
    }
    std::vector<long long> headerIds(const json &list)
    {
        // Keeps the order of the rows, so two results can be compared with == as stop orders and
        // not just as sets of documents.
        std::vector<long long> ids;
        for (const auto &row : list)
            ids.push_back(row["headerId"].get<long long>());
        return ids;
    }
    json rowOf(const json &list, const std::string &status)
    {
        // Gives the first match in stop order, or null when there is none. An empty status finds a
        // document that has no log yet.
        for (const auto &row : list)
            if (row["status"] == status)
                return row;
        return json();
    }

    // The files of a record, as the report dialog lists them.
    json files(const std::string &entityType, long long entityId, const json &category = nullptr)
    {
        // With the category left null the list is not narrowed: a report with one signature and
        // two photos gives three files, and one file when SIGNATURE is asked for.
        return ok("POST",
                  "/File/List",
                  json{{"entityType", entityType}, {"entityId", entityId}, {"fileCategory", category},
                       {"isPhoto", true}, {"templateType", nullptr}});
    }
    std::string downloadedBase64(const std::string &entityType, long long fileId)
    {
        // The entity type travels with the file id because the id alone does not name a photo; the
        // wrong type is answered with 404.
        return ok("POST", "/File/Download", json{{"entityType", entityType}, {"fileId", fileId}, {"isPhoto", true}})
            ["content"];
    }

    // The server's local day, set in SetUp. Kept as a day count so that next() can add days across
    // month and year ends.
    std::chrono::sys_days today;
};

// Base64 of the eight bytes every PNG file starts with.
constexpr const char *kPngStart = "iVBORw0KGgo";

// Reads the same day twice and compares the run ids, so a search that made the runs anew each time
// would fail, then looks at weekdays on which fewer rounds run.
TEST_F(DeliveryRunsTest, TheSeedingDayHoldsBothRunsWithTheirOrdersMadeOnce)
{
    const json first = runs(dayText(today));
    // An ASSERT, since the lines below index both runs and reading past the end of a const json
    // array is undefined.
    ASSERT_EQ(first.size(), 2u) << first.dump();
    EXPECT_EQ(first[0]["deliveryRoundCode"], "R1");
    EXPECT_EQ(first[0]["status"], "IN_PROGRESS");
    EXPECT_EQ(first[0]["delivererName"], "Marc Lefevre");
    EXPECT_EQ(first[1]["deliveryRoundCode"], "R2");
    EXPECT_EQ(first[1]["status"], "PLANNED");
    // The counts are floors: more demo documents on a run keep this passing, fewer than four or
    // three do not.
    EXPECT_GE(first[0]["ordersCount"].get<long long>(), 4);
    EXPECT_GE(first[1]["ordersCount"].get<long long>(), 3);
    EXPECT_GT(first[0]["totalPackages"].get<long long>(), 0);
    EXPECT_GT(first[0]["totalWeight"].get<double>(), 0);
    const json again = runs(dayText(today));
    EXPECT_EQ(again[0]["id"], first[0]["id"]);
    EXPECT_EQ(again[1]["id"], first[1]["id"]);

    // Only the rounds that run that weekday: none on Sunday, the morning one on Friday.
    EXPECT_TRUE(runs(next(std::chrono::Sunday)).empty());
    // Friday is found with next(), so it lies after today; its run has no delivery behind it and
    // must read PLANNED, unlike today's R1.
    const json friday = runs(next(std::chrono::Friday));
    ASSERT_EQ(friday.size(), 1u);
    EXPECT_EQ(friday[0]["deliveryRoundCode"], "R1");
    EXPECT_EQ(friday[0]["status"], "PLANNED");
    // The text has the right shape but February has no 30th day, so the route has to check the
    // calendar and not just the pattern.
    EXPECT_EQ(send("GET", "/Delivery/Instance/Search", nullptr, {{"date", "2026-02-30"}}).status, 400);
}

// Walks through the kinds of row the morning run holds: a delivered one, a refused one and one
// nobody has logged yet, told apart by status and reason.
TEST_F(DeliveryRunsTest, OrderRowsCarryTheLastLogOrIdZeroWithTheirSalesHeader)
{
    const json morning = runOf(dayText(today), "R1");
    const json list = rows({{"instance_id", morning["id"]}});
    // The run's own count and the number of its rows are worked out for two different routes, and
    // they have to agree.
    ASSERT_EQ(list.size(), morning["ordersCount"].get<std::size_t>());
    const json delivered = rowOf(list, "DELIVERED");
    ASSERT_TRUE(delivered.is_object()) << list.dump();
    EXPECT_GT(delivered["id"].get<long long>(), 0);
    EXPECT_EQ(delivered["signerName"], "Claire Martin");
    EXPECT_EQ(delivered["header"]["customerCode"], "C0007");
    EXPECT_EQ(delivered["roundCode"], "R1");
    const json refusal = rowOf(list, "NOT_DELIVERED");
    EXPECT_FALSE(refusal.is_null());
    const json pending = rowOf(list, "");
    ASSERT_TRUE(pending.is_object());
    // The row's id is that of the log, so a document without one shows 0, while the run and the
    // sales header are filled in all the same.
    EXPECT_EQ(pending["id"], 0);
    EXPECT_EQ(pending["instanceId"], morning["id"]);
    // The outer header is the sales document, the inner one a text field of that document.
    EXPECT_TRUE(pending["header"]["header"].is_string());
    // In stop order: customer 7's address comes first of them in the morning round.
    EXPECT_EQ(list[0]["header"]["customerCode"], "C0007");

    // Stays null if no row was refused. Indexing it below then gives a null with size 0, so the
    // ASSERT on two details fails cleanly instead of the test reading a missing row.
    json refusedRow;
    for (const auto &row : list)
        if (row["reason"] == "REFUSED")
            refusedRow = row;
    ASSERT_EQ(refusedRow["refusedDetails"].size(), 2u);
    EXPECT_TRUE(refusedRow["refusedDetails"][0]["salDetail"]["id"].is_number());

    // The whole day: both runs; without the unlogged documents, only the three logs.
    const json day = rows({{"delivery_date", dayText(today)}});
    EXPECT_EQ(day.size(), list.size() + runOf(dayText(today), "R2")["ordersCount"].get<std::size_t>());
    const json logged = ok("POST",
                           "/Delivery/Instance/Order/Search",
                           json{{"_Page", 1}, {"_Take", -1}, {"instance_id", morning["id"]},
                                {"include_all_instance_orders", false}})["dataList"];
    EXPECT_EQ(logged.size(), 3u);
    // Neither a run nor a day is given, and the search refuses this instead of returning rows of
    // all runs.
    EXPECT_EQ(send("POST", "/Delivery/Instance/Order/Search", json{{"_Page", 1}}).status, 400);
}

// The rows are written from the sales headers' kept texts: each row still
// reads as one record in its keys' order, its header is the document as it
// reads by id, and a change of the document shows at once.
TEST_F(DeliveryRunsTest, OrderRowsHoldTheWholeSalesHeaderAsItNowReads)
{
    const json morning = runOf(dayText(today), "R1");
    const json list = rows({{"instance_id", morning["id"]}});
    // Four rows are needed further down, where the second page of two is compared with list[2] and
    // list[3].
    ASSERT_GE(list.size(), 4u);
    // Names and order both count, since two vectors are compared. A missing, extra or displaced
    // key in the written row fails the test.
    const std::vector<std::string> keys{"id", "instanceId", "headerId", "status", "latitude", "longitude",
                                        "comment", "reason", "signatureRefused", "signerName", "header",
                                        "instanceDeliveryDate", "roundCode", "roundName", "delivererName",
                                        "totalPackages", "totalWeight", "refusedDetails"};
    for (const auto &row : list) {
        std::vector<std::string> written;
        for (const auto &[key, value] : row.items())
            written.push_back(key);
        EXPECT_EQ(written, keys);
        // Each row's document is read again through its own route, so the embedded header is held
        // against the full record and not against a few chosen fields.
        const json document = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(row["headerId"].get<long long>())}});
        EXPECT_EQ(row["header"], document) << row["headerId"];
    }

    const json pending = rowOf(list, "");
    ASSERT_TRUE(pending.is_object());
    // Works on a copy of the stored record and puts it back straight into the store, without going
    // through a sales route. The rows must pick up the new name from that alone.
    json stored = *engine.state().store.find("Sale", pending["headerId"].get<long long>());
    stored["customerCompanyName"] = "Poissonnerie renommée";
    engine.state().store.put("Sale", stored);
    // Counts the rows seen, because the check inside the loop would not run at all if the document
    // had dropped out. Exactly one also rules out a doubled row.
    int shown = 0;
    for (const auto &row : rows({{"delivery_date", dayText(today)}}))
        if (row["headerId"] == pending["headerId"]) {
            EXPECT_EQ(row["header"]["customerCompanyName"], "Poissonnerie renommée");
            ++shown;
        }
    EXPECT_EQ(shown, 1);

    // A page of the rows, counted over all of them.
    const json page = ok("POST",
                         "/Delivery/Instance/Order/Search",
                         json{{"_Page", 2}, {"_Take", 2}, {"instance_id", morning["id"]},
                              {"include_all_instance_orders", true}});
    EXPECT_EQ(page["totalListCount"], list.size());
    ASSERT_EQ(page["dataList"].size(), 2u);
    EXPECT_EQ(page["dataList"][0]["headerId"], list[2]["headerId"]);
    EXPECT_EQ(page["dataList"][1]["headerId"], list[3]["headerId"]);
}

// An order invoiced straight after its confirmation has still to be
// delivered: it goes on the day's run of its round like a confirmed one,
// while a quote of the same day stays off it.
TEST_F(DeliveryRunsTest, AnInvoicedDocumentOfTheDayGoesOnItsRun)
{
    // Both documents come from the same steps, for the same customer and day, so their state and
    // what is done with them decides which one reaches the run.
    const auto sale = [&](const char *state, const char *lineStatus) {
        const long long id = newSale(state);
        ok("POST", "/Sale/Detail/New", oneBoxSaleLine(id, 25, lineStatus));
        return id;
    };
    const long long invoiced = sale("O", "N");
    // Confirmation has to come before invoicing. The bare id is the body, and the same id goes in
    // the query as text.
    ok("POST", "/Sale/Confirm", invoiced, {{"id", std::to_string(invoiced)}});
    // The inner braces make a list of one id.
    ok("POST",
       "/Sale/Invoice/Generate",
       {{"deliveryNotesIds", {invoiced}}, {"invoiceDate", nullptr}, {"customerCode", "C0007"}});
    const json read = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(invoiced)}});
    // Makes sure the document really is invoiced; otherwise the test would only show that a
    // confirmed one is on the run.
    ASSERT_EQ(read["status"], "F");
    const long long quote = sale("Q", "Q");

    // The round of C0007's address for the day: R1, or R2 on Fridays.
    const json morning = runOf(dayText(today), read["deliveryRoundCode"].get<std::string>());
    const auto onRun = headerIds(rows({{"instance_id", morning["id"]}}));
    EXPECT_NE(std::find(onRun.begin(), onRun.end(), invoiced), onRun.end());
    EXPECT_EQ(std::find(onRun.begin(), onRun.end(), quote), onRun.end());
    // The run's count must match its rows, so the quote may not be counted there either.
    EXPECT_EQ(morning["ordersCount"].get<std::size_t>(), onRun.size());
}

// A document's packages are its lines' boxes added as typed: part boxes of
// 0.3, 0.6 and 0.1 make one package on its row and on its run, not the 0 of
// 0.9999999999999999 cut to its whole part.
TEST_F(DeliveryRunsTest, PackagesAddUpAsTypedOnTheRowAndTheRun)
{
    const std::string day = dayText(today);
    const long long id = newSale("O");
    // The round is read from the new document instead of being assumed, as it can differ with the
    // weekday.
    const std::string code = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}})
                                 ["deliveryRoundCode"];
    // Taken once the header exists but before it has a line, so the difference at the end comes
    // from the three lines alone.
    const long long before = runOf(day, code)["totalPackages"];
    for (const double boxes : {0.3, 0.6, 0.1}) {
        json line = oneBoxSaleLine(id, 25);
        line["box"] = boxes;
        // The weights are 3, 6 and 1, which add up to the 10.0 expected on the row.
        line["weight"] = boxes * 10;
        ok("POST", "/Sale/Detail/New", line);
    }
    const json run = runOf(day, code);
    // Remains null if the document is not on the run, which the ASSERT after the loop catches.
    json row;
    for (const auto &each : rows({{"instance_id", run["id"]}}))
        if (each["headerId"] == id)
            row = each;
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["totalPackages"], 1);
    EXPECT_EQ(row["totalWeight"], 10.0);
    EXPECT_EQ(run["totalPackages"].get<long long>() - before, 1);
}

// A part box is one more package to carry, and a run carries the packages
// of its rows:
//   document A: 1.5 boxes -> 2 packages, document B: 0.5 box -> 1 package,
//   run: 2 + 1 = 3 more packages.
TEST_F(DeliveryRunsTest, APartBoxIsAPackageAndTheRunCarriesItsRowsPackages)
{
    const std::string day = dayText(today);
    // Makes a whole document with a single line of the given boxes, weighing ten for each box.
    const auto saleOf = [&](double boxes) {
        const long long id = newSale("O");
        json line = oneBoxSaleLine(id, 25);
        line["box"] = boxes;
        line["weight"] = boxes * 10;
        ok("POST", "/Sale/Detail/New", line);
        return id;
    };
    // This one is made by hand and not with saleOf, because its round has to be known and the
    // run's packages read before its line is added.
    const long long first = newSale("O");
    const std::string code
        = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(first)}})["deliveryRoundCode"];
    const long long before = runOf(day, code)["totalPackages"];
    json line = oneBoxSaleLine(first, 25);
    line["box"] = 1.5;
    line["weight"] = 15.0;
    ok("POST", "/Sale/Detail/New", line);
    const long long second = saleOf(0.5);
    const json run = runOf(day, code);
    // A document missing from the run would read as 0 packages here, so it fails the checks below
    // instead of passing unseen.
    std::map<long long, long long> packages;
    for (const auto &row : rows({{"instance_id", run["id"]}}))
        packages[row["headerId"].get<long long>()] = row["totalPackages"].get<long long>();
    EXPECT_EQ(packages[first], 2);
    EXPECT_EQ(packages[second], 1);
    // Tells rounding per document from rounding per run: 1.5 + 0.5 is exactly 2 boxes, so rounding
    // the run's sum would give 2, while its rows carry 2 + 1 = 3.
    EXPECT_EQ(run["totalPackages"].get<long long>() - before, 3);
}

// Checks both changes twice, in the answer to the request and in a fresh read, since an answer
// could echo values that were not stored.
TEST_F(DeliveryRunsTest, TheStopOrderAndTheAssignmentAreKept)
{
    const json morning = runOf(dayText(today), "R1");
    const json filter{{"instance_id", morning["id"]}};
    std::vector<long long> order = headerIds(rows(filter));
    ASSERT_GE(order.size(), 3u);
    // Brings the third stop to the front and shifts the first two back: a, b, c, d becomes c, a,
    // b, d. It reaches begin() + 3, hence the ASSERT on three rows.
    std::rotate(order.begin(), order.begin() + 2, order.begin() + 3);
    const json answer = ok("PUT", "/Delivery/Instance/Order/UpdateOrder",
                           json{{"instanceId", morning["id"]}, {"headerIds", order}});
    EXPECT_EQ(headerIds(answer["dataList"]), order);
    EXPECT_EQ(headerIds(rows(filter)), order);
    // An id that is not on the run is refused with 409 and a cause that callers can test for,
    // unlike the plain 400 of a malformed request.
    const Answer foreign = send("PUT", "/Delivery/Instance/Order/UpdateOrder",
                                json{{"instanceId", morning["id"]}, {"headerIds", {999999}}});
    EXPECT_EQ(foreign.status, 409);
    EXPECT_EQ(foreign.cause(), "NOT_THE_RUN_DOCUMENTS");

    const json saved = ok("PUT", "/Delivery/Instance/Update",
                          json{{"instanceId", morning["id"]}, {"delivererId", 4}, {"vehicleId", 2}});
    EXPECT_EQ(saved["vehicleId"], 2);
    EXPECT_EQ(runOf(dayText(today), "R1")["vehicleId"], 2);
    // Run and vehicle are those just accepted, so it is deliverer 1 that causes the refusal.
    EXPECT_EQ(send("PUT", "/Delivery/Instance/Update",
                   json{{"instanceId", morning["id"]}, {"delivererId", 1}, {"vehicleId", 2}}).status,
              400);
}

// The history of a run tells its new driver and vehicle, and the history
// of each document moved in the stop order its new place.
TEST_F(DeliveryRunsTest, TheStopOrderAndTheAssignmentAreInTheHistory)
{
    const json morning = runOf(dayText(today), "R1");
    const long long runId = morning["id"].get<long long>();
    std::vector<long long> order = headerIds(rows({{"instance_id", runId}}));
    ASSERT_GE(order.size(), 2u);
    // Swapping the first two changes the place of both, so each of them must get an entry of its
    // own.
    std::swap(order[0], order[1]);
    ok("PUT", "/Delivery/Instance/Order/UpdateOrder", json{{"instanceId", runId}, {"headerIds", order}});
    // The update below clears the deliverer. That is a change only if there was one before, so
    // this has to hold for the history to have anything to tell.
    ASSERT_FALSE(morning["delivererId"].is_null());
    ok("PUT", "/Delivery/Instance/Update", json{{"instanceId", runId}, {"delivererId", nullptr}, {"vehicleId", 2}});

    // Collects the labels of all changed fields over all events of one record. The set makes the
    // number and order of the events irrelevant: one mention of a field is enough.
    const auto changedFields = [&](const char *path, const char *table, long long id) {
        const json history = ok("POST", path,
                                json{{"_Page", 1}, {"_Take", -1}, {"region", nullptr},
                                     {"tables", {table}}, {"entity_id", id}})["dataList"];
        std::set<std::string> fields;
        for (const auto &event : history)
            for (const auto &changed : event["tables"])
                for (const auto &field : changed["fields"])
                    fields.insert(field["label"].get<std::string>());
        return fields;
    };
    const std::set<std::string> run = changedFields("/Audit/Search", "dlv_round_instance", runId);
    EXPECT_TRUE(run.count("delivererId") && run.count("vehicleId")) << ::testing::PrintToString(run);
    // The new place is recorded on the sales document, not on the run, so it is looked up under
    // the sales history with the document's id.
    for (const long long moved : {order[0], order[1]})
        EXPECT_TRUE(changedFields("/Audit/Sale/Search", "sal_header", moved)
                        .count("deliveryRoundInstancePosition"))
            << "document " << moved;
}

// Follows one unlogged document to another day, looks at the run it left with and without
// transfers shown, then tries moves that must be refused.
TEST_F(DeliveryRunsTest, ATransferMovesThePendingDocumentAndLeavesATransferredLog)
{
    const json morning = runOf(dayText(today), "R1");
    const json list = rows({{"instance_id", morning["id"]}});
    const long long pending = rowOf(list, "")["headerId"].get<long long>();
    const std::string friday = next(std::chrono::Friday); // the afternoon round does not run then
    // Round 25 is the one read back below as R2. Its run for that Friday does not come from the
    // weekday plan, so the transfer has to bring it about.
    const json moved = ok("POST", "/Delivery/Instance/Order/Transfer",
                          json{{"headerId", pending}, {"targetRoundId", 25}, {"targetDate", friday},
                               {"transferReason", nullptr}});
    EXPECT_EQ(moved["status"], "TRANSFERRED");

    const json target = runOf(friday, "R2");
    ASSERT_TRUE(target.is_object());
    // The whole list is compared: the run exists for this document alone, and nothing else may
    // have been put on it.
    EXPECT_EQ(headerIds(rows({{"instance_id", target["id"]}})), std::vector<long long>{pending});
    const json shown = rows({{"instance_id", morning["id"]}, {"show_transferred", true}});
    EXPECT_EQ(rowOf(shown, "TRANSFERRED")["headerId"], pending);
    const json hidden = rows({{"instance_id", morning["id"]}, {"show_transferred", false}});
    EXPECT_TRUE(rowOf(hidden, "TRANSFERRED").is_null());
    // `list` was read before the transfer, so hiding the moved document leaves exactly one row
    // fewer.
    EXPECT_EQ(hidden.size(), list.size() - 1);

    // Uses send() because these moves must fail, and returns the full answer so that either the
    // cause or the status can be checked.
    const auto refusal = [&](long long headerId, const std::string &day) {
        return send("POST", "/Delivery/Instance/Order/Transfer",
                    json{{"headerId", headerId}, {"targetRoundId", 25}, {"targetDate", day}});
    };
    EXPECT_EQ(refusal(rowOf(list, "DELIVERED")["headerId"], friday).cause(), "ORDER_DELIVERED");
    // The document already stands on that Friday's R2 run, so asking for the same move again is
    // refused. Moves between different runs stay possible, as the test of the double transfer
    // shows.
    EXPECT_EQ(refusal(pending, friday).cause(), "ORDER_ALREADY_TRANSFERRED");
    EXPECT_EQ(refusal(pending, "tomorrow").status, 400);
}

// Tries a batch with one document that cannot move, checks that nothing changed, then sends a
// batch that can and counts both runs.
TEST_F(DeliveryRunsTest, ABatchMovesEveryDocumentOrNone)
{
    const json afternoon = runOf(dayText(today), "R2");
    const std::vector<long long> ids = headerIds(rows({{"instance_id", afternoon["id"]}}));
    ASSERT_GE(ids.size(), 2u);
    const std::string monday = next(std::chrono::Monday);
    const json morning = runOf(dayText(today), "R1");
    const long long delivered = rowOf(rows({{"instance_id", morning["id"]}}), "DELIVERED")["headerId"];

    // The movable document comes first. A batch that moved one after the other and stopped at the
    // delivered one would already have taken ids[0] away.
    const Answer mixed = send("POST", "/Delivery/Instance/Order/TransferBatch",
                              json{{"headerIds", {ids[0], delivered}}, {"targetRoundId", 24},
                                   {"targetDate", monday}});
    EXPECT_EQ(mixed.status, 409);
    // With transferred documents hidden, ids[0] would be gone from this list had it moved, so
    // equality shows that the whole batch was dropped.
    EXPECT_EQ(headerIds(rows({{"instance_id", afternoon["id"]}, {"show_transferred", false}})), ids);

    const json count = ok("POST", "/Delivery/Instance/Order/TransferBatch",
                          json{{"headerIds", {ids[0], ids[1]}}, {"targetRoundId", 24},
                               {"targetDate", monday}, {"transferReason", nullptr}});
    EXPECT_EQ(count, 2);
    // Monday's R1 can hold documents of its own, so the two are searched for instead of comparing
    // the whole list.
    const std::vector<long long> moved = headerIds(rows({{"instance_id", runOf(monday, "R1")["id"]}}));
    EXPECT_NE(std::find(moved.begin(), moved.end(), ids[0]), moved.end());
    EXPECT_NE(std::find(moved.begin(), moved.end(), ids[1]), moved.end());
    // By default the run keeps counting what left it; with transfers hidden the same run counts
    // two fewer. R2 is the second run of the day, hence the index 1.
    EXPECT_EQ(runOf(dayText(today), "R2")["ordersCount"].get<std::size_t>(), ids.size());
    EXPECT_EQ(runs(dayText(today), false)[1]["ordersCount"].get<std::size_t>(), ids.size() - 2);
}

// A document moved away, brought back and moved away again is still one of
// the run's documents: counted once, with its packages and its weight once.
TEST_F(DeliveryRunsTest, ADocumentTransferredAwayTwiceCountsOnceInItsFirstRun)
{
    const json before = runOf(dayText(today), "R2");
    const std::vector<long long> ids = headerIds(rows({{"instance_id", before["id"]}}));
    ASSERT_FALSE(ids.empty());
    const auto moveTo = [&](long long roundId, const std::string &day) {
        ok("POST",
           "/Delivery/Instance/Order/Transfer",
           json{{"headerId", ids[0]}, {"targetRoundId", roundId}, {"targetDate", day},
                {"transferReason", nullptr}});
    };
    const std::string monday = next(std::chrono::Monday);
    // Away, back and away again gives two transfers out of the same run. Counting transfers
    // instead of documents would add one order too many, with its packages and weight.
    moveTo(24, monday);
    moveTo(25, dayText(today));
    moveTo(24, monday);

    const json after = runOf(dayText(today), "R2");
    EXPECT_EQ(after["ordersCount"], before["ordersCount"]);
    EXPECT_EQ(after["totalPackages"], before["totalPackages"]);
    // Weights are sums of doubles, so the comparison allows for the last digits, which may depend
    // on the order of adding.
    EXPECT_DOUBLE_EQ(after["totalWeight"].get<double>(), before["totalWeight"].get<double>());
    EXPECT_EQ(runs(dayText(today), false)[1]["ordersCount"].get<std::size_t>(), ids.size() - 1);
    const std::vector<long long> shown = headerIds(rows({{"instance_id", after["id"]}, {"show_transferred", true}}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ids[0]), 1) << "one row, as it is counted once";
}

TEST_F(DeliveryRunsTest, TheDemoReportsKeepTheirSignaturePhotosAndRefusedLinePhotos)
{
    const json list = rows({{"instance_id", runOf(dayText(today), "R1")["id"]}});
    // This is the id of the log, not of the sales document: the files hang on the delivery report.
    const long long delivered = rowOf(list, "DELIVERED")["id"];
    const json signature = files("DELIVERY_ORDER", delivered, "SIGNATURE");
    ASSERT_EQ(signature.size(), 1u) << signature.dump();
    EXPECT_EQ(signature[0]["contentType"], "image/png");
    // rfind with position 0 looks at the very start only, so this asks whether the content begins
    // with the PNG signature.
    EXPECT_EQ(downloadedBase64("DELIVERY_ORDER", signature[0]["id"]).rfind(kPngStart, 0), 0u);
    const json all = files("DELIVERY_ORDER", delivered);
    ASSERT_EQ(all.size(), 3u) << "the signature and two photos";
    for (const auto &file : all)
        EXPECT_EQ(downloadedBase64("DELIVERY_ORDER", file["id"]).rfind(kPngStart, 0), 0u);

    // Each refused line has its own photo, under its own id; the access
    // incident, whose signature was refused, has no file.
    for (const auto &row : list) {
        if (row["reason"] == "REFUSED") {
            // A set, so that two refused lines sharing one id would leave a size of 1 and fail.
            std::set<long long> ids;
            for (const auto &detail : row["refusedDetails"]) {
                ids.insert(detail["id"].get<long long>());
                EXPECT_EQ(files("DELIVERY_ORDER_DETAIL", detail["id"]).size(), 1u);
            }
            EXPECT_EQ(ids.size(), 2u);
        }
        if (row["reason"] == "UNABLE_TO_ACCESS")
            EXPECT_TRUE(files("DELIVERY_ORDER", row["id"]).empty());
    }
    // A photo is named by its entity type too.
    EXPECT_EQ(send("POST", "/File/Download",
                   json{{"entityType", "DELIVERY_ORDER_DETAIL"}, {"fileId", all[1]["id"]}, {"isPhoto", true}})
                  .status,
              404);
}

// Posts logs through the test route for a document still pending on R2, first with a signature and
// photos, then with the signature refused.
TEST_F(DeliveryRunsTest, ThePhoneStandInRecordsALogWithItsSignatureAndPhotos)
{
    const json pending = rowOf(rows({{"instance_id", runOf(dayText(today), "R2")["id"]}}), "");
    ASSERT_TRUE(pending.is_object());
    // The log is addressed by sales document, without naming a run. One signature and the two
    // photos asked for make the three files expected below.
    const json log = ok("POST", "/_Test/Delivery/Log",
                        json{{"headerId", pending["headerId"]}, {"status", "DELIVERED"}, {"signerName", "Jean Roux"},
                             {"latitude", 48.1}, {"longitude", -1.6}, {"photoCount", 2}});
    const long long id = log["id"];
    EXPECT_EQ(files("DELIVERY_ORDER", id, "SIGNATURE").size(), 1u);
    EXPECT_EQ(files("DELIVERY_ORDER", id).size(), 3u);
    // A second log for the same document. Files belong to a log, so this one has none although the
    // first has three.
    const json refused = ok("POST", "/_Test/Delivery/Log",
                            json{{"headerId", pending["headerId"]}, {"status", "NOT_DELIVERED"},
                                 {"signatureRefused", true}, {"signerName", "Jean Roux"}});
    EXPECT_TRUE(files("DELIVERY_ORDER", refused["id"]).empty()) << "no signature when it was refused";
}

} // namespace
} // namespace zavo::server::testing
