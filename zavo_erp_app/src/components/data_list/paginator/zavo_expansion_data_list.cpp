/*
 * Shows a table of rows that open to reveal a body, and paints the closed rows straight onto one
 * scrolled canvas instead of giving each its own widget. A row gets a widget when it is first
 * opened or asked for by index, and keeps it, open or closed, until the rows are built again.
 * Clicks and keys end in setExpanded(), which updates the set of open indices, the row's body, the
 * row tops and the listeners, in that order. The painted rows, the row widgets, hit testing and
 * the focus ring share one array of row tops that relayoutRows() rebuilds, so it must run after
 * each change of row count or row height.
 */
#include "components/data_list/paginator/zavo_expansion_data_list.h"

#include "components/data_list/paginator/zavo_expansion_row.h"
#include "components/focus_frame.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace zavo {

namespace {

// Height of a title line without its border. Painted rows and ExpansionTitle both rely on it, so a
// row keeps its place when it turns into a widget.
constexpr int kRowHeight = 48;
// Width kept free at the right for the chevron, in the rows and in the header alike, so that both
// split the same remainder into columns.
constexpr int kArrowArea = 40;
constexpr int kColourChangeMs = 200;

// A font given by the style is used as it is; only the default follows the widget's scale.
QFont headerFontOf(const ZavoExpansionStyle &style, const QWidget *widget)
{
    if (style.headerFont)
        return *style.headerFont;
    return ZavoTheme::fontOfPixels(Scale::of(widget).sf(14), QFont::Bold);
}

void paintBorder(QPainter &p, const QRect &rect, const std::optional<BorderSide> &border)
{
    if (!border)
        return;
    QPen pen(border->color, border->width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width to keep the whole
    // stroke inside the rectangle: 2 wide moves it by 1.
    const double inset = border->width / 2;
    p.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
}

// The flex grid of a line: the share of each cell of `width`.
QList<QRect> flexRects(const QList<int> &flexes, int totalFlex, const QRect &line)
{
    QList<QRect> rects;
    // The running edge stays fractional and both edges of a cell are rounded, so neighbours meet
    // without gaps or overlaps. Three equal flexes on a width of 100 from 0 have edges 0, 33, 67
    // and 100, hence widths 33, 34 and 33.
    double x = line.left();
    for (int flex : flexes) {
        const double w = totalFlex > 0 ? double(line.width()) * flex / totalFlex : 0;
        rects.append(QRect(int(std::lround(x)),
                           line.top(),
                           int(std::lround(x + w) - std::lround(x)),
                           line.height()));
        x += w;
    }
    return rects;
}

// A negative flex counts as 0 here, as it does in cellFlexes() and in the header, so the shares
// cannot add up to more than the total.
int totalFlexOf(const QList<ZavoExpansionColumn> &columns)
{
    int total = 0;
    for (const auto &column : columns)
        total += std::max(0, column.flex);
    return total;
}

// Paints in layers: background, then either the cell's own painter or marker followed by chip or
// text. Painter state is saved and restored around it, so one cell's font, pen or antialiasing
// does not leak into the next.
void paintCell(QPainter &p,
               const QRect &rect,
               const ZavoDataCell &cell,
               Qt::Alignment alignment,
               const QWidget *owner)
{
    p.save();
    if (cell.background)
        p.fillRect(rect, *cell.background);
    // A cell's own painter replaces marker, chip and text, but still gets the background beneath
    // it. This early way out needs its own restore().
    if (cell.paint) {
        QStyleOptionViewItem option;
        option.initFrom(owner);
        option.rect = rect;
        cell.paint(&p, rect, option);
        p.restore();
        return;
    }
    QRect text = rect;
    // The marker sits at the left edge whatever the alignment, and the content is laid out in what
    // remains: a diameter of 10 moves its left edge by 16.
    if (cell.marker) {
        const double d = cell.marker->diameter;
        const QRectF dot(text.left(), text.center().y() - d / 2, d, d);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(cell.marker->fill == ZavoCircleFill::full ? Qt::NoPen
                                                           : QPen(cell.marker->color, 1.5));
        p.setBrush(cell.marker->fill == ZavoCircleFill::full ? QBrush(cell.marker->color)
                                                             : Qt::NoBrush);
        p.drawEllipse(dot);
        text.setLeft(text.left() + int(d) + 6);
    }
    QFont font = owner->font();
    font.setBold(cell.bold);
    font.setItalic(cell.italic);
    p.setFont(font);
    if (cell.chip) {
        const QFontMetrics metrics(font);
        const QString label = visibleText(cell.chip->text);
        const int w = metrics.horizontalAdvance(label) + 16, h = metrics.height() + 6;
        QRect chip(0, 0, w, h);
        // Centring sets the vertical place for each alignment; a left or right alignment then only
        // shifts the chip sideways.
        chip.moveCenter(text.center());
        if (alignment & Qt::AlignLeft)
            chip.moveLeft(text.left());
        else if (alignment & Qt::AlignRight)
            chip.moveRight(text.right());
        QColor fill = cell.chip->color;
        if (cell.chip->style == ZavoChipStyle::tinted)
            fill.setAlphaF(0.2f);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(cell.chip->style == ZavoChipStyle::outlined ? QPen(cell.chip->color) : Qt::NoPen);
        p.setBrush(cell.chip->style == ZavoChipStyle::outlined ? Qt::NoBrush : QBrush(fill));
        p.drawRoundedRect(chip, h / 2.0, h / 2.0);
        // Without a text colour of its own, a flat chip gets white on its solid fill, while tinted
        // and outlined chips write in the chip's colour.
        const QColor ink = cell.chip->textColor.value_or(
            cell.chip->style == ZavoChipStyle::flat ? QColor(Qt::white) : cell.chip->color);
        p.setPen(ink);
        p.drawText(chip, Qt::AlignCenter, label);
    } else {
        p.setPen(cell.foreground.value_or(owner->palette().color(QPalette::WindowText)));
        p.drawText(text,
                   int(alignment) | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(visibleText(cell.text),
                                                 Qt::ElideRight,
                                                 text.width()));
    }
    p.restore();
}

// The cells of a row's title line and its open/close chevron at the right,
// before the trailing padding; `line` is the title line, `rects` its cells.
void paintTitleLine(QPainter &p,
                    const QRect &line,
                    const QList<QRect> &rects,
                    const QList<ZavoExpansionCell> &cells,
                    bool open,
                    const ZavoExpansionDataListBase *list,
                    const QWidget *owner)
{
    for (int i = 0; i < cells.size() && i < rects.size(); ++i)
        paintCell(p,
                  rects[i],
                  cells[i].cell,
                  cells[i].alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter),
                  owner);
    const double trailing = std::max(0.0, list->style().trailingPadding);
    const QRectF arrow(line.right() + 1 - trailing - kArrowArea, line.top(), kArrowArea, line.height());
    QRectF area(0, 0, 12, 7);
    area.moveCenter(arrow.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(owner->palette().color(QPalette::WindowText), 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (open)
        p.drawPolyline(QPolygonF{area.bottomLeft(),
                                 QPointF(area.center().x(), area.top()),
                                 area.bottomRight()});
    else
        p.drawPolyline(
            QPolygonF{area.topLeft(), QPointF(area.center().x(), area.bottom()), area.topRight()});
    p.restore();
}

// The cell rectangles of a title line.
QList<QRect> titleCellRects(const ZavoExpansionDataListBase *list,
                            const QList<ZavoExpansionCell> &cells,
                            QRect line)
{
    const ZavoExpansionStyle &style = list->style();
    // The chevron's area and the trailing padding leave the line before it is shared out, so no
    // cell runs under the chevron.
    line.setRight(line.right() - kArrowArea - int(std::max(0.0, style.trailingPadding)));
    auto rects = flexRects(ZavoExpansionDataListBase::cellFlexes(list->columns(), cells),
                           totalFlexOf(list->columns()),
                           line);
    // Padding comes off each cell after the split, so it narrows the content without moving the
    // column edges.
    for (QRect &r : rects)
        r = r.marginsRemoved(style.cellPadding);
    return rects;
}

// Whole pixels a border takes on each side, rounded up so that content stays clear of a fractional
// stroke: 1.5 gives 2. Painted rows, row widgets and closedRowHeight() must all use this same
// value.
int borderInset(const ZavoExpansionStyle &style)
{
    return style.border ? int(std::ceil(style.border->width)) : 0;
}

// The header line: one label per column on the flex grid.
class ExpansionHeader : public QWidget
{
public:
    explicit ExpansionHeader(ZavoExpansionDataListBase *list)
        : QWidget(list)
        , m_list(list)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Scale::follow(this);
    }

    // At least as high as a row, higher when the font and padding need it: a text of 40 with 8
    // above and below gives 56.
    QSize sizeHint() const override
    {
        const QMargins pad = m_list->style().headerPadding;
        const int text = QFontMetrics(headerFontOf(m_list->style(), this)).height();
        return {200, std::max(kRowHeight, text + pad.top() + pad.bottom())};
    }

protected:
    bool event(QEvent *e) override
    {
        // The default header font follows the scale and the height follows the font, so the layout
        // has to ask for sizeHint() again.
        if (e->type() == Scale::rescaleEventType())
            updateGeometry();
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const ZavoExpansionStyle &style = m_list->style();
        p.fillRect(rect(),
                   style.headerColor.value_or(
                       QColor::fromRgba(ZavoExpansionDataListBase::kHeaderColor)));
        paintBorder(p, rect(), style.border);
        // The arrow area of the rows is kept free here too, so labels sit over their cells.
        QRect line = rect().marginsRemoved(style.headerPadding);
        line.setRight(line.right() - kArrowArea - int(std::max(0.0, style.trailingPadding)));
        QList<int> flexes;
        for (const auto &column : m_list->columns())
            flexes.append(std::max(0, column.flex));
        const auto rects = flexRects(flexes, totalFlexOf(m_list->columns()), line);
        p.setFont(headerFontOf(style, this));
        p.setPen(style.headerTextColor.value_or(QColor(Qt::black)));
        for (int i = 0; i < rects.size(); ++i) {
            const auto &column = m_list->columns()[i];
            const Qt::Alignment align = column.textAlign.value_or(Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(rects[i], int(align), column.label);
        }
    }

private:
    ZavoExpansionDataListBase *m_list;
};

// The clickable cell line of a row.
class ExpansionTitle : public QWidget
{
public:
    explicit ExpansionTitle(ZavoExpansionRow *row)
        : QWidget(row)
        , m_row(row)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kRowHeight);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        // Accepted, the release ends here. Passed on to the parents it could reach the canvas,
        // whose own handler toggles the row under the mouse.
        event->accept();
        toggle();
    }

    void paintEvent(QPaintEvent *) override;

private:
    void toggle();
    ZavoExpansionRow *m_row;
};

} // namespace

