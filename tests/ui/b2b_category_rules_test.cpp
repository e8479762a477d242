// The section and sub-level editors' bodies for the default and another
// language, and the sub-level a save's answer names.
#include "pages/module/b2b_category_rules.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

ValueItemTrad b2bTranslation(qint64 language, const char *name)
{
    ValueItemTrad t;
    t.langIdentifier = language;
    t.name = QString::fromUtf8(name);
    return t;
}

// The tests below depend on these values: section 12 has a translation for language 2 only, and
// its two sub-levels, 40 and 41, have none.
B2bCategoryAdmin freshSection()
{
    B2bCategoryAdmin section;
    section.id = 12;
    section.code = QStringLiteral("FRAIS");
    section.name = QStringLiteral("Frais");
    section.valueItemTrads = {b2bTranslation(2, "Fresh")};
    B2bFamilyAdmin fish;
    fish.id = 40;
    fish.b2bCategoryId = 12;
    fish.code = QStringLiteral("POISSON");
    fish.name = QStringLiteral("Poisson");
    // A copy, so meat keeps the name "Poisson" and the section id 12; only the id and the code
    // tell the two apart.
    B2bFamilyAdmin meat = fish;
    meat.id = 41;
    meat.code = QStringLiteral("VIANDE");
    section.families = {fish, meat};
    return section;
}

} // namespace

TEST(B2bCategoryRules, TheDefaultLanguageEditsTheNameAndSendsNoTranslation)
{
    // Filled by position: code, label, order as typed, active flag, language. Language 0 is the
    // default one. The spaces around the values check that they are trimmed before use.
    const B2bLabelEntry entry{QStringLiteral(" FRAIS "),
                              QStringLiteral("  "),
                              QStringLiteral(" 12 "),
                              false,
                              0};
    // Without a stored section the body has no id, which marks it as a creation. The two product
    // category ids are passed through in their order.
    const B2bCategorySet created = b2bCategorySetOf(std::nullopt, entry, {7, 9});
    EXPECT_EQ(created.id, std::nullopt);
    EXPECT_EQ(created.code, "FRAIS");
    EXPECT_EQ(created.name, std::nullopt); // an empty label is no name
    EXPECT_EQ(created.complements, std::nullopt);
    EXPECT_FALSE(created.actif);
    EXPECT_EQ(created.position, 12);
    EXPECT_EQ(created.productCategoryIds, (QList<qint64>{7, 9}));
    EXPECT_TRUE(created.valueItemTrads.isEmpty());

    // The section passed in holds a translation for language 2, yet the body carries none: editing
    // the default language changes only the name and does not send the stored translations back.
    const B2bCategorySet renamed = b2bCategorySetOf(freshSection(),
                                                    {QStringLiteral("FRAIS"),
                                                     QStringLiteral(" Produits frais "),
                                                     QStringLiteral("x"),
                                                     true,
                                                     0},
                                                    {});
    EXPECT_EQ(renamed.id, 12);
    EXPECT_EQ(renamed.name, QStringLiteral("Produits frais"));
    EXPECT_EQ(renamed.position, 0); // an unreadable order
    EXPECT_TRUE(renamed.valueItemTrads.isEmpty());
}

