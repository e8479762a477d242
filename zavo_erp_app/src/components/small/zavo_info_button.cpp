#include "components/small/zavo_info_button.h"

#include "styles/zavo_palette.h"

#include "components/key_tap.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_icons.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace zavo {

ZavoInfoButton::ZavoInfoButton(const QString &description, QWidget *parent)
    : QToolButton(parent)
    , m_description(description)
    , m_tooltipTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("zavoInfoButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click leaves the focus where it was.
    reachByTab(this);
    setToolTip(tx("Click for more info", "Cliquez pour plus d'infos"));
    setAccessibleName(toolTip());
    // As tall as the label it follows.
    const int side = fontMetrics().height() + 2;
    setFixedSize(side, side);
    m_tooltipTimer->setSingleShot(true);
    m_tooltipTimer->setInterval(kTooltipDelay);
    connect(m_tooltipTimer, &QTimer::timeout, this, &ZavoInfoButton::showTooltip);
    connect(this, &QToolButton::clicked, this, &ZavoInfoButton::onClicked);
}

ZavoInfoButton *ZavoInfoButton::withTooltip(const QString &tooltip, QWidget *parent)
{
    auto *button = new ZavoInfoButton(QString(), parent);
    button->m_tooltipOnly = true;
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}

void ZavoInfoButton::onClicked()
{
    if (!m_tooltipOnly) {
        DialogHelper::information(this, m_description, QStringLiteral("Info"));
        return;
    }
    m_tooltipDue = true;
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       toolTip(),
                       this,
                       QRect(),
                       int(kTooltipShown.count()));
}

bool ZavoInfoButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        m_tooltipTimer->start();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        m_hovered = false;
        m_tooltipDue = false;
        m_tooltipTimer->stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip:
        // Qt's own delay is far longer: the timer shows it.
        return true;
    default:
        break;
    }
    return QToolButton::event(event);
}

void ZavoInfoButton::showTooltip()
{
    if (!m_hovered)
        return;
    m_tooltipDue = true;
    QToolTip::showText(QCursor::pos(), toolTip(), this, QRect(), int(kTooltipShown.count()));
}

void ZavoInfoButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(ZavoTheme::isDark() ? Palette::kInformationIconDark : Palette::kInformationIcon);
    const qreal side = qMin(width(), height()) - 2;
    paintStatusIcon(painter,
                    QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side),
                    StatusIcon::information,
                    colour);
}

} // namespace zavo
