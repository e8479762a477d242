/*
 * Builds complete HTTP/1.1 answers as single strings, so that the hub can write them to a socket
 * as they are. Each fixed refusal is put together on its first call and kept from then on, while
 * closingAnswer builds a new string per call from the caller's status and body. All go through one
 * formatter, so each announces that the connection closes.
 */
#include "connection_answers.h"

#include "envelope.h"

namespace zavo::server {

namespace {

std::string cannedAnswer(int status, const char *reason, const std::string &body)
{
    // Content-Length is the body's size in bytes, not characters, as HTTP framing needs for text
    // outside ASCII.
    return "HTTP/1.1 " + std::to_string(status) + " " + reason
           + "\r\nConnection: close\r\nContent-Type: application/json; charset=utf-8\r\n"
             "Content-Length: "
           + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const char *reasonOf(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    // A status without a case still gets a reason: 418 goes out as "418 Error".
    default:
        return "Error";
    }
}

} // namespace

std::string closingAnswer(int status, const std::string &body)
{
    return cannedAnswer(status, reasonOf(status), body);
}

std::string invalidRequestEnvelope()
{
    return errorEnvelope("INVALID_REQUEST", "The request is not valid.").dump();
}

std::string tooLargeRequestEnvelope()
{
    return errorEnvelope("REQUEST_TOO_LARGE", "The request is too large.").dump();
}

const std::string &lateAnswer()
{
    static const std::string answer
        = cannedAnswer(408,
                       "Request Timeout",
                       errorEnvelope("REQUEST_TIMEOUT", "The request came too slowly.").dump());
    return answer;
}

const std::string &invalidAnswer()
{
    static const std::string answer = cannedAnswer(400, "Bad Request", invalidRequestEnvelope());
    return answer;
}

const std::string &tooLargeAnswer()
{
    static const std::string answer = cannedAnswer(400, "Bad Request", tooLargeRequestEnvelope());
    return answer;
}

const std::string &busyAnswer()
{
    // The hub takes data() and size() from separate calls, which needs both to return this same
    // string.
    static const std::string answer
        = cannedAnswer(503,
                       "Service Unavailable",
                       errorEnvelope("SERVER_BUSY",
                                     "The server holds too many connections from your address.")
                           .dump());
    return answer;
}

} // namespace zavo::server
