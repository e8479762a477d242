// The company registry's records: reading every shape the registry sends,
// value equality with a hash that agrees, their text forms, and lists that
// their holders read but cannot edit.
#include "json_keys.h"
#include "models/government/gouv_firm.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QStringList>

#include <concepts>
#include <type_traits>
#include <utility>
#include <string>

using zavo::test::keysOf;

namespace {

using Json = nlohmann::json;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// Parsing comes first and decoding second, so a text that is not well-formed JSON fails in parse
// before decode sees it. Texts meant to raise DecodeError must therefore be valid JSON with a
// wrong value inside.
GouvFirm firmFrom(const char *text)
{
    return decode<GouvFirm>(Json::parse(text));
}

// Shared by the round trip, equality, read-only and text-form tests, so an edit here reaches all
// of them. The order LEROY then MARTIN, the two years of figures and the explicit false for estEss
// are all relied on below. Keys left out, such as the officers' birth years, stand for absent
// values.
const char *kFirm = R"({"siren": "412345678", "nomComplet": "MAREE DU PORT",
    "nombreEtablissements": 2, "siege": {"siret": "41234567800012", "estSiege": true,
    "listeIdcc": ["2216"]},
    "matchingEtablissements": [{"siret": "41234567800012", "estSiege": true}],
    "dirigeants": [{"nom": "LEROY", "prenoms": "Anne"}, {"nom": "MARTIN", "prenoms": "Paul"}],
    "finances": {"2022": {"ca": 400, "resultatNet": 10}, "2023": {"ca": 500, "resultatNet": -20}},
    "complements": {"collectiviteTerritoriale": {"niveau": "commune",
        "elus": [{"nom": "FONTAINE", "fonction": "Maire"}]}, "estEss": false}})";

} // namespace

// Keeps three cases apart: a list sent empty, a key not sent at all, and a key with content. A
// reader that folded an empty list into an absent one would fail the first block.
TEST(RegistryRecords, EveryShapeOfTheAnswerReadsAsSent)
{
    const GouvFirm emptyLists = firmFrom(R"({"matchingEtablissements": [], "dirigeants": []})");
    ASSERT_TRUE(emptyLists.matchingEtablissements.has_value());
    EXPECT_TRUE(emptyLists.matchingEtablissements->isEmpty());
    ASSERT_TRUE(emptyLists.dirigeants.has_value());

    const GouvFirm bare = firmFrom("{}");
    EXPECT_FALSE(bare.siege.has_value());
    EXPECT_FALSE(bare.dirigeants.has_value());
    EXPECT_FALSE(bare.finances.has_value());

    // Whole-number fields also take JSON floating-point numbers, and the fraction is cut, not
    // rounded: 3.0 reads as 3 and 2.7 as 2. The exponent form 1.9e3 is a floating-point number to
    // the parser too, and must come out as 1900.
    const GouvFirm figures = firmFrom(
        R"({"finances": {"2023": {"ca": 500, "resultatNet": -20}}, "nombreEtablissements": 3.0,
            "nombreEtablissementsOuverts": 2.7})");
    // ASSERT rather than EXPECT, because the lines after it reach through the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(figures.finances.has_value());
    ASSERT_EQ(figures.finances->size(), 1);
    EXPECT_EQ(figures.finances->value("2023").ca, 500);
    EXPECT_EQ(figures.finances->value("2023").resultatNet, -20);
    EXPECT_EQ(figures.nombreEtablissements, 3);
    EXPECT_EQ(figures.nombreEtablissementsOuverts, 2);
    EXPECT_EQ(decode<GouvFinance>(Json::parse(R"({"ca": 1.9e3})")).ca, 1900);

    const GouvFirm full = firmFrom(kFirm);
    // Both levels are checked before the chain below goes through them. The && stops at an absent
    // complements, so the inner optional is not touched in that case.
    ASSERT_TRUE(full.complements && full.complements->collectiviteTerritoriale);
    EXPECT_EQ(full.complements->collectiviteTerritoriale->elus->at(0).fonction, "Maire");
    // Comparing the optional itself with true checks presence and value at once, since an empty
    // optional is not equal to true.
    EXPECT_EQ(full.siege->estSiege, true);
    EXPECT_EQ(full.siege->listeIdcc, QList<QString>{"2216"});
}

TEST(RegistryRecords, TextsAreReadOnlyFromJsonText)
{
    // One wrong kind of value per text, at different depths: a number for a text at the top, in a
    // nested record and inside a list of texts, a boolean in a list's record, then a text for a
    // number and an array where the map of figures belongs. No value is converted to fit, and an
    // error deep inside fails the whole firm.
    const char *const refused[] = {
        R"({"siren": 412345678})",
        R"({"siege": {"siret": 41234567800012}})",
        R"({"dirigeants": [{"nom": true}]})",
        R"({"finances": {"2023": {"ca": "500"}}})",
        R"({"finances": [1]})",
        R"({"siege": {"listeEnseignes": [1]}})",
    };
    for (const char *text : refused)
        EXPECT_THROW(firmFrom(text), DecodeError) << text;
}

