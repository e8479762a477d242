/*
 * Answers repeated size questions from memory: each override compares the label's current state
 * with the one last measured, drops every kept size if they differ, and asks QLabel only for what
 * is then missing.
 */
#include "theme/widgets/wrapped_label.h"

namespace zavo {

namespace {

// A label shown at a handful of widths; more means it is being dragged wider
// and narrower, and the oldest widths are not asked again.
constexpr qsizetype kKeptWidths = 16;

} // namespace

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappedLabel::Measure WrappedLabel::currentMeasure() const
{
    // The values follow the order of Measure's fields; several neighbours are ints, so a swap
    // would still compile. A further property that affects size belongs in both places, or stale
    // sizes would be returned.
    return {text(),
            font(),
            contentsMargins(),
            margin(),
            indent(),
            frameWidth(),
            minimumWidth(),
            maximumWidth(),
            logicalDpiY(),
            alignment(),
            layoutDirection(),
            textFormat()};
}

void WrappedLabel::keepOnlySizesOf(const Measure &measure) const
{
    if (m_hasMeasure && m_measured == measure)
        return;
    m_measured = measure;
    m_hasMeasure = true;
    // An invalid QSize marks a hint as not yet measured.
    m_sizeHint = QSize();
    m_minimumSizeHint = QSize();
    m_heightForWidth.clear();
}

QSize WrappedLabel::sizeHint() const
{
    // Polishing can change the font, so it comes before the state is captured.
    ensurePolished();
    keepOnlySizesOf(currentMeasure());
    if (!m_sizeHint.isValid())
        m_sizeHint = QLabel::sizeHint();
    return m_sizeHint;
}

QSize WrappedLabel::minimumSizeHint() const
{
    ensurePolished();
    keepOnlySizesOf(currentMeasure());
    if (!m_minimumSizeHint.isValid())
        m_minimumSizeHint = QLabel::minimumSizeHint();
    return m_minimumSizeHint;
}

int WrappedLabel::heightForWidth(int width) const
{
    keepOnlySizesOf(currentMeasure());
    const auto known = m_heightForWidth.constFind(width);
    if (known != m_heightForWidth.cend())
        return *known;
    // A seventeenth width empties the whole table, then becomes its only entry.
    if (m_heightForWidth.size() >= kKeptWidths)
        m_heightForWidth.clear();
    const int height = QLabel::heightForWidth(width);
    m_heightForWidth.insert(width, height);
    return height;
}

} // namespace zavo
