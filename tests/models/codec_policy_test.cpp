// The field rules of the codec kit, on a probe model that uses each of them,
// and the equality and copy generated from a description.
#include "models/json/codec.h"

#include <gtest/gtest.h>

namespace zavo {

// Two enums are needed because an unknown code has two outcomes: ProbeColor has no fallback and
// fails, ProbeShape has one and takes it.
enum class ProbeColor { Red, Green };
enum class ProbeShape { Unknown, Round };

struct ProbeInner
{
    QString name;
    bool operator==(const ProbeInner &) const = default;
};
QString toString(const ProbeInner &value);

// One member stands for each field rule or kind of value. The rules themselves are attached in the
// ZAVO_JSON_CODEC call further down, so a change to a member's rule is made there and the remark
// beside the member has to follow.
struct PolicyProbe
{
    QString name;                                            // required
    int count = 7;                                           // default
    // The initial value is there to be overwritten: an absent or null key must leave this empty,
    // where a field with the default rule would keep what it started with.
    std::optional<QString> note = QStringLiteral("initial"); // nullable
    QString password;                                        // hidden, default
    qint64 id = 0;                                           // truncating
    int strict = 0;                                          // strict, default
    int weight = 0;                                          // written as real, default
    double price = 0;                                        // default
    // Unset and empty are different values here: unset is written as null, an empty list as [],
    // and the two do not compare equal.
    std::optional<QList<QString>> tags;
    QString info; // key "information", default
    std::optional<ZavoDateTime> at;
    QList<ProbeInner> inners; // default
    std::optional<ProbeInner> inner;
    ProbeColor color = ProbeColor::Red; // default
    std::optional<ProbeShape> shape;

    // This compares every member, password included, unlike the generated equality of
    // EqualityProbe. The round-trip test relies on that to notice any field lost on the way.
    bool operator==(const PolicyProbe &) const = default;
};
QString toString(const PolicyProbe &value);

} // namespace zavo

// The specializations stand ahead of the codec calls because the language wants an explicit
// specialization declared before the first use that would instantiate it. Without a fallback
// member, a code outside the table is a decoding error, as "B" is in the malformed cases.
template<>
struct zavo::json::EnumCodes<zavo::ProbeColor>
{
    static constexpr EnumCode<ProbeColor> table[] = {{ProbeColor::Red, "R"},
                                                     {ProbeColor::Green, "G"}};
};
template<>
struct zavo::json::EnumCodes<zavo::ProbeShape>
{
    static constexpr EnumCode<ProbeShape> table[] = {{ProbeShape::Unknown, "?"},
                                                     {ProbeShape::Round, "ROUND"}};
    // Having this member changes what an unlisted code does: "SQUARE" reads as Unknown instead of
    // failing. Unknown also has a code of its own, "?", so the table covers both values.
    static constexpr ProbeShape fallback = ProbeShape::Unknown;
};

namespace zavo {
// Boost.Describe wants these calls in the namespace of the types they describe. The order of the
// members is also the order of the written keys and of the text form, so moving a name here
// changes the output the tests compare.
BOOST_DESCRIBE_STRUCT(ProbeInner, (), (name))
BOOST_DESCRIBE_STRUCT(PolicyProbe,
                      (),
                      (name,
                       count,
                       note,
                       password,
                       id,
                       strict,
                       weight,
                       price,
                       tags,
                       info,
                       at,
                       inners,
                       inner,
                       color,
                       shape))
} // namespace zavo

// No rule is given, so the name is required in nested objects too; a list element without it fails
// as "inners[1].name".
ZAVO_JSON_CODEC(zavo::ProbeInner)

// A record made of blocks, each block with its own rules, for the equality
// and copy generated from a description.
namespace zavo {
// The row block holds id, creation date and creation user, which its policy leaves out of
// equality, and a code that does count. Both kinds are needed to show that the rule picks fields
// and does not skip the whole block.
struct EqualityProbeRow
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
};
// The two numbers differ only in their rule: total is compared, computed is not.
struct EqualityProbeTotals
{
    double total = 0;
    double computed = 0;
};
// The order of the bases is visible from outside: the keys of the row block are written first,
// then the totals, then the record's own fields.
struct EqualityProbe
    : EqualityProbeRow
    , EqualityProbeTotals
{
    QString label;
    QList<ProbeInner> rows;
    std::optional<ProbeInner> shown;

    // Both members are declared by hand, and the equality and clone macros below supply them from
    // the description.
    EqualityProbe clone() const;
    bool operator==(const EqualityProbe &other) const;
};
QString toString(const EqualityProbe &value);

