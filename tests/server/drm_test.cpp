// The monthly excise declarations: computed from the month's moved documents
// in hectolitres per excise regime, corrected by regularisations while a
// draft, locked once validated, and printed.
#include "domains/drm.h"
#include "iso_time.h"
#include "print_test_support.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::testing {
namespace {

// The demo as written, the server's clock starting at `moment`.
ServerOptions clockAt(const char *moment)
{
    ServerOptions options = memoryOptions();
    options.startAt = parseIsoTime(moment);
    return options;
}

// A demo folder made at `moment`, its dates moved to that day.
ServerOptions madeOn(const char *moment)
{
    // Clearing demoDay is the one difference from clockAt, which moves the server's clock and
    // leaves the demo day as memoryOptions() set it.
    ServerOptions options = clockAt(moment);
    options.demoDay.reset();
    return options;
}

// Seen in mid-December 2026: November declared, December to declare.
class DrmTest : public PrintTest
{
protected:
    // With November already declared, a clock in mid-December makes December the next period, so
    // createDecember() works as a first step in the tests below.
    DrmTest()
        : PrintTest({}, clockAt("2026-12-15T10:00:00"))
    {}

    // Hands back the payload alone, a null json when the month has no declaration. Status and
    // cause are dropped here, so a test about a refusal calls send() itself.
    json byPeriod(int year, int month)
    {
        return send("GET", "/DRM/GetByPeriod", nullptr,
                    {{"year", std::to_string(year)}, {"month", std::to_string(month)}})
            .response();
    }
    // Returns the whole Answer, since some tests need the status or the cause of a refusal and not
    // just the new draft.
    Answer createDecember(const std::string &notes = "")
    {
        return send("POST", "/DRM/New", json{{"month", 12}, {"year", 2026}, {"notes", notes}});
    }
    // Returns a reference into `declaration`, valid as long as that object lives. Callers passing
    // a temporary, such as createDecember().response(), must copy the result within the same
    // statement, as the tests below do.
    static const json &lineOf(const json &declaration, const std::string &code)
    {
        for (const json &line : declaration["lines"])
            if (line["taxProductApplianceCode"] == code)
                return line;
        // Static so that the reference outlives the call. It is a null json, which is why callers
        // check is_object() before they index a line that may be missing.
        static const json none;
        return none;
    }
    // Sends notes with each call, empty by default. A line needs just its id and its
    // regularization.
    Answer update(const json &lines, const std::string &notes = "")
    {
        return send("PUT", "/DRM/Update",
                    json{{"month", 12}, {"year", 2026}, {"notes", notes}, {"lines", lines}});
    }
};

// November: 120 bottles of 75 cl of wine in, 18 out; 30 bottles of 70 cl of
// cognac at 40 % in, 4 out, its rate per hectolitre of pure alcohol.
TEST_F(DrmTest, TheDemoNovemberIsComputedFromItsDocumentsAndValidated)
{
    const json november = byPeriod(2026, 11);
    ASSERT_TRUE(november.is_object());
    EXPECT_EQ(november["status"], "VALIDATED");
    EXPECT_EQ(november["validatedUserName"], "Alice Martin");
    ASSERT_EQ(november["lines"].size(), 2u) << november.dump();
    struct Expected
    {
        const char *code, *unit;
        double entries, exits, closing, rate, amount;
    };
    // Wine: 120 × 0.75 l = 90 l = 0.9 hl in, 18 × 0.75 l = 0.135 hl out, and 0.135 × 4.2 = 0.567,
    // kept as 0.57. Cognac counts pure alcohol: 30 × 0.7 l × 40 % = 8.4 l = 0.084 in, 4 × 0.7 l ×
    // 40 % = 0.0112 out, and 0.0112 × 1852.35 = 20.746, kept as 20.75.
    for (const Expected &e : {Expected{"VIN-TRANQ", "HL", 0.9, 0.135, 0.765, 4.2, 0.57},
                              Expected{"SPIRITUEUX", "HLAP", 0.084, 0.0112, 0.0728, 1852.35, 20.75}}) {
        SCOPED_TRACE(e.code);
        const json &line = lineOf(november, e.code);
        ASSERT_TRUE(line.is_object());
        EXPECT_EQ(line["taxEntryUnit"], e.unit);
        EXPECT_DOUBLE_EQ(line["previousBalance"].get<double>(), 0);
        EXPECT_DOUBLE_EQ(line["entries"].get<double>(), e.entries);
        EXPECT_DOUBLE_EQ(line["exits"].get<double>(), e.exits);
        EXPECT_DOUBLE_EQ(line["closingBalance"].get<double>(), e.closing);
        // The tax falls on what left during the month, so the taxable volume equals the exits and
        // not the closing balance.
        EXPECT_DOUBLE_EQ(line["volumeTaxable"].get<double>(), e.exits);
        EXPECT_DOUBLE_EQ(line["taxEntryValue"].get<double>(), e.rate);
        EXPECT_DOUBLE_EQ(line["amount"].get<double>(), e.amount);
    }
    // The total adds the rounded line amounts: 0.57 + 20.75 = 21.32. Adding the unrounded ones
    // would give 21.313, hence 21.31.
    EXPECT_DOUBLE_EQ(november["totalAmount"].get<double>(), 21.32);
    EXPECT_TRUE(byPeriod(2026, 10).is_null()) << "a month without declaration has no payload";
}

TEST_F(DrmTest, TheNextPeriodFollowsTheLatestDeclarationAndOpensOnItsClosingBalances)
{
    // The answer is a full timestamp; its first ten characters are the date.
    EXPECT_EQ(send("GET", "/DRM/GetNextPeriod").response().get<std::string>().substr(0, 10),
              "2026-12-01");
    const Answer created = createDecember("Décembre");
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json &december = created.response();
    EXPECT_EQ(december["status"], "DRAFT");
    EXPECT_EQ(december["notes"], "Décembre");
    const json november = byPeriod(2026, 11);
    // Compared as json values without tolerance: a closing balance must be carried into the next
    // month unchanged.
    for (const char *code : {"VIN-TRANQ", "SPIRITUEUX"})
        EXPECT_EQ(lineOf(december, code)["previousBalance"], lineOf(november, code)["closingBalance"])
            << code;
    // December's wine: 144 bottles received, 18 delivered.
    EXPECT_DOUBLE_EQ(lineOf(december, "VIN-TRANQ")["entries"].get<double>(), 1.08);
    // 18 × 0.0075 hl. Equal to November's exits by coincidence of the demo, while the entries
    // differ: 144 × 0.0075 = 1.08.
    EXPECT_DOUBLE_EQ(lineOf(december, "VIN-TRANQ")["exits"].get<double>(), 0.135);
    // Creating the draft is enough to move the next period on, without validation, and December
    // rolls over into the next year.
    EXPECT_EQ(send("GET", "/DRM/GetNextPeriod").response().get<std::string>().substr(0, 10),
              "2027-01-01");

    // One declaration per month: the second request is refused with a conflict, and the search
    // below still counts two, November and December.
    const Answer twice = createDecember();
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.cause(), "DRM_EXISTS");
    const Answer search = send("POST", "/DRM/Search", json{{"_Page", 1}, {"_Take", 13}, {"_SortBy", json::object()}});
    ASSERT_EQ(search.status, 200);
    EXPECT_EQ(search.response()["totalListCount"], 2);
    EXPECT_EQ(search.response()["dataList"][0]["periodMonth"], 12) << "newest month first";
}

