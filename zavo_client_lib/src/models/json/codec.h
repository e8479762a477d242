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

#include <QList>
#include <QString>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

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
constexpr Opt key(const char *jsonKey)
{
    return Opt{Presence::Auto, false, false, false, jsonKey};
}
inline constexpr Opt AutoCode{Presence::Auto, false, false, false, nullptr, true};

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

// ---- values ---------------------------------------------------------------

// Reads and writes one field value; specialise for a new value type.
template<class V, class = void>
struct ValueCodec;

template<>
struct ValueCodec<QString>
{
    template<class J>
    static void read(const J &j, QString &out, const Opt &)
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

// Bytes travel as Base64 text (standard alphabet, padded); text that is not
// valid Base64 is refused rather than read as whatever decodes.
template<>
struct ValueCodec<QByteArray>
{
    template<class J>
    static void read(const J &j, QByteArray &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a Base64 string", j);
        const auto &s = j.template get_ref<const typename J::string_t &>();
        auto decoded = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw DecodeError("not valid Base64 text");
        out = std::move(*decoded);
    }
    static nlohmann::ordered_json write(const QByteArray &v, const Opt &)
    {
        return v.toBase64().toStdString();
    }
};

template<>
struct ValueCodec<bool>
{
    template<class J>
    static void read(const J &j, bool &out, const Opt &)
    {
        if (!j.is_boolean())
            detail::failType("a boolean", j);
        out = j.template get<bool>();
    }
    static nlohmann::ordered_json write(bool v, const Opt &) { return v; }
};

template<class I>
requires(std::integral<I> && !std::same_as<I, bool>) struct ValueCodec<I>
{
    template<class J>
    static void read(const J &j, I &out, const Opt &o)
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

template<std::floating_point F>
struct ValueCodec<F>
{
    template<class J>
    static void read(const J &j, F &out, const Opt &)
    {
        if (!j.is_number())
            detail::failType("a number", j);
        out = j.template get<F>();
    }
    static nlohmann::ordered_json write(F v, const Opt &) { return double(v); }
};

template<>
struct ValueCodec<ZavoDateTime>
{
    template<class J>
    static void read(const J &j, ZavoDateTime &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a date-time string", j);
        const auto parsed = ZavoDateTime::parse(
            std::string_view(j.template get_ref<const typename J::string_t &>()));
        if (!parsed)
            throw DecodeError(
                "not an ISO 8601 date-time of years 0001-9999: \""
                + detail::quotedPart(j.template get_ref<const typename J::string_t &>()) + "\"");
        out = *parsed;
    }
    static nlohmann::ordered_json write(const ZavoDateTime &v, const Opt &)
    {
        return v.toIso8601String().toStdString();
    }
};

template<CodedEnum E>
struct ValueCodec<E>
{
    template<class J>
    static void read(const J &j, E &out, const Opt &)
    {
        if (!j.is_string())
            detail::failType("a code string", j);
        const auto &code = j.template get_ref<const typename J::string_t &>();
        const auto value = enumFromCode<E>(code);
        if (!value)
            throw DecodeError("unknown code \"" + detail::quotedPart(code) + "\"");
        out = *value;
    }
    static nlohmann::ordered_json write(E v, const Opt &) { return std::string(enumCode(v)); }
};

template<class V>
struct ValueCodec<std::optional<V>>
{
    template<class J>
    static void read(const J &j, std::optional<V> &out, const Opt &o)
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

template<class V>
struct ValueCodec<QList<V>>
{
    template<class J>
    static void read(const J &j, QList<V> &out, const Opt &o)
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
template<>
struct ValueCodec<SortBy>
{
    template<class J>
    static void read(const J &j, SortBy &out, const Opt &)
    {
        out.clear();
        if (j.is_null())
            return;
        if (!j.is_object())
            detail::failType("an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string())
                throw DecodeError(it.key(),
                                  std::string("expected a string, got ") + it.value().type_name());
            out.append({QString::fromStdString(it.key()),
                        QString::fromStdString(it.value().template get<std::string>())});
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

// Sort levels that may be left out (null) or given, even as an empty object.
template<>
struct ValueCodec<std::optional<SortBy>>
{
    template<class J>
    static void read(const J &j, std::optional<SortBy> &out, const Opt &o)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        ValueCodec<SortBy>::read(j, *out, o);
    }
    static nlohmann::ordered_json write(const std::optional<SortBy> &v, const Opt &o)
    {
        if (!v)
            return nullptr;
        if (v->isEmpty())
            return nlohmann::ordered_json::object();
        return ValueCodec<SortBy>::write(*v, o);
    }
};

template<>
struct ValueCodec<RawJson>
{
    // Writing JSON text recurses; a value nested deeper than this is refused
    // rather than risking the stack.
    static constexpr std::size_t kMaxDepth = 256;

    template<class J>
    static void read(const J &j, RawJson &out, const Opt &)
    {
        checkDepth(j);
        const std::string text = j.dump();
        out.text = QByteArray(text.data(), qsizetype(text.size()));
    }
    template<class J>
    static void checkDepth(const J &root)
    {
        std::vector<std::pair<const J *, std::size_t>> pending{{&root, 1}};
        while (!pending.empty()) {
            const auto [value, depth] = pending.back();
            pending.pop_back();
            if (!value->is_structured())
                continue;
            if (depth > kMaxDepth)
                throw DecodeError("JSON value nested deeper than " + std::to_string(kMaxDepth)
                                  + " levels");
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
template<class T, class J>
T readModel(const J &j);
template<class T>
nlohmann::ordered_json writeModel(const T &v);
} // namespace detail

// Described models of this file are read in place; others through their own
// codec file's decode/encode.
template<class V>
requires std::is_class_v<V>
struct ValueCodec<V>
{
    template<class J>
    static void read(const J &j, V &out, const Opt &)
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

// The reader, writer and text form of one value type, behind plain pointers:
// every field of that type, in every model, shares them, so a model costs a
// table of its fields rather than code per field. The common value types are
// compiled once, in codec.cpp.
template<class V>
void readValue(const nlohmann::json &j, void *out, const Opt &o)
{
    ValueCodec<V>::read(j, *static_cast<V *>(out), o);
}
template<class V>
void readOrderedValue(const nlohmann::ordered_json &j, void *out, const Opt &o)
{
    ValueCodec<V>::read(j, *static_cast<V *>(out), o);
}
template<class V>
nlohmann::ordered_json writeValue(const void *v, const Opt &o)
{
    return ValueCodec<V>::write(*static_cast<const V *>(v), o);
}
template<class V>
QString textValue(const void *v, const Opt &o)
{
    const V &value = *static_cast<const V *>(v);
    if constexpr (std::is_integral_v<V>) {
        if (o.real)
            return realText(double(value));
    }
    return textOf(value);
}
template<class V>
void resetValue(void *v)
{
    static_cast<V *>(v)->reset();
}

struct ValueOps
{
    void (*read)(const nlohmann::json &, void *, const Opt &);
    nlohmann::ordered_json (*write)(const void *, const Opt &);
    QString (*text)(const void *, const Opt &);
};

template<class V>
inline constexpr ValueOps valueOps{&readValue<V>, &writeValue<V>, &textValue<V>};

// The common value types, compiled once in codec.cpp: declared here with
// PREFIX `extern`, defined there with an empty PREFIX.
#define ZAVO_JSON_VALUE_OPS_(PREFIX, V) \
    PREFIX template void readValue<V>(const nlohmann::json &, void *, const Opt &); \
    PREFIX template void readOrderedValue<V>(const nlohmann::ordered_json &, void *, const Opt &); \
    PREFIX template nlohmann::ordered_json writeValue<V>(const void *, const Opt &); \
    PREFIX template QString textValue<V>(const void *, const Opt &);
#define ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, V) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, V) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, std::optional<V>) \
    PREFIX template void resetValue<std::optional<V>>(void *);
#define ZAVO_JSON_COMMON_VALUE_OPS_(PREFIX) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, QString) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, bool) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, int) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, qint64) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, double) \
    ZAVO_JSON_OPTIONAL_VALUE_OPS_(PREFIX, ZavoDateTime) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, QList<QString>) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, QList<qint64>) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, QList<int>) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, SortBy) \
    ZAVO_JSON_VALUE_OPS_(PREFIX, RawJson)
ZAVO_JSON_COMMON_VALUE_OPS_(extern)

// One described member: where it lives in the record and how it travels.
struct FieldEntry
{
    std::string_view key; // JSON key
    const char *name;     // member name, for the text form
    std::size_t offset;   // from the start of the record
    Opt opt;
    bool required;         // absent or null is an error
    void (*reset)(void *); // for an optional not kept by Default: absent or null empties it
    const ValueOps *ops;
};

using OrderedRead = void (*)(const nlohmann::ordered_json &, void *, const Opt &);

// A model's fields in declaration order, with their indices sorted by JSON
// key to walk beside a sorted JSON object.
struct FieldsView
{
    const FieldEntry *fields;
    const std::size_t *byKey;
    std::size_t size;
};

// Four groups of 52 described members, and room for inherited ones.
inline constexpr std::size_t kMaxFields = 512;

// The walks over a model's fields, compiled once (codec.cpp).
void readFields(const FieldsView &view, const nlohmann::json &j, void *record);
void readOrderedFields(const FieldsView &view,
                       const OrderedRead *read,
                       const nlohmann::ordered_json &j,
                       void *record);
nlohmann::ordered_json writeFields(const FieldsView &view, const void *record);
QString textFields(const FieldsView &view, const void *record, const QString &name);
void sortFieldsByKey(const FieldEntry *fields, std::size_t *byKey, std::size_t size);

// Everything about a field but its offset, as constant data.
template<class T, class D>
constexpr FieldEntry makeFieldEntry()
{
    constexpr Opt o = optionsFor<T, D>();
    using V = std::remove_cvref_t<decltype(std::declval<T &>().*D::pointer)>;
    constexpr bool optional = IsOptional<V>::value;
    static_assert(optional || o.presence != Presence::Nullable,
                  "Nullable needs a std::optional field");
    constexpr bool required = o.presence == Presence::Required
                              || (o.presence == Presence::Auto && !optional);
    void (*reset)(void *) = nullptr;
    if constexpr (optional && !required && o.presence != Presence::Default)
        reset = &resetValue<V>;
    return FieldEntry{o.key ? o.key : D::name, D::name, 0, o, required, reset, &valueOps<V>};
}
template<class T, class D>
inline constexpr FieldEntry fieldEntry = makeFieldEntry<T, D>();

template<class T, class P>
std::size_t offsetIn(const T &probe, P member)
{
    return std::size_t(reinterpret_cast<const char *>(&(probe.*member))
                       - reinterpret_cast<const char *>(&probe));
}

template<class T, class List>
struct FieldTableOf;
template<class T, template<class...> class L, class... D>
struct FieldTableOf<T, L<D...>>
{
    static constexpr std::size_t size = sizeof...(D);
    static_assert(size <= kMaxFields, "too many described members");
    // Never empty, so that a model without fields still has an array to point at.
    std::array<FieldEntry, size + 1> fields{};
    std::array<std::size_t, size + 1> byKey{};

    static const FieldsView &view()
    {
        static const FieldTableOf table = [] {
            FieldTableOf t;
            const T probe{};
            std::size_t i = 0;
            ((t.fields[i] = fieldEntry<T, D>, t.fields[i].offset = offsetIn(probe, D::pointer), ++i),
             ...);
            sortFieldsByKey(t.fields.data(), t.byKey.data(), size);
            return t;
        }();
        static const FieldsView v{table.fields.data(), table.byKey.data(), size};
        return v;
    }

    static const OrderedRead *orderedReaders()
    {
        using Read = OrderedRead;
        static const std::array<Read, size + 1> read{
            &readOrderedValue<std::remove_cvref_t<decltype(std::declval<T &>().*D::pointer)>>...,
            nullptr};
        return read.data();
    }
};
template<class T>
using FieldTable = FieldTableOf<T, Members<T>>;

template<class T>
constexpr void requireCheckedMembers()
{
    static_assert(memberCountChecked<T>,
                  "a model read or written in place needs its ZAVO_JSON_POLICY or codec macro");
}

template<class T, class J>
T readModel(const J &j)
{
    requireCheckedMembers<T>();
    T out{};
    if constexpr (std::is_same_v<J, nlohmann::json>)
        readFields(FieldTable<T>::view(), j, &out);
    else
        readOrderedFields(FieldTable<T>::view(), FieldTable<T>::orderedReaders(), j, &out);
    return out;
}

template<class T>
nlohmann::ordered_json writeModel(const T &v)
{
    requireCheckedMembers<T>();
    return writeFields(FieldTable<T>::view(), &v);
}

template<class T>
QString textModel(const T &v, const QString &name)
{
    requireCheckedMembers<T>();
    return textFields(FieldTable<T>::view(), &v, name);
}

} // namespace detail
} // namespace zavo::json

// BOOST_DESCRIBE_STRUCT takes at most 52 members; records with more are
// described with their members in up to four parenthesised groups:
//   ZAVO_DESCRIBE_STRUCT(SaleHeader, (), (id, code, ...), (vatTotal, ...))
// (inside the record's namespace, like BOOST_DESCRIBE_STRUCT).
#define ZAVO_DESCRIBE_GROUP_(C, ...) \
    BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_MEMBER_IMPL, C, __VA_ARGS__)
#define ZAVO_DESCRIBE_GROUPS_1_(C, G1) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G1)
#define ZAVO_DESCRIBE_GROUPS_2_(C, G1, G2) \
    ZAVO_DESCRIBE_GROUPS_1_(C, G1) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G2)
#define ZAVO_DESCRIBE_GROUPS_3_(C, G1, G2, G3) \
    ZAVO_DESCRIBE_GROUPS_2_(C, G1, G2) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G3)