// Each call lists only the members the type declares itself. The inherited ones are reached
// through the bases named in the second argument, so a base left out there would take its fields
// out of the generated code.
BOOST_DESCRIBE_STRUCT(EqualityProbeRow, (), (id, createDate, createUser, code))
BOOST_DESCRIBE_STRUCT(EqualityProbeTotals, (), (total, computed))
BOOST_DESCRIBE_STRUCT(EqualityProbe, (EqualityProbeRow, EqualityProbeTotals), (label, rows, shown))
} // namespace zavo

// A block carries its own policy, and the record adds rules only for its own fields. Rules on one
// field add up: in the probe, id is both Default and Truncate, password both Default and Hidden,
// and info has a default besides its other key. Its name stands in no list and is therefore
// required, while the std::optional members accept null without any rule.
ZAVO_JSON_POLICY(zavo::EqualityProbeRow, uncomparedRowFields<EqualityProbeRow>())
ZAVO_JSON_POLICY(zavo::EqualityProbeTotals, on(Uncompared, &EqualityProbeTotals::computed))
ZAVO_JSON_CODEC(zavo::EqualityProbe, all(Default), on(Uncompared, &EqualityProbe::shown))
ZAVO_JSON_EQUALITY(zavo::EqualityProbe)
ZAVO_JSON_CLONE(zavo::EqualityProbe)
ZAVO_JSON_CODEC(zavo::PolicyProbe,
                on(Default,
                   &PolicyProbe::count,
                   &PolicyProbe::id,
                   &PolicyProbe::password,
                   &PolicyProbe::strict,
                   &PolicyProbe::weight,
                   &PolicyProbe::price,
                   &PolicyProbe::info,
                   &PolicyProbe::inners,
                   &PolicyProbe::color),
                on(Hidden, &PolicyProbe::password),
                on(Truncate, &PolicyProbe::id),
                on(Real, &PolicyProbe::weight),
                on(key("information"), &PolicyProbe::info))

