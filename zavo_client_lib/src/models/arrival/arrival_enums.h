#pragma once

#include "models/json/enum_codes.h"

#include <QString>

#include <optional>

namespace zavo {

// Setting "arrival.input.type": the layout of purchase line entry.
enum class ArrivalSeizureTypeEnum { normal, fast };

} // namespace zavo

template <> struct zavo::json::EnumCodes<zavo::ArrivalSeizureTypeEnum>
{
    static constexpr EnumCode<ArrivalSeizureTypeEnum> table[] = {
        {ArrivalSeizureTypeEnum::normal, "normal", "normal"},
        {ArrivalSeizureTypeEnum::fast, "fast", "fast"},
    };
    static constexpr ArrivalSeizureTypeEnum fallback = ArrivalSeizureTypeEnum::normal;
};

namespace zavo {

inline QString arrivalSeizureTypeCode(ArrivalSeizureTypeEnum value) { return json::enumText(value); }

// By exact code; an unknown, empty or missing code gives normal.
inline ArrivalSeizureTypeEnum arrivalSeizureTypeFromValue(const std::optional<QString> &code)
{
    if (!code)
        return ArrivalSeizureTypeEnum::normal;
    const QByteArray text = code->toUtf8();
    return json::enumFromCode<ArrivalSeizureTypeEnum>(std::string_view(text.constData(), size_t(text.size())))
        .value_or(ArrivalSeizureTypeEnum::normal);
}

// "ArrivalSeizureTypeEnum.normal".
inline QString toString(ArrivalSeizureTypeEnum value)
{
    return QStringLiteral("ArrivalSeizureTypeEnum.") + (value == ArrivalSeizureTypeEnum::fast ? QStringLiteral("fast")
                                                                                              : QStringLiteral("normal"));
}

} // namespace zavo
