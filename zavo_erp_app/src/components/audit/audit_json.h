#pragma once

// Reading the before and after values of history entries. Included by the
// audit sources only, so pages never see nlohmann.
#include "models/json/raw_json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace zavo::audit {

using Json = nlohmann::ordered_json; // keeps the server's key order

// A stored value as JSON; JSON null and unreadable text count as no value.
std::optional<Json> toJson(const std::optional<RawJson> &value);
// "—" for none or an empty string; see AuditHelper::formatValue.
QString formatValue(const std::optional<Json> &value);
// A value as plain text, strings without quotes.
QString plainText(const Json &value);

} // namespace zavo::audit
