// The portal settings' rules without widgets: the horizon against the minimum
// lead, the order fields written at Save, and the theme tokens.
#include "models/module/module_parameters.h"
#include "pages/module/module_b2b_rules.h"
#include "pages/module/module_b2b_view.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace zavo;

namespace {

// Runs the tests in French, since they compare the messages and subtitles word for word. TearDown
// restores the locale even after a failed ASSERT, so the setting does not reach other tests.
class B2bSettingsRulesTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    // Captures the default locale when the fixture is constructed. That happens before SetUp
    // changes it, so this is the value to go back to.
    QLocale m_saved;
};

const QString kHorizonRefusal = QString::fromUtf8(
    "L'horizon doit être supérieur au délai minimum, sinon aucune date de livraison n'est possible "
    "pour le client.");

TEST_F(B2bSettingsRulesTest, TheHorizonMustLeaveADeliveryDate)
{
    // The two ends of the range show that the comparison must not overflow: one day added to
    // kMost, or one taken from kLeast, does not fit in a qint64.
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    // Without a cut-off the horizon has to be at least the minimum; with one it has to be greater.
    // So 5 and 5 pass without a cut-off and fail with it, while 5 and 6 pass with it.
    const struct
    {
        qint64 minimum, horizon;
        bool cutOff, accepted;
    } cases[] = {
        {5, 5, false, true}, // without cut-off the minimum itself is a date
        {5, 5, true, false}, // a cut-off can push it one day further
        {5, 6, true, true},
        {5, 4, false, false},
        {0, 0, false, true},
        {0, 0, true, false},
        {kMost, kMost, false, true},
        {kMost, kMost, true, false}, // no day after the largest count
        {kMost - 1, kMost, true, true},
        {kLeast, kLeast, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(b2bHorizonAllowsDelivery(c.minimum, c.horizon, c.cutOff), c.accepted)
            << c.minimum << " " << c.horizon << " " << c.cutOff;
}

TEST_F(B2bSettingsRulesTest, ARefusedHorizonWritesNothing)
{
    B2bParameter parameters;
    parameters.minDeliveryLeadDays = 1;
    parameters.maxDeliveryLeadDays = 60;
    parameters.welcomeTitle = QStringLiteral("Bienvenue");
    // A full copy, so that the comparisons below notice a change to any compared field, not just
    // to the two delays.
    const B2bParameter before = parameters;
    B2bOrderFields fields;
    fields.minimumLeadDays = QStringLiteral("5");
    fields.horizonDays = QStringLiteral("5");
    fields.cutOff = ZavoTimeOfDay{16, 30};
    fields.welcomeTitle = QStringLiteral("Autre");
    // The new title is valid on its own, but it must not be written while the horizon is refused:
    // the fields are saved together or not at all.
    EXPECT_EQ(writeB2bOrderFields(fields, parameters), kHorizonRefusal);
    EXPECT_EQ(parameters, before);
    fields.cutOff.reset();
    // Without the cut-off a horizon of 5 would be accepted, so it goes down to 4 to be refused
    // again.
    fields.horizonDays = QStringLiteral("4");
    EXPECT_EQ(writeB2bOrderFields(fields, parameters), kHorizonRefusal);
    EXPECT_EQ(parameters, before);
    // The largest count a field reads, a cut-off pushing the date past it.
    B2bOrderFields largest = fields;
    // This is the largest qint64. The text still reads as a number, so the refusal comes from the
    // cut-off rule and not from a failed conversion.
    largest.minimumLeadDays = largest.horizonDays = QStringLiteral("9223372036854775807");
    largest.cutOff = ZavoTimeOfDay{16, 30};
    EXPECT_EQ(writeB2bOrderFields(largest, parameters), kHorizonRefusal);
    EXPECT_EQ(parameters, before);
    fields.cutOff = ZavoTimeOfDay{16, 30};

    // 6 is greater than 5, so the cut-off no longer stands in the way and the fields kept back
    // until now are written, the title among them.
    fields.horizonDays = QStringLiteral("6");
    EXPECT_EQ(writeB2bOrderFields(fields, parameters), std::nullopt);
    EXPECT_EQ(parameters.minDeliveryLeadDays, 5);
    EXPECT_EQ(parameters.maxDeliveryLeadDays, 6);
    EXPECT_EQ(parameters.orderPenaltyTime, QStringLiteral("16:30"));
    EXPECT_EQ(parameters.welcomeTitle, QStringLiteral("Autre"));
}

TEST_F(B2bSettingsRulesTest, EmptyOrUnreadableFieldsSaveTheirDefaults)
{
    // Starts from filled values, so the checks show that an empty field replaces what was stored
    // instead of leaving it.
    B2bParameter parameters;
    parameters.historyMonths = 12;
    parameters.sessionTimeoutMinutes = 30;
    parameters.orderPenaltyTime = QStringLiteral("11:30");
    parameters.contactEmail = QStringLiteral("a@b.example");
    B2bOrderFields fields; // every text empty, no cut-off
    // A session timeout that cannot be read becomes no value, whereas the delays and the history
    // months fall back to a number.
    fields.sessionTimeoutMinutes = QStringLiteral("soon");
    fields.welcomeText = QStringLiteral("   ");
    fields.contactPhone = QStringLiteral("  +33 1 45 60 12 35 ");
    ASSERT_EQ(writeB2bOrderFields(fields, parameters), std::nullopt);
    EXPECT_EQ(parameters.minDeliveryLeadDays, 0);
    EXPECT_EQ(parameters.maxDeliveryLeadDays, 180);
    EXPECT_EQ(parameters.historyMonths, 6);
    EXPECT_EQ(parameters.sessionTimeoutMinutes, std::nullopt);
    EXPECT_EQ(parameters.orderPenaltyTime, std::nullopt);
    EXPECT_EQ(parameters.welcomeTitle, std::nullopt);
    EXPECT_EQ(parameters.welcomeText, std::nullopt);
    EXPECT_EQ(parameters.contactEmail, std::nullopt);
    EXPECT_EQ(parameters.contactPhone, QStringLiteral("+33 1 45 60 12 35"));

    // Written over the result of the first save. The two unreadable delays give 0 and 180 again, a
    // pair the horizon rule accepts, while the two readable numbers replace their defaults.
    fields.minimumLeadDays = QStringLiteral("1.5"); // no whole number: 0
    fields.horizonDays = QStringLiteral("x");       // 180
    fields.historyMonths = QStringLiteral("24");
    fields.sessionTimeoutMinutes = QStringLiteral("45");
    ASSERT_EQ(writeB2bOrderFields(fields, parameters), std::nullopt);
    EXPECT_EQ(parameters.minDeliveryLeadDays, 0);
    EXPECT_EQ(parameters.maxDeliveryLeadDays, 180);
    EXPECT_EQ(parameters.historyMonths, 24);
    EXPECT_EQ(parameters.sessionTimeoutMinutes, 45);
}

TEST_F(B2bSettingsRulesTest, TokensMustBeOneJsonObject)
{
    const QString refusal = QString::fromUtf8("Les tokens doivent former un objet JSON valide.");
    // No tokens and blank tokens are both accepted. An array, a number and a string are valid JSON
    // but are refused, because the top level has to be an object; the last row is an object cut
    // short.
    const struct
    {
        std::optional<QString> tokens;
        bool accepted;
    } cases[] = {
        {std::nullopt, true},
        {QStringLiteral("   "), true},
        {QStringLiteral(R"({"--primary": "232 54% 37%"})"), true},
        {QStringLiteral(" {} "), true},
        {QStringLiteral("[1]"), false},
        {QStringLiteral("3"), false},
        {QStringLiteral(R"("--primary")"), false},
        {QStringLiteral(R"({"--primary": )"), false},
    };
    for (const auto &c : cases) {
        const auto message = validateB2bTokens(c.tokens);
        EXPECT_EQ(message, c.accepted ? std::nullopt : std::optional<QString>(refusal))
            << c.tokens.value_or("<null>").toStdString();
    }
}

TEST_F(B2bSettingsRulesTest, TokensAreShownIndentedInTheirOwnOrder)
{
    EXPECT_EQ(indentB2bTokens(std::nullopt), QString());
    EXPECT_EQ(indentB2bTokens(QStringLiteral("  ")), QString());
    // "--z" stays in front of "--a". Reading the text into a QJsonObject would sort the keys and
    // lose the order they were written in.
    EXPECT_EQ(indentB2bTokens(QStringLiteral(R"({"--z":"1","--a":{"b":"é"}})")),
              QString::fromUtf8("{\n  \"--z\": \"1\",\n  \"--a\": {\n    \"b\": \"é\"\n  }\n}"));
    // Text that cannot be parsed comes back unchanged, so nothing typed is lost by showing it.
    EXPECT_EQ(indentB2bTokens(QStringLiteral("{broken")), QStringLiteral("{broken"));
    // The brackets balance, so only the depth of 100000 keeps this text from being indented. It
    // must come back as written rather than exhaust the stack.
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    EXPECT_EQ(indentB2bTokens(deep), deep) << "nested past what an answer holds: shown as written";
}

TEST_F(B2bSettingsRulesTest, SectionAndThemeRowsNameWhatTheyHold)
{
    B2bCategoryAdmin section;
    section.code = QStringLiteral("FRAIS");
    // An empty name counts as none: the title falls back to the code.
    section.name = QString();
    section.families = {B2bFamilyAdmin{}, B2bFamilyAdmin{}};
    EXPECT_EQ(b2bSectionTitle(section), QStringLiteral("FRAIS"));
    EXPECT_EQ(b2bSectionSubtitle(section),
              QString::fromUtf8("FRAIS · aucune catégorie · 2 familles"));
    section.name = QStringLiteral("Frais");
    // One category and one family check the singular forms; the first subtitle covered none and
    // several.
    section.productCategories = {B2bMappedItem{}};
    section.families = {B2bFamilyAdmin{}};
    section.actif = false;
    EXPECT_EQ(b2bSectionTitle(section), QStringLiteral("Frais"));
    EXPECT_EQ(b2bSectionSubtitle(section),
              QString::fromUtf8("FRAIS · 1 catégorie · 1 famille · Inactif"));

    B2bTheme theme;
    theme.code = QStringLiteral("OCEAN");
    theme.isPreset = true;
    EXPECT_EQ(b2bThemeSubtitle(theme), QString::fromUtf8("OCEAN · Livré"));
    // The preset flag chooses between the two wordings, and the inactive mark is added after it
    // independently.
    theme.isPreset = false;
    theme.actif = false;
    EXPECT_EQ(b2bThemeSubtitle(theme), QString::fromUtf8("OCEAN · Sur mesure · Inactif"));
}

} // namespace
