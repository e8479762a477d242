#pragma once

// A character that none of the system's fonts can draw (an emoji a customer
// put in its name, a script no font covers) is drawn by Pango as a box of its
// hex digits, which a reader of the PDF reads as figures of the text ("01F
// 377" in a name). It prints as the replacement character instead.
#include <pango/pango.h>

#include <optional>
#include <string>

namespace zavo::server::printing {

// `text` as laid out in `layout`, each cluster no font has a glyph for made
// U+FFFD; nothing when every glyph is found.
std::optional<std::string> withMissingGlyphsReplaced(PangoLayout *layout, const std::string &text);

} // namespace zavo::server::printing
