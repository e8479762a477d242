#pragma once

#include "models/zavo_dto/zavo_response_error.h"

#include <QString>

#include <optional>

namespace zavo {

// The failure of one document line in a batch of line actions.
struct LineErrorResult
{
    qint64 id = 0; // the line
    QString productCode;
    QString productName;  // the line's first label, "" when it has none
    QString errorMessage; // the description of the error cause, "" when there is none

    // The result of a refused action on a line, from the refusal's error.
    static LineErrorResult make(qint64 lineId,
                                const QString &productCode,
                                const std::optional<QString> &productName,
                                const std::optional<ZavoResponseError> &error);

    bool operator==(const LineErrorResult &) const = default;
};

QString toString(const LineErrorResult &value);

} // namespace zavo