namespace {

using zavo::PolicyProbe;
using zavo::json::DecodeError;

PolicyProbe read(const char *text)
{
    // Text that is not JSON fails in the parser with the library's own exception, not with
    // DecodeError, so failureOf would let it through and the test would fail.
    return zavo::json::decode<PolicyProbe>(nlohmann::json::parse(text));
}

// The text of the decoding error, or "" when the text decodes.
std::string failureOf(const char *text)
{
    try {
        read(text);
    } catch (const DecodeError &e) {
        return e.what();
    }
    return {};
}

// A piece of JSON that must be refused, and the whole message expected for it.
struct FailCase
{
    const char *json;
    const char *error;
};

TEST(CodecPolicy, MalformedFieldsNameTheirKey)
{
    // After the first rows each case supplies a good name, so the field under test is the one that
    // fails. The number cases sit past the limits: 3000000000 is above the int maximum of
    // 2147483647, and 18446744073709551615 fits an unsigned 64-bit integer but not a qint64. List
    // positions in the messages count from 0, so tags[1] is the second tag.
    const FailCase cases[] = {
        // required
        {R"({})", R"(key "name": missing)"},
        {R"({"name": null})", R"(key "name": null)"},
        {R"({"name": 5})", R"(key "name": expected a string, got number)"},
        // default and nullable still check the type of a present value
        {R"({"name": "n", "count": "7"})", R"(key "count": expected a whole number, got string)"},
        {R"({"name": "n", "note": false})", R"(key "note": expected a string, got boolean)"},
        // strict whole numbers take JSON integers only
        {R"({"name": "n", "strict": 5.0})", R"(key "strict": expected a whole number, got number)"},
        {R"({"name": "n", "strict": true})",
         R"(key "strict": expected a whole number, got boolean)"},
        {R"({"name": "n", "strict": 3000000000})", R"(key "strict": whole number out of range)"},
        {R"({"name": "n", "strict": -3000000000})", R"(key "strict": whole number out of range)"},
        // truncation takes any number, within range
        {R"({"name": "n", "id": true})", R"(key "id": expected a number, got boolean)"},
        {R"({"name": "n", "id": 1e30})", R"(key "id": whole number out of range)"},
        {R"({"name": "n", "id": 18446744073709551615})", R"(key "id": whole number out of range)"},
        {R"({"name": "n", "price": "1.5"})", R"(key "price": expected a number, got string)"},
        {R"({"name": "n", "tags": ["a", 1]})", R"(key "tags[1]": expected a string, got number)"},
        {R"({"name": "n", "tags": {}})", R"(key "tags": expected an array, got object)"},
        {R"({"name": "n", "at": "yesterday"})",
         R"(key "at": not an ISO 8601 date-time of years 0001-9999: "yesterday")"},
        {R"({"name": "n", "at": "+999999-12-31T23:59:59Z"})",
         R"(key "at": not an ISO 8601 date-time of years 0001-9999: "+999999-12-31T23:59:59Z")"},
        {R"({"name": "n", "inners": [{"name": "a"}, {}]})", R"(key "inners[1].name": missing)"},
        {R"({"name": "n", "inners": ["a"]})", R"(key "inners[0]": expected an object, got string)"},
        {R"({"name": "n", "inner": []})", R"(key "inner": expected an object, got array)"},
        {R"({"name": "n", "color": "B"})", R"(key "color": unknown code "B")"},
        {R"({"name": "n", "color": 0})", R"(key "color": expected a code string, got number)"},
        {R"([])", "expected an object, got array"},
    };
    // Messages are compared in full, so rewording one in the codec means changing its row. Input
    // that decodes after all gives an empty text, which matches no row.
    for (const FailCase &c : cases)
        EXPECT_EQ(failureOf(c.json), c.error) << c.json;
}

TEST(CodecPolicy, AbsentAndNullFollowTheRules)
{
    // The same expectations run on a record with just its name and on one with the other keys set
    // to null. The line breaks in the second text are ordinary JSON white space.
    for (const char *text :
         {R"({"name": "n"})",
          R"({"name": "n", "count": null, "note": null, "password": null, "strict": null,
                                 "weight": null, "price": null, "tags": null, "information": null, "at": null,
                                 "inners": null, "inner": null, "color": null, "shape": null})"}) {
        const PolicyProbe p = read(text);
        EXPECT_EQ(p.count, 7) << text;   // default: the member's initial value
        EXPECT_EQ(p.note, std::nullopt); // nullable: null wins over the initial value
        EXPECT_EQ(p.color, zavo::ProbeColor::Red);
        EXPECT_TRUE(p.inners.isEmpty());
        EXPECT_EQ(p.tags, std::nullopt);
        EXPECT_EQ(p.shape, std::nullopt);
    }
}

TEST(CodecPolicy, ValuesAreReadFromTheirKeys)
{
    // Keys the model does not know are passed over, at the top level and inside a nested record.
    // "info" is one of them, because that member is read from "information" and its C++ name means
    // nothing to the reader.
    const PolicyProbe p = read(
        R"({"name": "n", "count": 3, "note": "x", "id": -12.9, "strict": -4, "price": 6,
        "info": "ignored: the JSON key is information", "information": "i", "tags": ["a", "b"],
        "at": "2024-01-02T03:04:05.123456Z", "inners": [{"name": "a", "extra": 1}], "inner": {"name": "b"},
        "color": "G", "shape": "SQUARE", "unknown": {"deep": [1, 2, 3]}})");
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.note, "x");
    EXPECT_EQ(p.id, -12); // toward zero
    EXPECT_EQ(p.strict, -4);
    EXPECT_EQ(p.price, 6.0);
    EXPECT_EQ(p.info, "i");
    EXPECT_EQ(p.tags, (QList<QString>{"a", "b"}));
    // All six digits of the fraction are kept, so the time is exact to the microsecond.
    EXPECT_EQ(p.at, zavo::ZavoDateTime::utc(2024, 1, 2, 3, 4, 5, 123456));
    EXPECT_EQ(p.inners, (QList<zavo::ProbeInner>{{"a"}}));
    EXPECT_EQ(p.inner, zavo::ProbeInner{"b"});
    EXPECT_EQ(p.color, zavo::ProbeColor::Green);
    EXPECT_EQ(p.shape, zavo::ProbeShape::Unknown); // unknown code takes the fallback
}

