#include "pages/login/login_side_image.h"

#include "styles/banded_fill.h"
#include "theme/zavo_theme.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace zavo {

LoginSideImage::LoginSideImage(QWidget *parent)
    : QWidget(parent)
    , m_picture(QStringLiteral(":/assets/images/zavo_summary_image.png"))
{
    setObjectName(QStringLiteral("loginSideImage"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void LoginSideImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (showsPicture()) {
        const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        painter.drawPixmap(target, m_picture);
        return;
    }
    const ThemeSpec &theme = ZavoTheme::current();
    // Top to bottom: each row is one colour, which Qt's raster engine fills
    // as such; a slanted gradient computes each of the panel's pixels.
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, theme.primary.lighter(150));
    gradient.setColorAt(1, theme.primary);
    fillInBands(painter, rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 220));
    painter.setFont(titleFont());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Zavo ERP"));
}

// The word mark is painted in the first frame, so no taller than Qt's glyph
// cache holds: larger letters are filled as outlines, a fill that Qt's raster
// engine spreads over a pool of painting threads started for this one paint.
QFont LoginSideImage::titleFont() const
{
    QFont font = this->font();
    font.setBold(true);
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
    const int cached = std::max(1, int(kGlyphCacheLimit / ratio));
    font.setPixelSize(std::min(std::max(18, height() / 14), cached));
    return font;
}

} // namespace zavo

#include "moc_login_side_image.cpp"
