/*
 * Builds, places and paints a pop-up action menu and routes pointer and keyboard input to the
 * chosen action. showFor() covers the host with a transparent layer and makes the menu its child,
 * so hiding and deleting the layer removes both. The constructor turns each item into a row, and
 * the rows keep no highlight of their own: pointer and keys alike go through setHoveredIndex(),
 * and painting reads the index back. Presses and Enter meet in choose(), which closes first, then
 * moves the focus, then runs the action. Sizes go through the dialog scaling helpers, measured
 * against the anchor or the parent widget.
 */
#include "theme/components/action_menu.h"

#include "components/hover_card.h"
#include "helpers/dialog_helper_icons.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/dialog_helper_metrics.h"
#include "styles/zavo_palette.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

using namespace dialog_metrics;

namespace {
std::chrono::milliseconds s_tooltipDelay{300};

QColor borderColour()
{
    return ZavoTheme::isDark() ? QColor(Palette::kSlate700) : QColor(Palette::kNeutral200);
}

// The transparent layer over the window that removes the menu when clicked.
class ActionMenuLayer : public QWidget
{
public:
    explicit ActionMenuLayer(QWidget *host)
        : QWidget(host)
    {
        // No layout manages the layer, so it takes the host's rectangle here and follows later
        // resizes through the event filter.
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted so that the press does not travel on to the host under the layer.
        event->accept();
        if (onClick)
            onClick();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The base filter returns false, so the host still handles its own resize.
        return QWidget::eventFilter(watched, event);
    }
};

// One row of the menu. It shows the highlight only while the menu's hovered index equals its own,
// so at most one row is lit whether the pointer or a key moved it.
class Entry : public QWidget
{
public:
    Entry(ZavoActionMenu *menu, int index)
        : QWidget(menu)
        , m_menu(menu)
        , m_index(index)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void enterEvent(QEnterEvent *) override { m_menu->setHoveredIndex(m_index); }
    void leaveEvent(QEvent *) override
    {
        // The keys may have moved the highlight to another row while the pointer rested here;
        // leaving must not clear that one.
        if (m_menu->hoveredIndex() == m_index)
            m_menu->setHoveredIndex(-1);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // On the press, not the release.
        event->accept();
        // The close callback of showFor() only schedules the deletion, so this row is not
        // destroyed by that callback while its own handler is running.
        m_menu->choose(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (m_menu->hoveredIndex() != m_index)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The same 6 and 1 come first in the row margins set by the menu's constructor, which add
        // 10 and 11 to them: the content sits that far inside the highlight.
        const QMargins outer(isw(this, 6), ish(this, 1), isw(this, 6), ish(this, 1));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect().marginsRemoved(outer)), 8, 8);
        painter.fillPath(path, m_menu->hoverColour(m_index));
    }

private:
    // Kept apart from the parent, which becomes the scrolled list once the row is built.
    ZavoActionMenu *m_menu;
    int m_index;
};

class Divider : public QWidget
{
public:
    explicit Divider(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor c = borderColour();
        c.setAlphaF(0.6);
        // Inset on both sides: with an inset of 12, a row 280 wide gets a line of 256 starting at
        // 12.
        const int inset = isw(this, 12);
        painter.fillRect(QRect(inset, 0, width() - 2 * inset, 1), c);
    }
};

// The information icon and its description card.
class InfoIcon : public QWidget
{
public:
    explicit InfoIcon(int size, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintStatusIcon(painter,
                        rect(),
                        StatusIcon::information,
                        ZavoTheme::isDark() ? QColor(Palette::kNeutral400)
                                            : QColor(Palette::kNeutral500));
    }
};

