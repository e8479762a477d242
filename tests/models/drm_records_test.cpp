// The excise declaration records: what an answer needs, the defaults, the
// text forms, the filter read back from a list's request map, and the line
// arithmetic the page applies to a regularisation.
#include "models/drm/drm_bodies.h"
#include "models/drm/drm_entity.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using zavo::DRMEntity;
using zavo::DRMFilter;
using zavo::DRMLine;
using zavo::DRMLineUpdate;
using zavo::DRMUpdate;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Builds a new value on each call, so a test can erase or change keys without touching another
// case. The single line gives its ids, one code and previousBalance, which leaves its other
// figures to their defaults.
nlohmann::json declaration()
{
    return nlohmann::json::parse(R"({"id": 7, "createDate": "2025-04-01T08:00:00Z", "createUser": 1,
        "periodYear": 2025, "periodMonth": 3, "status": "DRAFT", "validatedDate": null,
        "validatedUser": null, "validatedUserName": "", "totalAmount": 12.5, "notes": "mars",
        "lines": [{"id": 30, "taxProductApplianceId": 1, "taxEntryId": 2,
                   "taxProductApplianceCode": "VIN", "previousBalance": 10.5}]})");
}

TEST(DrmRecordsTest, RequiredKeysDefaultsAndTruncatedIntegers)
{
    nlohmann::json full = declaration();
    // 3.9 tells truncation from rounding, which would give 4.
    full["periodMonth"] = 3.9;
    const DRMEntity read = decode<DRMEntity>(full);
    EXPECT_EQ(read.periodMonth, 3) << "integers are truncated";
    EXPECT_TRUE(read.isDraft());
    ASSERT_EQ(read.lines.size(), 1);
    const DRMLine &line = read.lines.first();
    EXPECT_DOUBLE_EQ(line.previousBalance, 10.5);
    // None of these keys is in the fixture's line, so an absent figure reads as 0 and does not
    // fail the decode.
    for (double value : {line.regularization, line.openingBalance, line.entries, line.exits,
                         line.closingBalance, line.volumeTaxable, line.amount, line.taxEntryValue})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(line.taxEntryUnit, "");

    nlohmann::json noLines = declaration();
    noLines.erase("lines");
    noLines.erase("notes");
    noLines.erase("status");
    const DRMEntity bare = decode<DRMEntity>(noLines);
    EXPECT_TRUE(bare.lines.isEmpty());
    EXPECT_EQ(bare.notes, "");
    // A missing status is accepted but does not count as a draft, so a caller cannot rely on DRAFT
    // as the fallback.
    EXPECT_FALSE(bare.isDraft());

    // totalAmount is required at the top level, whereas the amounts inside a line may be left out.
    for (const char *key : {"totalAmount", "id", "periodYear", "periodMonth"}) {
        nlohmann::json missing = declaration();
        missing.erase(key);
        EXPECT_THROW(decode<DRMEntity>(missing), DecodeError) << key;
    }
    // One line without its id or either of its two references makes the whole declaration fail;
    // the bad line is not skipped.
    for (const char *key : {"id", "taxProductApplianceId", "taxEntryId"}) {
        nlohmann::json missing = declaration();
        missing["lines"][0].erase(key);
        EXPECT_THROW(decode<DRMEntity>(missing), DecodeError) << key;
    }
    // A date that is present must be readable. An empty one is different: the fixture's
    // validatedDate is null and decodes.
    nlohmann::json badDate = declaration();
    badDate["createDate"] = "yesterday";
    EXPECT_THROW(decode<DRMEntity>(badDate), DecodeError);
}

