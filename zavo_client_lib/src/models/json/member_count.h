#pragma once

// The compile-time check that a model's description names every member, so
// that no field is silently left out of what is sent and read. ZAVO_JSON_POLICY
// (hence every codec macro) runs it on its model.
//
// A model is counted as an aggregate: one initialiser per direct base plus
// one per own member must fit, one more must not; each base is then checked
// in turn. (Boost.PFR counts the same way, but refuses bases and, through its
// converter, instantiates QList<QString>'s constructor from a string-like
// value, which does not compile for std::optional<QStringList> members.)
//
// A member that is local state, never sent nor read, is named as such, with
// its reason, before the codec:
//   ZAVO_JSON_LOCAL_MEMBERS(zavo::Row, "selection of the list screen only", &Row::checked)
// A model that cannot be counted (not an aggregate) says why:
//   ZAVO_JSON_UNCOUNTED(zavo::Probe, "keeps an invariant in its constructor")
#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zavo::json {

// Specialised by ZAVO_JSON_UNCOUNTED.
template<class T>
inline constexpr bool uncounted = false;

// Specialised by ZAVO_JSON_LOCAL_MEMBERS.
template<class T>
inline constexpr auto localMembers = std::tuple<>{};

// Set by ZAVO_JSON_POLICY once the model's members are checked; the readers
// and writers refuse a model that was not.
template<class T>
inline constexpr bool memberCountChecked = false;

namespace detail {

// Stands for any one initialiser (of a base or of a member); only used in
// unevaluated checks. This form of the conversion (const &&) is the one that
// keeps std::optional<QStringList> members countable; the others fail inside
// Qt's headers or stop the count.
struct AnyInitialiser
{
    template<class V>
    operator V() const &&noexcept;
};

template<class T, std::size_t... I>
constexpr bool initialisableWith(std::index_sequence<I...>)
{
    return requires
    {
        T{(void(I), AnyInitialiser{})...};
    };
}

template<class T>
using DescribedBases = boost::describe::describe_bases<T, boost::describe::mod_public>;
template<class T>
using DescribedOwnMembers = boost::describe::describe_members<T, boost::describe::mod_public>;

template<class T>
constexpr bool describesEveryMember()
{
    if constexpr (uncounted<T> || !std::is_aggregate_v<T>) {
        return true; // reported on its own, see ZAVO_JSON_CHECK_MEMBERS
    } else {
        constexpr std::size_t bases = boost::mp11::mp_size<DescribedBases<T>>::value;
        constexpr std::size_t expected
            = boost::mp11::mp_size<DescribedOwnMembers<T>>::value
              + std::tuple_size_v<std::remove_cv_t<decltype(localMembers<T>)>>;
        bool basesComplete = true;
        boost::mp11::mp_for_each<DescribedBases<T>>([&](auto base) {
            basesComplete = basesComplete && describesEveryMember<typename decltype(base)::type>();
        });
        return basesComplete && initialisableWith<T>(std::make_index_sequence<bases + expected>{})
               && !initialisableWith<T>(std::make_index_sequence<bases + expected + 1>{});
    }
}

} // namespace detail
} // namespace zavo::json

#define ZAVO_JSON_CHECK_MEMBERS(T) \
    static_assert( \
        zavo::json::uncounted<T> || std::is_aggregate_v<T>, \
        #T \
        " is not an aggregate, its members cannot be counted: describe every member and say why " \
        "with ZAVO_JSON_UNCOUNTED"); \
    static_assert(zavo::json::detail::describesEveryMember<T>(), \
                  #T " (or one of its bases) has a member missing from its description: describe " \
                     "it, or name it " \
                     "with ZAVO_JSON_LOCAL_MEMBERS if it is never sent"); \
    namespace zavo::json { \
    template<> \
    inline constexpr bool memberCountChecked<T> = true; \
    }

// Members of T that are local state, never sent nor read; Why says so in words.
#define ZAVO_JSON_LOCAL_MEMBERS(T, Why, ...) \
    static_assert(sizeof(Why) > 1, "say why the members of " #T " are never sent"); \
    namespace zavo::json { \
    template<> \
    inline constexpr auto localMembers<T> = std::make_tuple(__VA_ARGS__); \
    }

// T cannot be counted (not an aggregate); Why says so in words. Its
// description is then complete by review only.
#define ZAVO_JSON_UNCOUNTED(T, Why) \
    static_assert(sizeof(Why) > 1, "say why the members of " #T " cannot be counted"); \
    namespace zavo::json { \
    template<> \
    inline constexpr bool uncounted<T> = true; \
    }
