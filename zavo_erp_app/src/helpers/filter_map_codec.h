#pragma once

// A list's request map (the QVariantMap its data list sends and edits) and
// the search body it stands for: the map is the body's JSON encoding, and the
// page reads the body back from it before each request.
#include <QVariantMap>

namespace zavo {

// The body read from the map; throws json::DecodeError when the map does not
// hold one (a key of the wrong type, a required key missing).
template<class Filter>
Filter decodeFilterMap(const QVariantMap &map);

// The body's encoding as a map; keys without value are left out, or kept as
// null variants with `keepUnset`.
template<class Filter>
QVariantMap encodeFilterMap(const Filter &filter, bool keepUnset = false);

} // namespace zavo
