/*
 * Rewrites a text from what Pango found when it laid it out: the layout's runs are walked cluster
 * by cluster, the byte ranges with an unknown glyph are collected, and the text is copied around
 * them. The layout must already hold exactly this text, since the ranges are offsets into it. It
 * is only read, so the caller has to set the returned text itself.
 */
#include "printing/missing_glyphs.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace zavo::server::printing {

namespace {

constexpr std::string_view kReplacementCharacter = "\uFFFD";

bool isMissing(const PangoGlyphString *glyphs, int glyph)
{
    return (glyphs->glyphs[glyph].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
}

// Whether a glyph of the cluster is missing; a right-to-left cluster runs
// from its start glyph down to the one after its end glyph.
bool clusterMissesAGlyph(const PangoGlyphItemIter &cluster)
{
    // Right to left, start 2 and end -1 give glyphs 0 to 2.
    const bool leftToRight = cluster.start_glyph <= cluster.end_glyph;
    const int first = leftToRight ? cluster.start_glyph : cluster.end_glyph + 1;
    const int last = leftToRight ? cluster.end_glyph : cluster.start_glyph + 1;
    for (int glyph = first; glyph < last; ++glyph)
        if (isMissing(cluster.glyph_item->glyphs, glyph))
            return true;
    return false;
}

// The byte ranges of `text` that no font draws, in the layout's order.
std::vector<std::pair<int, int>> missingRanges(PangoLayout *layout, const char *text)
{
    std::vector<std::pair<int, int>> ranges;
    PangoLayoutIter *iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun *run = pango_layout_iter_get_run_readonly(iter);
        // Pango ends each line with a null run; `continue` still reaches the loop's condition,
        // which moves the iterator on.
        if (!run)
            continue;
        PangoGlyphItemIter cluster;
        for (gboolean more = pango_glyph_item_iter_init_start(&cluster, run, text); more;
             more = pango_glyph_item_iter_next_cluster(&cluster))
            if (clusterMissesAGlyph(cluster))
                ranges.emplace_back(cluster.start_index, cluster.end_index);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    // Runs come in visual order, which mixed directions put out of byte order; the copy needs
    // rising offsets.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

} // namespace

std::optional<std::string> withMissingGlyphsReplaced(PangoLayout *layout, const std::string &text)
{
    if (pango_layout_get_unknown_glyphs_count(layout) == 0)
        return std::nullopt;
    std::string out;
    int from = 0;
    for (const auto &[start, end] : missingRanges(layout, text.c_str())) {
        // A range starting inside one already replaced would make the length below negative.
        if (start < from)
            continue;
        // With a four-byte emoji in "a?b" at range 1 to 5, "a" is copied, then the replacement,
        // and "b" follows from byte 5.
        out.append(text, static_cast<std::size_t>(from), static_cast<std::size_t>(start - from));
        out += kReplacementCharacter;
        from = end;
    }
    out.append(text, static_cast<std::size_t>(from));
    return out;
}

} // namespace zavo::server::printing