TEST_F(DrmTest, RegularisationsAndNotesAreAppliedByLineAndSurviveARecalculation)
{
    const json december = createDecember().response();
    // A copy of the line as first computed, kept to compare with the corrected and the
    // recalculated one.
    const json wine = lineOf(december, "VIN-TRANQ");
    const Answer saved = update(json::array({{{"id", wine["id"]}, {"regularization", -0.25}}}),
                                "corrigé");
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const json &line = lineOf(saved.response(), "VIN-TRANQ");
    EXPECT_DOUBLE_EQ(line["regularization"].get<double>(), -0.25);
    // The regularisation is added to the balance carried over, and the closing balance moves by
    // the same amount. For the wine, 0.765 - 0.25 = 0.515 at opening, then 0.515 + 1.08 - 0.135 =
    // 1.46 at closing instead of 1.71.
    EXPECT_DOUBLE_EQ(line["openingBalance"].get<double>(),
                     wine["previousBalance"].get<double>() - 0.25);
    EXPECT_NEAR(line["closingBalance"].get<double>(),
                wine["closingBalance"].get<double>() - 0.25, 1e-9);
    EXPECT_EQ(saved.response()["notes"], "corrigé");
    EXPECT_EQ(byPeriod(2026, 12)["lines"], saved.response()["lines"]) << "stored";

    // An id that belongs to no line of the declaration is refused rather than skipped.
    const Answer unknown = update(json::array({{{"id", 987654}, {"regularization", 1.0}}}));
    EXPECT_EQ(unknown.status, 409);
    EXPECT_EQ(unknown.cause(), "DRM_LINE_UNKNOWN");

    const Answer recalculated = send("PUT", "/DRM/Recalculate", nullptr, {{"year", "2026"}, {"month", "12"}});
    ASSERT_EQ(recalculated.status, 200) << recalculated.body.dump();
    const json &again = lineOf(recalculated.response(), "VIN-TRANQ");
    // As the ids change, the regularisation checked next cannot have been carried over by line id.
    // An id read before a recalculation no longer designates the wine line.
    EXPECT_NE(again["id"], wine["id"]) << "the lines are built anew";
    EXPECT_DOUBLE_EQ(again["regularization"].get<double>(), -0.25);
    EXPECT_EQ(recalculated.response()["notes"], "corrigé");
}