TEST(B2bCategoryRules, AnotherLanguageSendsOneTranslationCreatedThenUpdated)
{
    const B2bCategoryAdmin section = freshSection();
    // The action follows from what the section already stores. Language 2 has a translation, so it
    // is an UPDATE; language 3 has none, so it is a CREATE, even when the label is blank.
    const struct
    {
        qint64 language;
        const char *label;
        const char *action;
    } cases[] = {
        {2, " Fresh food ", "UPDATE"}, // the section holds a translation for 2
        {3, "Frisch", "CREATE"},
        {3, "  ", "CREATE"}, // an emptied label sends an empty name
    };
    for (const auto &c : cases) {
        const B2bLabelEntry entry{QStringLiteral("FRAIS"),
                                  QString::fromUtf8(c.label),
                                  QStringLiteral("1"),
                                  true,
                                  c.language};
        const B2bCategorySet body = b2bCategorySetOf(section, entry, {});
        // The typed label must not leak into the section's own name. For language 2 the body holds
        // the name "Frais" and, apart from it, a translation "Fresh food".
        EXPECT_EQ(body.name, QStringLiteral("Frais")) << "the own name stays as stored";
        // Stops the test before first() is called, which must not happen on an empty list.
        ASSERT_EQ(body.valueItemTrads.size(), 1);
        const ValueItemTradUpdate &sent = body.valueItemTrads.first();
        EXPECT_EQ(sent.langIdentifier, c.language);
        EXPECT_EQ(sent.name, QString::fromUtf8(c.label).trimmed());
        // Qt treats a null QString and an empty one as equal, so either passes here.
        EXPECT_EQ(sent.complements, QString());
        EXPECT_EQ(sent.action, c.action) << c.label;
    }

    B2bFamilyAdmin fish = section.families.first();
    // Sub-levels follow the same rule as sections, with the parent section's id given as a
    // separate first argument. fish has no translation yet, so language 2 gives CREATE.
    const B2bFamilySet english = b2bFamilySetOf(12,
                                                fish,
                                                {QStringLiteral("POISSON"),
                                                 QStringLiteral("Fish"),
                                                 QStringLiteral("2"),
                                                 true,
                                                 2},
                                                {5});
    EXPECT_EQ(english.id, 40);
    EXPECT_EQ(english.b2bCategoryId, 12);
    EXPECT_EQ(english.name, QStringLiteral("Poisson"));
    EXPECT_EQ(english.productFamilyIds, (QList<qint64>{5}));
    ASSERT_EQ(english.valueItemTrads.size(), 1);
    EXPECT_EQ(english.valueItemTrads.first().action, "CREATE");
    fish.valueItemTrads = {b2bTranslation(2, "Fish")}; // as the answer holds it
    // Same arguments as before except for the stored translation, so the change to UPDATE can only
    // come from what fish now holds.
    EXPECT_EQ(b2bFamilySetOf(12,
                             fish,
                             {QStringLiteral("POISSON"),
                              QStringLiteral("Fish"),
                              QStringLiteral("2"),
                              true,
                              2},
                             {5})
                  .valueItemTrads.first()
                  .action,
              "UPDATE");
}

TEST(B2bCategoryRules, TheSavedSubLevelIsFoundByIdOrByItsUpperCasedCode)
{
    const B2bCategoryAdmin section = freshSection();
    // The section offers 40 with the code POISSON and 41 with VIANDE. " poisson " is trimmed and
    // upper-cased to POISSON and so finds 40. When an id is given it alone decides: 41 is found
    // although the typed code belongs to 40.
    const struct
    {
        std::optional<qint64> previousId;
        const char *typed;
        std::optional<qint64> found;
    } cases[] = {
        {41, "POISSON", 41},             // an existing one by id, whatever the code
        {std::nullopt, " poisson ", 40}, // a new one by its code
        {std::nullopt, "FRUITS", std::nullopt},
        {99, "POISSON", std::nullopt}, // a vanished id is not looked up by code
    };
    for (const auto &c : cases) {
        const auto saved = savedB2bFamily(section, c.previousId, QString::fromUtf8(c.typed));
        // The result may be empty, so it is turned into an optional id that compares directly with
        // the expected one. The explicit type is needed for both branches of the conditional to
        // agree.
        EXPECT_EQ(saved ? std::optional<qint64>(saved->id) : std::nullopt, c.found) << c.typed;
    }
}

