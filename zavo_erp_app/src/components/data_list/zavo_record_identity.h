#pragma once

// How a data list recognises a record again after a reload. Records compare by
// value; a record that carries a server identifier (`id`, non-zero, non-empty)
// is the same record when the identifiers match, even when its fields were
// edited meanwhile, so a kept selection can be refreshed with the new copy.
// Specialise ZavoRecordIdentity<T> for a record whose identity is elsewhere.
#include <concepts>
#include <optional>
#include <type_traits>

namespace zavo {

namespace detail {

template<class I>
bool identifierIsSet(const I &id)
{
    if constexpr (requires { id.has_value(); })
        return id.has_value() && identifierIsSet(*id);
    else if constexpr (requires { id.isEmpty(); })
        return !id.isEmpty();
    else if constexpr (std::is_arithmetic_v<I>)
        return id != I{};
    else
        return id != I{};
}

} // namespace detail

template<class T>
struct ZavoRecordIdentity
{
    static bool same(const T &a, const T &b)
    {
        if constexpr (requires { a.id == b.id; }) {
            if (detail::identifierIsSet(a.id) && detail::identifierIsSet(b.id))
                return a.id == b.id;
            if (detail::identifierIsSet(a.id) != detail::identifierIsSet(b.id))
                return false;
        }
        if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return false;
    }
};

template<class T>
bool sameRecord(const T &a, const T &b)
{
    return ZavoRecordIdentity<T>::same(a, b);
}

} // namespace zavo
