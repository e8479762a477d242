#pragma once

// A list or map that a record holds read-only: it is given whole when the
// record is built (or replaced whole, as a new record would be), and read
// through const access only, so no holder of the record can add, remove or
// change an entry in place. Compares, hashes and prints as its contents.
#include <type_traits>
#include <utility>

namespace zavo {

template<class C>
class ReadOnly
{
    // An entry handed out by value is const too, so that assigning to it
    // cannot look like an edit.
    template<class T>
    using ReadResult = std::conditional_t<std::is_reference_v<T>, T, const T>;

public:
    using size_type = typename C::size_type;
    using const_iterator = typename C::const_iterator;
    using iterator = const_iterator;

    ReadOnly() = default;
    ReadOnly(C contents)
        : m_contents(std::move(contents))
    {}

    const C &contents() const { return m_contents; }
    operator const C &() const { return m_contents; }

    const_iterator begin() const { return m_contents.cbegin(); }
    const_iterator end() const { return m_contents.cend(); }
    const_iterator cbegin() const { return m_contents.cbegin(); }
    const_iterator cend() const { return m_contents.cend(); }

    size_type size() const { return m_contents.size(); }
    bool isEmpty() const { return m_contents.isEmpty(); }
    bool empty() const { return m_contents.isEmpty(); }

    template<class K>
    decltype(auto) at(const K &position) const
    {
        return std::as_const(m_contents).at(position);
    }
    template<class K>
    ReadResult<decltype(std::declval<const C &>()[std::declval<const K &>()])> operator[](const K &position) const
    {
        return std::as_const(m_contents)[position];
    }
    decltype(auto) first() const { return std::as_const(m_contents).first(); }
    decltype(auto) last() const { return std::as_const(m_contents).last(); }
    template<class... A>
    ReadResult<decltype(std::declval<const C &>().value(std::declval<const A &>()...))> value(const A &...arguments) const
    {
        return m_contents.value(arguments...);
    }
    template<class K>
    bool contains(const K &key) const
    {
        return m_contents.contains(key);
    }
    decltype(auto) keys() const { return m_contents.keys(); }

    friend bool operator==(const ReadOnly &, const ReadOnly &) = default;
    friend bool operator==(const ReadOnly &a, const C &b) { return a.m_contents == b; }

private:
    C m_contents;
};

} // namespace zavo
