#pragma once

// Where one request ends among the bytes a connection sent: its head, read
// a byte at a time against the limits below, then its body by the length
// the head gives or by its chunks. A head that frames its body ambiguously
// (two Content-Length headers, one that is not a plain decimal number,
// Content-Length beside Transfer-Encoding, a transfer coding other than
// "chunked", a compressed body) is refused, so that no byte of its body is read as another
// request; so is a head of too many lines or bytes, one whose header lines
// are not each a name and a value (a line without a colon, a line folded
// onto the one before, a NUL), one without a single Host (an HTTP/1.0
// request may leave it out), and chunk framing that is not plain
// hexadecimal sizes and CRLF line ends.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zavo::server {

struct FramingLimits
{
    int maxHeaderLines = 100;
    std::size_t maxHeadBytes = 64 * 1024;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

class RequestFraming
{
public:
    enum class Verdict { NeedMore, Complete, Refused, TooLarge };

    explicit RequestFraming(const FramingLimits &limits);

    // Reads on in `bytes`, the connection's bytes from the request's first
    // one: only what it did not see before is looked at.
    Verdict advance(std::string_view bytes);
    void restart();

    bool headComplete() const { return headSize_ > 0; }
    // The head's bytes, its blank line included; 0 until it is complete.
    std::size_t headSize() const { return headSize_; }
    // The request's bytes, head and body, once it is complete.
    std::size_t size() const { return scanned_; }
    bool expectsContinue() const { return expectsContinue_; }
    bool hasBody() const { return chunked_ || bodyLength_ > 0; }
    // The body's bytes its head announced (Content-Length); 0 for a chunked
    // body or one without a length.
    std::size_t announcedBodyLength() const { return chunked_ ? 0 : bodyLength_; }

private:
    enum class Body { Length, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    bool takeHeadByte(char c);
    bool endHeadLine();
    bool namesItsHost() const;
    bool framesBodyOnce();
    Verdict startBody();
    Verdict advanceBody(std::string_view bytes);
    Verdict takeChunkByte(char c);
    Verdict endChunkSizeLine();

    FramingLimits limits_;
    std::size_t scanned_ = 0;
    std::size_t headSize_ = 0;
    // The head line being read.
    int lines_ = 0;
    std::size_t lineLength_ = 0;
    std::string name_;
    std::string value_;
    bool valueCut_ = false;
    bool sawColon_ = false;
    // The request line's last characters: its HTTP version.
    std::string version_;
    int hosts_ = 0;
    // What the head said of the body.
    int lengths_ = 0;
    int codings_ = 0;
    bool chunked_ = false;
    bool expectsContinue_ = false;
    std::size_t bodyLength_ = 0;
    // The body read so far.
    Body body_ = Body::Length;
    std::size_t chunkLeft_ = 0;
    std::size_t decoded_ = 0;
    std::string line_;
};

// A whole head as the framing accepted it: its request line's method and
// target, and its header lines as names and values without their blanks.
struct RequestHead
{
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
};
RequestHead parseRequestHead(std::string_view head);

} // namespace zavo::server
