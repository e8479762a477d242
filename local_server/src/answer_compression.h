#pragma once

// Large answers go out compressed to a client that accepts it: the client's
// network stack asks for gzip and inflates what it reads, and a page of
// sales lines, each carrying its whole product and its order's copy of it,
// is tens of megabytes of text against a twentieth of that compressed.

#include <string>
#include <string_view>

namespace zavo::server {

// Answers from this size on are compressed; smaller ones cost more to
// compress than their bytes take to send.
inline constexpr std::size_t kCompressedAnswerBytes = 256 * 1024;

// Whether an Accept-Encoding value accepts gzip (not refused with q=0).
bool acceptsGzip(std::string_view acceptEncoding);
// The gzip stream of `text`.
std::string gzipped(std::string_view text);

} // namespace zavo::server
