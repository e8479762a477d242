#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace zavo::server {

// Documents keep their keys in the order they were written.
using json = nlohmann::ordered_json;

// Every answer is an envelope: {"response", "information", "error"}; a
// successful one is written as text (successAnswerText).

// An error envelope carries the same record as the error shown to the user and
// as the cause the client tests; all four texts are always present.
json errorEnvelope(const std::string &code,
                   const std::string &message,
                   const std::string &description = {},
                   const std::string &debug = {});

// Thrown anywhere below a handler; the engine turns it into an error envelope
// in the language the request asks for ("Accept-Language").
class ApiError : public std::runtime_error
{
public:
    ApiError(int status,
             std::string code,
             std::string english,
             std::string french = {},
             std::string debug = {})
        : std::runtime_error(english)
        , status_(status)
        , code_(std::move(code))
        , english_(std::move(english))
        , french_(std::move(french))
        , debug_(std::move(debug))
    {}

    int status() const { return status_; }
    const std::string &code() const { return code_; }
    const std::string &message(bool french) const
    {
        return french && !french_.empty() ? french_ : english_;
    }
    const std::string &debug() const { return debug_; }

private:
    int status_;
    std::string code_;
    std::string english_;
    std::string french_;
    std::string debug_;
};

// Frequent refusals; `detail` names the offending key or value for developers.
ApiError invalidRequest(const std::string &detail);
ApiError recordNotFound(const std::string &detail);

} // namespace zavo::server
