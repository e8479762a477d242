#include "pages/login/login_side_image.h"

#include "styles/banded_fill.h"
#include "theme/zavo_theme.h"

#include <QLinearGradient>
#include <QPainter>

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
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, theme.primary.lighter(150));
    gradient.setColorAt(1, theme.primary);
    fillInBands(painter, rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 220));
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::max(18, height() / 14));
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Zavo ERP"));
}

} // namespace zavo

#include "moc_login_side_image.cpp"
