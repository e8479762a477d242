/*
 * Defines two setting enums and converts them to and from text. The EnumCodes tables feed the
 * shared lookup functions, and the readers turn a missing or unmatched setting into a default, so
 * callers get a usable value in every case.
 */
#pragma once

#include "models/json/enum_codes.h"

#include <QString>

#include <optional>

namespace zavo {

// Setting "arrival.input.type": the layout of purchase line entry.
enum class ArrivalSeizureTypeEnum { normal, fast };

// Setting "arrival.input_change_supplier_reference": whether the line editor
// offers to update (or also create) the product's reference for the supplier.
enum class ArrivalSupplierReferenceUpdateEnum { none, update, updateCreate };

} // namespace zavo

// Specializations have to be declared before the first use that would instantiate them, so both
// tables stand ahead of the functions that look them up.
template<>
struct zavo::json::EnumCodes<zavo::ArrivalSeizureTypeEnum>
{
    static constexpr EnumCode<ArrivalSeizureTypeEnum> table[] = {
        {ArrivalSeizureTypeEnum::normal, "normal", "normal"},
        {ArrivalSeizureTypeEnum::fast, "fast", "fast"},
    };
    // The reader below names the same default itself; change both together.
    static constexpr ArrivalSeizureTypeEnum fallback = ArrivalSeizureTypeEnum::normal;
};

template<>
struct zavo::json::EnumCodes<zavo::ArrivalSupplierReferenceUpdateEnum>
{
    // The two texts of a row differ only for updateCreate, so mixing up the columns would go
    // unnoticed in the other rows.
    static constexpr EnumCode<ArrivalSupplierReferenceUpdateEnum> table[] = {
        {ArrivalSupplierReferenceUpdateEnum::none, "none", "none"},
        {ArrivalSupplierReferenceUpdateEnum::update, "update", "update"},
        {ArrivalSupplierReferenceUpdateEnum::updateCreate, "update_create", "updateCreate"},
    };
    static constexpr ArrivalSupplierReferenceUpdateEnum fallback
        = ArrivalSupplierReferenceUpdateEnum::none;
};

namespace zavo {

inline QString arrivalSeizureTypeCode(ArrivalSeizureTypeEnum value)
{
    return json::enumText(value);
}

// By exact code; an unknown, empty or missing code gives normal.
inline ArrivalSeizureTypeEnum arrivalSeizureTypeFromValue(const std::optional<QString> &code)
{
    // Handled first because the optional is dereferenced next.
    if (!code)
        return ArrivalSeizureTypeEnum::normal;
    // The string_view does not own its bytes, so this local keeps them alive during the lookup.
    const QByteArray text = code->toUtf8();
    return json::enumFromCode<ArrivalSeizureTypeEnum>(
               std::string_view(text.constData(), size_t(text.size())))
        .value_or(ArrivalSeizureTypeEnum::normal);
}

// "ArrivalSeizureTypeEnum.normal".
inline QString toString(ArrivalSeizureTypeEnum value)
{
    // Only fast is tested; a new enumerator would print as normal until it is added here.
    return QStringLiteral("ArrivalSeizureTypeEnum.")
           + (value == ArrivalSeizureTypeEnum::fast ? QStringLiteral("fast")
                                                    : QStringLiteral("normal"));
}

inline QString arrivalSupplierReferenceUpdateCode(ArrivalSupplierReferenceUpdateEnum value)
{
    return json::enumText(value);
}

// By exact code; an unknown, empty or missing code gives none.
inline ArrivalSupplierReferenceUpdateEnum arrivalSupplierReferenceUpdateFromValue(
    const std::optional<QString> &code)
{
    if (!code)
        return ArrivalSupplierReferenceUpdateEnum::none;
    const QByteArray text = code->toUtf8();
    // An unmatched code leaves the lookup result empty, and value_or then supplies none.
    return json::enumFromCode<ArrivalSupplierReferenceUpdateEnum>(
               std::string_view(text.constData(), size_t(text.size())))
        .value_or(ArrivalSupplierReferenceUpdateEnum::none);
}

// "ArrivalSupplierReferenceUpdateEnum.updateCreate".
inline QString toString(ArrivalSupplierReferenceUpdateEnum value)
{
    // There is no default label, so compilers can warn when a new enumerator is not handled. The
    // value none leaves the switch and reaches the final return, which also covers values outside
    // the enum.
    switch (value) {
    case ArrivalSupplierReferenceUpdateEnum::update:
        return QStringLiteral("ArrivalSupplierReferenceUpdateEnum.update");
    case ArrivalSupplierReferenceUpdateEnum::updateCreate:
        return QStringLiteral("ArrivalSupplierReferenceUpdateEnum.updateCreate");
    case ArrivalSupplierReferenceUpdateEnum::none:
        break;
    }
    return QStringLiteral("ArrivalSupplierReferenceUpdateEnum.none");
}

} // namespace zavo
