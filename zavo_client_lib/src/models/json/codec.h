#pragma once

// The generic JSON reader, writer and text form of described models.
// Include only from <domain>_codecs.cpp files (it pulls in Boost.Describe and
// nlohmann/json.hpp). In such a file, after the model's header:
//
//   namespace zavo {
//   BOOST_DESCRIBE_STRUCT(Folder, (), (api, isUp, zavoId, name))
//   }
//   ZAVO_JSON_CODEC(zavo::Folder, all(Default))
//
// and for a model with per-field rules:
//
//   ZAVO_JSON_CODEC(zavo::User,
//       on(Hidden, &User::password, &User::token),
//       on(key("information"), &User::informations),
//       on(Truncate, &User::id))
//
// Without rules a field is required, or nullable when it is a std::optional.
// Rules: Required, Default (absent or null keeps the member's initial value),
// Nullable, Hidden (left out of the text form), Truncate (any JSON number is
// cut to a whole number; otherwise whole numbers must be JSON integers), Real
// (a whole-number field written as a real, 6 -> 6.0, and read as Truncate),
// AutoCode (a code field whose placeholder "<AUTO>" means "the server numbers
// it": the placeholder is written as null, never sent), key("jsonKey").
// Combine with |: on(Default | key("_Page"), &SearchPaging::page).
// all(rule) applies to every field; later rules add to earlier ones.
// Nested models described in the same file must come before their users.
//
// Every member must be described: the codec macros refuse a model with a
// member missing from its description (see member_count.h for members that
// are never sent and for models that cannot be counted).
#include "models/common/search_paging.h"
#include "models/json/enum_codes.h"
#include "models/json/json_fwd.h"
#include "models/json/member_count.h"
#include "models/json/raw_json.h"
#include "models/json/text_form.h"
#include "models/json/type_name.h"
#include "models/json/zavo_date_time.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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
    return out;
}

inline constexpr Opt Required{Presence::Required};
inline constexpr Opt Default{Presence::Default};
inline constexpr Opt Nullable{Presence::Nullable};
inline constexpr Opt Hidden{Presence::Auto, true};
inline constexpr Opt Truncate{Presence::Auto, false, true};
inline constexpr Opt Real{Presence::Auto, false, false, true};
constexpr Opt key(const char *jsonKey) { return Opt{Presence::Auto, false, false, false, jsonKey}; }
inline constexpr Opt AutoCode{Presence::Auto, false, false, false, nullptr, true};

template <class... M> struct Rule
{
    Opt opt;
    std::tuple<M...> members;
};
template <class... M> constexpr Rule<M...> on(Opt opt, M... members) { return {opt, {members...}}; }

struct AllRule
{
    Opt opt;
};
constexpr AllRule all(Opt opt) { return {opt}; }

// The rules of a model; specialised by ZAVO_JSON_CODEC.
template <class T> inline constexpr auto policy = std::tuple<>{};

namespace detail {

template <class M> struct MemberOf;
template <class V, class C> struct MemberOf<V C::*>
{
    using Class = C;
};

template <auto Ptr> constexpr void applyRule(Opt &o, const AllRule &rule) { o = o | rule.opt; }

template <auto Ptr, class... M> constexpr void applyRule(Opt &o, const Rule<M...> &rule)
{
    std::apply(
        [&](auto... member) {
            (
                [&] {
                    if constexpr (std::is_same_v<decltype(member), decltype(Ptr)>) {
                        if (member == Ptr)
                            o = o | rule.opt;
                    }
                }(),
                ...);
        },
        rule.members);
}

template <class Owner, auto Ptr> constexpr Opt applyPolicy(Opt o)
{
    std::apply([&](const auto &...rule) { (applyRule<Ptr>(o, rule), ...); }, policy<Owner>);
    return o;
}

// A field's options: its own class's rules (for inherited fields, the base's),
// then the described model's.
template <class T, class D> constexpr Opt optionsFor()
{
    using Owner = typename MemberOf<std::remove_cv_t<decltype(D::pointer)>>::Class;
    Opt o = applyPolicy<Owner, D::pointer>(Opt{});
    if constexpr (!std::is_same_v<Owner, T>)
        o = applyPolicy<T, D::pointer>(o);
    return o;
}

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

template <class J> [[noreturn]] inline void failType(const char *expected, const J &j)
{
    throw DecodeError(std::string("expected ") + expected + ", got " + j.type_name());
}

QString shortTypeName(const char *qualified);

} // namespace detail

// ---- values ---------------------------------------------------------------

