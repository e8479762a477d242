#pragma once

// The bytes of a file kept under the portal ("B2B" files): they are shown on a
// public web site, so each upload must be the image its name says it is.
#include <string>

namespace zavo::server {

// Largest portal visual accepted.
inline constexpr std::size_t kPortalVisualMaxBytes = 5 * 1024 * 1024;

// The media type of a portal visual named `filename` whose bytes are `bytes`:
// PNG, JPEG and WEBP files must carry their signature; an SVG must parse and
// hold no script, event attribute, foreign object, style sheet import or
// outside reference. Throws a 400 naming what was refused.
std::string checkedPortalVisualType(const std::string &filename, const std::string &bytes);

} // namespace zavo::server
