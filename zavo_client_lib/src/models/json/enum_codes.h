#pragma once

// Code tables of enums carried as text codes on the wire.
//
//   enum class Theme { Light, Dark };
//   template <> struct zavo::json::EnumCodes<Theme> {
//       static constexpr EnumCode<Theme> table[] = {{Theme::Light, "light"}, {Theme::Dark, "dark"}};
//       static constexpr Theme fallback = Theme::Light;   // optional: unknown codes read as this
//   };
//
// Without a fallback an unknown code is a decoding error.
#include <QString>

#include <optional>
#include <string_view>
#include <type_traits>

namespace zavo::json {

template<class E>
struct EnumCode
{
    E value;
    std::string_view code;
    std::string_view labelKey = {};
};

template<class E>
struct EnumCodes; // specialised per enum

template<class E>
concept CodedEnum = std::is_enum_v<E> && requires
{
    EnumCodes<E>::table;
};

template<class E>
concept HasEnumFallback = CodedEnum<E> && requires
{
    EnumCodes<E>::fallback;
};

template<CodedEnum E>
constexpr std::string_view enumCode(E value)
{
    for (const auto &entry : EnumCodes<E>::table)
        if (entry.value == value)
            return entry.code;
    return {};
}

// The value of `code`, the fallback for an unknown code, or nothing.
template<CodedEnum E>
constexpr std::optional<E> enumFromCode(std::string_view code)
{
    for (const auto &entry : EnumCodes<E>::table)
        if (entry.code == code)
            return entry.value;
    if constexpr (HasEnumFallback<E>)
        return EnumCodes<E>::fallback;
    else
        return std::nullopt;
}

template<CodedEnum E>
QString enumText(E value)
{
    const std::string_view code = enumCode(value);
    return QString::fromUtf8(code.data(), qsizetype(code.size()));
}

} // namespace zavo::json