// Reads and writes one field value; specialise for a new value type.
template <class V, class = void> struct ValueCodec;

template <> struct ValueCodec<QString>
{
    template <class J> static void read(const J &j, QString &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a string", j);
        const auto &s = j.template get_ref<const typename J::string_t &>();
        out = QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    static nlohmann::ordered_json write(const QString &v, const Opt &o)
    {
        if (o.autoCode && v == QLatin1String("<AUTO>"))
            return nullptr;
        return v.toStdString();
    }
};

template <> struct ValueCodec<bool>
{
    template <class J> static void read(const J &j, bool &out, const Opt &)
    {
        if (!j.is_boolean())
            detail::failType("a boolean", j);
        out = j.template get<bool>();
    }
    static nlohmann::ordered_json write(bool v, const Opt &) { return v; }
};

template <class I>
    requires(std::integral<I> && !std::same_as<I, bool>)
struct ValueCodec<I>
{
    template <class J> static void read(const J &j, I &out, const Opt &o)
    {
        using L = std::numeric_limits<I>;
        if (j.is_number_unsigned()) {
            const auto v = j.template get<std::uint64_t>();
            if (v > std::uint64_t(L::max()))
                throw DecodeError("whole number out of range");
            out = I(v);
        } else if (j.is_number_integer()) {
            const auto v = j.template get<std::int64_t>();
            if constexpr (std::is_signed_v<I>) {
                if (v < std::int64_t(L::min()) || v > std::int64_t(L::max()))
                    throw DecodeError("whole number out of range");
            } else {
                if (v < 0 || std::uint64_t(v) > std::uint64_t(L::max()))
                    throw DecodeError("whole number out of range");
            }
            out = I(v);
        } else if ((o.truncate || o.real) && j.is_number_float()) {
            const double v = std::trunc(j.template get<double>());
            // +-2^digits are exact as doubles.
            const double high = std::ldexp(1.0, L::digits);
            const double low = std::is_signed_v<I> ? -high : 0.0;
            if (!std::isfinite(v) || v < low || v >= high)
                throw DecodeError("whole number out of range");
            out = I(v);
        } else {
            detail::failType(o.truncate || o.real ? "a number" : "a whole number", j);
        }
    }
    static nlohmann::ordered_json write(I v, const Opt &o)
    {
        if (o.real)
            return double(v);
        return v;
    }
};

template <std::floating_point F> struct ValueCodec<F>
{
    template <class J> static void read(const J &j, F &out, const Opt &)
    {
        if (!j.is_number())
            detail::failType("a number", j);
        out = j.template get<F>();
    }
    static nlohmann::ordered_json write(F v, const Opt &) { return double(v); }
};

template <> struct ValueCodec<ZavoDateTime>
{
    template <class J> static void read(const J &j, ZavoDateTime &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a date-time string", j);
        const auto parsed = ZavoDateTime::parse(std::string_view(j.template get_ref<const typename J::string_t &>()));
        if (!parsed)
            throw DecodeError("not an ISO 8601 date-time: \"" + j.template get<std::string>() + "\"");
        out = *parsed;
    }
    static nlohmann::ordered_json write(const ZavoDateTime &v, const Opt &) { return v.toIso8601String().toStdString(); }
};

template <CodedEnum E> struct ValueCodec<E>
{
    template <class J> static void read(const J &j, E &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a code string", j);
        const auto &code = j.template get_ref<const typename J::string_t &>();
        const auto value = enumFromCode<E>(code);
        if (!value)
            throw DecodeError("unknown code \"" + code + "\"");
        out = *value;
    }
    static nlohmann::ordered_json write(E v, const Opt &) { return std::string(enumCode(v)); }
};

template <class V> struct ValueCodec<std::optional<V>>
{
    template <class J> static void read(const J &j, std::optional<V> &out, const Opt &o)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        V v{};
        ValueCodec<V>::read(j, v, o);
        out = std::move(v);
    }
    static nlohmann::ordered_json write(const std::optional<V> &v, const Opt &o)
    {
        return v ? ValueCodec<V>::write(*v, o) : nlohmann::ordered_json();
    }
};

