/*
 * Checks the text rules behind number, code and IBAN entry by calling the formatters and helpers
 * directly, without a widget. A formatter gets the old value and the proposed one, both a text
 * with a selection, and returns the value to show. Typing is therefore simulated by feeding the
 * returned value into the next call as the old one. The number tests then go the other way, from a
 * double to field text, and tell a value the formatter can give from a stored one it would refuse.
 * The last tests cover plain number text and the sort cycle.
 */
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "extensions/num_extensions.h"
#include "formatter/code_input_formatter.h"
#include "formatter/iban_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/utils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zavo;

namespace {

// Types the keys at the end of the text as a user would: "\b" is Backspace.
ZavoTextEditValue typeKeys(const ZavoTextInputFormatter &formatter,
                           const QString &keys,
                           ZavoTextEditValue value = ZavoTextEditValue::collapsed({}, 0))
{
    for (QChar key : keys) {
        // The key is added to what the formatter last returned, not to the raw keys, so a refused
        // key leaves no trace. With two decimals, "0573" goes "0,", "0,5", "0,57"; then "0,573" is
        // proposed and "0,57" comes back.
        QString proposed = value.text;
        if (key == QLatin1Char('\b'))
            proposed.chop(1);
        else
            proposed += key;
        value = formatter.formatEditUpdate(value, ZavoTextEditValue::caretAtEnd(proposed));
    }
    return value;
}

struct KeyCase
{
    const char *name;
    int decimals;
    ZavoNumberFormatterOptions options;
    const char *keys;
    const char *expected;
};

} // namespace

TEST(NumberFormatter, KeystrokeSequencesGiveTextWithCaretAtEnd)
{
    const ZavoNumberFormatterOptions plain;
    // The options are built by calls that return a changed copy: plain is const and keeps its
    // defaults for the cases below.
    const ZavoNumberFormatterOptions negative = plain.negatives();
    const ZavoNumberFormatterOptions noZero = plain.zero(false);
    const ZavoNumberFormatterOptions max12 = plain.integerDigits(2).maximum(12);
    // The formatter has to compare old and proposed text, not just look at the proposed one.
    // Typing "0" gives "0,", but Backspace on "0," also proposes "0", and that must stay "0", or
    // the comma could never be deleted. The digit limit in plain is the default of seven, counted
    // without the sign.
    const KeyCase cases[] = {
        {"zero gets its comma", 2, plain, "0", "0,"},
        {"then a decimal", 2, plain, "05", "0,5"},
        {"third decimal dropped", 2, plain, "0573", "0,57"},
        {"backspace leaves no comma", 2, plain, "0\b", "0"},
        {"backspace twice empties", 2, plain, "0\b\b", ""},
        {"point on empty field", 2, plain, ".", "0,"},
        {"point becomes comma", 2, plain, "1.5", "1,5"},
        {"no digit after a zero, 0 decimals", 0, plain, "05", "0"},
        {"zero refused", 0, noZero, "0", ""},
        {"comma dropped with 0 decimals", 0, plain, "12,", "12"},
        {"minus refused", 2, plain, "-", ""},
        {"minus refused keeps digits", 2, plain, "5-", "5"},
        {"minus kept, then zero", 2, negative, "-0", "-0,"},
        {"minus then point", 2, negative, "-.", "-0,"},
        {"seven integer digits", 2, plain, "1234567", "1234567"},
        {"eighth integer digit refused", 2, plain, "12345678", "1234567"},
        {"sign does not count", 2, negative, "-1234567", "-1234567"},
        {"above maximum refused", 0, max12, "13", "1"},
        {"maximum inclusive", 0, max12, "12", "12"},
        {"second separator refused", 2, plain, "1,5,", "1,5"},
        {"letter refused", 2, plain, "1a", "1"},
    };
    for (const auto &c : cases) {
        const ZavoNumberTextInputFormatter formatter(c.decimals, c.options);
        const auto result = typeKeys(formatter, QString::fromUtf8(c.keys));
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.name;
        // Base and extent both equal to the length mean a caret at the end with nothing selected,
        // after refused keys too.
        EXPECT_EQ(result.selectionBase, result.text.size()) << c.name;
        EXPECT_EQ(result.selectionExtent, result.text.size()) << c.name;
    }
}

