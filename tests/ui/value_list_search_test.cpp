// The picker's local search and sort, and the accent folding behind it.
#include "components/text_form_selector/value_list_filtering.h"
#include "extensions/zavo_diacritics.h"
#include "value_list_fixture.h"

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

TEST(ValueListFolding, AccentsCircledFullWidthAndLigaturesBecomePlainLetters)
{
    // Letter case is kept, except that the capital Œ gives a lower-case "oe" while Æ gives "AE".
    // One letter can become two, so the length may change: "Straße" has 6 letters, "Strasse" 7.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"Élevé", "Eleve"},
        {"ÆSOP cœur", "AESOP coeur"},
        {"BŒUF", "BoeUF"},
        {"Straße", "Strasse"},
        {"Ⓐⓑ", "Ab"},
        {"ＡＢｃ", "ABc"},
        {"e\u0301te\u0300", "ete"}, // combining marks dropped
        {"Ørsted Łódź", "Orsted Lodz"},
        {"CODE-12/B_x", "CODE-12/B_x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(removeDiacritics(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Folding for search also drops the case: removing the accent alone would leave "E" against
    // "e".
    EXPECT_EQ(foldForSearch(QStringLiteral("É")), foldForSearch(QStringLiteral("e")));
}

// Keeps the order, so one comparison checks both which items matched and how they are sorted.
QStringList codes(const QList<ValueItem> &items)
{
    QStringList out;
    for (const ValueItem &item : items)
        out << item.code;
    return out;
}

TEST(ValueListSearch, KeepsLoadedOrderOfMatchesOnCodeNameOrComplements)
{
    // "élevage bio" folds to "elevage bio", which contains "elev" but not "eleve": ZZ is found by
    // the shorter search alone.
    ValueItem withComplements = valueItem(4, QStringLiteral("ZZ"), QStringLiteral("Autre"));
    withComplements.complements = QStringLiteral("élevage bio");
    const QList<ValueItem> items = {
        valueItem(1, QStringLiteral("B1"), QString::fromUtf8("Élevé")),
        valueItem(2, QStringLiteral("ELEVE"), QStringLiteral("Code only")),
        valueItem(3, QStringLiteral("C3"), QStringLiteral("Nothing")),
        withComplements,
    };
    // "eleve" finds B1 by its name and ELEVE by its code. The empty search keeps all four, and
    // without a sort key they stay as loaded.
    const struct
    {
        const char *search;
        QStringList expected;
    } cases[] = {
        {"eleve", {"B1", "ELEVE"}},
        {"ÉLEVÉ", {"B1", "ELEVE"}},
        {"élev", {"B1", "ELEVE", "ZZ"}},
        {"", {"B1", "ELEVE", "C3", "ZZ"}},
        {"absent", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(filterAndSortValueItems(items, QString::fromUtf8(c.search), {})), c.expected)
            << c.search;
}

TEST(ValueListSearch, SortsByFirstKeyComparingLowerCasedCodeUnits)
{
    // The codes mix cases on purpose: compared as they are, "A" and "C" would both come before
    // "b", giving A, C, b; in lower case the order is A, b, C.
    const QList<ValueItem> items = {
        valueItem(1, QStringLiteral("b"), QStringLiteral("zèbre")),
        valueItem(2, QStringLiteral("A"), QStringLiteral("Zebra")),
        valueItem(3, QStringLiteral("C"), QStringLiteral("apple")),
    };
    const struct
    {
        SortMap sort;
        QStringList expected;
    } cases[] = {
        {{}, {"b", "A", "C"}},                                                // server order
        {{{QStringLiteral("code"), QStringLiteral("ASC")}}, {"A", "b", "C"}}, // case ignored
        {{{QStringLiteral("code"), QStringLiteral("DESC")}}, {"C", "b", "A"}},
        // "zebra" < "zèbre" by code units (no locale rules); DESC reverses.
        {{{QStringLiteral("name"), QStringLiteral("ASC")}}, {"C", "A", "b"}},
        {{{QStringLiteral("name"), QStringLiteral("DESC")}}, {"b", "A", "C"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(filterAndSortValueItems(items, QString(), c.sort)), c.expected);
}

TEST(ValueListSearch, SearchesBaseNamesEvenWhenTranslated)
{
    // "france" does not occur in "Frankreich", so the first match can come from the base name
    // alone; "reich" occurs just in the translation and must find nothing.
    const QList<ValueItem> items = {
        valueItem(1,
                  QStringLiteral("FR"),
                  QStringLiteral("France"),
                  std::nullopt,
                  {trad(2, QStringLiteral("Frankreich"))}),
    };
    EXPECT_EQ(codes(filterAndSortValueItems(items, QStringLiteral("france"), {})),
              QStringList{"FR"});
    EXPECT_TRUE(filterAndSortValueItems(items, QStringLiteral("reich"), {}).isEmpty());
}

} // namespace
} // namespace zavo::test
