#include "components/data_list/paginator/zavo_expansion_data_list.h"

#include "components/data_list/paginator/zavo_expansion_row.h"
#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zavo {

namespace {

constexpr int kRowHeight = 48;
constexpr int kArrowArea = 40;
constexpr int kColourChangeMs = 200;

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
    const double inset = border->width / 2;
    p.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
}

// The flex grid of a line: the share of each cell of `width`.
QList<QRect> flexRects(const QList<int> &flexes, int totalFlex, const QRect &line)
{
    QList<QRect> rects;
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

int totalFlexOf(const QList<ZavoExpansionColumn> &columns)
{
    int total = 0;
    for (const auto &column : columns)
        total += std::max(0, column.flex);
    return total;
}

void paintCell(QPainter &p,
               const QRect &rect,
               const ZavoDataCell &cell,
               Qt::Alignment alignment,
               const QWidget *owner)
{
    p.save();
    if (cell.background)
        p.fillRect(rect, *cell.background);
    if (cell.paint) {
        QStyleOptionViewItem option;
        option.initFrom(owner);
        option.rect = rect;
        cell.paint(&p, rect, option);
        p.restore();
        return;
    }
    QRect text = rect;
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
        const QString label = cell.chip->text;
        const int w = metrics.horizontalAdvance(label) + 16, h = metrics.height() + 6;
        QRect chip(0, 0, w, h);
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
        const QColor ink = cell.chip->textColor.value_or(
            cell.chip->style == ZavoChipStyle::flat ? QColor(Qt::white) : cell.chip->color);
        p.setPen(ink);
        p.drawText(chip, Qt::AlignCenter, label);
    } else {
        p.setPen(cell.foreground.value_or(owner->palette().color(QPalette::WindowText)));
        p.drawText(text,
                   int(alignment) | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(cell.text, Qt::ElideRight, text.width()));
    }
    p.restore();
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

    QSize sizeHint() const override
    {
        const QMargins pad = m_list->style().headerPadding;
        const int text = QFontMetrics(headerFontOf(m_list->style(), this)).height();
        return {200, std::max(kRowHeight, text + pad.top() + pad.bottom())};
    }

protected:
    bool event(QEvent *e) override
    {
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
        event->accept();
        toggle();
    }

    void paintEvent(QPaintEvent *) override;

private:
    void toggle();
    ZavoExpansionRow *m_row;
};

} // namespace

// ---------------------------------------------------------------- row

ZavoExpansionRow::ZavoExpansionRow(ZavoExpansionDataListBase *list,
                                   int index,
                                   QList<ZavoExpansionCell> cells,
                                   bool open)
    : QWidget(nullptr)
    , m_list(list)
    , m_index(index)
    , m_cells(std::move(cells))
    , m_open(open)
{
    m_layout = new QVBoxLayout(this);
    const double border = m_list->style().border ? m_list->style().border->width : 0;
    const int b = int(std::ceil(border));
    m_layout->setContentsMargins(b, b, b, b);
    m_layout->setSpacing(0);
    m_title = new ExpansionTitle(this);
    m_layout->addWidget(m_title);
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
    if (QWidget *content = m_list->m_body(holder, m_index)) {
        content->setParent(holder);
        holderLayout->addWidget(content);
    }
    m_body = holder;
    m_layout->addWidget(holder);
}

void ZavoExpansionRow::setOpen(bool open, QList<ZavoExpansionCell> cells)
{
    m_cells = std::move(cells);
    if (open != m_open) {
        m_open = open;
        if (m_open) {
            makeBody();
        } else if (m_body) {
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
    m_animation->setStartValue(m_current);
    m_animation->setEndValue(target);
    m_animation->start();
}

QList<QRect> ZavoExpansionRow::cellRects() const
{
    const ZavoExpansionStyle &style = m_list->style();
    QRect line = m_title->rect();
    line.setRight(line.right() - kArrowArea - int(std::max(0.0, style.trailingPadding)));
    auto rects = flexRects(ZavoExpansionDataListBase::cellFlexes(m_list->columns(), m_cells),
                           totalFlexOf(m_list->columns()),
                           line);
    for (QRect &r : rects)
        r = r.marginsRemoved(style.cellPadding);
    return rects;
}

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
    const auto rects = m_row->cellRects();
    const auto &cells = m_row->cells();
    for (int i = 0; i < cells.size() && i < rects.size(); ++i)
        paintCell(p,
                  rects[i],
                  cells[i].cell,
                  cells[i].alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter),
                  this);
    // The open/close chevron at the right, before the trailing padding.
    const double trailing = std::max(0.0, m_row->list()->style().trailingPadding);
    const QRectF arrow(width() - trailing - kArrowArea, 0, kArrowArea, height());
    QRectF area(0, 0, 12, 7);
    area.moveCenter(arrow.center());
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::WindowText), 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (m_row->isOpen())
        p.drawPolyline(QPolygonF{area.bottomLeft(),
                                 QPointF(area.center().x(), area.top()),
                                 area.bottomRight()});
    else
        p.drawPolyline(
            QPolygonF{area.topLeft(), QPointF(area.center().x(), area.bottom()), area.topRight()});
}

} // namespace

// ---------------------------------------------------------------- list

ZavoExpansionDataListBase::ZavoExpansionDataListBase(QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new ExpansionHeader(this);
    m_header->setParent(m_content);
    column->addWidget(m_header);
    m_scroll = new QScrollArea(m_content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rowsHost = new QWidget(m_scroll);
    m_rowsLayout = new QVBoxLayout(rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(rowsHost);
    column->addWidget(m_scroll, 1);
    m_stack->addWidget(m_content);
}

void ZavoExpansionDataListBase::setColumns(QList<ZavoExpansionColumn> columns)
{
    m_columns = std::move(columns);
    m_header->update();
    for (auto *row : m_rows)
        row->titleWidget()->update();
}

void ZavoExpansionDataListBase::setStyle(const ZavoExpansionStyle &style)
{
    m_style = style;
    m_header->setVisible(m_style.showHeader);
    m_header->updateGeometry();
    m_header->update();
    // Rows take padding, border and colours when they are made.
    if (m_cells)
        rebuildRows(int(m_rows.size()), m_cells, m_body);
}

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

void ZavoExpansionDataListBase::showEmptyOrRows()
{
    m_stack->setCurrentWidget(m_rows.isEmpty() && m_placeholder ? m_placeholder : m_content);
}

QWidget *ZavoExpansionDataListBase::headerWidget() const
{
    return m_header;
}

ZavoExpansionRow *ZavoExpansionDataListBase::rowWidget(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : nullptr;
}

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
    for (auto *row : m_rows) {
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        const bool open = m_expanded.contains(i);
        auto *row = new ZavoExpansionRow(this,
                                         i,
                                         m_cells ? m_cells(i, open) : QList<ZavoExpansionCell>(),
                                         open);
        m_rowsLayout->insertWidget(i, row);
        m_rows.append(row);
    }
    showEmptyOrRows();
}

void ZavoExpansionDataListBase::setExpanded(int index, bool expanded)
{
    if (index < 0 || index >= m_rows.size() || m_expanded.contains(index) == expanded)
        return;
    if (expanded)
        m_expanded.insert(index);
    else
        m_expanded.remove(index);
    m_rows[index]->setOpen(expanded,
                           m_cells ? m_cells(index, expanded) : QList<ZavoExpansionCell>());
    emit expansionChanged(index, expanded);
}

} // namespace zavo

#include "moc_zavo_expansion_data_list.cpp"
