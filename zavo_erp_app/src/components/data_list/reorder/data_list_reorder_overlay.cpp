/*
 * Paints the feedback of a row drag over the table area. The overlay keeps no drag state:
 * refresh() reads the drag, the page and the scroll offset through two const references, then
 * sizes, shows or hides four child widgets, which do the painting. It has to be called after each
 * change of that state, and runs by itself only when the table area is resized while the overlay
 * is visible. Both referenced objects must be alive whenever refresh() or ghostText() runs.
 */
#include "components/data_list/reorder/data_list_reorder_overlay.h"

#include "components/data_list/keyboard/data_list_navigation.h"
#include "components/data_list/reorder/data_list_reorder.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zavo {

namespace {

constexpr QRgb kDragBlue = Palette::kBrandDark;

// Replaces whatever alpha `rgb` carries, so `alpha` (0 to 1) is the final opacity and is not
// multiplied with it.
QColor withAlpha(QRgb rgb, double alpha)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(float(alpha));
    return colour;
}

class InsertionLine : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgba(kDragBlue));
    }
};

// One page-turn zone: shade fading away from its side, a border on the side
// and a round chevron pointing outwards. Emphasised while the pointer is in it.
class EdgeZone : public QWidget
{
public:
    EdgeZone(int side, QWidget *parent)
        : QWidget(parent)
        , m_side(side)
    {}
    // Repaints only on a real change, since refresh() passes the state again on every call.
    void setEmphasised(bool on)
    {
        if (on != m_emphasised) {
            m_emphasised = on;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Scale scale = Scale::of(this);
        const double strong = m_emphasised ? 0.55 : 0.3;
        const double faint = m_emphasised ? 0.15 : 0.05;
        // The gradient starts at the outer side: x = 0 for side -1, x = width for side 1. Both
        // points have y = 0, so the shade changes only horizontally.
        const QPointF edge = m_side < 0 ? QPointF(0, 0) : QPointF(width(), 0);
        const QPointF inner = m_side < 0 ? QPointF(width(), 0) : QPointF(0, 0);
        QLinearGradient shade(edge, inner);
        shade.setColorAt(0, withAlpha(kDragBlue, strong));
        shade.setColorAt(1, withAlpha(kDragBlue, faint));
        painter.fillRect(rect(), shade);

        const int border = m_emphasised ? 4 : 3;
        const QRect borderRect = m_side < 0 ? QRect(0, 0, border, height())
                                            : QRect(width() - border, 0, border, height());
        painter.fillRect(borderRect, QColor::fromRgba(kDragBlue));

        const double diameter = scale.sf(m_emphasised ? 64 : 52);
        const QPointF centre(width() / 2.0, height() / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(kDragBlue, m_emphasised ? 0.95 : 0.8));
        painter.drawEllipse(centre, diameter / 2, diameter / 2);

        // m_side mirrors the x offsets, so one path serves both zones. With side 1 and a diameter
        // of 52 the arm is 9.36: the path starts 4.68 left of the centre, reaches its tip 4.68
        // right of it and goes back, pointing right.
        const double arm = diameter * 0.18;
        QPainterPath chevron;
        chevron.moveTo(centre + QPointF(-m_side * arm * 0.5, -arm));
        chevron.lineTo(centre + QPointF(m_side * arm * 0.5, 0));
        chevron.lineTo(centre + QPointF(-m_side * arm * 0.5, arm));
        // The stroke grows with the disc, about 4.2 for a diameter of 52, and stays at least 2
        // wide at small scales.
        QPen pen(Qt::white,
                 std::max(2.0, diameter * 0.08),
                 Qt::SolidLine,
                 Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(chevron);
    }

private:
    int m_side;
    bool m_emphasised = false;
};

// The raised label next to the pointer: a grip icon and the move's positions.
class Ghost : public QWidget
{
public:
    using QWidget::QWidget;
    void setText(const QString &text)
    {
        if (text != m_text) {
            m_text = text;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Scale scale = Scale::of(this);
        // The uneven margins leave room for the shadow, which is the same box moved down by 1.5:
        // the box ends 2 above the widget's bottom and the shadow 0.5 above it.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -2, -2);
        const double radius = scale.sf(6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(box.translated(0, 1.5), radius, radius);
        painter.setBrush(ZavoTheme::current().primaryContainer);
        painter.drawRoundedRect(box, radius, radius);

        // Six-dot grip, the same sign as the row handle.
        const QColor ink = ZavoTheme::current().onPrimaryContainer;
        const double dot = std::max(1.5, scale.sf(2));
        const double left = box.left() + scale.sw(10);
        const double middle = box.center().y();
        painter.setBrush(ink);
        // Neighbouring dots are 2.5 dot sizes apart. For a dot of 2 that is 5 between centres with
        // a radius of 1.5, leaving a gap of 2.
        for (int column = 0; column < 2; ++column)
            for (int row = -1; row <= 1; ++row)
                painter.drawEllipse(QPointF(left + column * dot * 2.5, middle + row * dot * 2.5),
                                    dot / 2 + 0.5,
                                    dot / 2 + 0.5);

        painter.setPen(ink);
        painter.setFont(ZavoTheme::font(TextStyle::labelLarge, scale));
        // Skips the grip's left margin, five dot sizes for the grip and a further gap. The second
        // column ends about three dot sizes after the first one's centre, so the text can't touch
        // it.
        const QRectF textBox
            = box.adjusted(scale.sw(10) + dot * 5 + scale.sw(6), 0, -scale.sw(6), 0);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    QString m_text;
};

// The explicit hide() matters: showing the overlay later doesn't show a child hidden this way, so
// each drawing waits until refresh() turns it on.
void makeDrawing(QWidget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->hide();
}

} // namespace

// `tableArea` becomes the parent and is watched for resizes, so it must not be null. The four
// drawings are children of the overlay and are deleted with it.
DataListReorderOverlay::DataListReorderOverlay(const DataListReorder &reorder,
                                               const DataListNavigation &navigation,
                                               QWidget *tableArea)
    : QWidget(tableArea)
    , m_reorder(reorder)
    , m_nav(navigation)
    , m_line(new InsertionLine(this))
    , m_leftZone(new EdgeZone(-1, this))
    , m_rightZone(new EdgeZone(1, this))
    , m_ghost(new Ghost(this))
{
    setObjectName(QStringLiteral("reorder-overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    makeDrawing(m_line, "reorder-insertion-line");
    makeDrawing(m_leftZone, "reorder-edge-left");
    makeDrawing(m_rightZone, "reorder-edge-right");
    makeDrawing(m_ghost, "reorder-ghost");
    tableArea->installEventFilter(this);
    hide();
}

// The area already has its new size when its Resize event arrives, so refresh() can read it here.
// The event is then passed on to the area as usual.
bool DataListReorderOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        refresh();
    return QWidget::eventFilter(watched, event);
}

QString DataListReorderOverlay::ghostText() const
{
    // Positions count from 0 inside and from 1 on the label: from 4 with a final index of 7 reads
    // "5 → 8".
    const QString from = QString::number(m_reorder.dragFrom() + 1);
    if (!m_reorder.dropSlot() || m_nav.isLoading())
        return from;
    const int target = m_reorder.finalIndexForDrop(*m_reorder.dropSlot(), m_nav.currentPage());
    return from + QStringLiteral(" → ") + QString::number(target + 1);
}

void DataListReorderOverlay::refresh()
{
    if (!m_reorder.isDragging()) {
        hide();
        return;
    }
    auto *area = parentWidget();
    // Covering the whole area makes overlay coordinates equal to table-area coordinates, so the
    // pointer position below needs no mapping.
    setGeometry(area->rect());
    raise();
    show();

    const Scale scale = Scale::of(area);
    const int width = area->width();
    const int height = area->height();
    const int heading = m_nav.headingHeight();

    const auto slot = m_reorder.dropSlot();
    // A known slot isn't enough: the line also disappears while the pointer is in an edge zone or
    // a page is loading.
    if (slot && m_reorder.edgeDirection() == 0 && !m_nav.isLoading()) {
        // Slots are boundaries between rows, slot 0 being above the first. With a heading of 40,
        // rows of 30 and a scroll offset of 50, slot 3 gives 40 + 90 - 50 = 80, and the line
        // starts at 79.
        const int top = std::clamp(heading + *slot * m_nav.rowHeight() - m_nav.scrollOffset(),
                                   heading,
                                   height)
                        - 1;
        m_line->setGeometry(0, top, width, std::max(1, qRound(scale.sh(2))));
        m_line->show();
    } else {
        m_line->hide();
    }

    const bool paged = !m_reorder.singlePage();
    const int zone = m_reorder.edgeZoneWidth();
    const int zoneHeight = std::max(0, height - heading);
    // The header declares these members as plain QWidget because EdgeZone is local to this source
    // file. The casts hold as long as the constructor creates them as EdgeZone.
    auto *left = static_cast<EdgeZone *>(m_leftZone);
    auto *right = static_cast<EdgeZone *>(m_rightZone);
    // A zone shows only when there is a page to turn to. On page 1 of 3 only the right one
    // appears, and a list without paging has neither.
    left->setVisible(paged && m_nav.currentPage() > 1);
    left->setGeometry(0, heading, zone, zoneHeight);
    left->setEmphasised(m_reorder.edgeDirection() < 0);
    right->setVisible(paged && m_nav.currentPage() < m_nav.pageCount());
    right->setGeometry(width - zone, heading, zone, zoneHeight);
    right->setEmphasised(m_reorder.edgeDirection() > 0);

    const QPoint pointer = m_reorder.pointerPosition();
    const int ghostWidth = qRound(scale.sw(120));
    const int ghostHeight = qRound(scale.sh(28));
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires, when
    // the area is narrower than the label. At scale 1, with a width of 800 and the pointer at 750,
    // x becomes 680 instead of 762.
    const int x = std::clamp(pointer.x() + qRound(scale.sw(12)), 0, std::max(0, width - ghostWidth));
    const int y = std::clamp(pointer.y() - qRound(scale.sh(14)),
                             0,
                             std::max(0, height - ghostHeight));
    auto *ghost = static_cast<Ghost *>(m_ghost);
    ghost->setGeometry(x, y, ghostWidth, ghostHeight);
    ghost->setText(ghostText());
    ghost->show();
    ghost->raise();
}

} // namespace zavo

#include "moc_data_list_reorder_overlay.cpp"