// ---------------------------------------------------------------- rows area

// The scrolled area of the rows: it paints the rows that are no widget of
// their own, only those the paint asks for, and opens the one clicked.
class ZavoExpansionCanvas : public QWidget
{
public:
    explicit ZavoExpansionCanvas(ZavoExpansionDataListBase *list, QWidget *parent)
        : QWidget(parent)
        , m_list(list)
        , m_ring(new FocusFrame(this))
    {
        setCursor(Qt::PointingHandCursor);
        // The keyboard's row: Up and Down move it, Enter and Space open or close it.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const QRect area = event->rect();
        // rowAt() answers -1 above the first row as well as below the last, so a paint that starts
        // at or above the top is sent to row 0 directly.
        const int first = area.top() <= 0 ? 0 : m_list->rowAt(area.top());
        if (first < 0)
            return; // below the last row
        const ZavoExpansionStyle &style = m_list->style();
        const QColor background = style.rowColor.value_or(QColor(Qt::transparent));
        const int inset = borderInset(style);
        for (int i = first; i < m_list->m_count; ++i) {
            const int top = m_list->m_tops[i];
            if (top > area.bottom())
                break;
            // A row with a widget paints itself. Open rows always have one, which is why the rows
            // painted below are drawn with a closed chevron.
            if (m_list->m_rowWidgets.contains(i))
                continue;
            const QRect row(0, top, width(), m_list->m_tops[i + 1] - top);
            if (background.alpha() > 0)
                p.fillRect(row, background);
            paintBorder(p, row, style.border);
            const QRect line = row.adjusted(inset, inset, -inset, -inset);
            const QList<ZavoExpansionCell> cells = m_list->cellsOf(i);
            paintTitleLine(p, line, titleCellRects(m_list, cells, line), cells, false, m_list, this);
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int count = m_list->m_count;
        const int key = event->key();
        // The keypad modifier is let through so that the keypad's Enter works; with other
        // modifiers the key is left to the base class.
        if (count == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveTo(std::clamp(m_current + (key == Qt::Key_Down ? 1 : -1), 0, count - 1));
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // Holding the key down must not flip the row open and closed; the repeats are still
            // consumed.
            if (!event->isAutoRepeat())
                m_list->setExpanded(m_current, !m_list->isExpanded(m_current));
            // Toggling changes the row's height and may have created its widget on top of the
            // ring.
            placeRing();
        } else {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        // The list may have become shorter since the keys were last here. The inner max keeps the
        // upper bound from falling below 0 on an empty list, which std::clamp does not allow.
        moveTo(std::clamp(m_current, 0, std::max(0, m_list->m_count - 1)));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = m_list->rowAt(event->position().toPoint().y());
        if (event->button() != Qt::LeftButton || index < 0 || !rect().contains(event->position().toPoint())) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        m_list->setExpanded(index, !m_list->isExpanded(index));
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Row widgets are laid out to the canvas width. A change of height alone needs no new
        // layout, as it can be the result of relayoutRows() setting the minimum height.
        if (event->oldSize().width() != width())
            m_list->relayoutRows();
        placeRing(); // the ring follows its row, not the whole canvas
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An open row's body that grows or shrinks moves the rows under it.
        if (event->type() == QEvent::LayoutRequest)
            m_list->scheduleRelayout();
        return QWidget::eventFilter(watched, event);
    }

private:
    // The keyboard's row, shown by the focus ring around it.
    void moveTo(int row)
    {
        m_current = row;
        placeRing();
        if (row >= 0 && row < m_list->m_count)
            m_list->scrollArea()->ensureVisible(0, m_list->m_tops[row], 0, 0);
    }
    void placeRing()
    {
        const int row = m_current;
        if (row < 0 || row >= m_list->m_count)
            return;
        m_ring->setGeometry(0, m_list->m_tops[row], width(), m_list->m_tops[row + 1] - m_list->m_tops[row]);
        // Row widgets are children of the canvas too, and one made after the ring would cover it.
        m_ring->raise();
    }

    ZavoExpansionDataListBase *m_list;
    FocusFrame *m_ring;
    int m_current = 0;
};

// ---------------------------------------------------------------- row

ZavoExpansionRow::ZavoExpansionRow(ZavoExpansionDataListBase *list,
                                   int index,
                                   QList<ZavoExpansionCell> cells,
                                   bool open)
    : QWidget(list->m_canvas)
    , m_list(list)
    , m_index(index)
    , m_cells(std::move(cells))
    , m_open(open)
{
    // The painted rows around it show the hand; its body does not.
    setCursor(Qt::ArrowCursor);
    m_layout = new QVBoxLayout(this);
    // Margins as wide as the border put the title exactly where the canvas painted the closed
    // row's line.
    const int b = borderInset(m_list->style());
    m_layout->setContentsMargins(b, b, b, b);
    m_layout->setSpacing(0);
    m_title = new ExpansionTitle(this);
    m_layout->addWidget(m_title);
    // Set without animation, so a row built open, as after a rebuild, has its open colour from the
    // first paint.
    m_current = targetBackground();
    if (m_open)
        makeBody();
}

QColor ZavoExpansionRow::targetBackground() const
{
    const ZavoExpansionStyle &style = m_list->style();
    if (m_open && style.expandedRowColor)
        return *style.expandedRowColor;
    return style.rowColor.value_or(QColor(Qt::transparent));
}

// Does nothing when a body exists or the list has no body builder. The builder may return null,
// which leaves an empty holder.
void ZavoExpansionRow::makeBody()
{
    if (m_body || !m_list->m_body)
        return;
    auto *holder = new QWidget(this);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    if (const auto background = m_list->style().expandedBackgroundColor) {
        holder->setAutoFillBackground(true);
        QPalette palette = holder->palette();
        palette.setColor(QPalette::Window, *background);
        holder->setPalette(palette);
    }
    // Whatever parent the builder gave the content, the holder takes it over, so both are deleted
    // together when the row closes.
    if (QWidget *content = m_list->m_body(holder, m_index)) {
        content->setParent(holder);
        holderLayout->addWidget(content);
    }
    m_body = holder;
    m_layout->addWidget(holder);
    // Shown now, so the list measures the row with its body.
    holder->show();
}

// The cells are replaced even when the state stays the same; body and colour change only on a real
// switch.
void ZavoExpansionRow::setOpen(bool open, QList<ZavoExpansionCell> cells)
{
    m_cells = std::move(cells);
    if (open != m_open) {
        m_open = open;
        if (m_open) {
            makeBody();
        } else if (m_body) {
            // Hiding takes the body out of the layout at once, so the next relayout measures the
            // row without it. Deletion waits because the call may come from inside the body. The
            // next opening builds a new body, so nothing typed or selected in the old one is kept
            // by the row.
            m_body->hide();
            m_body->deleteLater();
            m_body = nullptr;
        }
        animateTo(targetBackground());
    }
    m_title->update();
}

void ZavoExpansionRow::animateTo(const QColor &target)
{
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kColourChangeMs);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_current = value.value<QColor>();
            update();
        });
    }
    m_animation->stop();
    // Starts from the colour now shown, so a row toggled again halfway turns back without a jump.
    m_animation->setStartValue(m_current);
    m_animation->setEndValue(target);
    m_animation->start();
}

