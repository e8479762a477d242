/*
 * Gives the server's error and message records their JSON codecs, and builds the texts shown to a
 * user from an error record.
 */
#include "models/json/codec.h"
#include "models/zavo_dto/refusal_text.h"
#include "models/zavo_dto/zavo_error.h"
#include "models/zavo_dto/zavo_response_error.h"
#include "models/zavo_dto/zavo_response_message.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(ZavoError, (), (errorCode, errorMessage, errorDescription, errorDebugMessage))
BOOST_DESCRIBE_STRUCT(ZavoResponseError, (), (error, errorCause, errorDebugMessage))
BOOST_DESCRIBE_STRUCT(ZavoResponseMessage, (), (message))

QString ZavoError::getErrorMessage() const
{
    // The line feed stays even when the description is empty: "Denied" and "" give "Denied"
    // followed by a line feed.
    return errorMessage + QLatin1Char('\n') + errorDescription;
}

QString refusalText(const std::optional<ZavoResponseError> &error)
{
    if (!error || !error->errorCause)
        return QString();
    const ZavoError &cause = *error->errorCause;
    // Only one of the two texts is returned, never both joined; if both are empty, so is the
    // result.
    return cause.errorDescription.isEmpty() ? cause.errorMessage : cause.errorDescription;
}
} // namespace zavo

// What a server says of a refusal is shown in dialogs and notices.
ZAVO_JSON_CODEC(zavo::ZavoError, all(ShownText))
ZAVO_JSON_CODEC(zavo::ZavoResponseError, on(ShownText, &ZavoResponseError::errorDebugMessage))
ZAVO_JSON_CODEC(zavo::ZavoResponseMessage, all(ShownText))
