#pragma once

// Entry points of the model codecs, light enough for service sources.
// Each model's codec is generated in its domain's <domain>_codecs.cpp from
// its description; nothing here pulls in Boost.
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace zavo::json {

// Raised by every decoder on malformed input; the message names the key
// (a dotted path for nested records, "[i]" for list elements).
class DecodeError : public std::runtime_error
{
public:
    explicit DecodeError(const std::string &reason)
        : DecodeError(std::string(), reason)
    {}
    DecodeError(std::string path, std::string reason)
        : std::runtime_error(path.empty() ? reason : "key \"" + path + "\": " + reason)
        , m_path(std::move(path))
        , m_reason(std::move(reason))
    {}

    const std::string &path() const { return m_path; }
    const std::string &reason() const { return m_reason; }

    // The same failure seen one level up, under `key` ("name" or "[3]").
    DecodeError under(const std::string &key) const
    {
        if (m_path.empty())
            return DecodeError(key, m_reason);
        return DecodeError(m_path.front() == '[' ? key + m_path : key + "." + m_path, m_reason);
    }

private:
    std::string m_path;
    std::string m_reason;
};

// Specialised per model by the codec kit (ZAVO_JSON_CODEC in codec.h).
template<class T>
T decode(const nlohmann::json &value);
template<class T>
nlohmann::ordered_json encode(const T &value);
// Filter models are also read from the ordered maps list screens keep, so
// that the sort levels keep their order (ZAVO_JSON_FILTER_CODEC).
template<class T>
T decodeOrdered(const nlohmann::ordered_json &value);

} // namespace zavo::json