TEST(CodecPolicy, TruncationTable)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: read through one, it would come
    // back as 9007199254740992. Whole numbers must therefore stay integers all the way, and the
    // two qint64 limits check the same at the ends. Only numbers written as reals, such as 12.9 or
    // 1e18, need cutting, and the cut goes toward zero, so -0.5 gives 0 and not -1.
    const std::pair<const char *, qint64> cases[] = {
        {"12", 12},
        {"12.0", 12},
        {"12.9", 12},
        {"-0.5", 0},
        {"-12.9", -12},
        {"9007199254740993", 9007199254740993LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"1e18", 1000000000000000000LL},
    };
    for (const auto &[number, expected] : cases) {
        // The number is pasted into the text as written, so that the JSON parser decides between
        // integer and real, as it would with real input.
        const std::string text = std::string(R"({"name": "n", "id": )") + number + "}";
        EXPECT_EQ(zavo::json::decode<PolicyProbe>(nlohmann::json::parse(text)).id, expected)
            << number;
    }
    // The qint64 maximum is about 9.22e18, so 9.3e18 is refused rather than wrapped or clamped.
    EXPECT_FALSE(failureOf(R"({"name": "n", "id": 9.3e18})").empty()); // past qint64
}

TEST(CodecPolicy, WriterPutsEveryKeyInOrderUnsetOnesAsNull)
{
    PolicyProbe p;
    p.name = "n";
    // Weight, price and count all get 6 to set their written forms side by side: the int with the
    // Real rule and the double give 6.0, the plain int gives 6.
    p.weight = 6;
    p.price = 6;
    p.count = 6;
    // The member starts out as "initial", so it has to be cleared to show how an unset value is
    // written.
    p.note.reset();
    // The check is made on the dumped text because nlohmann::json holds 6 and 6.0 to be equal, and
    // comparing values would hide the difference. The password key is there too: the Hidden rule
    // does not touch the JSON.
    EXPECT_EQ(
        zavo::json::encode(p).dump(),
        R"({"name":"n","count":6,"note":null,"password":"","id":0,"strict":0,"weight":6.0,"price":6.0,)"
        R"("tags":null,"information":"","at":null,"inners":[],"inner":null,"color":"R","shape":null})");
}

TEST(CodecPolicy, WrittenFormReadsBackEqual)
{
    PolicyProbe p = read(R"({"name": "n", "id": 5, "tags": [], "at": "2024-06-30T23:59:59.000001",
        "inners": [{"name": "a"}], "inner": {"name": "b"}, "color": "G", "shape": "ROUND", "price": 0.1})");
    // Hidden fields must survive the round trip, so the password gets a value that differs from
    // its default.
    p.password = "secret";
    // Going through text and not just through the JSON object also tests the printed numbers, such
    // as 0.1. Weight comes out as 0.0 here, so its reader has to accept a real form, which the
    // strict field refuses.
    const nlohmann::json written = nlohmann::json::parse(zavo::json::encode(p).dump());
    EXPECT_EQ(zavo::json::decode<PolicyProbe>(written), p);
}

TEST(CodecPolicy, TextFormLeavesHiddenFieldsOut)
{
    PolicyProbe p = read(R"({"name": "n", "tags": ["a", "b"], "inner": {"name": "b"}, "price": 6,
                            "at": "2024-01-02T03:04:05Z"})");
    // With a value set, a leak would show up in the text. The expected string has neither the
    // value nor the key, and goes straight from note to id.
    p.password = "secret";
    p.weight = 2;
    // The text form uses the member names, so the field reads "info" here and not "information".
    // The date also differs from its ISO input, with a space and three digits of milliseconds.
    EXPECT_EQ(
        zavo::toString(p).toStdString(),
        "PolicyProbe(name: n, count: 7, note: null, id: 0, strict: 0, weight: 2.0, price: 6.0, "
        "tags: [a, b], info: , at: 2024-01-02 03:04:05.000Z, inners: [], inner: ProbeInner(name: "
        "b), "
        "color: R, shape: null)");
}

