#pragma once

// The JSON side of form change tracking. Included only by the notifier's own
// sources and by the files that instantiate a notifier for a model
// (form_change_notifier_codec.h); pages never see nlohmann.
#include "models/_general/form_value.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace zavo {

// The JSON map of a tracked object: nested records are maps, sub-lists lists.
struct FormJson
{
    nlohmann::json map = nlohmann::json::object();
};

namespace form_json {

enum class Resolution : unsigned char {
    Resolved,  // parent map found; the key may still be absent from it
    NoParent,  // an intermediate segment is absent or none
    Malformed, // empty path or segment, or an intermediate segment that is not a map
};

template<class J>
struct Resolved
{
    Resolution status = Resolution::NoParent;
    J *parent = nullptr;
    std::string_view key;
};

inline bool wellFormed(std::string_view path)
{
    return !path.empty() && path.front() != '.' && path.back() != '.'
           && path.find("..") == std::string_view::npos;
}

// Walks "a.b.c" down to the map that should hold "c". No escape character.
template<class J>
Resolved<J> resolve(J &root, std::string_view path)
{
    Resolved<J> out;
    if (!wellFormed(path) || !root.is_object()) {
        out.status = Resolution::Malformed;
        return out;
    }
    J *current = &root;
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
        const auto it = current->find(path.substr(0, dot));
        if (it == current->end() || it->is_null()) {
            out.status = Resolution::NoParent;
            return out;
        }
        if (!it->is_object()) {
            out.status = Resolution::Malformed;
            return out;
        }
        current = &*it;
        path = path.substr(dot + 1);
    }
    out.status = Resolution::Resolved;
    out.parent = current;
    out.key = path;
    return out;
}

// The value at a resolved key, or nullptr when absent.
template<class J>
J *valueAt(const Resolved<J> &r)
{
    if (r.status != Resolution::Resolved)
        return nullptr;
    const auto it = r.parent->find(r.key);
    return it == r.parent->end() ? nullptr : &*it;
}

// Maps and lists read as none: no field shows a whole record.
FormValue toFormValue(const nlohmann::json &value);
nlohmann::json toJson(const FormValue &value);

// JSON equality with numbers by value, exact over the whole integer range.
bool equal(const nlohmann::json &a, const nlohmann::json &b);
// Same, where nullptr stands for an absent value (equal to none).
bool equalOrNone(const nlohmann::json *a, const nlohmann::json *b);

} // namespace form_json
} // namespace zavo