// The label field reads the stored name of the language chosen; its
// placeholder is the own name only while another language is edited.
TEST(B2bCategoryRules, TheLabelAndItsPlaceholderFollowTheLanguage)
{
    const B2bCategoryAdmin section = freshSection();
    // The name and the translations travel together; an empty optional means that nothing is
    // stored yet.
    const std::optional<B2bStoredLabels> stored = B2bStoredLabels{section.name, section.valueItemTrads};
    struct Case
    {
        std::optional<B2bStoredLabels> stored;
        qint64 language;
        QString label;
        QString hint;
    };
    // Language 2 has a translation, so the field shows "Fresh" with "Frais" as its placeholder.
    // Language 3 has none: the field stays empty and only the placeholder shows "Frais". Where no
    // name is stored, both texts are empty.
    const std::vector<Case> cases{
        {stored, 0, "Frais", ""},
        {stored, 2, "Fresh", "Frais"},
        {stored, 3, "", "Frais"},
        {std::nullopt, 0, "", ""},
        {std::nullopt, 2, "", ""},
        {B2bStoredLabels{std::nullopt, {}}, 2, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(b2bNameForLanguage(c.stored, c.language), c.label) << c.language;
        EXPECT_EQ(b2bDefaultNameHint(c.stored, c.language), c.hint) << c.language;
    }
}

TEST(B2bCategoryRules, ASubLevelRowIsTitledByItsNameOrElseItsCode)
{
    B2bFamilyAdmin subLevel;
    subLevel.code = QStringLiteral("POISSON");
    EXPECT_EQ(b2bSubLevelTitle(subLevel), "POISSON");
    // A name set to an empty string must give the same title as one left unset, otherwise the row
    // would have a blank title.
    subLevel.name = QString();
    EXPECT_EQ(b2bSubLevelTitle(subLevel), "POISSON");
    subLevel.name = QStringLiteral("Poisson");
    EXPECT_EQ(b2bSubLevelTitle(subLevel), "Poisson");
}

TEST(B2bCategoryRules, ASubLevelRowCountsItsFamiliesInTheInterfaceLanguage)
{
    // None, one and several have separate wordings in both languages. The inactive mark is added
    // at the end, and an active row says nothing about its state.
    const struct
    {
        QLocale::Language language;
        int families;
        bool active;
        const char *subtitle;
    } cases[] = {
        {QLocale::French, 0, true, "POISSON · aucune famille"},
        {QLocale::French, 1, true, "POISSON · 1 famille"},
        {QLocale::French, 3, true, "POISSON · 3 familles"},
        {QLocale::French, 3, false, "POISSON · 3 familles · Inactif"},
        {QLocale::English, 0, true, "POISSON · no family"},
        {QLocale::English, 1, true, "POISSON · 1 family"},
        {QLocale::English, 3, false, "POISSON · 3 families · Inactive"},
    };
    const QLocale saved;
    for (const auto &c : cases) {
        // The subtitle function takes no language argument, so the default locale has to be set
        // before it is called.
        QLocale::setDefault(QLocale(c.language));
        B2bFamilyAdmin subLevel;
        subLevel.code = QStringLiteral("POISSON");
        subLevel.actif = c.active;
        // Builds a list of that many default items; the subtitle needs only their count.
        subLevel.productFamilies = QList<B2bMappedItem>(c.families);
        EXPECT_EQ(b2bSubLevelSubtitle(subLevel), QString::fromUtf8(c.subtitle))
            << c.language << " " << c.families;
    }
    QLocale::setDefault(saved);
}

TEST(B2bCategoryRules, ASelectionKeepsOnlyWhatIsStillOfferedInItsOrder)
{
    // 7 is no longer offered and drops out. The result is 3 then 9, as in the selection, although
    // the offer lists 9 first.
    EXPECT_EQ(b2bKeptSelection({7, 3, 9}, {9, 3}), (QList<qint64>{3, 9}));
    // With nothing offered, nothing is kept; an empty selection likewise gains nothing from the
    // offer.
    EXPECT_EQ(b2bKeptSelection({7, 3}, {}), QList<qint64>{});
    EXPECT_EQ(b2bKeptSelection({}, {1}), QList<qint64>{});
}