#define ZAVO_DESCRIBE_GROUPS_4_(C, G1, G2, G3, G4) \
    ZAVO_DESCRIBE_GROUPS_3_(C, G1, G2, G3) ZAVO_DESCRIBE_GROUP_(C BOOST_DESCRIBE_PP_UNPACK G4)
#define ZAVO_DESCRIBE_PICK_(_1, _2, _3, _4, NAME, ...) NAME
#define ZAVO_DESCRIBE_STRUCT(C, Bases, ...) \
    static_assert(std::is_class<C>::value, "ZAVO_DESCRIBE_STRUCT describes structs"); \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_BASES_(C BOOST_DESCRIBE_PP_UNPACK Bases) \
        BOOST_DESCRIBE_MAYBE_UNUSED inline auto \
        boost_public_member_descriptor_fn(C **) \
    { \
        return boost::describe::detail::member_descriptor_fn_impl<boost::describe::mod_public>( \
            0 ZAVO_DESCRIBE_PICK_(__VA_ARGS__, \
                                  ZAVO_DESCRIBE_GROUPS_4_, \
                                  ZAVO_DESCRIBE_GROUPS_3_, \
                                  ZAVO_DESCRIBE_GROUPS_2_, \
                                  ZAVO_DESCRIBE_GROUPS_1_)(C, __VA_ARGS__)); \
    } \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PROTECTED_MEMBERS_(C) \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PRIVATE_MEMBERS_(C)

