#pragma once

// Status icons drawn with the painter, so dialogs and toasts need no assets.
#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace zavo {

enum class StatusIcon { error, success, warning, information, question, close };

void paintStatusIcon(QPainter &painter, const QRectF &rect, StatusIcon icon, const QColor &colour);

// A square widget that shows one status icon.
class StatusIconWidget : public QWidget
{
public:
    StatusIconWidget(StatusIcon icon, QColor colour, int size, QWidget *parent = nullptr);
    StatusIcon icon() const { return m_icon; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusIcon m_icon;
    QColor m_colour;
};

} // namespace zavo
