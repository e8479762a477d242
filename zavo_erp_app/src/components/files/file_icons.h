#pragma once

// Icons of the attachment panels, drawn with the painter: one per file kind,
// and the row and header actions.
#include "helpers/file_helper.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace zavo {

enum class FileActionIcon { view, download, upload, addPhoto, close, error };

void paintFileIcon(QPainter &painter, const QRectF &rect, FileIconKind kind, const QColor &colour);
void paintFileActionIcon(QPainter &painter,
                         const QRectF &rect,
                         FileActionIcon icon,
                         const QColor &colour);
QIcon fileActionIcon(FileActionIcon icon, const QColor &colour, int size = 24);

// A square widget showing the icon of a file kind.
class FileIconWidget : public QWidget
{
public:
    FileIconWidget(FileIconKind kind, QColor colour, int size, QWidget *parent = nullptr);
    FileIconKind kind() const { return m_kind; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FileIconKind m_kind;
    QColor m_colour;
    int m_size;
};

} // namespace zavo
