/*
 * Keeps one card per dashboard widget at its cell, and paints what lies behind the cards: the cell
 * outlines in edit mode and the drop highlight. sync() is the way in: it reads the notifier,
 * creates, moves and deletes cards, sets the height, places the ghost, then asks for no more
 * repainting than the change needs. paintEvent() reads the notifier again by itself, so a change
 * not followed by sync() leaves an old picture on screen. A resize runs the same sync(), because
 * the cell width follows the grid's width.
 */
#include "pages/stat/stat_dashboard_grid.h"

#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_widget_card.h"
#include "theme/zavo_theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>

namespace zavo {

namespace {

using N = StatDashboardNotifier;

// A widget's place, one stored past the tallest grid a widget can lay out
// put just beyond it, out of sight: its pixels would not fit an int.
QRectF pixelRectInReach(const StatWidget &widget, double cellWidth)
{
    constexpr double reach = QWIDGETSIZE_MAX;
    const QRectF exact = N::widgetPixelRect(widget, cellWidth);
    // Each of the four numbers is clamped on its own to ±16777215, so x + width reaches 33554430
    // at most and still fits an int once rounded.
    const auto inReach = [reach](double pixels) { return std::clamp(pixels, -reach, reach); };
    return QRectF(inReach(exact.x()),
                  inReach(exact.y()),
                  inReach(exact.width()),
                  inReach(exact.height()));
}

// The dragged card following the pointer, at 0.85, blind to the pointer.
class StatDragGhost : public QWidget
{
public:
    explicit StatDragGhost(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("statDragGhost"));
        // The ghost is raised above the cards, right under the pointer; without this it would be
        // the widget hit there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void setPixmap(const QPixmap &pixmap)
    {
        m_pixmap = pixmap;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(0.85);
        // Stretched to the ghost's current size, so a picture grabbed at another cell width still
        // fills its place.
        painter.drawPixmap(rect(), m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

// The outlines of the rows `exposed` crosses: a widget stored far down the
// grid makes it tall, not each paint long.
void paintCellOutlines(
    QPainter &painter, int rows, double cellWidth, const QColor &colour, const QRect &exposed)
{
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // Were the pitch 100, a strip from 250 to 420 would give first 2 and last 5: rows 2, 3 and 4
    // are drawn.
    const int first = std::clamp(int(exposed.top() / N::kRowPitch), 0, rows);
    const int last = std::clamp(int(exposed.bottom() / N::kRowPitch) + 1, first, rows);
    for (int i = first; i < last; ++i)
        for (int j = 0; j < N::kColumns; ++j)
            painter.drawRoundedRect(QRectF(j * (cellWidth + N::kGap), i * N::kRowPitch, cellWidth, N::kRowHeight)
                                        .adjusted(0.5, 0.5, -0.5, -0.5),
                                    6, 6);
}

} // namespace

StatDashboardGrid::StatDashboardGrid(StatDashboardNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_n(notifier)
{
    setObjectName(QStringLiteral("statDashboardGrid"));
    m_ghost = new StatDragGhost(this);
}

double StatDashboardGrid::cellWidth() const
{
    return N::cellWidthFor(width());
}

QList<StatWidgetCard *> StatDashboardGrid::cards() const
{
    // Follows the notifier's order, as the hash has none; a widget not synced yet has no card and
    // is skipped.
    QList<StatWidgetCard *> out;
    for (const StatWidget &widget : m_n->widgets())
        if (StatWidgetCard *card = m_cards.value(widget.id))
            out.append(card);
    return out;
}

StatWidgetCard *StatDashboardGrid::cardFor(const StatWidget &widget)
{
    if (StatWidgetCard *card = m_cards.value(widget.id))
        return card;
    // The card is given a function, not a number, so it reads the width in force after a resize.
    auto *card = new StatWidgetCard(m_n, [this] { return cellWidth(); }, this);
    connect(card, &StatWidgetCard::editRequested, this, &StatDashboardGrid::editRequested);
    connect(card, &StatWidgetCard::downloadRequested, this, &StatDashboardGrid::downloadRequested);
    m_cards.insert(widget.id, card);
    // A child created once its parent is on screen stays hidden until it is shown.
    card->show();
    return card;
}

void StatDashboardGrid::sync()
{
    const QList<StatWidget> widgets = m_n->widgets();
    const QHash<qint64, WidgetDataState> states = m_n->widgetStates();
    QSet<qint64> present;
    const double cell = cellWidth();
    for (const StatWidget &widget : widgets) {
        present.insert(widget.id);
        StatWidgetCard *card = cardFor(widget);
        const auto state = states.constFind(widget.id);
        card->showWidget(widget,
                         state == states.constEnd() ? std::nullopt : std::optional(*state),
                         m_n->editMode());
        card->setGeometry(pixelRectInReach(widget, cell).toRect());
        const bool dragged = m_n->dragWidgetId() == widget.id;
        // Grabbed before setFaded(), at the sync where the drag starts; a later grab would give
        // the ghost the faded look.
        if (dragged && !card->isFaded())
            m_ghostPixmap = card->grab();
        card->setFaded(dragged);
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_cards.erase(it);
    }
    // No taller than a widget can be, in whole rows: a place stored far down
    // the grid stays out of sight instead of wrapping the height round.
    const int shownRows = std::min(m_n->gridRows(), int(QWIDGETSIZE_MAX / N::kRowPitch));
    setMinimumHeight(int(shownRows * N::kRowPitch));
    // Comes after the loop: it needs the picture grabbed there, and has to rise above cards
    // created there.
    placeGhost();
    repaintChangedArea();
}

QRect StatDashboardGrid::highlightRect() const
{
    const auto id = m_n->dragWidgetId();
    const auto widget = id ? m_n->widget(*id) : std::nullopt;
    if (!widget || !m_n->dropTarget())
        return {};
    StatWidget target = *widget;
    target.gridX = m_n->dropTarget()->column;
    target.gridY = m_n->dropTarget()->row;
    return pixelRectInReach(target, cellWidth()).toAlignedRect();
}

// A drag step moves only the highlight: repainting the whole grid would
// repaint every chart under it.
void StatDashboardGrid::repaintChangedArea()
{
    const Painted now{m_n->editMode(), m_n->gridRows(), width(), int(ZavoTheme::mode()), highlightRect(),
                      dropHighlightColour()};
    if (now.editMode != m_painted.editMode || now.rows != m_painted.rows || now.width != m_painted.width
        || now.theme != m_painted.theme)
        update();
    else if (now.highlight != m_painted.highlight || now.colour != m_painted.colour)
        update(QRegion(now.highlight.adjusted(-2, -2, 2, 2)) + QRegion(m_painted.highlight.adjusted(-2, -2, 2, 2)));
    m_painted = now;
}

void StatDashboardGrid::placeGhost()
{
    const auto id = m_n->dragWidgetId();
    const auto widget = id ? m_n->widget(*id) : std::nullopt;
    if (!widget) {
        m_ghost->hide();
        return;
    }
    // The cast holds because the constructor puts no other class in m_ghost.
    static_cast<StatDragGhost *>(m_ghost)->setPixmap(m_ghostPixmap);
    m_ghost->setGeometry(
        pixelRectInReach(*widget, cellWidth()).translated(m_n->dragOffset()).toRect());
    m_ghost->show();
    m_ghost->raise();
}

QColor StatDashboardGrid::dropHighlightColour() const
{
    if (!m_n->dragWidgetId() || !m_n->dropTarget())
        return {};
    return m_n->dropAllowed() ? QColor(0x22C55E) : QColor(0xEF4444);
}

void StatDashboardGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double cell = cellWidth();
    if (m_n->editMode()) {
        QColor outline = ZavoTheme::current().outline;
        outline.setAlphaF(0.45);
        paintCellOutlines(painter, m_n->gridRows(), cell, outline, event->rect());
    }
    const QColor colour = dropHighlightColour();
    const QRectF box = highlightRect();
    if (!colour.isValid() || box.isEmpty())
        return;
    QColor fill = colour;
    fill.setAlphaF(0.12);
    QColor border = colour;
    border.setAlphaF(0.55);
    // One pixel inward keeps the 2 px stroke inside the box, hence inside the area
    // repaintChangedArea() refreshes.
    painter.setPen(QPen(border, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
}

void StatDashboardGrid::resizeEvent(QResizeEvent *)
{
    // The minimum height set there can resize the grid once more; the next pass sets the same
    // height and it settles.
    sync();
}

} // namespace zavo
