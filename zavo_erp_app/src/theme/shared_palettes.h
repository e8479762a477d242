#pragma once

#include <QHash>
#include <QPalette>

#include <vector>

class QStyleOption;

namespace zavo {

// One palette for each set of colours the style draws with. Fusion files the
// small pictures it draws (frames, buttons, combo boxes, headings) in
// QPixmapCache under names that hold the palette's cache key, and this Qt
// keeps every name it was given for the life of the process: clearing the
// cache drops the pictures, not their names. A widget coloured by a style
// sheet has a palette of its own, with a key of its own, so every such widget
// painted added names, and each session more. Drawn with the shared palette
// of the same colours, the names repeat and the pictures are found again.
class SharedPalettes
{
public:
    // The shared palette with `palette`'s colours, in its colour group.
    QPalette same(const QPalette &palette);

private:
    // Palettes met, by their cache key, to their shared one; forgotten whole
    // beyond a bound, since each new widget's palette brings a new key.
    QHash<qint64, QPalette> m_byKey;
    std::vector<QPalette> m_distinct;
};

// While it lives, `option` holds the shared palette of its colours; its own is
// put back after. The styles draw with options their callers made for the call.
class DrawnWithSharedPalette
{
public:
    DrawnWithSharedPalette(SharedPalettes &palettes, const QStyleOption *option);
    ~DrawnWithSharedPalette();
    DrawnWithSharedPalette(const DrawnWithSharedPalette &) = delete;
    DrawnWithSharedPalette &operator=(const DrawnWithSharedPalette &) = delete;

private:
    QStyleOption *m_option;
    QPalette m_own;
};

} // namespace zavo
