#include "theme/shared_palettes.h"

#include <QStyleOption>

namespace zavo {

namespace {

// A page paints a few hundred palettes of its own at most.
constexpr qsizetype kKeysKept = 512;
// Beyond this many sets of colours (a theme has a few dozen), palettes are
// drawn with as they come.
constexpr std::size_t kDistinctKept = 256;

} // namespace

QPalette SharedPalettes::same(const QPalette &palette)
{
    const qint64 key = palette.cacheKey();
    auto known = m_byKey.constFind(key);
    if (known == m_byKey.constEnd()) {
        QPalette shared = palette;
        for (const QPalette &candidate : m_distinct) {
            if (candidate == palette) {
                shared = candidate;
                break;
            }
        }
        if (shared.cacheKey() == key && m_distinct.size() < kDistinctKept)
            m_distinct.push_back(palette);
        if (m_byKey.size() >= kKeysKept)
            m_byKey.clear();
        known = m_byKey.insert(key, shared);
    }
    QPalette out = *known;
    out.setCurrentColorGroup(palette.currentColorGroup());
    return out;
}

DrawnWithSharedPalette::DrawnWithSharedPalette(SharedPalettes &palettes, const QStyleOption *option)
    : m_option(const_cast<QStyleOption *>(option))
{
    if (!m_option)
        return;
    m_own = m_option->palette;
    m_option->palette = palettes.same(m_own);
}

DrawnWithSharedPalette::~DrawnWithSharedPalette()
{
    if (m_option)
        m_option->palette = m_own;
}

} // namespace zavo