// In the title's own coordinates, not the row's, since the title paints with them directly.
QList<QRect> ZavoExpansionRow::cellRects() const
{
    return titleCellRects(m_list, m_cells, m_title->rect());
}

// Fills behind title and body together. The title paints no background, so the animated colour
// shows through it.
void ZavoExpansionRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_current.alpha() > 0)
        p.fillRect(rect(), m_current);
    paintBorder(p, rect(), m_list->style().border);
}

namespace {

void ExpansionTitle::toggle()
{
    m_row->list()->setExpanded(m_row->index(), !m_row->isOpen());
}

void ExpansionTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTitleLine(p, rect(), m_row->cellRects(), m_row->cells(), m_row->isOpen(), m_row->list(), this);
}

} // namespace

// ---------------------------------------------------------------- list

ZavoExpansionDataListBase::ZavoExpansionDataListBase(QWidget *parent)
    : QWidget(parent)
{
    // m_tops holds one entry more than there are rows, the last being the total height. An empty
    // list therefore has a single 0, which rowAt() and rowTop() can read before the first build.
    m_tops = {0};
    m_stack = new QStackedLayout(this);
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new ExpansionHeader(this);
    // The header's constructor makes the list its parent, for access to style and columns; on
    // screen it belongs to the content page of the stack.
    m_header->setParent(m_content);
    column->addWidget(m_header);
    m_canvas = new ZavoExpansionCanvas(this, m_content);
    // Below its last row the list shows the card it lies on, not the page.
    m_scroll = surfaceScroll(m_canvas, m_content);
    // A bar that is always there keeps the canvas from changing width, and the columns from
    // shifting, when an opened row makes the content outgrow the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);
    m_stack->addWidget(m_content);
}

