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
// it": the placeholder is written as null, never sent), Uncompared (left out
// of the equality ZAVO_JSON_EQUALITY defines; uncomparedRowFields<T>() for id,
// creation date and user), DecimalCount (the decimals a figure is shown with:
// a count below 0 reads 0 and one past kMostDecimals reads kMostDecimals, so
// a server's count never writes a figure out to millions of digits),
// ShownText (a text shown whole to the user: past kLongestShownText characters
// it is cut and ends with "…", so that a server's message of megabytes does
// not hold the window for minutes while it is laid out), key("jsonKey").
// Combine with |: on(Default | key("_Page"), &SearchPaging::page).
// all(rule) applies to every field; later rules add to earlier ones.
// Nested models described in the same file must come before their users.
//
// Every member must be described: the codec macros refuse a model with a
// member missing from its description (see member_count.h for members that
// are never sent and for models that cannot be counted).
//
// The field rules are in codec_policy.h, the value types in codec_values.h;
// this header adds the tables of a model's fields and the codec macros.
#include "models/common/search_paging.h"
#include "models/json/codec_policy.h"
#include "models/json/codec_values.h"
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
bool equalValue(const void *a, const void *b)
{
    return *static_cast<const V *>(a) == *static_cast<const V *>(b);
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
using EqualValues = bool (*)(const void *, const void *);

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
bool equalFields(const FieldsView &view, const EqualValues *equal, const void *a, const void *b);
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

    // Apart from the value operations: only models with a generated equality
    // need their field types comparable.
    static const EqualValues *equalities()
    {
        static const std::array<EqualValues, size + 1>
            equal{&equalValue<std::remove_cvref_t<decltype(std::declval<T &>().*D::pointer)>>...,
                  nullptr};
        return equal.data();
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

template<class T>
bool equalModel(const T &a, const T &b)
{
    requireCheckedMembers<T>();
    return equalFields(FieldTable<T>::view(), FieldTable<T>::equalities(), &a, &b);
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

// Defines T::operator== from T's description: every described field,
// inherited ones included, but those its rules mark Uncompared. T declares
//   bool operator==(const T &other) const;
// and its codecs file defines it with this macro, after its codec.
#define ZAVO_JSON_EQUALITY(T) \
    bool T::operator==(const T &other) const \
    { \
        return zavo::json::detail::equalModel(*this, other); \
    }

// Defines T::clone(): a deep copy read back from the record's own encoding.
#define ZAVO_JSON_CLONE(T) \
    T T::clone() const \
    { \
        return zavo::json::detail::readModel<T>(zavo::json::encode(*this)); \
    }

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
