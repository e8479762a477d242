#pragma once

#include <QString>

namespace zavo {

// One error record of a server answer (or of a failure the client detected).
struct ZavoError
{
    QString errorCode;        // machine-readable code, e.g. "TOKEN_INVALID"
    QString errorMessage;     // user-facing message
    QString errorDescription; // further user-facing text, often ""
    QString errorDebugMessage;

    // errorMessage, a line feed, errorDescription.
    QString getErrorMessage() const;

    bool operator==(const ZavoError &) const = default;
};

QString toString(const ZavoError &value);

} // namespace zavo
