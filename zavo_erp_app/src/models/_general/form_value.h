#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

namespace zavo {

// One plain JSON value as form fields read and write it: none, a boolean, an
// integer, a real number or a text. Equality is JSON's: numbers by numeric
// value (5 equals 5.0), an empty text differs from none.
class FormValue
{
public:
    enum class Kind : unsigned char { Null, Boolean, Integer, Real, Text };

    FormValue() = default;
    FormValue(std::nullptr_t) {}
    FormValue(std::nullopt_t) {}
    FormValue(bool value)
        : m_value(value)
    {}
    template<std::integral I>
    requires(!std::same_as<I, bool>) FormValue(I value)
    {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(qint64)) {
            if (value > std::uint64_t(std::numeric_limits<qint64>::max())) {
                m_value = double(value);
                return;
            }
        }
        m_value = qint64(value);
    }
    template<std::floating_point F>
    FormValue(F value)
        : m_value(double(value))
    {}
    FormValue(const QString &value)
        : m_value(value)
    {}
    FormValue(QString &&value)
        : m_value(std::move(value))
    {}
    FormValue(const char *utf8)
        : m_value(QString::fromUtf8(utf8))
    {}
    template<class V>
    FormValue(const std::optional<V> &value)
    {
        if (value)
            *this = FormValue(*value);
    }

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // The value in the kind a caller expects; none when it holds another kind.
    // Integers read as reals, and whole reals as integers.
    std::optional<bool> toBool() const;
    std::optional<qint64> toInteger() const;
    std::optional<double> toReal() const;
    std::optional<QString> toText() const;

    // What a field shows: "" for none, integers as digits ("12"), reals in the
    // shortest form that reads back, always with a fraction ("2.0", "1.5"),
    // booleans as "true"/"false".
    QString textForm() const;

    friend bool operator==(const FormValue &a, const FormValue &b);
    // "null", "\"text\"" or the text form. A hidden friend, so that the
    // implicit conversions above never make other types printable.
    friend QString toString(const FormValue &value);

private:
    std::variant<std::monostate, bool, qint64, double, QString> m_value;
};

} // namespace zavo
