#include "widgets/charts/overview_tile_widget.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zavo {

OverviewTileWidget::OverviewTileWidget(const QString &title,
                                       bool enabled,
                                       std::function<void()> action,
                                       QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_active(enabled)
    , m_action(std::move(action))
{
    setFocusPolicy(m_active ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OverviewTileWidget::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void OverviewTileWidget::run()
{
    if (m_active && m_action)
        m_action();
}

QSize OverviewTileWidget::sizeHint() const
{
    const Scale scale = Scale::of(this);
    return QSize(int(scale.sw(200)), int(scale.sh(64)));
}

void OverviewTileWidget::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = theme.surface;
    QColor border = theme.primary;
    QColor text = theme.onSurface;
    if (!m_active) {
        border = theme.outline;
        text.setAlphaF(0.38f);
    } else if (m_hovered || hasFocus()) {
        fill = theme.primary;
        fill.setAlphaF(0.08f);
    }
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.drawPath(path);
    painter.setPen(text);
    QFont font = ZavoTheme::font(TextStyle::titleSmall, Scale::of(this), QFont::DemiBold);
    painter.setFont(font);
    painter.drawText(box.adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, m_title);
}

void OverviewTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run();
    QWidget::mouseReleaseEvent(event);
}

void OverviewTileWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_active && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        run();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverviewTileWidget::enterEvent(QEnterEvent *event)
{
    m_hovered = m_active;
    update();
    QWidget::enterEvent(event);
}

void OverviewTileWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace zavo
