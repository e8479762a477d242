#pragma once

#include "core/shown_text.h"
#include "styles/cached_text.h"

#include <QLabel>
#include <QPainter>

namespace zavo {

// A one-line label cut with an ellipsis to the width it is given. It holds
// its text cut as a long text is (core/shown_text.h): a name a server sent a
// megabyte long was shaped whole at every layout and paint. Its setText hides
// QLabel's, so the label is held as an ElidedLabel wherever its text is set.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr)
        : QLabel(cutToShown(text), parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(16);
    }
    void setText(const QString &text) { QLabel::setText(cutToShown(text)); }
    QString shownText() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }
    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text()) + 2, fontMetrics().height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        drawCachedText(painter,
                       contentsRect(),
                       int(alignment() | Qt::AlignVCenter) & ~int(Qt::AlignTop),
                       shownText());
    }
};

} // namespace zavo
