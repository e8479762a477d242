#pragma once

// The value types of the generic JSON codec (see codec.h, the header to
// include): how one field value of each type is read and written.
#include "core/shown_text.h"
#include "models/common/read_only.h"
#include "models/common/search_paging.h"
#include "models/json/codec_policy.h"
#include "models/json/decode_budget.h"
#include "models/json/enum_codes.h"
#include "models/json/json_fwd.h"
#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace zavo::json {

// ---- values ---------------------------------------------------------------

namespace detail {
// `utf8` cut as cutToShown cuts it. Four bytes a character at most: only that
// much of a longer text is decoded, which still holds more characters than shown.
inline QString shownText(const std::string &utf8)
{
    const qsizetype decoded = std::min(qsizetype(utf8.size()), 4 * kLongestShownText);
    return cutToShown(QString::fromUtf8(utf8.data(), decoded));
}
} // namespace detail

// Reads and writes one field value; specialise for a new value type.
template<class V, class = void>
struct ValueCodec;

template<>
struct ValueCodec<QString>
{
    template<class J>
    static void read(const J &j, QString &out, const Opt &o)
    {
        if (!j.is_string())
            detail::failType("a string", j);
        const auto &s = j.template get_ref<const typename J::string_t &>();
        out = o.shownText ? detail::shownText(s) : QString::fromUtf8(s.data(), qsizetype(s.size()));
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

namespace detail {
// A decimal count within 0..kMostDecimals, whatever number the answer holds.
template<class J>
int readDecimalCount(const J &j, const Opt &o)
{
    if (j.is_number_unsigned())
        return int(std::min(j.template get<std::uint64_t>(), std::uint64_t(kMostDecimals)));
    if (j.is_number_integer())
        return int(std::clamp(j.template get<std::int64_t>(),
                              std::int64_t(0),
                              std::int64_t(kMostDecimals)));
    if ((o.truncate || o.real) && j.is_number_float())
        return int(std::clamp(std::trunc(j.template get<double>()), 0.0, double(kMostDecimals)));
    failType(o.truncate || o.real ? "a number" : "a whole number", j);
}
} // namespace detail

template<class I>
requires(std::integral<I> && !std::same_as<I, bool>) struct ValueCodec<I>
{
    template<class J>
    static void read(const J &j, I &out, const Opt &o)
    {
        using L = std::numeric_limits<I>;
        if (o.decimalCount) {
            out = I(detail::readDecimalCount(j, o));
        } else if (j.is_number_unsigned()) {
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
        chargeRecords(j.size(), sizeof(V));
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

// A map keyed by text travels as one JSON object, a member per entry.
template<class V>
struct ValueCodec<QMap<QString, V>>
{
    template<class J>
    static void read(const J &j, QMap<QString, V> &out, const Opt &o)
    {
        if (!j.is_object())
            detail::failType("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
            try {
                ValueCodec<V>::read(it.value(), value, o);
            } catch (const DecodeError &e) {
                throw e.under(it.key());
            }
            out.insert(QString::fromStdString(it.key()), std::move(value));
        }
    }
    static nlohmann::ordered_json write(const QMap<QString, V> &v, const Opt &o)
    {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            out[it.key().toStdString()] = ValueCodec<V>::write(it.value(), o);
        return out;
    }
};

// A read-only list or map travels as its contents.
template<class C>
struct ValueCodec<ReadOnly<C>>
{
    template<class J>
    static void read(const J &j, ReadOnly<C> &out, const Opt &o)
    {
        C contents;
        ValueCodec<C>::read(j, contents, o);
        out = ReadOnly<C>(std::move(contents));
    }
    static nlohmann::ordered_json write(const ReadOnly<C> &v, const Opt &o)
    {
        return ValueCodec<C>::write(v.contents(), o);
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

} // namespace zavo::json
