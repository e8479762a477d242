#pragma once

// A record held through a pointer so that a record can embed one of its own
// kind (a value-list item and its parent item). Copies share the immutable
// value; equality compares the values, not the pointers.
#include <QString>

#include <memory>
#include <utility>

namespace zavo {

template<class T>
class Indirect
{
public:
    Indirect()
        : m_value(std::make_shared<const T>())
    {}
    Indirect(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    {}

    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }

    friend bool operator==(const Indirect &a, const Indirect &b)
    {
        return a.m_value == b.m_value || *a.m_value == *b.m_value;
    }

private:
    std::shared_ptr<const T> m_value;
};

// The text form of the held record.
template<class T>
QString toString(const Indirect<T> &value)
{
    return toString(*value);
}

} // namespace zavo