TEST(NumberFormatter, PasteKeepsAllowedDecimalsOnly)
{
    const ZavoNumberTextInputFormatter formatter(2);
    // The whole text arrives as one edit. The surplus decimal is cut and the rest kept, so a paste
    // is not refused for its third decimal.
    const auto result = formatter.formatEditUpdate(ZavoTextEditValue::collapsed({}, 0),
                                                   ZavoTextEditValue::caretAtEnd("1234,567"));
    EXPECT_EQ(result, ZavoTextEditValue::caretAtEnd("1234,56"));
}

TEST(NumberFormatter, EditInsideTheTextReplacesOrClearsEverything)
{
    // An edit away from the end does not merge with the old text. An insertion keeps just the
    // inserted part: in "1523" with the caret at 2, that is the "5" before the caret. A deletion
    // leaves nothing.
    const ZavoNumberTextInputFormatter formatter(2);
    // "5" typed after the first digit of "123".
    EXPECT_EQ(formatter.formatEditUpdate(ZavoTextEditValue::collapsed("123", 1),
                                         ZavoTextEditValue::collapsed("1523", 2)),
              ZavoTextEditValue::caretAtEnd("5"));
    // Backspace inside "123,45".
    EXPECT_EQ(formatter.formatEditUpdate(ZavoTextEditValue::collapsed("123,45", 3),
                                         ZavoTextEditValue::collapsed("13,45", 1)),
              ZavoTextEditValue::collapsed("", 0));
}

TEST(NumberFormatter, PatternFailureKeepsOldValueWithItsSelection)
{
    const ZavoNumberTextInputFormatter formatter(2);
    // Base 1 and extent 3 select "2,". The selection is neither a caret nor at the end, so the
    // comparison fails if the formatter rebuilds the value instead of returning the old one.
    const ZavoTextEditValue old{"12,5", 1, 3};
    EXPECT_EQ(formatter.formatEditUpdate(old, ZavoTextEditValue::caretAtEnd("12,5x")), old);
    // A rule refusal (too many digits) shows the old text with the caret at its end.
    const ZavoNumberTextInputFormatter small(2, ZavoNumberFormatterOptions{}.integerDigits(2));
    // The old caret is at 0 and the expected one at 2, which sets this refusal apart from the
    // pattern failure above.
    EXPECT_EQ(small.formatEditUpdate({"12", 0, 0}, ZavoTextEditValue::caretAtEnd("123")),
              ZavoTextEditValue::caretAtEnd("12"));
}

TEST(NumberFormatter, FormatToDouble)
{
    const ZavoNumberTextInputFormatter formatter(2);
    EXPECT_EQ(formatter.formatToDouble("12,5"), 12.5);
    EXPECT_EQ(formatter.formatToDouble(""), 0.0);
    // The second argument chooses what a text without a number gives: nullopt when true, where an
    // empty text otherwise gives 0.
    EXPECT_EQ(formatter.formatToDouble("", true), std::nullopt);
    EXPECT_EQ(formatter.formatToDouble("abc", true), std::nullopt);
    // The third argument rounds to the formatter's decimals, here two: 12,346 becomes 12.35.
    EXPECT_EQ(formatter.formatToDouble("12,346", false, true), 12.35);
    EXPECT_EQ(formatter.formatToDouble("0,"), 0.0);
    // This formatter refuses a typed minus, yet the conversion still reads one. The sign must
    // survive an integer part of zero.
    EXPECT_EQ(formatter.formatToDouble("-0,5"), -0.5);
}

