#include "request_framing.h"

#include <algorithm>
#include <cctype>

namespace zavo::server {

namespace {

// A header name is told apart on its first letters, and a framing value
// on its first characters: enough for every name and value looked at.
constexpr std::size_t kNameRoom = 32;
constexpr std::size_t kValueCapture = 64;
// Digits enough for any length the body limit lets through.
constexpr std::size_t kLengthDigits = 18;
// "HTTP/1.1" at the end of the request line.
constexpr std::size_t kVersionRoom = 8;
// Hexadecimal digits of a chunk's size, and a size line with its extensions.
constexpr std::size_t kChunkSizeDigits = 16;
constexpr std::size_t kChunkLineRoom = 1024;

bool isHeaderBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string withoutBlanks(std::string text)
{
    while (!text.empty() && isHeaderBlank(text.back()))
        text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), isHeaderBlank);
    text.erase(text.begin(), first);
    return text;
}

std::string lowerCased(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isDecimalLength(const std::string &value)
{
    return !value.empty() && value.size() <= kLengthDigits
           && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

RequestFraming::RequestFraming(const FramingLimits &limits)
    : limits_(limits)
{}

void RequestFraming::restart()
{
    *this = RequestFraming(limits_);
}

RequestFraming::Verdict RequestFraming::advance(std::string_view bytes)
{
    while (!headComplete() && scanned_ < bytes.size()) {
        if (!takeHeadByte(bytes[scanned_++]))
            return Verdict::Refused;
        if (headComplete()) {
            const Verdict verdict = startBody();
            if (verdict != Verdict::NeedMore)
                return verdict;
        } else if (scanned_ >= limits_.maxHeadBytes) {
            return Verdict::Refused;
        }
    }
    if (!headComplete())
        return Verdict::NeedMore;
    return advanceBody(bytes);
}

// False at the byte that ends an unacceptable line.
bool RequestFraming::takeHeadByte(char c)
{
    if (c == '\n')
        return endHeadLine();
    if (c == '\r')
        return true;
    // A NUL would end the text where the HTTP library reads it, and a line
    // folded onto the one before reads as part of it there.
    if (c == '\0' || (lineLength_ == 0 && lines_ > 0 && isHeaderBlank(c)))
        return false;
    ++lineLength_;
    if (lines_ == 0) {
        version_ += c;
        if (version_.size() > kVersionRoom)
            version_.erase(0, 1);
    } else if (sawColon_) {
        if (value_.size() < kValueCapture)
            value_ += c;
        else
            valueCut_ = true;
    } else if (c == ':') {
        sawColon_ = true;
    } else if (name_.size() < kNameRoom) {
        name_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

bool RequestFraming::endHeadLine()
{
    if (lineLength_ == 0 && lines_ > 0) {
        headSize_ = scanned_;
        return namesItsHost();
    }
    ++lines_;
    // The request line comes first and frames nothing.
    const bool acceptable = lines_ <= limits_.maxHeaderLines + 1
                            && (lines_ == 1 || framesBodyOnce());
    lineLength_ = 0;
    name_.clear();
    value_.clear();
    valueCut_ = false;
    sawColon_ = false;
    return acceptable;
}

// Counts the framing headers; false once the head holds two body lengths,
// a length beside a transfer coding, a coding other than "chunked", a
// compressed body, or a length that is not digits (the HTTP library would read "5, 7", "+5" or
// "5x" as 5 and "-1" as endless).
bool RequestFraming::framesBodyOnce()
{
    if (!sawColon_)
        return false;
    const std::string name = withoutBlanks(name_);
    if (name == "host")
        ++hosts_;
    const std::string value = withoutBlanks(value_);
    if (name == "content-length") {
        ++lengths_;
        if (valueCut_ || !isDecimalLength(value))
            return false;
        bodyLength_ = static_cast<std::size_t>(std::stoull(value));
    } else if (name == "transfer-encoding") {
        ++codings_;
        if (valueCut_ || lowerCased(value) != "chunked")
            return false;
        chunked_ = true;
    } else if (name == "expect") {
        expectsContinue_ = lowerCased(value) == "100-continue";
    } else if (name == "content-encoding") {
        // The HTTP library would inflate a compressed body without bound:
        // eight megabytes of it can stand for gigabytes.
        if (valueCut_ || lowerCased(value) != "identity")
            return false;
    }
    return lengths_ <= 1 && codings_ <= 1 && (lengths_ == 0 || codings_ == 0);
}

// An HTTP/1.1 request names the server it is for once; two Hosts could
// each be read by another part of the way.
bool RequestFraming::namesItsHost() const
{
    return hosts_ == 1 || (hosts_ == 0 && version_ == "HTTP/1.0");
}

RequestFraming::Verdict RequestFraming::startBody()
{
    if (chunked_) {
        body_ = Body::ChunkSize;
        return Verdict::NeedMore;
    }
    if (bodyLength_ > limits_.maxBodyBytes)
        return Verdict::TooLarge;
    body_ = Body::Length;
    return bodyLength_ == 0 ? Verdict::Complete : Verdict::NeedMore;
}

RequestFraming::Verdict RequestFraming::advanceBody(std::string_view bytes)
{
    if (body_ == Body::Length) {
        if (bytes.size() - headSize_ < bodyLength_)
            return Verdict::NeedMore;
        scanned_ = headSize_ + bodyLength_;
        return Verdict::Complete;
    }
    // Chunks of a byte each would hold several times the body's size.
    if (bytes.size() - headSize_ > 2 * limits_.maxBodyBytes + kChunkLineRoom)
        return Verdict::TooLarge;
    while (body_ != Body::Done && scanned_ < bytes.size()) {
        if (body_ == Body::ChunkData) {
            const std::size_t take = std::min(chunkLeft_, bytes.size() - scanned_);
            scanned_ += take;
            chunkLeft_ -= take;
            if (chunkLeft_ == 0)
                body_ = Body::ChunkEnd;
            continue;
        }
        const Verdict verdict = takeChunkByte(bytes[scanned_++]);
        if (verdict != Verdict::NeedMore)
            return verdict;
    }
    return body_ == Body::Done ? Verdict::Complete : Verdict::NeedMore;
}

// One byte of a chunk's size line, of the line end after its data, or of
// the trailer after the last chunk.
RequestFraming::Verdict RequestFraming::takeChunkByte(char c)
{
    if (c != '\n') {
        line_ += c;
        const std::size_t room = body_ == Body::Trailer ? limits_.maxHeadBytes : kChunkLineRoom;
        return line_.size() > room ? Verdict::Refused : Verdict::NeedMore;
    }
    if (line_.empty() || line_.back() != '\r')
        return Verdict::Refused;
    line_.pop_back();
    switch (body_) {
    case Body::ChunkSize:
        return endChunkSizeLine();
    case Body::ChunkEnd:
        if (!line_.empty())
            return Verdict::Refused;
        body_ = Body::ChunkSize;
        break;
    case Body::Trailer:
        if (line_.empty())
            body_ = Body::Done;
        break;
    default:
        break;
    }
    line_.clear();
    return body_ == Body::Done ? Verdict::Complete : Verdict::NeedMore;
}

RequestFraming::Verdict RequestFraming::endChunkSizeLine()
{
    const std::string digits = withoutBlanks(line_.substr(0, line_.find(';')));
    line_.clear();
    if (digits.empty() || digits.size() > kChunkSizeDigits
        || !std::all_of(digits.begin(), digits.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           }))
        return Verdict::Refused;
    const std::size_t size = std::stoull(digits, nullptr, 16);
    if (size > limits_.maxBodyBytes - std::min(decoded_, limits_.maxBodyBytes))
        return Verdict::TooLarge;
    decoded_ += size;
    chunkLeft_ = size;
    body_ = size == 0 ? Body::Trailer : Body::ChunkData;
    return Verdict::NeedMore;
}

RequestHead parseRequestHead(std::string_view head)
{
    RequestHead parsed;
    bool first = true;
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string line(head.substr(0, end));
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;
        if (first) {
            first = false;
            const std::size_t space = line.find(' ');
            parsed.method = line.substr(0, space);
            if (space != std::string::npos) {
                const std::size_t next = line.find(' ', space + 1);
                parsed.target = line.substr(space + 1,
                                            next == std::string::npos ? std::string::npos
                                                                      : next - space - 1);
            }
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos)
            parsed.headers.emplace_back(withoutBlanks(line.substr(0, colon)),
                                        withoutBlanks(line.substr(colon + 1)));
    }
    return parsed;
}

} // namespace zavo::server
