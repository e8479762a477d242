#pragma once

// "<AUTO>" in a code or accounting-account field of a creation form: the
// server assigns the value. The creation body carries such a field as null;
// the mark itself is never sent.
#include <QString>

#include <optional>

namespace zavo::autoCode {

inline const QString kMark = QStringLiteral("<AUTO>");

inline bool isAuto(const std::optional<QString> &value)
{
    return value && *value == kMark;
}

// The value to send: null where the form holds the mark.
inline std::optional<QString> forSending(const std::optional<QString> &value)
{
    return isAuto(value) ? std::nullopt : value;
}

} // namespace zavo::autoCode
