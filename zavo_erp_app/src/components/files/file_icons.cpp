/*
 * Draws the file type and action icons with QPainter from proportions of the target's width, so
 * the same code serves every size. paintFileIcon puts a badge, lines or a triangle on a folded
 * sheet, except for images, which get a picture frame of their own. paintFileActionIcon draws the
 * symbols for buttons and messages, and fileActionIcon renders one of them into a QIcon. The small
 * helpers change pen, brush and font freely; the two public paint functions save and restore the
 * painter around them.
 */
#include "components/files/file_icons.h"

#include "styles/picture_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zavo {

namespace {

// A sheet with a folded corner, the frame of every file kind.
QRectF paintSheet(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    // Heights are also taken from the width, so the caller's rectangle should be square. With a
    // width of 40 the sheet spans 7.2 to 32.8 across and 2.4 to 37.6 down, with a fold of 8.
    const double w = rect.width();
    const QRectF sheet(rect.left() + w * 0.18, rect.top() + w * 0.06, w * 0.64, w * 0.88);
    const double fold = w * 0.2;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    // The line grows with the icon, 2.5 wide at 40, but stays at 1 for widths of 16 and less,
    // where it would otherwise fade. The pen is left set on return, and the text lines and the
    // video triangle are drawn with it.
    painter.setPen(QPen(colour, std::max(1.0, w / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.drawPolyline(QPolygonF{QPointF(sheet.right() - fold, sheet.top()),
                                   QPointF(sheet.right() - fold, sheet.top() + fold),
                                   QPointF(sheet.right(), sheet.top() + fold)});
    // The free area below the fold, where the caller draws its mark. For a width of 40 it runs
    // from (10.4, 12.8) to (29.6, 34.4), so it is 19.2 wide and 21.6 high.
    return sheet.adjusted(w * 0.08, fold + w * 0.06, -w * 0.08, -w * 0.08);
}

void paintBadge(QPainter &painter, const QRectF &area, const QString &text, const QColor &colour)
{
    QFont font = painter.font();
    font.setBold(true);
    // Sized from the area's height: 21.6 gives 9 pixels. An icon 16 wide has an area 8.64 high,
    // which would give 3, so the lower limit of 5 applies.
    font.setPixelSize(std::max(5, int(area.height() * 0.42)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
}

// Draws a rounded frame with a mountain line and a filled sun. It leaves its own pen and a filled
// brush on the painter, so a caller that draws on afterwards has to set both as it needs them.
void paintPicture(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    const double w = rect.width();
    const QRectF frame = rect.adjusted(w * 0.1, w * 0.18, -w * 0.1, -w * 0.18);
    painter.setPen(QPen(colour, std::max(1.0, w / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, w * 0.06, w * 0.06);
    painter.drawPolyline(
        QPolygonF{QPointF(frame.left() + w * 0.06, frame.bottom() - w * 0.06),
                  QPointF(frame.left() + frame.width() * 0.38, frame.top() + frame.height() * 0.45),
                  QPointF(frame.left() + frame.width() * 0.6,
                          frame.bottom() - frame.height() * 0.28),
                  QPointF(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.58),
                  QPointF(frame.right() - w * 0.06, frame.bottom() - w * 0.06)});
    // Filled only from here on; set earlier, the brush would fill the frame too.
    painter.setBrush(colour);
    const double sun = w * 0.07;
    painter.drawEllipse(QPointF(frame.right() - frame.width() * 0.25,
                                frame.top() + frame.height() * 0.28),
                        sun,
                        sun);
}

// Draws an arrow above an open tray, for upload with up and for download without. The shaft is the
// same for both; only the head changes ends.
void paintArrow(QPainter &painter, const QRectF &rect, const QColor &colour, bool up)
{
    const double w = rect.width();
    painter.setPen(QPen(colour, std::max(1.0, w / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const double cx = rect.center().x();
    const double top = rect.top() + w * 0.15, bottom = rect.top() + w * 0.62;
    painter.drawLine(QPointF(cx, top), QPointF(cx, bottom));
    // The head's wings start a fifth of the width back from the tip, along the shaft. At a width
    // of 100 the shaft runs from 15 to 62: upwards the tip is at 15 and the wings at 35, downwards
    // the tip is at 62 and the wings at 42.
    const double tip = up ? top : bottom, back = up ? top + w * 0.2 : bottom - w * 0.2;
    painter.drawPolyline(
        QPolygonF{QPointF(cx - w * 0.2, back), QPointF(cx, tip), QPointF(cx + w * 0.2, back)});
    painter.drawPolyline(QPolygonF{QPointF(rect.left() + w * 0.18, rect.top() + w * 0.7),
                                   QPointF(rect.left() + w * 0.18, rect.top() + w * 0.85),
                                   QPointF(rect.right() - w * 0.18, rect.top() + w * 0.85),
                                   QPointF(rect.right() - w * 0.18, rect.top() + w * 0.7)});
}

} // namespace

void paintFileIcon(QPainter &painter, const QRectF &rect, FileIconKind kind, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == FileIconKind::image) {
        paintPicture(painter, rect, colour);
        // This early return needs its own restore, or the save above would stay open and the
        // caller would keep the changed pen and brush.
        painter.restore();
        return;
    }
    // Drawn before the switch, so the sheet is complete for each remaining kind and a generic file
    // is simply the sheet with nothing on it.
    const QRectF inner = paintSheet(painter, rect, colour);
    switch (kind) {
    case FileIconKind::pdf:
        paintBadge(painter, inner, QStringLiteral("PDF"), colour);
        break;
    case FileIconKind::textDocument:
        paintBadge(painter, inner, QStringLiteral("DOC"), colour);
        break;
    case FileIconKind::table:
        paintBadge(painter, inner, QStringLiteral("XLS"), colour);
        break;
    case FileIconKind::archive:
        paintBadge(painter, inner, QStringLiteral("ZIP"), colour);
        break;
    case FileIconKind::textSnippet:
        for (int line = 0; line < 3; ++line) {
            // Three lines at 20, 50 and 80 percent of the area's height; the last stops at 60
            // percent of the width, like the end of a paragraph.
            const double y = inner.top() + inner.height() * (0.2 + 0.3 * line);
            painter.drawLine(QPointF(inner.left(), y),
                             QPointF(inner.right() - (line == 2 ? inner.width() * 0.4 : 0), y));
        }
        break;
    case FileIconKind::audio:
        paintBadge(painter, inner, QStringLiteral("\u266A"), colour);
        break;
    case FileIconKind::video:
        // A filled triangle pointing right. It starts a quarter of the width in and ends 15
        // percent before the right edge, which puts it near the middle.
        painter.setBrush(colour);
        painter.drawPolygon(
            QPolygonF{inner.topLeft() + QPointF(inner.width() * 0.25, 0),
                      QPointF(inner.right() - inner.width() * 0.15, inner.center().y()),
                      inner.bottomLeft() + QPointF(inner.width() * 0.25, 0)});
        break;
    // Images have returned above; the case is listed so that the switch names every kind it is
    // given.
    case FileIconKind::image:
    case FileIconKind::generic:
        break;
    }
    painter.restore();
}

void paintFileActionIcon(QPainter &painter,
                         const QRectF &rect,
                         FileActionIcon icon,
                         const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = rect.width();
    // Kept in a variable because addPhoto needs it a second time, after paintPicture has set a
    // thinner pen.
    const QPen pen(colour, std::max(1.0, w / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case FileActionIcon::view: {
        QPainterPath eye;
        const QPointF left(rect.left() + w * 0.08, rect.center().y());
        const QPointF right(rect.right() - w * 0.08, rect.center().y());
        // Two curves, over the top and back along the bottom, close the eye at its left corner.
        // Their control points lie near the upper and lower edge, and the curves reach only half
        // way towards them.
        eye.moveTo(left);
        eye.quadTo(QPointF(rect.center().x(), rect.top() + w * 0.12), right);
        eye.quadTo(QPointF(rect.center().x(), rect.bottom() - w * 0.12), left);
        painter.drawPath(eye);
        // Set after the outline is drawn, so the pupil is filled and the eye around it stays open.
        painter.setBrush(colour);
        painter.drawEllipse(rect.center(), w * 0.12, w * 0.12);
        break;
    }
    case FileActionIcon::download:
        paintArrow(painter, rect, colour, false);
        break;
    case FileActionIcon::upload:
        paintArrow(painter, rect, colour, true);
        break;
    case FileActionIcon::addPhoto:
        // The picture is squeezed into the left four fifths, which frees the upper right corner
        // for the plus sign.
        paintPicture(painter, rect.adjusted(0, 0, -w * 0.2, 0), colour);
        painter.setPen(pen);
        // The two strokes of the plus cross at 0.12 of the width from the right and 0.2 from the
        // top, each reaching 0.15 to both sides.
        painter.drawLine(QPointF(rect.right() - w * 0.12, rect.top() + w * 0.05),
                         QPointF(rect.right() - w * 0.12, rect.top() + w * 0.35));
        painter.drawLine(QPointF(rect.right() - w * 0.27, rect.top() + w * 0.2),
                         QPointF(rect.right() + w * 0.03, rect.top() + w * 0.2));
        break;
    case FileActionIcon::close:
        painter.drawLine(rect.topLeft() + QPointF(w * 0.25, w * 0.25),
                         rect.bottomRight() - QPointF(w * 0.25, w * 0.25));
        painter.drawLine(rect.topRight() + QPointF(-w * 0.25, w * 0.25),
                         rect.bottomLeft() + QPointF(w * 0.25, -w * 0.25));
        break;
    case FileActionIcon::error:
        // The circle is drawn while the brush is still empty; the brush set further down fills
        // only the dot of the exclamation mark.
        painter.drawEllipse(rect.center(), w * 0.4, w * 0.4);
        painter.drawLine(QPointF(rect.center().x(), rect.top() + w * 0.25),
                         QPointF(rect.center().x(), rect.center().y() + w * 0.08));
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(rect.center().x(), rect.bottom() - w * 0.28),
                            w * 0.04,
                            w * 0.04);
        break;
    }
    painter.restore();
}

// Renders at double resolution for sharp icons on dense screens: a size of 24 gives a pixmap of 48
// by 48 pixels that counts as 24 by 24.
QIcon fileActionIcon(FileActionIcon icon, const QColor &colour, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    // A new pixmap has undefined content, so it must be cleared before an icon with open areas is
    // drawn on it.
    pixmap.fill(Qt::transparent);
    // Must be set before the painter is opened. The painter then works in logical units, and the
    // rectangle of size by size below covers the whole pixmap.
    pixmap.setDevicePixelRatio(2);
    QPainter painter(&pixmap);
    paintFileActionIcon(painter, QRectF(0, 0, size, size), icon, colour);
    // Ends the painting before the pixmap is handed on; otherwise it would be used while a painter
    // is still active on it.
    painter.end();
    return pictureIcon(pixmap);
}

FileIconWidget::FileIconWidget(FileIconKind kind, QColor colour, int size, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_colour(std::move(colour))
    , m_size(size)
{
    // Fixed and square, as the drawing code takes its heights from the width; a layout cannot
    // stretch it out of shape.
    setFixedSize(size, size);
}

void FileIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFileIcon(painter, QRectF(rect()), m_kind, m_colour);
}

} // namespace zavo
