#pragma once

#include "models/zavo_dto/zavo_response_error.h"

#include <QString>

#include <optional>

namespace zavo {

// What a refusal tells the user: the description of its cause, or its message
// where the server words the refusal in the message alone (its description
// left empty); "" when there is no cause.
QString refusalText(const std::optional<ZavoResponseError> &error);

} // namespace zavo
