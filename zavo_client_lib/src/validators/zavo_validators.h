#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zavo {

// A field validator: nullopt when the text is valid, otherwise the error text;
// "" marks the field as wrong without showing a message. The text may be absent.
using ZavoFieldValidator = std::function<std::optional<QString>(const std::optional<QString> &)>;

// The standard validators of form fields. Messages are package texts in the package
// locale's language at the moment of validation.
class ZavoValidators
{
public:
    ZavoValidators() = delete;

    // Blank -> "Please enter a value".
    static std::optional<QString> isNullOrEmptyValidator(const std::optional<QString> &text);
    // Blank -> "" (wrong, no message).
    static std::optional<QString> isNullOrEmptyValidatorNoMessage(const std::optional<QString> &text);
    // Absent or exactly "" -> "Please enter a value"; bad syntax -> "Email format invalid".
    static std::optional<QString> isEmailValidator(const std::optional<QString> &text);
    // A number as users type it: "," decimal separator, "." and U+202F grouping marks.
    static std::optional<QString> isNumberValidator(const std::optional<QString> &text);
};

} // namespace zavo