// Repainting is enough: column rectangles are worked out at each paint, and row heights do not
// depend on the columns.
void ZavoExpansionDataListBase::setColumns(QList<ZavoExpansionColumn> columns)
{
    m_columns = std::move(columns);
    m_header->update();
    m_canvas->update();
    for (auto *row : std::as_const(m_rowWidgets))
        row->titleWidget()->update();
}

// Closed painted rows pick up the style at their next paint, but row widgets fix their margins
// when constructed, so the rows are built again from the stored builders. Bodies of open rows are
// built anew as well.
void ZavoExpansionDataListBase::setStyle(const ZavoExpansionStyle &style)
{
    m_style = style;
    m_header->setVisible(m_style.showHeader);
    m_header->updateGeometry();
    m_header->update();
    // Rows take padding, border and colours when they are made.
    if (m_cells)
        rebuildRows(m_count, m_cells, m_body);
}

// The list takes ownership: the stack becomes the parent of the new placeholder and the previous
// one is deleted. Null removes it.
void ZavoExpansionDataListBase::setEmptyPlaceholder(QWidget *placeholder)
{
    if (m_placeholder) {
        m_stack->removeWidget(m_placeholder);
        m_placeholder->deleteLater();
    }
    m_placeholder = placeholder;
    if (m_placeholder)
        m_stack->addWidget(m_placeholder);
    showEmptyOrRows();
}