class TooltipCard : public QLabel
{
public:
    // `context` only serves to scale the sizes; it is not made the card's parent.
    TooltipCard(const QString &text, QWidget *context)
        : QLabel(text)
    {
        setObjectName("zavoActionMenuTooltip");
        setWordWrap(true);
        // Markup in a description is shown as typed instead of being interpreted.
        setTextFormat(Qt::PlainText);
        setMaximumWidth(isw(context, 260));
        setContentsMargins(isw(context, 10), ish(context, 8), isw(context, 10), ish(context, 8));
        setFont(ZavoTheme::fontOfPixels(sf(context, 12)));
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path,
                         ZavoTheme::isDark() ? QColor(Palette::kSlate900)
                                             : QColor(Palette::kNeutral800));
        // QLabel::paintEvent() opens its own painter on this widget, so this one has to end first.
        // The text then lands on top of the background.
        painter.end();
        QLabel::paintEvent(event);
    }
};
} // namespace

// The delay is handed to each information icon as its menu is built, so a change reaches only the
// menus created afterwards.
void ZavoActionMenu::setTooltipDelay(std::chrono::milliseconds delay)
{
    s_tooltipDelay = delay;
}

std::chrono::milliseconds ZavoActionMenu::tooltipDelay()
{
    return s_tooltipDelay;
}