TEST(NumberFormatter, TextOfAValueThroughTheFormatter)
{
    using ZavoDoubleExtension::toStringFromFormatter;
    const ZavoNumberTextInputFormatter two(2);
    const ZavoNumberTextInputFormatter twoNegative(2, ZavoNumberFormatterOptions{}.negatives());
    EXPECT_EQ(toStringFromFormatter(12.5, two), "12,50");
    EXPECT_EQ(toStringFromFormatter(1234567.891, two), "1234567,89");
    // A value the typing rules refuse gives an empty text, not a shortened one: eight integer
    // digits here, then a sign without negatives(), NaN, and zero under zero(false).
    EXPECT_EQ(toStringFromFormatter(12345678, two), "");
    EXPECT_EQ(toStringFromFormatter(-3, two), "");
    EXPECT_EQ(toStringFromFormatter(-3, twoNegative), "-3,00");
    EXPECT_EQ(toStringFromFormatter(std::nan(""), two), "");
    EXPECT_EQ(toStringFromFormatter(0,
                                    ZavoNumberTextInputFormatter(0,
                                                                 ZavoNumberFormatterOptions{}.zero(
                                                                     false))),
              "");
    EXPECT_EQ(toStringFromFormatter(7, ZavoNumberTextInputFormatter(0)), "7");
}

