#pragma once

#include "models/zavo_dto/zavo_error.h"

#include <QString>

#include <optional>

namespace zavo {

// The error part of an envelope: what to show, and the cause the dispatcher
// tests. Errors made by the client carry the same record in both places.
struct ZavoResponseError
{
    std::optional<ZavoError> error;
    std::optional<ZavoError> errorCause;
    QString errorDebugMessage;

    bool operator==(const ZavoResponseError &) const = default;
};

QString toString(const ZavoResponseError &value);

} // namespace zavo