TEST(DrmRecordsTest, BodiesWriteTheirKeysInOrderAndReadAsText)
{
    DRMUpdate update;
    update.month = 3;
    update.year = 2025;
    update.notes = QStringLiteral("n");
    update.lines = {DRMLineUpdate{30, -1.5}};
    EXPECT_EQ(encode(update).dump(),
              R"({"month":3,"year":2025,"notes":"n","lines":[{"id":30,"regularization":-1.5}]})");
    EXPECT_EQ(zavo::toString(DRMLineUpdate{30, -1.5}),
              "DRMLineUpdate(id: 30, regularization: -1.5)");
    // A null QString is written as an empty string, not as JSON null.
    EXPECT_EQ(encode(zavo::DRMCreate{3, 2025, QString()}).dump(),
              R"({"month":3,"year":2025,"notes":""})");
    const QString entity = zavo::toString(decode<DRMEntity>(declaration()));
    // The check stops right before the date, so the text form of the timestamp is not fixed by
    // this test.
    EXPECT_TRUE(entity.startsWith("DRMEntity(id: 7, createDate: ")) << entity.toStdString();
    EXPECT_TRUE(entity.contains("periodMonth: 3, status: DRAFT, validatedDate: null")) << entity.toStdString();
    EXPECT_TRUE(entity.contains("lines: [DRMLine(id: 30,")) << entity.toStdString();
}

TEST(DrmRecordsTest, TheFilterKeepsOnlyItsOwnKeysOfAListMap)
{
    DRMFilter filter;
    filter.page = 1;
    filter.take = 13;
    filter.sortBy = zavo::SortBy{};
    // Unset dates are written as null, and an empty sort as {}.
    EXPECT_EQ(encode(filter).dump(),
              R"({"_Page":1,"_Take":13,"_SortBy":{},"_create_date_from":null,"_create_date_to":null})");
    // Keys the filter does not know are ignored instead of refused, so a list's shared request map
    // can be passed in whole.
    const DRMFilter empty = zavo::json::decodeOrdered<DRMFilter>(
        nlohmann::ordered_json::parse(R"({"search": "x", "other": 4})"));
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_FALSE(empty.createDateFrom);
    const DRMFilter dated = zavo::json::decodeOrdered<DRMFilter>(nlohmann::ordered_json::parse(
        R"({"_Page": 2, "_Take": 13, "_create_date_from": "2025-01-01T00:00:00"})"));
    EXPECT_EQ(dated.page, 2);
    ASSERT_TRUE(dated.createDateFrom);
    EXPECT_EQ(dated.createDateFrom->year(), 2025);
    // A known key with the wrong type is still an error: the sort direction here is a number.
    EXPECT_THROW(zavo::json::decodeOrdered<DRMFilter>(
                     nlohmann::ordered_json::parse(R"({"_SortBy": {"periodMonth": 1}})")),
                 DecodeError);
}

TEST(DrmRecordsTest, ARegularisationMovesTheOpeningAndTheRoundedClosingBalance)
{
    struct Case
    {
        double previous, regularization, entries, exits, opening, closing;
    };
    // First row: 10.5 - 0.25 opens at 10.25, then + 3.333333 - 1.1 gives 12.483333, rounded to
    // five decimals as 12.48333. In the second, 0.1 + 0.2 - 0.3 leaves a tiny binary remainder
    // that rounding must bring to 0. In the third, 98.5 + 20 - 30 gives 88.5.
    const Case cases[] = {
        {10.5, -0.25, 3.333333, 1.1, 10.25, 12.48333},
        {0.1, 0.2, 0, 0.3, 0.1 + 0.2, 0},
        {100, -1.5, 20, 30, 98.5, 88.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.previous);
        DRMLine line;
        line.previousBalance = c.previous;
        line.regularization = 7; // the server's value stays
        line.entries = c.entries;
        line.exits = c.exits;
        line.amount = 3;
        zavo::applyRegularization(line, c.regularization);
        // The opening balance is compared with a tolerance of a few units in the last place. The
        // closing balance is compared exactly, because rounding must land on the same double as
        // the literal.
        EXPECT_DOUBLE_EQ(line.openingBalance, c.opening);
        EXPECT_EQ(line.closingBalance, c.closing);
        // Negative zero equals 0, so the comparison above would accept it; only the sign bit shows
        // it.
        EXPECT_FALSE(std::signbit(line.closingBalance));
        EXPECT_EQ(line.regularization, 7);
        EXPECT_EQ(line.amount, 3);
    }
    // The month is padded to two digits, and the separator is a slash unless another is passed.
    EXPECT_EQ(zavo::drmPeriodText(2025, 3), "03/2025");
    EXPECT_EQ(zavo::drmPeriodText(2025, 11, QLatin1Char('-')), "11-2025");
}

} // namespace
