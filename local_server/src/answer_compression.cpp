#include "answer_compression.h"

#include <zlib.h>

#include <stdexcept>

namespace zavo::server {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Whether a coding's parameters ("q=0", "q=0.0"...) refuse it.
bool refused(std::string_view parameters)
{
    for (std::size_t start = 0; start <= parameters.size();) {
        const auto end = std::min(parameters.find(';', start), parameters.size());
        const std::string_view parameter = trimmed(parameters.substr(start, end - start));
        if (parameter.size() >= 2 && (parameter[0] == 'q' || parameter[0] == 'Q')
            && parameter[1] == '=')
            return parameter.substr(2).find_first_not_of("0.") == std::string_view::npos;
        start = end + 1;
    }
    return false;
}

} // namespace

bool acceptsGzip(std::string_view acceptEncoding)
{
    for (std::size_t start = 0; start <= acceptEncoding.size();) {
        const auto end = std::min(acceptEncoding.find(',', start), acceptEncoding.size());
        const std::string_view item = acceptEncoding.substr(start, end - start);
        const auto semicolon = std::min(item.find(';'), item.size());
        std::string_view coding = trimmed(item.substr(0, semicolon));
        const bool gzip = coding.size() == 4
                          && (coding[0] | 0x20) == 'g' && (coding[1] | 0x20) == 'z'
                          && (coding[2] | 0x20) == 'i' && (coding[3] | 0x20) == 'p';
        if (gzip)
            return !refused(item.substr(std::min(semicolon + 1, item.size())));
        start = end + 1;
    }
    return false;
}

std::string gzipped(std::string_view text)
{
    z_stream stream{};
    // 15 window bits, and 16 more for the gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        throw std::runtime_error("cannot start the answer's compression");
    std::string out(deflateBound(&stream, uLong(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("cannot compress the answer");
    return out;
}

} // namespace zavo::server
