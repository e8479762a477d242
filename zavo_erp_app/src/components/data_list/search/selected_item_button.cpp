/*
 * Draws one chip and runs its remove action when the close icon is pressed. closeIconRect() is the
 * one source for where the icon is: painting, the press test and the cursor all ask it, so they
 * cannot drift apart. sizeHint() reserves the same paddings and gap that paintEvent() uses.
 */
#include "components/data_list/search/selected_item_button.h"

#include "extensions/visible_text.h"
#include "theme/zavo_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace zavo {

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr int kGap = 8; // between the label and the close icon
} // namespace

SelectedItemButton::SelectedItemButton(const QString &label,
                                       bool removable,
                                       std::function<void()> onRemove,
                                       std::optional<QColor> color,
                                       QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_removable(removable)
    , m_onRemove(std::move(onRemove))
    , m_color(color)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the icon.
    setMouseTracking(removable);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(label);
}

QColor SelectedItemButton::color() const
{
    return m_color.value_or(ZavoTheme::current().primary);
}

QSize SelectedItemButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = kPadX * 2 + metrics.horizontalAdvance(visibleText(m_label));
    int height = metrics.height();
    if (m_removable) {
        width += kGap + kIconSize;
        // A removable chip is at least 18 + 2 * 4 = 26 high, however small the font.
        height = std::max(height, kIconSize);
    }
    return {width, height + kPadY * 2};
}

QRect SelectedItemButton::closeIconRect() const
{
    if (!m_removable)
        return {};
    // A chip 100 wide and 26 high has its icon at x = 100 - 8 - 18 = 74 and y = 4.
    return {width() - kPadX - kIconSize, (height() - kIconSize) / 2, kIconSize, kIconSize};
}

void SelectedItemButton::remove()
{
    if (m_removable && m_onRemove) {
        // The action usually deletes this chip: run a copy.
        auto action = m_onRemove;
        action();
    }
}

void SelectedItemButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawRoundedRect(QRectF(rect()), 4, 4);

    p.setPen(ZavoTheme::current().onPrimary);
    QRect textRect = rect().adjusted(kPadX, 0, -kPadX, 0);
    if (m_removable)
        textRect.setRight(closeIconRect().left() - kGap);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, visibleText(m_label));

    if (m_removable) {
        // The inset of 5 leaves a cross of 8 by 8, while the full square of 18 takes the press.
        const QRectF icon = QRectF(closeIconRect()).adjusted(5, 5, -5, -5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(icon.topLeft(), icon.bottomRight());
        p.drawLine(icon.topRight(), icon.bottomLeft());
    }
}

void SelectedItemButton::mousePressEvent(QMouseEvent *event)
{
    // A chip that is not removable has a null rectangle, which contains no point, so its presses
    // go to the base class.
    if (event->button() == Qt::LeftButton && closeIconRect().contains(event->position().toPoint())) {
        event->accept();
        remove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SelectedItemButton::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(closeIconRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

} // namespace zavo

#include "moc_selected_item_button.cpp"