template <class V> struct ValueCodec<QList<V>>
{
    template <class J> static void read(const J &j, QList<V> &out, const Opt &o)
    {
        if (!j.is_array())
            detail::failType("an array", j);
        out.clear();
        out.reserve(qsizetype(j.size()));
        std::size_t i = 0;
        for (const auto &element : j) {
            try {
                ValueCodec<V>::read(element, out.emplace_back(), o);
            } catch (const DecodeError &e) {
                throw e.under("[" + std::to_string(i) + "]");
            }
            ++i;
        }
    }
    static nlohmann::ordered_json write(const QList<V> &v, const Opt &o)
    {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        auto &array = out.get_ref<nlohmann::ordered_json::array_t &>();
        array.reserve(std::size_t(v.size()));
        for (const V &element : v)
            array.push_back(ValueCodec<V>::write(element, o));
        return out;
    }
};

// Sort levels travel as one object, members in level order.
template <> struct ValueCodec<SortBy>
{
    template <class J> static void read(const J &j, SortBy &out, const Opt &)
    {
        out.clear();
        if (j.is_null())
            return;
        if (!j.is_object())
            detail::failType("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string())
                throw DecodeError(it.key(), std::string("expected a string, got ") + it.value().type_name());
            out.append({QString::fromStdString(it.key()), QString::fromStdString(it.value().template get<std::string>())});
        }
    }
    static nlohmann::ordered_json write(const SortBy &v, const Opt &)
    {
        if (v.isEmpty())
            return nullptr;
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const SortLevel &level : v)
            out[level.column.toStdString()] = level.direction.toStdString();
        return out;
    }
};

template <> struct ValueCodec<RawJson>
{
    // Writing JSON text recurses; a value nested deeper than this is refused
    // rather than risking the stack.
    static constexpr std::size_t kMaxDepth = 256;

    template <class J> static void read(const J &j, RawJson &out, const Opt &)
    {
        checkDepth(j);
        const std::string text = j.dump();
        out.text = QByteArray(text.data(), qsizetype(text.size()));
    }
    template <class J> static void checkDepth(const J &root)
    {
        std::vector<std::pair<const J *, std::size_t>> pending{{&root, 1}};
        while (!pending.empty()) {
            const auto [value, depth] = pending.back();
            pending.pop_back();
            if (!value->is_structured())
                continue;
            if (depth > kMaxDepth)
                throw DecodeError("JSON value nested deeper than " + std::to_string(kMaxDepth) + " levels");
            for (const auto &child : *value)
                pending.emplace_back(&child, depth + 1);
        }
    }

    static nlohmann::ordered_json write(const RawJson &v, const Opt &)
    {
        if (v.text.isEmpty())
            return nullptr;
        return nlohmann::ordered_json::parse(v.text.begin(), v.text.end());
    }
};

namespace detail {
template <class T, class J> T readModel(const J &j);
template <class T> nlohmann::ordered_json writeModel(const T &v);
} // namespace detail

// Described models of this file are read in place; others through their own
// codec file's decode/encode.
template <class V>
    requires std::is_class_v<V>
struct ValueCodec<V>
{
    template <class J> static void read(const J &j, V &out, const Opt &)
    {
        if constexpr (detail::Described<V>)
            out = detail::readModel<V>(j);
        else if constexpr (std::is_same_v<J, nlohmann::json>)
            out = decode<V>(j);
        else
            out = decode<V>(nlohmann::json(j));
    }
    static nlohmann::ordered_json write(const V &v, const Opt &)
    {
        if constexpr (detail::Described<V>)
            return detail::writeModel(v);
        else
            return encode<V>(v);
    }
};

// ---- models ---------------------------------------------------------------

