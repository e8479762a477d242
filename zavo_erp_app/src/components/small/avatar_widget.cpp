/*
 * Paints an avatar by clipping to a circle, a rounded rectangle or a diamond, then filling the
 * background and drawing initials or a picture. The setters store a value and ask for a repaint; a
 * changed path also goes through loadPicture, which fills m_image at once for a local file or
 * later for a network one. paintEvent only reads that stored state and starts no loading, so it
 * can run at any moment of a fetch.
 */
#include "components/small/avatar_widget.h"

#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace zavo {

AvatarWidget::AvatarWidget(std::optional<QString> name,
                           QSizeF size,
                           AvatarShape shape,
                           QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
    , m_shape(shape)
{
    setFixedSize(size.toSize());
}

QString AvatarWidget::initialsOf(const std::optional<QString> &name)
{
    QString out;
    if (name)
        for (const QString &word : name->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Skipping empty parts means each word has a first character, so front() is valid.
            // "north  sea trading" gives "ns", and the third word is not reached.
            out += word.front();
            if (out.size() == 2)
                break;
        }
    return out.isEmpty() ? QStringLiteral("N/A") : out.toUpper();
}

void AvatarWidget::setName(std::optional<QString> name)
{
    m_name = std::move(name);
    update();
}
void AvatarWidget::setImagePath(std::optional<QString> path)
{
    // Setting the same path again neither restarts a running fetch nor retries one that failed.
    if (path == m_imagePath)
        return;
    m_imagePath = std::move(path);
    loadPicture();
    update();
}

// Only the answer for the current path is kept: a path changed meanwhile
// makes an earlier fetch's picture stale.
void AvatarWidget::loadPicture()
{
    // Counted up before any return below, so clearing the path or switching to a local picture
    // also makes a pending answer stale.
    const int generation = ++m_loadGeneration;
    m_image = QImage();
    m_imageLoading = false;
    const auto source = getImageType(m_imagePath);
    if (!source)
        return;
    if (!source->network) {
        m_image = QImage(source->path); // at once: no blank frame for a local picture
        return;
    }
    m_imageLoading = true;
    // With `this` as context, the continuation is dropped if the widget is destroyed first.
    loadImage(*source, this, m_limits).then(this, [this, generation](std::optional<QImage> image) {
        if (generation != m_loadGeneration)
            return;
        m_imageLoading = false;
        m_image = image.value_or(QImage());
        update();
    });
}
void AvatarWidget::setShowInitials(bool show)
{
    m_showInitials = show;
    update();
}
void AvatarWidget::setBackgroundColor(std::optional<QColor> colour)
{
    m_background = colour;
    update();
}
void AvatarWidget::setInitialsColor(std::optional<QColor> colour)
{
    m_initialsColour = colour;
    update();
}

void AvatarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), m_size);
    QPainterPath frame;
    QRectF content = box;
    painter.save();
    if (m_shape == AvatarShape::circle) {
        frame.addEllipse(box);
    } else if (m_shape == AvatarShape::roundedRectangle) {
        frame.addRoundedRect(box, 8, 8);
    } else {
        // The square turned by 45°, inside the box.
        const double side = std::min(box.width(), box.height()) / std::sqrt(2.0);
        // The transform is applied in reverse order: the square, built around the origin, is
        // turned first and then moved to the centre. In a 40 by 40 box its side is about 28.3, so
        // its diagonal is 40 and the tips reach the edges; content is then about 37.5 wide.
        QTransform turn;
        turn.translate(box.center().x(), box.center().y());
        turn.rotate(45);
        QPainterPath square;
        square.addRoundedRect(QRectF(-side / 2, -side / 2, side, side), 8, 8);
        frame = turn.map(square);
        content = QRectF(box.center() - QPointF(side * 1.325 / 2, side * 1.325 / 2),
                         QSizeF(side, side) * 1.325)
                      .intersected(box);
    }
    painter.setClipPath(frame);
    painter.fillPath(frame, m_background.value_or(Qt::transparent));
    if (m_showInitials) {
        QFont font = ZavoTheme::fontOfPixels(0.28 * content.width(), QFont::Bold);
        painter.setFont(font);
        painter.setPen(m_initialsColour.value_or(ZavoTheme::current().onSurface));
        painter.drawText(content, Qt::AlignCenter, initials());
    } else if (getImageType(m_imagePath)) {
        // While a fetch runs neither branch draws, so only the background shows.
        if (!m_image.isNull()) {
            // A 200 by 100 picture in a 40 by 40 content becomes 40 by 20, centred, and the clip
            // cuts what lies outside the frame.
            const QSize fitted = m_image.size().scaled(content.size().toSize(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(content.center()
                                         - QPointF(fitted.width() / 2.0, fitted.height() / 2.0),
                                     QSizeF(fitted)),
                              m_image,
                              QRectF(m_image.rect()));
        } else if (!m_imageLoading) {
            // Placeholder: a box with crossed diagonals.
            painter.setPen(QPen(QColor(Palette::kGrey500), 1));
            painter.drawRect(content.adjusted(1, 1, -1, -1));
            painter.drawLine(content.topLeft(), content.bottomRight());
            painter.drawLine(content.topRight(), content.bottomLeft());
        }
    }
    painter.restore();
}

} // namespace zavo

#include "moc_avatar_widget.cpp"
