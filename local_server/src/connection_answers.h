#pragma once

// The answers the listener gives itself, whole HTTP answers that close their
// connection, and the envelopes they carry.

#include <string>

namespace zavo::server {

std::string invalidRequestEnvelope();
std::string tooLargeRequestEnvelope();

// 400 "INVALID_REQUEST": a head that broke a limit or framed its body ambiguously.
const std::string &invalidAnswer();
// 400 "REQUEST_TOO_LARGE": a body past the largest taken.
const std::string &tooLargeAnswer();
// 408 "REQUEST_TIMEOUT": a request that came too slowly.
const std::string &lateAnswer();
// 503 "SERVER_BUSY": a connection let go for another of its address.
const std::string &busyAnswer();
// A whole answer of this status and JSON body that closes its connection.
std::string closingAnswer(int status, const std::string &body);

} // namespace zavo::server