TEST(RegistryRecords, EncodingWritesEveryKeyInOrderNullsIncluded)
{
    // A default firm has no value set, so what is written here comes from the record's own key
    // table and not from input.
    const auto firm = encode(GouvFirm{});
    const auto keys = keysOf(firm);
    // The size must hold before front, back and index 6 are used. A field added to GouvFirm
    // changes this count, and one inserted before siege also moves index 6.
    ASSERT_EQ(keys.size(), 24u);
    EXPECT_EQ(keys.front(), "siren");
    EXPECT_EQ(keys[6], "siege");
    EXPECT_EQ(keys.back(), "complements");
    EXPECT_TRUE(firm["siege"].is_null());
    EXPECT_TRUE(firm["dirigeants"].is_null());

    // The nested records are counted on their own, because a default firm writes null for them and
    // would not show their keys. Adding or removing a field in one of these records means changing
    // its number here.
    EXPECT_EQ(keysOf(encode(GouvSiege{})).size(), 41u);
    EXPECT_EQ(keysOf(encode(GouvEtablissement{})).size(), 27u);
    EXPECT_EQ(keysOf(encode(GouvComplement{})).size(), 22u);
    EXPECT_EQ(keysOf(encode(GouvDirigeant{})).size(), 7u);
    EXPECT_EQ(keysOf(encode(GouvElu{})).size(), 5u);
    EXPECT_EQ(keysOf(encode(GouvCollectiviteTerritoriale{})).size(), 4u);

    const GouvFirm full = firmFrom(kFirm);
    // Goes through real text, not just the JSON value. kFirm leaves many keys out, encode writes
    // those as null, and null must read back as absent or the two firms would differ.
    EXPECT_EQ(decode<GouvFirm>(Json::parse(encode(full).dump())), full);
}

TEST(RegistryRecords, RecordsCompareByValueWithAgreeingHashes)
{
    // The new list is built in full from the old one before it is assigned, so reading elements 1
    // and 0 on the right is sound although the same member is replaced.
    GouvFirm officersSwapped = firmFrom(kFirm);
    officersSwapped.dirigeants = QList<GouvDirigeant>{officersSwapped.dirigeants->at(1),
                                                      officersSwapped.dirigeants->at(0)};
    // Same content as kFirm with object keys shuffled at three depths, and 2023 ahead of 2022. Key
    // order carries no meaning in a JSON object, while the order inside the arrays is kept as in
    // kFirm because there it does count.
    const GouvFirm figuresInAnotherOrder = firmFrom(
        R"({"siren": "412345678", "nomComplet": "MAREE DU PORT", "nombreEtablissements": 2,
            "siege": {"siret": "41234567800012", "estSiege": true, "listeIdcc": ["2216"]},
            "matchingEtablissements": [{"siret": "41234567800012", "estSiege": true}],
            "dirigeants": [{"nom": "LEROY", "prenoms": "Anne"}, {"nom": "MARTIN", "prenoms": "Paul"}],
            "finances": {"2023": {"resultatNet": -20, "ca": 500}, "2022": {"resultatNet": 10, "ca": 400}},
            "complements": {"estEss": false, "collectiviteTerritoriale": {"niveau": "commune",
                "elus": [{"fonction": "Maire", "nom": "FONTAINE"}]}}})");
    GouvFirm electedRenamed = firmFrom(kFirm);
    // The list of elected members cannot be edited in place, so the element is copied out,
    // changed, and the list replaced whole. The change sits four levels down, which shows that
    // equality goes all the way in.
    GouvElu renamed = electedRenamed.complements->collectiviteTerritoriale->elus->at(0);
    renamed.nom = QStringLiteral("FONTAIN");
    electedRenamed.complements->collectiviteTerritoriale->elus = QList<GouvElu>{renamed};
    GouvFirm headOfficeFlagDropped = firmFrom(kFirm);
    // Absent is a third state beside true and false, so dropping the flag must make the firms
    // unequal.
    headOfficeFlagDropped.siege->estSiege.reset();

    // The text in what names the case in a failure message, and equal is the expected result
    // against the reference.
    struct Case
    {
        const char *what;
        GouvFirm other;
        bool equal;
    };
    const Case cases[] = {
        {"read again from the same text", firmFrom(kFirm), true},
        {"figures and keys filled in another order", figuresInAnotherOrder, true},
        {"officers in another order", officersSwapped, false},
        {"an elected member renamed", electedRenamed, false},
        {"a head-office flag absent", headOfficeFlagDropped, false},
    };
    const GouvFirm reference = firmFrom(kFirm);
    for (const Case &c : cases) {
        EXPECT_EQ(reference == c.other, c.equal) << c.what;
        // Equal records must hash alike, but unequal ones are allowed to collide, so the hash is
        // compared only for the equal cases.
        if (c.equal)
            EXPECT_EQ(qHash(reference), qHash(c.other)) << c.what;
    }
    // Pins one unequal pair on purpose: a hash that mixed the officers without regard to order,
    // for example by XOR, would give both firms the same value.
    EXPECT_NE(qHash(reference), qHash(officersSwapped));

    // No list and an empty list are different answers, and both equality and the hash have to tell
    // them apart. The last check asks the same of the map of figures.
    const GouvFirm absentList = firmFrom("{}");
    const GouvFirm emptyList = firmFrom(R"({"dirigeants": []})");
    EXPECT_NE(absentList, emptyList);
    EXPECT_NE(qHash(absentList), qHash(emptyList));
    EXPECT_NE(firmFrom(R"({"finances": {}})"), absentList);
}