// Without a placeholder, an empty list still shows its header over an empty canvas.
void ZavoExpansionDataListBase::showEmptyOrRows()
{
    m_stack->setCurrentWidget(m_count == 0 && m_placeholder ? m_placeholder : m_content);
}

QWidget *ZavoExpansionDataListBase::headerWidget() const
{
    return m_header;
}

// Nothing is cached: the builder runs for each painted row at each paint, so it should be cheap
// and must not change the list.
QList<ZavoExpansionCell> ZavoExpansionDataListBase::cellsOf(int index) const
{
    return m_cells ? m_cells(index, m_expanded.contains(index)) : QList<ZavoExpansionCell>();
}

// Makes the widget on first demand, and null for an index outside the rows. The row has to be in
// m_rowWidgets before relayoutRows(), which finds it there to measure and place it.
ZavoExpansionRow *ZavoExpansionDataListBase::rowWidget(int index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    if (ZavoExpansionRow *row = m_rowWidgets.value(index))
        return row;
    auto *row = new ZavoExpansionRow(this, index, cellsOf(index), m_expanded.contains(index));
    row->installEventFilter(m_canvas);
    m_rowWidgets.insert(index, row);
    row->show();
    relayoutRows();
    return row;
}

int ZavoExpansionDataListBase::closedRowHeight() const
{
    return kRowHeight + 2 * borderInset(m_style);
}