// A validated December document of wine (product 40, bottles of 75 cl), put
// straight in the store.
struct ExciseDocument
{
    // The store collections that receive the document's header and its single line.
    const char *headers, *lines;
    const char *type; // "CREDIT_NOTE" for a return
    double bottles;
};

// Receipts and sales number their documents each on their own: a receipt and
// a sale credit note under one id are each counted with their own sign, a
// supplier return takes its bottles off the entries, and a return typed below
// zero brings its bottles back as one typed above zero does.
TEST_F(DrmTest, EachDocumentCountsWithTheSignOfItsOwnKind)
{
    // 75 cl is 0.75 l, and a hectolitre is 100 l.
    constexpr double kHectolitresPerBottle = 0.0075;
    struct Case
    {
        const char *name;
        std::vector<ExciseDocument> documents;
        double entries, exits; // change in hectolitres
    };
    // Expected changes in hectolitres: +0.3 entries with -0.06 exits, then -0.09 entries, then
    // -0.06 exits. The last is what eight bottles typed above zero give in the first case.
    const Case cases[] = {
        {"a receipt and a sale credit note under one id",
         {{"Arrival", "ArrivalDetail", "ORDER", 40}, {"Sale", "SaleDetail", "CREDIT_NOTE", 8}},
         40 * kHectolitresPerBottle, -8 * kHectolitresPerBottle},
        {"a supplier return", {{"Arrival", "ArrivalDetail", "CREDIT_NOTE", 12}},
         -12 * kHectolitresPerBottle, 0},
        {"a sale return typed below zero", {{"Sale", "SaleDetail", "CREDIT_NOTE", -8}},
         0, -8 * kHectolitresPerBottle},
    };
    // Taken once and used by each case, which holds because a case removes its documents before
    // the next one starts. The draft also has to exist for Recalculate to work on.
    const json before = lineOf(createDecember().response(), "VIN-TRANQ");
    ASSERT_TRUE(before.is_object());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerState &state = engine.state();
        // The larger of the two next ids serves both collections, so that a receipt and a sale can
        // share one number.
        const long long id = std::max(state.store.nextId("Arrival"), state.store.nextId("Sale"));
        std::vector<std::pair<std::string, long long>> written;
        state.database.transaction([&] {
            for (const ExciseDocument &document : c.documents) {
                state.store.put(document.headers, json{{"id", id}, {"type", document.type},
                                                       {"status", "V"},
                                                       {"deliveryDate", "2026-12-09T00:00:00.000"}});
                const long long lineId = state.store.nextId(document.lines);
                state.store.put(document.lines, json{{"id", lineId}, {"headerId", id},
                                                     {"productId", 40}, {"unit", document.bottles}});
                written.push_back({document.headers, id});
                written.push_back({document.lines, lineId});
            }
        });
        // Documents put straight in the store reach the declaration through this recalculation.
        const Answer recalculated
            = send("PUT", "/DRM/Recalculate", nullptr, {{"year", "2026"}, {"month", "12"}});
        ASSERT_EQ(recalculated.status, 200) << recalculated.body.dump();
        const json &wine = lineOf(recalculated.response(), "VIN-TRANQ");
        const double entries = before["entries"].get<double>() + c.entries;
        const double exits = before["exits"].get<double>() + c.exits;
        EXPECT_NEAR(wine["entries"].get<double>(), entries, 1e-9);
        EXPECT_NEAR(wine["exits"].get<double>(), exits, 1e-9);
        // In the first case: entries 1.08 + 0.3 = 1.38, exits 0.135 - 0.06 = 0.075, closing 0.765
        // + 1.38 - 0.075 = 2.07.
        EXPECT_NEAR(wine["closingBalance"].get<double>(),
                    before["openingBalance"].get<double>() + entries - exits, 1e-9);
        // Without this removal the next case would count these bottles on top of its own.
        state.database.transaction([&] {
            for (const auto &[collection, documentId] : written)
                state.store.remove(collection, documentId);
        });
    }
}