// The field rules of T alone (see ZAVO_JSON_CODEC), after the check that its
// description names every member.
#define ZAVO_JSON_POLICY(T, ...) \
    ZAVO_JSON_CHECK_MEMBERS(T) \
    namespace zavo::json { \
    template<> \
    inline constexpr auto policy<T> = std::make_tuple(__VA_ARGS__); \
    }

#define ZAVO_JSON_FUNCTIONS(T) \
    namespace zavo::json { \
    template<> \
    QString TypeName<T>::name() \
    { \
        return detail::shortTypeName(#T); \
    } \
    template<> \
    T decode<T>(const nlohmann::json &value) \
    { \
        return detail::readModel<T>(value); \
    } \
    template<> \
    nlohmann::ordered_json encode<T>(const T &value) \
    { \
        return detail::writeModel(value); \
    } \
    } \
    QString zavo::toString(const T &value) \
    { \
        return zavo::json::detail::textModel(value, zavo::json::TypeName<T>::name()); \
    }

// Defines decode<T>, encode<T>, TypeName<T> and zavo::toString(const T &) for a
// described model; the optional arguments are its field rules.
#define ZAVO_JSON_CODEC(T, ...) \
    ZAVO_JSON_POLICY(T, __VA_ARGS__) \
    ZAVO_JSON_FUNCTIONS(T)

// As ZAVO_JSON_CODEC, plus decodeOrdered<T> for filter models read back from
// the ordered search-body maps of list screens.
#define ZAVO_JSON_FILTER_CODEC(T, ...) \
    ZAVO_JSON_CODEC(T, __VA_ARGS__) \
    ZAVO_JSON_ORDERED_DECODE(T)

#define ZAVO_JSON_ORDERED_DECODE(T) \
    namespace zavo::json { \
    template<> \
    T decodeOrdered<T>(const nlohmann::ordered_json &value) \
    { \
        return detail::readModel<T>(value); \
    } \
    }

// A model used as a base of models in other files keeps its description and
// rules in a header (BOOST_DESCRIBE_STRUCT + ZAVO_JSON_POLICY) and its
// functions in one codecs file (ZAVO_JSON_FUNCTIONS). The search paging is one.
#include "models/common/search_paging_codec.h"