namespace detail {

// One field's handling of a present value, and of an absent or null one.
template <class T, class Desc> struct FieldReader
{
    static constexpr Opt o = optionsFor<T, Desc>();
    using V = std::remove_cvref_t<decltype(std::declval<T &>().*Desc::pointer)>;
    static constexpr bool optional = IsOptional<V>::value;
    static_assert(optional || o.presence != Presence::Nullable, "Nullable needs a std::optional field");
    static constexpr bool required = o.presence == Presence::Required || (o.presence == Presence::Auto && !optional);
    static constexpr const char *key = o.key ? o.key : Desc::name;

    static void absent(T &out, bool wasNull)
    {
        if constexpr (required)
            throw DecodeError(key, wasNull ? "null" : "missing");
        else if constexpr (optional && o.presence != Presence::Default)
            (out.*Desc::pointer).reset();
    }

    template <class J> static void present(const J &value, T &out)
    {
        if (value.is_null())
            return absent(out, true);
        try {
            ValueCodec<V>::read(value, out.*Desc::pointer, o);
        } catch (const DecodeError &e) {
            throw e.under(key);
        }
    }
};

// The fields of T sorted by JSON key, to walk beside a sorted JSON object.
template <class T> struct SortedFields
{
    using Present = void (*)(const nlohmann::json &, T &);
    using Absent = void (*)(T &, bool);
    struct Entry
    {
        std::string_view key;
        Present present;
    };
    static constexpr std::size_t size = boost::mp11::mp_size<Members<T>>::value;

    std::array<Entry, size> byKey{};
    std::array<std::size_t, size> declarationIndex{};
    std::array<Absent, size> absent{}; // in declaration order

    static const SortedFields &instance()
    {
        static const SortedFields fields = [] {
            SortedFields f;
            std::size_t i = 0;
            boost::mp11::mp_for_each<Members<T>>([&](auto D) {
                using R = FieldReader<T, decltype(D)>;
                f.byKey[i] = Entry{R::key, &R::template present<nlohmann::json>};
                f.declarationIndex[i] = i;
                f.absent[i] = &R::absent;
                ++i;
            });
            std::array<std::size_t, size> order{};
            for (std::size_t k = 0; k < size; ++k)
                order[k] = k;
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return f.byKey[a].key < f.byKey[b].key; });
            SortedFields sorted = f;
            for (std::size_t k = 0; k < size; ++k) {
                sorted.byKey[k] = f.byKey[order[k]];
                sorted.declarationIndex[k] = order[k];
            }
            return sorted;
        }();
        return fields;
    }
};

template <class T> constexpr void requireCheckedMembers()
{
    static_assert(memberCountChecked<T>, "a model read or written in place needs its ZAVO_JSON_POLICY or codec macro");
}

template <class T, class J> T readModel(const J &j)
{
    requireCheckedMembers<T>();
    if (!j.is_object())
        failType("an object", j);
    T out{};
    if constexpr (std::is_same_v<J, nlohmann::json>) {
        // The object's keys are sorted: one merge walk instead of a look-up per field.
        const SortedFields<T> &fields = SortedFields<T>::instance();
        std::array<bool, SortedFields<T>::size> seen{};
        const auto &object = j.template get_ref<const nlohmann::json::object_t &>();
        auto it = object.begin();
        std::size_t f = 0;
        while (it != object.end() && f < fields.size) {
            const int order = fields.byKey[f].key.compare(it->first);
            if (order == 0) {
                fields.byKey[f].present(it->second, out);
                seen[fields.declarationIndex[f]] = true;
                ++f;
                ++it;
            } else if (order < 0) {
                ++f;
            } else {
                ++it;
            }
        }
        for (std::size_t d = 0; d < fields.size; ++d)
            if (!seen[d])
                fields.absent[d](out, false);
    } else {
        boost::mp11::mp_for_each<Members<T>>([&](auto D) {
            using R = FieldReader<T, decltype(D)>;
            const auto it = j.find(std::string_view(R::key));
            if (it == j.end())
                R::absent(out, false);
            else
                R::present(*it, out);
        });
    }
    return out;
}

template <class T> nlohmann::ordered_json writeModel(const T &v)
{
    requireCheckedMembers<T>();
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto &object = out.get_ref<nlohmann::ordered_json::object_t &>();
    object.reserve(boost::mp11::mp_size<Members<T>>::value);
    boost::mp11::mp_for_each<Members<T>>([&](auto D) {
        using Desc = decltype(D);
        constexpr Opt o = optionsFor<T, Desc>();
        using V = std::remove_cvref_t<decltype(v.*Desc::pointer)>;
        // Keys of a struct are unique: append without the map's look-up.
        object.Container::emplace_back(o.key ? o.key : Desc::name, ValueCodec<V>::write(v.*Desc::pointer, o));
    });
    return out;
}

template <class T> QString textModel(const T &v, const QString &name)
{
    requireCheckedMembers<T>();
    QString out = name + QLatin1Char('(');
    bool first = true;
    boost::mp11::mp_for_each<Members<T>>([&](auto D) {
        using Desc = decltype(D);
        constexpr Opt o = optionsFor<T, Desc>();
        if constexpr (!o.hidden) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            out += QLatin1String(Desc::name) + QLatin1String(": ");
            using V = std::remove_cvref_t<decltype(v.*Desc::pointer)>;
            if constexpr (o.real && std::is_integral_v<V>)
                out += realText(double(v.*Desc::pointer));
            else
                out += textOf(v.*Desc::pointer);
        }
    });
    out += QLatin1Char(')');
    return out;
}

} // namespace detail
} // namespace zavo::json

