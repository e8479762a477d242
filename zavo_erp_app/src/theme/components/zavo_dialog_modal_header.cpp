/*
 * Paints a dialog's title bar, with title, subtitle and close cross drawn by hand, and closes
 * whatever holds the bar when the cross is clicked. closeButtonRect and texts compute the geometry
 * from the current size and scale on each call, so nothing has to be kept in step after a resize.
 * Painting, the hover cursor and the click test share the same close rectangle. A click goes
 * through close, which first emits closeRequested and then looks for the layer, dialog or window
 * to shut.
 */
#include "theme/components/zavo_dialog_modal_header.h"

#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper_layer.h"
#include "styles/readable_ink.h"
#include "theme/zavo_theme.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zavo {

ZavoDialogModalHeader::ZavoDialogModalHeader(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    // Neither the bar nor its close button is a Tab stop.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Move events must come without a button held, as the hand cursor and the lit cross depend on
    // them.
    setMouseTracking(true);
    Scale::follow(this);
}

void ZavoDialogModalHeader::setTitle(const QString &title)
{
    m_title = title;
    update();
}
void ZavoDialogModalHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle = subtitle;
    update();
}
void ZavoDialogModalHeader::setTitleFont(std::optional<QFont> font)
{
    m_titleFont = font;
    update();
}
void ZavoDialogModalHeader::setBarHeight(std::optional<double> height)
{
    m_height = height;
    updateGeometry();
}
void ZavoDialogModalHeader::setTitleAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ZavoDialogModalHeader::sizeHint() const
{
    // A height given by setBarHeight is used as it is, without scaling; the default of 40 is
    // scaled. The result is at least one pixel, and the width is a mere hint because the bar
    // expands.
    const double h = m_height.value_or(Scale::of(this).sh(40));
    return {200, std::max(1, int(std::lround(h)))};
}

bool ZavoDialogModalHeader::event(QEvent *event)
{
    // The height depends on the scale, so it is fixed again after a rescale, and below when the
    // bar is polished or shown.
    if (event->type() == Scale::rescaleEventType())
        setFixedHeight(sizeHint().height());
    if (event->type() == QEvent::Show || event->type() == QEvent::Polish)
        setFixedHeight(sizeHint().height());
    return QWidget::event(event);
}

QColor ZavoDialogModalHeader::barColor() const
{
    // The dark theme draws the bar in a darker shade of the primary colour.
    const QColor primary = ZavoTheme::current().primary;
    return ZavoTheme::isDark() ? primary.darker(140) : primary;
}

QColor ZavoDialogModalHeader::subtitleColor() const
{
    // The subtitle's small type draws its thin strokes lighter than its
    // colour: the faded shade keeps a margin above 4.5:1.
    constexpr double kSmallTypeContrast = 4.8;
    QColor faded = ZavoTheme::current().onPrimary;
    faded.setAlphaF(0.6f);
    // The 60 % ink is first mixed over the bar, so that contrast is judged on the opaque shade
    // actually seen.
    return readableOn(colourOver(faded, barColor()), barColor(), kSmallTypeContrast);
}

QRectF ZavoDialogModalHeader::closeButtonRect() const
{
    const Scale k = Scale::of(this);
    // Never taller than the bar. In a bar 500 wide and 40 high at scale 1, the square is 40 wide
    // and starts at 500 - 10 - 40 = 450; in one 30 high it starts at 460.
    const double side = std::min(k.sf(40), double(height()));
    return {width() - k.sw(10) - side, (height() - side) / 2, side, side};
}

