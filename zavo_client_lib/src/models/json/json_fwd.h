#pragma once

// Entry points of the model codecs, light enough for service sources.
// Each model's codec is generated in its domain's <domain>_codecs.cpp from
// its description; nothing here pulls in Boost.
#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <stdexcept>
#include <string>

namespace zavo::json {

// Raised by every decoder on malformed input; the message names the key.
class DecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Specialised per model by the codec kit (ZAVO_JSON_CODEC in codec.h).
template <class T> T decode(const nlohmann::json &value);
template <class T> nlohmann::ordered_json encode(const T &value);

} // namespace zavo::json