namespace {

// True as soon as one way of changing the list compiles: adding, assigning by index, assigning
// through an iterator, clearing or removing. The expressions are only type-checked and never run,
// so index 0 and begin() need no element. Negated, it demands that all five are rejected. The list
// is taken by non-const reference, so a rejection comes from the type and not from a const object.
template<class L, class V>
concept ListEditableInPlace = requires(L &list, const V &value) { list.append(value); }
                              || requires(L &list, const V &value) { list[0] = value; }
                              || requires(L &list, const V &value) { *list.begin() = value; }
                              || requires(L &list) { list.clear(); }
                              || requires(L &list) { list.removeAt(0); };
// The same question for a map. QString() only supplies a key of the right type; nothing is looked
// up or inserted.
template<class M, class V>
concept MapEditableInPlace = requires(M &map, const V &value) { map.insert(QString(), value); }
                             || requires(M &map, const V &value) { map[QString()] = value; }
                             || requires(M &map) { map.remove(QString()); }
                             || requires(M &map) { map.clear(); };
// Gives the type inside the optional of a GouvFirm member. Applying a member pointer to an lvalue
// yields a reference, and value_type cannot be named through one, so the reference is stripped
// first. For &GouvFirm::dirigeants the result is the list type the optional holds.
template<auto Member>
using HeldAs = typename std::remove_cvref_t<decltype(std::declval<GouvFirm &>().*Member)>::value_type;

} // namespace

// The first half is settled at compile time: a list that becomes editable stops the build instead
// of failing a run. The second half checks at run time that copies are independent and that
// reading still works.
TEST(RegistryRecords, ListsAndTheMapAreReadOnlyToTheirHolders)
{
    // Nothing can be added, removed or changed in place in a record's lists
    // or figures, nested records' lists included; the plain containers could.
    static_assert(ListEditableInPlace<QList<GouvDirigeant>, GouvDirigeant>);
    // The two positive checks guard the negative ones. If a concept were mistyped and matched
    // nothing, every negated assertion below would pass without proving anything.
    static_assert(MapEditableInPlace<QMap<QString, GouvFinance>, GouvFinance>);
    static_assert(!ListEditableInPlace<HeldAs<&GouvFirm::dirigeants>, GouvDirigeant>);
    static_assert(!ListEditableInPlace<HeldAs<&GouvFirm::matchingEtablissements>, GouvEtablissement>);
    static_assert(!MapEditableInPlace<HeldAs<&GouvFirm::finances>, GouvFinance>);
    // HeldAs is tied to GouvFirm, so other records' members are named directly. Inside decltype a
    // member named this way gives its declared type, with no reference to strip.
    static_assert(!ListEditableInPlace<decltype(GouvSiege::listeEnseignes)::value_type, QString>);
    static_assert(!ListEditableInPlace<decltype(GouvEtablissement::listeUai)::value_type, QString>);
    static_assert(!ListEditableInPlace<decltype(GouvComplement::listeIdOrganismeFormation)::value_type, QString>);
    static_assert(!ListEditableInPlace<decltype(GouvCollectiviteTerritoriale::elus)::value_type, GouvElu>);

    // A copy taken out of a record and changed leaves the record as read.
    const GouvFirm firm = firmFrom(kFirm);
    // Asking for a plain QList gives an editable copy. QList and QMap share their data until one
    // side is written to, so the writes below must detach the copy and leave the firm's data
    // alone.
    QList<GouvDirigeant> officers = *firm.dirigeants;
    officers[0].nom = QStringLiteral("DUPONT");
    officers.append(GouvDirigeant{});
    QMap<QString, GouvFinance> figures = *firm.finances;
    figures.insert(QStringLiteral("2024"), GouvFinance{1, 1});
    EXPECT_EQ(firm.dirigeants->size(), 2);
    EXPECT_EQ(firm.dirigeants->first().nom, "LEROY");
    EXPECT_FALSE(firm.finances->contains(QStringLiteral("2024")));
    // Compares the whole firm with a fresh reading, which catches a change that the single checks
    // above do not look at.
    EXPECT_EQ(firm, firmFrom(kFirm));

    // What a holder does with them stays: read by position, key and walk,
    // compare with a plain list, and replace a record's list whole.
    EXPECT_EQ(firm.finances->value(QStringLiteral("2023")).ca, 500);
    EXPECT_EQ(firm.siege->listeIdcc, QList<QString>{QStringLiteral("2216")});
    QStringList names;
    // An officer without a name would add an empty text instead of being skipped, so the names
    // keep the officers' positions.
    for (const GouvDirigeant &officer : *firm.dirigeants)
        names << officer.nom.value_or(QString());
    EXPECT_EQ(names, (QStringList{"LEROY", "MARTIN"}));
    GouvFirm replaced = firm;
    // officers now holds three entries: DUPONT, MARTIN and an empty one. Assigning the whole list
    // is the permitted way to change a record, and the firm it was copied from must keep its two.
    replaced.dirigeants = officers;
    EXPECT_EQ(replaced.dirigeants->size(), 3);
    EXPECT_EQ(firm.dirigeants->size(), 2);
}