ZavoDialogModalHeader::Texts ZavoDialogModalHeader::texts() const
{
    const Scale k = Scale::of(this);
    const QRectF close = closeButtonRect();
    // Text may run from the left inset to the cross: 12 to 450 in that bar, so 438 wide.
    const QRectF area = QRectF(rect()).adjusted(k.sw(12), 0, -(width() - close.left()), 0);
    Texts out;
    out.title.font = m_titleFont.value_or(ZavoTheme::font(TextStyle::titleMedium, k));
    out.subtitle.font = ZavoTheme::font(TextStyle::bodySmall, k);
    const QFontMetricsF tm(out.title.font), sm(out.subtitle.font);
    const double gap = k.sw(10);
    const QString title = visibleText(m_title);
    // The title is served first and may take the whole area; the subtitle gets what is left. A
    // title of 300 leaves 438 - 300 - 10 = 128, and one of 435 leaves 0, not a negative width.
    const double titleWidth = std::min(tm.horizontalAdvance(title), area.width());
    const double subtitleRoom = std::max(0.0, area.width() - titleWidth - gap);
    out.title.text = tm.elidedText(title, Qt::ElideRight, titleWidth);
    if (!m_subtitle.isEmpty())
        out.subtitle.text = sm.elidedText(visibleText(m_subtitle), Qt::ElideRight, subtitleRoom);
    const double subtitleWidth = out.subtitle.text.isEmpty()
                                     ? 0
                                     : sm.horizontalAdvance(out.subtitle.text);
    // Title and subtitle are aligned as one row, and the gap counts when there is a subtitle.
    // Centred, 100 and 80 make a row of 190, which starts at 12 + (438 - 190) / 2 = 136.
    const double rowWidth = titleWidth + (subtitleWidth > 0 ? gap + subtitleWidth : 0);
    double x = area.left();
    if (m_alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - rowWidth) / 2;
    else if (m_alignment & Qt::AlignRight)
        x = area.right() - rowWidth;
    // Title and subtitle share one baseline.
    out.baseline = height() / 2.0 + (tm.ascent() - tm.descent()) / 2;
    out.title.box = QRectF(x, out.baseline - tm.ascent(), titleWidth, tm.height());
    out.subtitle.box
        = QRectF(x + titleWidth + gap, out.baseline - sm.ascent(), subtitleWidth, sm.height());
    return out;
}

void ZavoDialogModalHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    p.fillRect(rect(), barColor());

    const Texts shown = texts();
    p.setFont(shown.title.font);
    p.setPen(theme.onPrimary);
    // Drawn from the baseline point and not into the box, so two fonts of different size stand on
    // the same line.
    p.drawText(QPointF(shown.title.box.left(), shown.baseline), shown.title.text);
    if (!shown.subtitle.text.isEmpty()) {
        p.setFont(shown.subtitle.font);
        p.setPen(subtitleColor());
        p.drawText(QPointF(shown.subtitle.box.left(), shown.baseline), shown.subtitle.text);
    }

    // Close icon with rounded strokes.
    const QRectF close = closeButtonRect();
    const QPointF c = close.center();
    const double arm = close.width() * 0.22;
    QColor iconColor = theme.secondary;
    // Hover is read from the cursor's position while painting and is not stored, which is why each
    // mouse move asks for a repaint.
    if (close.contains(mapFromGlobal(QCursor::pos())))
        iconColor = iconColor.lighter(110);
    p.setPen(QPen(iconColor, std::max(1.5, close.width() * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
}

void ZavoDialogModalHeader::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(closeButtonRect().contains(event->position()) ? Qt::PointingHandCursor
                                                            : Qt::ArrowCursor);
    update();
    QWidget::mouseMoveEvent(event);
}

void ZavoDialogModalHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && closeButtonRect().contains(event->position())) {
        event->accept();
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoDialogModalHeader::close()
{
    // Listeners hear of the request before anything closes. With m_closesDialog off, the signal is
    // all that happens and closing is up to them.
    emit closeRequested();
    if (!m_closesDialog)
        return;
    // A dialog opened by DialogHelper is a layer inside the window: it closes,
    // not the window around it.
    if (ModalLayer *layer = ModalLayer::enclosing(this)) {
        layer->dismiss();
        return;
    }
    // The dialog this bar sits in is the top-most one when its button is clicked.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // Tested before isWindow, since a dialog is usually a window too. The nearest dialog is
        // rejected, so its caller sees a cancel; with no dialog on the way, the first window
        // reached is closed.
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
        if (w->isWindow()) {
            w->close();
            return;
        }
    }
}

} // namespace zavo

#include "moc_zavo_dialog_modal_header.cpp"
