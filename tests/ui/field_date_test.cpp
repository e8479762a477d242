/*
 * Checks how typed text becomes a date and which edits a date field lets through while typing. The
 * parser is handed the current moment with each call, so short forms and offsets can be checked
 * against fixed days. The formatter is given the value before and after an edit and returns the
 * one to show. It judges only the shape of a text, whereas the parser decides whether it names a
 * real day.
 */
#include "components/formatter/zavo_date_text_input_formatter.h"
#include "time_zone_guard.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

const QDateTime now(QDate(2026, 12, 14), QTime(10, 30));

// Drops the time of day and turns a failed parse into an invalid QDate, which differs from every
// real date expected in the table.
QDate parsedDate(const char *text)
{
    const auto result = ZavoDateTextParser::parse(QString::fromUtf8(text), now);
    return result ? result->date() : QDate();
}

} // namespace

TEST(DateParser, ShortFormsAndOffsetsOnTheFourteenthOfDecember2026)
{
    // Missing parts come from now: "5" is 5 December although that day is past, and "1503" is in
    // 2026. In "15035" the single last digit is the year 2005. "+30" runs over the year's end: 17
    // days to 31 December, then 13 into January.
    const struct
    {
        const char *text;
        QDate expected;
    } cases[] = {
        {"+1", {2026, 12, 15}},
        {"-1", {2026, 12, 13}},
        {"+", {2026, 12, 14}},
        {"-", {2026, 12, 14}},
        {"+30", {2027, 1, 13}},
        {"15", {2026, 12, 15}},
        {"5", {2026, 12, 5}},
        {"1503", {2026, 3, 15}},
        {"150326", {2026, 3, 15}},
        {"15035", {2005, 3, 15}},
        {"15032027", {2027, 3, 15}},
        {"15/3", {2026, 3, 15}},
        {"15/03/", {2026, 3, 15}},
        {"1/1/27", {2027, 1, 1}},
        {"15/03/26", {2026, 3, 15}},
        {" 14/12/2026 ", {2026, 12, 14}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsedDate(c.text), c.expected) << c.text;
}

TEST(DateParser, ImpossibleOrMalformedTextsGiveNoDate)
{
    // The texts fail for different reasons: "1513" has a month 13, "123" and "1234567" have
    // lengths with no reading, and "29022027" names a 29 February in a year without one.
    for (const char *text : {"3102",
                             "1513",
                             "00",
                             "123",
                             "1234567",
                             "12/",
                             "+-3",
                             "",
                             "  ",
                             "31",
                             "0",
                             "310226",
                             "29022027",
                             "1a"}) {
        // "31": December has 31 days, so use a 30-day month for that one.
        const QDateTime when = QString(text) == "31" ? QDateTime(QDate(2026, 11, 5), QTime(9, 0))
                                                     : now;
        EXPECT_FALSE(ZavoDateTextParser::parse(QString::fromUtf8(text), when).has_value()) << text;
    }
}

// Only the years the server keeps are days: a year mistyped beyond them is
// named in the field rather than refused by the save.
TEST(DateParser, AYearTheServerKeepsNoDayOfGivesNoDate)
{
    // In "01010027" the four digits are taken as the year 27, not as 2027. The offsets are bound
    // by the same limits: 100000 days are about 274 years, past 2200, and 50000 back are about
    // 137, before 1900.
    for (const char *text : {"31121899", "3/1/2207", "01010027", "1/1/1850", "+100000", "-50000"})
        EXPECT_FALSE(ZavoDateTextParser::parse(QString::fromUtf8(text), now).has_value()) << text;
    // Both limits belong to the range.
    EXPECT_EQ(parsedDate("01011900"), QDate(1900, 1, 1));
    EXPECT_EQ(parsedDate("31/12/2200"), QDate(2200, 12, 31));
}

TEST(DateParser, OffsetsKeepTheTimeOfDayAndTypedDatesAreAtMidnight)
{
    EXPECT_EQ(ZavoDateTextParser::parse("+", now), now);
    EXPECT_EQ(ZavoDateTextParser::parse("+2", now), now.addDays(2));
    EXPECT_EQ(ZavoDateTextParser::parse("14/12/2026", now),
              QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
}

// In Paris summer time starts on 28 March 2027 (a day of 23 hours) and ends
// on 31 October (25 hours): a day ahead or back is still the next or the
// previous date, at the same time of day.
TEST(DateParser, OffsetsCountCalendarDaysAcrossAChangeOfSummerTime)
{
    // Comes before the table because its QDateTime values are in local time and must be built with
    // the Paris zone in force.
    const test::TimeZoneGuard paris("Europe/Paris");
    // Adding 24 hours would miss the first case: from 27 March 23:30 it ends on 29 March at 00:30,
    // as the day between has only 23. From 31 October 00:30 it would stay on that day, at 23:30.
    const struct
    {
        QDateTime now;
        const char *text;
        QDate expected;
    } cases[] = {
        {QDateTime(QDate(2027, 3, 27), QTime(23, 30)), "+1", {2027, 3, 28}},
        {QDateTime(QDate(2027, 3, 29), QTime(0, 30)), "-1", {2027, 3, 28}},
        {QDateTime(QDate(2027, 3, 25), QTime(23, 30)), "+3", {2027, 3, 28}},
        {QDateTime(QDate(2027, 10, 31), QTime(0, 30)), "+1", {2027, 11, 1}},
        {QDateTime(QDate(2027, 10, 31), QTime(23, 30)), "-1", {2027, 10, 30}},
    };
    for (const auto &c : cases) {
        const auto result = ZavoDateTextParser::parse(QString::fromUtf8(c.text), c.now);
        ASSERT_TRUE(result.has_value()) << c.text;
        EXPECT_EQ(result->date(), c.expected) << c.text << " at " << c.now.toString().toStdString();
        EXPECT_EQ(result->time(), c.now.time()) << c.text;
    }
}

TEST(DateFormatter, KeepsOnlyDateShapedTexts)
{
    const ZavoDateTextInputFormatter formatter;
    // Stands for typing or erasing at the end of the text, with the caret last both before and
    // after.
    const auto typeAtEnd = [&](const QString &before, const QString &after) {
        return formatter.formatEditUpdate(ZavoTextEditValue::caretAtEnd(before),
                                          ZavoTextEditValue::caretAtEnd(after));
    };
    EXPECT_EQ(typeAtEnd("1", "1a"), ZavoTextEditValue::caretAtEnd("1"));
    EXPECT_EQ(typeAtEnd("12/03/2026", "12/03/2026/"), ZavoTextEditValue::caretAtEnd("12/03/2026"));
    EXPECT_EQ(typeAtEnd("", "+"), ZavoTextEditValue::caretAtEnd("+"));
    EXPECT_EQ(typeAtEnd("+", "+2"), ZavoTextEditValue::caretAtEnd("+2"));
    EXPECT_EQ(typeAtEnd("-1", "-12"), ZavoTextEditValue::caretAtEnd("-12"));
    // Eight digits already make a full day, month and year, so a ninth is refused.
    EXPECT_EQ(typeAtEnd("12345678", "123456789"), ZavoTextEditValue::caretAtEnd("12345678"));
    // A slash cannot follow three digits, since they do not end a day or a month.
    EXPECT_EQ(typeAtEnd("123", "123/"), ZavoTextEditValue::caretAtEnd("123"));
    EXPECT_EQ(typeAtEnd("1", ""), ZavoTextEditValue::collapsed("", 0));

    // Typing inside "12/03" replaces the whole text with the typed character.
    EXPECT_EQ(formatter.formatEditUpdate(ZavoTextEditValue::collapsed("12/03", 2),
                                         ZavoTextEditValue::collapsed("125/03", 3)),
              ZavoTextEditValue::caretAtEnd("5"));
    // Erasing inside empties the field.
    EXPECT_EQ(formatter.formatEditUpdate(ZavoTextEditValue::collapsed("12/03", 2),
                                         ZavoTextEditValue::collapsed("1/03", 1)),
              ZavoTextEditValue::collapsed("", 0));
    // A refused edit leaves the field exactly as it was, selection included.
    const ZavoTextEditValue selected{"12/03", 0, 2};
    EXPECT_EQ(formatter.formatEditUpdate(selected, ZavoTextEditValue::caretAtEnd("12/03x")),
              selected);
}
