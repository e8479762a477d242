// The pattern and reference rules of the input settings.
#include "pages/settings/configuration/input_configuration_rules.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

using InputConfiguration::CodePattern;

TEST(InputConfigurationRules, AStoredPatternGivesItsFourParts)
{
    // The parts come out as prefix, start number, length and suffix; empty braces give an empty
    // part.
    EXPECT_EQ(InputConfiguration::parsePattern("{CL}{100:6}{}"), (CodePattern{"CL", "100", "6", ""}));
    EXPECT_EQ(InputConfiguration::parsePattern("{}{1:13}{-X}"), (CodePattern{"", "1", "13", "-X"}));
    // Text without the braces is not split by guesswork: it gives four empty parts, just like an
    // empty text.
    EXPECT_EQ(InputConfiguration::parsePattern("CL100"), CodePattern{});
    EXPECT_EQ(InputConfiguration::parsePattern(""), CodePattern{});
}

TEST(InputConfigurationRules, ACodePatternIsHeldToFifteenCharacters)
{
    // Prefix, number length and suffix count together: PR with 13 makes 15 and is stored, with 14
    // it makes 16 and is refused. The start number must fit its length, so 1000 needs at least 4.
    // A length of 06 is stored as 6, and a blank start or length gives nothing.
    const struct
    {
        CodePattern parts;
        std::optional<QString> stored;
    } cases[] = {
        {{"PR", "1", "13", ""}, QStringLiteral("{PR}{1:13}{}")},
        {{"PR", "1", "14", ""}, std::nullopt},
        {{"", "1000", "3", ""}, std::nullopt},
        {{"", "1000", "4", ""}, QStringLiteral("{}{1000:4}{}")},
        {{"CL", "100", "06", ""}, QStringLiteral("{CL}{100:6}{}")},
        {{"CL", " ", "6", ""}, std::nullopt},
        {{"CL", "100", "", ""}, std::nullopt},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(InputConfiguration::storedPattern(entry.parts), entry.stored)
            << entry.parts.prefix.toStdString() << " " << entry.parts.length.toStdString();
}

TEST(InputConfigurationRules, AnInvoiceReferenceIsHeldToFiftyCharacters)
{
    // The prefix counts here too: 2 + 48 = 50 is accepted and 2 + 49 = 51 is not. Surrounding
    // spaces are dropped but the leading zero stays, unlike in a code pattern, where 06 becomes 6.
    EXPECT_EQ(InputConfiguration::invoiceLength("FA", "48"), QStringLiteral("48"));
    EXPECT_EQ(InputConfiguration::invoiceLength("FA", "49"), std::nullopt);
    EXPECT_EQ(InputConfiguration::invoiceLength("FA", "0"), std::nullopt);
    EXPECT_EQ(InputConfiguration::invoiceLength("FA", ""), std::nullopt);
    EXPECT_EQ(InputConfiguration::invoiceLength("FA", " 06 "), QStringLiteral("06"));
}

TEST(InputConfigurationRules, TheShownChoiceFallsBackFromEditToValueToDefault)
{
    Configuration blank;
    blank.key = QStringLiteral("product.code_input_type");
    blank.value = QString();
    blank.defaultValue = QStringLiteral("auto");
    const QList<Configuration> rows{blank};
    // The stored value is empty, so the row's default, auto, comes before the caller's manual.
    EXPECT_EQ(InputConfiguration::shownValue({}, rows, blank.key, "manual"), QStringLiteral("auto"));
    EXPECT_EQ(InputConfiguration::shownValue({{blank.key, "hybrid"}}, rows, blank.key, "manual"),
              QStringLiteral("hybrid"));
    // With no row for the key there is no default to take, which leaves the caller's text.
    EXPECT_EQ(InputConfiguration::shownValue({}, {}, blank.key, "manual"), QStringLiteral("manual"));
    // The last argument switches the row's default off, so auto is passed over in favour of the
    // caller's zone.
    EXPECT_EQ(InputConfiguration::shownValue({}, rows, blank.key, "Europe/Paris", false),
              QStringLiteral("Europe/Paris"))
        << "the zone ignores the default";
}

} // namespace
} // namespace zavo
