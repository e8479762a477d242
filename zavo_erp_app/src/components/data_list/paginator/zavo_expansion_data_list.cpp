#include "components/data_list/paginator/zavo_expansion_data_list.h"

#include "components/data_list/paginator/zavo_expansion_row.h"
#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOptionViewItem>
#include <QVariantAnimation>
#include <QVBoxLayout>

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
        rects.append(QRect(int(std::lround(x)), line.top(), int(std::lround(x + w) - std::lround(x)), line.height()));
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

void paintCell(QPainter &p, const QRect &rect, const ZavoDataCell &cell, Qt::Alignment alignment, const QWidget *owner)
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
        p.setPen(cell.marker->fill == ZavoCircleFill::full ? Qt::NoPen : QPen(cell.marker->color, 1.5));
        p.setBrush(cell.marker->fill == ZavoCircleFill::full ? QBrush(cell.marker->color) : Qt::NoBrush);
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
        p.drawText(text, int(alignment) | Qt::TextSingleLine,
                   QFontMetrics(font).elidedText(cell.text, Qt::ElideRight, text.width()));
    }
    p.restore();
}

// The header line: one label per column on the flex grid.
class ExpansionHeader : public QWidget
{
public:
    explicit ExpansionHeader(ZavoExpansionDataListBase *list) : QWidget(list), list_(list)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Scale::follow(this);
    }

    QSize sizeHint() const override
    {
        const QMargins pad = list_->style().headerPadding;
        const int text = QFontMetrics(headerFontOf(list_->style(), this)).height();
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
        const ZavoExpansionStyle &style = list_->style();
        p.fillRect(rect(), style.headerColor.value_or(QColor::fromRgba(ZavoExpansionDataListBase::kHeaderColor)));
        paintBorder(p, rect(), style.border);
        // The arrow area of the rows is kept free here too, so labels sit over their cells.
        QRect line = rect().marginsRemoved(style.headerPadding);
        line.setRight(line.right() - kArrowArea - int(std::max(0.0, style.trailingPadding)));
        QList<int> flexes;
        for (const auto &column : list_->columns())
            flexes.append(std::max(0, column.flex));
        const auto rects = flexRects(flexes, totalFlexOf(list_->columns()), line);
        p.setFont(headerFontOf(style, this));
        p.setPen(QColor(Qt::black));
        for (int i = 0; i < rects.size(); ++i) {
            const auto &column = list_->columns()[i];
            const Qt::Alignment align = column.textAlign.value_or(Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(rects[i], int(align), column.label);
        }
    }

private:
    ZavoExpansionDataListBase *list_;
};

// The clickable cell line of a row.
class ExpansionTitle : public QWidget
{
public:
    explicit ExpansionTitle(ZavoExpansionRow *row) : QWidget(row), row_(row)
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
    ZavoExpansionRow *row_;
};

} // namespace

// ---------------------------------------------------------------- row

ZavoExpansionRow::ZavoExpansionRow(ZavoExpansionDataListBase *list, int index, QList<ZavoExpansionCell> cells,
                                   bool open)
    : QWidget(nullptr), list_(list), index_(index), cells_(std::move(cells)), open_(open)
{
    layout_ = new QVBoxLayout(this);
    const double border = list_->style().border ? list_->style().border->width : 0;
    const int b = int(std::ceil(border));
    layout_->setContentsMargins(b, b, b, b);
    layout_->setSpacing(0);
    title_ = new ExpansionTitle(this);
    layout_->addWidget(title_);
    current_ = targetBackground();
    if (open_)
        makeBody();
}

QColor ZavoExpansionRow::targetBackground() const
{
    const ZavoExpansionStyle &style = list_->style();
    if (open_ && style.expandedRowColor)
        return *style.expandedRowColor;
    return style.rowColor.value_or(QColor(Qt::transparent));
}

void ZavoExpansionRow::makeBody()
{
    if (body_ || !list_->body_)
        return;
    auto *holder = new QWidget(this);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    if (const auto background = list_->style().expandedBackgroundColor) {
        holder->setAutoFillBackground(true);
        QPalette palette = holder->palette();
        palette.setColor(QPalette::Window, *background);
        holder->setPalette(palette);
    }
    if (QWidget *content = list_->body_(holder, index_)) {
        content->setParent(holder);
        holderLayout->addWidget(content);
    }
    body_ = holder;
    layout_->addWidget(holder);
}

void ZavoExpansionRow::setOpen(bool open, QList<ZavoExpansionCell> cells)
{
    cells_ = std::move(cells);
    if (open != open_) {
        open_ = open;
        if (open_) {
            makeBody();
        } else if (body_) {
            body_->hide();
            body_->deleteLater();
            body_ = nullptr;
        }
        animateTo(targetBackground());
    }
    title_->update();
}