ZavoActionMenu::ZavoActionMenu(QList<ActionItem> items,
                               std::function<void()> onClose,
                               QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_onClose(std::move(onClose))
{
    setObjectName("zavoActionMenu");
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    // The widget is larger than the visible frame: this border is where paintEvent() draws the
    // shadow.
    outer->setContentsMargins(shadowMargins());
    outer->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The focus has to stay on the menu itself, whose keyPressEvent() handles the arrows.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, ish(parent, 6), 0, ish(parent, 6));
    column->setSpacing(0);

    const QColor onSurface = ZavoTheme::current().onSurface;
    for (int i = 0; i < m_items.size(); ++i) {
        const ActionItem &item = m_items[i];
        if (i > 0)
            column->addWidget(new Divider(list));
        // Built with the menu, which the row keeps for its callbacks, then moved into the list so
        // that it scrolls with the other rows.
        auto *entry = new Entry(this, i);
        entry->setParent(list);
        auto *row = new QHBoxLayout(entry);
        row->setContentsMargins(isw(parent, 6) + isw(parent, 10),
                                ish(parent, 1) + ish(parent, 11),
                                isw(parent, 6) + isw(parent, 10),
                                ish(parent, 1) + ish(parent, 11));
        row->setSpacing(0);
        const int iconSize = isf(parent, 18);
        if (!item.icon.isNull()) {
            auto *icon = new QLabel(entry);
            QColor tint = item.danger ? QColor::fromRgba(Palette::kError) : onSurface;
            tint.setAlphaF(0.85);
            QPixmap pm = item.icon.pixmap(iconSize, iconSize);
            // SourceIn keeps the icon's alpha and replaces its colour, so one icon serves both
            // themes and the danger tint. The painter ends before the pixmap is handed to the
            // label.
            QPainter p(&pm);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(pm.rect(), tint);
            p.end();
            icon->setPixmap(pm);
            row->addWidget(icon);
            row->addSpacing(isw(parent, 10));
        }
        auto *title = new QLabel(item.title, entry);
        title->setObjectName("zavoActionMenuTitle");
        title->setFont(ZavoTheme::fontOfPixels(sf(parent, 14), QFont::Medium));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, titleColour(i));
        title->setPalette(pal);
        row->addWidget(title, 1);
        QWidget *info = nullptr;
        if (item.description) {
            row->addSpacing(isw(parent, 8));
            auto *hover = new ZavoHoverWidget(new InfoIcon(iconSize),
                                              new TooltipCard(*item.description, parent),
                                              s_tooltipDelay,
                                              entry);
            row->addWidget(hover);
            info = hover;
        }
        // Both lists grow by one per item, with a null where there is no description, so their
        // indexes match those of m_items.
        m_entries.append(entry);
        m_infoIcons.append(info);
        column->addWidget(entry);
    }
    scroll->setWidget(list);
    list->adjustSize();
    scroll->setMaximumHeight(ish(parent, 320));
    // As tall as its rows up to the limit, then scrolling: at a scale of one, rows of 200 give 200
    // and rows of 500 give 320.
    scroll->setFixedHeight(qMin(list->sizeHint().height(), ish(parent, 320)));
    outer->addWidget(scroll);
    // Opened from a key or a click, Enter runs the first entry at once, as a
    // desktop menu does; the pointer moving over the entries takes over.
    m_hovered = m_items.isEmpty() ? -1 : 0;

    // Opening: fade in over 140 ms.
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.0);
    setGraphicsEffect(fade);
    auto *animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(140);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Taking the effect off also deletes it, so `fade` must not be used after this.
    connect(animation, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QMargins ZavoActionMenu::shadowMargins() const
{
    // The bottom is the widest because the shadow is shifted down by 8 and grows by up to 8: it
    // reaches 16 below the frame, 8 at the sides and none above. A larger shadow needs larger
    // margins here, or it is cut off.
    return QMargins(16, 12, 16, 28);
}

QWidget *ZavoActionMenu::entry(int index) const
{
    // value() gives null for an index out of range, which setHoveredIndex() relies on when the
    // index is -1.
    return m_entries.value(index);
}

QWidget *ZavoActionMenu::infoIcon(int index) const
{
    return m_infoIcons.value(index);
}

QColor ZavoActionMenu::titleColour(int index) const
{
    // Unlike entry(), this does not check the index: it must lie within 0 to count() - 1. The same
    // holds for hoverColour().
    return m_items[index].danger ? QColor::fromRgba(Palette::kError)
                                 : ZavoTheme::current().onSurface;
}

QColor ZavoActionMenu::hoverColour(int index) const
{
    if (m_items[index].danger)
        return HalvoAppColors::kError20Op();
    return ZavoTheme::isDark() ? QColor(Palette::kSlate700) : QColor(Palette::kNeutral200);
}

void ZavoActionMenu::setHoveredIndex(int index)
{
    const int previous = m_hovered;
    // An index out of range means no highlight: with three entries, 3 becomes -1.
    m_hovered = index >= 0 && index < count() ? index : -1;
    if (QWidget *w = entry(previous))
        w->update();
    if (QWidget *w = entry(m_hovered)) {
        w->update();
        // Brings a row reached by key into view when the list is taller than its scroll area.
        if (auto *scroll = findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(w, 0, 0);
    }
}

void ZavoActionMenu::choose(int index)
{
    // The menu outlives its closing until the deferred deletion runs; m_closed keeps a second
    // press or key from running another action meanwhile.
    if (m_closed || index < 0 || index >= count())
        return;
    m_closed = true;
    const std::function<void()> action = m_items[index].action;
    // The callback must not delete the menu outright, since m_anchor is read just after it. The
    // one from showFor() returns the focus to its earlier holder, and the anchor then takes it if
    // it can.
    if (m_onClose)
        m_onClose();
    // The dialogs and messages the entry opens give the focus back there.
    if (m_anchor && m_anchor->isVisible() && m_anchor->isEnabled()
        && m_anchor->focusPolicy() != Qt::NoFocus)
        m_anchor->setFocus(Qt::OtherFocusReason);
    // Called last and from a local copy, so no member is read after the action has run.
    if (action)
        action();
}

void ZavoActionMenu::keyPressEvent(QKeyEvent *event)
{
    const int n = count();
    switch (event->key()) {
    case Qt::Key_Down:
        // Wraps around: with three entries, 2 goes to 0, and -1 also goes to 0. The test for zero
        // avoids a division by zero.
        setHoveredIndex(n == 0 ? -1 : (m_hovered + 1) % n);
        break;
    case Qt::Key_Up:
        // Both the first entry and no highlight lead to the last one.
        setHoveredIndex(n == 0 ? -1 : (m_hovered <= 0 ? n - 1 : m_hovered - 1));
        break;
    case Qt::Key_Home:
        setHoveredIndex(0);
        break;
    case Qt::Key_End:
        setHoveredIndex(n - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_hovered >= 0)
            choose(m_hovered);
        break;
    case Qt::Key_Escape:
        // Closes without an action, so the focus stays where the callback puts it rather than
        // moving to the anchor.
        if (!m_closed && m_onClose) {
            m_closed = true;
            m_onClose();
        }
        break;
    default:
        // Left unaccepted, other keys go on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
}

void ZavoActionMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres the one-pixel outline on whole pixels, which keeps its straight edges
    // sharp.
    const QRectF frame
        = QRectF(rect().marginsRemoved(shadowMargins())).adjusted(0.5, 0.5, -0.5, -0.5);
    // Soft shadow 8 below, blur 24, spread -4, built from translucent rings.
    const QColor shadow = ZavoTheme::isDark() ? QColor(0, 0, 0, 115) : QColor(0, 0, 0, 31);
    const int steps = 12;
    for (int i = steps; i >= 1; --i) {
        // Runs from 8 for the outermost ring, drawn first, down to -3 for the innermost.
        const double grow = -4 + 12.0 * i / steps;
        QColor c = shadow;
        // The rings overlap, so the opacity adds up towards the middle; the outermost has a
        // twelfth of the innermost's weight.
        c.setAlphaF(shadow.alphaF() / steps * 1.6 * (1.0 - double(i - 1) / steps));
        QPainterPath ring;
        ring.addRoundedRect(frame.translated(0, 8).adjusted(-grow, -grow, grow, grow),
                            12 + grow,
                            12 + grow);
        painter.fillPath(ring, c);
    }
    QPainterPath path;
    path.addRoundedRect(frame, 12, 12);
    painter.fillPath(path, ZavoTheme::current().dialogBackground);
    painter.setPen(QPen(borderColour(), 1));
    painter.drawPath(path);
}

ZavoActionMenu *ZavoActionMenu::showFor(QWidget *anchor, QList<ActionItem> items)
{
    // Inside a dialog the menu belongs to that dialog, so the focus may enter it.
    QWidget *host = ModalLayer::enclosing(anchor);
    if (!host)
        host = anchor->window();
    auto *layer = new ActionMenuLayer(host);
    // Read before the menu takes the focus below. The guarded pointers cover a widget or layer
    // deleted before the menu closes.
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    QPointer<ActionMenuLayer> guard(layer);
    auto close = [guard, previousFocus] {
        if (!guard)
            return;
        // Done before hiding: hiding the widget that holds the focus would make Qt pass it on to
        // another one.
        if (previousFocus)
            previousFocus->setFocus(Qt::OtherFocusReason);
        guard->hide();
        // Deferred because the call comes from an event handler of the layer, the menu or a row,
        // which must survive until it returns.
        guard->deleteLater();
    };
    auto *menu = new ZavoActionMenu(std::move(items), close, layer);
    menu->m_anchor = anchor;
    layer->onClick = close;
    const QMargins shadow = menu->shadowMargins();
    const int width = isw(anchor, 280) + shadow.left() + shadow.right();
    menu->setFixedWidth(width);
    // The width is fixed first, so this settles the height that the vertical clamp below needs.
    menu->adjustSize();
    QPoint topLeft = anchor->mapTo(host, QPoint(0, 0))
                     + QPoint(qRound(-sw(anchor, 100)), qRound(sh(anchor, 44)));
    // Shifts by the shadow border so that the visible frame, not the widget, gets the offset. At a
    // scale of one, an anchor at (400, 50) puts the frame at (300, 94) and the widget at (284,
    // 82).
    topLeft -= QPoint(shadow.left(), shadow.top());
    // Keeps the menu inside the host: 312 wide in a host of 1000, it starts at 688 at most. When
    // the host is the smaller one, the inner qMax makes the limit 0 and the menu starts at the
    // edge.
    topLeft.setX(qBound(0, topLeft.x(), qMax(0, host->width() - menu->width())));
    topLeft.setY(qBound(0, topLeft.y(), qMax(0, host->height() - menu->height())));
    menu->move(topLeft);
    // A child added to a window already on screen stays hidden until shown; raising puts it above
    // its siblings.
    layer->show();
    layer->raise();
    menu->show();
    menu->setFocus(Qt::PopupFocusReason);
    // The layer owns the menu, so the pointer dangles once a close has been carried out; a caller
    // that keeps it needs a QPointer.
    return menu;
}

} // namespace zavo

#include "moc_action_menu.cpp"