// A stored value a field's formatter would not give is shown as it is: its
// digits, sign and decimals kept, never cut nor emptied.
TEST(NumberFormatter, AStoredValueIsShownAsItIsWhereTheFormatterWouldNotGiveIt)
{
    using ZavoDoubleExtension::storedNumberText;
    const ZavoNumberTextInputFormatter two(2);
    const ZavoNumberTextInputFormatter three(3, ZavoNumberFormatterOptions{}.integerDigits(2));
    struct Case
    {
        double value;
        // Held by reference, so the formatters must be declared before the table and outlive it.
        const ZavoNumberTextInputFormatter &formatter;
        const char *shown;
    } const cases[] = {
        {12.5, two, "12,50"},               // the formatter's own
        {0.1 + 0.2, two, "0,30"},           // binary noise is no decimal
        {12345678, two, "12345678"},        // more digits than allowed
        {-3, two, "-3"},                    // a sign where none is typed
        {0.123456, three, "0,123456"},      // more decimals than shown
        {123.5, three, "123,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(storedNumberText(c.value, c.formatter), QString::fromLatin1(c.shown)) << c.value;
    // NaN has no digits to keep, so the stored form is empty as well.
    EXPECT_EQ(storedNumberText(std::nan(""), two), "");
}

TEST(CodeFormatters, UpperCaseThenCodePattern)
{
    // Order matters in this list: letters are raised to upper case first, so the code pattern sees
    // "AB" when "ab" is typed.
    const auto formatters = codeFieldFormatters();
    const auto type = [&](const QString &keys) {
        ZavoTextEditValue value = ZavoTextEditValue::collapsed({}, 0);
        for (QChar key : keys)
            value = applyFormatters(formatters,
                                    value,
                                    ZavoTextEditValue::caretAtEnd(value.text + key));
        return value.text;
    };
    EXPECT_EQ(type("ab-1/x"), "AB-1/X");
    EXPECT_EQ(type("ab c"), "ABC");
    EXPECT_EQ(type(QString::fromUtf8("aé.")), "A");
    // Typed key by key, a space is refused alone and the letters around it stay. Pasted, the text
    // is a single edit, so one space refuses all of it and the empty old value comes back.
    EXPECT_EQ(applyFormatters(formatters,
                              ZavoTextEditValue::collapsed({}, 0),
                              ZavoTextEditValue::caretAtEnd("ABC DEF"))
                  .text,
              "");
}

TEST(CodeFormatters, CommentLinesOnlyWhenStartingWithAnAsterisk)
{
    const CodeInputCommentFormatter formatter;
    // The old value is empty, so a refusal returns an empty text, which differs from the
    // candidates passed here.
    const auto accepts = [&](const char *text) {
        return formatter.formatEditUpdate({}, ZavoTextEditValue::caretAtEnd(text)).text
               == QLatin1String(text);
    };
    EXPECT_TRUE(accepts("*NOTE*ABOUT*IT"));
    EXPECT_TRUE(accepts("AB-12"));
    EXPECT_FALSE(accepts("AB*12"));
    EXPECT_FALSE(
        CodeInputFormatter().formatEditUpdate({}, ZavoTextEditValue::caretAtEnd("*A")).text.size());
}

TEST(CodeFormatters, CodeEntryTypeFromConfiguration)
{
    EXPECT_EQ(codeInputTypeFromConfiguration(QStringLiteral("auto")), CodeInputTypeEnum::autoCode);
    EXPECT_EQ(codeInputTypeFromConfiguration(QStringLiteral("hybrid")), CodeInputTypeEnum::hybrid);
    // The match is case-sensitive: "Auto" is not "auto" and falls back to manual, as a missing
    // setting does.
    EXPECT_EQ(codeInputTypeFromConfiguration(QStringLiteral("Auto")), CodeInputTypeEnum::manual);
    EXPECT_EQ(codeInputTypeFromConfiguration(std::nullopt), CodeInputTypeEnum::manual);
}

namespace {

// ISO 13616 validation: first four characters moved to the end, letters as 10..35.
int ibanRemainder(const QString &iban)
{
    const QString moved = (iban.mid(4) + iban.left(4)).toUpper();
    int remainder = 0;
    for (QChar c : moved) {
        const QString digits = c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        // The full number is far too long for an int, so the remainder is carried digit by digit.
        // It stays below 97, so the intermediate value is at most 96 * 10 + 9 = 969. A letter adds
        // two digits: F is 15, so 1 and then 5.
        for (QChar d : digits)
            remainder = (remainder * 10 + d.digitValue()) % 97;
    }
    return remainder;
}

} // namespace

TEST(Iban, GeneratedCheckDigits)
{
    // A French account: bank 30006, branch 00001, account 12345678901, key 89.
    const QString iban = Utils::generateIban("12345678901", "30006", "FR", "00001", "89");
    // The account is passed first but written after bank and branch: FR, 76, 30006, 00001,
    // 12345678901, 89.
    EXPECT_EQ(iban, "FR7630006000011234567890189");
    EXPECT_EQ(ibanRemainder(iban), 1);

    // Lower-case letters: same check digits, letters kept as given.
    const QString lower = Utils::generateIban("0500013m026", "20041", "FR", "01005", "06");
    const QString upper = Utils::generateIban("0500013M026", "20041", "FR", "01005", "06");
    // Positions 2 and 3 hold the check digits. Only the upper-case text goes through ibanRemainder
    // below, since equal check digits cover the other.
    EXPECT_EQ(lower.mid(2, 2), upper.mid(2, 2));
    EXPECT_TRUE(lower.contains("m026"));
    EXPECT_EQ(ibanRemainder(upper), 1);

    // Check digits below 10 keep their leading zero.
    bool sawSmall = false;
    // Searches for an account whose check digits are small, and stops at the first. The check on
    // sawSmall after the loop keeps the test from passing without having met one.
    for (int account = 0; account < 400 && !sawSmall; ++account) {
        const QString generated
            = Utils::generateIban(QString::number(account), "10000", "DE", "", "");
        EXPECT_EQ(ibanRemainder(generated), 1) << generated.toStdString();
        // Without its leading zero, a check digit 7 would be followed at once by the bank 10000
        // and read as 71, so it would not count as small.
        if (generated.mid(2, 2).toInt() < 10) {
            sawSmall = true;
            EXPECT_EQ(generated.at(2), QLatin1Char('0'));
        }
    }
    EXPECT_TRUE(sawSmall);
}

TEST(Iban, FormatterGroupsByFourAndKeepsTheCaret)
{
    const IbanFormatter formatter;
    // "fr76-3000 6" with the caret just after the fourth letter or digit.
    const auto result = formatter.formatEditUpdate({},
                                                   ZavoTextEditValue::collapsed("fr76-3000 6", 4));
    // The dash and the old space are dropped before regrouping. The caret follows four kept
    // characters, so it stays at 4, before the new space rather than after it.
    EXPECT_EQ(result.text, "FR76 3000 6");
    EXPECT_EQ(result.selectionBase, 4);
    EXPECT_EQ(result.selectionExtent, 4);
    // No selection counts as the start; the caret is clamped to the end.
    EXPECT_EQ(formatter.formatEditUpdate({}, ZavoTextEditValue::withoutSelection("abcd1")),
              ZavoTextEditValue::collapsed("ABCD 1", 0));
    EXPECT_EQ(formatter.formatEditUpdate({}, ZavoTextEditValue::caretAtEnd("ab cd 12")),
              ZavoTextEditValue::caretAtEnd("ABCD 12"));
    // 27 characters give six full groups and a last one of three. A text that ends on a full
    // group, as below, gets no trailing space.
    EXPECT_EQ(IbanFormatter::formatRawString("FR7630006000011234567890189"),
              "FR76 3000 6000 0112 3456 7890 189");
    EXPECT_EQ(IbanFormatter::formatRawString("ABCD"), "ABCD");
}

TEST(NumExtensions, FormatToString)
{
    using NumExtensions::formatToString;
    // At least two decimals and at most ten, with a point. The sum 0.1 + 0.2 is not exactly 0.3 as
    // a double, so it is written to the tenth decimal with its zeros kept. The flag affects zero
    // alone.
    const struct
    {
        double value;
        bool emptyIfZero;
        const char *expected;
    } cases[] = {
        {0, true, ""},
        {0, false, "0.00"},
        {1.5, true, "1.50"},
        {12, true, "12.00"},
        {0.125, true, "0.125"},
        {-3.5, true, "-3.50"},
        {1234567.1, true, "1234567.10"},
        {0.1 + 0.2, true, "0.3000000000"},
        {1.23456789012345, true, "1.2345678901"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatToString(c.value, c.emptyIfZero), c.expected) << c.value;
}

TEST(SortCycle, OneColumnCyclesAndAnotherStartsAgain)
{
    // applySort changes this map in place, so each call starts from the direction the previous one
    // left: none, ASC, DESC, none.
    SortMap sortBy;
    QStringList calls;
    const auto onSort = [&](const QString &key) { calls << key; };

    Utils::applySort("code", sortBy, onSort);
    EXPECT_EQ(sortBy, (SortMap{{"code", "ASC"}}));
    Utils::applySort("code", sortBy, onSort);
    EXPECT_EQ(sortBy, (SortMap{{"code", "DESC"}}));
    Utils::applySort("code", sortBy, onSort);
    EXPECT_TRUE(sortBy.isEmpty());
    // The callback runs on the third call too, when the sort is removed, so a listener also learns
    // of that.
    EXPECT_EQ(calls, (QStringList{"code", "code", "code"}));

    Utils::applySort("code", sortBy, onSort);
    Utils::applySort("name", sortBy, onSort);
    // Sorting by another column replaces the entry instead of adding a second one.
    EXPECT_EQ(sortBy, (SortMap{{"name", "ASC"}}));

    // Two entries at once: ending the cycle of "name" must also remove "code".
    SortMap odd{{"name", "asc"}, {"code", "DESC"}};
    Utils::applySort("name", odd, onSort);
    EXPECT_TRUE(odd.isEmpty()); // an unknown direction counts as the end of the cycle
}