void ZavoExpansionRow::animateTo(const QColor &target)
{
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(kColourChangeMs);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            current_ = value.value<QColor>();
            update();
        });
    }
    animation_->stop();
    animation_->setStartValue(current_);
    animation_->setEndValue(target);
    animation_->start();
}

QList<QRect> ZavoExpansionRow::cellRects() const
{
    const ZavoExpansionStyle &style = list_->style();
    QRect line = title_->rect();
    line.setRight(line.right() - kArrowArea - int(std::max(0.0, style.trailingPadding)));
    auto rects = flexRects(ZavoExpansionDataListBase::cellFlexes(list_->columns(), cells_),
                           totalFlexOf(list_->columns()), line);
    for (QRect &r : rects)
        r = r.marginsRemoved(style.cellPadding);
    return rects;
}

void ZavoExpansionRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (current_.alpha() > 0)
        p.fillRect(rect(), current_);
    paintBorder(p, rect(), list_->style().border);
}

namespace {

void ExpansionTitle::toggle()
{
    row_->list()->setExpanded(row_->index(), !row_->isOpen());
}

void ExpansionTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const auto rects = row_->cellRects();
    const auto &cells = row_->cells();
    for (int i = 0; i < cells.size() && i < rects.size(); ++i)
        paintCell(p, rects[i], cells[i].cell, cells[i].alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter), this);
    // The open/close chevron at the right, before the trailing padding.
    const double trailing = std::max(0.0, row_->list()->style().trailingPadding);
    const QRectF arrow(width() - trailing - kArrowArea, 0, kArrowArea, height());
    QRectF area(0, 0, 12, 7);
    area.moveCenter(arrow.center());
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::WindowText), 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (row_->isOpen())
        p.drawPolyline(QPolygonF{area.bottomLeft(), QPointF(area.center().x(), area.top()), area.bottomRight()});
    else
        p.drawPolyline(QPolygonF{area.topLeft(), QPointF(area.center().x(), area.bottom()), area.topRight()});
}

} // namespace

// ---------------------------------------------------------------- list

ZavoExpansionDataListBase::ZavoExpansionDataListBase(QWidget *parent) : QWidget(parent)
{
    stack_ = new QStackedLayout(this);
    content_ = new QWidget(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new ExpansionHeader(this);
    header_->setParent(content_);
    column->addWidget(header_);
    scroll_ = new QScrollArea(content_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rowsHost = new QWidget(scroll_);
    rowsLayout_ = new QVBoxLayout(rowsHost);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    scroll_->setWidget(rowsHost);
    column->addWidget(scroll_, 1);
    stack_->addWidget(content_);
}

void ZavoExpansionDataListBase::setColumns(QList<ZavoExpansionColumn> columns)
{
    columns_ = std::move(columns);
    header_->update();
    for (auto *row : rows_)
        row->titleWidget()->update();
}

void ZavoExpansionDataListBase::setStyle(const ZavoExpansionStyle &style)
{
    style_ = style;
    header_->setVisible(style_.showHeader);
    header_->updateGeometry();
    header_->update();
    // Rows take padding, border and colours when they are made.
    if (cells_)
        rebuildRows(int(rows_.size()), cells_, body_);
}

void ZavoExpansionDataListBase::setEmptyPlaceholder(QWidget *placeholder)
{
    if (placeholder_) {
        stack_->removeWidget(placeholder_);
        placeholder_->deleteLater();
    }
    placeholder_ = placeholder;
    if (placeholder_)
        stack_->addWidget(placeholder_);
    showEmptyOrRows();
}

void ZavoExpansionDataListBase::showEmptyOrRows()
{
    stack_->setCurrentWidget(rows_.isEmpty() && placeholder_ ? placeholder_ : content_);
}

QWidget *ZavoExpansionDataListBase::headerWidget() const { return header_; }

ZavoExpansionRow *ZavoExpansionDataListBase::rowWidget(int index) const
{
    return index >= 0 && index < rows_.size() ? rows_[index] : nullptr;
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
    cells_ = std::move(cells);
    body_ = std::move(body);
    // Old rows may be running the click that led here: they leave later.
    for (auto *row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (int i = 0; i < count; ++i) {
        const bool open = expanded_.contains(i);
        auto *row = new ZavoExpansionRow(this, i, cells_ ? cells_(i, open) : QList<ZavoExpansionCell>(), open);
        rowsLayout_->insertWidget(i, row);
        rows_.append(row);
    }
    showEmptyOrRows();
}

void ZavoExpansionDataListBase::setExpanded(int index, bool expanded)
{
    if (index < 0 || index >= rows_.size() || expanded_.contains(index) == expanded)
        return;
    if (expanded)
        expanded_.insert(index);
    else
        expanded_.remove(index);
    rows_[index]->setOpen(expanded, cells_ ? cells_(index, expanded) : QList<ZavoExpansionCell>());
    emit expansionChanged(index, expanded);
}

} // namespace zavo
