#pragma once

// The field rules of the generic JSON codec (see codec.h, the header to
// include): the options of a field, the rules a model declares, and how a
// described member's options are worked out.
#include "models/json/json_fwd.h"

#include <QString>

#include <boost/describe.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

namespace zavo::json {

// ---- policy ---------------------------------------------------------------

enum class Presence : unsigned char { Auto, Required, Default, Nullable };

struct Opt
{
    Presence presence = Presence::Auto;
    bool hidden = false;
    bool truncate = false;
    bool real = false;
    const char *key = nullptr;
    bool autoCode = false;
    bool uncompared = false;
    bool decimalCount = false;
    bool shownText = false;
};

constexpr Opt operator|(Opt a, Opt b)
{
    Opt out = a;
    if (b.presence != Presence::Auto)
        out.presence = b.presence;
    out.hidden = a.hidden || b.hidden;
    out.truncate = a.truncate || b.truncate;
    out.real = a.real || b.real;
    if (b.key)
        out.key = b.key;
    out.autoCode = a.autoCode || b.autoCode;
    out.uncompared = a.uncompared || b.uncompared;
    out.decimalCount = a.decimalCount || b.decimalCount;
    out.shownText = a.shownText || b.shownText;
    return out;
}

inline constexpr Opt Required{Presence::Required};
inline constexpr Opt Default{Presence::Default};
inline constexpr Opt Nullable{Presence::Nullable};
inline constexpr Opt Hidden{Presence::Auto, true};
inline constexpr Opt Truncate{Presence::Auto, false, true};
inline constexpr Opt Real{Presence::Auto, false, false, true};
constexpr Opt key(const char *jsonKey)
{
    return Opt{Presence::Auto, false, false, false, jsonKey};
}
inline constexpr Opt AutoCode{Presence::Auto, false, false, false, nullptr, true};
inline constexpr Opt Uncompared{Presence::Auto, false, false, false, nullptr, false, true};
inline constexpr Opt DecimalCount{.decimalCount = true};
inline constexpr Opt ShownText{.shownText = true};

// The most decimals a figure is written with: a double carries no more.
inline constexpr int kMostDecimals = 18;

template<class... M>
struct Rule
{
    Opt opt;
    std::tuple<M...> members;
};
template<class... M>
constexpr Rule<M...> on(Opt opt, M... members)
{
    return {opt, {members...}};
}

// The row fields (id, creation date and user) left out of T's equality.
template<class T>
constexpr auto uncomparedRowFields()
{
    return on(Uncompared, &T::id, &T::createDate, &T::createUser);
}

struct AllRule
{
    Opt opt;
};
constexpr AllRule all(Opt opt)
{
    return {opt};
}

// The rules of a model; specialised by ZAVO_JSON_CODEC.
template<class T>
inline constexpr auto policy = std::tuple<>{};

namespace detail {

template<class M>
struct MemberOf;
template<class V, class C>
struct MemberOf<V C::*>
{
    using Class = C;
};

template<class P>
constexpr void applyRule(Opt &o, const AllRule &rule, P)
{
    o = o | rule.opt;
}

template<class P, class... M>
constexpr void applyRule(Opt &o, const Rule<M...> &rule, P field)
{
    std::apply(
        [&](auto... member) {
            (
                [&] {
                    if constexpr (std::is_same_v<decltype(member), P>) {
                        if (member == field)
                            o = o | rule.opt;
                    }
                }(),
                ...);
        },
        rule.members);
}

// Instantiated per member-pointer type, not per field: a model's fields share
// a handful of types.
template<class Owner, class P>
constexpr Opt applyPolicy(Opt o, P field)
{
    std::apply([&](const auto &...rule) { (applyRule(o, rule, field), ...); }, policy<Owner>);
    return o;
}

// A field's options: its own class's rules (for inherited fields, the base's),
// then the described model's.
template<class T, class D>
constexpr Opt optionsFor()
{
    using Owner = typename MemberOf<std::remove_cv_t<decltype(D::pointer)>>::Class;
    Opt o = applyPolicy<Owner>(Opt{}, D::pointer);
    if constexpr (!std::is_same_v<Owner, T>)
        o = applyPolicy<T>(o, D::pointer);
    return o;
}

template<class T>
concept Described = boost::describe::has_describe_members<T>::value;

template<class T>
struct IsOptional : std::false_type
{};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type
{};

template<class T>
using Members = boost::describe::
    describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

template<class J>
[[noreturn]] inline void failType(const char *expected, const J &j)
{
    throw DecodeError(std::string("expected ") + expected + ", got " + j.type_name());
}

QString shortTypeName(const char *qualified);

// The start of a refused text, for an error message: the message goes to the
// log, and the text may be a whole answer long.
inline std::string quotedPart(const std::string &text)
{
    constexpr std::size_t kShown = 64;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

} // namespace detail

} // namespace zavo::json