TEST(RegistryRecords, DifferentKindsNeverCompare)
{
    // Records of different kinds have no equality between them at all.
    static_assert(!std::equality_comparable_with<GouvFinance, GouvElu>);
    // These two share fields such as siret and estSiege, which makes them the pair most easily
    // mixed up.
    static_assert(!std::equality_comparable_with<GouvSiege, GouvEtablissement>);
    // Empty records of different kinds hash apart.
    EXPECT_NE(qHash(GouvFinance{}), qHash(GouvElu{}));
    // Every field is absent on both sides, so no value can tell the two apart; the difference has
    // to come from the records' kinds.
    EXPECT_NE(qHash(GouvSiege{}), qHash(GouvEtablissement{}));
}

TEST(RegistryRecords, TextFormsPrintNestedRecordsListsAndFigures)
{
    EXPECT_EQ(toString(GouvFinance{}), "GouvFinance(ca: null, resultatNet: null)");
    // The fields are filled by position: nom, prenoms, anneeDeNaissance, fonction, sexe. An empty
    // pair of braces leaves a field absent, and it prints as null.
    EXPECT_EQ(toString(GouvElu{QStringLiteral("FONTAINE"), QStringLiteral("Claire"), {}, {}, {}}),
              "GouvElu(nom: FONTAINE, prenoms: Claire, anneeDeNaissance: null, fonction: null, "
              "sexe: null)");

    const QString firm = toString(firmFrom(kFirm));
    // Pieces are matched instead of the full text, which would run through every key of every
    // nested record. Each piece is searched for on its own, so their order in this array proves
    // nothing. Order is pinned only inside a piece: the one starting with a closing bracket shows
    // MARTIN printed after another officer, and the figures piece shows 2022 before 2023.
    const char *const parts[] = {
        "GouvFirm(siren: 412345678, nomComplet: MAREE DU PORT, ",
        "nombreEtablissements: 2, ",
        "siege: GouvSiege(activitePrincipale: null, ",
        "estSiege: true, ",
        "listeIdcc: [2216], ",
        "matchingEtablissements: [GouvEtablissement(activitePrincipale: null, ",
        "dirigeants: [GouvDirigeant(nom: LEROY, prenoms: Anne, anneeDeNaissance: null, ",
        "), GouvDirigeant(nom: MARTIN, ",
        "finances: {2022: GouvFinance(ca: 400, resultatNet: 10), "
        "2023: GouvFinance(ca: 500, resultatNet: -20)}, ",
        "complements: GouvComplement(collectiviteTerritoriale: "
        "GouvCollectiviteTerritoriale(codeInsee: null, code: null, niveau: commune, "
        "elus: [GouvElu(nom: FONTAINE, ",
        "estEss: false, ",
    };
    for (const char *part : parts)
        EXPECT_TRUE(firm.contains(QString::fromUtf8(part))) << part << "\n" << firm.toStdString();
    // Two brackets close the text, the inner for GouvComplement and the outer for GouvFirm,
    // because complements is the firm's last field.
    EXPECT_TRUE(firm.endsWith(QLatin1String("typeSiae: null))")));
    // An absent nested record prints as null, not as a record full of nulls.
    EXPECT_TRUE(toString(GouvFirm{}).contains(QLatin1String("siege: null, ")));
}
