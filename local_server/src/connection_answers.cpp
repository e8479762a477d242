#include "connection_answers.h"

#include "envelope.h"

namespace zavo::server {

namespace {

std::string cannedAnswer(int status, const char *reason, const std::string &body)
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reason
           + "\r\nConnection: close\r\nContent-Type: application/json; charset=utf-8\r\n"
             "Content-Length: "
           + std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace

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
    static const std::string answer
        = cannedAnswer(503,
                       "Service Unavailable",
                       errorEnvelope("SERVER_BUSY",
                                     "The server holds too many connections from your address.")
                           .dump());
    return answer;
}

} // namespace zavo::server
