/*
 * Checks the date and string helpers against fixed values: tick counts, dates written by pattern,
 * blank tests and SHA-256 hashes. Dates are built in UTC or with a fixed offset, so the results do
 * not depend on the machine's time zone. The formatting test changes the default QLocale, which
 * the whole process shares, and must put it back before other tests run.
 */
#include "extensions/zavo_datetime_extension.h"
#include "extensions/zavo_string_extension.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zavo;

TEST(Ticks, CountFromYearOneInUtc)
{
    // A tick is 100 ns. From year 1 to 1970 there are 719162 days of 864000000000 ticks each,
    // which gives 621355968000000000.
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(ZavoDatetimeExtension::ticks(epoch), 621355968000000000LL);

    const QDateTime later(QDate(2024, 3, 5), QTime(14, 30, 15, 123), Qt::UTC);
    // The last nine digits, 151230000, are the 15.123 seconds of the time.
    EXPECT_EQ(ZavoDatetimeExtension::ticks(later), 638452458151230000LL);
    EXPECT_EQ(ZavoDatetimeExtension::ticks(later) % 10, 0);

    // One microsecond is ten ticks, so the count ends in 10.
    EXPECT_EQ(ZavoDatetimeExtension::ticksFromEpochMicroseconds(1), 621355968000000010LL);
}

TEST(Ticks, LocalOrOffsetTimeGivesTheTicksOfItsUtcInstant)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
    // 13:00 at an offset of 3600 seconds is 12:00 in UTC, the same instant as above.
    const QDateTime paris(QDate(2024, 3, 5), QTime(13, 0), QTimeZone(3600));
    EXPECT_EQ(ZavoDatetimeExtension::ticks(paris), ZavoDatetimeExtension::ticks(utc));
    EXPECT_EQ(ZavoDatetimeExtension::ticks(utc.toLocalTime()), ZavoDatetimeExtension::ticks(utc));
}

TEST(ToStringFormatted, CldrPatternsWithUsEnglishNames)
{
    // The UI language never changes the names.
    const QLocale savedDefault;
    // A French default would show up as "mardi" or "mars" if the formatter used it. savedDefault
    // has to be constructed before this call to hold the earlier locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    const QDateTime dt(QDate(2024, 3, 5), QTime(9, 7, 3, 45), Qt::UTC);
    struct Case
    {
        const char *pattern, *expected;
    };
    // Text between single quotes is copied as it stands, and two quotes in a row give one: "d''M"
    // becomes 5'3. The date has a one-digit day, month, hour and minute, so that padded and
    // unpadded fields differ.
    const Case cases[] = {
        {"dd/MM/yyyy", "05/03/2024"},
        {"EEEE dd/MM/yyyy", "Tuesday 05/03/2024"},
        {"EEEE d MMMM yyyy", "Tuesday 5 March 2024"},
        {"EEE d MMM yy", "Tue 5 Mar 24"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 09:07:03"},
        {"h:mm a", "9:07 AM"},
        {"HH'h'mm", "09h07"},
        {"'Le' d", "Le 5"},
        {"d''M", "5'3"},
        {"ss.SSS", "03.045"},
        {"y", "2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZavoDatetimeExtension::toStringFormatted(dt, c.pattern), c.expected) << c.pattern;

    EXPECT_EQ(ZavoDatetimeExtension::toStringFormatted(QDate(2023, 12, 31), "EEEE dd/MM/yyyy"),
              "Sunday 31/12/2023");
    // On the twelve-hour clock the hour after midnight is 12, not 0.
    EXPECT_EQ(ZavoDatetimeExtension::toStringFormatted(QDateTime(QDate(2024, 1, 1),
                                                                 QTime(0, 5),
                                                                 Qt::UTC),
                                                       "hh:mm a"),
              "12:05 AM");
    EXPECT_EQ(ZavoDatetimeExtension::toStringFormatted(QDateTime(QDate(2024, 1, 1),
                                                                 QTime(15, 5),
                                                                 Qt::UTC),
                                                       "h a"),
              "3 PM");

    // Reached even when a comparison fails, because the test uses only EXPECT. An ASSERT above
    // would leave the French default to later tests.
    QLocale::setDefault(savedDefault);
}

TEST(StringBlankTests, TableOfTexts)
{
    using namespace ZavoStringExtension;
    struct Case
    {
        std::optional<QString> text;
        bool nullOrWhiteSpace;
        // Looks at length only: a single blank is not empty, so both this flag and
        // nullOrWhiteSpace are true for it.
        bool notNullOrEmpty;
    };
    const Case cases[] = {
        {std::nullopt, true, false},
        {QString(""), true, false},
        {QString(" "), true, true},
        {QString("\t\n\r "), true, true},
        {QString(QChar(0x00A0)), true, true},  // no-break space
        {QString(QChar(0x202F)), true, true},  // narrow no-break space
        {QString(QChar(0x3000)), true, true},  // ideographic space
        {QString(QChar(0xFEFF)), true, true},  // byte-order mark
        {QString(QChar(0x200B)), false, true}, // zero-width space is not White_Space
        {QString(" a "), false, true},
        {QString("x"), false, true},
    };
    for (const Case &c : cases) {
        const std::string shown = c.text ? c.text->toStdString() : "<null>";
        EXPECT_EQ(isNullOrWhiteSpace(c.text), c.nullOrWhiteSpace) << shown;
        EXPECT_EQ(isNotNullOrWhiteSpace(c.text), !c.nullOrWhiteSpace) << shown;
        EXPECT_EQ(isNotNullOrEmpty(c.text), c.notNullOrEmpty) << shown;
    }
}

TEST(HashString, Sha256OfTheUntrimmedUtf8Text)
{
    using ZavoStringExtension::hashString;
    EXPECT_EQ(hashString(std::nullopt), "");
    EXPECT_EQ(hashString(QString("")), "");
    // Blank text gives an empty result, not the digest of its spaces. Text with any other
    // character is hashed with its outer spaces kept, as the checks below show.
    EXPECT_EQ(hashString(QString("   ")), "");

    EXPECT_EQ(hashString(QString("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The é takes two bytes in UTF-8 and one in Latin-1, so hashing another encoding would give a
    // different digest.
    const QString spaced = QStringLiteral(" mot de passé ");
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(spaced.toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(hashString(spaced), expected);
    EXPECT_NE(hashString(spaced), hashString(spaced.trimmed()));
    EXPECT_EQ(hashString(spaced).size(), 64);
    EXPECT_EQ(hashString(spaced), hashString(spaced).toLower());
}
