#include "envelope.h"

namespace zavo::server {

json errorEnvelope(const std::string &code,
                   const std::string &message,
                   const std::string &description,
                   const std::string &debug)
{
    json error;
    error["errorCode"] = code;
    error["errorMessage"] = message;
    error["errorDescription"] = description;
    error["errorDebugMessage"] = debug;

    json part;
    part["error"] = error;
    part["errorCause"] = error;
    part["errorDebugMessage"] = debug;

    json envelope;
    envelope["response"] = nullptr;
    envelope["information"] = nullptr;
    envelope["error"] = part;
    return envelope;
}

ApiError invalidRequest(const std::string &detail)
{
    return ApiError(400,
                    "INVALID_REQUEST",
                    "The request is not valid.",
                    "La requête n'est pas valide.",
                    detail);
}

ApiError recordNotFound(const std::string &detail)
{
    return ApiError(404,
                    "NOT_FOUND",
                    "The record does not exist.",
                    "L'enregistrement n'existe pas.",
                    detail);
}

} // namespace zavo::server
