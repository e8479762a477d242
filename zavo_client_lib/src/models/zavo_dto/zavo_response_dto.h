#pragma once

#include "models/json/text_form.h"
#include "models/json/type_name.h"
#include "models/zavo_dto/zavo_error.h"
#include "models/zavo_dto/zavo_response_error.h"
#include "models/zavo_dto/zavo_response_message.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace zavo {

// Envelope of every server answer: a payload, or an error, and optionally
// informational messages. Reading and writing: zavo_response_dto_json.h.
template<class T>
struct ZavoResponseDTO
{
    std::optional<T> response;
    std::optional<QList<ZavoResponseMessage>> informations; // JSON key "information"
    std::optional<ZavoResponseError> error;

    // A client-side error envelope: one ZavoError (code, message, "" and the
    // debug text) as both error and cause; the debug text is `debugMessage`
    // when given (even ""), else `message`.
    static ZavoResponseDTO fromMessage(const QString &code,
                                       const QString &message,
                                       const std::optional<QString> &debugMessage = std::nullopt)
    {
        const QString debug = debugMessage.value_or(message);
        const ZavoError record{code, message, QString(), debug};
        ZavoResponseDTO out;
        out.error = ZavoResponseError{record, record, debug};
        return out;
    }

    // False exactly when the cause is "TOKEN_INVALID".
    bool isLogged() const { return causeCode() != QLatin1String("TOKEN_INVALID"); }
    // False exactly when the cause is "SERVICE_MAINTENANCE" (true: not in maintenance).
    bool isMaintenance() const { return causeCode() != QLatin1String("SERVICE_MAINTENANCE"); }

    // The shown error's message, a line feed, its description; "null" for each
    // missing part.
    QString getErrorMessage() const
    {
        if (error && error->error)
            return error->error->errorMessage + QLatin1Char('\n') + error->error->errorDescription;
        return QStringLiteral("null\nnull");
    }

    bool operator==(const ZavoResponseDTO &) const = default;
    // Envelopes of different payload types are never equal.
    template<class U>
    requires(!std::is_same_v<T, U>) bool operator==(const ZavoResponseDTO<U> &) const
    {
        return false;
    }

private:
    std::optional<QString> causeCode() const
    {
        if (error && error->errorCause)
            return error->errorCause->errorCode;
        return std::nullopt;
    }
};

template<class T>
QString toString(const ZavoResponseDTO<T> &value)
{
    return QStringLiteral("ZavoResponseDTO<") + json::typeName<T>() + QStringLiteral(">(response: ")
           + json::textOf(value.response) + QStringLiteral(", informations: ")
           + json::textOf(value.informations) + QStringLiteral(", error: ")
           + json::textOf(value.error) + QLatin1Char(')');
}

} // namespace zavo
