#pragma once

#include "styles/cached_text.h"

#include <QLabel>
#include <QPainter>

namespace zavo {

// A one-line label cut with an ellipsis to the width it is given.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr)
        : QLabel(text, parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(16);
    }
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
