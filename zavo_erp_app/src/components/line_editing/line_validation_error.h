#pragma once

// One reason why a line may not be saved, and the outcome of one save.
#include "models/zavo_dto/zavo_response_error.h"

#include <QString>

#include <optional>

namespace zavo {

struct LineValidationError
{
    QString code;  // the rule, e.g. "lot_required"
    QString field; // the field in error, e.g. "lot"

    bool operator==(const LineValidationError &) const = default;
    QString toString() const
    {
        return QStringLiteral("LineValidationError(%1, field: %2)").arg(code, field);
    }
};

enum class LineSaveStatus { created, updated, failed };

inline QString toString(LineSaveStatus status)
{
    switch (status) {
    case LineSaveStatus::created:
        return QStringLiteral("LineSaveStatus.created");
    case LineSaveStatus::updated:
        return QStringLiteral("LineSaveStatus.updated");
    case LineSaveStatus::failed:
        break;
    }
    return QStringLiteral("LineSaveStatus.failed");
}

struct LineSaveResult
{
    LineSaveStatus status = LineSaveStatus::failed;
    std::optional<QString> message; // the server's error text of a failed save
    // The server's whole refusal, so that a view reports it as every request
    // does (an expired session or maintenance gets its own reaction).
    std::optional<ZavoResponseError> error = std::nullopt;

    bool operator==(const LineSaveResult &) const = default;
};

} // namespace zavo