TEST_F(DrmTest, AValidatedDeclarationRefusesEveryChangeWithAMessage)
{
    const json december = createDecember().response();
    const std::string id = std::to_string(december["id"].get<long long>());
    const Answer validated = send("PUT", "/DRM/Validate", nullptr, {{"id", id}});
    ASSERT_EQ(validated.status, 200) << validated.body.dump();
    EXPECT_EQ(validated.response(), true);
    const json stored = byPeriod(2026, 12);
    EXPECT_EQ(stored["status"], "VALIDATED");
    EXPECT_EQ(stored["validatedUserName"], "Alice Martin");
    EXPECT_TRUE(stored["validatedDate"].is_string());

    // A braced list is evaluated in order, so the requests run one after the other. Delete comes
    // last: had it gone through earlier, the others would have met a missing declaration instead
    // of a validated one.
    const std::vector<Answer> refused{
        send("PUT", "/DRM/Validate", nullptr, {{"id", id}}),
        update(json::array(), "late"),
        send("PUT", "/DRM/Recalculate", nullptr, {{"year", "2026"}, {"month", "12"}}),
        send("DELETE", "/DRM/Delete", nullptr, {{"id", id}}),
    };
    for (const Answer &answer : refused) {
        EXPECT_EQ(answer.status, 409) << answer.body.dump();
        EXPECT_EQ(answer.cause(), "DRM_VALIDATED");
        // The message must name the period to the user, as month/year.
        EXPECT_NE(answer.body["error"]["error"]["errorMessage"].get<std::string>().find("12/2026"),
                  std::string::npos)
            << answer.body.dump();
    }
    // Still the notes given at creation: the refused update left no trace of "late".
    EXPECT_EQ(byPeriod(2026, 12)["notes"], "");
}

TEST_F(DrmTest, ADraftIsDeletedAndBadPeriodsAreRefused)
{
    const json december = createDecember().response();
    const Answer deleted = send("DELETE", "/DRM/Delete", nullptr,
                                {{"id", std::to_string(december["id"].get<long long>())}});
    EXPECT_EQ(deleted.response(), true);
    EXPECT_TRUE(byPeriod(2026, 12).is_null());
    // Months 13 and 0 lie just outside the range and are bad requests (400), whereas a valid month
    // with no declaration is not found (404).
    EXPECT_EQ(send("POST", "/DRM/New", json{{"month", 13}, {"year", 2026}, {"notes", ""}}).status, 400);
    EXPECT_EQ(send("PUT", "/DRM/Recalculate", nullptr, {{"year", "2026"}, {"month", "0"}}).status, 400);
    EXPECT_EQ(update(json::array()).status, 404) << "no December any more";
}

