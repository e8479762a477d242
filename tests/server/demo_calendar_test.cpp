// The demo's dates follow the day its folder is made: written as on the
// reference day, moved by the days between that day and the folder's.
#include "demo_calendar.h"
#include "domains/demo_history.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "server_fixture.h"
#include "server_state.h"
#include "time_zone_guard.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace zavo::server::testing {
namespace {

namespace fs = std::filesystem;

// A folder made on `day` at ten, the demo's dates moved to it.
ServerOptions madeOn(const std::string &day)
{
    // Clears the fixture's fixed demo day so that the start time decides it: the folder's day is
    // then the day the server's clock begins on.
    ServerOptions options = memoryOptions();
    options.demoDay.reset();
    options.startAt = parseIsoTime(day + "T10:00:00");
    return options;
}

json fileDocuments(const fs::path &file)
{
    // The parse throws on a missing or broken file, so a bad demo file fails the test instead of
    // counting as empty.
    std::ifstream in(file);
    return json::parse(in);
}

// Every date of the demo files, for each record of a collection the server
// holds: the file's text beside the stored one, with where it comes from.
struct SeededText
{
    // Collection, id and key, as in Sale 12 deliveryDate, to name the record when a comparison
    // fails.
    std::string where;
    std::string written;
    std::string stored;
};

// Pairs the demo files with the store by collection and id. It looks at the top-level fields of
// each document; dates nested deeper are covered by the test of moveDates.
std::vector<SeededText> seededTexts(Engine &engine)
{
    std::vector<SeededText> texts;
    const fs::path folder = fs::path(engine.state().options.seedDir) / "demo";
    for (const auto &entry : fs::directory_iterator(folder)) {
        const std::string collection = entry.path().stem().string();
        // The file's name without its ending is the collection, and a file whose name has no
        // schema is passed over.
        if (entry.path().extension() != ".json" || !engine.state().schemas.count(collection))
            continue;
        for (const json &document : fileDocuments(entry.path())) {
            const auto stored = engine.state().store.find(collection, document["id"].get<long long>());
            if (!stored)
                continue;
            // A field counts as a date if its whole text parses as a time, so codes and names drop
            // out here without a list of keys.
            for (const auto &[key, value] : document.items())
                if (value.is_string() && parseIsoTime(value.get<std::string>())
                    && (*stored)[key].is_string())
                    texts.push_back({collection + " " + document["id"].dump() + " " + key,
                                     value.get<std::string>(),
                                     (*stored)[key].get<std::string>()});
        }
    }
    return texts;
}

// Runs a table of texts through one calendar: whole days move by the day count, bare months by the
// month count, and everything else must come back unchanged.
TEST(DemoCalendarTest, DatesMoveByTheDaysFromTheReferenceDayAndNothingElseDoes)
{
    // UTC stamps keep their local hour when they move, so the expected texts depend on the zone:
    // 08:00Z is 9:00 in winter Paris, and 9:00 in summer is 07:00Z.
    const zavo::test::TimeZoneGuard paris{"Europe/Paris"};
    const DemoCalendar calendar("2027-05-10");
    // From 23 December to 10 May: 8 days left in December, then 31 + 28 + 31 + 30, then 10, which
    // makes 138.
    EXPECT_EQ(calendar.days(), 138);
    // Counted from month to month, December to May, whatever the day in the month.
    EXPECT_EQ(calendar.months(), 5);
    struct Case
    {
        const char *written;
        const char *moved;
    };
    for (const Case &c : {
             Case{"2026-12-18T00:00:00.000", "2027-05-05T00:00:00.000"},
             Case{"2026-12-18", "2027-05-05"},
             Case{"2026-12-23T18:00:00", "2027-05-10T18:00:00"},
             Case{"2026-01-05T08:00:00.000000Z", "2026-05-23T07:00:00.000000Z"}, // 9:00 in Paris, winter then summer
             Case{"2026-12-31T23:30Z", "2027-05-18T22:30Z"},                     // 00:30 on 1 January then 19 May
             Case{"2026-12-18T08:00:00+01:00", "2027-05-05T08:00:00+01:00"},
             Case{"2026-11", "2027-04"},
             Case{"2026-12", "2027-05"},
             // Laws in force for years, open ends and birth dates stay.
             Case{"2014-01-01T00:00:00.000", "2014-01-01T00:00:00.000"},
             Case{"2099-12-31T00:00:00", "2099-12-31T00:00:00"},
             Case{"1971-04", "1971-04"},
             // Codes that hold a year or a month are no dates.
             Case{"CMD-2612-02", "CMD-2612-02"},
             Case{"DAE-2026-0112", "DAE-2026-0112"},
             Case{"2026-13", "2026-13"},
             Case{"2026-02-30", "2026-02-30"},
             Case{"2026-12-18 rue du Port", "2026-12-18 rue du Port"},
             Case{"", ""},
         }) {
        EXPECT_EQ(calendar.moved(c.written), c.moved) << c.written;
    }
}

// The shift can be negative: 23 December is day 357 of the year and 1 February day 32, so 32 - 357
// = -325 days, and 2 - 12 = -10 months.
TEST(DemoCalendarTest, AFolderMadeEarlierMovesBackAcrossTheYear)
{
    const DemoCalendar calendar("2026-02-01");
    EXPECT_EQ(calendar.days(), -325);
    EXPECT_EQ(calendar.months(), -10);
    EXPECT_EQ(calendar.moved("2026-12-18T00:00:00.000"), "2026-01-27T00:00:00.000");
    // Day 5 of 2026 less 325 days falls on day 45 of 2025, which is 14 February.
    EXPECT_EQ(calendar.moved("2026-01-05"), "2025-02-14");
    EXPECT_EQ(calendar.moved("2026-01"), "2025-03");
}

TEST(DemoCalendarTest, TheReferenceDayOrADayThatIsNoneLeavesEveryDate)
{
    // Three of these are no days, one of them well formed but not in the calendar. They must fall
    // back to the reference day and not to some shifted or empty date.
    for (const char *day : {DemoCalendar::kReferenceDay, "", "2027-02-30", "tomorrow"}) {
        const DemoCalendar calendar(day);
        EXPECT_EQ(calendar.days(), 0) << day;
        EXPECT_EQ(calendar.folderDay(), DemoCalendar::kReferenceDay) << day;
        EXPECT_EQ(calendar.moved("2026-12-18T07:30:00.000000Z"), "2026-12-18T07:30:00.000000Z");
        EXPECT_EQ(calendar.moved("2026-11"), "2026-11");
    }
}

TEST(DemoCalendarTest, MovesTheDatesInsideDocumentsAtAnyDepth)
{
    // One day after the reference day, so days move by 1 but months by 0: that is why the month in
    // `period` keeps its text.
    const DemoCalendar calendar("2026-12-24");
    // The id is a number that looks like a date and the code starts with one; neither is a text
    // that is a date as a whole, so both must stay.
    json document{{"id", 20261218},
                  {"code", "2026-12-18-A"},
                  {"deliveryDate", "2026-12-18T00:00:00.000"},
                  {"lines", json::array({json{{"date", "2026-12-01"}, {"box", 2}}})},
                  {"period", json{{"month", "2026-12"}}}};
    calendar.moveDates(document);
    EXPECT_EQ(document["id"], 20261218);
    EXPECT_EQ(document["code"], "2026-12-18-A");
    EXPECT_EQ(document["deliveryDate"], "2026-12-19T00:00:00.000");
    EXPECT_EQ(document["lines"][0]["date"], "2026-12-02");
    EXPECT_EQ(document["lines"][0]["box"], 2);
    EXPECT_EQ(document["period"]["month"], "2026-12");
}

TEST(DemoFolderDayTest, AFolderMadeOnTheReferenceDayHoldsTheFilesAsWritten)
{
    ServerOptions options = madeOn(DemoCalendar::kReferenceDay);
    Engine engine(options);
    const std::vector<SeededText> texts = seededTexts(engine);
    // Guards the loop below, which would pass without checking anything if no dates had been
    // found.
    ASSERT_GT(texts.size(), 500u);
    for (const SeededText &text : texts)
        EXPECT_EQ(text.stored, text.written) << text.where;
}

// Made on 10 May 2027: every date of the files moved by 138 days, the
// documents of the demo's December in the folder's May, its lots with them.
TEST(DemoFolderDayTest, AFolderMadeOnAnotherDayHoldsEveryDemoDateMovedToIt)
{
    // The unmoved folder gives the expected values for records that come from no file, such as
    // lots received while seeding.
    Engine asWritten(madeOn(DemoCalendar::kReferenceDay));
    Engine engine(madeOn("2027-05-10"));
    const DemoCalendar calendar("2027-05-10");
    std::size_t moved = 0;
    for (const SeededText &text : seededTexts(engine)) {
        EXPECT_EQ(text.stored, calendar.moved(text.written)) << text.where;
        // Adds 1 for each text that differs from the file. The total shows that the dates really
        // moved and were not mostly fixed ones that stay.
        moved += text.stored != text.written;
    }
    EXPECT_GT(moved, 500u);

    for (const json &lot : asWritten.state().store.all(stock::kLots)) {
        // Both folders are seeded by the same steps, so a lot must carry the same id in each.
        const auto movedLot = engine.state().store.find(stock::kLots, lot["id"].get<long long>());
        ASSERT_TRUE(movedLot) << lot["id"];
        // Lots received while seeding are dated by the clock, to the second.
        for (const char *key : {"createDate", "deliveryDate"})
            EXPECT_EQ(localDayOf((*movedLot)[key].get<std::string>()),
                      localDayOf(calendar.moved(lot[key].get<std::string>())))
                << lot["id"] << " " << key;
    }

    // The day's scripted documents; the demo's past has ids of its own.
    const auto inMonth = [](Engine &folder, const char *collection, const std::string &month,
                            const DemoCalendar &seenFrom) {
        std::size_t count = 0;
        // The record's date is first moved by `seenFrom`, then its month compared. The unmoved
        // folder is thus counted as if shifted, the moved one as it stands.
        for (const json &record : folder.state().store.all(collection))
            count += record["id"].get<long long>() < demo_history::kFirstId
                     && localMonthOf(seenFrom.moved(record.value("deliveryDate", std::string()))) == month;
        return count;
    };
    const DemoCalendar unmoved(DemoCalendar::kReferenceDay);
    for (const char *collection : {"Sale", "Arrival"}) {
        SCOPED_TRACE(collection);
        // May 2027 less 138 days runs from 14 December 2026 to 13 January 2027, so these are the
        // scripted documents written for that span.
        const std::size_t inMay = inMonth(asWritten, collection, "2027-05", calendar);
        EXPECT_GT(inMay, 5u);
        EXPECT_EQ(inMonth(engine, collection, "2027-05", unmoved), inMay);
        EXPECT_EQ(inMonth(engine, collection, "2026-12", unmoved), 0u);
    }
}

// The demo's past ends before the folder's day and leaves no month empty up to it.
TEST(DemoFolderDayTest, TheDemosPastRunsUpToTheFolderDayWithEveryMonthFilled)
{
    Engine engine(madeOn("2027-05-10"));
    struct Dated
    {
        const char *collection;
        const char *key;
    };
    // Months are kept as year-month texts, whose sorted order is calendar order, so begin() is the
    // earliest and rbegin() the latest.
    std::set<std::string> saleMonths, purchaseMonths;
    std::size_t pastDocuments = 0;
    for (const Dated &dated : {Dated{"Sale", "deliveryDate"},
                               Dated{"Arrival", "deliveryDate"},
                               Dated{"SaleInvoice", "invoiceDate"},
                               Dated{"ArrivalInvoice", "invoiceDate"},
                               Dated{"CustomerPayment", "paymentDate"},
                               Dated{"Lot", "deliveryDate"}}) {
        SCOPED_TRACE(dated.collection);
        for (const json &record : engine.state().store.all(dated.collection)) {
            const std::string day = localDayOf(record.value(dated.key, std::string()));
            if (day.empty())
                continue;
            // Just the generated past must end by the folder's day; scripted documents may be
            // dated later. Comparing the texts works because year, month and day are zero-padded
            // in that order.
            if (record["id"].get<long long>() >= demo_history::kFirstId) {
                ++pastDocuments;
                EXPECT_LE(day, "2027-05-10") << record["id"];
            }
            if (std::string(dated.collection) == "Sale")
                saleMonths.insert(day.substr(0, 7));
            if (std::string(dated.collection) == "Arrival")
                purchaseMonths.insert(day.substr(0, 7));
        }
    }
    EXPECT_GT(pastDocuments, 500u);
    for (const auto *months : {&saleMonths, &purchaseMonths}) {
        // Seventeen months ending in May 2027 reach back to January 2026 at least.
        ASSERT_GE(months->size(), 17u);
        EXPECT_EQ(*months->rbegin(), "2027-05");
        // From the first month on, not one without documents.
        const std::string first = *months->begin();
        int year = std::stoi(first.substr(0, 4)), month = std::stoi(first.substr(5, 2));
        // Steps month by month from the first, as often as there are months in the set. A gap
        // makes the walk hit a missing one: with January and March alone, the second step asks for
        // February.
        for (std::size_t filled = 0; filled < months->size(); ++filled) {
            char text[8];
            std::snprintf(text, sizeof text, "%04d-%02d", year, month);
            EXPECT_TRUE(months->count(text)) << text;
            // The month moves first, as the year depends on it: after December, 12 % 12 + 1 is 1,
            // and the next line then adds a year.
            month = month % 12 + 1;
            year += month == 1;
        }
    }
}

// The documents the demo plays through the routes take their written days
// moved: production, waste, stock movements, deposit returns, purchases.
TEST(DemoFolderDayTest, TheDemoStepsDateTheirDocumentsOnTheMovedDays)
{
    // The folder is made earlier than the reference day, so the played steps are also tested with
    // dates that move back, here by 325 days.
    Engine asWritten(madeOn(DemoCalendar::kReferenceDay));
    Engine engine(madeOn("2026-02-01"));
    const DemoCalendar calendar("2026-02-01");
    struct Case
    {
        const char *collection;
        const char *key;
    };
    for (const Case &c : {Case{"ManufacturingProduction", "plannedDate"},
                          Case{"WasteDeclaration", "declarationDate"},
                          Case{"StockMovement", "movementDate"},
                          Case{"DepositSaleReturn", "date"},
                          Case{"DepositArrivalReturn", "date"},
                          Case{"Arrival", "deliveryDate"},
                          Case{"Sale", "deliveryDate"}}) {
        SCOPED_TRACE(std::string(c.collection) + " " + c.key);
        const std::vector<json> written = asWritten.state().store.all(c.collection);
        // Keeps a collection that the demo left empty from passing unchecked.
        EXPECT_GE(written.size(), 2u);
        for (const json &record : written) {
            const auto moved = engine.state().store.find(c.collection, record["id"].get<long long>());
            ASSERT_TRUE(moved) << record["id"];
            const std::string day = localDayOf(record.value(c.key, std::string()));
            // An empty text moves to an empty text, so without this a record lacking its date
            // would compare equal and pass.
            ASSERT_FALSE(day.empty()) << record.dump().substr(0, 400);
            // Both sides are cut to the local day, so a difference in the time of day does not
            // matter, only whether the day moved.
            EXPECT_EQ(localDayOf(moved->value(c.key, std::string())), calendar.moved(day))
                << record["id"];
        }
    }
}

} // namespace
} // namespace zavo::server::testing
