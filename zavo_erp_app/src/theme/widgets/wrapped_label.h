#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>

namespace zavo {

// A word-wrapped label that lays its text out once per width. QLabel shapes
// and breaks its whole text again for every size a layout asks, and a layout
// that trades height for width (a scroll area, a stacked part) asks dozens of
// times per pass. The sizes are kept while the text and everything that
// measures it stay the same.
class WrappedLabel : public QLabel
{
public:
    explicit WrappedLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    struct Measure
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        int minimumWidth = 0;
        int maximumWidth = 0;
        int dpi = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Measure &other) const = default;
    };
    Measure currentMeasure() const;
    // Forgets the sizes when what they were measured from has changed.
    void keepOnlySizesOf(const Measure &measure) const;

    mutable Measure m_measured;
    mutable bool m_hasMeasure = false;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
    mutable QHash<int, int> m_heightForWidth;
};

} // namespace zavo