// Every field counts but those a rule marks Uncompared, on the record itself or
// on the block it inherits the field from.
TEST(CodecPolicy, GeneratedEqualityLeavesOutUncomparedFields)
{
    using zavo::EqualityProbe;
    using Edit = void (*)(EqualityProbe &);
    // The starting values are chosen so that each edit below really changes something; the nested
    // edit, for one, needs a first row to rename.
    EqualityProbe base;
    base.code = "C1";
    base.total = 10;
    base.label = "first";
    base.rows = {zavo::ProbeInner{"a"}};
    // The lambdas capture nothing, which lets them convert to the plain function pointer Edit.
    // Each one touches a single field.
    const std::pair<const char *, Edit> counted[] = {
        {"own text", [](EqualityProbe &p) { p.label = "second"; }},
        {"own list", [](EqualityProbe &p) { p.rows.append(zavo::ProbeInner{"b"}); }},
        {"nested value", [](EqualityProbe &p) { p.rows[0].name = "z"; }},
        {"inherited text", [](EqualityProbe &p) { p.code = "C2"; }},
        {"inherited number", [](EqualityProbe &p) { p.total = 11; }},
    };
    for (const auto &[what, edit] : counted) {
        // Every edit starts from a fresh copy, so a failure belongs to the one field named in the
        // message and not to an earlier edit.
        EqualityProbe changed = base;
        edit(changed);
        EXPECT_FALSE(changed == base) << what;
    }
    // The exclusions come from three places: the shared row rule for the first three, the totals
    // block's own rule for computed, and the record's rule for shown.
    const std::pair<const char *, Edit> uncounted[] = {
        {"row id", [](EqualityProbe &p) { p.id = 9; }},
        {"row date", [](EqualityProbe &p) { p.createDate = zavo::ZavoDateTime::local(2026, 1, 2); }},
        {"row user", [](EqualityProbe &p) { p.createUser = 4; }},
        {"block's own rule", [](EqualityProbe &p) { p.computed = 99; }},
        {"record's rule on its field", [](EqualityProbe &p) { p.shown = zavo::ProbeInner{"x"}; }},
    };
    for (const auto &[what, edit] : uncounted) {
        EqualityProbe changed = base;
        edit(changed);
        EXPECT_TRUE(changed == base) << what;
    }
}

TEST(CodecPolicy, GeneratedCloneKeepsUncomparedFieldsToo)
{
    zavo::EqualityProbe probe;
    probe.id = 3;
    probe.computed = 1.5;
    probe.label = "l";
    probe.shown = zavo::ProbeInner{"s"};
    const zavo::EqualityProbe copy = probe.clone();
    // Comparing with == would prove little here, because id, computed and shown are left out of it
    // and a clone that lost them would still be equal. The JSON holds every field, and the literal
    // text below makes sure the values are really there on both sides.
    EXPECT_EQ(zavo::json::encode(copy).dump(), zavo::json::encode(probe).dump());
    EXPECT_EQ(zavo::json::encode(copy).dump(),
              R"({"id":3,"createDate":null,"createUser":null,"code":"","total":0.0,)"
              R"("computed":1.5,"label":"l","rows":[],"shown":{"name":"s"}})");
}

TEST(CodecPolicy, RealTextForm)
{
    // A whole value gets ".0" so that it still reads as a real. Plain digits go up to 1e20 and the
    // exponent form starts at 1e21, with a plus sign; small values such as 1.5e-7 carry no zero
    // padding in the exponent.
    const std::pair<double, const char *> cases[] = {
        {6.0, "6.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {123456789.125, "123456789.125"},
        {1e20, "100000000000000000000.0"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(zavo::json::realText(value).toStdString(), text);
}

} // namespace