// Binary search over the tops, -1 outside the rows. With tops 0, 48 and 96 for two rows, y = 47
// gives row 0, y = 48 gives row 1 and y = 96 is past the end.
int ZavoExpansionDataListBase::rowAt(int y) const
{
    if (y < 0 || y >= m_tops.value(m_count))
        return -1;
    // The last top at or above y.
    const auto after = std::upper_bound(m_tops.begin(), m_tops.begin() + m_count + 1, y);
    return int(after - m_tops.begin()) - 1;
}

// An index equal to the row count gives the total height; anything beyond either end is clamped.
int ZavoExpansionDataListBase::rowTop(int index) const
{
    return m_tops.value(std::clamp(index, 0, m_count));
}

// Gathers the layout requests of one pass into a single relayout on the next turn of the event
// loop.
void ZavoExpansionDataListBase::scheduleRelayout()
{
    if (m_relayoutPending)
        return;
    m_relayoutPending = true;
    QTimer::singleShot(0, this, [this] { relayoutRows(); });
}

void ZavoExpansionDataListBase::relayoutRows()
{
    // Cleared before the work, so that a request raised during it is scheduled and not lost.
    m_relayoutPending = false;
    const int closed = closedRowHeight();
    m_tops.resize(m_count + 1);
    int top = 0;
    for (int i = 0; i < m_count; ++i) {
        m_tops[i] = top;
        ZavoExpansionRow *row = m_rowWidgets.value(i);
        int height = closed;
        if (row) {
            // Applies pending layout changes first; otherwise sizeHint() could miss a body just
            // added or hidden.
            row->layout()->activate();
            height = std::max(closed, row->sizeHint().height());
            row->setGeometry(0, top, m_canvas->width(), height);
        }
        top += height;
    }
    // The closing entry gives the last row its height and the canvas its size. Three borderless
    // rows with the middle one open at 148 give 0, 48, 196 and 244.
    m_tops[m_count] = top;
    m_canvas->setMinimumHeight(top);
    m_canvas->update();
}