TEST_F(DrmTest, OnlyUsersWithTheSettingsRightWriteOrReadDeclarations)
{
    // The requests that follow run as the operator, until signInAdmin() below.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(createDecember().cause(), "ACCESS_DENIED");
    EXPECT_EQ(send("PUT", "/DRM/Validate", nullptr, {{"id", "1"}}).cause(), "ACCESS_DENIED");
    EXPECT_EQ(send("GET", "/DRM/GetByPeriod", nullptr, {{"year", "2026"}, {"month", "11"}}).cause(),
              "ACCESS_DENIED");
    signInAdmin();
    // The same read that was just refused succeeds for the administrator, so the refusal came from
    // the user's rights and not from the request.
    EXPECT_TRUE(byPeriod(2026, 11).is_object());
}

TEST_F(DrmTest, ThePrintedDeclarationNamesThePeriodEachRegimeAndTheTotal)
{
    const long long id = byPeriod(2026, 11)["id"].get<long long>();
    // Printed in French, hence the decimal comma expected in "21,32" for a total of 21.32.
    const PrintedAnswer printed = fetch("GET", "/Print/DRM/Declaration", {{"id", std::to_string(id)}},
                                        nullptr, "fr-FR");
    EXPECT_PRINTED_PDF(printed);
    for (const char *expected : {"11/2026", "VIN-TRANQ - Vins tranquilles",
                                 "SPIRITUEUX - Spiritueux et eaux-de-vie", "21,32", "Alice Martin"})
        EXPECT_NE(printed.text.find(expected), std::string::npos) << expected << "\n" << printed.text;
}

// A regime kept without a name is printed by its code alone.
TEST_F(DrmTest, APrintedRegimeWithoutANameReadsItsCodeAlone)
{
    // Dereferencing copies the stored declaration, so the blanked name takes effect with the put()
    // below. It goes through the store because November is validated and the routes refuse to
    // change it.
    json november = *engine.state().store.find(drm::kDeclarations, byPeriod(2026, 11)["id"].get<long long>());
    for (json &line : november["lines"])
        if (line["taxProductApplianceCode"] == "VIN-TRANQ")
            line["taxProductApplianceName"] = "";
    engine.state().store.put(drm::kDeclarations, november);
    const PrintedAnswer printed = fetch("GET", "/Print/DRM/Declaration",
                                        {{"id", std::to_string(november["id"].get<long long>())}}, nullptr, "fr-FR");
    EXPECT_PRINTED_PDF(printed);
    EXPECT_NE(printed.text.find("VIN-TRANQ"), std::string::npos) << printed.text;
    // The code must not be followed by a dash leading to nothing, while the other regime keeps its
    // "code - name" form.
    EXPECT_EQ(printed.text.find("VIN-TRANQ -"), std::string::npos) << printed.text;
    EXPECT_NE(printed.text.find("SPIRITUEUX - Spiritueux et eaux-de-vie"), std::string::npos) << printed.text;
}

// Made on another day, the demo declares the month before that day.
TEST(DrmDemoTest, TheDemoDeclaresTheMonthBeforeTheDayTheFolderIsMade)
{
    struct Case
    {
        const char *madeAt;
        int year, month;
    };
    // The second case crosses a year, January 2027 giving December 2026. At half past midnight, a
    // day read even one hour too early would fall in December and give November.
    for (const Case &c : {Case{"2027-03-10T10:00:00", 2027, 2}, Case{"2027-01-01T00:30:00", 2026, 12}}) {
        SCOPED_TRACE(c.madeAt);
        // Each case builds its own engine, since the demo's dates are settled when the folder is
        // made.
        Engine engine(madeOn(c.madeAt));
        const std::vector<json> declarations = engine.state().store.all(drm::kDeclarations);
        ASSERT_EQ(declarations.size(), 1u);
        EXPECT_EQ(declarations[0]["periodYear"], c.year);
        EXPECT_EQ(declarations[0]["periodMonth"], c.month);
        EXPECT_EQ(declarations[0]["status"], drm::kValidated);
    }
}

} // namespace
} // namespace zavo::server::testing