// BOOST_DESCRIBE_STRUCT takes at most 52 members; records with more are
// described with their members in up to four parenthesised groups:
//   ZAVO_DESCRIBE_STRUCT(SaleHeader, (), (id, code, ...), (vatTotal, ...))
// (inside the record's namespace, like BOOST_DESCRIBE_STRUCT).
#define ZAVO_DESCRIBE_GROUP_(C, ...) BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_MEMBER_IMPL, C, __VA_ARGS__)
#define ZAVO_DESCRIBE_GROUPS_1_(C, G1) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G1)
#define ZAVO_DESCRIBE_GROUPS_2_(C, G1, G2) ZAVO_DESCRIBE_GROUPS_1_(C, G1) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G2)
#define ZAVO_DESCRIBE_GROUPS_3_(C, G1, G2, G3) ZAVO_DESCRIBE_GROUPS_2_(C, G1, G2) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G3)
#define ZAVO_DESCRIBE_GROUPS_4_(C, G1, G2, G3, G4) ZAVO_DESCRIBE_GROUPS_3_(C, G1, G2, G3) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G4)
#define ZAVO_DESCRIBE_PICK_(_1, _2, _3, _4, NAME, ...) NAME
#define ZAVO_DESCRIBE_STRUCT(C, Bases, ...)                                                                        \
    static_assert(std::is_class<C>::value, "ZAVO_DESCRIBE_STRUCT describes structs");                             \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_BASES_(C BOOST_DESCRIBE_PP_UNPACK Bases)                            \
    BOOST_DESCRIBE_MAYBE_UNUSED inline auto boost_public_member_descriptor_fn(C **)                                \
    {                                                                                                              \
        return boost::describe::detail::member_descriptor_fn_impl<boost::describe::mod_public>(                   \
            0 ZAVO_DESCRIBE_PICK_(__VA_ARGS__, ZAVO_DESCRIBE_GROUPS_4_, ZAVO_DESCRIBE_GROUPS_3_,                    \
                                  ZAVO_DESCRIBE_GROUPS_2_, ZAVO_DESCRIBE_GROUPS_1_)(C, __VA_ARGS__));               \
    }                                                                                                              \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PROTECTED_MEMBERS_(C)                                               \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PRIVATE_MEMBERS_(C)

// The field rules of T alone (see ZAVO_JSON_CODEC), after the check that its
// description names every member.
#define ZAVO_JSON_POLICY(T, ...)                                                                                  \
    ZAVO_JSON_CHECK_MEMBERS(T)                                                                                     \
    namespace zavo::json {                                                                                         \
    template <> inline constexpr auto policy<T> = std::make_tuple(__VA_ARGS__);                                    \
    }

#define ZAVO_JSON_FUNCTIONS(T)                                                                                    \
    namespace zavo::json {                                                                                         \
    template <> QString TypeName<T>::name() { return detail::shortTypeName(#T); }                                  \
    template <> T decode<T>(const nlohmann::json &value) { return detail::readModel<T>(value); }                   \
    template <> nlohmann::ordered_json encode<T>(const T &value) { return detail::writeModel(value); }             \
    }                                                                                                              \
    QString zavo::toString(const T &value) { return zavo::json::detail::textModel(value, zavo::json::TypeName<T>::name()); }

// Defines decode<T>, encode<T>, TypeName<T> and zavo::toString(const T &) for a
// described model; the optional arguments are its field rules.
#define ZAVO_JSON_CODEC(T, ...)                                                                                    \
    ZAVO_JSON_POLICY(T, __VA_ARGS__)                                                                              \
    ZAVO_JSON_FUNCTIONS(T)

// As ZAVO_JSON_CODEC, plus decodeOrdered<T> for filter models read back from
// the ordered search-body maps of list screens.
#define ZAVO_JSON_FILTER_CODEC(T, ...)                                                                             \
    ZAVO_JSON_CODEC(T, __VA_ARGS__)                                                                                \
    ZAVO_JSON_ORDERED_DECODE(T)

#define ZAVO_JSON_ORDERED_DECODE(T)                                                                                \
    namespace zavo::json {                                                                                         \
    template <> T decodeOrdered<T>(const nlohmann::ordered_json &value) { return detail::readModel<T>(value); }    \
    }

// A model used as a base of models in other files keeps its description and
// rules in a header (BOOST_DESCRIBE_STRUCT + ZAVO_JSON_POLICY) and its
// functions in one codecs file (ZAVO_JSON_FUNCTIONS). The search paging is one.
#include "models/common/search_paging_codec.h"