// Adds up the flexes of the columns each cell spans, from left to right. Columns of 2, 1 and 1
// with cells spanning 2 and 1 give 3 and 1. A cell past the last column, or with a span of 0, gets
// no width.
QList<int> ZavoExpansionDataListBase::cellFlexes(const QList<ZavoExpansionColumn> &columns,
                                                 const QList<ZavoExpansionCell> &cells)
{
    QList<int> flexes;
    int running = 0;
    for (const ZavoExpansionCell &cell : cells) {
        int flex = 0;
        for (int i = running; i < running + cell.span && i < columns.size(); ++i)
            flex += std::max(0, columns[i].flex);
        flexes.append(flex);
        running += std::max(0, cell.span);
    }
    return flexes;
}

void ZavoExpansionDataListBase::rebuildRows(int count, CellsBuilder cells, BodyBuilder body)
{
    m_cells = std::move(cells);
    m_body = std::move(body);
    // Old rows may be running the click that led here: they leave later.
    for (auto *row : std::as_const(m_rowWidgets)) {
        // Rows on their way out must no longer trigger relayouts of the new ones.
        row->removeEventFilter(m_canvas);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    m_count = std::max(0, count);
    // Open rows stay open by index; each becomes a widget with its body.
    for (int index : std::as_const(m_expanded))
        if (index < m_count) {
            // An open index past the new end gets no widget but stays in m_expanded, so that row
            // opens again if a later build is long enough.
            auto *row = new ZavoExpansionRow(this, index, cellsOf(index), true);
            row->installEventFilter(m_canvas);
            m_rowWidgets.insert(index, row);
            row->show();
        }
    relayoutRows();
    showEmptyOrRows();
}

void ZavoExpansionDataListBase::setExpanded(int index, bool expanded)
{
    if (index < 0 || index >= m_count || m_expanded.contains(index) == expanded)
        return;
    // Fetched before m_expanded changes: a new widget is then created in the old state, and
    // setOpen() sees a real switch and animates it. Created afterwards, it would already be in the
    // new state and skip the colour change.
    ZavoExpansionRow *row = rowWidget(index);
    if (expanded)
        m_expanded.insert(index);
    else
        m_expanded.remove(index);
    // The cells are built after the set has changed, so the builder is told the new state.
    row->setOpen(expanded, cellsOf(index));
    relayoutRows();
    // Sent last, with rows and tops up to date: a listener may rebuild the rows, and nothing here
    // uses the row afterwards.
    emit expansionChanged(index, expanded);
}

} // namespace zavo

#include "moc_zavo_expansion_data_list.cpp"
