#include "widgets/charts/overview_tile_widget.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"
#include "widgets/tile_keys.h"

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
    setAccessibleName(title);
    tile_keys::enlist(this);
    Scale::follow(this);
}

OverviewTileWidget::OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent)
    : OverviewTileWidget(title, true, {}, parent)
{
    m_icon = icon;
}

void OverviewTileWidget::setTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(title);
    update();
}

void OverviewTileWidget::run()
{
    if (!isActive())
        return;
    if (m_action)
        m_action();
    emit activated();
}

QSize OverviewTileWidget::sizeHint() const
{
    const Scale scale = Scale::of(this);
    return m_icon ? QSize(int(scale.sw(320)), int(scale.sh(72)))
                  : QSize(int(scale.sw(200)), int(scale.sh(64)));
}

void OverviewTileWidget::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = theme.surface;
    QColor border = theme.primary;
    QColor text = theme.onSurface;
    if (!isActive()) {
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
    if (!m_icon) {
        painter.setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::DemiBold));
        painter.drawText(box.adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, m_title);
        return;
    }
    const double iconSize = scale.sf(28);
    const double margin = scale.sw(16);
    const QRectF iconRect(box.left() + margin, box.center().y() - iconSize / 2, iconSize, iconSize);
    paintKitIcon(painter, iconRect, *m_icon, isActive() ? theme.primary : theme.outline);
    painter.setFont(ZavoTheme::font(TextStyle::titleMedium, scale));
    const QRectF textRect = box.adjusted(margin * 2 + iconSize, 0, -margin, 0);
    painter.drawText(textRect,
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_title,
                                                      Qt::ElideRight,
                                                      int(textRect.width())));
}

void OverviewTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        run();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void OverviewTileWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (isActive() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        run();
        return;
    }
    if (tile_keys::stepByArrow(this, key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverviewTileWidget::focusNextPrevChild(bool next)
{
    return tile_keys::stepByTab(this, next) || QWidget::focusNextPrevChild(next);
}

void OverviewTileWidget::enterEvent(QEnterEvent *event)
{
    m_hovered = isActive();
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

#include "moc_overview_tile_widget.cpp"
